#pragma once
// The archer's hazards: they kill it while the level runs, and it falls into its death pose even after
// the level has ended. It meets nobody itself; its own physical contacts set off what reacts to touch.
#include "game/characters/CharacterHitbox.h"
#include "game/level/IBurn.h"
#include "game/level/IClamp.h"
#include "game/level/IExplosion.h"
#include "game/level/IFreeze.h"
#include "game/level/IHit.h"
#include "game/level/IPoison.h"
#include "game/level/ITeleport.h"

namespace game {

class GolbinArcherBase;

class GolbinArcherHitbox : public CharacterHitbox,
                           public IHit,
                           public IPoison,
                           public IBurn,
                           public IFreeze,
                           public IExplosion,
                           public IClamp,
                           public ITeleport {
 public:
  void Initialize() override;
  void Destroy() override {}
  void Updating() override {}
  void Communicate(CharacterHitbox*) override {}
  void Collision(CollisionHitbox*) override {}

  void OnHit() override;
  void OnPoison() override;
  void OnBurn() override;
  void OnFreeze() override;
  void OnExplosion(engine::Vec3 posBlast) override;
  void OnClamp() override;
  void OnTeleport(engine::Vec3 posEnd) override;

  void OnCollisionEnter2D(const engine::Collision2D& c) override;

 private:
  GolbinArcherBase* Archer();
  // The death clip, whether or not the hazard still counted.
  void ShowDead();
  engine::Handle<GolbinArcherBase> golbinArcherBase;
};

}  // namespace game
