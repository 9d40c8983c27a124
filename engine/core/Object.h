#pragma once
// Base of everything that lives in a scene, and the weak handle that other objects keep to it.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Thrown when code touches an object through a handle after the object was destroyed. The engine's frame
// callbacks catch it and log it, so a stale reference skips one step instead of crashing the game.
class DeadObjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t GetInstanceID() const { return id_; }
  // True once Destroy was requested (the object still exists until the end of the frame).
  bool IsDestroying() const { return destroying_; }

  // Weak token: expires when the object is deleted.
  std::weak_ptr<void> LifeToken() const { return life_; }

 protected:
  friend class Engine;
  friend class GameObject;
  bool destroying_ = false;

 private:
  uint64_t id_;
  std::shared_ptr<int> life_;
};

// A weak reference to an Object (or anything derived). Reads null once the object is deleted. Never store
// a raw pointer to another scene object: store a Handle.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& o) {
    Reset(o.Get());
  }

  void Reset(T* p = nullptr) {
    ptr_ = p;
    token_ = p ? static_cast<const Object*>(p)->LifeToken() : std::weak_ptr<void>();
  }
  T* Get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
  // Like Get, but a dead or empty handle throws DeadObjectError (caught and logged by the frame).
  T* Checked() const {
    T* p = Get();
    if (!p) throw DeadObjectError("access through a dead or empty handle");
    return p;
  }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  // True when the handle was set to an object that has since been deleted.
  bool Expired() const { return ptr_ && token_.expired(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> token_;
};

// "SoundManager" for game::SoundManager: the short, unqualified name of a type.
std::string ShortTypeName(const std::type_info& t);
std::string FullTypeName(const std::type_info& t);
template <class T>
std::string TypeNameOf() {
  return ShortTypeName(typeid(T));
}

}  // namespace engine
