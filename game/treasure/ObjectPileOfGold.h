#pragma once
// The pile of gold: the goal of coin levels. The hero takes it by touching it (stones touching it do
// nothing); burnt it is lost, which loses the level. Half the piles sparkle.
#include "engine/core/Object.h"
#include "game/level/IBurn.h"
#include "game/level/IObjectTarget.h"
#include "game/level/ObjectInGame.h"

namespace engine {
class GameObject;
}

namespace game {

class ObjectPileOfGold : public ObjectInGame, public IObjectTarget, public IBurn {
 public:
  engine::Handle<engine::GameObject> particle;  // template: the sparkle

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;

  // Reports the pile lost (once) and switches it off.
  void OnBurn() override;
  ObjectType GetObjectType() override { return ObjectType::Coin; }
  engine::Transform* GetTransform() override { return &transform(); }
  void HaveHadTarget(CharacterBase*) override {}
  void ResetTarget() override {}

 private:
  bool burnt_ = false;
};

}  // namespace game
