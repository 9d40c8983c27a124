// Authored fields of the goblin, the bug, the goblin archer and its bullet.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/anim/Animator.h"
#include "game/characters/enemies/BugAttack.h"
#include "game/characters/enemies/BugBase.h"
#include "game/characters/enemies/BugHitbox.h"
#include "game/characters/enemies/BugMove.h"
#include "game/characters/enemies/GolbinArcherAttack.h"
#include "game/characters/enemies/GolbinArcherBase.h"
#include "game/characters/enemies/GolbinArcherHitbox.h"
#include "game/characters/enemies/GolbinArcherMove.h"
#include "game/characters/enemies/GolbinAttack.h"
#include "game/characters/enemies/GolbinBase.h"
#include "game/characters/enemies/GolbinHitbox.h"
#include "game/characters/enemies/GolbinMove.h"
#include "game/characters/enemies/GolbinarcherBullet.h"
#include "game/characters/enemies/NewBugAnimation.h"
#include "game/characters/enemies/NewGoblinAnimation.h"
#include "game/characters/enemies/NewGoblinArcherAnimation.h"
#include "game/characters/enemies/WalkingEnemyMove.h"

namespace game {

using engine::TypeTag;

// The goblin and bug animations take these fields through Inherit below, so a field added here is
// registered for both. isMoving and onAttack are left out because the play methods set them at run
// time. An empty clip name is allowed: Play skips it.
PT_REGISTER_COMPONENT(MeleeEnemyAnimation, [](auto& f) {
  f.Field("animator", &MeleeEnemyAnimation::animator);
  f.Field("attackAnim", &MeleeEnemyAnimation::attackAnim);
  f.Field("moveAnim", &MeleeEnemyAnimation::moveAnim);
  f.Field("idleAnim", &MeleeEnemyAnimation::idleAnim);
  f.Field("deadAnim", &MeleeEnemyAnimation::deadAnim);
  f.Field("colorDead", &MeleeEnemyAnimation::colorDead);
});

// For a goblin the authored updateCheck holds only until GolbinBase::LoadData overwrites it from
// the level record.
PT_REGISTER_COMPONENT(WalkingEnemyMove, [](auto& f) {
  f.Inherit(TypeTag<CharacterMove>{});
  f.Field("updateCheck", &WalkingEnemyMove::updateCheck);
});

PT_REGISTER_COMPONENT(GolbinBase, [](auto& f) { f.Inherit(TypeTag<CharacterBase>{}); });
// wasMove is not listed: it is run-time state that GolbinMove::Updating sets.
PT_REGISTER_COMPONENT(GolbinMove, [](auto& f) { f.Inherit(TypeTag<WalkingEnemyMove>{}); });
// efxSystem goes unchanged to EnemyBlow::Strike. The golbinBase handle is not listed because
// Golbin() looks it up on first use.
PT_REGISTER_COMPONENT(GolbinAttack, [](auto& f) {
  f.Inherit(TypeTag<CharacterAttack>{});
  f.Field("efxSystem", &GolbinAttack::efxSystem);
});
PT_REGISTER_COMPONENT(GolbinHitbox, [](auto& f) { f.Inherit(TypeTag<CharacterHitbox>{}); });
PT_REGISTER_COMPONENT(NewGoblinAnimation, [](auto& f) { f.Inherit(TypeTag<MeleeEnemyAnimation>{}); });

PT_REGISTER_COMPONENT(BugBase, [](auto& f) { f.Inherit(TypeTag<CharacterBase>{}); });
PT_REGISTER_COMPONENT(BugMove, [](auto& f) { f.Inherit(TypeTag<WalkingEnemyMove>{}); });
// The bug has its own efxSystem, so its blow effect can differ from the goblin's.
PT_REGISTER_COMPONENT(BugAttack, [](auto& f) {
  f.Inherit(TypeTag<CharacterAttack>{});
  f.Field("efxSystem", &BugAttack::efxSystem);
});
PT_REGISTER_COMPONENT(BugHitbox, [](auto& f) { f.Inherit(TypeTag<CharacterHitbox>{}); });
PT_REGISTER_COMPONENT(NewBugAnimation, [](auto& f) { f.Inherit(TypeTag<MeleeEnemyAnimation>{}); });

PT_REGISTER_COMPONENT(GolbinArcherBase, [](auto& f) { f.Inherit(TypeTag<CharacterBase>{}); });
// It inherits from CharacterMove directly and so has no updateCheck; the archer's searching is
// done by its attack component.
PT_REGISTER_COMPONENT(GolbinArcherMove, [](auto& f) { f.Inherit(TypeTag<CharacterMove>{}); });
// Without pointSpawm bullets start at the archer's own position; with an empty bulletPrefab each
// shot is skipped with a warning. status is not listed since Initialize puts it to Detect.
PT_REGISTER_COMPONENT(GolbinArcherAttack, [](auto& f) {
  f.Inherit(TypeTag<CharacterAttack>{});
  f.Field("eventAttack", &GolbinArcherAttack::eventAttack);
  f.Field("pointSpawm", &GolbinArcherAttack::pointSpawm);
  f.Field("bulletPrefab", &GolbinArcherAttack::bulletPrefab);
});
PT_REGISTER_COMPONENT(GolbinArcherHitbox, [](auto& f) { f.Inherit(TypeTag<CharacterHitbox>{}); });
// These fields are listed one by one, not inherited from MeleeEnemyAnimation, so a field added
// there does not reach the archer.
PT_REGISTER_COMPONENT(NewGoblinArcherAnimation, [](auto& f) {
  f.Field("skeletonAnim", &NewGoblinArcherAnimation::skeletonAnim);
  f.Field("attackAnim", &NewGoblinArcherAnimation::attackAnim);
  f.Field("moveAnim", &NewGoblinArcherAnimation::moveAnim);
  f.Field("idleAnim", &NewGoblinArcherAnimation::idleAnim);
  f.Field("deadAnim", &NewGoblinArcherAnimation::deadAnim);
  f.Field("colorDead", &NewGoblinArcherAnimation::colorDead);
});
// rb2D has to be set for the bullet to fly: without it Initialized gives no velocity. stopped_ is
// left out because each launch resets it.
PT_REGISTER_COMPONENT(GolbinarcherBullet, [](auto& f) {
  f.Field("ignoreDeltaTime", &GolbinarcherBullet::ignoreDeltaTime);
  f.Field("speedMove", &GolbinarcherBullet::speedMove);
  f.Field("rb2D", &GolbinarcherBullet::rb2D);
});

}  // namespace game
