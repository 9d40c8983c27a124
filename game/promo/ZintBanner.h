#pragma once
// A sibling product's banner that is never shown: it switches itself off whenever it is switched on. Its
// link and close operations stay for authored events.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class ZintBanner : public engine::Component {
 public:
  engine::Handle<engine::GameObject> Zint;
  engine::Handle<engine::GameObject> closebtn;
  std::string appId;

  void OpenLink();
  void Close();

 protected:
  void OnEnable() override;
};

}  // namespace game
