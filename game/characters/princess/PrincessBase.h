#pragma once
// The princess: waits in place to be reached by the hero. Rescued she hops with hearts; killed (hazards,
// a stronger enemy) she reports her death, which loses a princess level. Either end is final (preFinish).
// She answers IEquipable but takes nothing.
#include <string>

#include "engine/core/Object.h"
#include "game/characters/CharacterBase.h"
#include "game/level/IEquipable.h"

namespace game {

class PrincessAttack;
class PrincessMove;
class PrincessHitbox;
class NewPrincessAnimation;

class PrincessBase : public CharacterBase, public IEquipable {
 public:
  bool preFinish = false;  // rescued or dead: she reacts no more
  std::string heartParticle;  // template, optional: pooled hearts shown at the rescue

  static constexpr float kHeartsUp = 0.5f;

  void Initialize() override;
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Die() override;
  ObjectType GetObjectType() override { return ObjectType::Princess; }

  void Rescure();

  void EquipWeapon(Weapon*) override {}
  void EquipChest(Chest*) override {}
  void EquipGold() override;
  void AddPriority(int) override {}

  PrincessAttack* PAttack();
  PrincessMove* PMove();
  PrincessHitbox* PHitbox();
  NewPrincessAnimation* Animation();

 private:
  engine::Handle<PrincessAttack> princessAttack;
  engine::Handle<PrincessMove> princessMove;
  engine::Handle<PrincessHitbox> princessHitbox;
  engine::Handle<NewPrincessAnimation> princessAnimation;
};

}  // namespace game
