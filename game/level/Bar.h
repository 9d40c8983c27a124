#pragma once
// The visible bar of a pin or of a slider, with its colliders: the solid body that things rest on, an
// optional strip that holds back gas, and the blocking strip on layer "ForBarCollision" that the pins'
// path test looks for (made on demand, on a child named "ForBlockBar").
//
// Frame: the bar's object lies along its local x axis. Its picture is drawn a quarter turn round, so the
// picture's size is (thickness, length). The solid body spans x in [-0.62, length - 0.62] and the
// blocking strip [-0.42, length - 0.42] of the bar's object; the pin template puts its bar 0.62 along the
// pin so that the solid body lies under the pin's picture.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Bar : public engine::Component {
 public:
  static constexpr const char* kBlockStripName = "ForBlockBar";
  static constexpr const char* kBlockLayerName = "ForBarCollision";
  static constexpr float kThickHeight = 0.2f;     // thick pins and standing bars
  static constexpr float kLevelHeight = 0.75f;    // bars lying roughly level
  static constexpr float kLevelDrop = 0.275f;     // how far a level bar's body hangs below its axis
  static constexpr float kMovingHeight = 0.6f;    // a standing bar while its slider moves
  static constexpr float kBodyShift = 0.62f;
  static constexpr float kStripShift = 0.42f;
  static constexpr float kStripHeight = 0.2f;
  static constexpr float kGasStripHeight = 1.0f;

  engine::Handle<engine::SpriteRenderer> sprRenderer;  // sliced picture, turned a quarter
  engine::Handle<engine::BoxCollider2D> boxCollision;  // the solid body
  engine::Handle<engine::BoxCollider2D> barBlockGas;   // optional
  engine::Handle<engine::BoxCollider2D> forCollision;  // the blocking strip
  float sizeBefore = 0;                                // solid body height saved while a slider moves

  // size = (length, thickness). Sizes the picture, the solid body by the bar's angle, the blocking strip
  // (made when missing) and the gas strip.
  void UpdateSize(engine::Vec2 size, bool isThick);
  // While the slider moves a standing bar gets a taller body, so what it pushes does not slip past it.
  void IncreaseSize();
  void DecreaseSize();

  // The bar's world rotation about z, in [0, 360).
  float AngleZ() const;
  // A bar standing roughly upright (60..120 or 240..300 degrees, ends excluded).
  static bool IsStanding(float angle);

 private:
  engine::BoxCollider2D* MakeBlockStrip();
};

}  // namespace game
