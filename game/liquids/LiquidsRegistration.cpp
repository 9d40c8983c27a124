// Template names and authored fields of the liquids.
#include "engine/core/Reflection.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/liquids/DynamicParticleConfig.h"
#include "game/liquids/LiquidDrop.h"
#include "game/liquids/LiquidField.h"
#include "game/liquids/LiquidObjects.h"
#include "game/liquids/LiquidParticles.h"
#include "game/liquids/LiquidSpawner.h"
#include "game/liquids/MetaballParticle.h"

namespace game {

using engine::TypeTag;

// The string is the authored name and the member pointer is where the value goes, so a member can
// be renamed in C++ while its string stays. `kind` is not listed, because the constructors of the
// water, magma, frost and gas particles set it.
PT_REGISTER_COMPONENT(MetaballParticle, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  // OnEnable sets this back to false at the start of each life, so an authored true does not last
  // past enabling.
  f.Field("Dead", &MetaballParticle::Dead);
  // Zero or less turns off the age test in Update and lets a sleeping particle leave the update
  // walk. A positive value keeps it updating, since its expiry has to be noticed there.
  f.Field("lifetime", &MetaballParticle::lifetime);
  // LiquidSpawner overwrites this with its own size, so the authored radius matters only for
  // particles that come from elsewhere.
  f.Field("radius", &MetaballParticle::radius);
});
PT_REGISTER_COMPONENT(MetaballParticleClassWater, [](auto& f) {
  f.Inherit(TypeTag<MetaballParticle>{});
  // An empty name is accepted by the pool helpers: PrewarmPool returns at once and SpawnPooled
  // gives null.
  f.Field("stone", &MetaballParticleClassWater::stone);
});
// The private `smoke_` handle is runtime state and is not listed; only the template names are
// authored.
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
  // Each bound is a field of its own, so change both halves of a range together: raising minMass
  // to 0.2 alone leaves maxMass at 0.1, below it.
  f.Field("minMass", &MetaballParticleClassGas::minMass);
  f.Field("maxMass", &MetaballParticleClassGas::maxMass);
  // Both default gravity bounds are negative, so the minimum, -0.1, is the stronger lift.
  f.Field("minGravity", &MetaballParticleClassGas::minGravity);
  f.Field("maxGravity", &MetaballParticleClassGas::maxGravity);
  f.Field("minAngularDrag", &MetaballParticleClassGas::minAngularDrag);
  f.Field("maxAngularDrag", &MetaballParticleClassGas::maxAngularDrag);
  f.Field("minLinearDrag", &MetaballParticleClassGas::minLinearDrag);
  f.Field("maxLinearDrag", &MetaballParticleClassGas::maxLinearDrag);
});
// The record keys "siz", "npc" and "spm" can replace size, count and speed; `particle` and `area`
// are not read from the record. When "siz" or "npc" is missing, the value authored here is used
// without a range check, so keep size within 0.05 to 0.5 and count within 0 to 1000.
PT_REGISTER_COMPONENT(LiquidSpawner, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("particle", &LiquidSpawner::particle);
  f.Field("size", &LiquidSpawner::size);
  f.Field("count", &LiquidSpawner::count);
  f.Field("speed", &LiquidSpawner::speed);
  f.Field("area", &LiquidSpawner::area);
});
PT_REGISTER_COMPONENT(LiquidField);
PT_REGISTER_COMPONENT(LiquidDrop, [](auto& f) {
  f.Field("kind", &LiquidDrop::kind);
  f.Field("radius", &LiquidDrop::radius);
});

// The water and magma sensors below inherit `parent` and `Dead` from here. The gas, freeze and
// stone ones inherit from ObjectInGame directly and do not have these two fields.
PT_REGISTER_COMPONENT(LiquidSensor, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("parent", &LiquidSensor::parent);
  f.Field("Dead", &LiquidSensor::Dead);
});
PT_REGISTER_COMPONENT(ObjectWaterInvisible, [](auto& f) {
  f.Inherit(TypeTag<LiquidSensor>{});
  f.Field("stone", &ObjectWaterInvisible::stone);
});
PT_REGISTER_COMPONENT(ObjectMagmaInvisible, [](auto& f) {
  f.Inherit(TypeTag<LiquidSensor>{});
  f.Field("stone", &ObjectMagmaInvisible::stone);
  f.Field("burn", &ObjectMagmaInvisible::burn);
});
PT_REGISTER_COMPONENT(ObjectGasInvisible, [](auto& f) { f.Inherit(TypeTag<ObjectInGame>{}); });
PT_REGISTER_COMPONENT(ObjectFreezeInvisible, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("frozenPc", &ObjectFreezeInvisible::frozenPc);
});
PT_REGISTER_COMPONENT(ObjectStoneInvisible, [](auto& f) { f.Inherit(TypeTag<ObjectInGame>{}); });
// ObjectWater and ObjectMagma register their own `Dead`, separate from the one on
// MetaballParticle, so a change to the particle's field does not reach them.
PT_REGISTER_COMPONENT(ObjectWater, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("stone", &ObjectWater::stone);
  f.Field("currentState", &ObjectWater::currentState);
  f.Field("Dead", &ObjectWater::Dead);
});
PT_REGISTER_COMPONENT(ObjectMagma, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("stone", &ObjectMagma::stone);
  f.Field("magma", &ObjectMagma::magma);
  f.Field("currentState", &ObjectMagma::currentState);
  f.Field("Dead", &ObjectMagma::Dead);
});
PT_REGISTER_COMPONENT(ObjectStone, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("spawn", &ObjectStone::spawn);
});
PT_REGISTER_COMPONENT(ObjectFreeze, [](auto& f) { f.Inherit(TypeTag<ObjectInGame>{}); });
PT_REGISTER_COMPONENT(ObjectGas, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("isTop", &ObjectGas::isTop);
  f.Field("force", &ObjectGas::force);
  f.Field("timerPerForce", &ObjectGas::timerPerForce);
  f.Field("bonusDirection", &ObjectGas::bonusDirection);
  f.Field("percent", &ObjectGas::percent);
});
// `bonusDirection`, `percent` and `force` have the same names as on ObjectGas but are separate
// members, so a value authored on one does not carry over to the other.
PT_REGISTER_COMPONENT(ObjectGasTops, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("list", &ObjectGasTops::list);
  f.Field("bonusDirection", &ObjectGasTops::bonusDirection);
  f.Field("percent", &ObjectGasTops::percent);
  f.Field("force", &ObjectGasTops::force);
});

}  // namespace game

namespace game {
// There is no Inherit call here, so the fields listed are the complete authored set.
PT_REGISTER_COMPONENT(DynamicParticleConfig, [](auto& f) {
  f.Field("currentImage", &DynamicParticleConfig::currentImage);
  f.Field("particleImages", &DynamicParticleConfig::particleImages);
  f.Field("GAS_FLOATABILITY", &DynamicParticleConfig::GAS_FLOATABILITY);
  f.Field("particleLifeTime", &DynamicParticleConfig::particleLifeTime);
  f.Field("Rib", &DynamicParticleConfig::Rib);
  f.Field("Col", &DynamicParticleConfig::Col);
  f.Field("stone", &DynamicParticleConfig::stone);
});
}  // namespace game
