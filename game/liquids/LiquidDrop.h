#pragma once
// A solid drop drawn as part of its kind's surface: a lone drop is a round blob of the same field as the
// pools, and a drop touching a pool merges into it. The drop's size is its circle collider's.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class LiquidDrop : public engine::Component {
 public:
  int kind = 0;         // a LiquidKind: 0 water, 1 magma, 2 gas, 3 frost
  float radius = 0.1f;  // used when the drop has no circle collider

  void OnEnable() override;
  void OnDisable() override;
  ~LiquidDrop() override;

  // The drop's centre and radius in world units.
  engine::Vec2 Center() const;
  float WorldRadius() const;

  // Every enabled drop.
  static const std::vector<LiquidDrop*>& Active();

 private:
  void Unlist();
  int activeIndex_ = -1;
};

}  // namespace game
