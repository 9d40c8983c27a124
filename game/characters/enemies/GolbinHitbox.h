#pragma once
// The goblin's meetings and hazards. It fights heroes, princesses and bugs (stopping first) and ignores
// other goblins; hazards kill it while the level runs; a teleport moves it.
#include "game/characters/CharacterHitbox.h"
#include "game/level/IBurn.h"
#include "game/level/IClamp.h"
#include "game/level/IExplosion.h"
#include "game/level/IFreeze.h"
#include "game/level/IHit.h"
#include "game/level/IPoison.h"
#include "game/level/ITeleport.h"

namespace game {

class GolbinBase;

class GolbinHitbox : public CharacterHitbox,
                     public IHit,
                     public IPoison,
                     public IBurn,
                     public IFreeze,
                     public IExplosion,
                     public IClamp,
                     public ITeleport {
 public:
  void Destroy() override {}
  void Updating() override {}
  void Communicate(CharacterHitbox* opponent) override;
  void Collision(CollisionHitbox*) override {}

  void OnHit() override;
  void OnPoison() override;
  void OnBurn() override;
  void OnFreeze() override;
  void OnExplosion(engine::Vec3 posBlast) override;
  void OnClamp() override;
  void OnTeleport(engine::Vec3 posEnd) override;

 private:
  GolbinBase* Golbin();
  // The goblin while hazards still count for it.
  GolbinBase* Live();
  engine::Handle<GolbinBase> golbinBase;
};

}  // namespace game
