#pragma once
// Twin teleport pads: an object (what carries ITeleport: a character or a weapon) stepping on an awake
// pad reappears on the twin, which sleeps until every collider of that object has stepped off it, so it
// is not sent straight back. Only the base keys.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/level/ObjectInGame.h"

namespace engine {
class Collider2D;
}

namespace game {

class Teleport : public engine::Component {
 public:
  engine::Handle<engine::Collider2D> target;        // last collider received
  engine::Handle<engine::GameObject> targetObject;  // the object it received, asleep until it leaves
  bool isActiveTele = true;
  int inside = 0;  // colliders of targetObject on the pad
  static constexpr float kLandSeconds = 0.1f;  // an object put down off the pad wakes it after this

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  void Receive(engine::Collider2D* from, engine::GameObject* object);
  void Wake();
};

class TeleportManager : public ObjectInGame {
 public:
  engine::Handle<Teleport> teleportA;
  engine::Handle<Teleport> teleportB;
  engine::Handle<engine::Collider2D> TeleportTarget;

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  void TelePort(Teleport* startPos, engine::Collider2D* objectTele);
  // The object that answers ITeleport for a collider, or null.
  static engine::GameObject* TeleportObjectOf(engine::Collider2D* c);
};

}  // namespace game
