#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderSystem* RenderSystem::Get() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<RenderSystem>() : nullptr;
}

RenderSystem* RenderSystem::Install(Engine& engine, Renderer* renderer) {
  return engine.AddSystem(std::make_unique<RenderSystem>(renderer));
}

void RenderSystem::AddCamera(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void RenderSystem::RemoveCamera(Camera* c) { std::erase(cameras_, c); }
void RenderSystem::AddRenderable(Renderable* r) {
  if (std::find(renderables_.begin(), renderables_.end(), r) == renderables_.end()) renderables_.push_back(r);
}
void RenderSystem::RemoveRenderable(Renderable* r) { std::erase(renderables_, r); }

void RenderSystem::OnComponentRemoved(Component* c) {
  if (auto* cam = dynamic_cast<Camera*>(c)) RemoveCamera(cam);
  if (auto* r = dynamic_cast<Renderable*>(c)) RemoveRenderable(r);
}

int RenderSystem::AddOverlay(int order, Overlay draw) {
  int id = nextOverlay_++;
  overlays_.push_back({id, order, std::move(draw)});
  std::stable_sort(overlays_.begin(), overlays_.end(), [](auto& a, auto& b) { return a.order < b.order; });
  return id;
}

void RenderSystem::RemoveOverlay(int id) {
  std::erase_if(overlays_, [id](auto& o) { return o.id == id; });
}

void RenderSystem::Render() {
  if (!renderer_) return;
  std::vector<Camera*> cams;
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

  Color bg = clearColor;
  for (Camera* c : cams)
    if (c->clearColor) {
      bg = c->backgroundColor;
      break;
    }
  renderer_->Clear(bg);

  for (Camera* cam : cams) {
    RenderContext ctx;
    ctx.renderer = renderer_;
    ctx.camera = cam;
    ctx.ppu = cam->PixelsPerUnit();
    Vec3 p = cam->transform().position();
    ctx.camPos = {p.x, p.y};
    Rect pr = cam->PixelRect();
    ctx.screenCenter = {pr.x + pr.w / 2, pr.y + pr.h / 2};

    struct Item {
      Renderable* r;
      int layer, order;
      float z;
    };
    std::vector<Item> items;
    items.reserve(renderables_.size());
    for (Renderable* r : renderables_) {
      if (!r->visible || !r->isActiveAndEnabled()) continue;
      if (!(cam->cullingMask & (1u << r->gameObject()->layer()))) continue;
      items.push_back({r, r->sortingLayerOrder(), r->sortingOrder, r->transform().position().z});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.order != b.order) return a.order < b.order;
      return a.z > b.z;
    });
    for (auto& it : items) Engine::SafeCall("Draw", it.r, [&] { it.r->Draw(ctx); });
  }

  // Overlays may remove themselves while drawing: walk a copy.
  auto overlays = overlays_;
  for (auto& o : overlays) Engine::SafeCall("overlay", nullptr, [&] { o.draw(*renderer_); });
}

}  // namespace engine
