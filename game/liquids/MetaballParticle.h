#pragma once
// Base of a pooled liquid particle: a small circle body with a `Dead` flag and a life number. Every
// enabled particle is drawn by the liquid field as part of its kind's surface. A particle's life number
// grows each time the pool hands it out again, so work delayed for one life never touches the next.
#include <vector>

#include "game/level/ObjectInGame.h"
#include "game/liquids/LiquidLook.h"

namespace game {

class MetaballParticle : public ObjectInGame {
 public:
  bool Dead = false;
  float lifetime = 0;  // seconds; 0: the particle lasts until a reaction, a fan or the fall below the level
  float radius = 0.06f;
  LiquidKind kind = LiquidKind::Water;

  // Below this height a particle has left the level: it goes back to the pool.
  static constexpr float kFallOutY = -15.0f;

  ~MetaballParticle() override;
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  int life() const { return life_; }
  // Seconds since the particle was last enabled.
  float age() const;
  // Puts the particle back in the pool, but only if it is still in life `life`.
  void RecycleIfLife(int life);
  // Dead = true, remembering the step it happened in.
  void MarkDead();
  // Whether a contact delivered now found the particle alive: it is, or it died of a contact of this same
  // step (both sides of one touch react to what they met, whichever hears of it first).
  bool AliveAtContact() const;

  // Every enabled particle, in the order they were enabled.
  static const std::vector<MetaballParticle*>& Active();

 protected:
  // The 0.3 s between a reaction and the recycle: a new contact makes the body static, so it stays put.
  void HoldIfDead();
  void MakeDynamic();

 private:
  void Unlist();

  int life_ = 0;
  double deadAt_ = -1;
  double enabledAt_ = 0;
  int activeIndex_ = -1;
};

}  // namespace game
