#pragma once
// The passive dangers and heavy things: the saw, the spike (which may hang until a trigger drops it),
// the spike ball, the barbell and the rock. They harm characters through IHit (fatal) and nudge them
// through ICollision (ignored by characters).
//
// Records: spike "bcd" (main box), "sbc" (second box), "spt" (picture); rock "mas" (body mass; zero or
// less keeps the template's). Saw, spike ball and barbell carry only the base keys.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/level/ObjectInGame.h"

namespace engine {
class BoxCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

// Contacts arrive after the physics step, when a body that landed has already stopped: what a body did
// before the step (falling, rolling) is read from its velocity recorded at the step's start.
class StepVelocity {
 public:
  void Record(const engine::Rigidbody2D* rb);
  engine::Vec2 velocity;
  bool MovingDown() const { return velocity.y < -0.01f; }
};

// Spins clockwise for good: each half turn (-179 degrees) takes `TimeHalfRound`, and every turn goes on
// from where the last ended, so the blade never snaps back.
class Saw : public ObjectInGame {
 public:
  float TimeHalfRound = 0.6f;

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  engine::TweenHandle spin_;
};

class Spike : public ObjectInGame {
 public:
  float defaultGravityScale = 0;
  float sizeX = 1;
  bool FlipX = false;
  engine::Handle<engine::BoxCollider2D> boxCollider;
  engine::Handle<engine::BoxCollider2D> subBox;
  engine::Handle<engine::SpriteRenderer> sprRenderer;

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  void FixedUpdate() override { step_.Record(rb2d.Get()); }
  void SetGravityScale(float gravity);
  // Falls for real (gravity 1, dynamic) and reports its activation.
  void SetDefaultGravityScale();

 private:
  StepVelocity step_;
};

class SpikeBall : public ObjectInGame {
 public:
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override { GetRef(); }
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

class Barbell : public ObjectInGame {
 public:
  int count = 0;
  int lastState = 0;
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override { GetRef(); }
  void FixedUpdate() override { step_.Record(rb2d.Get()); }
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  StepVelocity step_;
};

class Rock : public ObjectInGame {
 public:
  static constexpr float kFallingOther = -1.5f;  // what falls faster than this is not hit by the rock
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override { GetRef(); }
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;
  void FixedUpdate() override { step_.Record(rb2d.Get()); }
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  bool Moving() const;

 private:
  StepVelocity step_;
};

}  // namespace game
