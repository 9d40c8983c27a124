/*
 * Drives one wheel from button press to credited prize. TurnWheel spends a free or earned spin, or
 * asks for a video; StartSpin draws the piece and its target angle first, and FixedUpdate then
 * only plays the motion through Step. EndSpin reduces the angle to one turn, and DecidePrize reads
 * the piece back from it, pays, and schedules the popup. The flags isSpinning, prizeShown, stuck,
 * broken and timeChecked are shared by these steps, and RefreshButton must follow a change to them
 * for the button to match. Disabling the object in mid-spin finishes the spin without a popup.
 */
#include "game/ui/GameController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/VellBridge.h"
#include "game/core/Logs.h"
#include "game/data/SaverData.h"
#include "game/online/PlayfabGameController.h"
#include "game/ui/DayChecker.h"
#include "game/ui/RippleButton.h"

namespace game {

namespace {
constexpr const char* kTag = "[Wheel] ";
constexpr float kConfettiTime = 0.9f;

engine::Handle<GameController>& Instance() {
  static engine::Handle<GameController> h;
  return h;
}

void SetActive(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* go = h.Get()) go->SetActive(on);
}

// Gives null when the root, the child at that path or the component is absent, so callers need a
// single check.
template <class C>
C* ChildComponent(engine::GameObject* root, const char* path) {
  engine::Transform* t = root ? root->transform().Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<C>() : nullptr;
}

// An amount of 50 reads "+50 sats" for Money and "+50" for the other categories.
std::string AmountText(const PieceFeatures& p) {
  return "+" + std::to_string(p.rewardAmount) + (p.rewardCategory == RewardEnum::Money ? " sats" : "");
}
}  // namespace

// An object already being destroyed counts as absent, even while its handle still resolves.
GameController* GameController::instance() {
  GameController* g = Instance().Get();
  return g && !g->IsDestroying() ? g : nullptr;
}

// The chances act as rising thresholds, not as separate weights. With chances 10, 40 and 100, a
// draw of 25 skips the first piece and picks index 1. A piece whose chance is no higher than an
// earlier one's cannot be picked, since the earlier piece matches first.
int GameController::PickPiece(const std::vector<PieceFeatures>& pieces, int r, int previous) {
  for (size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i].rewardChance >= r) return int(i);
  return previous;
}

int GameController::PieceForAngle(float angle) {
  // The cast cuts the fraction toward zero, so -90.4 still finds piece 0 while -89.9 becomes -89
  // and finds none. Both -360 and 0 mean piece 6, because reducing a whole number of turns leaves
  // 0.
  switch (int(angle)) {
    case -90: return 0;
    case -135: return 1;
    case -180: return 2;
    case -225: return 3;
    case -270: return 4;
    case -315: return 5;
    case -360:
    case 0: return 6;
    case -45: return 7;
    default: return -1;
  }
}

float GameController::Ease(int change, float t) {
  // Both curves run from 0 to 1 but differ on the way: at t = 0.5 the first, which slows toward
  // the end, is at 0.75, and the second, slow at both ends, is at 0.5. Values other than 0 share
  // the second curve.
  if (change == 0) return 1 - (1 - t) * (1 - t);
  return t * t * t * (t * (6 * t - 15) + 10);
}

std::vector<std::string> GameController::Check(const std::vector<PieceFeatures>& pieces) {
  std::vector<std::string> problems;
  if (pieces.size() != size_t(kPieces))
    problems.push_back("the wheel has " + std::to_string(pieces.size()) + " pieces, not " + std::to_string(kPieces));
  for (size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i].rewardChance < 0 || pieces[i].rewardChance > 100)
      problems.push_back("piece " + std::to_string(i) + " has a chance of " + std::to_string(pieces[i].rewardChance) +
                         ", outside 0-100");
  return problems;
}

int64_t GameController::DayNumber(int64_t unixSeconds) {
  // A Windows file time counts units of 100 nanoseconds, and 864000000000 of them make a day.
  // Starting from local midnight makes the day change at midnight on the player's clock instead of
  // at midnight UTC.
  return engine::Device::LocalTimeOf(unixSeconds).ToWindowsFileTimeLocalMidnight() / 864000000000LL;
}

int64_t GameController::Today() const { return DayNumber(engine::Device::UnixTimeSeconds() + timeOffset); }

bool GameController::HasFreeSpin() const {
  // The default of -1 stands for no free spin so far. With today at 100, a stored 99 gives a spin,
  // 100 and 101 do not, and 102 does again. The one day of slack covers a small step back of the
  // clock or a change of time zone.
  const int64_t last = engine::Preferences::Main().GetInt64(kFreeSpinDayKey, -1);
  const int64_t today = Today();
  // A day stored far ahead (a clock that was wound forward) does not lock the free spin for good.
  return last < today || last > today + 1;
}

int GameController::EarnedSpins() const { return std::max(0, engine::Preferences::Main().GetInt(kEarnedSpinsKey, 0)); }

void GameController::SetEarnedSpins(int n) { engine::Preferences::Main().SetInt(kEarnedSpinsKey, std::max(0, n)); }

void GameController::Awake() {
  // The first live wheel keeps the place; a later one takes it only when the handle no longer
  // resolves.
  if (!Instance().Get()) Instance() = engine::Handle<GameController>(this);
  std::vector<std::string> problems = Check(PiecesOfWheel);
  if (sectorsAngles.size() != size_t(kPieces)) problems.push_back("the wheel needs 8 sector angles");
  for (const std::string& p : problems) Logs::LogError(std::string(kTag) + p);
  // Only wrong counts block spinning, since rewardIndex is used on both lists. A chance out of
  // range is logged and the wheel stays usable.
  broken = PiecesOfWheel.size() != size_t(kPieces) || sectorsAngles.size() != size_t(kPieces);
  if (engine::Text* t = turnCostText.Get()) t->text = std::to_string(turnCost);
  BuildWheel();
  // The jackpot is on show from the start, so the player knows what the wheel can give.
  if (PiecesOfWheel.size() > size_t(kJackpotPiece)) {
    const PieceFeatures& jackpot = PiecesOfWheel[kJackpotPiece];
    if (engine::Image* i = rewardImageHeader.Get()) i->sprite = jackpot.rewardIcon;
    if (engine::Text* t = rewardTextHeader.Get()) t->text = std::to_string(jackpot.rewardAmount);
    SetActive(rewardHeader, true);
    firstSpin = false;
  }
  SetActive(popupPanel, false);
  SetActive(confetiEffect, false);
  engine::Handle<GameController> self(this);
  // The listeners hold a handle and not a bare pointer, so a click that comes after this object is
  // gone does nothing.
  auto wire = [self](const engine::Handle<RippleButton>& b, void (GameController::*fn)()) {
    if (RippleButton* button = b.Get()) button->AddListener([self, fn] {
        if (GameController* g = self.Get()) (g->*fn)();
      });
  };
  wire(turnButton, &GameController::TurnWheel);
  wire(claimButton, &GameController::ClaimReward);
  wire(closeButton, &GameController::ClosePanel);
  wire(popupCloseButton, &GameController::ClosePanel);
}

void GameController::Start() {
  // The simulated network loads its rewarded video by itself; the unit id is only reported.
  if (!adUnitId.empty()) Logs::Log(std::string(kTag) + "rewarded unit " + adUnitId, false);
}

void GameController::BuildWheel() {
  engine::GameObject* parent = wheelParent.Get();
  if (!parent || piecePrefab.empty()) return;
  for (size_t i = 0; i < PiecesOfWheel.size(); ++i) {
    engine::GameObject* piece = engine::Resources::Instantiate(piecePrefab, parent);
    if (!piece) return;
    piece->SetName("Piece " + std::to_string(i + 1));
    // This layout has to agree with sectorsAngles. With the default angles, a piece's own turn
    // plus its sector angle comes to -90 modulo 360: piece 0 gives 0 - 90, piece 2 gives 90 - 180,
    // piece 7 gives 315 - 45. Changing one side alone would stop the wheel with a different piece
    // under the pointer than the one paid.
    piece->transform().SetLocalEulerAngles({0, 0, 45.0f * float(i)});
    if (auto* rt = piece->GetComponent<engine::RectTransform>()) rt->anchoredPosition = {0, 0};
    const PieceFeatures& p = PiecesOfWheel[i];
    if (auto* bg = ChildComponent<engine::Image>(piece, "Background")) {
      // A piece without its own background keeps the prefab's sprite and is only tinted.
      if (!p.backgroundSprite.empty()) bg->sprite = p.backgroundSprite;
      bg->color = p.backgroundColor;
    }
    if (auto* icon = ChildComponent<engine::Image>(piece, "Icon")) icon->sprite = p.rewardIcon;
    if (auto* amount = ChildComponent<engine::Text>(piece, "Amount")) amount->text = std::to_string(p.rewardAmount);
  }
}

void GameController::OnEnable() {
  timeChecked = false;
  RefreshButton();
  // Numbers this opening, so that a reply meant for an earlier one is dropped. The number is
  // raised before the request because, with no address set, the callback runs inside this call.
  const int generation = ++fetchGeneration_;
  engine::Handle<GameController> self(this);
  // The free spin is decided on world time; until it answers (or fails) the button waits.
  DayChecker::FetchWorldTime(DayChecker::WorldTimeEndpoint(), [self, generation](std::optional<int64_t> server) {
    GameController* g = self.Get();
    if (!g || generation != g->fetchGeneration_) return;
    if (server) g->timeOffset = *server - engine::Device::UnixTimeSeconds();
    // Set on failure as well, otherwise the button would stay locked offline. The day then comes
    // from the device clock plus the offset of an earlier fetch, or plus 0 if there was none.
    g->timeChecked = true;
    g->RefreshButton();
  });
}

void GameController::OnDisable() {
  // Makes a time reply still on its way stale, so it cannot unlock a closed wheel.
  ++fetchGeneration_;
  popupTween_.Kill();
  // A spin cut short by closing still pays: it stops where it was going.
  if (isSpinning) {
    currentLerpRotationTime = maxLerpRotationTime;
    // Without a popup, DecidePrize pays at once and starts no delayed call that could open the
    // popup on a closed panel.
    EndSpin(false);
  }
  SetActive(popupPanel, false);
  prizeShown = false;
  stuck = false;  // closing is the way out of a wheel that stopped between pieces
}

void GameController::OnDestroy() {
  popupTween_.Kill();
  // Clears the shared handle only when it points here, so destroying a second wheel leaves the
  // registered one in place.
  if (Instance().Get() == this) Instance().Reset();
}

void GameController::TurnWheel() {
  // Until timeChecked is set, the day is not settled, and a press could use up the wrong kind of
  // spin.
  if (isSpinning || broken || !timeChecked || prizeShown) return;
  engine::Preferences& prefs = engine::Preferences::Main();
  // The free spin goes before earned ones, so spins won by video are saved for later. The spin is
  // spent before the wheel moves; closing in mid-spin gives none back, because OnDisable completes
  // it.
  if (HasFreeSpin()) {
    prefs.SetInt(kFreeSpinDayKey, Today());
  } else if (int earned = EarnedSpins(); earned > 0) {
    SetEarnedSpins(earned - 1);
  } else {
    CallRewardedAd();
    return;
  }
  StartSpin();
}

void GameController::CallRewardedAd() {
  if (VellBridge::IsRemoveAds() || !VellBridge::IsRewardAdsAvaialble()) {
    Notice("Wheel_No_Video");
    return;
  }
  Notice("");
  engine::Handle<GameController> self(this);
  // The wheel's own action: one spin, kept in the store so that it survives the panel.
  VellBridge::ShowRewardedVideo(
      [self] {
        engine::Preferences& prefs = engine::Preferences::Main();
        // Written to the store before the handle is tested, so a reward that arrives after the
        // wheel is gone still counts.
        prefs.SetInt(kEarnedSpinsKey, std::max(0, prefs.GetInt(kEarnedSpinsKey, 0)) + 1);
        if (GameController* g = self.Get()) g->RefreshButton();
      },
      true);
}

void GameController::StartSpin() {
  engine::Random& rng = engine::Random::Main();
  isSpinning = true;
  Notice("");
  randomChange = rng.Range(0, 3);
  currentLerpRotationTime = 0;
  const int fullTurns = rng.Range(5, 8);
  if (controlResultReward)
    rewardIndex = PickPiece(PiecesOfWheel, rng.Range(0, 100), rewardIndex);
  else
    rewardIndex = rng.Range(0, kPieces);
  // Whole extra turns change the travel but not the resting piece. Piece 2 with 5 turns ends at
  // -180 - 1800 = -1980, which EndSpin reduces to -180, the angle of piece 2.
  finalAngle = sectorsAngles[size_t(rewardIndex)] - float(fullTurns) * 360.0f;
  RefreshButton();
  // Needs finalAngle and the zeroed timer from above; this step draws the wheel at the start of
  // its curve and advances the timer.
  Step(engine::Time::fixedDeltaTime());
}

void GameController::FixedUpdate() {
  if (isSpinning) Step(engine::Time::fixedDeltaTime());
}

void GameController::Step(float dt) {
  // The timer is tested before it is advanced, so the spin ends on the first step after the limit
  // has been passed, and EndSpin sets the exact resting angle.
  if (currentLerpRotationTime > maxLerpRotationTime) {
    currentLerpRotationTime = maxLerpRotationTime;
    EndSpin(true);
    return;
  }
  // A duration of 0 counts as finished: the wheel jumps to its final angle instead of dividing by
  // zero.
  const float t = maxLerpRotationTime > 0 ? currentLerpRotationTime / maxLerpRotationTime : 1.0f;
  const float eased = std::clamp(Ease(randomChange, t), 0.0f, 1.0f);
  // startAngle must stay unchanged during the spin, since each position is worked out from it and
  // not from the previous step.
  SetAngle(startAngle + (finalAngle - startAngle) * eased);
  currentLerpRotationTime += dt;
}

void GameController::EndSpin(bool showPopup) {
  isSpinning = false;
  // fmod keeps the sign, so the result lies above -360 and not above 0 for the default angles,
  // which is the range PieceForAngle knows. It is also where the next spin begins.
  startAngle = std::fmod(finalAngle, 360.0f);
  SetAngle(startAngle);
  DecidePrize(showPopup);
}

void GameController::SetAngle(float angle) {
  if (engine::GameObject* w = wheelParent.Get()) w->transform().SetLocalEulerAngles({0, 0, angle});
}

void GameController::DecidePrize(bool showPopup) {
  // The prize comes from the resting angle and not from the draw, so what is paid is the piece the
  // wheel stopped on.
  const int piece = PieceForAngle(startAngle);
  if (piece < 0 || size_t(piece) >= PiecesOfWheel.size()) {
    // Left disabled until the panel is closed: a wheel that stops between pieces pays nothing.
    Logs::LogError(std::string(kTag) + kNoRewardForAngle);
    // Only a wheel still on show gets stuck; one that is being closed starts afresh at its next
    // opening.
    stuck = showPopup;
    RefreshButton();
    return;
  }
  rewardIndex = piece;
  const PieceFeatures& p = PiecesOfWheel[size_t(piece)];
  // An empty piece pays nothing and opens no popup, so the button is free again at once.
  if (p.rewardAmount <= 0) {
    RefreshButton();
    return;
  }
  // Paid now; the popup that follows only shows it.
  switch (p.rewardCategory) {
    case RewardEnum::Gold: SaverData::SetCoin(SaverData::Coin() + p.rewardAmount); break;
    case RewardEnum::Money:
      if (PlayfabGameController* c = PlayfabGameController::Instance())
        c->AddPoint(p.rewardAmount);
      else
        Logs::LogWarning(std::string(kTag) + "no sats account: the prize is not paid");
      break;
    case RewardEnum::None: Logs::LogError(std::string(kTag) + kNoRewardForAngle); break;
    default: break;  // the other categories mean nothing in this game
  }
  ++prizesPaid;
  if (!showPopup) {
    RefreshButton();
    return;
  }
  // Set before the delay, so no new spin can start in the 0.1 seconds until the popup appears.
  prizeShown = true;
  RefreshButton();
  engine::Handle<GameController> self(this);
  popupTween_ = engine::Tweens::DelayedCall(kPopupDelay, [self] {
    if (GameController* g = self.Get()) g->ShowPrize();
  });
  popupTween_.SetTarget(this);
}

void GameController::ShowPrize() {
  // The cast turns a negative index into a huge one, so this single test covers both ends of the
  // list.
  if (size_t(rewardIndex) >= PiecesOfWheel.size()) return;
  const PieceFeatures& p = PiecesOfWheel[size_t(rewardIndex)];
  if (engine::Image* i = rewardImagePopup.Get()) i->sprite = p.rewardIcon;
  if (engine::Text* t = rewardTextPopup.Get()) t->text = AmountText(p);
  SetActive(popupPanel, true);
  if (engine::GameObject* go = popupPanel.Get()) go->transform().SetAsLastSibling();
}

void GameController::ClaimReward() {
  // A second click on the claim button finds the flag cleared and does not replay the confetti.
  if (!prizeShown) return;
  PlayConfetti();
  SetActive(popupPanel, false);
  prizeShown = false;
  RefreshButton();
}

void GameController::PlayConfetti() {
  engine::GameObject* root = confetiEffect.Get();
  if (!root) return;
  const std::string sprite =
      size_t(rewardIndex) < PiecesOfWheel.size() ? PiecesOfWheel[size_t(rewardIndex)].confetiIcon : std::string();
  root->SetActive(true);
  root->transform().SetAsLastSibling();
  engine::Random& rng = engine::Random::Main();
  for (engine::Transform* child : root->transform().children()) {
    engine::GameObject* go = child->gameObject();
    auto* rt = go->GetComponent<engine::RectTransform>();
    auto* img = go->GetComponent<engine::Image>();
    if (!rt || !img) continue;
    if (!sprite.empty()) img->sprite = sprite;
    // Tweens left from an earlier burst on the same piece would go on writing its position and
    // alpha against the new ones.
    engine::Tweens::Kill(go);
    go->SetActive(true);
    rt->anchoredPosition = {0, 0};
    img->color.a = 1;
    const float angle = rng.Range(0.0f, 6.2832f);
    const float reach = rng.Range(250.0f, 520.0f);
    // A random direction over the full circle, shifted by -120 in y: angle 0 with a reach of 300
    // ends at (300, -120).
    const engine::Vec2 end{std::cos(angle) * reach, std::sin(angle) * reach - 120.0f};
    engine::Handle<engine::RectTransform> hr(rt);
    engine::Handle<engine::Image> hi(img);
    engine::Tweens::To([hr] { return hr ? hr->anchoredPosition : engine::Vec2{}; },
                       [hr](engine::Vec2 v) {
                         if (engine::RectTransform* r = hr.Get()) r->anchoredPosition = v;
                       },
                       end, kConfettiTime)
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(true)
        .SetTarget(go);
    // Fades over the same time as the flight, so a piece is transparent when it arrives and need
    // not be switched off.
    engine::Tweens::To([hi] { return hi ? hi->color.a : 0.0f; },
                       [hi](float a) {
                         if (engine::Image* i = hi.Get()) i->color.a = a;
                       },
                       0.0f, kConfettiTime)
        .SetEase(engine::Ease::InQuad)
        .SetUpdate(true)
        .SetTarget(go);
  }
}

void GameController::ClosePanel() {
  // Closing keeps whatever the wheel has paid; a spin still turning is finished by the disable.
  engine::GameObject* panel = WheelPanel.Get() ? WheelPanel.Get() : gameObject();
  panel->SetActive(false);
  RefreshButton();
}

void GameController::RefreshButton() {
  const bool needsVideo = NextSpinNeedsVideo();
  // The lock is worked out anew from all five flags, so no caller sets the button directly.
  if (RippleButton* b = turnButton.Get()) b->interactable = !isSpinning && !broken && !stuck && timeChecked && !prizeShown;
  SetActive(videoIcon, needsVideo);
  if (engine::Text* t = spinLabel.Get())
    t->term = needsVideo ? "Wheel_Spin_Video" : HasFreeSpin() ? "Wheel_Spin_Free" : "Wheel_Spin";
}

void GameController::Notice(const std::string& term) {
  engine::Text* t = noticeText.Get();
  if (!t) return;
  t->term = term;
  t->text.clear();
  // An empty term hides the notice, which is how StartSpin and CallRewardedAd clear an old
  // message.
  t->gameObject()->SetActive(!term.empty());
}

}  // namespace game
