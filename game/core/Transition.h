#pragma once
// The full-screen fade between scenes: fade to the mask colour, call the enter callback, fade back, call
// the exit callback. Built from "Prefabs/Transition/Transition" on first use and kept across scene loads.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/SingletonResourcesAlive.h"

namespace engine {
class Image;
}

namespace game {

class Transition : public SingletonResourcesAlive<Transition> {
 public:
  enum class TransitionType { Enter = 1, Exit = 2 };

  engine::Color maskColor{0, 0, 0, 1};
  float fadeDuration = 0.3f;
  engine::Handle<engine::Image> background;
  bool transitionRunning = false;

  // Ignored (neither callback runs) while a transition runs or when there is no background.
  void StartTransition(std::function<void()> transitionEnterCallback, std::function<void()> transitionExitCallback,
                       float enterDelayTime, float exitDelayTime);

 protected:
  void OnAwake() override;

 private:
  void RequestPhase(TransitionType type, float delay, std::function<void()> callback, float nextDelay,
                    std::function<void()> nextCallback);
  void RunPhase(TransitionType type, std::function<void()> callback, float nextDelay,
                std::function<void()> nextCallback);
};

// Shorthand available to any component.
struct MonoBehaviorExtension {
  static void DoTransition(engine::Component* component, std::function<void()> transitionEnterCallback,
                           std::function<void()> transitionExitCallback, float enterDelayTime = 0,
                           float exitDelayTime = 0);
};

}  // namespace game
