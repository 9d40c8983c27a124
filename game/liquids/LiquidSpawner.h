#pragma once
// A level object that pours a liquid: at load it emits "npc" particles of `particle`, radius "siz",
// packed in rows one diameter apart across its area (bottom row first, more rows above when they do not
// fit), all moving at "spm" along the spawner's -y axis. Bad values are logged and made safe: the level
// always builds.
#include <string>

#include "engine/core/Math.h"
#include "game/level/ObjectInGame.h"

namespace game {

class LiquidSpawner : public ObjectInGame {
 public:
  static constexpr int kMaxCount = 1000;
  static constexpr float kMinRadius = 0.05f;
  static constexpr float kMaxRadius = 0.5f;

  std::string particle;      // the pooled particle template
  float size = 0.06f;        // particle radius ("siz")
  int count = 0;             // "npc"
  float speed = 0;           // "spm"
  engine::Vec2 area{1, 1};   // width and height of the emitting area, centred on the object

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;

  // Emits the particles now (once per spawner; LoadData calls it).
  void Emit();
  int emitted() const { return emitted_; }

 private:
  int emitted_ = -1;
};

}  // namespace game
