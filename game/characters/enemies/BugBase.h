#pragma once
// The bug: walks to the nearest hero, princess or bug, stops at whatever it meets and bites the weaker.
// Hazards reach it through the CollisionHitbox on its object. Its record adds "udc" like the goblin's.
#include "engine/core/Object.h"
#include "game/characters/CharacterBase.h"

namespace game {

class BugAttack;
class BugMove;
class BugHitbox;
class NewBugAnimation;

class BugBase : public CharacterBase {
 public:
  void Initialize() override;
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Die() override;
  ObjectType GetObjectType() override { return ObjectType::Bug; }
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;

  BugAttack* BAttack();
  BugMove* BMove();
  BugHitbox* BHitbox();
  NewBugAnimation* Animation();

 private:
  engine::Handle<BugAttack> bugAttack;
  engine::Handle<BugMove> bugMove;
  engine::Handle<BugHitbox> bugHitbox;
  engine::Handle<NewBugAnimation> bugAnimation;
};

}  // namespace game
