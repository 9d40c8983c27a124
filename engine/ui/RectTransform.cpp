/*
 * Turns anchors, pivot, position and size into a rectangle, then into corners on screen.
 * CanvasRect recurses up through the parent rectangles without scale or rotation; ApplyTransforms
 * adds those afterwards, from the element outwards. The hit tests work on the resulting screen
 * corners, so they follow a rotated or scaled element. Nothing is cached: each call walks the tree
 * again.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

RectTransform* RectTransform::parentRect() const {
  // Ancestors without a RectTransform are skipped, so a plain grouping object does not affect
  // layout.
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* r = t->gameObject()->GetComponent<RectTransform>()) return r;
  return nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Rect RectTransform::CanvasRect() const {
  Rect parent;
  RectTransform* pr = parentRect();
  if (pr && !gameObject()->GetComponent<Canvas>()) {
    parent = pr->CanvasRect();
  } else {
    Canvas* c = canvas();
    Vec2 s = c ? c->CanvasSize() : Vec2{1080, 1920};
    // The canvas object is the root: its rectangle is the canvas size at the origin, whatever its
    // own anchors say. This ends the recursion.
    if (gameObject()->GetComponent<Canvas>()) return {0, 0, s.x, s.y};
    parent = {0, 0, s.x, s.y};
  }
  // Example on x: parent 0..1000, anchors 0 and 1, sizeDelta -20, pivot 0.5, position 0. The width
  // is 980, the reference point 500, and the left edge 500 - 490 = 10.
  Vec2 amin{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
  Vec2 amax{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
  Vec2 sz{amax.x - amin.x + sizeDelta.x, amax.y - amin.y + sizeDelta.y};
  Vec2 ref{amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
  Vec2 pv = ref + anchoredPosition;
  return {pv.x - pivot.x * sz.x, pv.y - pivot.y * sz.y, sz.x, sz.y};
}

Vec2 RectTransform::size() const {
  Rect r = CanvasRect();
  return {r.w, r.h};
}

Vec2 RectTransform::PivotPosition() const {
  Rect r = CanvasRect();
  return {r.x + pivot.x * r.w, r.y + pivot.y * r.h};
}

Vec2 RectTransform::ApplyTransforms(Vec2 p) const {
  // Goes from the inside out: a parent has to turn and scale the point where its child already put
  // it. Each pivot is taken from the untransformed layout, as the parents' transforms are still to
  // come.
  for (const RectTransform* node = this; node; node = node->parentRect()) {
    const Transform& t = node->transform();
    Vec3 s = t.localScale();
    float ang = t.localEulerAngles().z * kDeg2Rad;
    // Flips about x/y behave as negative scales.
    float fx = std::cos(t.localEulerAngles().y * kDeg2Rad), fy = std::cos(t.localEulerAngles().x * kDeg2Rad);
    Vec2 pv = node->PivotPosition();
    Vec2 d = p - pv;
    d = {d.x * s.x * fx, d.y * s.y * fy};
    float c = std::cos(ang), sn = std::sin(ang);
    p = pv + Vec2{d.x * c - d.y * sn, d.x * sn + d.y * c};
    if (node->gameObject()->GetComponent<Canvas>()) break;
  }
  return p;
}

void RectTransform::CanvasCorners(Vec2 out[4]) const {
  Rect r = CanvasRect();
  Vec2 raw[4] = {{r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}, {r.x, r.y}};
  for (int i = 0; i < 4; ++i) out[i] = ApplyTransforms(raw[i]);
}

void RectTransform::ScreenCorners(Vec2 out[4]) const {
  CanvasCorners(out);
  Canvas* c = canvas();
  for (int i = 0; i < 4; ++i) out[i] = c ? c->CanvasToScreen(out[i]) : out[i];
}

Vec2 RectTransform::ScreenCenter() const {
  Vec2 c[4];
  ScreenCorners(c);
  return (c[0] + c[2]) * 0.5f;
}

bool RectTransform::ScreenToNormalized(Vec2 p, Vec2& out) const {
  Vec2 c[4];
  ScreenCorners(c);
  // p = BL + u * (BR - BL) + v * (TL - BL), solved for u, v.
  Vec2 o = c[3], a = c[2] - c[3], b = c[0] - c[3], d = p - o;
  float det = a.x * b.y - a.y * b.x;
  // Written as a negated comparison so that a NaN determinant is rejected as well.
  if (!(std::fabs(det) > 1e-9f)) return false;
  out = {(d.x * b.y - d.y * b.x) / det, (a.x * d.y - a.y * d.x) / det};
  return std::isfinite(out.x) && std::isfinite(out.y);
}

bool RectTransform::ContainsScreenPoint(Vec2 p) const {
  Vec2 c[4];
  ScreenCorners(c);
  // Inside a convex quad: same side of all four edges.
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    Vec2 a = c[i], b = c[(i + 1) % 4];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
    // A point on the line of an edge favours neither side, so the border counts as inside.
    if (s == 0) continue;
    if (sign == 0) sign = s;
    if (s != sign) return false;
  }
  return sign != 0;  // a degenerate (zero-size or non-finite) element contains nothing
}

}  // namespace engine
