#pragma once
// Placeholder contract; the tween module fills this in.
namespace engine {
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  void Update(float scaledDt, float unscaledDt);
  void KillAll();
};
}  // namespace engine
