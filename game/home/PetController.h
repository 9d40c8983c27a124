#pragma once
// The flying pet of a level: it rests on a perch (the tower's top bricks or a pin near a side wall),
// then flies on a curve to another. Sitting on a pin it takes off as soon as the pin is pulled. It
// lives under the level's root, so its pending step and its pin end with the level.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/core/EventKey.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class PullBar;

class PetController : public engine::Component {
 public:
  static constexpr const char* kPerchName = "wall_brick 2";
  static constexpr engine::Vec3 kStartPosition{5, 5, 0};
  static constexpr float kFirstRest = 0.5f;
  static constexpr float kLookAgain = 1.0f;     // no perch, or nothing under it: rest, then look again
  static constexpr float kTakeOff = 0.1f;       // after landing too high, or when its pin is pulled
  static constexpr float kLandReach = 0.5f;     // a surface this close below counts as landed on
  static constexpr float kPinPerchX = 2.2f;     // where a side pin leaves its wall

  engine::Handle<engine::SkeletonAnimation> skeleton;
  uint32_t _barLayer = 0;     // pins and bars
  uint32_t _groundLayer = 0;  // walls, floor, pins and bars
  std::vector<engine::Vec3> _posCanSpawn;
  float timeWait = 5;
  std::string idleAnim;
  float speedFly = 3;
  std::string flyAnim;
  engine::TweenHandle Tween;              // the one pending step
  engine::Handle<PullBar> curPullBar;     // the pin it sits on

  // Every perch of the level seen from above: the tops of the objects named kPerchName.
  static std::vector<engine::Vec3> PerchesFromAbove(uint32_t groundMask);
  static uint32_t GroundMask();
  static uint32_t PerchMask();  // the layer of the top bricks
  static uint32_t BarMask();
  // Gathers the perches (the tops from above and the pins near the side walls), dropping duplicates
  // and those within 0.5 of the pet.
  void FindPerches();
  // The middle point of the curve from `from` to the perch `to`.
  static engine::Vec3 MiddlePoint(engine::Vec3 from, engine::Vec3 to);

  void StartMove(float t);
  void Fly();
  void Land();
  bool flying() const { return flying_; }
  int flights() const { return flights_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnStartNewLevel(const EventKey::StartNewLevel&);
  void LeavePin();
  void Face(bool right);
  void PlayLoop(const std::string& anim);
  bool listening_ = false;
  bool flying_ = false;
  int flights_ = 0;
};

}  // namespace game
