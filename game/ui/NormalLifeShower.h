#pragma once
// The heart counter of the home panel and other panels: the count on a heart (grey at 0), the infinity
// sign while lives are unlimited or immune, and the time to the next heart. Its button opens the
// out-of-hearts popup. Purely a view: it never writes the heart count.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/EventKey.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class RippleButton;

class NormalLifeShower : public engine::Component {
 public:
  bool graymaterial = true;                      // the heart goes grey at 0
  engine::Handle<engine::Image> imgMain;         // the heart
  engine::Handle<engine::Image> imgInfinity;     // shown instead of the count
  engine::Handle<engine::Image> showTime;        // optional: behind the countdown, hidden until a tick
  engine::Handle<engine::Text> textCountDown;    // optional: "03:04", "Full" or a label
  engine::Handle<engine::Text> textCurrentLife;  // optional: the count
  engine::Handle<RippleButton> btnBonusLife;
  bool isHome = false;                           // the home instance labels itself "Life"

  void UpdateUI();
  void ShowMain(bool isNormal);
  // Applies (and answers true) only while lives are unlimited.
  bool ShowImmune();
  // The one way the game writes a countdown: "mm:ss", with the hours in front ("h:mm:ss") only when
  // there are any. Negative times read as 0.
  static std::string Clock(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnBonusLife();
  void OnImmuneEvent();
  void OnFullHeart(const EventKey::FullHeart& e);
  void FullHeartDisplay(int currentHeart);
  void OnTick(float time);
  void OnCountdownComplete();
  void SetCountDown(const std::string& text);
};

}  // namespace game
