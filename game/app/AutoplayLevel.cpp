/*
 * Finds where a finger must touch a pin, slider, fan or rope, and tells whether a level is still
 * moving. The point finders try candidates in world space and ask the Finger passed in what a
 * press there would hit, so a piece that is covered at one point can still be reached at another.
 * They write their results only when they return true. CameraFinger supplies a Finger that uses
 * the main camera and the UI; LevelMoving works from bodies and tweens alone.
 */
#include "game/app/AutoplayLevel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/hazards/ArrowTrap.h"
#include "game/hazards/Fan.h"
#include "game/hazards/Portal.h"
#include "game/level/PullBar.h"
#include "game/level/Rope.h"
#include "game/level/SliderBar.h"
#include "game/level/SubSliderBar.h"
#include "game/liquids/MetaballParticle.h"

namespace game::autoplay {

namespace {

// Pieces that react to a press themselves: a swipe that begins on one would work it and not cut
// the rope.
bool Takes(engine::GameObject* go) {
  return go && (go->GetComponent<PullBar>() || go->GetComponent<SliderBar>() || go->GetComponent<SubSliderBar>() ||
                go->GetComponent<Fan>());
}

}  // namespace

engine::Vec2 ToScreen(engine::Vec2 world) {
  engine::Camera* cam = engine::Camera::main();
  // Without a main camera the world point comes back unchanged.
  return cam ? cam->WorldToScreenPoint({world.x, world.y, 0}) : world;
}

Finger CameraFinger() {
  Finger f;
  f.onScreen = [](engine::Vec2 world) {
    const engine::Vec2 s = ToScreen(world);
    // Passes any point whose projection is finite; it is not compared with the screen's edges.
    return std::isfinite(s.x) && std::isfinite(s.y);
  };
  f.pick = [](engine::Vec2 world) -> engine::GameObject* {
    const engine::Vec2 s = ToScreen(world);
    if (!std::isfinite(s.x) || !std::isfinite(s.y)) return nullptr;
    // UI over the point takes the press first, so nothing in the world counts as hit there.
    if (engine::EventSystem::RaycastUI(s)) return nullptr;
    return engine::EventSystem::PickWorld(world);
  };
  return f;
}

bool PinPoint(PullBar* pin, const Finger& finger, engine::Vec2& out) {
  if (!pin || !pin->isActiveAndEnabled()) return false;
  engine::Vec2 center = pin->transform().position().xy();
  if (engine::CapsuleCollider2D* c = pin->capsuleCollider.Get()) center = c->bounds().center();
  const engine::Vec2 axis = pin->RightAxis();
  // Starts at the centre and moves outwards, trying both sides in turn. If something covers the
  // middle, the point at 0.3 along the axis is tried next, then the one at -0.3.
  for (float s : {0.0f, 0.3f, -0.3f, 0.6f, -0.6f, 1.0f, -1.0f, 1.5f, -1.5f}) {
    const engine::Vec2 p = center + axis * s;
    if (finger.pick(p) == pin->gameObject()) {
      out = p;
      return true;
    }
  }
  return false;
}

bool SliderPoint(SliderBar* slider, const Finger& finger, engine::Vec2& out) {
  if (!slider || !slider->isActiveAndEnabled()) return false;
  // A hit on a sub-bar counts when that bar points back to this slider; a sub-bar of another
  // slider does not.
  auto owns = [&](engine::GameObject* go) {
    if (!go) return false;
    if (go == slider->gameObject()) return true;
    auto* sub = go->GetComponent<SubSliderBar>();
    return sub && sub->sliderBar.Get() == slider;
  };
  std::vector<engine::Vec2> candidates;
  if (engine::CapsuleCollider2D* c = slider->capsuleCollider.Get()) candidates.push_back(c->bounds().center());
  for (auto& h : slider->barCollider)
    if (SubSliderBar* sub = h.Get())
      if (auto* col = sub->GetComponent<engine::Collider2D>()) candidates.push_back(col->bounds().center());
  candidates.push_back(slider->transform().position().xy());
  for (engine::Vec2 p : candidates)
    if (owns(finger.pick(p))) {
      out = p;
      return true;
    }
  return false;
}

bool FanPoint(Fan* fan, const Finger& finger, engine::Vec2& out) {
  if (!fan || !fan->isActiveAndEnabled()) return false;
  std::vector<engine::Vec2> candidates;
  if (auto* col = fan->GetComponent<engine::Collider2D>()) candidates.push_back(col->bounds().center());
  if (engine::GameObject* blades = fan->propeller.Get()) candidates.push_back(blades->transform().position().xy());
  candidates.push_back(fan->transform().position().xy());
  for (engine::Vec2 p : candidates)
    if (finger.pick(p) == fan->gameObject()) {
      out = p;
      return true;
    }
  return false;
}

bool RopeEnds(Rope* rope, engine::Vec2& anchor, engine::Vec2& end) {
  // A cut or disabled rope has no ends, so RopeSwipe neither targets it nor avoids it as a
  // neighbour.
  if (!rope || rope->isCut || !rope->isActiveAndEnabled()) return false;
  engine::GameObject* drag = rope->pointDrag.Get();
  if (!drag) return false;
  anchor = rope->transform().position().xy();
  end = drag->transform().position().xy();
  return true;
}

// Looks for a short stroke square across the rope that crosses no other live rope. For a rope from
// (0, 0) to (0, -2), n is (1, 0), and the first try crosses at (0, -1) from left to right.
bool RopeSwipe(const std::vector<Rope*>& ropes, size_t index, const Finger& finger, engine::Vec2& from,
               engine::Vec2& to) {
  engine::Vec2 a, e;
  if (index >= ropes.size() || !RopeEnds(ropes[index], a, e)) return false;
  const engine::Vec2 d = e - a;
  const float len = d.Length();
  // Ends this close together give no usable direction, and the division by len below would blow
  // up.
  if (len < 1e-3f) return false;
  const engine::Vec2 n{-d.y / len, d.x / len};
  for (float t : {0.5f, 0.35f, 0.65f, 0.2f, 0.8f}) {
    const engine::Vec2 m = a + d * t;
    // Both directions cross at the same place but start on opposite sides, and only the start must
    // be clear of other pieces and of the UI.
    for (float sign : {1.0f, -1.0f}) {
      const engine::Vec2 f = m - n * (kSwipeHalfLength * sign), g = m + n * (kSwipeHalfLength * sign);
      if (!finger.onScreen(f) || !finger.onScreen(g)) continue;
      if (!Rope::SwipeCrosses(a, e, f, g, nullptr)) continue;
      bool alone = true;
      for (size_t j = 0; j < ropes.size() && alone; ++j) {
        engine::Vec2 oa, oe;
        if (j != index && RopeEnds(ropes[j], oa, oe) && Rope::SwipeCrosses(oa, oe, f, g, nullptr)) alone = false;
      }
      // A swipe starting on the UI would never reach the rope.
      if (!alone || Takes(finger.pick(f)) || engine::EventSystem::RaycastUI(ToScreen(f))) continue;
      from = f;
      to = g;
      return true;
    }
  }
  return false;
}

// Tells kinematic bodies that a script keeps moving from those at rest: a TeleportMove with its
// flag set, or an arrow not yet flying whose trap itself moves. LevelMoving looks at dynamic
// bodies only, so these do not hold up its answer.
bool MovedByClock(const engine::Rigidbody2D* body) {
  if (!body || body->bodyType() != engine::RigidbodyType2D::Kinematic) return false;
  if (auto* end = body->GetComponent<TeleportMove>()) return end->isActiceMove;
  if (auto* arrow = body->GetComponent<ArrowInTrap>()) {
    if (arrow->flying()) return false;
    auto* trap = arrow->GetComponentInParent<ArrowTrap>();
    return trap && trap->distanceMove != 0 && trap->speedMove > 0;
  }
  return false;
}

// Any active tween, or a pin that is not idle, settles the answer before the bodies are examined.
// Without a root the pins and sliders still count.
bool LevelMoving(engine::GameObject* levelRoot, const std::vector<PullBar*>& pins,
                 const std::vector<SliderBar*>& sliders, const SettleSpeeds& speeds) {
  for (PullBar* p : pins)
    if (p && (p->moveTween.IsActive() || p->status != PullBar::Status::Idle)) return true;
  for (SliderBar* s : sliders)
    if (s && s->curTween.IsActive()) return true;
  if (!levelRoot) return false;
  const float limit = speeds.body;
  double liquidSpeed = 0;
  int liquidBodies = 0;
  for (engine::Rigidbody2D* b : levelRoot->GetComponentsInChildren<engine::Rigidbody2D>(false)) {
    if (b->bodyType() != engine::RigidbodyType2D::Dynamic || !b->simulated() || !b->IsAwake()) continue;
    // Liquid is judged by its mean speed, so one restless drop does not keep the level moving:
    // speeds of 0, 0 and 0.3 average 0.1.
    if (b->GetComponent<MetaballParticle>()) {
      liquidSpeed += b->velocity().Length();
      ++liquidBodies;
      continue;
    }
    // Compares squares to spare the root. Spin has its own bound: with a limit of 0.1, anything
    // above 5.73 counts as moving.
    if (b->velocity().SqrLength() > limit * limit) return true;
    if (std::fabs(b->angularVelocity()) > 57.3f * limit) return true;
  }
  // The count is tested first so that a level without awake liquid does not divide by zero.
  return liquidBodies > 0 && liquidSpeed / liquidBodies > speeds.liquidMean;
}

}  // namespace game::autoplay
