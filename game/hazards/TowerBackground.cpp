/*
 * Fills a container with a centred grid of brick sprites, reusing the children it already has,
 * creating those it lacks and switching off any surplus. Awake lays the grid once, while a direct
 * call to CreateBackground lays it again.
 */
#include "game/hazards/TowerBackground.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void TowerBackground::CreateBackground() {
  engine::GameObject* container = Container.Get();
  if (!container) container = gameObject();
  // Rounding absorbs float error in the size, and a negative size gives an empty grid.
  const int X = std::max(0, int(std::lround(Size.x)));
  const int Y = std::max(0, int(std::lround(Size.y)));
  const float w = brickSize.x, h = brickSize.y;
  std::vector<engine::Transform*> kids = container->transform().children();
  // Its own stream from the game's seed, so laying bricks leaves the level's draws as they were.
  engine::Random random(engine::Random::Main().seed() + uint64_t(X * 131 + Y));
  for (int i = 0; i < X; ++i) {
    for (int a = 0; a < Y; ++a) {
      // Children are used column by column: with 10 rows, column 2 and row 3 (from 0) take child
      // 23.
      const size_t index = size_t(i * Y + a);
      engine::GameObject* brick = nullptr;
      if (index < kids.size()) {
        brick = kids[index]->gameObject();
      } else {
        brick = engine::GameObject::Create("Brick", container);
        brick->AddComponent<engine::SpriteRenderer>();
      }
      brick->SetActive(true);
      brick->SetName("Brick " + std::to_string(i + 1) + "-" + std::to_string(a + 1));
      // Half a brick minus half the grid centres it: 6 columns of width 1 run from -2.5 to 2.5.
      brick->transform().SetLocalPosition({w * 0.5f - w * X * 0.5f + w * i, h * 0.5f - h * Y * 0.5f + h * a, 0});
      brick->transform().SetLocalScale({1, 1, 1});
      if (auto* spr = brick->GetComponent<engine::SpriteRenderer>()) {
        if (!bg.empty()) spr->sprite = bg[size_t(random.Range(0, int(bg.size())))];
        spr->size = brickSize;
        spr->color = tint;
        spr->sortingOrder = 15;
        spr->sortingLayerName = "Background";
        spr->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
      }
    }
  }
  for (size_t k = size_t(X * Y); k < kids.size(); ++k) kids[k]->gameObject()->SetActive(false);
  laid_ = true;
}

}  // namespace game
