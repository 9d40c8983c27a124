/*
 * Drives values, transforms and callbacks along eased timelines, one step per frame. The Tweens
 * functions build a TweenCore of some kind, hand it to the engine's TweenManager and return a
 * handle, through which options are chained before the next update. TweenManager::Update passes
 * the frame's seconds to Advance, which waits out the delay, reads the start values once in Begin,
 * counts loops in Step and writes through Render until Finish. A SequenceCore is itself such a
 * core: its Render plays its children, which the manager then skips. A dead target or a throwing
 * callback kills the tween.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/BlockPool.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {

namespace {

// Frame times are sums of float steps: a boundary within this much counts as reached.
constexpr double kEps = 1e-6;

using Callback = std::shared_ptr<std::function<void()>>;

// An empty function becomes a null pointer, which Call treats as nothing to do; passing an empty
// function to OnComplete or its siblings therefore clears that callback.
Callback MakeCallback(std::function<void()> fn) {
  return fn ? std::allocate_shared<std::function<void()>>(PoolAllocator<std::function<void()>>(), std::move(fn))
            : nullptr;
}

// NaN fails v >= 0 and infinity fails isfinite, so both come out as 0, just as -1 does. Delays,
// durations and intervals pass through here, so the timing code starts from finite, non-negative
// numbers.
float SanitizeSeconds(float v, const char* what) {
  if (v >= 0 && std::isfinite(v)) return v;
  Log::Warning(std::string("[Tween] ") + what + " must be a non-negative number of seconds; using 0");
  return 0;
}

// a*(1-t) + b*t lands exactly on a at t = 0 and on b at t = 1 (a + (b-a)*t does not).
float LerpExact(float a, float b, float t) { return a * (1 - t) + b * t; }
Vec2 LerpExact(Vec2 a, Vec2 b, float t) { return {LerpExact(a.x, b.x, t), LerpExact(a.y, b.y, t)}; }
Vec3 LerpExact(Vec3 a, Vec3 b, float t) {
  return {LerpExact(a.x, b.x, t), LerpExact(a.y, b.y, t), LerpExact(a.z, b.z, t)};
}
Color LerpExact(Color a, Color b, float t) {
  return {LerpExact(a.r, b.r, t), LerpExact(a.g, b.g, t), LerpExact(a.b, b.b, t), LerpExact(a.a, b.a, t)};
}

float Plus(float a, float b) { return a + b; }
Vec2 Plus(Vec2 a, Vec2 b) { return a + b; }
Vec3 Plus(Vec3 a, Vec3 b) { return a + b; }
Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
float Minus(float a, float b) { return a - b; }
Vec2 Minus(Vec2 a, Vec2 b) { return a - b; }
Vec3 Minus(Vec3 a, Vec3 b) { return a - b; }
Color Minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
float Times(float a, float s) { return a * s; }
Vec2 Times(Vec2 a, float s) { return a * s; }
Vec3 Times(Vec3 a, float s) { return a * s; }
Color Times(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
double Dist(float a, float b) { return std::fabs(double(a) - b); }
double Dist(Vec2 a, Vec2 b) { return Vec2::Distance(a, b); }
double Dist(Vec3 a, Vec3 b) { return Vec3::Distance(a, b); }
// Euclidean distance over four channels, alpha included: from (0,0,0,1) to (1,1,1,1) it is
// sqrt(3), about 1.73. Speed-based colour tweens divide this by their speed.
double Dist(Color a, Color b) {
  Color d = Minus(a, b);
  return std::sqrt(double(d.r) * d.r + double(d.g) * d.g + double(d.b) * d.b + double(d.a) * d.a);
}

// The GameObject whose destruction ends whatever is tied to o (o itself, or a component's object).
const GameObject* OwningObject(const Object* o) {
  if (auto* go = dynamic_cast<const GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject();
  // Other kinds of Object have no parents to walk, so TargetAlive checks just the object itself
  // for them.
  return nullptr;
}

}  // namespace

// One tween, delayed call or sequence. Internal: reached only through handles and the manager.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Options.
  double duration = 0;  // seconds per loop; the speed, for a speed-based tween, until it starts
  double delay = 0;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float overshoot = kDefaultOvershoot;
  // When set, it wins over ease and overshoot; Render tests it first.
  EaseFunction curve;
  bool relative = false;
  bool speedBased = false;
  bool ignoreTimeScale = false;
  Callback onStart, onUpdate, onComplete, onKill;
  Callback call;  // what a delayed call (or a sequence callback) calls at its end

  // Target.
  bool hasTarget = false;
  bool targetChosen = false;  // SetTarget was called (a sequence then keeps what it was given)
  // Both raw pointers may be followed only after targetToken has been found unexpired. TargetAlive
  // keeps that order.
  const Object* target = nullptr;
  const GameObject* targetObject = nullptr;
  std::weak_ptr<void> targetToken;

  // State.
  bool playing = true;
  bool begun = false;     // the delay has passed
  bool captured = false;  // start values read (once, even when a sequence replays it)
  // ResetCounters leaves this alone, so OnStart fires once even if a looping sequence replays the
  // tween.
  bool startCalled = false;
  bool complete = false;  // reached the end (a sequence's child comes back to life when the sequence loops)
  bool killed = false;
  bool inSequence = false;
  // Weak, because the sequence owns its children through its entries and a strong pointer back
  // would keep both alive forever. Sequence::Add climbs this chain to refuse cycles.
  std::weak_ptr<TweenCore> parent;
  double delayElapsed = 0;
  double position = 0;  // seconds into the current loop
  long long loopsDone = 0;

  // The two flags differ in weight: complete can be undone by Rewind, while nothing clears killed.
  bool Alive() const { return !killed && !complete; }

  void SetTarget(const Object* o) {
    hasTarget = o != nullptr;
    target = o;
    targetObject = o ? OwningObject(o) : nullptr;
    targetToken = o ? o->LifeToken() : std::weak_ptr<void>();
  }

  // Matches the exact object, so a tween tied to a component is not found through its GameObject.
  // The token test keeps a new object that reuses a deleted one's address from matching.
  bool MatchesTarget(const Object* o) const { return hasTarget && target == o && !targetToken.expired(); }

  // False once the target is deleted or on its way out (destroyed this frame, itself or an ancestor).
  bool TargetAlive() const {
    if (!hasTarget) return true;
    // The token comes first: with it expired, target dangles and must not be dereferenced.
    if (targetToken.expired() || target->IsDestroying()) return false;
    for (const GameObject* go = targetObject; go;) {
      if (go->IsDestroying()) return false;
      const Transform* p = go->transform().parent();
      go = p ? p->gameObject() : nullptr;
    }
    return true;
  }

  // Total seconds the tween takes up in a sequence: delay 0.5, duration 2 and 3 loops give 6.5.
  // The -1 of an endless tween counts as one loop. The delay is counted once, not per loop.
  double Span() const { return delay + duration * std::max(loops, 1); }

  // Moves the tween on by dt seconds. A paused tween returns before anything is counted, so
  // pausing also holds the delay.
  void Advance(double dt) {
    if (!Alive() || !playing) return;
    if (!TargetAlive()) {
      MarkKilled();
      return;
    }
    if (!begun) {
      delayElapsed += dt;
      if (delayElapsed < delay - kEps) return;
      // The part of the step beyond the delay goes into the first loop, so no time is lost: with a
      // delay of 1, 0.9 already elapsed and a step of 0.3, playback starts 0.2 s in. The max
      // covers a boundary reached within kEps, where the difference may be slightly negative.
      dt = std::max(0.0, delayElapsed - delay);
      if (!Begin()) return;
    }
    position += dt;
    Step();
  }

  // With completeFirst the tween jumps to its final value and fires the callbacks of a normal
  // ending; otherwise the value stays where it is and just OnKill runs. A tween whose target is
  // gone ends silently, as its callbacks may refer to that target.
  void Kill(bool completeFirst) {
    if (!Alive()) return;
    if (!TargetAlive()) {
      MarkKilled();
      return;
    }
    if (completeFirst) {
      // A tween killed during its delay has no start value yet, so Begin must capture it before
      // Finish can render. Begin can also end the tween, through a throwing getter or an OnStart
      // that kills it.
      if (!begun && !Begin()) return;
      if (Alive()) Finish();
      return;
    }
    // Marked dead before OnKill runs, so a Kill from inside that callback returns at once instead
    // of recursing.
    MarkKilled();
    Call(onKill, "OnKill");
  }

  // Back to the start of its timeline (a sequence looping), showing the start value again.
  virtual void Rewind() {
    if (killed) return;
    ResetCounters();
    // Without captured start values there is nothing to show, and the object has not been touched
    // yet.
    if (captured) RenderGuarded(0.0, 0);
  }

  // Sets the state without running callbacks. It is virtual because a sequence has to take its
  // children down too, so code ending a tween should call this rather than set killed itself.
  virtual void MarkKilled() { killed = true; }
  virtual bool IsSequence() const { return false; }
  virtual void CollectTarget(const Object* o, std::vector<std::shared_ptr<TweenCore>>& out) {
    (void)o;
    (void)out;
  }

 protected:
  // Reads the start values (after the delay).
  virtual void Capture() {}
  // Distance covered by one loop, for speed-based tweens; negative: this kind cannot be speed-based.
  virtual double Distance() const { return -1; }
  virtual void Apply(float eased, long long increment) {
    (void)eased;
    (void)increment;
  }
  // Turns progress within a loop (0 to 1) into an eased value. On odd yoyo loops time is mirrored
  // before easing, so the way back retraces the way out: a quarter into loop 1 evaluates the ease
  // at 0.75.
  virtual void Render(double t01, long long loopIndex) {
    bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    float t = float(backwards ? 1.0 - t01 : t01);
    float e = curve ? Evaluate(curve, t) : Evaluate(ease, t, overshoot);
    Apply(e, loopType == LoopType::Incremental ? loopIndex : 0);
  }

  // Also makes the delay run again on replay. The captured start values and startCalled are kept.
  void ResetCounters() {
    complete = false;
    begun = false;
    delayElapsed = 0;
    position = 0;
    loopsDone = 0;
  }

  // Runs code supplied from outside, such as getters, setters and callbacks, and keeps its
  // exceptions from reaching the manager's loop, where they would stop the other tweens' updates.
  // False means it threw and the tween is now killed.
  template <class F>
  bool Guard(const char* what, F&& fn) {
    try {
      fn();
      return true;
    } catch (const std::exception& e) {
      Fault(what, e.what());
    } catch (...) {
      Fault(what, "unknown exception");
    }
    return false;
  }

  void Fault(const char* what, const char* message) {
    Log::Error(std::string("[Tween] ") + what + " threw: " + message + "; the tween is killed");
    MarkKilled();
  }

  // False when the callback threw or the target is gone.
  bool Call(const Callback& cb, const char* what) {
    // An unset callback counts as success, so callers can chain several calls and stop at the
    // first false.
    if (!cb || !*cb) return true;
    if (!TargetAlive()) {
      MarkKilled();
      return false;
    }
    Callback keep = cb;  // the callback may replace itself
    return Guard(what, *keep);
  }

  bool RenderGuarded(double t01, long long loopIndex) {
    if (!TargetAlive()) {
      MarkKilled();
      return false;
    }
    if (!Guard("applying a value", [&] { Render(t01, loopIndex); })) return false;
    // The setter may itself kill this tween, in which case the caller must not go on to OnUpdate.
    return !killed;
  }

  // Runs when the delay is over, and again on each replay by a sequence, but capture, speed
  // conversion and OnStart happen the first time only. False means the tween ended here and must
  // not be stepped.
  bool Begin() {
    begun = true;
    if (!captured) {
      // Set before the getter runs, so the start value is never read a second time.
      captured = true;
      if (!Guard("reading the start value", [&] { Capture(); })) return false;
      if (speedBased) {
        double dist = Distance();
        if (dist < 0) {
          Log::Warning("[Tween] this kind of tween cannot be speed-based; reading the speed as a duration");
        } else {
          // duration holds the speed up to here and seconds from here on: a distance of 10 at
          // speed 5 becomes 2 s. A speed of 0 gives duration 0, which Step finishes at once.
          double speed = duration;
          duration = speed > 0 && std::isfinite(speed) ? dist / speed : 0;
        }
      }
    }
    if (!startCalled) {
      startCalled = true;
      if (!Call(onStart, "OnStart")) return false;
    }
    // OnStart may have killed or completed this tween.
    return Alive();
  }

  // Counts finished loops, then shows the value for the remaining time. Expects position to
  // include the new step already.
  void Step() {
    double d = duration;
    // No length means an immediate end, even when set to loop forever; the divisions below need d
    // above 0.
    if (!(d > 0)) {
      Finish();
      return;
    }
    if (position >= d - kEps) {
      // One long frame can cover several loops: with d = 1 and position 2.3, two loops are counted
      // and 0.3 remains. kEps lets 0.9999995 count as a full loop.
      double whole = std::floor((position + kEps) / d);
      // Keeps loopsDone from passing loops when the frame overshoots the end.
      if (loops > 0) whole = std::min(whole, double(loops - loopsDone));
      loopsDone += (long long)whole;
      position = std::max(0.0, position - whole * d);
      if (loops > 0 && loopsDone >= loops) {
        Finish();
        return;
      }
    }
    if (!RenderGuarded(std::min(position / d, 1.0), loopsDone)) return;
    Call(onUpdate, "OnUpdate");
  }

  // Lands on the end of the last loop (the current one, when looping forever) and completes.
  void Finish() {
    // The final frame depends on which loop is last: a yoyo tween with 2 loops ends on loop 1,
    // played backwards, so it lands on its start value.
    long long last = loops > 0 ? loops - 1 : loopsDone;
    loopsDone = last + 1;
    position = 0;
    if (!RenderGuarded(1.0, last)) return;
    if (!Call(onUpdate, "OnUpdate") || !Alive()) return;
    // Everything after this line runs on a tween that is no longer alive, so callbacks that try to
    // kill or finish it again have no effect.
    complete = true;
    // A sequence's child stays merely complete, because Rewind refuses killed tweens and the
    // sequence may loop. For the same reason a child that finishes does not fire OnKill.
    if (!inSequence) MarkKilled();
    if (!Call(call, "the delayed call")) return;
    if (!Call(onComplete, "OnComplete")) return;
    if (!inSequence) Call(onKill, "OnKill");
  }
};

namespace {

// Tweens a value of type T between what the getter returns at the start and endValue. T needs
// overloads of LerpExact, Plus, Minus, Times and Dist.
template <class T>
class ValueCore : public TweenCore {
 public:
  std::function<T()> get;
  std::function<void(T)> set;
  T endValue{};

 protected:
  void Capture() override {
    start_ = get();
    // A relative end is an offset from the value found at the start, not from the value at the
    // time the tween was created.
    end_ = relative ? Plus(start_, endValue) : endValue;
  }
  double Distance() const override { return Dist(start_, end_); }
  // A non-zero increment shifts both ends by that many full distances, so incremental loops
  // continue where the last one stopped: from 0 to 10, loop 2 at e = 0.5 gives 25. The unshifted
  // case skips that arithmetic and lands on the end value exactly.
  void Apply(float e, long long increment) override {
    if (increment == 0) {
      set(LerpExact(start_, end_, e));
      return;
    }
    T shift = Times(Minus(end_, start_), float(increment));
    set(LerpExact(Plus(start_, shift), Plus(end_, shift), e));
  }

 private:
  T start_{}, end_{};
};

// Moves a transform's world position along a line or curve through the waypoints, at a pace set by
// distance covered rather than by waypoint count. The waypoint list must not be empty;
// Tweens::Path checks that.
class PathCore : public TweenCore {
 public:
  Transform* transform = nullptr;
  std::vector<Vec3> waypoints;
  PathType type = PathType::CatmullRom;

 protected:
  static constexpr int kSamples = 48;  // per segment, for the arc-length table

  // Builds the point list, beginning with the current position, then measures the curve by summing
  // short chords. arc_[i] is the length up to sample i, so it holds 48 entries per segment plus
  // the leading 0.
  void Capture() override {
    Vec3 s = transform->position();
    points_.assign(1, s);
    // Relative waypoints are offsets from the start position, not from the previous waypoint.
    for (Vec3 w : waypoints) points_.push_back(relative ? s + w : w);
    arc_.assign(1, 0.0);
    Vec3 prev = points_[0];
    for (size_t seg = 0; seg + 1 < points_.size(); ++seg)
      for (int k = 1; k <= kSamples; ++k) {
        Vec3 p = OnSegment(seg, float(k) / kSamples);
        arc_.push_back(arc_.back() + Vec3::Distance(prev, p));
        prev = p;
      }
  }
  double Distance() const override { return arc_.empty() ? 0 : arc_.back(); }

  void Apply(float e, long long increment) override {
    Vec3 p = At(e);
    // An incremental loop moves the whole path by the gap between its two ends, joining the new
    // loop to the old.
    if (increment != 0) p += (points_.back() - points_.front()) * float(increment);
    transform->SetPosition(p);
  }

 private:
  Vec3 OnSegment(size_t seg, float u) const {
    const Vec3& p1 = points_[seg];
    const Vec3& p2 = points_[seg + 1];
    if (type == PathType::Linear) return LerpExact(p1, p2, u);
    // Uniform Catmull-Rom; the ends are extended by mirroring their neighbour.
    Vec3 p0 = seg > 0 ? points_[seg - 1] : p1 * 2 - p2;
    // With a single waypoint both outer points are mirrored ones and the cubic terms cancel,
    // leaving a straight line at even speed.
    Vec3 p3 = seg + 2 < points_.size() ? points_[seg + 2] : p2 * 2 - p1;
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
  }

  // Even speed: e is the share of the arc length covered.
  Vec3 At(float e) const {
    // Eases that go outside 0 to 1 are held at the ends of the path, so overshoot has no effect
    // here. A path of zero length has no share to compute and goes straight to its last point.
    if (e <= 0) return points_.front();
    if (e >= 1 || arc_.back() <= 0) return points_.back();
    double s = e * arc_.back();
    // Finds the first sample beyond s and steps back one, giving the sample interval that contains
    // s. The clamp keeps both i and i + 1 inside the table.
    size_t i = size_t(std::upper_bound(arc_.begin(), arc_.end(), s) - arc_.begin());
    i = std::clamp<size_t>(i, 1, arc_.size() - 1) - 1;
    double len = arc_[i + 1] - arc_[i];
    // Samples at the same spot make an interval of zero length, which must not be divided by.
    double frac = len > 0 ? (s - arc_[i]) / len : 0;
    // Sample index back to segment and fraction: i = 60 with frac 0.5 gives g = 60.5 / 48, about
    // 1.26, so segment 1 at u = 0.26.
    double g = (double(i) + frac) / kSamples;
    size_t seg = std::min(size_t(g), points_.size() - 2);
    return OnSegment(seg, float(g - double(seg)));
  }

  std::vector<Vec3> points_;
  std::vector<double> arc_;
};

// Swings a value around its start through random offsets chosen once in Capture, so repeated loops
// show the same shake. It has no Distance of its own, so a speed-based setting is refused with a
// warning and the number is read as seconds.
class ShakeCore : public TweenCore {
 public:
  std::function<Vec3()> get;
  std::function<void(Vec3)> set;
  Vec3 strength;
  int vibrato = 10;
  float randomness = 90;
  bool fadeOut = true;

 protected:
  void Capture() override {
    start_ = get();
    // vibrato is swings per second: 10 over 0.5 s makes 5 steps. At least 2 are needed, or there
    // would be no key between the two zero ends.
    int n = std::max(2, int(std::lround(double(vibrato) * duration)));
    keys_.assign(size_t(n) + 1, Vec3{});  // first and last offsets stay 0: it returns to the start
    Random& r = Random::Main();
    float spread = std::clamp(randomness, 0.0f, 180.0f);
    float angle = r.Range(0.0f, 360.0f);
    for (int i = 1; i < n; ++i) {
      // Turns about half a circle so that successive offsets lie on opposite sides. From 30
      // degrees with a spread of 90, the next angle falls between 120 and 300; a spread of 0
      // shakes along one line.
      if (i > 1) angle += 180 + r.Range(-spread, spread);
      // With n = 5 the offsets fade from 0.8 of full strength at i = 1 to 0.2 at i = 4.
      float fade = fadeOut ? float(n - i) / float(n) : 1.0f;
      float a = angle * kDeg2Rad;
      keys_[size_t(i)] = {strength.x * std::cos(a) * fade, strength.y * std::sin(a) * fade,
                          strength.z * std::cos(a) * fade};
    }
  }
  void Apply(float e, long long) override {
    int n = int(keys_.size()) - 1;
    float f = std::clamp(e, 0.0f, 1.0f) * float(n);
    // At e = 1, f equals n; capping k at n - 1 keeps k + 1 in range and blends fully to the last
    // key, which is zero.
    int k = std::min(int(f), n - 1);
    set(start_ + LerpExact(keys_[size_t(k)], keys_[size_t(k) + 1], f - float(k)));
  }

 private:
  Vec3 start_;
  std::vector<Vec3> keys_;
};

// Moves a transform in a straight line to the end position and adds arcs on world y. Distance
// measures the straight line, not the arcs.
class JumpCore : public TweenCore {
 public:
  Transform* transform = nullptr;
  Vec3 endValue;
  float power = 1;
  int jumps = 1;

 protected:
  void Capture() override {
    start_ = transform->position();
    end_ = relative ? start_ + endValue : endValue;
  }
  double Distance() const override { return Vec3::Distance(start_, end_); }
  void Apply(float e, long long increment) override {
    Vec3 p = LerpExact(start_, end_, e);
    if (increment != 0) p += (end_ - start_) * float(increment);
    float f = e * float(jumps);
    // Progress within the current hop. The parabola 4 * hop * (1 - hop) is 0 at take-off and
    // landing and 1 halfway: with 2 jumps, e = 0.25 gives hop 0.5 and the full height of power. At
    // e = 1 hop is 0, so nothing is added to the end position.
    float hop = f - std::floor(f);
    p.y += power * 4 * hop * (1 - hop);
    transform->SetPosition(p);
  }

 private:
  Vec3 start_, end_;
};

// Knocks a value along punch and lets it swing back to its start. The factor 1 - e shrinks the
// swing to nothing at the end, whatever vibrato is.
class PunchCore : public TweenCore {
 public:
  std::function<Vec3()> get;
  std::function<void(Vec3)> set;
  Vec3 punch;
  int vibrato = 10;
  float elasticity = 1;

 protected:
  void Capture() override { start_ = get(); }
  void Apply(float e, long long) override {
    // vibrato counts half-waves, alternating between the punch direction and the opposite one.
    // With vibrato 10, e = 0.05 gives 0.95 of punch and e = 0.15 gives -0.85 times elasticity; an
    // elasticity of 0 never swings behind the start.
    float swing = std::sin(e * kPi * float(vibrato));
    if (swing < 0) swing *= elasticity;
    set(start_ + punch * (swing * (1 - e)));
  }

 private:
  Vec3 start_;
};

}  // namespace

// A timeline of child tweens that is itself a tween, so sequences can nest. The base class handles
// delay, loops and callbacks, while Render turns the position in the loop into time handed to the
// children. It owns its children and drives them alone; the manager drops tweens marked
// inSequence.
class SequenceCore : public TweenCore {
 public:
  struct Entry {
    std::shared_ptr<TweenCore> core;
    double start = 0;
    double span = 0;
    double played = 0;  // seconds of its span already given to it
  };
  std::vector<Entry> entries;  // by start time, ties in the order added
  double lastStart = 0;

  bool IsSequence() const override { return true; }

  // The span is measured once here, which is why later changes to a child's delay or loops do not
  // move the layout. The sequence grows to cover the child and never shrinks.
  void Insert(std::shared_ptr<TweenCore> child, double start) {
    Entry e{std::move(child), start, 0, 0};
    e.span = e.core->Span();
    duration = std::max(duration, start + e.span);
    lastStart = start;
    // upper_bound places a new entry after those with the same start, which keeps ties in the
    // order added.
    auto pos = std::upper_bound(entries.begin(), entries.end(), start,
                                [](double s, const Entry& x) { return s < x.start; });
    entries.insert(pos, std::move(e));
  }

  // Ends the children without their callbacks; OnKill fires for the sequence alone.
  void MarkKilled() override {
    killed = true;
    for (auto& e : entries) e.core->MarkKilled();
  }

  void Rewind() override {
    if (killed) return;
    ResetCounters();
    currentLoop_ = 0;
    RewindChildren();
  }

  void CollectTarget(const Object* o, std::vector<std::shared_ptr<TweenCore>>& out) override {
    // Walks a copy of the entries. A matching child is taken whole; the search goes inside nested
    // sequences only when they do not match themselves.
    for (auto& e : std::vector<Entry>(entries)) {
      if (!e.core->Alive()) continue;
      if (e.core->MatchesTarget(o))
        out.push_back(e.core);
      else
        e.core->CollectTarget(o, out);
    }
  }

 protected:
  // Replaces the eased Render, so a sequence's ease and loop type play no part in its timing.
  void Render(double t01, long long loopIndex) override {
    // Finishing the old loop first lets children near its end reach their final values and fire
    // their callbacks before being rewound.
    if (loopIndex != currentLoop_) {
      PlayThrough(duration);  // the rest of the loop we were in
      if (killed) return;
      RewindChildren();
      currentLoop_ = loopIndex;
    }
    PlayThrough(t01 >= 1 ? duration : t01 * duration);
  }

 private:
  // Stops at every part's start and end on the way, so that a long frame still runs the parts' callbacks
  // in timeline order.
  void PlayThrough(double time) {
    // Take A from 0 to 3 and B from 1 to 2, with a frame that jumps from 0 to 3. Without stops A
    // would complete before B; stopping at 1 and 2 completes B first, as the timeline says.
    std::vector<double> stops;
    for (auto& e : entries)
      for (double b : {e.start, e.start + e.span})
        if (b > time_ && b < time) stops.push_back(b);
    std::sort(stops.begin(), stops.end());
    for (double b : stops) {
      PlayTo(b);
      if (killed) return;
    }
    PlayTo(time);
  }

  // Brings the children up to time, in entry order. Ones already finished, killed or paused are
  // passed over; a child resumed later catches up in one step, as its played value stood still.
  void PlayTo(double time) {
    time_ = std::max(time_, time);
    // By index: a callback may add to this sequence meanwhile.
    for (size_t i = 0; i < entries.size() && !killed; ++i) {
      // A strong reference, since a callback that inserts an entry can reallocate the vector while
      // the child is running.
      std::shared_ptr<TweenCore> child = entries[i].core;
      if (!child->Alive() || !child->playing) continue;
      double local = time - entries[i].start;
      if (local < -kEps) continue;
      // Reaching the end goes through Kill(true), so the child lands on its exact final value
      // whatever rounding its steps gathered. Zero-length callbacks are also fired this way.
      if (local >= entries[i].span - kEps) {
        // Written before the child runs, because its callbacks may insert an entry and shift the
        // indexes.
        entries[i].played = entries[i].span;
        child->Kill(true);
      } else {
        // Children take steps, not absolute times. For a child starting at 1 with 0.5 s played,
        // time 2 means local 1 and a step of 0.5.
        double delta = std::max(0.0, local - entries[i].played);
        entries[i].played = std::max(entries[i].played, local);
        child->Advance(delta);
      }
    }
  }

  void RewindChildren() {
    time_ = 0;
    // Last to first, so that when several children drive the same property the earliest one writes
    // last. For x going 0 to 5 and then 5 to 9, the rewind writes 5, then 0.
    for (size_t i = entries.size(); i-- > 0;) {
      entries[i].played = 0;
      entries[i].core->Rewind();
    }
  }

  long long currentLoop_ = 0;
  double time_ = 0;  // how far into the current loop the parts have been played
};

// ---- TweenHandle ----

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto c = Lock()) {
    c->ease = ease;
    c->overshoot = kDefaultOvershoot;
    // A curve left from an earlier call would otherwise still override the ease.
    c->curve = nullptr;
  }
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot) {
  if (auto c = Lock()) {
    c->ease = ease;
    c->overshoot = std::isfinite(overshoot) ? overshoot : kDefaultOvershoot;
    c->curve = nullptr;
  }
  return *this;
}

TweenHandle& TweenHandle::SetEase(EaseFunction curve) {
  // An empty curve brings the previously set ease back into use.
  if (auto c = Lock()) c->curve = std::move(curve);
  return *this;
}

namespace {
// Warns without blocking: the setter still stores the new value, but the entry's span and the
// sequence's duration stay as laid out.
void WarnIfLaidOut(const TweenCore& c, const char* what) {
  if (c.inSequence)
    Log::Warning(std::string("[Tween] ") + what + " changed after the tween joined a sequence; the sequence keeps " +
                 "its old timing");
}
}  // namespace

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto c = Lock()) {
    WarnIfLaidOut(*c, "the delay");
    c->delay = SanitizeSeconds(seconds, "a delay");
  }
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (auto c = Lock()) {
    WarnIfLaidOut(*c, "the loops");
    // A negative count means forever and 0 is raised to 1, so loops is -1 or at least 1.
    c->loops = count < 0 ? -1 : std::max(count, 1);
    c->loopType = type;
    if (c->IsSequence() && type != LoopType::Restart)
      Log::Warning("[Tween] sequences loop by restarting only");
    // An endless child would have no end for the sequence to lay out. Sequence::Add applies the
    // same rule to tweens that were endless before they joined.
    if (c->inSequence && c->loops < 0) {
      Log::Warning("[Tween] a tween inside a sequence cannot loop forever; it runs once");
      c->loops = 1;
    }
  }
  return *this;
}

// Read during Capture, so changing it after the tween has started has no effect.
TweenHandle& TweenHandle::SetRelative(bool relative) {
  if (auto c = Lock()) c->relative = relative;
  return *this;
}

// Ignored once start values are captured, since duration has by then been settled in seconds.
// Sequences need each child's length when it is added, before any distance is known.
TweenHandle& TweenHandle::SetSpeedBased(bool speedBased) {
  if (auto c = Lock()) {
    if (speedBased && c->inSequence)
      Log::Warning("[Tween] a tween inside a sequence cannot be speed-based");
    else if (!c->captured)
      c->speedBased = speedBased;
  }
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool ignoreTimeScale) {
  if (auto c = Lock()) c->ignoreTimeScale = ignoreTimeScale;
  return *this;
}

// Even a null target counts as chosen: the sequence then stays untied instead of adopting the
// target of a child added later.
TweenHandle& TweenHandle::SetTarget(const Object* target) {
  if (auto c = Lock()) {
    c->SetTarget(target);
    c->targetChosen = true;
  }
  return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
  if (auto c = Lock()) c->onStart = MakeCallback(std::move(fn));
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
  if (auto c = Lock()) c->onUpdate = MakeCallback(std::move(fn));
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (auto c = Lock()) c->onComplete = MakeCallback(std::move(fn));
  return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> fn) {
  if (auto c = Lock()) c->onKill = MakeCallback(std::move(fn));
  return *this;
}

// The dead core stays in the manager's list until its next Compact.
void TweenHandle::Kill(bool complete) {
  if (auto c = Lock()) c->Kill(complete);
}

void TweenHandle::Pause() {
  if (auto c = Lock()) c->playing = false;
}

void TweenHandle::Play() {
  if (auto c = Lock()) c->playing = true;
}

// A paused tween is still active. The target is checked as well because a tween is marked killed
// for a dead target only when it is next processed.
bool TweenHandle::IsActive() const {
  auto c = Lock();
  return c && c->Alive() && c->TargetAlive();
}

bool TweenHandle::IsPlaying() const {
  auto c = Lock();
  return c && c->Alive() && c->TargetAlive() && c->playing;
}

// Played seconds over finished loops plus the current one, without the delay: 2 loops of 1.5 s and
// a position of 0.5 give 3.5.
float TweenHandle::Elapsed() const {
  auto c = Lock();
  if (!c || !c->begun) return 0;
  return float(double(c->loopsDone) * c->duration + c->position);
}

// Length of one loop. Before a speed-based tween starts, the field holds a speed, so 0 is returned
// instead.
float TweenHandle::Duration() const {
  auto c = Lock();
  if (!c || (c->speedBased && !c->captured)) return 0;
  return float(c->duration);
}

// ---- Sequence ----

Sequence& Sequence::Append(const TweenHandle& tween) { return Add(Place::End, 0, tween); }
Sequence& Sequence::Join(const TweenHandle& tween) { return Add(Place::WithLast, 0, tween); }
Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) { return Add(Place::At, atSeconds, tween); }

// Nothing is inserted: the sequence just gets longer, so after 0.5 is added to a length of 2, the
// next Append starts at 2.5. A Join still lines up with the last inserted part.
Sequence& Sequence::AppendInterval(float seconds) {
  auto s = Lock();
  if (s && s->Alive()) s->duration += SanitizeSeconds(seconds, "an interval");
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  return InsertCallback(-1, std::move(fn));
}

// A negative time means the end of the sequence, which AppendCallback relies on. The callback is
// carried by a plain core with no duration, owned by the sequence and never given to the manager.
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  auto s = Lock();
  if (!s || !s->Alive() || !fn) return *this;
  auto c = std::make_shared<TweenCore>();
  c->ease = Ease::Linear;
  c->call = MakeCallback(std::move(fn));
  return atSeconds < 0 ? Add(Place::End, 0, TweenHandle(c)) : Add(Place::At, atSeconds, TweenHandle(c));
}

// Checks and adjusts a tween, then hands it over to the sequence. A refused tween is left as it
// was and, if it is still alive, goes on playing by itself.
Sequence& Sequence::Add(Place place, float at, const TweenHandle& tween) {
  auto seqCore = Lock();
  if (!seqCore || !seqCore->Alive() || !seqCore->IsSequence()) return *this;
  auto* seq = static_cast<SequenceCore*>(seqCore.get());
  auto child = tween.Lock();
  if (!child || !child->Alive()) {
    Log::Warning("[Tween] a sequence cannot take a finished, killed or empty tween");
    return *this;
  }
  if (child->inSequence) {
    Log::Warning("[Tween] this tween already belongs to a sequence");
    return *this;
  }
  // The layout assumes a child starts from zero, with its full delay and duration ahead of it.
  if (child->begun || child->delayElapsed > 0) {
    Log::Warning("[Tween] a sequence cannot take a tween that has already started");
    return *this;
  }
  // Climbs from this sequence through its parents. Finding the child among them would mean a loop
  // of ownership and endless recursion during playback.
  for (std::shared_ptr<TweenCore> p = seqCore; p; p = p->parent.lock())
    if (p == child) {
      Log::Warning("[Tween] a sequence cannot contain itself");
      return *this;
    }
  if (child->loops < 0) {
    Log::Warning("[Tween] a tween inside a sequence cannot loop forever; it runs once");
    child->loops = 1;
  }
  // Must be cleared before Insert, which uses duration as seconds when it measures the span.
  if (child->speedBased) {
    Log::Warning("[Tween] a tween inside a sequence cannot be speed-based; reading its speed as a duration");
    child->speedBased = false;
  }
  // From here the manager skips the tween and drops it at the next Compact; the entry made by
  // Insert keeps it alive.
  child->inSequence = true;
  child->parent = seqCore;
  // The first child with a live target lends it to the sequence, so the whole sequence ends with
  // that object unless SetTarget was called on it.
  if (!seq->hasTarget && !seq->targetChosen && child->hasTarget && child->TargetAlive()) seq->SetTarget(child->target);
  double start = place == Place::End ? seq->duration : place == Place::WithLast ? seq->lastStart
                                                                                 : std::max(0.0, double(at));
  // Covers an infinite time passed to Insert; the max above has already turned negative times into
  // 0.
  if (!std::isfinite(start)) start = 0;
  seq->Insert(child, start);
  return *this;
}

// ---- Tweens ----

namespace {

TweenManager* Manager() {
  Engine* e = Engine::Current();
  if (!e) Log::Error("[Tween] no engine is running; nothing is tweened");
  return e ? &e->tweens() : nullptr;
}

}  // namespace

// Common last step of the factories that take a duration. Without a running engine the core is
// dropped and an empty handle comes back, on which chained options do nothing.
TweenHandle Tweens::Launch(const std::shared_ptr<TweenCore>& core, float duration) {
  TweenManager* m = Manager();
  if (!m) return {};
  core->duration = SanitizeSeconds(duration, "a duration");
  m->Add(core);
  return TweenHandle(core);
}

namespace {

template <class T>
std::shared_ptr<TweenCore> MakeValue(std::function<T()> get, std::function<void(T)> set, T end,
                                     const Object* target) {
  auto c = std::make_shared<ValueCore<T>>();
  c->get = std::move(get);
  c->set = std::move(set);
  c->endValue = end;
  c->SetTarget(target);
  return c;
}

// These tweens have no target, so nothing ends them when an object used by the getter or setter is
// destroyed; the caller can tie them with SetTarget.
template <class T>
std::shared_ptr<TweenCore> MakeTo(std::function<T()> get, std::function<void(T)> set, T end) {
  if (!get || !set) {
    Log::Error("[Tween] To needs both a getter and a setter");
    return nullptr;
  }
  return MakeValue<T>(std::move(get), std::move(set), end, nullptr);
}

// Shared by the position, rotation and scale shakes, which differ only in the accessors they pass.
std::shared_ptr<TweenCore> MakeShake(Transform& t, std::function<Vec3()> get, std::function<void(Vec3)> set,
                                     Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  auto c = std::make_shared<ShakeCore>();
  c->get = std::move(get);
  c->set = std::move(set);
  c->strength = strength;
  c->vibrato = std::max(1, vibrato);
  c->randomness = std::isfinite(randomness) ? randomness : 90;
  c->fadeOut = fadeOut;
  // The default OutQuad would bunch the swings at the start; the shape of a shake comes from its
  // keys.
  c->ease = Ease::Linear;
  c->SetTarget(t.gameObject());
  return c;
}

std::shared_ptr<TweenCore> MakePunch(Transform& t, std::function<Vec3()> get, std::function<void(Vec3)> set,
                                     Vec3 punch, int vibrato, float elasticity) {
  auto c = std::make_shared<PunchCore>();
  c->get = std::move(get);
  c->set = std::move(set);
  c->punch = punch;
  c->vibrato = std::max(1, vibrato);
  // Limits the backward swing to at most the size of the forward one.
  c->elasticity = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
  c->ease = Ease::Linear;
  c->SetTarget(t.gameObject());
  return c;
}

}  // namespace

TweenHandle Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration) {
  auto c = MakeTo<float>(std::move(getter), std::move(setter), end);
  return c ? Launch(c, duration) : TweenHandle();
}

TweenHandle Tweens::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                       float duration) {
  auto c = MakeTo<Vec2>(std::move(getter), std::move(setter), end);
  return c ? Launch(c, duration) : TweenHandle();
}

TweenHandle Tweens::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                       float duration) {
  auto c = MakeTo<Vec3>(std::move(getter), std::move(setter), end);
  return c ? Launch(c, duration) : TweenHandle();
}

TweenHandle Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                       float duration) {
  auto c = MakeTo<Color>(std::move(getter), std::move(setter), end);
  return c ? Launch(c, duration) : TweenHandle();
}

// The setters below keep a raw Transform*: the tween targets its GameObject and checks that it is alive
// before every apply.

TweenHandle Tweens::Move(Transform& t, Vec3 end, float duration) {
  Transform* p = &t;
  return Launch(MakeValue<Vec3>([p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, end,
                                t.gameObject()),
                duration);
}

TweenHandle Tweens::MoveX(Transform& t, float x, float duration) {
  Transform* p = &t;
  return Launch(MakeValue<float>([p] { return p->position().x; },
                                 [p](float v) {
                                   // Reads the position afresh on each write and changes one axis,
                                   // so other tweens or code can drive the remaining axes at the
                                   // same time.
                                   Vec3 pos = p->position();
                                   pos.x = v;
                                   p->SetPosition(pos);
                                 },
                                 x, t.gameObject()),
                duration);
}

TweenHandle Tweens::MoveY(Transform& t, float y, float duration) {
  Transform* p = &t;
  return Launch(MakeValue<float>([p] { return p->position().y; },
                                 [p](float v) {
                                   Vec3 pos = p->position();
                                   pos.y = v;
                                   p->SetPosition(pos);
                                 },
                                 y, t.gameObject()),
                duration);
}

TweenHandle Tweens::LocalMove(Transform& t, Vec3 end, float duration) {
  Transform* p = &t;
  return Launch(MakeValue<Vec3>([p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); },
                                end, t.gameObject()),
                duration);
}

TweenHandle Tweens::LocalMoveX(Transform& t, float x, float duration) {
  Transform* p = &t;
  return Launch(MakeValue<float>([p] { return p->localPosition().x; },
                                 [p](float v) {
                                   Vec3 pos = p->localPosition();
                                   pos.x = v;
                                   p->SetLocalPosition(pos);
                                 },
                                 x, t.gameObject()),
                duration);
}

TweenHandle Tweens::LocalMoveY(Transform& t, float y, float duration) {
  Transform* p = &t;
  return Launch(MakeValue<float>([p] { return p->localPosition().y; },
                                 [p](float v) {
                                   Vec3 pos = p->localPosition();
                                   pos.y = v;
                                   p->SetLocalPosition(pos);
                                 },
                                 y, t.gameObject()),
                duration);
}

TweenHandle Tweens::Scale(Transform& t, Vec3 end, float duration) {
  Transform* p = &t;
  return Launch(MakeValue<Vec3>([p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, end,
                                t.gameObject()),
                duration);
}

TweenHandle Tweens::Scale(Transform& t, float end, float duration) { return Scale(t, Vec3{end, end, end}, duration); }

// Blends the three angles as plain numbers and does not look for the shorter way round: from 350
// to 10 it passes through 180.
TweenHandle Tweens::Rotate(Transform& t, Vec3 eulerEnd, float duration) {
  Transform* p = &t;
  return Launch(MakeValue<Vec3>([p] { return p->eulerAngles(); }, [p](Vec3 v) { p->SetEulerAngles(v); },
                                eulerEnd, t.gameObject()),
                duration);
}

TweenHandle Tweens::LocalRotate(Transform& t, Vec3 eulerEnd, float duration) {
  Transform* p = &t;
  return Launch(MakeValue<Vec3>([p] { return p->localEulerAngles(); },
                                [p](Vec3 v) { p->SetLocalEulerAngles(v); }, eulerEnd, t.gameObject()),
                duration);
}

// Uses world positions. Each waypoint is a point the path passes through, and the transform's
// position at the start is added in front of them.
TweenHandle Tweens::Path(Transform& t, std::vector<Vec3> waypoints, float duration, PathType type) {
  if (waypoints.empty()) {
    Log::Error("[Tween] a path needs at least one waypoint");
    return {};
  }
  auto c = std::make_shared<PathCore>();
  c->transform = &t;
  c->waypoints = std::move(waypoints);
  c->type = type;
  c->SetTarget(t.gameObject());
  return Launch(c, duration);
}

TweenHandle Tweens::ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                                  bool fadeOut) {
  Transform* p = &t;
  return Launch(MakeShake(t, [p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); },
                          strength, vibrato, randomness, fadeOut),
                duration);
}

// A single strength shakes x and y and leaves z alone.
TweenHandle Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                                  bool fadeOut) {
  return ShakePosition(t, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

TweenHandle Tweens::ShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                                  bool fadeOut) {
  Transform* p = &t;
  return Launch(MakeShake(t, [p] { return p->localEulerAngles(); }, [p](Vec3 v) { p->SetLocalEulerAngles(v); },
                          strength, vibrato, randomness, fadeOut),
                duration);
}

// A single strength turns about z only.
TweenHandle Tweens::ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                                  bool fadeOut) {
  return ShakeRotation(t, duration, Vec3{0, 0, strength}, vibrato, randomness, fadeOut);
}

TweenHandle Tweens::ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                               bool fadeOut) {
  Transform* p = &t;
  return Launch(MakeShake(t, [p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, strength,
                          vibrato, randomness, fadeOut),
                duration);
}

TweenHandle Tweens::ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness,
                               bool fadeOut) {
  return ShakeScale(t, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

// A power that is not finite becomes 0, which leaves a plain move, and at least one jump is made.
TweenHandle Tweens::Jump(Transform& t, Vec3 end, float jumpPower, int numJumps, float duration) {
  auto c = std::make_shared<JumpCore>();
  c->transform = &t;
  c->endValue = end;
  c->power = std::isfinite(jumpPower) ? jumpPower : 0;
  c->jumps = std::max(1, numJumps);
  c->SetTarget(t.gameObject());
  return Launch(c, duration);
}

TweenHandle Tweens::PunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
  Transform* p = &t;
  return Launch(MakePunch(t, [p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, punch,
                          vibrato, elasticity),
                duration);
}

TweenHandle Tweens::PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
  Transform* p = &t;
  return Launch(MakePunch(t, [p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); },
                          punch, vibrato, elasticity),
                duration);
}

// Has no target, so it ends by running, through its handle or by KillAll, unless SetTarget ties it
// to something.
TweenHandle Tweens::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
  if (!fn) {
    Log::Warning("[Tween] a delayed call without a function is ignored");
    return {};
  }
  // Delayed calls come and go by the hundred in a liquid level: their blocks are reused.
  auto c = std::allocate_shared<TweenCore>(PoolAllocator<TweenCore>());
  c->delay = SanitizeSeconds(delay, "a delay");
  c->ease = Ease::Linear;
  c->call = MakeCallback(std::move(fn));
  c->ignoreTimeScale = ignoreTimeScale;
  // With duration 0, the step that passes the delay goes straight to Finish, which runs the
  // function.
  return Launch(c, 0);
}

// The sequence is registered while still empty and starts at the manager's next Update. Add its
// parts before then, since one with no length finishes on its first step.
Sequence Tweens::NewSequence() {
  TweenManager* m = Manager();
  if (!m) return {};
  auto c = std::make_shared<SequenceCore>();
  c->ease = Ease::Linear;
  m->Add(c);
  return Sequence(c);
}

// Returns how many tweens were ended. With no engine running this is 0, without the error that
// creating a tween logs.
int Tweens::Kill(const Object* target, bool complete) {
  Engine* e = Engine::Current();
  return e ? e->tweens().Kill(target, complete) : 0;
}

// The Transform factories use the GameObject as target, so that is what must be searched for.
int Tweens::Kill(const Transform& t, bool complete) { return Kill(t.gameObject(), complete); }

void Tweens::KillAll(bool complete) {
  if (Engine* e = Engine::Current()) e->tweens().KillAll(complete);
}

bool Tweens::IsTweening(const Object* target) {
  Engine* e = Engine::Current();
  return e && e->tweens().IsTweening(target);
}

// ---- TweenManager ----

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

void TweenManager::Add(const std::shared_ptr<TweenCore>& core) { active_.push_back(core); }

void TweenManager::Update(float scaledDt, float unscaledDt) {
  // While this is above 0, Compact does nothing, so a Kill from a callback cannot shrink active_
  // and upset the indexes below.
  ++updating_;
  // By index up to the count at the start: callbacks may add tweens (they wait for the next frame) or kill
  // any tween; each is held while it runs.
  size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<TweenCore> t = active_[i];
    if (t->inSequence || !t->Alive()) continue;
    if (!t->TargetAlive()) {
      t->MarkKilled();
      continue;
    }
    double dt = t->ignoreTimeScale ? unscaledDt : scaledDt;
    // A negative or non-finite step becomes 0. Advance still runs at 0, so with scaled time
    // stopped a tween without delay begins and OnUpdate keeps firing.
    t->Advance(std::isfinite(dt) && dt > 0 ? dt : 0.0);
  }
  --updating_;
  Compact();
}

// Removes ended tweens and those a sequence has taken over, which live on in its entries.
void TweenManager::Compact() {
  if (updating_ > 0) return;
  std::erase_if(active_, [](const std::shared_ptr<TweenCore>& t) { return !t->Alive() || t->inSequence; });
}

void TweenManager::KillAll(bool complete) {
  // Works on a copy, because callbacks may add tweens and reallocate active_. Tweens added that
  // way are not killed.
  for (auto& t : std::vector<std::shared_ptr<TweenCore>>(active_))
    if (!t->inSequence) t->Kill(complete);
  Compact();
}

// Collects first and kills afterwards, so callbacks cannot disturb the walk over active_. A match
// inside a sequence ends just that child, and the rest of the sequence plays on.
int TweenManager::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  std::vector<std::shared_ptr<TweenCore>> found;
  for (auto& t : active_) {
    if (t->inSequence || !t->Alive()) continue;
    if (t->MatchesTarget(target))
      found.push_back(t);
    else
      t->CollectTarget(target, found);
  }
  int n = 0;
  for (auto& t : found)
    if (t->Alive()) {
      t->Kill(complete);
      ++n;
    }
  Compact();
  return n;
}

// Children of sequences count too, though they are no longer in active_ in their own right.
bool TweenManager::IsTweening(const Object* target) const {
  if (!target) return false;
  std::vector<std::shared_ptr<TweenCore>> found;
  for (auto& t : active_) {
    if (t->inSequence || !t->Alive()) continue;
    if (t->MatchesTarget(target) && t->TargetAlive()) return true;
    t->CollectTarget(target, found);
  }
  return !found.empty();
}

// A sequence counts as one, however many children it has.
size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (auto& t : active_)
    if (!t->inSequence && t->Alive() && t->TargetAlive()) ++n;
  return n;
}

}  // namespace engine
