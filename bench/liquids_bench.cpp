// Liquids: 600 resting water particles, and 600 water particles falling on magma for their first five game
// seconds, through the engine with the game's particle components, against the same circles in Box2D
// alone (ratio counters, target at most 1.1 resting and 1.3 falling); and one 1080 x 1920 frame of the
// metaball surface against the same particles drawn as plain circles.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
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

enum Kind { kWaterKind = 1, kMagmaKind = 2 };

struct Placed {
  Vec2 at;
  Kind kind;
};

// What the reactions did to the bodies in one step of our arm, replayed by hand on the raw arm: stone
// bodies made (where ours appeared), particles turned static, particles removed (by particle index).
struct BodyWork {
  std::vector<Vec2> stones;
  std::vector<int> held, removed;
  void Clear() { stones.clear(), held.clear(), removed.clear(); }
};

// The same circles in Box2D alone (mass 1 each, as our bodies), making after each step the same body
// swaps our arm made in its own step (a stone is a circle of radius 0.08 and mass 0.3, free to turn).
class Raw {
 public:
  explicit Raw(const std::vector<Placed>& at) : world_(b2Vec2(0, -9.81f)) {
    b2BodyDef gd;
    b2Body* ground = world_.CreateBody(&gd);
    for (const Box& w : kWalls) {
      b2PolygonShape p;
      p.SetAsBox(w.s.x / 2, w.s.y / 2, b2Vec2(w.c.x, w.c.y), 0);
      ground->CreateFixture(&p, 0);
    }
    for (const Placed& p : at) particles_.push_back(Add(p.at, kR, true, 1.0f));
  }
  void Step() {
    world_.Step(kDt, 8, 3);
    if (!work_) return;
    for (Vec2 p : work_->stones) Add(p, 0.08f, false, 0.3f);
    for (int i : work_->held) particles_[size_t(i)]->SetType(b2_staticBody);
    for (int i : work_->removed) {
      world_.DestroyBody(particles_[size_t(i)]);
      particles_[size_t(i)] = nullptr;
    }
  }
  // What the next Step makes after stepping the world (null: nothing).
  void Follow(const BodyWork* work) { work_ = work; }
  int Awake() const { return AwakeIn(world_); }
  int Contacts() const { return world_.GetContactCount(); }

 private:
  // A circle body of the given mass, as our bodies have (a particle's body keeps the default mass 1).
  b2Body* Add(Vec2 p, float radius, bool fixedRotation, float mass) {
    b2BodyDef d;
    d.type = b2_dynamicBody;
    d.position.Set(p.x, p.y);
    d.fixedRotation = fixedRotation;
    b2Body* b = world_.CreateBody(&d);
    b2CircleShape c;
    c.m_radius = radius;
    b2FixtureDef f;
    f.shape = &c;
    f.density = 1;
    f.friction = 0.4f;
    b->CreateFixture(&f);
    b2MassData md;
    b->GetMassData(&md);
    md.I *= mass / md.mass;
    md.mass = mass;
    b->SetMassData(&md);
    return b;
  }

  b2World world_;
  std::vector<b2Body*> particles_;
  const BodyWork* work_ = nullptr;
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
      particles_.emplace_back(go);
    }
    engine_.Step(kDt);  // start-up: pools warmed, particles jittered
  }
  void Step() { engine_.Step(kDt); }
  // Where the particles stand after start-up, for the raw arm.
  std::vector<Placed> Particles() {
    std::vector<Placed> out;
    for (auto& h : particles_)
      if (GameObject* go = h.Get())
        out.push_back({go->transform().position().xy(), go->CompareTag("Magma") ? kMagmaKind : kWaterKind});
    return out;
  }
  int Awake() { return AwakeIn(*PhysicsSystem::Install(engine_)->world()); }
  int Contacts() { return PhysicsSystem::Install(engine_)->world()->GetContactCount(); }
  // What the last step did to the bodies (read outside the timed part).
  void Observe(BodyWork& work) {
    work.Clear();
    if (state_.empty()) state_.assign(particles_.size(), 0);
    for (size_t i = 0; i < particles_.size(); ++i) {
      if (state_[i] == 2) continue;
      GameObject* go = particles_[i].Get();
      Rigidbody2D* rb = go && !go->IsDestroying() ? go->GetComponent<Rigidbody2D>() : nullptr;
      if (!rb) {
        work.removed.push_back(int(i));
        state_[i] = 2;
      } else if (state_[i] == 0 && rb->bodyType() == RigidbodyType2D::Static) {
        work.held.push_back(int(i));
        state_[i] = 1;
      }
    }
    for (b2Body* b = PhysicsSystem::Install(engine_)->world()->GetBodyList(); b; b = b->GetNext())
      if (auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer))
        if (rb->gameObject()->CompareTag("Stone") && seenStones_.insert(rb).second)
          work.stones.push_back({b->GetPosition().x, b->GetPosition().y});
  }
  int Stones() {
    int n = 0;
    for (b2Body* b = PhysicsSystem::Install(engine_)->world()->GetBodyList(); b; b = b->GetNext())
      if (auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer))
        n += rb->gameObject()->CompareTag("Stone");
    return n;
  }

 private:
  Engine engine_;
  std::vector<Handle<GameObject>> particles_;
  std::vector<int> state_;  // 0 moving, 1 held static, 2 gone
  std::set<const Rigidbody2D*> seenStones_;
};

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// One step of each arm, the order swapped every call so neither always runs on a warm cache.
template <class A, class B>
void StepBoth(A& raw, B& ours, long n, double& r, double& o) {
  if (n % 2) {
    auto t0 = Clock::now();
    raw.Step();
    auto t1 = Clock::now();
    ours.Step();
    auto t2 = Clock::now();
    r += Seconds(t0, t1), o += Seconds(t1, t2);
  } else {
    auto t0 = Clock::now();
    ours.Step();
    auto t1 = Clock::now();
    raw.Step();
    auto t2 = Clock::now();
    o += Seconds(t0, t1), r += Seconds(t1, t2);
  }
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

// Resting: both arms settle for 10 s, then step in blocks of 20 interleaved steps; the ratio is the median
// of the blocks' ratios, so a burst of load on the shared machine moves one block, not the figure.
void BM_RestingWaterRatio(benchmark::State& state) {
  Ours ours(false);
  Raw raw(ours.Particles());
  double r = 0, o = 0;
  long n = 0;
  for (int i = 0; i < 500; ++i) StepBoth(raw, ours, n++, r, o);
  std::vector<double> ratios, rawBlocks, oursBlocks;
  for (auto _ : state) {
    double br = 0, bo = 0;
    for (int i = 0; i < 20; ++i) StepBoth(raw, ours, n++, br, bo);
    ratios.push_back(bo / br);
    rawBlocks.push_back(br / 20);
    oursBlocks.push_back(bo / 20);
  }
  state.counters["raw_us"] = Median(rawBlocks) * 1e6;
  state.counters["ours_us"] = Median(oursBlocks) * 1e6;
  state.counters["ratio"] = Median(ratios);
  state.counters["raw_awake"] = raw.Awake();
  state.counters["ours_awake"] = ours.Awake();
  state.counters["raw_contacts"] = raw.Contacts();
  state.counters["ours_contacts"] = ours.Contacts();
}
BENCHMARK(BM_RestingWaterRatio)->Unit(benchmark::kMicrosecond)->Iterations(400);

// Falling: five game seconds from the pin's pull, rebuilt for each iteration (same seed, same start).
// range(0) 1: the reactions make stones, hold dead particles and remove them, and the raw arm makes the
// same body swaps by hand right after its own step; 0: no stones, so both step the same bodies.
void BM_WaterOnMagmaRatio(benchmark::State& state) {
  const bool stones = state.range(0) != 0;
  double r = 0, o = 0, steps = 0, made = 0, held = 0, removed = 0;
  BodyWork work;
  for (auto _ : state) {
    state.PauseTiming();
    auto ours = std::make_unique<Ours>(true, stones);
    auto raw = std::make_unique<Raw>(ours->Particles());
    raw->Follow(&work);
    ours->Observe(work);  // start-up made nothing yet
    work.Clear();
    state.ResumeTiming();
    for (long i = 0; i < 250; ++i) {  // five game seconds
      auto t0 = Clock::now();
      ours->Step();
      auto t1 = Clock::now();
      ours->Observe(work);
      auto t2 = Clock::now();
      raw->Step();
      auto t3 = Clock::now();
      o += Seconds(t0, t1), r += Seconds(t2, t3);
      made += double(work.stones.size()), held += double(work.held.size()), removed += double(work.removed.size());
    }
    steps += 250;
    state.PauseTiming();
    ours.reset();
    raw.reset();
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  state.counters["raw_us"] = r / steps * 1e6;
  state.counters["ours_us"] = o / steps * 1e6;
  state.counters["ratio"] = o / r;
  state.counters["stones"] = made / n;
  state.counters["held"] = held / n;
  state.counters["removed"] = removed / n;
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
