#pragma once
// The selected skin's running frames in the menus: one frame every 1/12 s of game time, looping.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/characters/hero/HeroLoader.h"

namespace engine {
class ImageFrameLoop;
}

namespace game {

class HeroShopLoader : public HeroLoader {
 public:
  static constexpr float kFps = 12;

  std::vector<std::string> spr;
  int indexCount = -1;
  engine::Handle<engine::ImageFrameLoop> runAnim;

  void SkinChanged() override;
  void Update() override;
};

}  // namespace game
