#pragma once
// Routes pointer events: the UI first (top canvas first; inside a canvas the last drawn element
// first), then world colliders. A UI element that takes raycasts blocks the world even when no handler
// takes the press.
//
// - The press goes to the nearest IPointerHandler at or above the element hit (a press on a button's
//   icon reaches the button); the up, the drags and the click go to what was pressed, wherever the
//   pointer is released; a click needs the release over the pressed target.
// - The nearest IDragHandler above the hit is the drag target: past dragThreshold pixels the drag
//   begins, and a different press target gets its up at once and no click (a button in a scroll list).
// - A press anywhere but on the text field that holds the text focus takes the focus away.
// - Each pointer id is tracked on its own (multi-touch).
#include <functional>
#include <map>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace engine {

class GameObject;
class Graphic;

class EventSystem {
 public:
  // Connects to the input system of the running engine and forgets every press.
  static void Install();
  static void Route(const PointerInput& ev);
  // Forgets every press, clears the lock and restores the physics world picker.
  static void Reset();

  // Top-most UI element under a screen point that takes raycasts, or null.
  static Graphic* RaycastUI(Vec2 screen);
  static bool IsPointerOverUI(Vec2 screen) { return RaycastUI(screen) != nullptr; }
  // World object under a world point. By default the collider under the point (layers that take
  // raycasts; the one nearest the camera, then the newest); null picker: no world picking.
  using WorldPicker = std::function<GameObject*(Vec2 world)>;
  static void SetWorldPicker(WorldPicker p);
  static GameObject* PickWorld(Vec2 world);
  static GameObject* PickCollider(Vec2 world);

  // The object a pointer pressed (null when that pointer is not down or its press was taken by a drag).
  static GameObject* PressedObject(int pointerId);
  static bool IsDragging(int pointerId);

  // While > 0 no new press reaches UI or world and no click is delivered (a global click lock).
  static int lockCount;
  // Screen pixels a pointer moves before a press becomes a drag.
  static float dragThreshold;
};

}  // namespace engine
