#pragma once
// What a pointer hook receives, and the markers that tell the event system who takes a press or a drag.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEvent {
  int pointerId = 0;
  Vec2 position;       // screen pixels now
  Vec2 pressPosition;  // screen pixels where it went down
  Vec2 delta;          // since the previous event
  Vec3 worldPosition;  // through the main camera
  bool dragging = false;         // a drag began on this press
  GameObject* target = nullptr;  // the object that received the press (valid during the call only)
};

// Components that take pointer events on UI widgets derive from this, so that a press on a child image
// bubbles up to the button that owns it.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
};

// A widget that can be dragged (a slider, a scroll list). A press bubbles up to the nearest one as its
// drag target. Once the pointer has moved past the drag threshold the drag begins: the drag target gets
// OnBeginDrag and then Component::OnDrag for every move, and a different press target (a button inside
// a scroll list) gets its up at once and no click.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  // On the press, before any drag (stop coasting, say).
  virtual void OnInitializePotentialDrag(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  // False: the drag begins with the first move (a slider follows the finger at once).
  virtual bool UseDragThreshold() const { return true; }
};

}  // namespace engine
