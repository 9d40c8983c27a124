#pragma once
// The row of hearts inside the lives popups, with the line "+1 in: 12:34" while a heart is on its
// way. It refreshes on the countdown's completion and shortly after the game returns from the
// background; between those it keeps what it showed.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LifeRemainInfor : public engine::Component {
 public:
  std::string remainHeart;                           // the full-heart picture
  std::vector<engine::Handle<engine::Image>> hearts;  // left to right
  engine::Handle<engine::Text> timeRemainText;        // optional
  int liveCount = 0;

  void UpdateUI();
  // The icons and the line at once, from the countdown as it stands (a popup that just opened).
  void ShowNow();
  // "+1 in: mm:ss" (the counter's clock) for time >= 0 while hearts are below the maximum, else empty.
  static std::string TimeLine(float time, int hearts);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnTick(float time);
  void OnCountdownComplete();

  std::vector<std::string> emptySprites;  // each icon's own (empty-heart) picture
};

}  // namespace game
