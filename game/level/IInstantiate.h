#pragma once
// Water told to make stone where it meets magma.

namespace game {

class IInstantiate {
 public:
  virtual ~IInstantiate() = default;
  virtual void OnInstantiate() = 0;
};

}  // namespace game
