#pragma once
// Null-safe callback helpers. An exception thrown by the callback reaches the caller.
#include <functional>
#include <type_traits>
#include <utility>

namespace game {

class Callback {
 public:
  template <class F>
  static void Call(const F& callback) {
    if (IsSet(callback)) callback();
  }
  template <class F, class T>
  static void Call(const F& callback, T&& value) {
    if (IsSet(callback)) callback(std::forward<T>(value));
  }

  // After delayTime seconds of real time, on the main thread: callback, then finish when set. Nothing is
  // scheduled without a callback.
  static void CallSchedule(std::function<void()> callback, float delayTime, std::function<void()> finish = {});
  template <class T>
  static void CallSchedule(std::function<void(T)> callback, T value, float delayTime,
                           std::function<void()> finish = {}) {
    if (!callback) return;
    CallSchedule(std::function<void()>([callback = std::move(callback), value = std::move(value)]() mutable {
                   callback(value);
                 }),
                 delayTime, std::move(finish));
  }

 private:
  template <class F>
  static bool IsSet(const F& callback) {
    if constexpr (std::is_constructible_v<bool, const F&>)
      return static_cast<bool>(callback);
    else
      return true;
  }
};

}  // namespace game
