#pragma once
// Reached by fire or magma.

namespace game {

class IBurn {
 public:
  virtual ~IBurn() = default;
  virtual void OnBurn() = 0;
};

}  // namespace game
