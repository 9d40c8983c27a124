#pragma once
// A pooled one-shot effect (an enemy's blow): taken from the pool, played, and given back after its life
// unless it recycles itself first.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class BlowEffect {
 public:
  static constexpr float kLife = 1.5f;  // real seconds, longer than any of the effects' bursts

  // Nothing for an empty path; null when the template cannot be built (the pool logs it).
  static engine::GameObject* Play(const std::string& templatePath, engine::Vec3 position,
                                  engine::GameObject* parent = nullptr);
};

}  // namespace game
