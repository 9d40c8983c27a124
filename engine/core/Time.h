#pragma once
// Game time (scaled) and real time of the current frame. Read through the static accessors, which answer
// for the running Engine. Inside FixedUpdate, deltaTime() answers the fixed step.

namespace engine {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static double time();          // scaled game time since start
  static double unscaledTime();  // real time since start (frames only; paused time is not counted)
  static double realtimeSinceStartup() { return unscaledTime(); }
  static float timeScale();
  static void SetTimeScale(float s);
  static long frameCount();

  // Longest scaled frame step; a longer real frame is slowed down rather than simulated in one jump.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
  static constexpr float kFixedDeltaTime = 0.02f;
};

struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = Time::kFixedDeltaTime;
  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  float timeScale = 1;
  long frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
