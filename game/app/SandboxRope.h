#pragma once
// The engine showcase's rope: a chain of small bodies on hinge joints, hanging from this object, with a
// crate at its end, drawn as one line through the links.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class LineRenderer;
}

namespace game {

class SandboxRope : public engine::Component {
 public:
  int linkCount = 10;
  float linkLength = 0.18f;
  std::string endTemplate = "Sandbox/Crate";
  float startAngle = 35;  // degrees from straight down, so it swings

  void Start() override;
  void LateUpdate() override;

 private:
  std::vector<engine::Handle<engine::GameObject>> links_;
  engine::Handle<engine::LineRenderer> line_;
};

// A button that drops another ball from the top and bursts the particles.
class SandboxDropper : public engine::Component {
 public:
  engine::Handle<engine::GameObject> burst;
  std::string dropTemplate = "Sandbox/Ball";

  void Start() override;
  void Drop();
};

}  // namespace game
