#pragma once
// A guest's picture: the hero skin's portrait while it stands, its running frames while it walks.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

struct SkinInfo;

class GuestAnimController : public engine::Component {
 public:
  static constexpr float kFrameTime = 1.0f / 12.0f;

  engine::Handle<engine::SpriteRenderer> renderer;  // found on the object or its children when unset
  std::string icon;                                 // of the skin shown
  std::vector<std::string> runAnim;
  int indexCount = -1;                              // current run frame

  // Looks the skin up in the hero catalogue and starts over from its first frame. False (and the
  // picture left alone) for a skin the catalogue does not have.
  bool SkinChanged(int hero, int index);
  void SetSkin(const SkinInfo& skin);
  void Idle();
  void Run();
  void Clear();
  bool running() const { return running_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override { running_ = false; }

 private:
  void ShowFrame();
  bool running_ = false;
  float timer_ = 0;
};

}  // namespace game
