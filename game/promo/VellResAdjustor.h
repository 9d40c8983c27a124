#pragma once
// Places objects by the screen's aspect ratio (width / height): every entry whose range holds it
// (bounds included) moves its object to its position (an interface element to that anchored position).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class VellResAdjustor : public engine::Component {
 public:
  struct AspectData {
    engine::Vec2 range{0, 0};  // minimum and maximum aspect ratio
    engine::Handle<engine::GameObject> objToPlace;
    engine::Vec3 pos{0, 0, 0};
  };
  std::vector<AspectData> listOfAspectData;

  static float Aspect();
  void Start() override;
};

}  // namespace game
