#pragma once
// The archer's cycle: in Detect it searches every frame; on finding a target it turns to it, fires one
// bullet from pointSpawm and waits out the shot (1.1 s of game time) before detecting again.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/characters/CharacterAttack.h"

namespace engine {
class GameObject;
}

namespace game {

class GolbinArcherBase;

class GolbinArcherAttack : public CharacterAttack {
 public:
  enum class Status { Detect = 0, Attack = 1, Idle = 2 };

  Status status = Status::Detect;
  std::string eventAttack;                        // kept for authoring; not read
  engine::Handle<engine::GameObject> pointSpawm;  // template: where bullets appear
  std::string bulletPrefab;                       // template: pooled bullet

  void Initialize() override;
  void Attacking(CharacterBase*) override {}
  void Destroy() override {}
  void Updating() override;

  void SetStatusDetect();
  void SetStatusAttack();
  void OnCreateBullet();

 private:
  GolbinArcherBase* Archer();
  // Detects again once the shot is over, unless the archer died meanwhile.
  engine::Routine WaitShot(float seconds);
  // -1 when the target is left of the archer, else 1.
  float SideOfTarget();
  engine::Handle<GolbinArcherBase> golbinArcherBase;
};

}  // namespace game
