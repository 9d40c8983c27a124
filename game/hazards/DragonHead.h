#pragma once
// Breathes fire in a fixed rhythm: rests `timeRest`, breathes `timeStay`, for the whole level. While
// breathing, a thin sweep finds the first wall, pin or stone in front of it: the flame shortens to it and
// burns what lies before it (characters, treasure, wood, liquids). It breathes along world x whatever its
// rotation (a head facing left is its own template). Only the base keys.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/ObjectInGame.h"

namespace engine {
class Animator;
}

namespace game {

class DragonHead : public ObjectInGame {
 public:
  engine::Handle<engine::GameObject> particleFlame;
  engine::Vec2 boxSize{0.1f, 1};
  float timeStay = 3;
  float timeRest = 2;
  uint32_t layerBlock = 0;
  uint32_t layerBlockCheck = 0;
  std::vector<engine::ParticleRange> curve;
  std::vector<engine::Handle<engine::ParticleSystem>> pars;
  std::string fireAnim = "fire";
  std::string idleAnim = "idle";
  engine::Handle<engine::Animator> anim;
  bool isRight = true;
  float maxSize = 3.5f;
  std::vector<engine::RaycastHit2D> result;
  float timer = 0;
  bool isActive = false;

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  void Start() override;
  void Update() override;
  void BurnCheck();
  // The flame's reach in the last check.
  float reach() const { return reach_; }

 private:
  void Play(const std::string& state);
  float reach_ = 0;
};

}  // namespace game
