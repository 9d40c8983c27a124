// Authored fields of the hero's parts, its animation and its skin loaders.
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ImageFrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "game/characters/hero/HeroAttack.h"
#include "game/characters/hero/HeroBase.h"
#include "game/characters/hero/HeroHitbox.h"
#include "game/characters/hero/HeroLoader.h"
#include "game/characters/hero/HeroMove.h"
#include "game/characters/hero/HeroShopLoader.h"
#include "game/characters/hero/NewHeroAnimation.h"

namespace game {

using engine::TypeTag;

// The quoted names are the keys that authored data uses, so renaming one here cuts off data
// already written with the old key. Inherit adds what CharacterBase registers, which keeps the
// shared fields in one place.
PT_REGISTER_COMPONENT(HeroBase, [](auto& f) {
  f.Inherit(TypeTag<CharacterBase>{});
  f.Field("isEquipWeapon", &HeroBase::isEquipWeapon);
  // May be left unset: HeroBase::Animation then searches the children.
  f.Field("heroAnimation", &HeroBase::heroAnimation);
});

// No fields of its own: values such as startMass and enableMove are set by Initialize at run time,
// so authoring them would have no effect.
PT_REGISTER_COMPONENT(HeroMove, [](auto& f) { f.Inherit(TypeTag<CharacterMove>{}); });

// Only the effect's name is authored; attacking and listAttack are run-time state.
PT_REGISTER_COMPONENT(HeroAttack, [](auto& f) {
  f.Inherit(TypeTag<CharacterAttack>{});
  f.Field("slash", &HeroAttack::slash);
});

// Nothing to author here, since the link to HeroBase is found on the same object at first use.
PT_REGISTER_COMPONENT(HeroHitbox, [](auto& f) { f.Inherit(TypeTag<CharacterHitbox>{}); });

// Has no Inherit line, so every authored field of this component must be listed here. A new clip
// needs its own line, or it keeps the default from the class.
PT_REGISTER_COMPONENT(NewHeroAnimation, [](auto& f) {
  f.Field("animator", &NewHeroAnimation::animator);
  f.Field("newControl", &NewHeroAnimation::newControl);
  f.Field("knife", &NewHeroAnimation::knife);
  f.Field("attackAnim", &NewHeroAnimation::attackAnim);
  f.Field("attackEvent", &NewHeroAnimation::attackEvent);
  f.Field("moveAnim", &NewHeroAnimation::moveAnim);
  f.Field("idleAnim", &NewHeroAnimation::idleAnim);
  f.Field("pickUpAnim", &NewHeroAnimation::pickUpAnim);
  f.Field("pickUpGoldAnim", &NewHeroAnimation::pickUpGoldAnim);
  f.Field("jumpAnim", &NewHeroAnimation::jumpAnim);
  f.Field("jumpEndAnim", &NewHeroAnimation::jumpEndAnim);
  f.Field("jumpSwordAnim", &NewHeroAnimation::jumpSwordAnim);
  f.Field("jumpEndSwordAnim", &NewHeroAnimation::jumpEndSwordAnim);
  f.Field("loseAnim", &NewHeroAnimation::loseAnim);
  f.Field("loseAnimSword", &NewHeroAnimation::loseAnimSword);
  f.Field("deadMagma", &NewHeroAnimation::deadMagma);
  f.Field("deadMagmaSword", &NewHeroAnimation::deadMagmaSword);
  f.Field("loseTarget", &NewHeroAnimation::loseTarget);
  f.Field("loseTargetIdle", &NewHeroAnimation::loseTargetIdle);
  f.Field("loseTargetSword", &NewHeroAnimation::loseTargetSword);
  f.Field("loseTargetIdleSword", &NewHeroAnimation::loseTargetIdleSword);
  f.Field("winAnim", &NewHeroAnimation::winAnim);
  f.Field("winSwordAnim", &NewHeroAnimation::winSwordAnim);
  f.Field("rescureAnim", &NewHeroAnimation::rescureAnim);
  f.Field("rescureSwordAnim", &NewHeroAnimation::rescureSwordAnim);
  f.Field("animSkin", &NewHeroAnimation::animSkin);
});

// Leave both references out to dress the loader's own object, or set just the ones wanted. efx is
// not listed because SkinChanged spawns and recycles it.
PT_REGISTER_COMPONENT(HeroLoader, [](auto& f) {
  f.Field("skeletonA", &HeroLoader::skeletonA);
  f.Field("skeletonG", &HeroLoader::skeletonG);
  f.Field("isShop", &HeroLoader::isShop);
});

// Takes the loader's fields too, as skeletonG is the image the frames are drawn on. runAnim may
// stay empty, since SkinChanged finds or adds a loop; the frames come from the skin.
PT_REGISTER_COMPONENT(HeroShopLoader, [](auto& f) {
  f.Inherit(TypeTag<HeroLoader>{});
  f.Field("runAnim", &HeroShopLoader::runAnim);
});

}  // namespace game
