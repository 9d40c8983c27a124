#pragma once
// The hero's meetings: it stops, fights goblins and bugs, rescues the princess. A teleport moves it.
#include "engine/core/Object.h"
#include "game/characters/CharacterHitbox.h"
#include "game/level/ITeleport.h"

namespace game {

class HeroBase;

class HeroHitbox : public CharacterHitbox, public ITeleport {
 public:
  engine::Handle<HeroBase> heroBase;

  void Initialize() override {}
  void Destroy() override {}
  void Updating() override {}
  void Communicate(CharacterHitbox* opponent) override;
  void Collision(CollisionHitbox*) override {}
  void OnTeleport(engine::Vec3 posEnd) override;

  HeroBase* Hero();
};

}  // namespace game
