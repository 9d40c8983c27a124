/*
 * Sets the orthographic size once, at start, so a later change of screen size is not followed.
 */
#include "game/core/FixSizeCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace game {

float FixSizeCamera::OrthographicSizeFor(float w, float h, float horizonSize) {
  // A 1080 by 1920 screen with horizonSize 3 gives about 5.33; a zero width avoids the division.
  return w > 0 ? h / w * horizonSize : horizonSize;
}

void FixSizeCamera::Start() {
  auto* cam = GetComponent<engine::Camera>();
  auto* rs = engine::RenderSystem::Get();
  if (!cam || !rs || !rs->renderer()) return;
  cam->orthographicSize = OrthographicSizeFor(float(rs->renderer()->Width()), float(rs->renderer()->Height()), horizonSize);
}

}  // namespace game
