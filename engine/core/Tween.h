#pragma once
// Tweens: values and transforms animated over time with easing, delays, loops and callbacks, plus
// delayed calls and simple sequences. The running Engine owns a TweenManager and updates it once a frame
// after the routines; the static Tweens facade creates tweens on it.
//
// A tween that has a target (every transform tween targets its GameObject; others by SetTarget) dies
// silently as soon as the target is destroyed or being destroyed: no more applies, no callbacks.
//
// Handles are weak: a handle to a finished or killed tween (or an empty one) does nothing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Math.h"

namespace engine {

class Object;
class Transform;
class TweenCore;
class TweenManager;

enum class LoopType {
  Restart,      // every loop runs from the start again
  Yoyo,         // odd loops run backwards
  Incremental,  // every loop continues from where the last one ended
};

enum class PathType { CatmullRom, Linear };

class TweenHandle {
 public:
  TweenHandle() = default;

  // Options. Set them before the tween starts (and before adding it to a sequence); start values,
  // relative ends and speed-based durations are fixed when the tween starts, after its delay.
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetEase(Ease ease, float overshoot);  // overshoot shapes the Back curves
  TweenHandle& SetEase(EaseFunction curve);
  TweenHandle& SetDelay(float seconds);
  // count: number of runs (1 = once, -1 = forever).
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  // The end value is an offset from the start value.
  TweenHandle& SetRelative(bool relative = true);
  // The duration given at creation is a speed in units per second.
  TweenHandle& SetSpeedBased(bool speedBased = true);
  // true: runs on real time (ignores the time scale).
  TweenHandle& SetUpdate(bool ignoreTimeScale);
  // Kill-by-target key; the tween dies with it. nullptr clears the target.
  TweenHandle& SetTarget(const Object* target);

  // Callbacks run behind a catch-and-log boundary: one that throws kills its tween.
  TweenHandle& OnStart(std::function<void()> fn);     // once, when the delay has passed
  TweenHandle& OnUpdate(std::function<void()> fn);    // every frame the tween applies a value
  TweenHandle& OnComplete(std::function<void()> fn);  // once, when it reaches its end
  TweenHandle& OnKill(std::function<void()> fn);      // once, when it is killed or completes

  // complete: jump to the end first (OnComplete runs).
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  bool IsActive() const;
  bool IsPlaying() const;
  // Seconds played, after the delay, over all loops.
  float Elapsed() const;
  // Seconds of one loop (for speed-based tweens: known once started).
  float Duration() const;
  explicit operator bool() const { return IsActive(); }

 protected:
  friend class Tweens;
  friend class Sequence;
  explicit TweenHandle(const std::shared_ptr<TweenCore>& core) : core_(core) {}
  std::shared_ptr<TweenCore> Lock() const { return core_.lock(); }
  std::weak_ptr<TweenCore> core_;
};

// Tweens and callbacks laid out on one timeline. Add tweens before the sequence starts; a tween added to
// a sequence is played by it (not on its own) and must not have started yet. Sequences loop by restarting
// (Yoyo and Incremental read as Restart); children keep the start values they captured the first time.
// Unless SetTarget was called on it, a sequence takes the target of the first part added that has one,
// so that it dies with the object it animates; a part whose own target dies is skipped.
class Sequence : public TweenHandle {
 public:
  Sequence() = default;
  // At the current end of the timeline.
  Sequence& Append(const TweenHandle& tween);
  // At the start of the tween added last.
  Sequence& Join(const TweenHandle& tween);
  Sequence& Insert(float atSeconds, const TweenHandle& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

 private:
  friend class Tweens;
  explicit Sequence(const std::shared_ptr<TweenCore>& core) : TweenHandle(core) {}
  enum class Place { End, WithLast, At };
  Sequence& Add(Place place, float at, const TweenHandle& tween);
};

// Creates tweens on the running engine's manager. Without a running engine they log and answer empty
// handles.
class Tweens {
 public:
  static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end,
                        float duration);
  static TweenHandle To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                        float duration);
  static TweenHandle To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                        float duration);
  static TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                        float duration);

  // Transform tweens; each targets the transform's GameObject.
  static TweenHandle Move(Transform& t, Vec3 end, float duration);  // world position
  static TweenHandle MoveX(Transform& t, float x, float duration);
  static TweenHandle MoveY(Transform& t, float y, float duration);
  static TweenHandle LocalMove(Transform& t, Vec3 end, float duration);
  static TweenHandle LocalMoveX(Transform& t, float x, float duration);
  static TweenHandle LocalMoveY(Transform& t, float y, float duration);
  static TweenHandle Scale(Transform& t, Vec3 end, float duration);  // local scale
  static TweenHandle Scale(Transform& t, float end, float duration);
  static TweenHandle Rotate(Transform& t, Vec3 eulerEnd, float duration);  // world Euler degrees
  static TweenHandle LocalRotate(Transform& t, Vec3 eulerEnd, float duration);
  // From the current world position through every waypoint (world positions), ending on the last one,
  // at even speed along the curve.
  static TweenHandle Path(Transform& t, std::vector<Vec3> waypoints, float duration,
                          PathType type = PathType::CatmullRom);
  // Shakes the local value around its start and returns to it. strength: the largest offset per axis
  // (degrees for rotation); vibrato: shakes per second; randomness: 0..180 degrees of direction change.
  static TweenHandle ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                                   float randomness = 90, bool fadeOut = true);
  static TweenHandle ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                                   float randomness = 90, bool fadeOut = true);  // in x and y
  static TweenHandle ShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                                   float randomness = 90, bool fadeOut = true);
  static TweenHandle ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10,
                                   float randomness = 90, bool fadeOut = true);  // about z
  static TweenHandle ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);
  static TweenHandle ShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);  // in x and y
  // Hops to the world position end: numJumps arcs, each jumpPower high.
  static TweenHandle Jump(Transform& t, Vec3 end, float jumpPower, int numJumps, float duration);
  // Springs the local value by punch and back to its start, vibrato swings, elasticity 0..1 for how far
  // it swings past the start.
  static TweenHandle PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                                float elasticity = 1);
  static TweenHandle PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                                   float elasticity = 1);

  // fn runs once after delay seconds (of real time unless ignoreTimeScale is false).
  static TweenHandle DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);
  static Sequence NewSequence();

  // Kills the tweens (also inside sequences) whose target is target; answers how many.
  static int Kill(const Object* target, bool complete = false);
  static int Kill(const Transform& t, bool complete = false);  // its GameObject's
  static void KillAll(bool complete = false);
  static bool IsTweening(const Object* target);

 private:
  static TweenHandle Launch(const std::shared_ptr<TweenCore>& core, float duration);
};

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Once a frame. Tweens created meanwhile (by callbacks) first advance on the next frame.
  void Update(float scaledDt, float unscaledDt);
  void KillAll(bool complete = false);
  int Kill(const Object* target, bool complete = false);
  bool IsTweening(const Object* target) const;
  // Live tweens and sequences that play on their own (not the children of a sequence).
  size_t ActiveCount() const;

  // Internal, for the facade: starts playing core.
  void Add(const std::shared_ptr<TweenCore>& core);

 private:
  void Compact();
  std::vector<std::shared_ptr<TweenCore>> active_;
  int updating_ = 0;
};

}  // namespace engine
