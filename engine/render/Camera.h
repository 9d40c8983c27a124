#pragma once
// Orthographic camera. orthographicSize is half the visible height in world units; several cameras draw
// in order of depth, each showing the layers of its culling mask.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5.0f;
  float depth = 0;
  uint32_t cullingMask = 0xffffffffu;
  bool clearColor = true;  // the lowest-depth camera that clears paints the background
  Color backgroundColor{0.16f, 0.13f, 0.2f, 1};
  // Viewport in normalised screen coordinates (0..1, origin lower-left).
  Rect viewport{0, 0, 1, 1};
  // Drawn as if standing this far (world units) from where it is: a shake that moves the picture only,
  // so pointer conversions, and with them every touch, stay where the player aims.
  Vec2 renderOffset{0, 0};

  // The first enabled camera tagged "MainCamera", else the lowest-depth enabled camera.
  static Camera* main();

  // Screen pixels (origin top-left, y down) <-> world units, for the current output size.
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  float PixelsPerUnit() const;
  // Visible half-width in world units.
  float HalfWidth() const;
  Rect PixelRect() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
