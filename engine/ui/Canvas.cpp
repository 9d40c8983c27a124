#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vec2 Canvas::ScreenSize() const {
  RenderSystem* rs = RenderSystem::Get();
  if (rs && rs->renderer()) return {float(rs->renderer()->Width()), float(rs->renderer()->Height())};
  return referenceResolution * 0.5f;
}

float Canvas::ScaleFactor() const {
  if (!scaleWithScreen) return 1;
  Vec2 s = ScreenSize();
  float lw = std::log2(std::max(1.0f, s.x) / referenceResolution.x);
  float lh = std::log2(std::max(1.0f, s.y) / referenceResolution.y);
  return std::exp2(lw + (lh - lw) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
}

Vec2 Canvas::CanvasSize() const { return ScreenSize() / ScaleFactor(); }

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
  float k = ScaleFactor();
  return {p.x * k, ScreenSize().y - p.y * k};
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
  float k = ScaleFactor();
  return {p.x / k, (ScreenSize().y - p.y) / k};
}

void Canvas::OnEnable() {
  if (auto* rs = RenderSystem::Get()) {
    Handle<Canvas> self(this);
    overlayId_ = rs->AddOverlay(sortingOrder, [self](Renderer& r) {
      if (Canvas* c = self.Get()) c->DrawTree(r);
    });
  }
}

void Canvas::OnDisable() {
  if (auto* rs = RenderSystem::Get()) rs->RemoveOverlay(overlayId_);
  overlayId_ = 0;
}

namespace {
void DrawNode(GameObject* go, UIDrawContext ctx, bool isRoot) {
  if (!go->activeSelf()) return;
  // A nested canvas draws itself in its own order.
  if (!isRoot && go->GetComponent<Canvas>()) return;
  if (auto* g = go->GetComponent<CanvasGroup>()) ctx.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
  if (ctx.alpha <= 0.001f) return;
  for (auto& c : go->components()) {
    auto* gr = dynamic_cast<Graphic*>(c.get());
    if (gr && gr->isActiveAndEnabled()) Engine::SafeCall("DrawUI", gr, [&] { gr->DrawUI(ctx); });
  }
  for (Transform* child : std::vector<Transform*>(go->transform().children())) DrawNode(child->gameObject(), ctx, false);
}
}  // namespace

void Canvas::DrawTree(Renderer& r) {
  if (!isActiveAndEnabled()) return;
  UIDrawContext ctx;
  ctx.renderer = &r;
  ctx.scale = ScaleFactor();
  ctx.screenH = float(r.Height());
  DrawNode(gameObject(), ctx, true);
}

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

}  // namespace engine
