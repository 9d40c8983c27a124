#pragma once
// The trigger area where a character meets another: on entering another character's area it hands the
// other's hitbox to its own (each side gets its own contact, so both decide).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CharacterBase;
class CharacterHitbox;

class CommunicationHitbox : public engine::Component {
 public:
  engine::Handle<CharacterHitbox> characterHitbox;  // template
  engine::Handle<CharacterBase> baseC;              // template

  CharacterHitbox* GetHitbox() const { return characterHitbox.Get(); }
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace game
