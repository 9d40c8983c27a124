#pragma once
// The attack-priority duel: a character attacks only an opponent whose current priority is strictly
// below its own, so equal priorities leave both standing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CharacterBase;

class CharacterAttack : public engine::Component {
 public:
  int startAttackPriority = 0;  // template
  int currentAttackPriority = 0;
  bool isAttacking = false;

  virtual void AddPriority(int addPriority) { currentAttackPriority += addPriority; }
  virtual void Attacking(CharacterBase* opponent) = 0;
  virtual void EndAttack() { isAttacking = false; }
  virtual void Initialize() { currentAttackPriority = startAttackPriority; }
  virtual void Destroy() = 0;
  virtual void Updating() = 0;

  // Turns to the opponent and, when it is weaker, starts Attacking it.
  void Attack(CharacterBase* opponent);
  bool CanAttack(int oppenentPriority) const { return oppenentPriority < currentAttackPriority; }

  int OrginAttackPriority() const { return startAttackPriority; }
  int CurrentAttackPriority() const { return currentAttackPriority; }
  bool IsAttacking() const { return isAttacking; }
  CharacterBase* Base();

 private:
  engine::Handle<CharacterBase> characterBase;
};

}  // namespace game
