/*
 * Turns registered cameras, renderables and masks into draw calls. The lists hold raw pointers
 * that the system does not own, so a component has to leave them before it is freed. Render clears
 * once, then DrawCamera gathers, sorts and groups the items for each enabled camera; plain items
 * go to DrawItem, masked runs to DrawMasked, and overlays come last. These steps share the
 * renderer's clip stack and bound target, so a pushed clip must be popped and the screen bound
 * again before the next step.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Texture.h"

namespace engine {

// Sort keys are copied out once per camera, so comparisons need no layer lookup by name.
struct RenderSystem::Item {
  Renderable* r;
  int layer, order;
  float z;
};

struct RenderSystem::MaskInfo {
  SpriteMask* mask;
  PixelBox box;      // whole pixels, inside the camera's viewport
  Rect exact;        // the quad's bounds (top-left based), for the clip-rectangle path
  bool rect = false;  // an axis-aligned rectangle
};

RenderSystem::RenderSystem(Renderer* renderer) : renderer_(renderer) {}
RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Get() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<RenderSystem>() : nullptr;
}

// The Add methods ignore pointers already listed, so a component that has also registered itself
// is still drawn once.
RenderSystem* RenderSystem::Install(Engine& engine, Renderer* renderer) {
  RenderSystem* rs = engine.AddSystem(std::make_unique<RenderSystem>(renderer));
  for (Camera* c : engine.FindObjectsOfType<Camera>()) rs->AddCamera(c);
  for (Renderable* r : engine.FindObjectsOfType<Renderable>()) rs->AddRenderable(r);
  for (SpriteMask* m : engine.FindObjectsOfType<SpriteMask>()) rs->AddMask(m);
  return rs;
}

void RenderSystem::AddCamera(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void RenderSystem::RemoveCamera(Camera* c) { std::erase(cameras_, c); }
void RenderSystem::AddRenderable(Renderable* r) {
  if (std::find(renderables_.begin(), renderables_.end(), r) == renderables_.end()) renderables_.push_back(r);
}
void RenderSystem::RemoveRenderable(Renderable* r) { std::erase(renderables_, r); }
void RenderSystem::AddMask(SpriteMask* m) {
  if (std::find(masks_.begin(), masks_.end(), m) == masks_.end()) masks_.push_back(m);
}
void RenderSystem::RemoveMask(SpriteMask* m) { std::erase(masks_, m); }

// Erasing a pointer that is not listed does nothing, so a component that already unregistered may
// pass through here again.
void RenderSystem::OnComponentRemoved(Component* c) {
  if (auto* cam = dynamic_cast<Camera*>(c)) RemoveCamera(cam);
  if (auto* r = dynamic_cast<Renderable*>(c)) RemoveRenderable(r);
  if (auto* m = dynamic_cast<SpriteMask*>(c)) RemoveMask(m);
}

// Ids count up and are not reused after removal. The stable sort keeps equal orders in
// registration order: adding order 0 to {0, 5} puts it second.
int RenderSystem::AddOverlay(int order, Overlay draw) {
  int id = nextOverlay_++;
  overlays_.push_back({id, order, std::move(draw)});
  std::stable_sort(overlays_.begin(), overlays_.end(), [](auto& a, auto& b) { return a.order < b.order; });
  return id;
}

void RenderSystem::RemoveOverlay(int id) {
  std::erase_if(overlays_, [id](auto& o) { return o.id == id; });
}

void RenderSystem::AfterUpdate() {
  // A hook may disable or destroy renderables (its own or others): walk handles.
  std::vector<Handle<Renderable>> list(renderables_.begin(), renderables_.end());
  for (auto& h : list) {
    Renderable* r = h.Get();
    // Tested right before the call, since an earlier hook in this pass may have changed the
    // answer. The visible flag plays no part here.
    if (!r || r->IsDestroying() || !r->isActiveAndEnabled()) continue;
    Engine::SafeCall("AfterUpdate", r, [&] { r->AfterUpdate(); });
  }
}

void RenderSystem::Render() {
  if (!renderer_ || !drawFrames) return;
  std::vector<Camera*> cams;
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

  Color bg = clearColor;
  // Cameras are in depth order, so the first that clears wins: with depths -1 (no clear), 0 (blue)
  // and 5 (red), the screen turns blue.
  for (Camera* c : cams)
    if (c->clearColor) {
      bg = c->backgroundColor;
      break;
    }
  bg.a = 1;  // the screen stays opaque (mask composition adds screen copies back)
  renderer_->SetBlendMode(BlendMode::Normal);
  renderer_->Clear(bg);

  for (Camera* cam : cams) DrawCamera(cam);

  // Overlays may remove themselves while drawing: walk a copy.
  renderer_->SetBlendMode(BlendMode::Normal);
  // Overlays added or removed during this pass take effect at the next Render.
  auto overlays = overlays_;
  for (auto& o : overlays) Engine::SafeCall("overlay", nullptr, [&] { o.draw(*renderer_); });
}

void RenderSystem::DrawItem(Renderable* r, const RenderContext& ctx) {
  // The previous item may have left another blend mode set.
  renderer_->SetBlendMode(BlendMode::Normal);
  Engine::SafeCall("Draw", r, [&] { r->Draw(ctx); });
}

void RenderSystem::DrawCamera(Camera* cam) {
  RenderContext ctx;
  ctx.renderer = renderer_;
  ctx.camera = cam;
  ctx.ppu = cam->PixelsPerUnit();
  Vec3 p = cam->transform().position();
  ctx.camPos = {p.x, p.y};
  Rect pr = cam->PixelRect();
  // Taken from the unclipped viewport, so one hanging off the screen is cropped without shifting
  // its picture.
  ctx.screenCenter = {pr.x + pr.w / 2, pr.y + pr.h / 2};
  // Edges are rounded, not sizes, so adjoining viewports share a border: 0..100.5 and 100.5..201
  // both meet at 101.
  PixelBox camBox{int(std::lround(pr.x)), int(std::lround(pr.y)), int(std::lround(pr.x + pr.w)),
                  int(std::lround(pr.y + pr.h))};
  camBox.x0 = std::max(camBox.x0, 0);
  camBox.y0 = std::max(camBox.y0, 0);
  camBox.x1 = std::min(camBox.x1, renderer_->Width());
  camBox.y1 = std::min(camBox.y1, renderer_->Height());
  if (camBox.Empty()) return;
  // Layer n tests bit n of the mask; the & 31 keeps the shift within 32 bits.
  auto shows = [cam](const Component* c) { return (cam->cullingMask >> (c->gameObject()->layer() & 31)) & 1u; };

  std::vector<Item> items;
  items.reserve(renderables_.size());
  for (Renderable* r : renderables_) {
    if (!r->visible || !r->isActiveAndEnabled() || !shows(r)) continue;
    items.push_back({r, r->sortingLayerOrder(), r->sortingOrder, r->transform().position().z});
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.z > b.z;
  });

  std::vector<MaskInfo> masks;
  for (SpriteMask* m : masks_) {
    if (!m->isActiveAndEnabled() || !shows(m)) continue;
    Vec2 c[4];
    if (!m->ScreenCorners(ctx, c)) continue;
    float x0 = c[0].x, y0 = c[0].y, x1 = x0, y1 = y0;
    for (Vec2 q : c) {
      x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
      x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    // Clamps while still a float, because converting a float beyond int's range is undefined.
    auto clampi = [](float v, int lo, int hi) { return int(std::clamp(v, float(lo), float(hi))); };
    // Rounds outward so partly covered edge pixels stay in: 10.3..20.2 becomes 10..21. A mask
    // outside the viewport collapses to an empty box but keeps its index.
    PixelBox b{clampi(std::floor(x0), camBox.x0, camBox.x1), clampi(std::floor(y0), camBox.y0, camBox.y1),
               clampi(std::ceil(x1), camBox.x0, camBox.x1), clampi(std::ceil(y1), camBox.y0, camBox.y1)};
    masks.push_back({m, b, Rect{x0, y0, x1 - x0, y1 - y0}, m->IsAxisAlignedRect(ctx)});
  }

  renderer_->PushClip({float(camBox.x0), float(camBox.y0), float(camBox.x1 - camBox.x0), float(camBox.y1 - camBox.y0)});
  std::vector<int> set, next;
  // Indices come out ascending, so two sets can be compared with a plain !=.
  auto masksFor = [&](const Item& it, std::vector<int>& out) {
    out.clear();
    for (size_t k = 0; k < masks.size(); ++k)
      if (masks[k].mask->Affects(it.layer, it.order)) out.push_back(int(k));
  };
  for (size_t i = 0; i < items.size();) {
    SpriteMaskInteraction mode = items[i].r->maskInteraction;
    if (mode == SpriteMaskInteraction::None) {
      DrawItem(items[i].r, ctx);
      ++i;
      continue;
    }
    // Composing costs a screen copy, so adjacent items with the same mode and mask set share one
    // pass. Only neighbours are joined, which preserves the sorted order.
    masksFor(items[i], set);
    size_t j = i + 1;
    while (j < items.size() && items[j].r->maskInteraction == mode) {
      masksFor(items[j], next);
      if (next != set) break;
      ++j;
    }
    DrawMasked(ctx, items, i, j, set, masks, mode == SpriteMaskInteraction::VisibleInsideMask, camBox);
    i = j;
  }
  renderer_->PopClip();
  renderer_->SetBlendMode(BlendMode::Normal);
}

bool RenderSystem::EnsureMaskTargets(int w, int h) {
  for (auto& t : maskTargets_) {
    if (t && t->Native() && t->Width() >= w && t->Height() >= h) continue;
    // Never shrinks either side, so alternating wide and tall boxes settle on one size: 600x100
    // gives 640x128, then 100x600 gives 640x640.
    int tw = std::max(w, t ? t->Width() : 0), th = std::max(h, t ? t->Height() : 0);
    tw = (tw + 63) / 64 * 64;
    th = (th + 63) / 64 * 64;
    t = renderer_->CreateTarget(tw, th);
    if (!t) return false;
  }
  return true;
}

// The batch drawn straight onto the screen is the "after" picture D; the screen copy is the "before" S.
// With V the visibility (mask coverage M, or 1 - M for outside), the box ends up D * V + S * (1 - V):
// multiply the screen by V, multiply the copy by 1 - V, add the copy back.
void RenderSystem::DrawMasked(const RenderContext& ctx, const std::vector<Item>& items, size_t begin, size_t end,
                              const std::vector<int>& maskSet, const std::vector<MaskInfo>& masks, bool inside,
                              PixelBox cam) {
  auto drawAll = [&] {
    for (size_t k = begin; k < end; ++k) DrawItem(items[k].r, ctx);
  };
  auto drawClipped = [&](PixelBox b) {
    if (b.Empty()) return;
    renderer_->PushClip({float(b.x0), float(b.y0), float(b.x1 - b.x0), float(b.y1 - b.y0)});
    drawAll();
    renderer_->PopClip();
  };
  PixelBox box;
  bool first = true;
  for (int k : maskSet) {
    const PixelBox& b = masks[size_t(k)].box;
    // An empty box still has coordinates on the viewport's edge, which would stretch the union.
    if (b.Empty()) continue;
    if (first) {
      box = b;
      first = false;
    } else {
      box = {std::min(box.x0, b.x0), std::min(box.y0, b.y0), std::max(box.x1, b.x1), std::max(box.y1, b.y1)};
    }
  }
  if (box.Empty()) {
    if (!inside) drawAll();  // nothing covers them
    return;
  }
  // A lone upright rectangle needs no composition. PushClip rounds to the nearest pixel, so
  // 10.3..20.2 clips to 10..20.
  if (inside && maskSet.size() == 1 && masks[size_t(maskSet[0])].rect) {
    const Rect& r = masks[size_t(maskSet[0])].exact;
    renderer_->PushClip(r);
    drawAll();
    renderer_->PopClip();
    return;
  }
  // The four strips must not overlap, or translucent items would blend twice.
  if (!inside) {
    // Around the box no mask reaches: draw normally there.
    drawClipped({cam.x0, cam.y0, cam.x1, box.y0});
    drawClipped({cam.x0, box.y1, cam.x1, cam.y1});
    drawClipped({cam.x0, box.y0, box.x0, box.y1});
    drawClipped({box.x1, box.y0, cam.x1, box.y1});
  }

  int w = box.x1 - box.x0, h = box.y1 - box.y0;
  Rect screenBox{float(box.x0), float(box.y0), float(w), float(h)};
  Rect local{0, 0, float(w), float(h)};
  Texture* copy = nullptr;
  if (EnsureMaskTargets(w, h)) {
    copy = maskTargets_[0].get();
    // Must happen before the batch is drawn over the box, as this is S.
    if (!renderer_->SnapshotScreen(screenBox, copy)) copy = nullptr;
  }
  if (!copy) {
    // No targets on this renderer: a rectangle is the best we can do.
    static bool logged = false;
    if (!logged) Log::Warning("[Render] sprite masks fall back to their bounding boxes on this renderer");
    logged = true;
    if (inside) drawClipped(box);
    return;
  }
  Texture* vis = maskTargets_[1].get();
  Texture* invVis = maskTargets_[2].get();
  RenderContext shifted = ctx;
  // Moves the box's corner to the target's origin: with the box at (100, 50), screen pixel (120,
  // 80) lands on (20, 30).
  shifted.screenCenter = ctx.screenCenter - Vec2{float(box.x0), float(box.y0)};
  const Color white = Color::White(), black = Color::Black();
  auto paintMasks = [&](Texture* into, Color background, Color cover) {
    renderer_->SetTarget(into);
    renderer_->SetBlendMode(BlendMode::Normal);
    // Targets may be larger than the box and hold old pixels beyond it, so only the local region
    // is filled and later read.
    renderer_->FillRect(local, background);
    for (int k : maskSet) masks[size_t(k)].mask->DrawCoverage(shifted, cover);
  };
  // For an inside mask with coverage 0.25, vis holds 0.25 and invVis 0.75. Overlapping masks paint
  // over each other, giving their union.
  paintMasks(vis, inside ? black : white, inside ? white : black);
  paintMasks(invVis, inside ? white : black, inside ? black : white);
  renderer_->SetTarget(nullptr);

  renderer_->PushClip(screenBox);
  drawAll();
  // Set after drawAll, which changes the blend mode. With D = 0.8, S = 0.4 and V = 0.25, the
  // screen becomes 0.2, the copy 0.3, and their sum 0.5.
  renderer_->SetBlendMode(BlendMode::Multiply);
  renderer_->DrawTextureRegion(vis, local, screenBox);
  // The screen's clip stays pushed meanwhile: the renderer keeps separate clips for targets and
  // reapplies the screen's on return.
  renderer_->SetTarget(copy);
  renderer_->SetBlendMode(BlendMode::Multiply);
  renderer_->DrawTextureRegion(invVis, local, local);
  renderer_->SetTarget(nullptr);
  // Add scales by the source's alpha, so the copy has to be opaque to return in full.
  renderer_->SetBlendMode(BlendMode::Add);
  renderer_->DrawTextureRegion(copy, local, screenBox);
  renderer_->SetBlendMode(BlendMode::Normal);
  renderer_->PopClip();
}

}  // namespace engine
