#pragma once
// Around every level: the trail that follows the player's finger (fresh on each stroke), the burst of a
// won level with its clap, and the tower background, which changes on entering a new block of five
// levels (and on the first level started). It lives for the run, so a reload of the game scene neither
// forgets the last level started nor changes the background in the middle of a block.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/core/EventKey.h"
#include "game/core/SingletonFreeAlive.h"

namespace engine {
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace game {

class EnviromentEffect : public SingletonFreeAlive<EnviromentEffect> {
 public:
  static constexpr const char* kTemplate = "Prefabs/Level/EnviromentEffect";
  engine::Handle<engine::TrailRenderer> trail;
  engine::Handle<engine::ParticleSystem> win;
  std::vector<engine::Handle<engine::GameObject>> backgrounds;
  int currentBackground = -1;
  int oldLevel = -1;

  void OnAwake() override;
  void OnDestroy() override;
  void Update() override;

  void OnEndGame(const EventKey::EndGame& e);
  void OnStartNewLevel(const EventKey::StartNewLevel& e);
  // floor(a / b) for b > 0, negative a included (C++ division truncates towards zero).
  static int FloorDiv(int a, int b);
  // The template's instance, built once for the run when none is alive.
  static EnviromentEffect* Ensure();

 private:
  bool subscribed_ = false;
  engine::Random picks_;
};

}  // namespace game
