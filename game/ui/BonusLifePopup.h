#pragma once
// The lives popup: the heart count and the time to the next heart, and a rewarded video for one heart
// while any is missing. With no hearts it is the out-of-hearts popup (a broken heart); with all of them
// it says so instead of offering the video. The heart is credited the moment the video is reported
// watched; the thank-you body follows half a second later. Once thanked, the popup keeps that body for
// the rest of its life (the panel manager reuses it).
//
// Shown with a Continuation as its data, the thank-you's button goes on with what the player wanted
// (play, replay) instead of only closing.
#include <functional>

#include "engine/core/Object.h"
#include "game/ui/HeroPanel.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class NoInternetPanel;
class RippleButton;

class BonusLifePopup : public HeroPanel {
 public:
  static constexpr float kThanksDelay = 0.5f;  // real seconds between the reward and the thank-you

  engine::Handle<RippleButton> watchAds;
  engine::Handle<RippleButton> back;
  engine::Handle<RippleButton> close;
  engine::Handle<engine::GameObject> content;  // the offer
  engine::Handle<engine::GameObject> thanks;   // the thank-you
  engine::Handle<engine::Text> header;
  engine::Handle<engine::Text> message;
  engine::Handle<NoInternetPanel> noInternetPanel;  // optional: shown when no video is ready
  // Optional parts of the look that follow the heart count:
  engine::Handle<engine::GameObject> brokenHeart;  // with no hearts
  engine::Handle<engine::GameObject> countHeart;   // a heart with the count on it, otherwise
  engine::Handle<engine::Text> countText;
  engine::Handle<engine::GameObject> hint;         // "watch a video ...", while a heart is missing
  engine::Handle<engine::GameObject> fullNote;     // in its place with every heart
  engine::Handle<RippleButton> fullOk;             // ... and its button, which closes
  engine::Handle<engine::Text> timeLine;           // the row's line: "Full" with every heart
  engine::Handle<engine::Text> backCaption;        // the thank-you button: "Play" when it goes on

  struct Continuation {
    std::function<void()> play;
  };

  // The first popup made; later ones leave it.
  static inline engine::Handle<BonusLifePopup> instance;

  void Show(const PanelData& data = {}, bool isDuplicated = false) override;
  void WatchAds();
  // The reward: one heart now, the thank-you after kThanksDelay.
  void RewardLive();
  bool ShowsThanks() const;
  // Hides through the panel manager when in front, so the stack forgets it too.
  void Close();

  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateHeartButton();
  void ShowThanks();
  void ShowCount();
  void BackPressed();
  void OnFullHeart();

  std::function<void()> onPlay;
};

}  // namespace game
