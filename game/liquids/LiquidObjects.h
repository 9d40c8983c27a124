#pragma once
// Level objects of the liquids: sensors (triggers riding on particles), solid drops placed one by one,
// and the gas drops with their group.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/level/IBurn.h"
#include "game/level/ICool.h"
#include "game/level/IInstantiate.h"
#include "game/level/ObjectInGame.h"

namespace game {

class MetaballParticle;

// A sensor and the particle it rides on are one liquid: they share the particle's Dead flag, so the pair
// makes at most one stone per life.
class LiquidSensor : public ObjectInGame {
 public:
  engine::Handle<MetaballParticle> parent;
  bool Dead = false;  // used only without a parent

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void OnEnable() override;
  bool IsDead() const;

 protected:
  // Marks the liquid dead and recycles its particle after the usual delay; false when it was dead already.
  bool Kill();
  void HoldIfDead();
};

class ObjectWaterInvisible : public LiquidSensor, public IBurn, public IInstantiate {
 public:
  std::string stone;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnBurn() override { OnInstantiate(); }
  void OnInstantiate() override;
};

class ObjectMagmaInvisible : public LiquidSensor, public ICool {
 public:
  std::string stone;
  std::string burn;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnCool() override;
};

class ObjectGasInvisible : public ObjectInGame {
 public:
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

class ObjectFreezeInvisible : public ObjectInGame {
 public:
  std::string frozenPc;
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

class ObjectStoneInvisible : public ObjectInGame {
 public:
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// ---- drops ----

class ObjectWater : public ObjectInGame, public IBurn, public IInstantiate {
 public:
  std::string stone;  // stone drop template, built and destroyed (not pooled)
  int currentState = 0;
  bool Dead = false;
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override { GetRef(); }
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnBurn() override { OnInstantiate(); }
  void OnInstantiate() override;
};

class ObjectMagma : public ObjectInGame, public ICool {
 public:
  std::string stone;
  std::string magma;  // effect
  int currentState = 2;
  bool Dead = false;
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override { GetRef(); }
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCool() override;
};

class ObjectStone : public ObjectInGame {
 public:
  std::string spawn;  // effect template
  static constexpr float kFalling = -0.3f;   // vertical speed below which a stone counts as falling
  static constexpr float kHitSpeed = 4.0f;   // relative speed of a blow that hits
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override { GetRef(); }
  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  bool Falling() const;
};

class ObjectFreeze : public ObjectInGame {
 public:
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
};

// A gas drop drifts: every `timerPerForce` seconds (at least one fixed step) it is pushed with `force`,
// towards `bonusDirection` (within 30 degrees) `percent` % of the time when it has one, else anywhere.
class ObjectGas : public ObjectInGame {
 public:
  bool isTop = false;
  float force = 0.5f;
  float timerPerForce = 0.5f;
  engine::Vec2 bonusDirection;
  float percent = 0;
  static constexpr float kNoDirection = 1e-5f;

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override { GetRef(); }
  void FixedUpdate() override;
  void AddForce(engine::Vec2 dir, float f);
  void SetData(engine::Vec2 bonus, float pct, float speed);
  // The next push's direction (unit, or zero).
  engine::Vec2 PickDirection();
  int pushes() const { return pushes_; }

 private:
  float waited_ = 0;
  int pushes_ = 0;
};

class ObjectGasTops : public ObjectInGame {
 public:
  std::vector<engine::Handle<ObjectGas>> list;
  engine::Vec2 bonusDirection;
  float percent = 0;
  float force = 40;
  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;
};

}  // namespace game
