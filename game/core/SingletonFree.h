#pragma once
// A component singleton that is made when missing: Instance() answers the registered component, else the
// first one found in the loaded scenes (inactive ones too), else a new empty scene object named after the
// type carrying a fresh component (with a warning).
#include "engine/core/Engine.h"
#include "game/core/SingletonMono.h"

namespace game {

template <class T>
class SingletonFree : public SingletonMono<T> {
  using Base = SingletonMono<T>;

 public:
  static T* Instance() {
    if (T* t = Base::Registered()) return t;
    const std::string name = engine::TypeNameOf<T>();
    if (!SingletonSupport::HasEngine(name)) return nullptr;
    if (T* found = Base::FindExisting()) return found;
    SingletonSupport::WarnCreateEmpty(name);
    engine::GameObject* go = SingletonSupport::CreateObject(name);
    T* t = go->AddComponent<T>();
    // Inside a template build its Awake waits for the end of the build.
    if (!Base::Registered()) Base::SetInstance(t);
    return t;
  }
};

}  // namespace game
