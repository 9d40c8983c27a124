#pragma once
// The bug's meetings: it stops at whoever it meets and bites heroes, princesses and bugs that are weaker.
// Hazards go to the CollisionHitbox on its object; only a teleport comes here.
#include "game/characters/CharacterHitbox.h"
#include "game/level/ITeleport.h"

namespace game {

class BugBase;

class BugHitbox : public CharacterHitbox, public ITeleport {
 public:
  void Destroy() override {}
  void Updating() override {}
  void Communicate(CharacterHitbox* opponent) override;
  void Collision(CollisionHitbox*) override {}
  void OnTeleport(engine::Vec3 posEnd) override;

 private:
  BugBase* Bug();
  engine::Handle<BugBase> bugBase;
};

}  // namespace game
