#pragma once
// Takes the hazards for a character (hit, burn, freeze, clamp, poison, explosion) and passes its own
// physical contacts on to whatever it touches that reacts to being touched (mines, door plates). After
// the level has ended for the character every hazard is ignored.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/level/IBurn.h"
#include "game/level/IClamp.h"
#include "game/level/ICollision.h"
#include "game/level/IExplosion.h"
#include "game/level/IFreeze.h"
#include "game/level/IHit.h"
#include "game/level/IPoison.h"

namespace game {

class CharacterBase;
class CharacterHitbox;

class CollisionHitbox : public engine::Component,
                        public IHit,
                        public ICollision,
                        public IBurn,
                        public IFreeze,
                        public IClamp,
                        public IPoison,
                        public IExplosion {
 public:
  engine::Handle<CharacterHitbox> characterHitbox;  // template

  void OnHit() override;
  void OnCollision() override {}
  void OnBurn() override;
  void OnFreeze() override;
  void OnClamp() override;
  void OnPoison() override;
  void OnExplosion(engine::Vec3 posBlast) override;
  void OnExplosion();

  void OnCollisionEnter2D(const engine::Collision2D& c) override;

 private:
  // The character, while hazards still count for it.
  CharacterBase* Live();
};

}  // namespace game
