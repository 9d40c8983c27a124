#pragma once
// SingletonFree kept across scene loads: the first one made or found fixes the service for the process.
#include "game/core/SingletonFree.h"

namespace game {

template <class T>
class SingletonFreeAlive : public SingletonFree<T> {
 public:
  bool KeepAlive() const override { return true; }
};

}  // namespace game
