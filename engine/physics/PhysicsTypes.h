#pragma once
// Small value types of the 2D physics module: body and force enums, the physics material and world-space
// bounds. Box2D stays out of this header (and every public physics header).
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class RigidbodySleepMode2D { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

// Bit set; combine with | (FreezePositionX | FreezeRotation).
enum class RigidbodyConstraints2D : uint32_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return RigidbodyConstraints2D(uint32_t(a) | uint32_t(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return RigidbodyConstraints2D(uint32_t(a) & uint32_t(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (uint32_t(set) & uint32_t(flag)) == uint32_t(flag) && uint32_t(flag) != 0;
}

// Friction and bounciness shared by the colliders that use it. Colliders copy the values when the material
// is assigned (and when they rebuild): after editing a shared material, assign it again to apply.
struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;
};

// An axis-aligned box in world units.
struct Bounds2D {
  Vec2 min, max;
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  Vec2 extents() const { return (max - min) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Intersects(const Bounds2D& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

// Base of every physics component, so the contact code can tell "physics plumbing" from behaviour that
// wants callbacks.
class PhysicsComponent : public Component {};

}  // namespace engine
