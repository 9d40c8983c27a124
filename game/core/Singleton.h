#pragma once
// A plain (non-scene) singleton, created on first use; its Initialize runs once. Lives for the process
// (tests reset it through SingletonRegistry).
//
//   class RemoteConfig : public Singleton<RemoteConfig> {
//     friend class Singleton<RemoteConfig>;   // when the constructor is private
//     void Initialize() override;
//   };
#include <memory>

#include "game/core/SingletonRegistry.h"

namespace game {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!instance_) {
      instance_.reset(new T());
      SingletonRegistry::AddResetHook(&Singleton::ResetInstance);
    }
    Singleton& base = *instance_;
    if (!base.initialized) {
      base.initialized = true;  // set first: Initialize may reach Instance again
      base.Initialize();
    }
    return *instance_;
  }
  static bool HasInstance() { return instance_ != nullptr; }
  // Deletes the instance; the next Instance() makes a fresh one.
  static void ResetInstance() { instance_.reset(); }

  virtual ~Singleton() = default;
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  virtual void Initialize() {}
  virtual void Preload() {}
  bool IsInitialized() const { return initialized; }

 protected:
  Singleton() = default;
  bool initialized = false;

 private:
  static inline std::unique_ptr<T> instance_;
};

}  // namespace game
