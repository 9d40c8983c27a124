#pragma once
// The result screen of a level: the win view (coin payout, rewarded five-fold bonus, next level, the gift
// box on every fifth frontier level) and the loss view (replay, rewarded skip). Earned coins, gifts and
// skins are credited the moment they are earned; only what the player sees follows the short delays, so
// leaving the screen in between loses nothing.
//
// The panel manager makes it once from "Prefabs/UI/NewResultPanel/NewResultPanel" and reuses it; Show
// with an EventKey::ShowResult payload runs InitData. Buttons whose target panel has no template stay
// hidden.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/core/EventKey.h"
#include "game/ui/Panel.h"

namespace engine {
class GameObject;
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace game {

class RippleButton;

class NewResultPanel : public Panel {
 public:
  static constexpr float kClaimDelay = 1.5f;      // real seconds before "next" shows on a win
  static constexpr float kNoThanksDelay = 1.5f;   // ... before the gift's "no, thanks"
  static constexpr float kGiftOpenDelay = 0.2f;   // ... between the gift's video and its open look
  static constexpr float kSkipDelay = 0.5f;       // ... between the skip video and the next level
  static constexpr float kCoinsNextDelay = 0.2f;  // ... between the five-fold video and the next level
  static constexpr float kCoinsFlyDelay = 1.5f;   // ... then until the bonus coins fly
  static constexpr int kCoinsBonusFactor = 4;     // with the payout itself: five times the level's coins
  static constexpr const char* kHomeTemplate = "Prefabs/UI/HomePanel/HomePanel";
  static constexpr const char* kRoomTemplate = "Prefabs/UI/RoomPanel/RoomPanel";
  static constexpr const char* kBonusLifeTemplate = "Prefabs/UI/BonusLifePopup/BonusLifePopup";

  // ---- connection points of parts built later; what needs them is skipped (or hidden) while unset ----
  struct Links {
    std::function<void(int points)> addPoint;  // the online account's AddPoint: one point per win
    std::function<void()> showRoomPanel;       // the rooms panel (DissmissCurrent)
  };
  static Links& links();

  static constexpr float kPopTime = 0.25f;         // the card pops in (1.2 -> 1), then the menus unlock

  engine::Handle<engine::GameObject> win, lose;
  engine::Handle<engine::GameObject> mainPanel, losePanel;  // optional: the cards that pop in
  engine::Handle<engine::GameObject> gift;
  engine::Handle<engine::GameObject> hand;
  engine::Handle<engine::GameObject> Zint;  // optional: the cross-promotion banner on a win
  engine::Handle<engine::Image> icon, iconDead;
  engine::Handle<engine::Text> txtCoinBonus;
  engine::Handle<RippleButton> goHome, home;
  engine::Handle<RippleButton> btnRoom;
  engine::Handle<RippleButton> btnClaim;
  engine::Handle<RippleButton> watchGetReward;
  engine::Handle<RippleButton> tryAgain;
  engine::Handle<RippleButton> skip;
  engine::Handle<engine::GameObject> skinGift, groupCoinGift;
  engine::Handle<engine::Image> skinGiftIcon;  // optional: the won skin's portrait inside skinGift
  engine::Handle<engine::GameObject> topPartGift, bottomPartGift;
  engine::Handle<engine::Text> coinGift;
  engine::Handle<engine::Text> contain;
  engine::Handle<RippleButton> btnGetGift;
  engine::Handle<RippleButton> btnTapAnyWhere, noGetGift;
  bool canWatch = false;
  // Presentation only (optional): the level as it ended, kept dimmed behind the card, and the stars
  // that pop in one after another on a win.
  engine::Handle<engine::RawImage> backdrop;
  std::vector<engine::Handle<engine::GameObject>> stars;
  static constexpr float kStarDelay = 0.15f;  // real seconds between two stars, after the card is in
  static constexpr float kStarPop = 0.3f;

  // The first result panel made: the rewards of types 3, 4 and 5 go to it.
  static inline engine::Handle<NewResultPanel> instance;

  void Show(const PanelData& data = {}, bool isDuplicated = false) override;
  // Keeps a picture of the screen as the level ended, for the next result to show behind its card.
  static void CaptureLevel();
  static void DropCapture();
  void InitData(const EventKey::ShowResult& data);
  // The back key leaves the result the way its home button does (the level is over either way).
  bool OnBackKey() override;

  // ---- button actions (the buttons call these; tests may too) ----
  void GoHome();
  void TryAgain();
  void Skip();
  void GoRoom();
  void Claim();
  void WatchGetReward();
  void GetGift();
  void CloseGift();

  // ---- rewards, run by the reward dispatcher when a video was watched to the end ----
  void GiftGet();
  void SkipReward();
  void CoinsReward();

  // The coins the last win paid (shown as "+n").
  int Payout() const { return payout; }

  void Awake() override;
  void OnDestroy() override;

  static bool HomeAvailable();

 private:
  void PrepareOpenGift(bool closed);
  void OpenGift(bool isOpened, bool isSkin);
  void ShakeTop();
  void RefreshTargets();
  void PopIn(engine::GameObject* card);
  void ShowBackdrop();
  void PopStars();

  bool hooked = false;
  bool rewardsRegistered = false;
  int payout = 0;
  int giftSkin = -1;
  engine::TweenHandle shake;
};

}  // namespace game
