// Authored fields of the princess.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/characters/princess/NewPrincessAnimation.h"
#include "game/characters/princess/PrincessAttack.h"
#include "game/characters/princess/PrincessBase.h"
#include "game/characters/princess/PrincessHitbox.h"
#include "game/characters/princess/PrincessMove.h"

namespace game {

using engine::TypeTag;

// Inherit links her to the registration of CharacterBase, so only the field she adds is listed.
// preFinish and the cached component handles are run-time state and stay out of the authored data.
PT_REGISTER_COMPONENT(PrincessBase, [](auto& f) {
  f.Inherit(TypeTag<CharacterBase>{});
  f.Field("heartParticle", &PrincessBase::heartParticle);
});
// The move, attack and hitbox classes add no authored fields of their own; they only name their
// base.
PT_REGISTER_COMPONENT(PrincessMove, [](auto& f) { f.Inherit(TypeTag<CharacterMove>{}); });
PT_REGISTER_COMPONENT(PrincessAttack, [](auto& f) { f.Inherit(TypeTag<CharacterAttack>{}); });
PT_REGISTER_COMPONENT(PrincessHitbox, [](auto& f) { f.Inherit(TypeTag<CharacterHitbox>{}); });
// There is no Inherit here because the class derives straight from engine::Component. The hop
// tween is run-time state and is not listed.
PT_REGISTER_COMPONENT(NewPrincessAnimation, [](auto& f) {
  f.Field("animator", &NewPrincessAnimation::animator);
  f.Field("idleAnim", &NewPrincessAnimation::idleAnim);
  f.Field("loseAnim", &NewPrincessAnimation::loseAnim);
  f.Field("winAnim", &NewPrincessAnimation::winAnim);
  f.Field("rescureAnim", &NewPrincessAnimation::rescureAnim);
});

}  // namespace game
