/*
 * Sizes an orthographic camera from the view's aspect: Start fits once, and LateUpdate fits again
 * when width or height moves over half a unit from fitted_.
 */
#include "game/core/FixSizeCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace game {

float FixSizeCamera::OrthographicSizeFor(float w, float h, float horizonSize) {
  // With horizonSize 3, a 720 by 1280 view gives 1280 / 720 * 3 = 5.33; zero width skips the
  // division.
  return w > 0 ? h / w * horizonSize : horizonSize;
}

void FixSizeCamera::Start() { Fit(); }

void FixSizeCamera::Fit() {
  auto* cam = GetComponent<engine::Camera>();
  auto* rs = engine::RenderSystem::Get();
  if (!cam || !rs || !rs->renderer()) return;
  engine::Rect v = rs->ViewRect();
  fitted_ = {v.w, v.h};
  cam->orthographicSize = OrthographicSizeFor(v.w, v.h, horizonSize);
}

void FixSizeCamera::LateUpdate() {
  auto* rs = engine::RenderSystem::Get();
  if (!rs || !rs->renderer()) return;
  engine::Rect v = rs->ViewRect();
  if (std::fabs(v.w - fitted_.x) > 0.5f || std::fabs(v.h - fitted_.y) > 0.5f) Fit();
}

}  // namespace game
