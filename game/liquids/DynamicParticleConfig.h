#pragma once
// A self-contained particle that changes state: water, gas, lava, stone. Lava meeting water makes a stone
// of both; anything meeting a stone becomes stone. Each touch is judged once: a particle that has reacted
// (hadCollision) takes part in no further reaction, even with contacts delivered in the same step.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/level/ICollision.h"

namespace engine {
class CircleCollider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class DynamicParticleConfig : public engine::Component, public ICollision {
 public:
  enum class STATES { WATER = 0, GAS = 1, LAVA = 2, STONE = 3, NONE = 4 };
  static constexpr float kReactionDelay = 0.05f;
  static constexpr float kStoneScale = 0.2f;

  STATES currentState = STATES::NONE;
  engine::Handle<engine::GameObject> currentImage;
  std::vector<engine::Handle<engine::GameObject>> particleImages;  // by state
  float GAS_FLOATABILITY = 7;
  float particleLifeTime = 3;
  double startTime = 0;
  engine::Handle<engine::Rigidbody2D> Rib;
  engine::Handle<engine::CircleCollider2D> Col;
  std::string stone;  // stone template
  bool hadCollision = false;

  void Awake() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollision() override {}
  void SetState(STATES s);

 private:
  void TurnToStone(engine::Vec3 at, DynamicParticleConfig* partner);
};

}  // namespace game
