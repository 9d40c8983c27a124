#pragma once
// Draws the frame: every camera (by depth, clipped to its viewport) with the renderables its culling mask
// shows, sorted by sorting layer, order in layer, then z; then every screen-space overlay (UI canvases).
// The lowest-depth camera that clears paints the whole screen with its background; cameras above it
// draw over what is there (an overlay camera needs no special flag).
//
// Also drives the renderables' AfterUpdate (trails, particles) once a frame after LateUpdate.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Camera;
class Renderable;
class Renderer;
class SpriteMask;
class Texture;
struct RenderContext;

class RenderSystem : public System {
 public:
  explicit RenderSystem(Renderer* renderer);
  ~RenderSystem() override;
  static RenderSystem* Get();
  // Also picks up cameras, renderables and masks that were enabled before it existed.
  static RenderSystem* Install(Engine& engine, Renderer* renderer);

  Renderer* renderer() const { return renderer_; }
  Color clearColor{0.16f, 0.13f, 0.2f, 1};  // when no camera clears
  // false: Render does nothing (no clear, no cameras, no overlays); AfterUpdate still runs.
  bool drawFrames = true;

  void AfterUpdate() override;
  void Render() override;
  void OnComponentRemoved(Component* c) override;

  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);
  void AddRenderable(Renderable* r);
  void RemoveRenderable(Renderable* r);
  void AddMask(SpriteMask* m);
  void RemoveMask(SpriteMask* m);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Renderable*>& renderables() const { return renderables_; }

  // Drawn after the world, in order (UI canvases register here).
  using Overlay = std::function<void(Renderer&)>;
  int AddOverlay(int order, Overlay draw);
  void RemoveOverlay(int id);

 private:
  struct Item;
  struct MaskInfo;
  struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
  };
  void DrawCamera(Camera* cam);
  void DrawItem(Renderable* r, const RenderContext& ctx);
  void DrawMasked(const RenderContext& ctx, const std::vector<Item>& items, size_t begin, size_t end,
                  const std::vector<int>& maskSet, const std::vector<MaskInfo>& masks, bool inside, PixelBox cam);
  bool EnsureMaskTargets(int w, int h);

  Renderer* renderer_;
  std::vector<Camera*> cameras_;
  std::vector<Renderable*> renderables_;
  std::vector<SpriteMask*> masks_;
  struct OverlayEntry {
    int id, order;
    Overlay draw;
  };
  std::vector<OverlayEntry> overlays_;
  int nextOverlay_ = 1;
  // Screen copy and the two mask images, grown to the largest masked box seen.
  std::unique_ptr<Texture> maskTargets_[3];
};

}  // namespace engine
