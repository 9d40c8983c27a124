#pragma once
// A solid piece of the tower. It also sets off what runs into it: a body that collides with a wall has
// its ICollision called (a mine explodes, a bear trap snaps; characters ignore it). Record: "bcd" (box
// record, only when the wall has a box) and "spt" (sprite record of its picture).
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/level/ObjectInGame.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Wall : public ObjectInGame {
 public:
  engine::Handle<engine::SpriteRenderer> renderer;  // sliced stone picture
  engine::Handle<engine::BoxCollider2D> box;         // optional
  engine::Vec2 scale{1, 1};                          // authoring only

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  void FindParts();
};

}  // namespace game
