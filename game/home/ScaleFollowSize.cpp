/*
 * Multiplies the starting x scale by height over width over ratio, for all axes: a 1080 by 2400
 * screen gives 1.25.
 */
#include "game/home/ScaleFollowSize.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"

namespace game {

void ScaleFollowSize::Start() {
  const float w = float(engine::Device::ScreenWidth()), h = float(engine::Device::ScreenHeight());
  if (w <= 0 || h <= 0 || ratio == 0) return;
  const float s = (h / w) * transform().localScale().x / ratio;
  transform().SetLocalScale({s, s, s});
}

}  // namespace game
