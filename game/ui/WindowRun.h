#pragma once
// A strip of pictures scrolling left forever: a part that leaves on the left goes behind the last one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class GameObject;
}  // namespace engine

namespace game {

class WindowRun : public engine::Component {
 public:
  engine::Handle<engine::RectTransform> rect;
  std::vector<engine::Handle<engine::GameObject>> trans;
  float size = 0;
  float speed = 0;
  float distance = 0;

  void Awake() override;
  void Update() override;
};

}  // namespace game
