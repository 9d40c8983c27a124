/*
 * Maps world units to output pixels and back for an orthographic view. Both conversions start from
 * PixelRect, which reads the current view on each call, so a resized output needs no notification.
 * Enabling and disabling keep RenderSystem's camera list current, and main searches that list.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Cameras place their viewports inside the view (the whole output unless it is pillarboxed).
Rect OutputView() { return RenderSystem::CurrentView(); }
}  // namespace

Camera* Camera::main() {
  RenderSystem* rs = RenderSystem::Get();
  if (!rs) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : rs->cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    // The strict comparison lets the earlier camera in the list win a depth tie.
    if (!best || c->depth < best->depth) best = c;
  }
  return best;
}

Rect Camera::PixelRect() const {
  Rect v = OutputView();
  // Viewport origin is lower-left; pixels are top-left.
  return {v.x + viewport.x * v.w, v.y + (1 - viewport.y - viewport.h) * v.h, viewport.w * v.w, viewport.h * v.h};
}

// The clamp avoids dividing by zero. A 600 pixel high rect with orthographicSize 5 gives 60 pixels
// per unit.
float Camera::PixelsPerUnit() const {
  float size = std::max(orthographicSize, 1e-4f);
  return PixelRect().h / (2 * size);
}

float Camera::HalfWidth() const { return PixelRect().w / PixelsPerUnit() / 2; }

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  Rect r = PixelRect();
  float ppu = PixelsPerUnit();
  Vec3 c = const_cast<Camera*>(this)->transform().position();
  return {r.x + r.w / 2 + (world.x - c.x) * ppu, r.y + r.h / 2 - (world.y - c.y) * ppu};
}

// Inverse of WorldToScreenPoint; z is returned as 0.
Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Rect r = PixelRect();
  float ppu = PixelsPerUnit();
  Vec3 c = const_cast<Camera*>(this)->transform().position();
  return {c.x + (screen.x - r.x - r.w / 2) / ppu, c.y - (screen.y - r.y - r.h / 2) / ppu, 0};
}

void Camera::OnEnable() {
  if (auto* rs = RenderSystem::Get()) rs->AddCamera(this);
}

void Camera::OnDisable() {
  if (auto* rs = RenderSystem::Get()) rs->RemoveCamera(this);
}

}  // namespace engine
