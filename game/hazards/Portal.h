#pragma once
// A portal shrinks a character (or a weapon) that enters one end, hides it, and lets it grow back at the
// other end; either end may travel to and fro. Teleport pads hand an object over to their twin at once.
//
// Portal record: "pt1", "pt2" (the ends' records), "tsi", "tso", "tiw" (shrink, grow and hidden seconds;
// negative: 0). End record: "tim" (seconds a leg), "irg" (1 = it travels; not when "tim" is 0 or less),
// "dtm" (where it travels to, world x and y).
//
// A body arriving at the far end stays "in transit" until it has left an end while dynamic, so it is not
// sent straight back; one put down beside both ends (a moving end went away meanwhile) leaves transit
// half a second after it is restored.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/level/ObjectInGame.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Portal;

class TeleportMove : public ObjectInGame {
 public:
  bool isActiceMove = false;
  bool isRight = false;
  engine::Vec2 startPosition;
  engine::Vec2 endPosition;
  float duration = 1;

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  // Whether one of the body's colliders overlaps this end's area now.
  bool Holds(const engine::Rigidbody2D* body) const;

 private:
  engine::TweenHandle move_;
  bool loaded_ = false;
};

class Portal : public ObjectInGame {
 public:
  engine::Handle<TeleportMove> Portal1;
  engine::Handle<TeleportMove> Portal2;
  std::vector<engine::Handle<engine::Rigidbody2D>> objectJustChange;
  std::vector<std::string> tagTarget;
  float timeScaleIn = 2;
  float timeScaleOut = 2;
  float timeWait = 1;
  static constexpr float kLeaveSeconds = 0.5f;

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;
  void Enter(engine::Collider2D* other);
  void Leave(engine::Collider2D* other);
  bool InTransit(const engine::Rigidbody2D* body) const;
  // The record key of end 1 or 2.
  static std::string EndKey(int end);

 private:
  void Move(engine::Rigidbody2D* body);
  void Forget(engine::Rigidbody2D* body);
};

}  // namespace game
