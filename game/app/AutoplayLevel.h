#pragma once
// How a scripted finger works a running level, shared by the autoplay scripts and the level solver so
// that an order the solver finds plays the same way in both: which screen point works a pin, a slider,
// a fan or a rope, and when the level has settled after an action.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}

namespace game {

class Fan;
class PullBar;
class Rope;
class SliderBar;

namespace autoplay {

// Where a press at a world point lands: what takes it (null for the UI or nothing), and whether the
// point is on the screen at all.
struct Finger {
  std::function<engine::GameObject*(engine::Vec2 world)> pick;
  std::function<bool(engine::Vec2 world)> onScreen;
};
// The real pointer path on the current camera: the UI first, then the world; every finite point counts
// as on screen.
Finger CameraFinger();
engine::Vec2 ToScreen(engine::Vec2 world);

constexpr float kSwipeHalfLength = 0.3f;

bool PinPoint(PullBar* pin, const Finger& finger, engine::Vec2& out);
bool SliderPoint(SliderBar* slider, const Finger& finger, engine::Vec2& out);
// A point of the fan that a press gives to the fan (a tap switches it on or off).
bool FanPoint(Fan* fan, const Finger& finger, engine::Vec2& out);
bool RopeEnds(Rope* rope, engine::Vec2& anchor, engine::Vec2& end);
// A short swipe across ropes[index] alone, both ends on screen, starting on nothing that takes presses.
bool RopeSwipe(const std::vector<Rope*>& ropes, size_t index, const Finger& finger, engine::Vec2& from,
               engine::Vec2& to);

struct SettleSpeeds {
  float body = 0.05f;         // world units per second, every awake dynamic body but liquids
  float liquidMean = 0.15f;   // mean over the awake particles of every liquid
};
// True while a pin or slider of the level is moving or its bodies have not come to rest. A liquid's
// particles jostle for ever at rest: the pool counts as settled when they are slow on average.
bool LevelMoving(engine::GameObject* levelRoot, const std::vector<PullBar*>& pins,
                 const std::vector<SliderBar*>& sliders, const SettleSpeeds& speeds = {});

// A body the clock carries for the whole level whatever the player does (a travelling portal end, an
// arrow riding its patrolling trap): never waited for, and no part of the level's state.
bool MovedByClock(const engine::Rigidbody2D* body);

}  // namespace autoplay
}  // namespace game
