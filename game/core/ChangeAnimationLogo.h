#pragma once
// Fills the logo's loading bar (0 -> 0.8, a pause, 0.9 -> 1), then starts the logo scene's exit once.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace game {

class LogoScene;

class ChangeAnimationLogo : public engine::Component {
 public:
  engine::Handle<LogoScene> eventLogo;
  engine::Handle<engine::Image> loadingImg;

  void Awake() override;

 private:
  void SetFill(float v);
  bool exitStarted_ = false;
};

}  // namespace game
