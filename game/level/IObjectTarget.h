#pragma once
// Something a character may seek: characters, chests, gold piles, weapons. A character that picks one
// tells it (HaveHadTarget) and lets go of the previous one (ResetTarget).
#include "game/level/ObjectType.h"

namespace engine {
class Transform;
}

namespace game {

class CharacterBase;

class IObjectTarget {
 public:
  virtual ~IObjectTarget() = default;
  virtual ObjectType GetObjectType() = 0;
  virtual engine::Transform* GetTransform() = 0;
  virtual void HaveHadTarget(CharacterBase* c) = 0;
  virtual void ResetTarget() = 0;
};

}  // namespace game
