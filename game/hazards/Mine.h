#pragma once
// Armed one second after it is made; then a hard knock (relative speed over 3), a hit or a bump sets it
// off, once. The blast (a pooled burst effect) throws every dynamic body within `blastRadius` away from
// the mine (a body at its very centre straight up) and catches what is not shielded by a wall nearer
// than three quarters of the way.
// Record: "blr" (radius), "blf" (force; negative or non-finite: the defaults), "lyb" (shielding layers).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/level/ICollision.h"
#include "game/level/IHit.h"
#include "game/level/ObjectInGame.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class Mine : public ObjectInGame, public IHit, public ICollision {
 public:
  std::string explosion;  // burst effect template (pooled)
  float blastRadius = 2;
  float blastForce = 2;
  uint32_t layerBlock = 0;
  std::vector<engine::Handle<engine::GameObject>> rigids;
  bool isExplosive = false;
  bool canExplosive = false;
  static constexpr float kArmSeconds = 1;
  static constexpr float kKnockSpeed = 3;

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnHit() override { Explode(); }
  void OnCollision() override { Explode(); }
  void Explode();
  void Blast();

 private:
  bool Shielded(engine::Vec2 from, engine::Rigidbody2D* rb, float dist) const;
  float stepVelocityY_ = 0;  // before the step: contacts arrive once a landing mine has stopped
};

}  // namespace game
