#pragma once
// The gift track's progress: the picture and title of the next level-end gift and a bar with its
// percentage. A PercentGiftChange moves the bar from its From to its To; at 100 it shows the gift as
// won (the level manager has already given it) and then turns to the next gift.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/core/EventKey.h"

namespace engine {
class Graphic;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class ItemGiftPercent : public engine::Component {
 public:
  static constexpr float kResumeDelay = 0.7f;  // real seconds after a resume before the refresh
  static constexpr float kFillTime = 0.8f;     // real seconds the bar takes to move
  static constexpr float kWonHold = 1.2f;      // real seconds a completed gift stays on show

  engine::Handle<engine::Image> imgReward;
  engine::Handle<engine::Image> questionMark;  // optional
  engine::Handle<engine::Text> percentGift;
  engine::Handle<engine::Graphic> percentGiftSymbol;
  engine::Handle<engine::Text> announce;
  engine::Handle<engine::Graphic> announceFinish;
  engine::Handle<engine::Slider> slider;
  EventKey::PercentGiftChange giftData;
  bool isActive = false;  // the last change has been played on the bar
  float size = 1;

  // Shows the stored state (or the start of a pending change).
  void Refresh();
  // The value on the bar now.
  float ShownValue() const { return shownValue; }

  void Awake() override;
  void OnEnable() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void OnPercentGiftChange(const EventKey::PercentGiftChange& e);
  void PlayChange();
  void SetValue(float v);

  // The gift being filled when the change came (the level manager may already have moved on to the next).
  void ShowGift(const std::string& sprite, const std::string& title);

  bool subscribed = false;
  float shownValue = 0;
  std::string playSprite;
  std::string playAnnounce;
  engine::TweenHandle fill;
  engine::TweenHandle after;
};

}  // namespace game
