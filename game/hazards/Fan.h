#pragma once
// A press switches the fan on or off. While on, it pulls every gas drop within `radius` towards itself
// each fixed step (so the pull does not depend on the frame rate), swallows drops that come close (they
// go back to their pool), and once `numberStartCount` are swallowed clears all gas within reach 3 s
// later. While on it also kills the hero on contact.
// Record: "rdu" (reach), "srt" (blade speed, degrees a second), "frc" (pull per step); negative or
// non-finite values keep the defaults.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/level/ObjectInGame.h"

namespace game {

class Fan : public ObjectInGame {
 public:
  bool isActive = false;
  float speedRotate = 180;
  float timeToMax = 1;
  uint32_t layerGas = 0;
  uint32_t layerBlock = 0;
  engine::Handle<engine::GameObject> propeller;
  float radius = 3;
  float force = 1;
  int numberStartCount = 5;
  int countGas = 0;
  float currentSpeed = 0;
  static constexpr float kClearOutSeconds = 3;

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  void Start() override;
  static constexpr float kBehind = 2;  // depth added at start, so the fan is drawn behind what it blows at
  void Update() override;
  void FixedUpdate() override;
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;
  void OnPointerClick(const engine::PointerEvent&) override { Toggle(); }
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  void Toggle();
  void Suck();
  bool clearingOut() const { return clearOut_ >= 0; }

 private:
  void ClearOut();
  engine::TweenHandle rotateFan_;
  float clearOut_ = -1;  // seconds counted towards the clear-out, -1 when none runs
  bool pushedBack_ = false;
};

}  // namespace game
