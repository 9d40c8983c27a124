/*
 * Keeps the list of enabled drops and works out each one's circle in world units. OnEnable appends
 * the drop and stores its index, which Unlist later uses to remove it without a search.
 */
#include "game/liquids/LiquidDrop.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/liquids/LiquidField.h"

namespace game {

namespace {
std::vector<LiquidDrop*>& List() {
  static std::vector<LiquidDrop*> list;
  return list;
}
}  // namespace

const std::vector<LiquidDrop*>& LiquidDrop::Active() { return List(); }

void LiquidDrop::OnEnable() {
  LiquidField::Ensure();
  activeIndex_ = int(List().size());
  List().push_back(this);
}

void LiquidDrop::OnDisable() { Unlist(); }

LiquidDrop::~LiquidDrop() { Unlist(); }

// The last drop fills the gap, so order is not kept: removing A from A, B, C leaves C, B. A second
// call does nothing, as the index is -1 by then.
void LiquidDrop::Unlist() {
  auto& list = List();
  if (activeIndex_ >= 0 && activeIndex_ < int(list.size()) && list[size_t(activeIndex_)] == this) {
    LiquidDrop* last = list.back();
    list[size_t(activeIndex_)] = last;
    last->activeIndex_ = activeIndex_;
    list.pop_back();
  }
  activeIndex_ = -1;
}

engine::Vec2 LiquidDrop::Center() const {
  const engine::CircleCollider2D* c = GetComponent<engine::CircleCollider2D>();
  const engine::Vec3 p = c ? transform().TransformPoint(engine::Vec3(c->offset())) : transform().position();
  return {p.x, p.y};
}

float LiquidDrop::WorldRadius() const {
  const engine::CircleCollider2D* c = GetComponent<engine::CircleCollider2D>();
  const engine::Vec3 s = transform().lossyScale();
  // The larger axis wins: radius 0.1 at scale (2, -3) gives 0.3.
  const float scale = std::max(std::abs(s.x), std::abs(s.y));
  return (c ? c->radius() : radius) * scale;
}

}  // namespace game
