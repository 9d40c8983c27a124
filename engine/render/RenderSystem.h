#pragma once
// Draws the frame: every camera (by depth) with its renderables, then every screen-space canvas.
#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Camera;
class Renderable;
class Renderer;

class RenderSystem : public System {
 public:
  explicit RenderSystem(Renderer* renderer) : renderer_(renderer) {}
  static RenderSystem* Get();
  static RenderSystem* Install(Engine& engine, Renderer* renderer);

  Renderer* renderer() const { return renderer_; }
  Color clearColor{0.16f, 0.13f, 0.2f, 1};

  void Render() override;
  void OnComponentRemoved(Component* c) override;

  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);
  void AddRenderable(Renderable* r);
  void RemoveRenderable(Renderable* r);
  const std::vector<Camera*>& cameras() const { return cameras_; }

  // Drawn after the world, in order (UI canvases register here).
  using Overlay = std::function<void(Renderer&)>;
  int AddOverlay(int order, Overlay draw);
  void RemoveOverlay(int id);

 private:
  Renderer* renderer_;
  std::vector<Camera*> cameras_;
  std::vector<Renderable*> renderables_;
  struct OverlayEntry {
    int id, order;
    Overlay draw;
  };
  std::vector<OverlayEntry> overlays_;
  int nextOverlay_ = 1;
};

}  // namespace engine
