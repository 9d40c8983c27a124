#pragma once
// Base of everything a camera draws in the world: sprites, lines, trails, text meshes, particles.
// Order: sorting layer, then order in layer, then depth (greater z first: further from the camera).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Renderer;

struct RenderContext {
  Renderer* renderer = nullptr;
  const Camera* camera = nullptr;
  float ppu = 100;     // screen pixels per world unit
  Vec2 camPos;         // world position of the camera
  Vec2 screenCenter;   // pixel centre of the camera's viewport (in the bound target's pixels)
  Vec2 ToScreen(Vec2 world) const {
    return {screenCenter.x + (world.x - camPos.x) * ppu, screenCenter.y - (world.y - camPos.y) * ppu};
  }
};

// Named sorting layers in drawing order.
class SortingLayers {
 public:
  static int Order(const std::string& name);  // unknown names draw with "Default"
  static void Set(const std::vector<std::string>& namesInOrder);
};

// How a renderable meets the sprite masks whose range covers it (see SpriteMask).
enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

class Renderable : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  bool visible = true;  // the familiar `enabled` of a renderer is the component's own enabled flag
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  virtual void Draw(const RenderContext& ctx) = 0;
  // Once a frame after LateUpdate (not while the application is paused), drawn or not: trails sample
  // their object here, particles simulate.
  virtual void AfterUpdate() {}

  // Subclasses that override these call them.
  void OnEnable() override;
  void OnDisable() override;
  int sortingLayerOrder() const { return SortingLayers::Order(sortingLayerName); }
};

}  // namespace engine
