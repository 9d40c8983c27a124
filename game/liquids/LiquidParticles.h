#pragma once
// The components on pooled liquid particles. Water cools what can be cooled and turns to stone when
// burnt; magma burns what can burn and turns to stone when cooled; frost and gas only set up their bodies
// (their sensors ride on the particle and do the rest).
#include <string>

#include "engine/core/Object.h"
#include "game/level/IBurn.h"
#include "game/level/ICool.h"
#include "game/level/IInstantiate.h"
#include "game/liquids/MetaballParticle.h"

namespace game {

class MetaballParticleClassWater : public MetaballParticle, public IBurn, public IInstantiate {
 public:
  std::string stone;  // pooled stone template

  MetaballParticleClassWater() { kind = LiquidKind::Water; }
  void Start() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnBurn() override { OnInstantiate(); }
  void OnInstantiate() override;
};

class MetaballParticleClassMagma : public MetaballParticle, public ICool {
 public:
  std::string stone;  // pooled stone template
  std::string smoke;  // effect riding on every magma particle
  std::string burn;   // effect where magma burns water or stone

  MetaballParticleClassMagma() { kind = LiquidKind::Magma; }
  void Start() override;
  void OnEnable() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCool() override;

 private:
  engine::Handle<engine::GameObject> smoke_;
};

class MetaballParticleClassFrost : public MetaballParticle {
 public:
  MetaballParticleClassFrost() { kind = LiquidKind::Frost; }
  void Start() override;
};

class MetaballParticleClassGas : public MetaballParticle {
 public:
  bool isTop = false;
  float minMass = 0.05f, maxMass = 0.1f;
  float minGravity = -0.1f, maxGravity = -0.05f;  // it rises
  float minAngularDrag = 0.05f, maxAngularDrag = 0.5f;
  float minLinearDrag = 1, maxLinearDrag = 2;

  MetaballParticleClassGas() { kind = LiquidKind::Gas; }
  void Start() override;
};

namespace liquid {
// Moves a new particle by (U(-0.1, 0.1), U(-0.1, 0.1)) so a packed pool does not stack in perfect columns.
void Jitter(engine::GameObject* go);
}  // namespace liquid

}  // namespace game
