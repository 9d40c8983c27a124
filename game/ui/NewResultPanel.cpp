/*
 * Shows the result of a level, pays for it and leads on to the next level, a replay, the home or
 * the rooms. Show passes the payload to InitData, which sets up the win or lose side and credits a
 * win at once; the buttons then only move on or ask for a rewarded video. The ad manager answers
 * through GiftGet, SkipReward and CoinsReward, which credit and save first and leave the visible
 * part to delayed calls. CaptureLevel has to run before the level is cleared, since ShowBackdrop
 * uses its picture. The capture, the spent bonus and the last result's frame are file-level state
 * that outlives a panel.
 */
#include "game/ui/NewResultPanel.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RawImage.h"
#include "game/ads/admanager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Logs.h"
#include "game/core/SingletonRegistry.h"
#include "game/data/Constants.h"
#include "game/data/HeroesHardData.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/data/SkinInfo.h"
#include "game/data/Tracking.h"
#include "game/level/LevelManager.h"
#include "game/ui/BonusLifePopup.h"
#include "game/ui/CalculateHeroShow.h"
#include "game/ui/PopupQueue.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

namespace {

// Once the five-fold bonus was taken its button stays spent until the game restarts, even on a result
// panel made again after a scene reload.
bool g_fiveFoldTaken = false;
// Frame of the last result that InitData accepted; -1 means none yet.
long g_lastInitFrame = -1;
// The screen as the last level ended, and the part of the texture it fills.
std::shared_ptr<engine::Texture> g_capture;
engine::Rect g_captureUv{0, 0, 1, 1};

// Puts the file-level and static state back to its start values on a registry reset. State added
// above needs a line here too, or it would carry over.
const bool g_resetHook = [] {
  SingletonRegistry::AddResetHook([] {
    g_fiveFoldTaken = false;
    g_lastInitFrame = -1;
    NewResultPanel::DropCapture();
    NewResultPanel::instance.Reset();
    NewResultPanel::links() = {};
    CalculateHeroShow::showShopPanel = nullptr;
  });
  return true;
}();

// Separate from the template below because a GameObject is switched directly, while a component is
// switched through its owner.
void SetShown(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* go = h.Get()) go->SetActive(on);
}

template <class C>
void SetShown(const engine::Handle<C>& h, bool on) {
  if (C* c = h.Get())
    if (engine::GameObject* go = c->gameObject()) go->SetActive(on);
}

// Clears the term so that the literal string stays; SetTerm is the counterpart for texts that
// follow the language.
void SetText(const engine::Handle<engine::Text>& h, const std::string& s) {
  if (engine::Text* t = h.Get()) {
    t->term.clear();
    t->text = s;
  }
}

void SetTerm(const engine::Handle<engine::Text>& h, const std::string& term) {
  if (engine::Text* t = h.Get()) t->term = term;
}

void Listen(const engine::Handle<RippleButton>& h, std::function<void()> fn) {
  if (RippleButton* b = h.Get()) b->AddListener(std::move(fn));
}

// InitData and CoinsReward both start from this amount, so the video bonus is a multiple of what
// the win paid. With 100 coins per level and DoubleCoin on, it is 200.
int LevelPayout() { return Constants::CoinPerLevel * (SaverData::DoubleCoin() ? 2 : 1); }

// A real-time call that does nothing once the panel is gone.
void Later(NewResultPanel* panel, float delay, std::function<void(NewResultPanel&)> fn) {
  // A handle, not the raw pointer, because the panel may be destroyed before the delay ends.
  engine::Handle<NewResultPanel> self(panel);
  engine::Tweens::DelayedCall(delay, [self, fn = std::move(fn)] {
    if (NewResultPanel* p = self.Get()) fn(*p);
  });
}

}  // namespace

// A function-local static is built on first use, so links can be connected from any other file's
// static initialisers.
NewResultPanel::Links& NewResultPanel::links() {
  static Links l;
  return l;
}

// Both parts are needed: GoHome and GoRoom call the link directly, and an empty std::function
// would throw.
bool NewResultPanel::HomeAvailable() {
  return LevelManager::links().showHomePanel && engine::Resources::Exists(kHomeTemplate);
}

void NewResultPanel::Awake() {
  // The first panel keeps the instance slot; a further one still gets its buttons but no reward
  // receivers, so a reward is not paid twice.
  if (!instance) instance = this;
  if (instance == this) {
    // Only the first panel is paid; the dispatcher drops the receivers when it is destroyed.
    engine::Handle<NewResultPanel> self(this);
    admanager::RegisterRewardReceiver(admanager::kGiftGet, this, [self] {
      if (NewResultPanel* p = self.Get()) p->GiftGet();
    });
    admanager::RegisterRewardReceiver(admanager::kResultSkipReward, this, [self] {
      if (NewResultPanel* p = self.Get()) p->SkipReward();
    });
    admanager::RegisterRewardReceiver(admanager::kCoinsReward, this, [self] {
      if (NewResultPanel* p = self.Get()) p->CoinsReward();
    });
    rewardsRegistered = true;
  }
  // These listeners hold the raw this pointer, so OnDestroy has to remove them. A button added
  // here belongs in the list there as well.
  Listen(home, [this] { GoHome(); });
  Listen(goHome, [this] { GoHome(); });
  Listen(tryAgain, [this] { TryAgain(); });
  Listen(skip, [this] { Skip(); });
  Listen(btnRoom, [this] { GoRoom(); });
  Listen(btnClaim, [this] { Claim(); });
  Listen(watchGetReward, [this] { WatchGetReward(); });
  Listen(btnGetGift, [this] { GetGift(); });
  Listen(btnTapAnyWhere, [this] { CloseGift(); });
  Listen(noGetGift, [this] { CloseGift(); });
  hooked = true;
  if (g_fiveFoldTaken)
    if (RippleButton* b = watchGetReward.Get()) b->interactable = false;
}

void NewResultPanel::OnDestroy() {
  if (rewardsRegistered) {
    admanager::UnregisterRewardReceiver(admanager::kGiftGet, this);
    admanager::UnregisterRewardReceiver(admanager::kResultSkipReward, this);
    admanager::UnregisterRewardReceiver(admanager::kCoinsReward, this);
  }
  shake.Kill();
  // Without Awake there are no listeners of this panel to take off.
  if (!hooked) return;
  for (auto* h : {&home, &goHome, &tryAgain, &skip, &btnRoom, &btnClaim, &watchGetReward, &btnGetGift,
                  &btnTapAnyWhere, &noGetGift})
    if (RippleButton* b = h->Get()) b->RemoveAllListeners();
}

void NewResultPanel::Show(const PanelData& data, bool isDuplicated) {
  Panel::Show(data, isDuplicated);
  PopupQueue::MarkOpen(gameObject());
  // The pointer form of any_cast gives null for another payload type; the panel then opens without
  // paying or changing its content.
  if (const auto* result = std::any_cast<EventKey::ShowResult>(&data)) InitData(*result);
}

void NewResultPanel::InitData(const EventKey::ShowResult& data) {
  // One level end pays once, whichever way the manager passes the payload on.
  const long frame = engine::Time::frameCount();
  if (frame == g_lastInitFrame) {
    Logs::LogWarning("[NewResultPanel] a second result in the same frame is ignored");
    return;
  }
  g_lastInitFrame = frame;
  canWatch = false;
  LevelManager* manager = LevelManager::Instance();

  SetShown(gift, false);
  SetShown(win, data.isWin);
  SetShown(lose, !data.isWin);
  Tracking::Instance().FinishLevel(manager ? manager->currentLevel : 0, data.isWin);

  if (const SkinInfo* skin = ResourcesControlData::Instance()->Heroes().GetSkinDataHero(
          0, SaverData::CurrentSkinHeroSelect())) {
    if (engine::Image* i = icon.Get()) i->sprite = skin->icon;
    // A skin without a dead picture uses its normal icon on the lose side too.
    if (engine::Image* i = iconDead.Get()) i->sprite = skin->iconDead.empty() ? skin->icon : skin->iconDead;
  }

  SetShown(btnClaim, false);
  SetShown(btnRoom, false);
  SetShown(skip, true);  // spent by the last skip video
  RefreshTargets();
  const bool roomsReachable = links().showRoomPanel && engine::Resources::Exists(kRoomTemplate);
  // The hand points at the rooms button: without it there is nothing to point at.
  SetShown(hand, SaverData::LevelUnlocked() == 5 && roomsReachable && !SaverData::IsUnlockLastDecoration());

  // A loss returns a few lines below, so payout stays 0 and no coins are added.
  payout = 0;
  ShowBackdrop();
  PopIn(data.isWin ? mainPanel.Get() : losePanel.Get());
  if (!data.isWin) return;
  PopStars();

  SetShown(Zint, true);
  payout = LevelPayout();
  SetText(txtCoinBonus, "+" + std::to_string(payout));
  // Paid here, before any button is pressed; Claim only moves to the next level.
  SaverData::SetCoin(SaverData::Coin() + payout);
  if (roomsReachable && !SaverData::IsUnlockLastDecoration()) SetShown(btnRoom, true);
  // The claim button was hidden above and appears late, which leaves the other choices alone on
  // screen for kClaimDelay.
  Later(this, kClaimDelay, [](NewResultPanel& p) { SetShown(p.btnClaim, true); });

  // A first win of the frontier level moves the gift track (and gives a completed gift at once).
  if (manager && !manager->lastTimePlayIsOld) manager->AddPercentGift(1);

  // A win with LevelUnlocked at 10 brings up the closed gift box; at 12 it does not. Both calls
  // set the box's look before it is shown.
  if (SaverData::LevelUnlocked() % 5 == 0) {
    PrepareOpenGift(true);
    OpenGift(false, false);
    SetShown(gift, true);
  }
  // Hook for the online account: one point per won level.
  if (links().addPoint) links().addPoint(1);
  SaverData::SaveProgress("reward");
}

void NewResultPanel::PopIn(engine::GameObject* card) {
  // The manager locks the menus before a result; the screen lifts the lock once it is in.
  engine::Tweens::DelayedCall(kPopTime, [] { UIManagerSystem::SetIsLock(false); });
  // The unlock above is scheduled before this test, so a missing card cannot leave the menus
  // locked.
  if (!card) return;
  engine::Transform& t = card->transform();
  // An earlier tween on the same card would fight the new one over the scale.
  engine::Tweens::Kill(t);
  t.SetLocalScale({1.2f, 1.2f, 1});
  engine::Tweens::Scale(t, 1.0f, kPopTime).SetEase(engine::Ease::InBack).SetUpdate(true);
}

void NewResultPanel::CaptureLevel() {
  engine::RenderSystem* rs = engine::RenderSystem::Get();
  engine::Renderer* r = rs ? rs->renderer() : nullptr;
  if (!r) return;
  const engine::Rect view = rs->ViewRect();
  const int w = int(view.w), h = int(view.h);
  if (w <= 0 || h <= 0) return;
  // The frame drawn last still shows the level (this runs before the level is cleared).
  if (!g_capture || g_capture->Width() < w || g_capture->Height() < h) {
    // The target is made again only when the view outgrows it in width or height; otherwise the
    // larger texture is reused.
    std::unique_ptr<engine::Texture> t = r->CreateTarget(w, h);
    if (!t) return;
    g_capture = std::shared_ptr<engine::Texture>(std::move(t));
  }
  if (!r->SnapshotScreen(view, g_capture.get())) {
    // A failed snapshot drops the texture, so ShowBackdrop hides the image.
    g_capture.reset();
    return;
  }
  // The view may fill only part of a reused texture: a 1080 by 1440 view in a 1080 by 1920 texture
  // gives a uv height of 0.75.
  g_captureUv = {0, 0, float(w) / float(g_capture->Width()), float(h) / float(g_capture->Height())};
}

void NewResultPanel::DropCapture() { g_capture.reset(); }

void NewResultPanel::ShowBackdrop() {
  engine::RawImage* b = backdrop.Get();
  if (!b) return;
  b->texture = g_capture;
  b->uvRect = g_captureUv;
  b->gameObject()->SetActive(g_capture != nullptr);
}

void NewResultPanel::PopStars() {
  for (size_t i = 0; i < stars.size(); ++i) {
    engine::GameObject* star = stars[i].Get();
    if (!star) continue;
    engine::Transform& t = star->transform();
    engine::Tweens::Kill(t);
    // Scaled to nothing first, so a star stays invisible through its delay. Star 0 starts when the
    // card has landed, star 2 two kStarDelay later.
    t.SetLocalScale({0, 0, 1});
    engine::Tweens::Scale(t, 1.0f, kStarPop)
        .SetDelay(kPopTime + kStarDelay * float(i))
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
  }
}

void NewResultPanel::RefreshTargets() {
  const bool homeOk = HomeAvailable();
  SetShown(home, homeOk);
  SetShown(goHome, homeOk);
}

bool NewResultPanel::OnBackKey() {
  if (HomeAvailable()) GoHome();
  return true;
}

// ---- buttons ----

void NewResultPanel::GoHome() {
  if (!HomeAvailable()) {
    Logs::LogWarning("[NewResultPanel] the home panel is not available; staying here");
    // The home may have become unavailable since the panel opened, so the two home buttons are
    // brought up to date.
    RefreshTargets();
    return;
  }
  if (LevelManager* m = LevelManager::Instance()) m->Clear();
  if (UIManagerSystem* ui = UIManagerSystem::Instance()) ui->Hide<NewResultPanel>();
  LevelManager::links().showHomePanel();
}

void NewResultPanel::TryAgain() {
  // The replay closure comes back through this same test, so a popup closed without a heart won
  // does not start the level.
  if (SaverData::Heart() <= 0) {
    if (!engine::Resources::Exists(kBonusLifeTemplate)) {
      Logs::LogWarning("[NewResultPanel] no hearts and no out-of-hearts popup; replay skipped");
      return;
    }
    // One popup at a time: the result steps aside and comes back when the out-of-hearts popup closes; a
    // heart won there replays at once.
    engine::Handle<NewResultPanel> self(this);
    std::function<void()> replay = [self] {
      if (NewResultPanel* p = self.Get()) p->TryAgain();
    };
    if (UIManagerSystem* ui = UIManagerSystem::Instance())
      ui->Show<BonusLifePopup>(BonusLifePopup::Continuation{replay}, ShowType::PauseCurrent);
    return;
  }
  if (UIManagerSystem* ui = UIManagerSystem::Instance()) ui->Hide<NewResultPanel>();
  LevelManager* m = LevelManager::Instance();
  if (!m) return;
  m->Clear();
  // Clear comes first so that the old level is gone before the new one is built.
  m->LoadLevel(-1, true, false);
}

void NewResultPanel::Skip() { admanager::ShowRewardedVideAdGeneric(admanager::kResultSkipReward); }

void NewResultPanel::GoRoom() {
  if (!links().showRoomPanel || !engine::Resources::Exists(kRoomTemplate) || !HomeAvailable()) {
    Logs::LogWarning("[NewResultPanel] the rooms panel is not available; staying here");
    SetShown(btnRoom, false);
    return;
  }
  // With five or more levels unlocked the tutorial step goes to 1, except when it is already 6.
  if (SaverData::LevelUnlocked() > 4 && SaverData::StepTutorial() != 6) SaverData::SetStepTutorial(1);
  if (UIManagerSystem* ui = UIManagerSystem::Instance()) ui->Hide<NewResultPanel>();
  LevelManager::links().showHomePanel();
  // The home sits under the rooms panel, so that leaving the rooms goes home.
  links().showRoomPanel();
  if (LevelManager* m = LevelManager::Instance()) m->Clear();
}

void NewResultPanel::Claim() {
  if (LevelManager* m = LevelManager::Instance()) m->NextLevel();
}

void NewResultPanel::WatchGetReward() { admanager::ShowRewardedVideAdGeneric(admanager::kCoinsReward); }

void NewResultPanel::GetGift() { admanager::ShowRewardedVideAdGeneric(admanager::kGiftGet); }

void NewResultPanel::CloseGift() { SetShown(gift, false); }

// ---- the gift popup ----

void NewResultPanel::PrepareOpenGift(bool closed) {
  SetShown(topPartGift, closed);
  SetShown(bottomPartGift, closed);
  SetShown(btnGetGift, closed);
  if (closed) {
    ShakeTop();
    Later(this, kNoThanksDelay, [](NewResultPanel& p) { SetShown(p.noGetGift, true); });
  } else {
    shake.Kill();
  }
}

// Shows the content side. While closed, both rewards and the tap-anywhere button are hidden; once
// opened, exactly one of skin and coins is shown.
void NewResultPanel::OpenGift(bool isOpened, bool isSkin) {
  SetShown(skinGift, isOpened && isSkin);
  SetShown(groupCoinGift, isOpened && !isSkin);
  SetTerm(contain, isOpened ? "TAP_TO_CONTINUE" : "NO_THANKS");
  SetShown(btnTapAnyWhere, isOpened);
  SetShown(noGetGift, isOpened);
}

void NewResultPanel::ShakeTop() {
  engine::GameObject* lid = topPartGift.Get();
  if (!lid) return;
  shake.Kill();
  engine::Tweens::Kill(lid->transform());
  // Each shake starts from a straight lid, so a killed one leaves no tilt behind.
  lid->transform().SetLocalEulerAngles({0, 0, 0});
  const float wait = engine::Random::Main().Range(0.5f, 1.0f);
  engine::Handle<NewResultPanel> self(this);
  shake = engine::Tweens::ShakeRotation(lid->transform(), 1.5f, engine::Vec3{0, 0, 30}, 100, 90, true);
  // The lid shakes in a loop: every finished run calls ShakeTop again with a new random wait,
  // until the tween is killed.
  shake.SetDelay(wait).SetUpdate(true).OnComplete([self] {
    if (NewResultPanel* p = self.Get()) p->ShakeTop();
  });
}

// ---- rewards ----

void NewResultPanel::GiftGet() {
  if (LevelManager* m = LevelManager::Instance()) m->alreadyShowVideo = true;
  PrepareOpenGift(false);
  const int L = SaverData::LevelUnlocked();
  // With 5, 50 or 100 levels unlocked a new skin is looked for; with 10 the index is -1 at once. A
  // negative index leads to the coins below.
  giftSkin = (L == 5 || L % 50 == 0) ? ResourcesControlData::Instance()->GetNewSkinIndex() : -1;
  // Credited now; the open look follows.
  if (giftSkin >= 0) {
    SaverData::BuyHeroSkin(0, giftSkin);
    SaverData::SetCurrentHeroSkin(0, giftSkin);
    if (const SkinInfo* s = ResourcesControlData::Instance()->Heroes().GetSkinDataHero(0, giftSkin))
      if (engine::Image* i = skinGiftIcon.Get()) i->sprite = s->icon;
  } else {
    SetText(coinGift, std::to_string(Constants::CoinPerGift));
    SaverData::SetCoin(SaverData::Coin() + Constants::CoinPerGift);
  }
  SaverData::SaveProgress("reward");
  Tracking::Instance().AdWatch(ContentVideo::giftbox, 0, true);
  // Copied so that the delayed opening shows the reward credited here, whatever giftSkin holds by
  // then.
  const bool isSkin = giftSkin >= 0;
  Later(this, kGiftOpenDelay, [isSkin](NewResultPanel& p) { p.OpenGift(true, isSkin); });
}

void NewResultPanel::SkipReward() {
  LevelManager* m = LevelManager::Instance();
  if (!m) return;
  m->alreadyShowVideo = true;
  const int level = m->CurrentLevel();
  // Levels are indices: with a MaxLevel of 100, index 99 is the last and cannot be skipped, while
  // 98 unlocks 99.
  if (level >= ResourcesControlData::Instance()->MaxLevel() - 1) {
    Logs::LogWarning("[NewResultPanel] no level after " + std::to_string(level) + ": skip not taken");
    return;
  }
  // Credited now, so that leaving before the next level loads keeps the skip.
  if (SaverData::LevelUnlocked() <= level) SaverData::SetLevelUnlocked(level + 1);
  // Only the frontier is guarded against moving back. Skipping level 4 with 12 unlocked leaves 12
  // unlocked and makes 5 the level to play.
  SaverData::SetLevel(level + 1);
  SaverData::SaveProgress("reward");
  SetShown(skip, false);
  // Leaving for the home clears the level's calls: the skip is kept, no level starts over the home.
  m->AddLevelCall(kSkipDelay, [level] {
    // The level number is captured by value, because NextLevel runs before SkipLevel reports which
    // level was skipped.
    Tracking::Instance().AdWatch(ContentVideo::skip, 0, true);
    if (LevelManager* lm = LevelManager::Instance()) lm->NextLevel();
    Tracking::Instance().SkipLevel(level);
  });
}

void NewResultPanel::CoinsReward() {
  if (LevelManager* m = LevelManager::Instance()) m->alreadyShowVideo = true;
  // Kept outside the panel, so that Awake of a later panel disables the button as well.
  g_fiveFoldTaken = true;
  if (RippleButton* b = watchGetReward.Get()) b->interactable = false;
  // Credited now; the flight to the counter is only the show of it.
  SaverData::SetCoin(SaverData::Coin() + LevelPayout() * kCoinsBonusFactor);
  SaverData::SaveProgress("reward");
  // The start point is taken now, while the bonus text is still in place; without a text the coins
  // start from 0, 0.
  engine::Vec2 from{0, 0};
  if (engine::Text* t = txtCoinBonus.Get())
    if (engine::RectTransform* rt = t->rectTransform()) from = rt->ScreenCenter();
  Tracking::Instance().AdWatch(ContentVideo::x5coin, 0, true);
  // Only the show waits: the coins fly to the counter 1.7 s after the reward, over the next level.
  engine::Tweens::DelayedCall(kCoinsNextDelay + kCoinsFlyDelay, [from] {
    // Needs nothing from the panel: the captured position is enough even when the panel is gone.
    EventDispatcher::Instance().Dispatch(EventKey::EffectGetCoin(from, TypeCoinFly::Medium));
  });
  if (LevelManager* m = LevelManager::Instance())
    m->AddLevelCall(kCoinsNextDelay, [] {
      // Registered with the level, unlike the coin flight above, so leaving for the home cancels
      // the move to the next level.
      if (LevelManager* lm = LevelManager::Instance()) lm->NextLevel();
    });
}

}  // namespace game
