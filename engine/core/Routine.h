#pragma once
// Resumable per-frame routines on C++20 coroutines:
//
//   Routine Blink(Component* self) {
//     co_await WaitForSeconds{0.5f};   // game time
//     co_await WaitRealtime{0.2f};     // real time
//     co_await NextFrame{};
//     co_await WaitUntil{[] { return ready; }};
//     co_await Child();                // runs a nested routine to its end
//   }
//   StartCoroutine(Blink(this));
//
// A started routine runs at once up to its first wait; waits are resumed in the routine phase of the
// frame (after Update). A routine is owned by a component and stops (its frame destroyed) when the
// component is destroyed or its object deactivated. Never capture raw pointers to other objects across a
// wait: use Handles.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;

struct RoutineWait {
  enum class Kind { NextFrame, Seconds, Realtime, Until } kind = Kind::NextFrame;
  double remaining = 0;
  std::function<bool()> until;
};

class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from the block pool: a routine started per sound or per reaction costs no heap once warm.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* p, std::size_t bytes) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return bool(h_); }
  bool Done() const { return !h_ || h_.done(); }
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

  // Awaiting a routine runs it nested: the caller resumes when it finishes.
  bool await_ready() const noexcept { return Done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept;
  void await_resume() noexcept {}

 private:
  Handle h_;
};

// Waits. Each records itself on the routine being resumed.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() noexcept {}
};
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() noexcept {}
};
struct WaitRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() noexcept {}
};
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume() noexcept {}
};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  bool IsRunning() const;
  explicit operator bool() const { return id_ != 0; }

 private:
  uint64_t id_ = 0;
};

class RoutineRunner {
 public:
  RoutineRunner();
  ~RoutineRunner();

  // Runs the routine up to its first wait; answers a handle (empty when it finished at once).
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(const RoutineHandle& h);
  void StopAll(const Component* owner);
  bool IsRunning(const RoutineHandle& h) const;
  // Resumes every routine whose wait is over. Called once per frame by the engine.
  void Tick(float scaledDt, float unscaledDt);
  size_t Count() const;
  void Clear();

  // Internal: the awaiters' hand-off.
  static void Suspend(std::coroutine_handle<> leaf, RoutineWait wait);
  struct Entry;

 private:
  void Resume(Entry& e);
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Entry>> dead_, spare_;  // kept for reuse
  uint64_t nextId_ = 1;
};

}  // namespace engine
