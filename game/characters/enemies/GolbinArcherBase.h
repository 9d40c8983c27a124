#pragma once
// The goblin archer: stands where it is put and shoots at the nearest wanted character in view (see
// GolbinArcherAttack). It counts as a goblin for everyone who seeks it.
#include "engine/core/Object.h"
#include "game/characters/CharacterBase.h"

namespace game {

class NewGoblinArcherAnimation;

class GolbinArcherBase : public CharacterBase {
 public:
  void Initialize() override;
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Die() override;
  ObjectType GetObjectType() override { return ObjectType::Golbin; }

  NewGoblinArcherAnimation* Animation();

 private:
  engine::Handle<NewGoblinArcherAnimation> characterAnimation;
};

}  // namespace game
