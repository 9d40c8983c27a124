#pragma once
// What a pointer hook receives. Components that take pointer events on UI widgets also derive from
// IPointerHandler, so that a press on a child image bubbles up to the button that owns it.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEvent {
  int pointerId = 0;
  Vec2 position;       // screen pixels now
  Vec2 pressPosition;  // screen pixels where it went down
  Vec2 delta;          // since the previous event
  Vec3 worldPosition;  // through the main camera
  GameObject* target = nullptr;  // the object that received the press (valid during the call only)
};

class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
};

}  // namespace engine
