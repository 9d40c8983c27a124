#pragma once
// A component singleton built from its template: Instance() answers the registered component, else
// instantiates "Prefabs/<Type>/<Type>" and takes the component from it. A missing template, or one
// without the component, logs an error and answers nullptr (the half-built object is removed).
#include "engine/core/GameObject.h"
#include "game/core/SingletonMono.h"

namespace game {

template <class T>
class SingletonResources : public SingletonMono<T> {
  using Base = SingletonMono<T>;

 public:
  static T* Instance() {
    if (T* t = Base::Registered()) return t;
    const std::string name = engine::TypeNameOf<T>();
    if (!SingletonSupport::HasEngine(name)) return nullptr;
    const std::string path = SingletonSupport::ResourcePath(name);
    engine::GameObject* go = SingletonSupport::InstantiateResource(path);
    T* t = nullptr;
    if (go) {
      t = go->GetComponent<T>();
      if (!t) t = go->GetComponentInChildren<T>(true);
    }
    if (!t) {
      SingletonSupport::ErrorWrongResourcesPath(name, path);
      if (go) SingletonSupport::DestroyObject(go);
      return nullptr;
    }
    if (T* registered = Base::Registered()) return registered;
    Base::SetInstance(t);
    return t;
  }
};

}  // namespace game
