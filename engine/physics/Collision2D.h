#pragma once
// What a contact callback receives. Named from the receiver's side, as game code reads it:
// `collider`, `rigidbody` and `gameObject` are the OTHER object's; `otherCollider` and `otherRigidbody`
// are the receiver's own. Pointers are valid during the callback only; keep a Handle to keep one.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
  Vec2 point;              // world position of the contact
  Vec2 normal;             // unit, pointing from the other collider towards the receiver
  float separation = 0;    // negative when the shapes overlap
  Vec2 relativeVelocity;   // the other's velocity minus the receiver's, at this point
};

struct Collision2D {
  Collider2D* collider = nullptr;        // the other collider
  Collider2D* otherCollider = nullptr;   // the receiver's collider
  Rigidbody2D* rigidbody = nullptr;      // the other collider's body (null for a collider with no body)
  Rigidbody2D* otherRigidbody = nullptr; // the receiver's body
  GameObject* gameObject = nullptr;      // the other's body object, or its collider's object when it has no body
  // Contact points when the touch began (empty on exit).
  std::vector<ContactPoint2D> contacts;
  // The other's velocity minus the receiver's when the touch began (on exit: when it ended). A stone
  // falling at 5 onto a resting hero sees (0, +5).
  Vec2 relativeVelocity;

  int contactCount() const { return int(contacts.size()); }
  Transform* transform() const;
};

}  // namespace engine
