#pragma once
// The logo scene's exit: a fade, a wait for the cross-promotion's full-screen advertisements, then the
// game scene.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class LogoScene : public engine::Component {
 public:
  float duration = 2.0f;
  int nextSceneIndex = 1;

  // Starts the exit (after `duration` seconds of real time).
  void DoAnimate();
  void StartChangeScene() { DoAnimate(); }

  // The cross-promotion bridge the exit waits for. Until the advertising facade is connected, these are
  // empty and read as "no advertisement", so the logo never waits on one.
  struct AdBridge {
    std::function<void()> showBigAd;
    std::function<bool()> isBigAdVisible;
    std::function<bool()> isOpenAdAvailable;
    std::function<void(bool)> showOpenAd;
  };
  static AdBridge& Ads();

  void Awake() override;

 private:
  engine::Routine ShowNextScene();
};

}  // namespace game
