#pragma once
// The simulated network's full-screen placeholder: a top-most canvas with a dark backdrop that takes
// every pointer, the "Advertisement" title, a countdown and a close button.
//   Interstitial: the countdown runs to the moment the close button appears.
//   Rewarded: the close button is there from the start (closing early forfeits the reward); the
//   countdown runs to the reward, which is reported the moment it reaches zero.
// The countdown runs in real time: the game's time is stopped while the advertisement is up.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class SimulatedAdScreen : public engine::Component {
 public:
  engine::Handle<engine::Text> title;
  engine::Handle<engine::Text> countdown;
  engine::Handle<engine::Text> caption;
  engine::Handle<engine::Button> closeButton;

  // rewarded: seconds is the watch time; otherwise the wait before the close button.
  void Begin(bool rewarded, float seconds, std::function<void()> onWatched, std::function<void()> onClose);

  bool IsRewarded() const { return rewarded_; }
  bool IsCloseVisible() const;
  float Remaining() const { return remaining_; }
  std::string CountdownText() const;

  void Awake() override;
  void Update() override;

 private:
  void Refresh();
  void Close();

  bool rewarded_ = false;
  bool finished_ = false;
  float remaining_ = 0;
  std::function<void()> onWatched_;
  std::function<void()> onClose_;
};

}  // namespace game
