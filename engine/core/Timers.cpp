/*
 * Runs repeating callbacks on unscaled frame time, with one slot per timer in a vector. Start
 * fills a free or new slot and hands out its index with a fresh generation; Update adds the frame
 * time to the running slots and ticks those whose period has filled. Ticks may start or cancel
 * timers in the middle of that walk, so slots stopped during it are held back from reuse until it
 * ends. The static Timers functions forward to the manager of the current engine.
 */
#include "engine/core/Timers.h"

#include <atomic>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Drawn from one counter for the whole process, so a handle never names a timer of another engine.
std::atomic<uint32_t> g_nextGeneration{1};

// Skips 0 when the counter wraps, because generation 0 in a handle means no timer.
uint32_t NextGeneration() {
  uint32_t g = g_nextGeneration++;
  if (g == 0) g = g_nextGeneration++;
  return g;
}

// A frame this far behind (a stall, a debugger) drops the surplus rather than freezing in a tick loop.
constexpr int kMaxTicksPerFrame = 10000;

// Sums of frame times land a hair short of a whole period; count that as reached.
constexpr double kRelativeEps = 1e-9;

}  // namespace

TimerManager::TimerManager() = default;
TimerManager::~TimerManager() = default;

// The token is checked first, as the raw owner pointer may be followed only while the token has
// not expired. Then the owner's GameObject and its ancestors are searched, so destroying a parent
// also ends the timer.
bool TimerManager::OwnerAlive(const Slot& s) {
  if (!s.hasOwner) return true;
  if (s.ownerToken.expired() || s.owner->IsDestroying()) return false;
  const GameObject* go = dynamic_cast<const GameObject*>(s.owner);
  if (!go)
    if (auto* c = dynamic_cast<const Component*>(s.owner)) go = c->gameObject();
  for (; go;) {
    if (go->IsDestroying()) return false;
    const Transform* p = go->transform().parent();
    go = p ? p->gameObject() : nullptr;
  }
  return true;
}

TimerHandle TimerManager::Start(double periodSeconds, std::function<void()> tick, int repeatCount,
                                const Object* owner) {
  // Written as a negation so that NaN, which fails the comparison, is turned away too.
  if (!(periodSeconds > 0) || !std::isfinite(periodSeconds)) {
    Log::Error("[Timers] a timer period must be a positive number of seconds");
    return {};
  }
  if (!tick) {
    Log::Error("[Timers] a timer needs a tick function");
    return {};
  }
  if (repeatCount == 0 || repeatCount < -1) {
    Log::Error("[Timers] a timer repeats a positive number of times, or -1 for ever");
    return {};
  }
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s = Slot{};
  s.generation = NextGeneration();
  s.running = true;
  s.period = periodSeconds;
  s.remaining = repeatCount;
  s.tick = std::move(tick);
  if (owner) {
    s.hasOwner = true;
    s.owner = owner;
    s.ownerToken = owner->LifeToken();
  }
  // walk_ is at least 1 during an Update, so 0 marks a timer started outside one, which may tick
  // in the next walk.
  s.bornInWalk = updating_ > 0 ? walk_ : 0;
  return {index, s.generation};
}

const TimerManager::Slot* TimerManager::Find(TimerHandle h) const {
  if (!h.IsValid() || h.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.index];
  return s.running && s.generation == h.generation ? &s : nullptr;
}

// Leaves a stopped slot alone, so its index cannot enter the free list twice when CancelAll passes
// over it.
void TimerManager::Stop(uint32_t index) {
  Slot& s = slots_[index];
  if (!s.running) return;
  s.running = false;
  s.tick = nullptr;  // callers hold a copy of a tick that is running
  s.ownerToken.reset();
  (updating_ > 0 ? freeAfterWalk_ : free_).push_back(index);
}

bool TimerManager::Cancel(TimerHandle h) {
  if (!Find(h)) return false;
  Stop(h.index);
  return true;
}

// A timer whose owner has gone keeps its slot until an Update notices, hence the owner check on
// top of Find.
bool TimerManager::IsRunning(TimerHandle h) const {
  const Slot* s = Find(h);
  return s && OwnerAlive(*s);
}

double TimerManager::TimeToNextTick(TimerHandle h) const {
  const Slot* s = Find(h);
  return s ? std::max(0.0, s->period - s->accumulated) : 0.0;
}

void TimerManager::CancelAll() {
  for (uint32_t i = 0; i < slots_.size(); ++i) Stop(i);
}

size_t TimerManager::RunningCount() const {
  size_t n = 0;
  for (auto& s : slots_)
    if (s.running && OwnerAlive(s)) ++n;
  return n;
}

void TimerManager::Update(double unscaledDt) {
  if (!(unscaledDt > 0) || !std::isfinite(unscaledDt)) return;
  ++updating_;
  ++walk_;
  // By index, re-reading the slot after every tick: ticks may start timers (the vector grows) or cancel any.
  size_t n = slots_.size();
  for (uint32_t i = 0; i < n; ++i) {
    if (!slots_[i].running || slots_[i].bornInWalk == walk_) continue;
    const uint32_t gen = slots_[i].generation;
    if (!OwnerAlive(slots_[i])) {
      Stop(i);
      continue;
    }
    // With a 1 s period, 0.9 s saved and a 2.6 s frame the sum is 3.5: three ticks run and 0.5
    // stays for later.
    slots_[i].accumulated += unscaledDt;
    for (int ticks = 0;; ++ticks) {
      Slot& s = slots_[i];
      if (!s.running || s.generation != gen) break;
      if (s.accumulated < s.period * (1 - kRelativeEps)) break;
      if (ticks == kMaxTicksPerFrame) {
        Log::Warning("[Timers] a timer fell too far behind; dropping the ticks it missed");
        // fmod keeps the phase: the started part of a period survives and the whole missed periods
        // go.
        s.accumulated = std::fmod(s.accumulated, s.period);
        break;
      }
      s.accumulated = std::max(0.0, s.accumulated - s.period);
      // A copy, because the tick may cancel its own timer, which clears s.tick, or start others,
      // which can move the slots. For the same reason s is not used after the call.
      std::function<void()> fn = s.tick;
      if (s.remaining > 0 && --s.remaining == 0) Stop(i);  // the last tick already sees it stopped
      try {
        fn();
      } catch (const std::exception& e) {
        Log::Error(std::string("[Timers] a tick threw: ") + e.what());
      } catch (...) {
        Log::Error("[Timers] a tick threw an unknown exception");
      }
      Slot& after = slots_[i];
      // The tick may have destroyed the owner; without this check the remaining catch-up ticks
      // could still run.
      if (after.running && after.generation == gen && !OwnerAlive(after)) {
        Stop(i);
        break;
      }
    }
  }
  --updating_;
  // When Update calls nest, the outermost one returns the stopped slots for reuse.
  if (updating_ == 0) {
    free_.insert(free_.end(), freeAfterWalk_.begin(), freeAfterWalk_.end());
    freeAfterWalk_.clear();
  }
}

// ---- Timers ----

namespace {
TimerManager* CurrentTimers() {
  Engine* e = Engine::Current();
  if (!e) Log::Error("[Timers] no engine is running");
  return e ? &e->timers() : nullptr;
}
}  // namespace

TimerHandle Timers::Start(double periodSeconds, std::function<void()> tick, int repeatCount, const Object* owner) {
  TimerManager* m = CurrentTimers();
  return m ? m->Start(periodSeconds, std::move(tick), repeatCount, owner) : TimerHandle{};
}

// Answers false without a log entry when no engine is current, unlike Start.
bool Timers::Cancel(TimerHandle h) {
  Engine* e = Engine::Current();
  return e && e->timers().Cancel(h);
}

bool Timers::IsRunning(TimerHandle h) {
  Engine* e = Engine::Current();
  return e && e->timers().IsRunning(h);
}

void Timers::CancelAll() {
  if (Engine* e = Engine::Current()) e->timers().CancelAll();
}

}  // namespace engine
