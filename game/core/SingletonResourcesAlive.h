#pragma once
// SingletonResources kept across scene loads (the sound manager, the scene transition).
#include "game/core/SingletonResources.h"

namespace game {

template <class T>
class SingletonResourcesAlive : public SingletonResources<T> {
 public:
  bool KeepAlive() const override { return true; }
};

}  // namespace game
