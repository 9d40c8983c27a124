#pragma once
// The hero's kill: the opponent dies, a slash shows just above it and the sword sounds.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/characters/CharacterAttack.h"

namespace game {

class HeroBase;

class HeroAttack : public CharacterAttack {
 public:

  std::vector<std::function<void()>> listAttack;
  std::string slash;  // template: pooled effect
  bool attacking = false;
  engine::Handle<HeroBase> heroBase;

  void Attacking(CharacterBase* opponent) override;
  void EndAttack() override;
  void Initialize() override;
  void Destroy() override {}
  void Updating() override {}
  void AddSword() {}

  HeroBase* Hero();
};

}  // namespace game
