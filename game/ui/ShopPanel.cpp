/*
 * Runs the shop window: it switches tabs, shows the coin balance, plays the notices and receives
 * the rewards of hero skin videos. Awake wires the buttons and the reward receiver, and Show
 * refills the tabs each time the window opens. Purchases happen in the cells, which get back here
 * for a refresh of all tabs or for a notice. A notice is one fade driven by two tweens in a row,
 * guarded by isShowing so that two never overlap.
 */
#include "game/ui/ShopPanel.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/admanager.h"
#include "game/data/SaverData.h"
#include "game/ui/HomePanel.h"
#include "game/ui/RippleButton.h"
#include "game/ui/ShopItemHero.h"
#include "game/ui/ShopItemPet.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

namespace {
// Set in Awake and cleared in OnDestroy only while it still points to the panel being destroyed,
// so a newer panel keeps its place.
engine::Handle<ShopPanel> g_shop;

// Notices are UI: placed by their anchored position, which the layout turns into the local one.
engine::Vec3 PositionOf(engine::GameObject* go) {
  if (auto* rt = go->GetComponent<engine::RectTransform>()) return {rt->anchoredPosition.x, rt->anchoredPosition.y, 0};
  return go->transform().localPosition();
}
// Must pick the same kind of position as PositionOf, or a notice would not return to where it was
// read from.
void PlaceAt(engine::GameObject* go, engine::Vec3 p) {
  if (auto* rt = go->GetComponent<engine::RectTransform>()) {
    rt->anchoredPosition = {p.x, p.y};
    return;
  }
  go->transform().SetLocalPosition(p);
}

void BackHome() {
  if (UIManagerSystem* ui = UIManagerSystem::Instance()) ui->Show<HomePanel>({}, ShowType::DissmissCurrent);
}
}  // namespace

ShopPanel* ShopPanel::Registered() { return g_shop.Get(); }

void ShopPanel::Awake() {
  g_shop.Reset(this);
  // Read before a notice has moved; all three kinds of notice start from this one position.
  if (engine::GameObject* n = notifyInternet.Get()) startPosNotify = PositionOf(n);
  if (RippleButton* b = btnBack.Get()) b->AddListener([] { BackHome(); });
  for (size_t i = 0; i < btnHeaderShadow.size(); ++i)
    if (RippleButton* b = btnHeaderShadow[i].Get()) b->AddListener([this, i] { Select(int(i)); });
  // Registered by the panel, which outlives its cells: the reward of a skin video always finds a
  // live receiver, and every hero tab shows the new count at once.
  admanager::RegisterRewardReceiver(admanager::kHeroSkin, this, [this] {
    // Exactly one of the two paths runs, so a video is counted once. HeroSkin refreshes through
    // the cell's own callback; without a cell the refresh is made here.
    if (ShopItemHero* cell = ShopItemHero::Instance()) {
      cell->HeroSkin();
    } else {
      ShopItemHero::PayWatchedSkin();
      RefreshAll();
    }
  });
  Select(0);
}

void ShopPanel::OnDestroy() {
  noticeTween.Kill();
  if (g_shop.Get() == this) g_shop.Reset();
}

// Compares the balance each frame but writes the text only on a change. shownCoin starts at -1, so
// a balance of 0 is written too.
void ShopPanel::Update() {
  const int coin = SaverData::Coin();
  if (coin == shownCoin) return;
  shownCoin = coin;
  if (engine::Text* t = coinText.Get()) t->text = std::to_string(coin);
}

// Tabs are matched by their place among their siblings, not by their place in the lists: index 1
// shows the objects that are second under their parent. Reordering the hierarchy therefore changes
// which button opens which tab.
void ShopPanel::Select(int index) {
  currentTab = index;
  for (auto* list : {&header, &content})
    for (auto& h : *list)
      if (engine::GameObject* go = h.Get()) go->SetActive(go->transform().GetSiblingIndex() == index);
}

// UIManagerSystem puts a panel on its stack only after Show returns, so Front() here is still the
// panel the shop was opened from.
void ShopPanel::Show(const PanelData& data, bool isDuplicated) {
  Panel::Show(data, isDuplicated);
  if (UIManagerSystem* ui = UIManagerSystem::Instance())
    if (ui->Front() == ui->GetPanel<HomePanel>()) ui->Hide<HomePanel>();
  transform().SetAsLastSibling();
  RefreshAll();
}

void ShopPanel::Back() {
  Panel::Back();
  BackHome();
}

// One change can touch several tabs: equipping a skin in one must take the mark off a cell in
// another, so everything is redrawn.
void ShopPanel::RefreshAll() {
  for (ShopHeroContainer* c : GetComponentsInChildren<ShopHeroContainer>(true)) c->UpdateData();
  for (ShopPetContainer* c : GetComponentsInChildren<ShopPetContainer>(true)) c->UpdateData();
  for (ShowIconPet* marker : GetComponentsInChildren<ShowIconPet>(true)) marker->Refresh();
}

engine::GameObject* ShopPanel::NoticeOf(NotifyType type) const {
  switch (type) {
    case NotifyType::Internet: return notifyInternet.Get();
    case NotifyType::EnoughGold: return notifyGold.Get();
    case NotifyType::Unlocked: return notifyUnlocked.Get();
  }
  return nullptr;
}

// A request made while another notice is up is dropped, not queued.
void ShopPanel::ShowNotification(NotifyType type) {
  engine::GameObject* notice = NoticeOf(type);
  if (!notice || isShowing) return;
  isShowing = true;
  auto* group = notice->GetComponent<engine::CanvasGroup>();
  // Made transparent before it is activated, so it does not flash at full strength.
  if (group) group->alpha = 0;
  notice->SetActive(true);
  notice->transform().SetAsLastSibling();
  engine::Handle<engine::GameObject> n(notice);
  engine::Handle<ShopPanel> self(this);
  const engine::Vec3 start = startPosNotify;
  // One value from 0 to 2 drives both halves: 0..1 comes in, 1 holds, 1..2 goes away.
  auto apply = [n, start](float v) {
    engine::GameObject* go = n.Get();
    if (!go) return;
    // Rises to 1 and falls again while the notice keeps moving up: v = 0.5 gives alpha 0.5 at +50,
    // v = 1 gives 1 at +100, v = 1.5 gives 0.5 at +150.
    const float alpha = v <= 1 ? v : 2 - v;
    if (auto* g = go->GetComponent<engine::CanvasGroup>()) g->alpha = alpha;
    PlaceAt(go, {start.x, start.y + 100 * v, start.z});
  };
  auto done = [n, self, start] {
    if (engine::GameObject* go = n.Get()) {
      go->SetActive(false);
      PlaceAt(go, start);
    }
    if (ShopPanel* s = self.Get()) s->isShowing = false;
  };
  // Shared by both tweens, so the second goes on from the 1 where the first ended.
  auto value = std::make_shared<float>(0.0f);
  apply(0);
  noticeTween = engine::Tweens::To([value] { return *value; },
                                   [value, apply](float v) {
                                     *value = v;
                                     apply(v);
                                   },
                                   1.0f, 0.3f);
  noticeTween.SetEase(engine::Ease::Linear).SetUpdate(true).SetTarget(this).OnComplete([this, self, value, apply, done] {
    // Checked first, because the next line writes to a member of the panel.
    if (!self) return;
    noticeTween = engine::Tweens::To([value] { return *value; },
                                     [value, apply](float v) {
                                       *value = v;
                                       apply(v);
                                     },
                                     2.0f, 0.3f);
    // The delay is the hold at full strength: 0.3 in, 0.5 still, 0.3 out. `done` hangs on the
    // kill, so stopping this tween early also hides the notice and frees isShowing.
    noticeTween.SetEase(engine::Ease::Linear).SetDelay(0.5f).SetUpdate(true).SetTarget(this).OnKill(done);
  });
}

}  // namespace game
