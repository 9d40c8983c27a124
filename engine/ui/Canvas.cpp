/*
 * Registers each enabled canvas with the render system as an overlay callback that walks the
 * object tree beneath it and draws its graphics. LateUpdate repeats the registration when the
 * sorting order changed or the render system appeared after OnEnable. DrawTree works out scale,
 * view size and origin once, and the context goes down by value, so a group's alpha reaches its
 * own subtree but not its siblings.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
long g_sequence = 0;
}

// Blends the two ratios as logarithms: a 1080 x 960 screen against 1080 x 1920 gives lw = 0 and lh
// = -1, so match 0.5 yields 2^-0.5, about 0.71. A reference side that is not positive gives 1, and
// screen sides count as at least one pixel to keep the logarithms finite.
float Canvas::ScaleFactorFor(Vec2 s, Vec2 ref, float match) {
  if (!(ref.x > 0) || !(ref.y > 0)) return 1;
  float lw = std::log2(std::max(1.0f, s.x) / ref.x);
  float lh = std::log2(std::max(1.0f, s.y) / ref.y);
  float m = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.5f;
  return std::exp2(lw + (lh - lw) * m);
}

Vec2 Canvas::ScreenSize() const {
  RenderSystem* rs = RenderSystem::Get();
  if (rs && rs->renderer()) {
    Rect v = rs->ViewRect();
    return {v.w, v.h};
  }
  return referenceResolution * 0.5f;
}

Vec2 Canvas::ScreenOrigin() const {
  RenderSystem* rs = RenderSystem::Get();
  if (rs && rs->renderer()) {
    Rect v = rs->ViewRect();
    return {v.x, v.y};
  }
  return {};
}

float Canvas::ScaleFactor() const {
  if (!scaleWithScreen) return 1;
  return ScaleFactorFor(ScreenSize(), referenceResolution, matchWidthOrHeight);
}

Vec2 Canvas::CanvasSize() const { return ScreenSize() / ScaleFactor(); }

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
  float k = ScaleFactor();
  Vec2 o = ScreenOrigin();
  return {o.x + p.x * k, o.y + ScreenSize().y - p.y * k};
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
  float k = ScaleFactor();
  Vec2 o = ScreenOrigin();
  return {(p.x - o.x) / k, (ScreenSize().y - (p.y - o.y)) / k};
}

void Canvas::Register() {
  drawSeq_ = ++g_sequence;
  RenderSystem* rs = RenderSystem::Get();
  if (!rs) return;
  Handle<Canvas> self(this);
  registeredOrder_ = sortingOrder;
  // The callback holds a handle, not a bare pointer, and draws nothing once the handle no longer
  // resolves.
  overlayId_ = rs->AddOverlay(sortingOrder, [self](Renderer& r) {
    if (Canvas* c = self.Get()) c->DrawTree(r);
  });
}

void Canvas::Unregister() {
  if (overlayId_)
    if (auto* rs = RenderSystem::Get()) rs->RemoveOverlay(overlayId_);
  overlayId_ = 0;
}

void Canvas::OnEnable() { Register(); }

void Canvas::OnDisable() { Unregister(); }

void Canvas::LateUpdate() {
  if (overlayId_ && registeredOrder_ == sortingOrder) return;
  if (!overlayId_ && !RenderSystem::Get()) return;
  // Unregister must come first, because Register overwrites overlayId_ and the old overlay could
  // then not be removed. Registering again also takes a new drawSeq_.
  Unregister();
  Register();
}

namespace {
// The screen box of an element (its bounding box when rotated).
Rect ScreenBox(const RectTransform& rt, const UIDrawContext& ctx) {
  Vec2 c[4];
  rt.CanvasCorners(c);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 p : c) {
    Vec2 s = ctx.ToScreen(p);
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// An element's own graphics are drawn before its children, so children appear on top.
void DrawNode(GameObject* go, UIDrawContext ctx, bool isRoot) {
  if (!go->activeSelf()) return;
  // A nested canvas draws itself in its own order.
  if (!isRoot && go->GetComponent<Canvas>()) return;
  for (auto* g : go->GetComponents<CanvasGroup>())
    if (g->enabled()) ctx.alpha *= std::isfinite(g->alpha) ? std::clamp(g->alpha, 0.0f, 1.0f) : 1.0f;
  // Alpha multiplies down the tree (0.5 under 0.5 is 0.25), so nothing deeper can become visible
  // again. This return precedes PushClip, which keeps pushes and pops paired.
  if (ctx.alpha <= 0.001f) return;
  bool clipped = false;
  if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled())
    if (auto* rt = go->GetComponent<RectTransform>()) {
      // Pushed before the component loop, so the clip also covers graphics on the masked object
      // itself.
      ctx.renderer->PushClip(ScreenBox(*rt, ctx));
      clipped = true;
    }
  for (auto& c : go->components()) {
    auto* gr = dynamic_cast<Graphic*>(c.get());
    if (gr && gr->isActiveAndEnabled()) Engine::SafeCall("DrawUI", gr, [&] { gr->DrawUI(ctx); });
  }
  // A child may be destroyed or moved while drawing: walk a copy of handles.
  std::vector<Handle<GameObject>> kids;
  for (Transform* child : go->transform().children()) kids.emplace_back(child->gameObject());
  for (auto& k : kids)
    if (GameObject* child = k.Get()) DrawNode(child, ctx, false);
  if (clipped) ctx.renderer->PopClip();
}
}  // namespace

void Canvas::DrawTree(Renderer& r) {
  if (!isActiveAndEnabled()) return;
  UIDrawContext ctx;
  ctx.renderer = &r;
  ctx.scale = ScaleFactor();
  ctx.screenH = ScreenSize().y;
  ctx.origin = ScreenOrigin();
  DrawNode(gameObject(), ctx, true);
}

}  // namespace engine
