#pragma once
// The hero: the character the player protects. It takes swords, chests and gold (IEquipable), rescues
// the princess, and reports its goals and its death to the level. A goal reached (preFinish) ends its
// acting; a death after that or after the level ended is ignored.
#include "engine/core/Object.h"
#include "game/characters/CharacterBase.h"
#include "game/core/EventKey.h"
#include "game/level/IEquipable.h"

namespace game {

class HeroAttack;
class HeroHitbox;
class HeroMove;
class NewHeroAnimation;

class HeroBase : public CharacterBase, public IEquipable {
 public:
  static constexpr int kWeaponPriority = 10;     // a hero that starts armed
  static constexpr float kPickUpSeconds = 0.73333f;  // game time before idle after taking a sword

  engine::Handle<HeroAttack> heroAttack;
  engine::Handle<HeroMove> heroMove;
  engine::Handle<HeroHitbox> heroHitbox;
  engine::Handle<NewHeroAnimation> heroAnimation;
  bool isEquipWeapon = false;  // template: starts armed
  bool directionJumpDown = false;
  bool jumpDownMoveLeft = false;
  bool preFinish = false;
  bool immuneActive = false;
  bool isHitWithEnemy = false;

  bool IsEquipWeapon() const { return isEquipWeapon; }
  bool DirectionJumpDown() const { return directionJumpDown; }
  bool JumpDownMoveLeft() const { return jumpDownMoveLeft; }
  bool PreFinish() const { return preFinish; }
  bool IsHitWithEnemy() const { return isHitWithEnemy; }
  void SetIsHitWithEnemy(bool v) { isHitWithEnemy = v; }

  void Start() override;
  void OnDestroy() override;

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Die() override;
  void DieMagma() override;
  void EndGame(const EventKey::EndGame& result) override;
  ObjectType GetObjectType() override { return ObjectType::Hero; }
  void ResetTarget() override;

  // IEquipable.
  void EquipWeapon(Weapon* weapon) override;
  void EquipChest(Chest* chest) override;
  void EquipGold() override;
  void AddPriority(int point) override;

  void OpenChest();
  void Rescure();
  void GameOver();

  HeroAttack* GetHeroAttack();
  HeroMove* GetHeroMove();
  HeroHitbox* GetHeroHitbox();
  NewHeroAnimation* Animation();

 private:
  void StartMove(const EventKey::MovePlayer& moveData);
  void ImmuneMove();
  bool GoalRefused() const { return isHitWithEnemy || isDead || preFinish; }
  bool IsAttacking();

  bool subscribedHero_ = false;
};

}  // namespace game
