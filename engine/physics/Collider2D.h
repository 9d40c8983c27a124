#pragma once
// Base of the 2D colliders. A collider joins the nearest enabled Rigidbody2D at or above its object; with
// none it sits on a static body of its own at its object's pose. Its shape is built in the body's frame
// from the object's world transform: scale, an offset child, a y rotation of 180 or a negative scale
// (mirroring) all reshape it. z is drawing depth only.
//
// Sizes are sanitised: a zero, tiny, negative or non-finite size (after scale) becomes a positive extent
// of at least kMinExtent, and the collider logs "[Physics] ..." once.
//
// Contacts: disabling a collider or deactivating its object ends its contacts; the exits are delivered
// after the next step to whoever is still active. See Physics2D.h for the callback rules.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class PhysicsSystem;
namespace physics_detail {
class ShapeBuilder;
struct SystemAccess;
}

class Collider2D : public PhysicsComponent {
 public:
  static constexpr float kMinExtent = 0.001f;

  Collider2D();
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  float density() const { return density_; }
  void SetDensity(float density);  // used when the body computes its mass automatically
  // Null: the default material (friction 0.4, bounciness 0).
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
  float friction() const { return material_ ? material_->friction : PhysicsMaterial2D{}.friction; }
  float bounciness() const { return material_ ? material_->bounciness : PhysicsMaterial2D{}.bounciness; }

  // The body this collider is part of; null when it has none (it then sits on its own static body).
  Rigidbody2D* attachedRigidbody() const;
  // World-space box around the shape (empty box at the object's position while the collider is off).
  Bounds2D bounds() const;
  bool OverlapPoint(Vec2 worldPoint) const;
  // Whether it touches that collider, or any collider on these layers, right now (triggers included).
  bool IsTouching(const Collider2D* other) const;
  bool IsTouchingLayers(uint32_t layerMask = 0xffffffffu) const;
  // Layer of this collider's object.
  int layer() const;

  void OnEnable() override;
  void OnDisable() override;

  // Internal: describes the shape in the collider's local space.
  virtual void BuildShapes(physics_detail::ShapeBuilder& builder) const = 0;

 protected:
  // Subclasses call this when their shape changed.
  void ShapeChanged();

 private:
  friend struct physics_detail::SystemAccess;
  friend class PhysicsSystem;
  bool isTrigger_ = false;
  Vec2 offset_{0, 0};
  float density_ = 1.0f;
  std::shared_ptr<PhysicsMaterial2D> material_;

  // Owned by the physics system.
  PhysicsSystem* system_ = nullptr;
  int systemIndex_ = -1;
  bool pending_ = false;           // attachment or shape must be rebuilt at the next sync
  Rigidbody2D* attachedRb_ = nullptr;
  b2Body* body_ = nullptr;         // the body holding the fixtures (the Rigidbody2D's or ownBody_)
  b2Body* ownBody_ = nullptr;      // static body of its own when no Rigidbody2D is found
  std::vector<b2Fixture*> fixtures_;
  float rel_[6] = {1, 0, 0, 1, 0, 0};  // shape frame relative to the body when last built
  int cachedLayer_ = -1;
  bool loggedDegenerate_ = false;
  bool loggedRefused_ = false;
  uint64_t listenGeneration_ = 0;
  size_t listenComponentCount_ = size_t(-1);
  bool hasListeners_ = false;
};

}  // namespace engine
