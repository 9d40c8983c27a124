#pragma once
// The hero's walking. Before the level releases it (MovePlayer) it walks only to what it sees, after a
// short start delay; released, it walks ahead. Its mass follows the ground (ChangeMass) so that pins and
// falling blocks cannot shove it, yet it can push a stone that stands in front of it.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/characters/CharacterMove.h"

namespace game {

class HeroBase;

class HeroMove : public CharacterMove {
 public:
  static constexpr float kHeavyMass = 10000.0f;
  static constexpr float kLightMass = 1.0f;
  static constexpr float kLightSeconds = 0.1f;
  static constexpr float kStartDelay = 0.2f;  // real seconds

  engine::Handle<HeroBase> heroBase;
  uint32_t layerCheckMass = 0;
  int initMass = 10000;
  bool isIdle = false;
  bool isMoveFollowCondition = false;
  bool enableMove = false;
  bool isFreeDown = false;
  float startMass = 1;
  engine::TweenHandle tweenStartMove;
  bool canMoveToward = false;
  bool enableMoveDelay = false;

  void MoveFront() override;
  void StopMove() override;
  void Initialize() override;
  void Destroy() override {}
  void Updating() override;

  // Heavy on ordinary ground, its own mass on chests, stones and barbells, light with a stone ahead
  // (unless ignorFace).
  void ChangeMass(bool ignorFace);
  void StartMove() { isMoveFollowCondition = true; }
  void StopMoveFollowCondition() { isMoveFollowCondition = false; }
  void SetEnableMove(bool enable) { enableMove = enable; }
  // Landing after a fall.
  void IJumpEnd();

  HeroBase* Hero();

 private:
  engine::TweenHandle massTween_;
};

}  // namespace game
