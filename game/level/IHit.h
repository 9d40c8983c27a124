#pragma once
// Struck by a hazard: arrows, blades, falling stones and heavy things.

namespace game {

class IHit {
 public:
  virtual ~IHit() = default;
  virtual void OnHit() = 0;
};

}  // namespace game
