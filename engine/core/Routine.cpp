/*
 * Runs coroutines a slice at a time. Start lists a routine as an entry and resumes it to its first
 * wait, where the awaiter calls Suspend to record the innermost suspended frame and its wait on
 * the entry in t_current. A later Tick checks that wait and resumes the frame. Stop and StopAll
 * merely set a flag; frames are destroyed at the end of a Tick, so a routine can stop itself while
 * it runs.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

struct RoutineRunner::Entry {
  uint64_t id = 0;
  Component* owner = nullptr;
  std::weak_ptr<void> ownerToken;
  // Owns the outermost frame. leaf below owns nothing: it is the frame to resume, a nested
  // routine's while one is being awaited.
  Routine root;
  std::coroutine_handle<> leaf;
  RoutineWait wait;
  long startFrame = -1;
  bool stopped = false;
};

void* Routine::promise_type::operator new(std::size_t bytes) { return block_pool::Allocate(bytes); }
void Routine::promise_type::operator delete(void* p, std::size_t bytes) noexcept { block_pool::Free(p, bytes); }

namespace {
constexpr size_t kSpareEntries = 256;
// The entry being resumed; awaiters record their wait on it.
RoutineRunner::Entry* t_current = nullptr;
}  // namespace

// Final suspension keeps the frame alive, so Done() can still be asked. A nested routine hands
// control straight to its caller; an outermost one returns it to Resume.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  if (auto c = h.promise().continuation) return c;
  return std::noop_coroutine();
}

// Logging without rethrowing lets the coroutine reach its final suspend, so a failed nested
// routine looks finished and its caller carries on.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("[Routine] exception: ") + e.what());
  } catch (...) {
    Log::Error("[Routine] unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

// The child was created suspended; returning its handle starts it within the same Resume call. An
// empty or finished child is caught earlier by await_ready.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> caller) noexcept {
  h_.promise().continuation = caller;
  return h_;
}

void RoutineRunner::Suspend(std::coroutine_handle<> leaf, RoutineWait wait) {
  if (!t_current) {
    Log::Error("[Routine] a routine waited outside the runner; it will never resume");
    return;
  }
  t_current->leaf = leaf;
  t_current->wait = std::move(wait);
}

void NextFrame::await_suspend(std::coroutine_handle<> h) { RoutineRunner::Suspend(h, {}); }
void WaitForSeconds::await_suspend(std::coroutine_handle<> h) {
  RoutineRunner::Suspend(h, {RoutineWait::Kind::Seconds, double(seconds), {}});
}
void WaitRealtime::await_suspend(std::coroutine_handle<> h) {
  RoutineRunner::Suspend(h, {RoutineWait::Kind::Realtime, double(seconds), {}});
}
void WaitUntil::await_suspend(std::coroutine_handle<> h) {
  RoutineRunner::Suspend(h, {RoutineWait::Kind::Until, 0, predicate});
}

bool RoutineHandle::IsRunning() const {
  Engine* e = Engine::Current();
  return e && e->routines().IsRunning(*this);
}

RoutineRunner::RoutineRunner() = default;
RoutineRunner::~RoutineRunner() { Clear(); }

void RoutineRunner::Resume(Entry& e) {
  // A running routine may call Start, so the outer entry is put back afterwards; otherwise its
  // next wait would land on the inner entry.
  Entry* prev = t_current;
  t_current = &e;
  auto leaf = e.leaf;
  // Cleared before resuming, since Suspend stores the next leaf during the call.
  e.leaf = {};
  leaf.resume();
  t_current = prev;
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return {};
  std::unique_ptr<Entry> e;
  if (spare_.empty()) {
    e = std::make_unique<Entry>();
  } else {
    e = std::move(spare_.back());
    spare_.pop_back();
  }
  e->id = nextId_++;
  e->owner = owner;
  if (owner) e->ownerToken = owner->LifeToken();
  e->startFrame = Time::frameCount();
  e->leaf = routine.Release();
  // Release emptied the parameter, so root is now the frame's one owner. leaf names the same frame
  // until a nested routine waits.
  e->root = Routine(Routine::Handle::from_address(e->leaf.address()));
  Entry* raw = e.get();
  entries_.push_back(std::move(e));
  Resume(*raw);
  if (raw->root.Done()) {
    raw->stopped = true;
    return {};
  }
  return RoutineHandle(raw->id);
}

void RoutineRunner::Stop(const RoutineHandle& h) {
  for (auto& e : entries_)
    if (e->id == h.id()) e->stopped = true;
}

void RoutineRunner::StopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e->owner == owner) e->stopped = true;
}

bool RoutineRunner::IsRunning(const RoutineHandle& h) const {
  for (auto& e : entries_)
    if (e->id == h.id()) return !e->stopped && !e->root.Done();
  return false;
}

size_t RoutineRunner::Count() const {
  size_t n = 0;
  for (auto& e : entries_)
    if (!e->stopped && !e->root.Done()) ++n;
  return n;
}

void RoutineRunner::Clear() {
  // Destroying frames may run destructors that start or stop routines: move the list out first.
  auto old = std::move(entries_);
  entries_.clear();
  old.clear();
}

void RoutineRunner::Tick(float scaledDt, float unscaledDt) {
  // Routines started during this tick wait for the next one.
  size_t n = entries_.size();
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.stopped || e.root.Done()) continue;
    // A routine started this frame (e.g. from Update) waits at least until the next one.
    if (e.startFrame == Time::frameCount()) continue;
    // The token is tested first because owner may dangle once it has expired. A routine of an
    // inactive object is stopped for good, not paused.
    if (e.owner && (e.ownerToken.expired() || e.owner->IsDestroying() ||
                    !e.owner->gameObject()->activeInHierarchy())) {
      e.stopped = true;
      continue;
    }
    bool ready = false;
    switch (e.wait.kind) {
      case RoutineWait::Kind::NextFrame: ready = true; break;
      case RoutineWait::Kind::Seconds:
        // Overshoot is dropped: 0.5 s with steps of 0.2 goes 0.3, 0.1, -0.1 and resumes on the
        // third counted tick.
        e.wait.remaining -= scaledDt;
        ready = e.wait.remaining <= 0;
        break;
      case RoutineWait::Kind::Realtime:
        e.wait.remaining -= unscaledDt;
        ready = e.wait.remaining <= 0;
        break;
      case RoutineWait::Kind::Until:
        try {
          ready = !e.wait.until || e.wait.until();
        } catch (const std::exception& ex) {
          Log::Error(std::string("[Routine] WaitUntil predicate threw: ") + ex.what());
          e.stopped = true;
        }
        break;
    }
    if (ready && !e.stopped) Resume(e);
  }
  // Drop finished and stopped routines (destroying their frames).
  // Frames are destroyed after the list is settled (their destructors may start routines); the entries
  // are then kept, emptied, for the next Start.
  std::vector<std::unique_ptr<Entry>> dead;
  dead.swap(dead_);
  for (auto& e : entries_)
    if (e->stopped || e->root.Done()) dead.push_back(std::move(e));
  if (dead.empty()) {
    dead.swap(dead_);
    return;
  }
  std::erase_if(entries_, [](auto& e) { return !e; });
  // Assigning a fresh Entry destroys the old frame through Routine's move assignment. Once 256
  // spares are held, further entries are freed by dead.clear().
  for (auto& e : dead) {
    *e = Entry();
    if (spare_.size() < kSpareEntries) spare_.push_back(std::move(e));
  }
  dead.clear();
  dead.swap(dead_);
}

}  // namespace engine
