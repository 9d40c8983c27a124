#pragma once
// SingletonBind kept across scene loads.
#include "game/core/SingletonBind.h"

namespace game {

template <class T>
class SingletonBindAlive : public SingletonBind<T> {
 public:
  bool KeepAlive() const override { return true; }
};

}  // namespace game
