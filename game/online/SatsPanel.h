#pragma once
// One sats panel on the online services' canvas: its card pops in when shown, and each of its close
// buttons hides it. The account controller shows it by activating its object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class RippleButton;

class SatsPanel : public engine::Component {
 public:
  static constexpr float kPopTime = 0.25f;

  engine::Handle<engine::GameObject> card;  // optional: the part that pops in
  std::vector<engine::Handle<RippleButton>> closeButtons;

  bool IsOpen() const;
  void Open();
  void Close();

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace game
