#pragma once
// A sword lying or falling in the level. A character that touches it gets its attack points and the
// weapon; falling onto anything else it hits it.
//
// The template gives it a solid collider (it rests on pins and floors) and a larger trigger (pick-ups).
// A character touches the sword with several colliders at once (its body, its meeting area), so each
// body is served once per touch: again only after all its colliders have left.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/level/IBurn.h"
#include "game/level/ICollision.h"
#include "game/level/IObjectTarget.h"
#include "game/level/ITeleport.h"
#include "game/level/ObjectInGame.h"

namespace engine {
class GameObject;
}

namespace game {

class Weapon : public ObjectInGame, public ICollision, public IObjectTarget, public IBurn, public ITeleport {
 public:
  int attackPoint = 10;  // template

  int AttackPoint() const { return attackPoint; }

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

  void OnCollision() override {}
  // Burnt: the weapon switches itself off.
  void OnBurn() override;
  void OnTeleport(engine::Vec3 posTele) override;
  ObjectType GetObjectType() override { return ObjectType::Sword; }
  engine::Transform* GetTransform() override { return &transform(); }
  void HaveHadTarget(CharacterBase*) override {}
  void ResetTarget() override {}

 private:
  struct Touch {
    engine::Handle<engine::GameObject> body;
    int colliders = 0;
  };
  // Counts the collider in; answers true for the body's first one.
  bool Enter(engine::GameObject* body);
  void Leave(engine::GameObject* body);

  std::vector<Touch> touching_;
  engine::Vec2 stepVelocity_{0, 0};  // the body's velocity as the current physics step began
};

}  // namespace game
