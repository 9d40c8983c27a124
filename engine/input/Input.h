#pragma once
// Pointers (mouse and touches) as polled state, updated once at the start of every frame. Screen
// coordinates are output pixels, origin top-left. The mouse is pointer 0 (while a button is held it
// counts as a touch); touches keep their own ids (1 and up). The first pointer down drives the "mouse
// button" state until it is released. Headless runs and tests inject pointer events.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/TextReceiver.h"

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

// Typed text or an editing key, for the receiver with the text focus.
struct TextInput {
  bool isKey = false;
  TextKey key = TextKey::Enter;
  std::string text;
};

class Input {
 public:
  // Button 0 (left / the first touch) held, pressed this frame, released this frame. A press and its
  // release inside one frame report both down and up.
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static Vec2 mousePosition();
  // The pointer position in world units through a camera (Camera::main() when null).
  static Vec3 PointerWorld(const Camera* camera = nullptr);
  // Any screen point through a camera (Camera::main() when null; no camera: the point itself).
  static Vec3 ScreenToWorld(Vec2 screen, const Camera* camera = nullptr);

  // Pointers that are down, plus those that ended this frame (phase Ended/Canceled), in press order.
  static int touchCount();
  static Touch GetTouch(int index);  // out of range: a default Touch
  static const std::vector<Touch>& touches();
  // The pointer with that id, or null when it is not down.
  static const Touch* FindTouch(int fingerId);

  // Queues an event for the next frame (headless runs, tests, and the window's own events).
  static void Inject(const PointerInput& ev);
  static void InjectTap(Vec2 screen);  // down now, up on the next frame
  static void InjectText(const std::string& utf8);
  static void InjectKey(TextKey key);

  // Mouse wheel notches this frame (positive away from the user); and its injection.
  static float mouseScrollDelta();
  static void InjectWheel(float notches);

  // The back action (Escape, or a phone's back button) pressed this frame. Escape typed into a focused
  // text field stays the field's.
  static bool GetBackDown();
  static void InjectBack();

  // The input system calls these.
  static void BeginFrame();
  static void Apply(const PointerInput& ev);
  static std::vector<PointerInput> TakeQueued();
  static std::vector<TextInput> TakeQueuedText();
  static void Reset();
};

}  // namespace engine
