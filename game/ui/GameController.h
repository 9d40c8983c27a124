#pragma once
// The fortune wheel: eight pieces around a wheel that spins for five seconds and stops with one piece
// under the pointer. One spin a day is free (the day of world time); every further spin needs a watched
// rewarded video, asked for through the ads facade with the wheel's own reward action. The prize is
// credited the moment the wheel stops; the popup and its claim only show it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class RippleButton;

enum class RewardEnum { None = 0, Gold = 1, Life = 2, Energy = 3, Gem1 = 4, Gem2 = 5, Gem3 = 6, Gem4 = 7, Money = 8 };

struct PieceFeatures {
  RewardEnum rewardCategory = RewardEnum::None;
  engine::Color backgroundColor = engine::Color::White();
  std::string backgroundSprite;
  std::string rewardIcon;
  int rewardAmount = 0;
  int rewardChance = 0;  // 0..100
  std::string confetiIcon;
};

class GameController : public engine::Component {
 public:
  static constexpr int kPieces = 8;
  static constexpr int kJackpotPiece = 6;
  static constexpr float kPopupDelay = 0.1f;
  static constexpr const char* kNoRewardForAngle = "There is no reward for this angle, please check angles";
  // The local day number (of world time) of the last free spin, and spins paid by videos not yet spun.
  static constexpr const char* kFreeSpinDayKey = "WheelFreeSpinDay";
  static constexpr const char* kEarnedSpinsKey = "WheelEarnedSpins";

  std::vector<PieceFeatures> PiecesOfWheel;
  std::vector<float> sectorsAngles{-90, -135, -180, -225, -270, -315, -360, -45};
  engine::Handle<engine::GameObject> wheelParent;
  std::string piecePrefab;
  engine::Handle<RippleButton> turnButton;
  bool controlResultReward = true;
  float maxLerpRotationTime = 5;
  float startAngle = 0, finalAngle = 0, currentLerpRotationTime = 0;
  int randomChange = 0;
  int rewardIndex = 0;
  bool firstSpin = true;
  int turnCost = 0;
  engine::Handle<engine::Text> turnCostText;
  engine::Handle<engine::GameObject> popupPanel;
  engine::Handle<engine::Image> rewardImagePopup;
  engine::Handle<engine::Text> rewardTextPopup;
  engine::Handle<engine::GameObject> rewardHeader;  // shown from the first spin on
  engine::Handle<engine::Image> rewardImageHeader;
  engine::Handle<engine::Text> rewardTextHeader;
  engine::Handle<engine::GameObject> confetiEffect;  // its children are the confetti pieces
  engine::Handle<engine::GameObject> WheelPanel;
  std::string adUnitId;
  // The spin button's face: the video sign while the next spin needs a video, and its caption.
  engine::Handle<engine::GameObject> videoIcon;
  engine::Handle<engine::Text> spinLabel;
  engine::Handle<engine::Text> noticeText;  // "no video right now" and the like
  engine::Handle<RippleButton> claimButton, closeButton, popupCloseButton;

  // State, readable by the panel's tests.
  bool isSpinning = false;
  bool prizeShown = false;
  bool timeChecked = false;  // the world time of this opening is in (or known to be unavailable)
  bool broken = false;       // the authored pieces cannot be spun
  bool stuck = false;        // stopped between pieces: nothing more until the panel is closed
  int64_t timeOffset = 0;    // world minus device seconds, from the last successful fetch
  int prizesPaid = 0;

  static GameController* instance();

  void TurnWheel();
  void ClaimReward();
  // Asks for the wheel's rewarded video; watched to its reward, it pays one spin.
  void CallRewardedAd();
  void ClosePanel();

  bool HasFreeSpin() const;
  int EarnedSpins() const;
  // What the spin button does now: spin (free or earned) or ask for a video.
  bool NextSpinNeedsVideo() const { return !HasFreeSpin() && EarnedSpins() <= 0; }

  // The first piece, in wheel order, whose chance is at least r; `previous` when none is.
  static int PickPiece(const std::vector<PieceFeatures>& pieces, int r, int previous);
  // The piece under the pointer at a resting angle, or -1.
  static int PieceForAngle(float angle);
  static float Ease(int randomChange, float t);
  // Problems of an authored wheel (count, chances); empty when it can be spun.
  static std::vector<std::string> Check(const std::vector<PieceFeatures>& pieces);
  // The local day of a Unix time, as a whole number that grows by one each day.
  static int64_t DayNumber(int64_t unixSeconds);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  void BuildWheel();
  void StartSpin();
  void Step(float dt);
  void EndSpin(bool showPopup);
  void DecidePrize(bool showPopup);
  void ShowPrize();
  void PlayConfetti();
  void RefreshButton();
  void Notice(const std::string& term);
  void SetAngle(float angle);
  int64_t Today() const;
  void SetEarnedSpins(int n);

  int fetchGeneration_ = 0;
  engine::TweenHandle popupTween_;
};

}  // namespace game
