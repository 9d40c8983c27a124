#pragma once
// The arrow trap watches a lane (optionally patrolling up and down) and, the first time a target shows
// in it, shoots all its arrows along its facing. It watches along the same axis it shoots, however it is
// turned. Arrows are bullet bodies: at 200 units a second they cross 4 units a fixed step.
//
// Record: "dtc" (detection offset), "siz" (detection box), "dtm" (patrol distance), "spm" (patrol speed;
// zero or less: the trap stays still), "spa" (arrow speed), "lyb" (layers that stop its view), "lyc"
// (layers of targets), "irg" (1 = faces +x).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/level/ObjectInGame.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class ArrowInTrap : public engine::Component {
 public:
  float speedMove = 5;
  engine::Handle<engine::Rigidbody2D> rb2D;
  bool dealDamage = false;
  engine::Handle<engine::Collider2D> coll;

  void Awake() override;
  void Initialized(engine::Vec2 direct, bool isLandcape);
  void FixedUpdate() override;
  bool flying() const { return flying_; }
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  void Strike(engine::Collider2D* other);
  bool Passes(engine::Collider2D* other) const;
  bool flying_ = false;
};

class ArrowTrap : public ObjectInGame {
 public:
  std::vector<engine::Handle<engine::GameObject>> arrows;
  engine::Vec2 boxSize{0.1f, 1};
  float firePer = 0.3f;
  uint32_t layerBlock = 0;
  uint32_t layerFindTarget = 0;
  bool isRight = true;
  float distanceMove = 0;
  float speedMove = 1;
  float speedArrow = 200;
  engine::Vec2 distanceCheck;
  std::vector<engine::RaycastHit2D> result;
  double lastTimeFire = 0;
  bool wasFire = false;
  static constexpr float kViewLength = 10;

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  void Start() override;
  void Update() override;
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;

  // Where it looks and shoots (unit).
  engine::Vec2 Direction() const;
  bool Sideways() const;
  // The view length of the last check.
  float viewLength() const { return view_; }
  void Check();
  void Fire();

 private:
  void Patrol(float by);
  engine::TweenHandle patrol_;
  engine::Vec3 patrolFrom_{0, 0, 0};
  bool patrolling_ = false;
  float view_ = 0;
};

}  // namespace game
