#pragma once
// A panel helper: an action a moment after the panel shows, another at once when it hides, and one for
// the end of its opening animation.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Tween.h"

namespace game {

class OnEnableScriptLeaderboard : public engine::Component {
 public:
  std::function<void()> InvokeFunc, InvokeDisFunc, OnAnimCompleteEvent;
  float DelayTime = 0;

  void OnCompleteScene();
  void DestroyObject();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::TweenHandle pending_;
};

}  // namespace game
