#pragma once
// The tower's brick wall behind a level, laid at start-up: X columns by Y rows of bricks of the first
// picture's size (`brickSize`, world units), each a random picture of `bg` from the game's seeded random,
// shown only inside the tower's sprite mask.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class TowerBackground : public engine::Component {
 public:
  std::vector<std::string> bg;  // brick pictures
  engine::Vec2 Size{6, 10};     // columns X, rows Y (whole numbers)
  engine::Vec2 brickSize{1, 0.5f};
  engine::Color tint = engine::Color::White();  // see-through, over the tower's own backdrop
  engine::Handle<engine::GameObject> Container;

  void Awake() override {
    if (!laid_) CreateBackground();
  }
  // Columns step by the brick's width, rows by its height, the grid centred on the container.
  void CreateBackground();
  bool laid() const { return laid_; }

 private:
  bool laid_ = false;
};

}  // namespace game
