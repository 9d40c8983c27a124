// Physics cost: one step of N awake circles sloshing in a swinging box, through our components and
// through Box2D alone with the same bodies and world settings, and box casts over many colliders.
//
// BM_StepRatio runs both worlds side by side in one loop and reports wrapper_overhead_pct (the target is
// at most 10 %); the run fails (exit status 1) when the overhead passes that, or when the two worlds no
// longer hold comparable bodies at the end (same count, all inside the box, about the same centre and
// speed). BM_RawStep and BM_WrapperStep give each side on its own.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include <memory>

#include "PairedSteps.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr float kDt = Time::kFixedDeltaTime;
constexpr float kRadius = 0.05f;
constexpr float kSpacing = 0.11f;
constexpr int kColumns = 32;
constexpr float kInner = 4.0f;   // the box's inside width and height
constexpr float kWall = 0.2f;
constexpr int kWarmUp = 150;     // steps before measuring: the pile has settled and is sloshing
constexpr double kRatioLimit = 1.10;
bool g_failed = false;

// What the end state of a world is judged by.
struct Bodies {
  size_t count = 0;
  Vec2 centre{0, 0};
  double meanSpeed = 0;
  float farthest = 0;  // from the box's centre
  void Add(Vec2 p, Vec2 v) {
    ++count;
    centre = centre + p;
    meanSpeed += std::sqrt(double(v.x * v.x + v.y * v.y));
    farthest = std::max(farthest, std::sqrt(p.x * p.x + p.y * p.y));
  }
  void Finish() {
    if (!count) return;
    centre = centre * (1.0f / float(count));
    meanSpeed /= double(count);
  }
};

// The box swings back and forth: angular velocity of the container at step n.
float Swing(long n) { return 0.8f * std::sin(float(n) * kDt * 3.0f); }

Vec2 CirclePosition(int i) {
  float x0 = -kInner / 2 + kRadius + 0.02f;
  float y0 = -kInner / 2 + kRadius + 0.02f;
  return {x0 + float(i % kColumns) * kSpacing, y0 + float(i / kColumns) * kSpacing};
}

struct WallSpec {
  Vec2 center, size;
};
const WallSpec kWalls[4] = {
    {{0, -(kInner + kWall) / 2}, {kInner + 2 * kWall, kWall}},
    {{0, (kInner + kWall) / 2}, {kInner + 2 * kWall, kWall}},
    {{-(kInner + kWall) / 2, 0}, {kWall, kInner}},
    {{(kInner + kWall) / 2, 0}, {kWall, kInner}},
};

// Box2D by itself.
class RawScene {
 public:
  explicit RawScene(int n) : world_(b2Vec2(0, -9.81f)) {
    b2BodyDef bd;
    bd.type = b2_kinematicBody;
    container_ = world_.CreateBody(&bd);
    for (const WallSpec& w : kWalls) {
      b2PolygonShape box;
      box.SetAsBox(w.size.x / 2, w.size.y / 2, b2Vec2(w.center.x, w.center.y), 0);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.density = 1;
      fd.friction = 0.4f;
      container_->CreateFixture(&fd);
    }
    for (int i = 0; i < n; ++i) {
      Vec2 p = CirclePosition(i);
      b2BodyDef cd;
      cd.type = b2_dynamicBody;
      cd.position.Set(p.x, p.y);
      cd.allowSleep = false;
      cd.angularDamping = 0.05f;
      b2Body* b = world_.CreateBody(&cd);
      drops_.push_back(b);
      b2CircleShape c;
      c.m_radius = kRadius;
      b2FixtureDef fd;
      fd.shape = &c;
      fd.density = 1;
      fd.friction = 0.4f;
      b->CreateFixture(&fd);
    }
    for (int i = 0; i < kWarmUp; ++i) Step();
  }
  void Step() {
    container_->SetAngularVelocity(Swing(steps_++));
    world_.Step(kDt, 8, 3);
  }
  Bodies State() const {
    Bodies b;
    for (b2Body* d : drops_) b.Add({d->GetPosition().x, d->GetPosition().y}, {d->GetLinearVelocity().x, d->GetLinearVelocity().y});
    b.Finish();
    return b;
  }

 private:
  b2World world_;
  std::vector<b2Body*> drops_;
  b2Body* container_ = nullptr;
  long steps_ = 0;
};

// The same bodies as components on GameObjects, stepped by the physics system.
class WrapperScene {
 public:
  explicit WrapperScene(int n) {
    physics_ = PhysicsSystem::Install(engine_);
    GameObject* box = GameObject::Create("Container");
    container_ = box->AddComponent<Rigidbody2D>();
    container_->SetBodyType(RigidbodyType2D::Kinematic);
    for (const WallSpec& w : kWalls) {
      GameObject* wall = GameObject::Create("Wall", box);
      wall->transform().SetLocalPosition(Vec3(w.center));
      wall->AddComponent<BoxCollider2D>()->SetSize(w.size);
    }
    for (int i = 0; i < n; ++i) {
      GameObject* go = GameObject::Create("Drop");
      go->transform().SetPosition(Vec3(CirclePosition(i)));
      auto* rb = go->AddComponent<Rigidbody2D>();
      rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
      rb->SetUseAutoMass(true);
      go->AddComponent<CircleCollider2D>()->SetRadius(kRadius);
      drops_.push_back(rb);
    }
    for (int i = 0; i < kWarmUp; ++i) Step();
  }
  void Step() {
    container_->SetAngularVelocity(Swing(steps_++) * kRad2Deg);
    physics_->FixedStep(kDt);
  }
  Bodies State() const {
    Bodies b;
    for (Rigidbody2D* d : drops_) b.Add(d->position(), d->velocity());
    b.Finish();
    return b;
  }

 private:
  Engine engine_;
  std::vector<Rigidbody2D*> drops_;
  PhysicsSystem* physics_ = nullptr;
  Rigidbody2D* container_ = nullptr;
  long steps_ = 0;
};

void BM_RawStep(benchmark::State& state) {
  RawScene scene(int(state.range(0)));
  for (auto _ : state) scene.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RawStep)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_WrapperStep(benchmark::State& state) {
  WrapperScene scene(int(state.range(0)));
  for (auto _ : state) scene.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WrapperStep)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Both worlds in one loop, so they share the machine's state; the iteration time is their sum.
void BM_StepRatio(benchmark::State& state) {
  int n = int(state.range(0));
  RawScene raw(n);
  WrapperScene wrapper(n);
  const bench::PairedSeconds paired = bench::StepPaired(state, raw, wrapper);
  const double rawSeconds = paired.raw, wrapperSeconds = paired.wrapper;
  double steps = double(state.iterations());
  state.counters["raw_us"] = rawSeconds / steps * 1e6;
  state.counters["wrapper_us"] = wrapperSeconds / steps * 1e6;
  state.counters["ratio"] = wrapperSeconds / rawSeconds;
  state.counters["wrapper_overhead_pct"] = (wrapperSeconds / rawSeconds - 1) * 100;

  // Google Benchmark first runs a few iterations to size the run: only a full run is judged.
  if (state.iterations() < 100) return;
  const Bodies a = raw.State(), b = wrapper.State();
  const float inside = kInner / 2 * std::sqrt(2.0f) + kRadius;
  std::string drift;
  if (a.count != b.count || a.count != size_t(n)) drift = "body counts differ";
  else if (a.farthest > inside || b.farthest > inside) drift = "a body left the box";
  else if (Vec2::Distance(a.centre, b.centre) > 0.5f) drift = "the piles' centres are apart";
  else if (std::abs(a.meanSpeed - b.meanSpeed) > 0.3 * std::max(a.meanSpeed, b.meanSpeed) + 0.05)
    drift = "the piles move at different speeds";
  state.counters["centre_apart"] = Vec2::Distance(a.centre, b.centre);
  if (!drift.empty()) {
    g_failed = true;
    state.SkipWithError(("the worlds drifted apart: " + drift).c_str());
  } else if (wrapperSeconds / rawSeconds > kRatioLimit) {
    g_failed = true;
    std::fprintf(stderr, "BM_StepRatio/%d: ratio %.3f is above %.2f\n", n, wrapperSeconds / rawSeconds, kRatioLimit);
  }
}
BENCHMARK(BM_StepRatio)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// 1000 small static boxes in a 40 x 25 grid.
class CastScene {
 public:
  CastScene() {
    PhysicsSystem::Install(engine_);
    for (int i = 0; i < 1000; ++i) {
      GameObject* go = GameObject::Create("Peg");
      go->transform().SetPosition({float(i % 40) * 0.5f, float(i / 40) * 0.5f, 0});
      go->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
    }
    Physics2D::SyncTransforms();
  }

 private:
  Engine engine_;
};

// A wide box swept down through the whole grid: every one of the 1000 colliders is hit.
void BM_BoxCastAllEveryCollider(benchmark::State& state) {
  CastScene scene;
  std::vector<RaycastHit2D> hits;
  for (auto _ : state) {
    Physics2D::BoxCastNonAlloc({9.75f, 14}, {20.5f, 0.3f}, 0, {0, -1}, hits, 15);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = double(hits.size());
}
BENCHMARK(BM_BoxCastAllEveryCollider)->Unit(benchmark::kMicrosecond);

// A character-sized sweep along one row among the 1000: what a target search costs.
void BM_BoxCastAllOneRow(benchmark::State& state) {
  CastScene scene;
  std::vector<RaycastHit2D> hits;
  for (auto _ : state) {
    Physics2D::BoxCastNonAlloc({-1, 5}, {0.3f, 0.3f}, 0, {1, 0}, hits, 25);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = double(hits.size());
}
BENCHMARK(BM_BoxCastAllOneRow)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return g_failed ? 1 : 0;
}
