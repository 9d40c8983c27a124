// Template names and authored fields of the liquids.
#include "engine/core/Reflection.h"
#include "game/liquids/LiquidField.h"
#include "game/liquids/LiquidParticles.h"
#include "game/liquids/LiquidSpawner.h"
#include "game/liquids/MetaballParticle.h"

namespace game {

using engine::TypeTag;

PT_REGISTER_COMPONENT(MetaballParticle, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("Dead", &MetaballParticle::Dead);
  f.Field("lifetime", &MetaballParticle::lifetime);
  f.Field("radius", &MetaballParticle::radius);
});
PT_REGISTER_COMPONENT(MetaballParticleClassWater, [](auto& f) {
  f.Inherit(TypeTag<MetaballParticle>{});
  f.Field("stone", &MetaballParticleClassWater::stone);
});
PT_REGISTER_COMPONENT(MetaballParticleClassMagma, [](auto& f) {
  f.Inherit(TypeTag<MetaballParticle>{});
  f.Field("stone", &MetaballParticleClassMagma::stone);
  f.Field("smoke", &MetaballParticleClassMagma::smoke);
  f.Field("burn", &MetaballParticleClassMagma::burn);
});
PT_REGISTER_COMPONENT(MetaballParticleClassFrost, [](auto& f) { f.Inherit(TypeTag<MetaballParticle>{}); });
PT_REGISTER_COMPONENT(MetaballParticleClassGas, [](auto& f) {
  f.Inherit(TypeTag<MetaballParticle>{});
  f.Field("isTop", &MetaballParticleClassGas::isTop);
  f.Field("minMass", &MetaballParticleClassGas::minMass);
  f.Field("maxMass", &MetaballParticleClassGas::maxMass);
  f.Field("minGravity", &MetaballParticleClassGas::minGravity);
  f.Field("maxGravity", &MetaballParticleClassGas::maxGravity);
  f.Field("minAngularDrag", &MetaballParticleClassGas::minAngularDrag);
  f.Field("maxAngularDrag", &MetaballParticleClassGas::maxAngularDrag);
  f.Field("minLinearDrag", &MetaballParticleClassGas::minLinearDrag);
  f.Field("maxLinearDrag", &MetaballParticleClassGas::maxLinearDrag);
});
PT_REGISTER_COMPONENT(LiquidSpawner, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("particle", &LiquidSpawner::particle);
  f.Field("size", &LiquidSpawner::size);
  f.Field("count", &LiquidSpawner::count);
  f.Field("speed", &LiquidSpawner::speed);
  f.Field("area", &LiquidSpawner::area);
});
PT_REGISTER_COMPONENT(LiquidField);

}  // namespace game
