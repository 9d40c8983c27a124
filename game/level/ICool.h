#pragma once
// Magma cooled by water or stone.

namespace game {

class ICool {
 public:
  virtual ~ICool() = default;
  virtual void OnCool() = 0;
};

}  // namespace game
