#pragma once
// The archer's bullet: a trigger flying at a speed fixed when it is fired. It passes through coins,
// stops at anything solid, strikes what it touches (IHit), and goes back to the pool when stopped or
// when something touches it (ICollision).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/level/ICollision.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class GolbinarcherBullet : public engine::Component, public ICollision {
 public:
  // true: speedMove is units per second. false scales it by the firing frame's duration, which ties the
  // speed to the frame rate: templates set true.
  bool ignoreDeltaTime = true;
  float speedMove = 5;
  engine::Handle<engine::Rigidbody2D> rb2D;  // template

  void Initialized(engine::Vec2 direct);
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnCollision() override;

 private:
  bool stopped_ = false;  // one stop per flight, however many contacts the step brings
  // Back to the pool (a bullet not from the pool is destroyed).
  void Release();
};

}  // namespace game
