/*
 * Runs the decorating screen as a loop of events. A ShowDecorationOnShop event slides the sheet up
 * and fills pooled item views with that slot's skins; a view's askVideo callback stores the
 * request in pending_, and the ad reward comes back to WatchItemReward, which pays and saves at
 * once and refreshes the screen later. showDecoSkin decides what back means: the first press
 * closes an open sheet, the next leaves for the home. Show has to run before slots are answered,
 * because it adds the event listener.
 */
#include "game/home/RoomPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/admanager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Logs.h"
#include "game/data/DecorationInfo.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/RoomsDecorationData.h"
#include "game/data/SaverData.h"
#include "game/data/SkinDecorationInfo.h"
#include "game/home/ItemDecorationShower.h"
#include "game/home/RoomManager.h"
#include "game/ui/HomePanel.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

namespace {
constexpr float kHandDelay = 5;
constexpr float kViewWidth = 330;

// A handle that yields no object is skipped, so call sites need no checks of their own.
void Shown(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* go = h.Get()) go->SetActive(on);
}
template <class T>
void Shown(const engine::Handle<T>& h, bool on) {
  if (T* c = h.Get()) c->gameObject()->SetActive(on);
}
// Null when there is no registry; ShowDecoration then shows no views and WatchItemReward pays
// nothing.
const RoomsDecorationData* Catalogue() {
  ResourcesControlData* registry = ResourcesControlData::Instance();
  return registry ? &registry->RoomData() : nullptr;
}
bool TutorialSlotStep() { return SaverData::StepTutorial() == 2 && SaverData::LevelUnlocked() == 5; }
}  // namespace

void RoomPanel::Awake() {
  // The sheet's height doubles as its hiding distance: a sheet 400 high rests at y 0 and hides at
  // y -400. It must be read before Show or Slide uses it.
  if (engine::RectTransform* sheet = bottom.Get()) size = sheet->sizeDelta;
  if (RippleButton* b = back.Get()) b->AddListener([this] { BackButton(); });
  if (RippleButton* b = cancelAim.Get()) b->AddListener([this] { BackButton(); });
  // The callback holds a bare this, so OnDestroy has to unregister it under the same owner.
  admanager::RegisterRewardReceiver(admanager::kWatchItemReward, this, [this] { WatchItemReward(); });
}

void RoomPanel::OnDestroy() {
  if (listening_)
    EventDispatcher::Instance().RemoveListener<EventKey::ShowDecorationOnShop>(this, &RoomPanel::ShowDecoration);
  listening_ = false;
  admanager::UnregisterRewardReceiver(admanager::kWatchItemReward, this);
  HeroPanel::OnDestroy();
}

ItemDecorationShower* RoomPanel::View(int index) const {
  return index >= 0 && index < int(shower.size()) ? shower[size_t(index)].Get() : nullptr;
}

// Grows the pool up to index and answers null when the template cannot be made. The pool then
// keeps its old length, so the next call tries again.
ItemDecorationShower* RoomPanel::EnsureView(size_t index) {
  while (shower.size() <= index) {
    engine::GameObject* parent = items.Get() ? items.Get() : gameObject();
    engine::GameObject* go = engine::Resources::Instantiate(kItemTemplate, parent);
    ItemDecorationShower* view = go ? go->GetComponent<ItemDecorationShower>() : nullptr;
    if (!view) {
      Logs::LogError("[RoomPanel] no item view template");
      return nullptr;
    }
    // The view is not in the pool yet, so size() is its own index: the first three land at x -330,
    // 0 and 330.
    if (auto* rt = go->GetComponent<engine::RectTransform>())
      rt->anchoredPosition = {(float(shower.size()) - 1) * kViewWidth, rt->anchoredPosition.y};
    // Room, slot and skin arrive as arguments, so this is set once and still holds when the view
    // is reused for another slot.
    view->askVideo = [this](int room, int slot, int skin) { AskVideo(room, slot, skin); };
    shower.emplace_back(view);
  }
  return shower[index].Get();
}

void RoomPanel::Show(const PanelData& data, bool isDuplicated) {
  RoomManager::SetOnShop(true);
  RoomManager::SetIsLockOnOneDecoration(false);
  Shown(cancelAim, false);
  Shown(hand, false);
  HeroPanel::Show(data, isDuplicated);
  showDecoSkin = false;
  openRoom = openDeco = -1;
  // A slide still running would write over the parked position set next.
  slide_.Kill();
  if (engine::RectTransform* sheet = bottom.Get()) sheet->anchoredPosition.y = -size.y;
  // The flag keeps a repeated Show from adding the listener twice.
  if (!listening_) {
    listening_ = true;
    EventDispatcher::Instance().AddListener<EventKey::ShowDecorationOnShop>(this, &RoomPanel::ShowDecoration);
  }
  auto& events = EventDispatcher::Instance();
  events.Dispatch(EventKey::FocusDecoToCamera({0, 0, 0}, false));
  events.Dispatch(EventKey::BackRoom(false));
}

void RoomPanel::Hide(const PanelData& data) {
  // Stops the delayed hand from appearing once the panel is on its way out.
  tutorialTween.Kill();
  HeroPanel::Hide(data);
}

void RoomPanel::Back() { BackButton(); }

void RoomPanel::Slide(bool up) {
  engine::RectTransform* sheet = bottom.Get();
  if (!sheet) return;
  slide_.Kill();
  // The tween can outlive the sheet, so its callbacks go through a handle and do nothing once the
  // sheet is gone.
  engine::Handle<engine::RectTransform> h(sheet);
  // Starts from the sheet's present height, so a slide reversed halfway turns back without a jump.
  slide_ = engine::Tweens::To([h] { return h ? h->anchoredPosition.y : 0.0f; },
                              [h](float y) { if (h) h.Get()->anchoredPosition.y = y; }, up ? 0.0f : -size.y, time);
  slide_.SetTarget(this).SetUpdate(true);
}

void RoomPanel::ShowDecoration(const EventKey::ShowDecorationOnShop& e) {
  showDecoSkin = true;
  openRoom = e.idRoom;
  openDeco = e.idDeco;
  Shown(cancelAim, true);
  tutorialTween.Kill();
  if (TutorialSlotStep()) {
    engine::Handle<engine::GameObject> h = hand;
    tutorialTween = engine::Tweens::DelayedCall(kHandDelay, [h] { Shown(h, true); });
  }
  Slide(true);
  const RoomsDecorationData* catalogue = Catalogue();
  const DecorationInfo* entry = catalogue ? catalogue->GetListSkin(e.idRoom, e.idDeco) : nullptr;
  // A slot without a catalogue entry counts as zero skins: the sheet still opens, with its views
  // switched off.
  const size_t count = entry ? entry->Skins().size() : 0;
  // After a slot with three skins, one with two reuses views 0 and 1, and the loop below switches
  // view 2 off.
  for (size_t i = 0; i < count; ++i)
    if (ItemDecorationShower* view = EnsureView(i)) {
      view->gameObject()->SetActive(true);
      view->Setting(e.idRoom, e.idDeco, entry->Skins()[i].Identity(), [this] { BackButton(); });
    }
  // Views left from a slot with more skins would sell for that slot.
  for (size_t i = count; i < shower.size(); ++i)
    if (ItemDecorationShower* view = shower[i].Get()) view->gameObject()->SetActive(false);
}

void RoomPanel::BackButton() {
  if (showDecoSkin) {
    Shown(cancelAim, false);
    RoomManager::SetIsLockOnOneDecoration(false);
    tutorialTween.Kill();
    if (TutorialSlotStep()) Shown(hand, true);
    // Cleared before the event goes out, so a further call takes the leaving path instead of
    // closing the sheet again.
    showDecoSkin = false;
    openRoom = openDeco = -1;
    Slide(false);
    EventDispatcher::Instance().Dispatch(EventKey::FocusDecoToCamera({0, 0, 0}, false));
    return;
  }
  RoomManager::SetIsLockOnOneDecoration(false);
  RoomManager::SetOnShop(false);
  if (listening_) {
    listening_ = false;
    EventDispatcher::Instance().RemoveListener<EventKey::ShowDecorationOnShop>(this, &RoomPanel::ShowDecoration);
  }
  EventDispatcher::Instance().Dispatch(EventKey::BackRoom(true));
  Shown(hand, false);
  SaverData::SetStepTutorial(6);
  if (UIManagerSystem* ui = UIManagerSystem::Instance()) {
    ui->HideAll();
    ui->Show<HomePanel>({}, ShowType::DissmissCurrent);
  }
}

void RoomPanel::AskVideo(int room, int slot, int skin) {
  // Stored before the ad is asked for, so the reward finds it however soon it comes. A newer
  // request replaces an older one.
  pending_ = Pending{room, slot, skin};
  admanager::ShowRewardedVideAdGeneric(admanager::kWatchItemReward);
}

void RoomPanel::WatchItemReward() {
  if (!pending_) {
    Logs::LogWarning("[RoomPanel] a room video reward with nothing pending pays nothing");
    return;
  }
  // A copy, because pending_ may be reset below while the delayed call still needs the ids.
  const Pending p = *pending_;
  const RoomsDecorationData* catalogue = Catalogue();
  const SkinDecorationInfo* info = catalogue ? catalogue->GetSkinInfo(p.room, p.slot, p.skin) : nullptr;
  // Pays only while the slot's idS is still -1. A slot that already has a skin, or a skin the
  // catalogue lacks, drops the request before the video is counted.
  if (!info || SaverData::GetRoomData(p.room).GetDecoration(p.slot).idS != -1) {
    pending_.reset();
    return;
  }
  // Credited now; only what the player sees waits.
  const int count = SaverData::WatchAdsRoom(p.room, p.slot, p.skin);
  const int cost = info->CostVideo();
  // With a cost of 3, the first two videos only raise the count and leave the request pending; the
  // third puts the skin in the room and clears it.
  const bool paid = count >= cost;
  if (paid) {
    SaverData::ChangeRoomData(p.room, p.slot, p.skin);
    pending_.reset();
  }
  // A watched video is progress: kept even if the game dies the next moment.
  if (!SaverData::SavePlayerInfo()) Logs::LogError("[RoomPanel] the player record could not be saved");
  // The panel may be destroyed during the delay, so the call holds a handle rather than this.
  engine::Handle<RoomPanel> self(this);
  engine::Tweens::DelayedCall(kRewardShowDelay, [self, p, count, cost, paid] {
    RoomPanel* panel = self.Get();
    if (!panel) return;
    if (!paid) {
      // Views may have been set to another slot meanwhile; matching all three ids keeps the count
      // off a different skin.
      for (auto& v : panel->shower)
        if (ItemDecorationShower* view = v.Get();
            view && view->gameObject()->activeInHierarchy() && view->roomId == p.room && view->decoId == p.slot &&
            view->skinId == p.skin)
          view->ShowCount(count, cost);
      return;
    }
    // Close the sheet only while it is still open on that slot.
    if (panel->showDecoSkin && panel->openRoom == p.room && panel->openDeco == p.slot) panel->BackButton();
  });
}

}  // namespace game
