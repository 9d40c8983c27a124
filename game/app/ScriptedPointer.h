#pragma once
// Plays scripted taps and swipes (pintower --tap, --swipe) as real pointer input, timed in real seconds
// from the first level start. World points go through the main camera at the moment they are played.
// A tap is a press and a release on the next frame; a swipe presses at its first point, moves every
// frame and releases at its second point after PointerAction's 0.1 s. Actions play in time order on the
// primary pointer; one that starts while another still holds the pointer waits for its release.
#include <vector>

#include "engine/core/Component.h"
#include "game/app/GameApp.h"
#include "game/core/EventKey.h"

namespace game {

class ScriptedPointer : public engine::Component {
 public:
  static constexpr float kSwipeSeconds = 0.1f;

  std::vector<PointerAction> actions;  // sorted by time when played

  // A kept-alive object playing these actions.
  static ScriptedPointer* Create(std::vector<PointerAction> actions);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  bool Started() const { return startTime >= 0; }
  bool Finished() const { return next >= actions.size() && !holding; }

 private:
  void OnStartNewLevel(const EventKey::StartNewLevel& e);

  double startTime = -1;
  size_t next = 0;
  bool holding = false;  // the current action has pressed and not yet released
  double pressedAt = 0;  // real time of the current press
  long pressedFrame = 0;
};

}  // namespace game
