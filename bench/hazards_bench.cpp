// Hazards beside liquids: a tank of 600 resting water particles with four breathing dragon heads and four
// watching arrow traps, against the same tank without them, in the same run. Counters: the frame with
// and without the hazards, and the share of the frame that the hazards' casts take (the casts timed on
// their own in the full scene, over the full frame).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "game/hazards/ArrowTrap.h"
#include "game/hazards/DragonHead.h"
#include "game/level/LevelLayers.h"
#include "game/liquids/LiquidParticles.h"
#include "game/liquids/LiquidReactions.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kR = 0.06f;
constexpr int kWater = 600, kPerRow = 40;
constexpr float kTank = kPerRow * 2 * kR + 0.02f;

class Scene {
 public:
  explicit Scene(bool hazards) {
    Assets::SetRoot((std::filesystem::path(PT_SOURCE_DIR) / "assets").string());
    PhysicsSystem::Install(engine_);
    game::LevelLayers::Install();
    game::liquid::InstallContactReports();
    GameObject* ground = GameObject::Create("Tank");
    ground->SetTag("Ground");
    ground->SetLayer(game::LevelLayers::Ground);
    const struct {
      Vec2 c, s;
    } walls[3] = {{{0, -0.25f}, {kTank + 1, 0.5f}}, {{-kTank / 2 - 0.25f, 3}, {0.5f, 6}}, {{kTank / 2 + 0.25f, 3}, {0.5f, 6}}};
    for (auto& w : walls) {
      auto* b = ground->AddComponent<BoxCollider2D>();
      b->SetSize(w.s);
      b->SetOffset(w.c);
    }
    for (int i = 0; i < kWater; ++i) {
      GameObject* go = GameObject::Create("Water");
      go->SetTag("Water");
      go->SetLayer(game::LevelLayers::Liquid);
      go->transform().SetPosition({-kTank / 2 + kR + 0.01f + (i % kPerRow) * 2 * kR, kR + (i / kPerRow) * 2 * kR, 0});
      go->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
      go->AddComponent<CircleCollider2D>()->SetRadius(kR);
      go->AddComponent<game::MetaballParticleClassWater>();
    }
    if (hazards) {
      // Heads breathe across the tank just above the water (flames burn water: in it they would empty the
      // tank); traps watch lanes above them. The far wall stops both.
      for (int i = 0; i < 4; ++i) {
        GameObject* head = Resources::Instantiate("ObjectIngame/DragonHead", {-kTank / 2 + 0.3f, 2.8f + 0.45f * i, 0}, {});
        if (auto* d = head ? head->GetComponent<game::DragonHead>() : nullptr) {
          d->timeRest = 0;
          d->timeStay = 1e9f;  // breathing for the whole run
          heads_.push_back(d);
        }
        GameObject* trap = Resources::Instantiate("ObjectIngame/ArrowTrap", {-kTank / 2 + 0.3f, 4.8f + 0.3f * i, 0}, {});
        if (auto* a = trap ? trap->GetComponent<game::ArrowTrap>() : nullptr) traps_.push_back(a);
      }
    }
    for (int i = 0; i < 300; ++i) engine_.Step(kFrame);  // settle; heads lit
  }
  void Frame() { engine_.Step(kFrame); }
  void Casts() {
    for (auto* d : heads_) d->BurnCheck();
    for (auto* a : traps_) a->Check();
  }
  size_t hazards() const { return heads_.size() + traps_.size(); }
  int Bodies() { return PhysicsSystem::Install(engine_)->world()->GetBodyCount(); }
  int Awake() {
    int n = 0;
    for (const b2Body* b = PhysicsSystem::Install(engine_)->world()->GetBodyList(); b; b = b->GetNext())
      n += b->GetType() == b2_dynamicBody && b->IsAwake();
    return n;
  }

 private:
  Engine engine_;
  std::vector<game::DragonHead*> heads_;
  std::vector<game::ArrowTrap*> traps_;
};

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void BM_HazardsBesideLiquids(benchmark::State& state) {
  Scene plain(false);
  Scene full(true);
  double tPlain = 0, tFull = 0, tCasts = 0;
  long frames = 0;
  for (auto _ : state) {
    auto a = Clock::now();
    plain.Frame();
    auto b = Clock::now();
    full.Frame();
    auto c = Clock::now();
    full.Casts();
    auto d = Clock::now();
    tPlain += Seconds(a, b);
    tFull += Seconds(b, c);
    tCasts += Seconds(c, d);
    ++frames;
  }
  state.counters["plain_frame_us"] = tPlain / double(frames) * 1e6;
  state.counters["hazard_frame_us"] = tFull / double(frames) * 1e6;
  state.counters["frame_ratio"] = tFull / tPlain;
  state.counters["casts_us"] = tCasts / double(frames) * 1e6;
  state.counters["casts_share_pct"] = tCasts / tFull * 100;
  state.counters["hazards"] = double(full.hazards());
  state.counters["plain_bodies"] = plain.Bodies();
  state.counters["hazard_bodies"] = full.Bodies();
  state.counters["plain_awake"] = plain.Awake();
  state.counters["hazard_awake"] = full.Awake();
}
BENCHMARK(BM_HazardsBesideLiquids)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
