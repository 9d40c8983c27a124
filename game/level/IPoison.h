#pragma once
// Reached by gas.

namespace game {

class IPoison {
 public:
  virtual ~IPoison() = default;
  virtual void OnPoison() = 0;
};

}  // namespace game
