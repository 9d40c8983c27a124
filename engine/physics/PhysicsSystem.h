#pragma once
// The engine system that owns the Box2D world of one Engine. Each fixed step (after every FixedUpdate):
//   1. sync: colliders attach to their bodies, transforms moved by code move their bodies (a changed scale
//      or hierarchy rebuilds the shapes), layer changes refilter, dirty joints are rebuilt;
//   2. MovePosition/MoveRotation targets become velocities for this step;
//   3. the Box2D step;
//   4. dynamic and kinematic bodies write their pose back to their transforms (parents first);
//   5. joints over their break force break;
//   6. contact and trigger enter/exit callbacks buffered during the step are delivered.
// Nothing calls game code from inside Box2D.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

class b2World;

namespace engine {

namespace physics_detail {
struct SystemAccess;
}

class PhysicsSystem : public System {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  // The system of `engine`, made and added on first use.
  static PhysicsSystem* Install(Engine& engine);
  // The system of the current engine, or null when there is none (no engine, or physics never used).
  static PhysicsSystem* Current();

  void FixedStep(float dt) override;
  void OnComponentRemoved(Component* c) override;

  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  int velocityIterations = 8;
  int positionIterations = 3;

  // Brings Box2D in line with the scene now (pending colliders, moved transforms, layers, joints).
  void SyncTransforms();
  // Delivers the buffered contact callbacks now (the step does this itself).
  void DeliverContacts();

  // Internal: the world, for tests and benches.
  b2World* world() const;
  size_t bodyCount() const;
  // Collider pairs whose contact is being tracked for callbacks.
  size_t trackedPairCount() const;

 private:
  friend struct physics_detail::SystemAccess;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
