#pragma once
// The princess's meetings and hits: the hero rescues her; any other character is left to decide for
// itself; a hit kills her while the level runs.
#include "game/characters/CharacterHitbox.h"
#include "game/level/IHit.h"

namespace game {

class PrincessBase;

class PrincessHitbox : public CharacterHitbox, public IHit {
 public:
  void Destroy() override {}
  void Updating() override {}
  void Communicate(CharacterHitbox* opponent) override;
  void Collision(CollisionHitbox*) override {}
  void OnHit() override;

 private:
  PrincessBase* Princess();
  engine::Handle<PrincessBase> princessBase;
};

}  // namespace game
