/*
 * Drives a character's body by setting its velocity, keeping the vertical speed while it walks or
 * stops. MoveToTarget decides whether to walk and which way to turn; MoveFront does the walking
 * and times how long the body has stayed still; PushUp acts once that time passes timeWait. Both
 * part lookups are cached and may give null, so the methods check before use.
 */
#include "game/characters/CharacterMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/CharacterBase.h"

namespace game {

CharacterBase* CharacterMove::Base() {
  if (!characterBase) characterBase.Reset(gameObject()->GetComponent<CharacterBase>());
  return characterBase.Get();
}

engine::Rigidbody2D* CharacterMove::MyRigi() {
  if (!myRigi) myRigi.Reset(gameObject()->GetComponent<engine::Rigidbody2D>());
  return myRigi.Get();
}

// Velocity is set before PushUp, which reads the horizontal speed back and keeps it. The still
// time is tested before this call adds to it: with timeWait 0.15 and steps of 0.1 s, two still
// calls make 0.2 and the third pushes.
void CharacterMove::MoveFront() {
  engine::Rigidbody2D* rb = MyRigi();
  if (!rb) return;
  const float facing = transform().right().x;
  rb->SetVelocity({facing * moveSpeed, rb->velocity().y});
  if (countMove > timeWait) {
    PushUp();
    countMove = 0;
  }
  const engine::Vec2 pos = rb->position();
  if (engine::Vec2::Distance(pos, lastPos) <= kStillDistance)
    countMove += engine::Time::deltaTime();
  else
    countMove = 0;
  lastPos = pos;
}

void CharacterMove::PushUp() {
  engine::Rigidbody2D* rb = MyRigi();
  if (!rb) return;
  const float vx = rb->velocity().x;
  if (canJump) {
    // Counts with onlyJumpSmall set too, so clearing that flag after two jumps makes the next one
    // high.
    ++countJump;
    const float vy = countJump <= 2 || onlyJumpSmall ? kSmallJump : kHighJump;
    rb->SetVelocity({vx, vy});
  } else if (checkDown) {
    rb->SetVelocity({vx, kPushDown});
  }
}

void CharacterMove::StopMove() {
  if (engine::Rigidbody2D* rb = MyRigi()) rb->SetVelocity({0, rb->velocity().y});
}

void CharacterMove::LookTarget(engine::Vec3 targetPoint) {
  CharacterBase* base = Base();
  engine::Rigidbody2D* rb = MyRigi();
  if (!base) return;
  const float x = rb ? rb->position().x : transform().position().x;
  // A point at exactly the same x turns the character left.
  if (targetPoint.x - x > 0)
    base->LookRight();
  else
    base->LookLeft();
}

bool CharacterMove::IsFreeDrop() {
  engine::Rigidbody2D* rb = MyRigi();
  // speedDrop is signed: at -3, a vertical speed of -5 counts as a drop and -2 does not.
  return rb && rb->velocity().y <= speedDrop;
}

void CharacterMove::MoveToTarget() {
  CharacterBase* base = Base();
  if (!base) return;
  // During an attack the character neither walks nor turns.
  if (CharacterAttack* a = base->Attack(); a && a->isAttacking) return;
  engine::Transform* t = base->Target();
  if (!t) {
    MoveFront();
    return;
  }
  CharacterBase* other = t->gameObject()->GetComponent<CharacterBase>();
  if (!other) {
    MoveFront();
  } else {
    // Never walk up to someone at least as strong: wait for them to come.
    CharacterAttack* mine = base->Attack();
    CharacterAttack* theirs = other->Attack();
    // Equal priorities hold both sides back: 2 against 1 walks, 2 against 2 does not. Holding back
    // leaves the current velocity as it is.
    if (mine && theirs && theirs->startAttackPriority < mine->startAttackPriority) MoveFront();
  }
  // Turning comes after the walk, so a new facing affects the velocity only from the next call.
  LookTarget(t->position());
}

}  // namespace game
