#pragma once
// A component singleton that must be placed in the scene: Instance() answers the registered component or
// the first one found (inactive ones too); when there is none it logs an error and answers nullptr.
#include "engine/core/Engine.h"
#include "game/core/SingletonMono.h"

namespace game {

template <class T>
class SingletonBind : public SingletonMono<T> {
  using Base = SingletonMono<T>;

 public:
  static T* Instance() {
    if (T* t = Base::Registered()) return t;
    const std::string name = engine::TypeNameOf<T>();
    if (!SingletonSupport::HasEngine(name)) return nullptr;
    if (T* found = Base::FindExisting()) return found;
    SingletonSupport::ErrorMustBeInScene(name);
    return nullptr;
  }
};

}  // namespace game
