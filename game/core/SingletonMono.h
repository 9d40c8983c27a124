#pragma once
// The common base of the component singletons. A component registers itself when it wakes: the first
// of its type becomes the instance; a later copy (e.g. a second copy of a kept-alive service arriving
// with the next scene) is logged and destroyed before its OnAwake runs and never becomes the instance.
// The instance is forgotten when its component is destroyed.
//
// Subclasses put their wake-up work in OnAwake (Awake is taken by the registration).
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/core/SingletonRegistry.h"
#include "game/core/SingletonSupport.h"

namespace game {

template <class T>
class SingletonMono : public engine::Component {
 public:
  // The registered instance, or nullptr. (The derived bases search or create.)
  static T* Instance() { return Registered(); }
  static bool HasInstance() { return Registered() != nullptr; }
  // The registered component while it is alive and neither it nor its object is being destroyed.
  static T* Registered() {
    T* t = instance_.Get();
    if (!t || t->IsDestroying()) return nullptr;
    const engine::GameObject* go = t->gameObject();
    return go && !go->IsDestroying() ? t : nullptr;
  }
  static void ResetInstance() { instance_.Reset(); }

  // Kept across scene loads (the Alive variants answer true).
  virtual bool KeepAlive() const { return false; }
  // Explicit warm-up, called by boot for services that need it.
  virtual void PreLoad() {}

  void Awake() final {
    T* self = static_cast<T*>(this);
    T* current = Registered();
    if (current && current != self) {
      SingletonSupport::RejectDuplicate(this, engine::FullTypeName(typeid(T)),
                                        current->gameObject() == gameObject());
      return;
    }
    if (KeepAlive()) gameObject()->DontDestroyOnLoad();
    if (!current) SetInstance(self);
    SingletonSupport::LogRegistered(engine::TypeNameOf<T>(), KeepAlive());
    OnAwake();
  }

  void OnDestroy() override {
    if (instance_.Get() == static_cast<T*>(this)) instance_.Reset();
  }

 protected:
  virtual void OnAwake() {}
  // The registered instance, else the first one in the loaded scenes (inactive ones too), which becomes
  // the instance before its own registration runs (that registration then sees itself). nullptr when
  // there is none. Needs a running engine.
  static T* FindExisting() {
    if (T* t = Registered()) return t;
    if (T* found = engine::Engine::Get().FindObjectOfType<T>(true)) {
      SetInstance(found);
      return found;
    }
    return nullptr;
  }
  static void SetInstance(T* t) {
    instance_.Reset(t);
    SingletonRegistry::AddResetHook(&SingletonMono::ResetInstance);
  }

 private:
  static inline engine::Handle<T> instance_;
};

}  // namespace game
