#pragma once
// One hit of a physics query. A default (empty) hit converts to false.
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // the collider's body, null for a collider with no body
  Vec2 point;                        // world point where the cast touched the collider
  Vec2 normal;                       // surface normal there, facing the cast (-direction for a start overlap)
  float distance = 0;                // along the cast direction; 0 when the cast started inside
  float fraction = 0;                // distance / cast length
  Vec2 centroid;                     // shape casts: where the cast shape's centre was at the hit

  explicit operator bool() const { return collider != nullptr; }
  Transform* transform() const;      // the collider's transform, or null
};

}  // namespace engine
