#pragma once
// Caught by a bear trap.

namespace game {

class IClamp {
 public:
  virtual ~IClamp() = default;
  virtual void OnClamp() = 0;
};

}  // namespace game
