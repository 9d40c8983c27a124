#pragma once
// The notice that lives are unlimited for a while (a gift, or the out-of-hearts moment of one story
// scenario). It changes nothing itself: whoever granted the immunity has already credited it.
#include "engine/core/Object.h"
#include "game/ui/HeroPanel.h"

namespace engine {
class GameObject;
}

namespace game {

class NoInternetPanel;
class RippleButton;

class ImmuneLifePopup : public HeroPanel {
 public:
  static constexpr float kPopTime = 0.3f;

  engine::Handle<RippleButton> okButton;
  engine::Handle<RippleButton> cancelButton;
  engine::Handle<NoInternetPanel> noInternetPanel;
  engine::Handle<engine::GameObject> content;

  void Show(const PanelData& data = {}, bool isDuplicated = false) override;
  // The confirm handler; confirming has nothing to do.
  void OnButtonDongYClick() {}

  // Hides through the panel manager when in front, so the stack forgets it too.
  void Close();

  void Awake() override;
};

}  // namespace game
