#pragma once
// The goblin: walks to the nearest hero, princess or bug and kills it when it is the stronger one. Its
// record adds "udc" (search again every frame instead of keeping the first target).
#include "engine/core/Object.h"
#include "game/characters/CharacterBase.h"

namespace game {

class GolbinAttack;
class GolbinMove;
class GolbinHitbox;
class NewGoblinAnimation;

class GolbinBase : public CharacterBase {
 public:
  void Initialize() override;
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Die() override;
  ObjectType GetObjectType() override { return ObjectType::Golbin; }
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;

  GolbinAttack* GAttack();
  GolbinMove* GMove();
  GolbinHitbox* GHitbox();
  NewGoblinAnimation* Animation();

 private:
  engine::Handle<GolbinAttack> golbinAttack;
  engine::Handle<GolbinMove> golbinMove;
  engine::Handle<GolbinHitbox> golbinHitbox;
  engine::Handle<NewGoblinAnimation> golbinAnimation;
};

}  // namespace game
