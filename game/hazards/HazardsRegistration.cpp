// Template names and authored fields of traps, doors, portals, pads and heavy objects.
#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/hazards/ArrowTrap.h"
#include "game/hazards/BearTrap.h"
#include "game/hazards/ContactHazards.h"
#include "game/hazards/Door.h"
#include "game/hazards/DragonHead.h"
#include "game/hazards/EnviromentEffect.h"
#include "engine/render/TrailRenderer.h"
#include "game/hazards/TowerBackground.h"
#include "game/hazards/Fan.h"
#include "game/hazards/Mine.h"
#include "game/hazards/Portal.h"
#include "game/hazards/TeleportManager.h"
#include "game/hazards/Wood.h"
#include "game/level/SliderBar.h"

namespace game {

using engine::TypeTag;

// Each entry passes a generic lambda that lists a type's fields to whatever visitor `f` is. A
// field is a text key with a pointer to the member. The compiler checks the pointer but not the
// text: a renamed member fails to build here, while a changed key builds and no longer matches
// templates written with the old one. ArrowInTrap has no Inherit line, so it offers just these
// three.
PT_REGISTER_COMPONENT(ArrowInTrap, [](auto& f) {
  f.Field("speedMove", &ArrowInTrap::speedMove);
  f.Field("rb2D", &ArrowInTrap::rb2D);
  f.Field("coll", &ArrowInTrap::coll);
});

PT_REGISTER_COMPONENT(ArrowTrap, [](auto& f) {
  // The base is handed over as a tag value, so the visitor learns the type from an ordinary
  // argument. Fields of ObjectInGame are left to its own list and not repeated here.
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("arrows", &ArrowTrap::arrows);
  f.Field("boxSize", &ArrowTrap::boxSize);
  f.Field("firePer", &ArrowTrap::firePer);
  f.Field("layerBlock", &ArrowTrap::layerBlock);
  f.Field("layerFindTarget", &ArrowTrap::layerFindTarget);
  f.Field("isRight", &ArrowTrap::isRight);
  f.Field("distanceMove", &ArrowTrap::distanceMove);
  f.Field("speedMove", &ArrowTrap::speedMove);
  f.Field("speedArrow", &ArrowTrap::speedArrow);
  f.Field("distanceCheck", &ArrowTrap::distanceCheck);
});

PT_REGISTER_COMPONENT(BearTrap, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("box", &BearTrap::box);
  f.Field("left", &BearTrap::left);
  f.Field("right", &BearTrap::right);
  f.Field("durationActive", &BearTrap::durationActive);
  f.Field("angleTrap", &BearTrap::angleTrap);
});

// `curve`, `pars`, `result`, `timer` and `isActive` are left out: they are working state that the
// component fills and changes while it runs. A new field that a designer should set has to be
// added here as well as in the class.
PT_REGISTER_COMPONENT(DragonHead, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("particleFlame", &DragonHead::particleFlame);
  f.Field("boxSize", &DragonHead::boxSize);
  f.Field("timeStay", &DragonHead::timeStay);
  f.Field("timeRest", &DragonHead::timeRest);
  // Two masks with separate jobs: `layerBlock` picks what shortens the flame, `layerBlockCheck`
  // what can be burnt. Both are 0 in the class, so the template has to supply them.
  f.Field("layerBlock", &DragonHead::layerBlock);
  f.Field("layerBlockCheck", &DragonHead::layerBlockCheck);
  f.Field("fireAnim", &DragonHead::fireAnim);
  f.Field("idleAnim", &DragonHead::idleAnim);
  // May stay empty: Awake then looks for an animator among the children.
  f.Field("anim", &DragonHead::anim);
  f.Field("isRight", &DragonHead::isRight);
  f.Field("maxSize", &DragonHead::maxSize);
});

// `isActive`, `countGas` and `currentSpeed` are not authored, so a fan begins switched off, still
// and with nothing swallowed.
PT_REGISTER_COMPONENT(Fan, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("speedRotate", &Fan::speedRotate);
  f.Field("timeToMax", &Fan::timeToMax);
  // May be left at 0, which Awake replaces with the gas layer.
  f.Field("layerGas", &Fan::layerGas);
  f.Field("layerBlock", &Fan::layerBlock);
  f.Field("propeller", &Fan::propeller);
  // This value holds only while the level record has no key for it. With 4 here, a record without
  // the radius keeps 4, one with 6 gives 6, and one with -1 gives LoadData's 3, not 4.
  // `speedRotate` and `force` work the same way.
  f.Field("radius", &Fan::radius);
  f.Field("force", &Fan::force);
  f.Field("numberStartCount", &Fan::numberStartCount);
});

// The arming and exploded flags are left out, so each mine starts unarmed and Awake's delay arms
// it.
PT_REGISTER_COMPONENT(Mine, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  // Left empty, the mine logs an error and shows no burst, but the blast itself still happens.
  f.Field("explosion", &Mine::explosion);
  f.Field("blastRadius", &Mine::blastRadius);
  f.Field("blastForce", &Mine::blastForce);
  // At 0 the shielding test is skipped and walls protect nothing.
  f.Field("layerBlock", &Mine::layerBlock);
});

PT_REGISTER_COMPONENT(Saw, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("TimeHalfRound", &Saw::TimeHalfRound);
});

PT_REGISTER_COMPONENT(Spike, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("sizeX", &Spike::sizeX);
  f.Field("FlipX", &Spike::FlipX);
  f.Field("boxCollider", &Spike::boxCollider);
  f.Field("subBox", &Spike::subBox);
  f.Field("sprRenderer", &Spike::sprRenderer);
});

// These three add no fields of their own; the Inherit line alone passes on what ObjectInGame
// lists.
PT_REGISTER_COMPONENT(SpikeBall, [](auto& f) { f.Inherit(TypeTag<ObjectInGame>{}); });
PT_REGISTER_COMPONENT(Barbell, [](auto& f) { f.Inherit(TypeTag<ObjectInGame>{}); });
PT_REGISTER_COMPONENT(Rock, [](auto& f) { f.Inherit(TypeTag<ObjectInGame>{}); });

PT_REGISTER_COMPONENT(Wood, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("_particle", &Wood::_particle);
  f.Field("box", &Wood::box);
  f.Field("renderer", &Wood::renderer);
});

PT_REGISTER_COMPONENT(SpinWood, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("wood", &SpinWood::wood);
  f.Field("joint", &SpinWood::joint);
  f.Field("renderer", &SpinWood::renderer);
});

PT_REGISTER_COMPONENT(RedBrick, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("box", &RedBrick::box);
  f.Field("renderer", &RedBrick::renderer);
  f.Field("size", &RedBrick::size);
  f.Field("sliderBar", &RedBrick::sliderBar);
});

PT_REGISTER_COMPONENT(Door, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("stillOpen", &Door::stillOpen);
  f.Field("speedClose", &Door::speedClose);
  f.Field("boxCollider", &Door::boxCollider);
  f.Field("sprRenderer", &Door::sprRenderer);
  f.Field("subSpr", &Door::subSpr);
  f.Field("subObj", &Door::subObj);
  f.Field("sizeDoor", &Door::sizeDoor);
});

PT_REGISTER_COMPONENT(TriggerController, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("trigger", &TriggerController::trigger);
  f.Field("main", &TriggerController::main);
});

PT_REGISTER_COMPONENT(TriggerDoor, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("door", &TriggerDoor::door);
  f.Field("boxCollider", &TriggerDoor::boxCollider);
  f.Field("anim", &TriggerDoor::anim);
});

PT_REGISTER_COMPONENT(TriggerSpike, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("spike", &TriggerSpike::spike);
  f.Field("boxCollider", &TriggerSpike::boxCollider);
  f.Field("anim", &TriggerSpike::anim);
});

PT_REGISTER_COMPONENT(TriggerTransPos, [](auto& f) { f.Inherit(TypeTag<ObjectInGame>{}); });

PT_REGISTER_COMPONENT(TeleportMove, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  // The key repeats the member's spelling letter for letter, as the other keys do. Correcting it
  // means changing the member, this key and the templates that use it together.
  f.Field("isActiceMove", &TeleportMove::isActiceMove);
  f.Field("isRight", &TeleportMove::isRight);
  f.Field("duration", &TeleportMove::duration);
});

PT_REGISTER_COMPONENT(Portal, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("Portal1", &Portal::Portal1);
  f.Field("Portal2", &Portal::Portal2);
  f.Field("timeScaleIn", &Portal::timeScaleIn);
  f.Field("timeScaleOut", &Portal::timeScaleOut);
  f.Field("timeWait", &Portal::timeWait);
});

// No Inherit line here, unlike TeleportManager below: the fields of ObjectInGame are not offered
// for this type.
PT_REGISTER_COMPONENT(Teleport, [](auto& f) { f.Field("isActiveTele", &Teleport::isActiveTele); });

PT_REGISTER_COMPONENT(TeleportManager, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("teleportA", &TeleportManager::teleportA);
  f.Field("teleportB", &TeleportManager::teleportB);
});

// `currentBackground` and `oldLevel` are left out and start at -1. Level -1 falls in block -1, so
// the first level from 0 up counts as a new block and picks a background.
PT_REGISTER_COMPONENT(EnviromentEffect, [](auto& f) {
  // Without a trail, Update returns at once; without `win`, a won level logs a warning.
  f.Field("trail", &EnviromentEffect::trail);
  f.Field("win", &EnviromentEffect::win);
  // May be left empty: OnAwake then gathers the children whose names begin with "Background", in
  // child order.
  f.Field("backgrounds", &EnviromentEffect::backgrounds);
});

PT_REGISTER_COMPONENT(TowerBackground, [](auto& f) {
  f.Field("bg", &TowerBackground::bg);
  f.Field("Size", &TowerBackground::Size);
  f.Field("brickSize", &TowerBackground::brickSize);
  f.Field("tint", &TowerBackground::tint);
  f.Field("Container", &TowerBackground::Container);
});

}  // namespace game
