#pragma once
// Reached by freezing liquid.

namespace game {

class IFreeze {
 public:
  virtual ~IFreeze() = default;
  virtual void OnFreeze() = 0;
};

}  // namespace game
