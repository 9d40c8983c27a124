// Liquids: 600 resting water particles, and 600 water particles falling on magma for their first five game
// seconds, through the engine with the game's particle components, against the same circles in Box2D
// alone (ratio counters, target at most 1.1 resting and 1.3 falling); and one 1080 x 1920 frame of the
// metaball surface against the same particles drawn as plain circles.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/MetaballRenderer.h"
#include "engine/render/Renderer.h"
#include "game/level/LevelLayers.h"
#include "game/liquids/LiquidLook.h"
#include "game/liquids/LiquidParticles.h"
#include "game/liquids/LiquidReactions.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kDt = Time::kFixedDeltaTime;
constexpr float kR = 0.06f;
constexpr int kWater = 600, kMagma = 300, kPerRow = 40;
constexpr float kTank = kPerRow * 2 * kR + 0.02f;  // inside width

Vec2 Slot(int i, float y0) { return {-kTank / 2 + kR + 0.01f + (i % kPerRow) * 2 * kR, y0 + (i / kPerRow) * 2 * kR}; }

struct Box {
  Vec2 c, s;
};
const Box kWalls[3] = {{{0, -0.25f}, {kTank + 1, 0.5f}}, {{-kTank / 2 - 0.25f, 3}, {0.5f, 6}}, {{kTank / 2 + 0.25f, 3}, {0.5f, 6}}};

int AwakeIn(const b2World& w) {
  int n = 0;
  for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext()) n += b->GetType() == b2_dynamicBody && b->IsAwake();
  return n;
}

class Raw {
 public:
  // The same circles where `at` puts them (ours after its start-up jitter).
  explicit Raw(const std::vector<Vec2>& at) : world_(b2Vec2(0, -9.81f)) {
    b2BodyDef gd;
    b2Body* ground = world_.CreateBody(&gd);
    for (const Box& w : kWalls) {
      b2PolygonShape p;
      p.SetAsBox(w.s.x / 2, w.s.y / 2, b2Vec2(w.c.x, w.c.y), 0);
      ground->CreateFixture(&p, 0);
    }
    for (Vec2 p : at) Add(p);
  }
  void Step() { world_.Step(kDt, 8, 3); }
  int Awake() const { return AwakeIn(world_); }

 private:
  void Add(Vec2 p) {
    b2BodyDef d;
    d.type = b2_dynamicBody;
    d.position.Set(p.x, p.y);
    d.fixedRotation = true;
    b2Body* b = world_.CreateBody(&d);
    b2CircleShape c;
    c.m_radius = kR;
    b2FixtureDef f;
    f.shape = &c;
    f.density = 1;
    f.friction = 0.4f;
    b->CreateFixture(&f);
  }
  b2World world_;
};

class Ours {
 public:
  explicit Ours(bool withMagma, bool stones = true) {
    Assets::SetRoot((std::filesystem::path(PT_SOURCE_DIR) / "assets").string());
    PhysicsSystem::Install(engine_);
    game::LevelLayers::Install();
    game::liquid::InstallContactReports();
    GameObject* ground = GameObject::Create("Tank");
    ground->SetTag("Ground");
    for (const Box& w : kWalls) {
      auto* b = ground->AddComponent<BoxCollider2D>();
      b->SetSize(w.s);
      b->SetOffset(w.c);
    }
    const int magma = withMagma ? kMagma : 0;
    for (int i = 0; i < magma + kWater; ++i) {
      const bool m = i < magma;
      const Vec2 p = m ? Slot(i, kR) : Slot(i - magma, withMagma ? 1.5f : kR);
      GameObject* go = GameObject::Create(m ? "Magma" : "Water");
      go->SetTag(m ? "Magma" : "Water");
      go->transform().SetPosition(Vec3(p));
      go->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
      go->AddComponent<CircleCollider2D>()->SetRadius(kR);
      const std::string stone = stones ? "ObjectIngame/Liquid/StoneParticle" : "";
      if (m)
        go->AddComponent<game::MetaballParticleClassMagma>()->stone = stone;
      else
        go->AddComponent<game::MetaballParticleClassWater>()->stone = stone;
    }
    engine_.Step(kDt);  // start-up: pools warmed
  }
  void Step() { engine_.Step(kDt); }
  std::vector<Vec2> Positions() {
    std::vector<Vec2> out;
    for (const b2Body* b = PhysicsSystem::Install(engine_)->world()->GetBodyList(); b; b = b->GetNext())
      if (b->GetType() == b2_dynamicBody) out.push_back({b->GetPosition().x, b->GetPosition().y});
    return out;
  }
  int Awake() { return AwakeIn(*PhysicsSystem::Install(engine_)->world()); }

 private:
  Engine engine_;
};

void Report(benchmark::State& state, double raw, double ours, double steps) {
  state.counters["raw_us"] = raw / steps * 1e6;
  state.counters["ours_us"] = ours / steps * 1e6;
  state.counters["ratio"] = ours / raw;
}

void BM_RestingWaterRatio(benchmark::State& state) {
  Ours ours(false);
  Raw raw(ours.Positions());
  for (int i = 0; i < 500; ++i) raw.Step(), ours.Step();  // settle
  double r = 0, o = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    raw.Step();
    auto t1 = Clock::now();
    ours.Step();
    auto t2 = Clock::now();
    r += std::chrono::duration<double>(t1 - t0).count();
    o += std::chrono::duration<double>(t2 - t1).count();
  }
  Report(state, r, o, double(state.iterations()));
  state.counters["raw_awake"] = raw.Awake();
  state.counters["ours_awake"] = ours.Awake();
}
BENCHMARK(BM_RestingWaterRatio)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// range(0) 0: the reactions make no stones, so both sides step the same bodies until particles leave.
void BM_WaterOnMagmaRatio(benchmark::State& state) {
  double r = 0, o = 0, steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto ours = std::make_unique<Ours>(true, state.range(0) != 0);
    auto raw = std::make_unique<Raw>(ours->Positions());
    state.ResumeTiming();
    for (int i = 0; i < 250; ++i) {  // five game seconds
      auto t0 = Clock::now();
      raw->Step();
      auto t1 = Clock::now();
      ours->Step();
      auto t2 = Clock::now();
      r += std::chrono::duration<double>(t1 - t0).count();
      o += std::chrono::duration<double>(t2 - t1).count();
    }
    steps += 250;
    state.PauseTiming();
    ours.reset();
    raw.reset();
    state.ResumeTiming();
  }
  Report(state, r, o, steps);
}
BENCHMARK(BM_WaterOnMagmaRatio)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MetaballFrameRatio(benchmark::State& state) {
  auto renderer = Renderer::CreateOffscreen(1080, 1920);
  MetaballRenderer mb;
  mb.styles = game::LiquidStyles();
  for (int i = 0; i < kWater; ++i) mb.circles.push_back({Slot(i, -4.0f + kR), kR, 0});
  RenderContext ctx;
  ctx.renderer = renderer.get();
  ctx.ppu = 1080 / 6.0f;
  ctx.screenCenter = {540, 960};
  double plain = 0, metaball = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    renderer->BeginFrame();
    for (const MetaballCircle& c : mb.circles) renderer->FillCircle(ctx.ToScreen(c.center), c.radius * ctx.ppu, Color{0.25f, 0.66f, 0.96f, 1});
    renderer->Present();
    auto t1 = Clock::now();
    renderer->BeginFrame();
    mb.Draw(ctx);
    renderer->Present();
    auto t2 = Clock::now();
    plain += std::chrono::duration<double>(t1 - t0).count();
    metaball += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = double(state.iterations());
  state.counters["circles_ms"] = plain / n * 1e3;
  state.counters["metaball_ms"] = metaball / n * 1e3;
  state.counters["ratio"] = metaball / plain;
}
BENCHMARK(BM_MetaballFrameRatio)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
