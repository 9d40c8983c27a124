#pragma once
// A pooled one-shot effect of a kill (the hero's slash, an enemy's blow, the princess's hearts): taken
// from the pool, played, and given back after its life unless it recycles itself first. Kills show it
// half a unit above the victim, in front.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Component;
class GameObject;
}

namespace game {

class HitEffect {
 public:
  static constexpr float kLife = 1.5f;  // real seconds, longer than any of the effects' bursts
  static constexpr engine::Vec3 kAboveVictim{0, 0.5f, -1};

  // Nothing for an empty path; null when the template cannot be built (the pool logs it).
  static engine::GameObject* Play(const std::string& templatePath, engine::Vec3 position,
                                  engine::GameObject* parent = nullptr);
  // At the victim's position + kAboveVictim, beside the attacker in the level (a cleared level takes it).
  static engine::GameObject* PlayOn(const std::string& templatePath, const engine::Component& attacker,
                                    const engine::Component& victim);
};

}  // namespace game
