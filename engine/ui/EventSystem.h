#pragma once
// Routes pointer events: the UI first (top canvas, last drawn element first), then world colliders.
// The up, the drag and the click go to what was pressed, wherever the pointer is released; a click
// needs the release over the pressed target. UI with a raycast target blocks the world even when no
// handler takes the press.
#include <functional>
#include <map>

#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class GameObject;
class Graphic;

class EventSystem {
 public:
  // Connects to the input system of the running engine.
  static void Install();
  static void Route(const PointerInput& ev);
  static void Reset();

  // Top-most UI element under a screen point that takes raycasts, or null.
  static Graphic* RaycastUI(Vec2 screen);
  // World object under a world point (the physics module sets this; null: no world picking).
  using WorldPicker = std::function<GameObject*(Vec2 world)>;
  static void SetWorldPicker(WorldPicker p);
  static GameObject* PickWorld(Vec2 world);

  // While > 0 no pointer reaches UI or world (a global click lock).
  static int lockCount;
};

}  // namespace engine
