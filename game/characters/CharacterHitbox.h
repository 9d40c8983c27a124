#pragma once
// Receives a character's meetings with other characters (through CommunicationHitbox) and the contacts
// relayed by CollisionHitbox; each kind decides what a meeting means.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CharacterBase;
class CollisionHitbox;

class CharacterHitbox : public engine::Component {
 public:
  virtual void Initialize() {}
  virtual void Destroy() = 0;
  virtual void Updating() = 0;
  virtual void Communicate(CharacterHitbox* opponent) = 0;
  virtual void Collision(CollisionHitbox* collisionHitbox) = 0;

  CharacterBase* Base();

 private:
  engine::Handle<CharacterBase> characterBase;
};

}  // namespace game
