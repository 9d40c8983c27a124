#pragma once
// Pointers (mouse and touches) as polled state, updated once at the start of every frame. Screen
// coordinates are output pixels, origin top-left. The mouse is pointer 0 (while a button is held it
// counts as a touch); touches keep their own ids. Headless runs and tests inject pointer events.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Camera;

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen pixels
  Vec2 deltaPosition;  // since the last frame
  PointerPhase phase = PointerPhase::Began;
};

// One raw pointer event, in the order it happened.
struct PointerInput {
  enum class Kind { Down, Move, Up, Cancel } kind = Kind::Down;
  int id = 0;
  Vec2 screen;
};

class Input {
 public:
  // Button 0 (left / the first touch) held, pressed this frame, released this frame.
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static Vec2 mousePosition();
  // The pointer position in world units through a camera (Camera::main() when null).
  static Vec3 PointerWorld(const Camera* camera = nullptr);

  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  // Queues an event for the next frame (headless runs, tests, and the window's own events).
  static void Inject(const PointerInput& ev);
  static void InjectTap(Vec2 screen);  // down now, up on the next frame

  // The input system calls these.
  static void BeginFrame();
  static void Apply(const PointerInput& ev);
  static std::vector<PointerInput> TakeQueued();
  static void Reset();
};

}  // namespace engine
