#pragma once
// A callback that can be removed again: it remembers who registered it (an owner and a member function,
// a plain function, or a caller-chosen key for a lambda), and two callbacks are equal when that identity
// is. A callback whose owner is a scene object is skipped once the object is gone, so a menu destroyed
// without unregistering is never called.
//
//   CountdownCallback<void(float)>(this, &LivesPanel::OnTick)
//   CountdownCallback<void()>(&SomeFunction)
//   CountdownCallback<void(float)>::Keyed(&myKey, [](float t) { ... })
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace game {

template <class Sig>
class CountdownCallback;

template <class... A>
class CountdownCallback<void(A...)> {
 public:
  CountdownCallback() = default;
  CountdownCallback(std::nullptr_t) {}
  CountdownCallback(void (*fn)(A...)) {
    if (!fn) return;
    fn_ = fn;
    kind_ = Kind::Function;
    std::memcpy(method_, &fn, sizeof fn);
  }
  template <class O>
  CountdownCallback(O* owner, void (O::*method)(A...)) {
    if (!owner || !method) return;
    fn_ = [owner, method](A... a) { (owner->*method)(a...); };
    kind_ = Kind::Member;
    owner_ = static_cast<const void*>(owner);
    static_assert(sizeof method <= sizeof method_, "member pointer larger than expected");
    std::memcpy(method_, &method, sizeof method);
    if constexpr (std::is_base_of_v<engine::Object, O>) {
      token_ = static_cast<const engine::Object*>(owner)->LifeToken();
      tracked_ = true;
    }
  }
  // A lambda under a key of the caller's; removing needs the same key.
  static CountdownCallback Keyed(const void* key, std::function<void(A...)> fn) {
    CountdownCallback c;
    if (!key || !fn) return c;
    c.fn_ = std::move(fn);
    c.kind_ = Kind::Keyed;
    c.owner_ = key;
    return c;
  }

  explicit operator bool() const { return static_cast<bool>(fn_); }
  // False once a tracked owner was destroyed.
  bool Alive() const { return fn_ && (!tracked_ || !token_.expired()); }
  void operator()(A... a) const {
    if (Alive()) fn_(a...);
  }
  bool operator==(const CountdownCallback& o) const {
    return kind_ == o.kind_ && owner_ == o.owner_ && std::memcmp(method_, o.method_, sizeof method_) == 0;
  }

 private:
  enum class Kind { None, Function, Member, Keyed };
  std::function<void(A...)> fn_;
  Kind kind_ = Kind::None;
  const void* owner_ = nullptr;
  unsigned char method_[2 * sizeof(void*)] = {};
  std::weak_ptr<void> token_;
  bool tracked_ = false;
};

}  // namespace game
