#pragma once
// A pin: a bar stuck through the tower wall. A tap on it, or a drag backwards along it, pulls it out
// (once, in 0.5 s, towards minus its right axis) unless the path test finds a blocking strip of another
// pin not yet pulled, or of any other bar, in its way: then its picture slides up to the obstacle,
// sparks, flashes and slides back, and nothing is reported.
//
// Frame: the pin's origin is its knob end; the pin lies along +x and comes out towards -x. The path test
// casts from the origin along -right for length x world scale x.
//
// Pins are turned by rotation, never mirrored by a negative x scale: a negative world scale x gives the
// path test a negative length, which casts nothing, so such a pin is never blocked. Start logs it, and
// the level tool's lint refuses it with this rule:
//   for every object record (in "dat", and in a hung object's "mob") whose "obn" names a template that
//   carries a PullBar component, it is an error when "scl"."x" reads below 0 under the record scalar
//   rules (a JSON number or a numeric string; missing or unparsable reads 0, so neither is flagged).
//   Suggested message: "<where>: negative pin scale x <value>: turn the pin with \"rot\" z (180 faces
//   it the other way) instead of mirroring it".
// A pin pulled to the right is authored with "rot" z = 180 (y = 180 also works).
//
// Record keys after the common ones: "siz" (size record: length, thickness of the picture), "itk" (1 =
// thick), "iat" (1 = pulling it makes the hero immune).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/level/ObjectInGame.h"

namespace engine {
class CapsuleCollider2D;
class GameObject;
class SpriteRenderer;
struct PointerEvent;
}  // namespace engine

namespace game {

class PullBar : public ObjectInGame {
 public:
  enum class Status { Idle = 0, Move = 1, MoveBack = 2 };

  static constexpr float kTapDistance = 0.5f;  // a release closer than this to the press is a tap
  static constexpr float kPullDistance = 5.0f;
  static constexpr float kPullTime = 0.5f;
  static constexpr float kBlockTime = 0.5f;
  static constexpr float kFlashTime = 0.05f;
  static constexpr float kEffectLife = 1.0f;   // real seconds before the spark goes back to its pool
  static constexpr float kMinCastLength = 1e-4f;  // shorter path tests cast nothing
  // A pin in place is drawn over the stone it goes through (order 3, knob 4); once pulled it slides
  // behind the tower's masonry (walls, floors and ceilings draw at order 2), so it disappears into the
  // wall it goes into. The level tool's lint checks that every pin's pulled position is under masonry.
  static constexpr int kPulledSortingOrder = 1;

  std::vector<std::function<void()>> actionWhenPull;  // extra listeners run when the pin comes out (pets)
  bool WasOut = false;                                 // pulled: it no longer blocks other pins
  engine::Vec2 touchLast;                              // pointer world position when the press began
  Status status = Status::Idle;                        // release acts only in Idle; play never leaves it
  std::string effectImpact;                            // template of the spark, pooled
  engine::Color colorimpact{1.0f, 0.35f, 0.24f, 1};    // tint flashed when blocked
  uint32_t layerBlock = 0;                             // set to "ForBarCollision" at start
  engine::Vec2 sizeBar{1, 1};                          // (length, thickness)
  engine::Handle<engine::CapsuleCollider2D> capsuleCollider;  // the touch area
  engine::Handle<engine::GameObject> subPullBar;               // the knob, hidden when the pull ends
  engine::Handle<engine::SpriteRenderer> renderer;             // the picture: pulses, shakes
  bool isThick = false;
  bool immuneActive = false;
  bool selected = false;  // the pointer holds the pin
  // The picture's rest scale, position and rotation, saved at start. Position and rotation are kept
  // relative to the pin, so a pin moved since (pulled out) does not call its picture back to where the
  // pin once stood.
  engine::Vec3 curScale{1, 1, 1}, curPos, curRotation;
  engine::TweenHandle moveTween;  // the pull-out movement

  void AssignAction(std::function<void()> a);
  void UnAssignAction();

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;

  void Start() override;
  void FixedUpdate() override;
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

  // Press and release at world points, as the pointer hooks do.
  void Press(engine::Vec2 world);
  void Release(engine::Vec2 world);
  // Whether a release after a press that moved by `drag` pulls: a tap, or a drag backwards along the pin.
  bool IsPullGesture(engine::Vec2 drag) const;
  // Pulls the pin unless its path is blocked; a pin is pulled once.
  void MoveOut();
  // The path test (true = blocked); a blocked pin also plays its shake.
  bool CheckBlock();

  // Capsule and every bar below from sizeBar.
  void UpdateSize();
  // The pin's right axis from its rotation alone (its scale left out).
  engine::Vec2 RightAxis() const;
  bool HasPulled() const { return pulled_; }

 private:
  void PlayBlocked(engine::Vec2 hitPoint);
  void SinkBehindMasonry();
  engine::Transform* Picture() const;

  bool pulled_ = false;
  bool depthShifted_ = false;  // Start moved the pin 1 in front; its record keeps the authored depth  // the pull movement was made (it may have finished)
};

}  // namespace game
