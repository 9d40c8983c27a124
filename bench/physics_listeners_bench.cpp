// Physics with contact listeners in a light, level-sized scene: 30 bodies (8 static ledges and walls,
// 16 falling rocks, 6 characters walking back and forth with a trigger box ahead of them), through our
// components and through Box2D alone with a contact listener doing the same work: each touch that
// begins or ends is counted for both sides, begins read the contact points, normal and relative
// velocity, and both sides of a character's trigger count what enters and leaves its box.
//
// BM_ListenerStepRatio runs both worlds side by side in one loop and reports their ratio (target at
// most 1.1); the run fails (exit status 1) when it is above that, or when the two worlds' touch counts
// drift apart (the same scene must see about the same contacts).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "PairedSteps.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr float kDt = Time::kFixedDeltaTime;
constexpr double kRatioLimit = 1.10;
constexpr int kWarmUp = 100;
bool g_failed = false;

struct Box {
  Vec2 center, size;
};
// Ground, two walls, five ledges: a level's tower, 6 x 10 units.
const Box kStatics[8] = {
    {{0, -5.1f}, {6.4f, 0.2f}}, {{-3.1f, 0}, {0.2f, 10}}, {{3.1f, 0}, {0.2f, 10}}, {{-1.5f, -2.5f}, {2.0f, 0.2f}},
    {{1.6f, -1.0f}, {1.8f, 0.2f}}, {{-1.2f, 1.0f}, {1.8f, 0.2f}}, {{1.4f, 2.4f}, {1.6f, 0.2f}}, {{0, 4.6f}, {1.0f, 0.2f}},
};
constexpr int kRocks = 16, kCharacters = 6;
Vec2 RockStart(int i) { return {-2.4f + float(i % 8) * 0.65f, 3.2f + float(i / 8) * 0.7f}; }
// Characters on the ground and on the two lowest ledges.
Vec2 CharacterStart(int i) {
  const Vec2 at[kCharacters] = {{-2.0f, -4.6f}, {0.5f, -4.6f}, {2.0f, -4.6f}, {-1.5f, -2.0f}, {1.6f, -0.5f}, {-1.0f, 1.5f}};
  return at[i];
}
// Walking speed at step n: back and forth, each character on its own phase.
float Walk(int i, long n) { return 1.2f * std::sin(float(n) * kDt * 1.5f + float(i)); }
const Vec2 kCharacterSize{0.5f, 0.8f}, kSightSize{0.9f, 0.6f}, kSightOffset{0.7f, 0};
constexpr float kRockRadius = 0.18f;
// Rocks go back to the top this often, so touches and trigger visits keep happening.
constexpr long kRespawnSteps = 150;
bool RespawnNow(long n) { return n > 0 && n % kRespawnSteps == 0; }

struct Counts {
  long touches = 0, untouches = 0, seen = 0, lost = 0;
  double normals = 0;  // read from every begin, so the work is not optimized away
};

// ---- Box2D alone ----
class RawScene : public b2ContactListener {
 public:
  RawScene() : world_(b2Vec2(0, -9.81f)) {
    world_.SetContactListener(this);
    for (const Box& s : kStatics) {
      b2BodyDef bd;
      bd.position.Set(s.center.x, s.center.y);
      b2Body* b = world_.CreateBody(&bd);
      b2PolygonShape shape;
      shape.SetAsBox(s.size.x / 2, s.size.y / 2);
      b->CreateFixture(&shape, 0);
    }
    for (int i = 0; i < kRocks; ++i) {
      b2BodyDef bd;
      bd.type = b2_dynamicBody;
      bd.position.Set(RockStart(i).x, RockStart(i).y);
      bd.allowSleep = false;
      b2Body* b = world_.CreateBody(&bd);
      b2CircleShape c;
      c.m_radius = kRockRadius;
      b2FixtureDef fd;
      fd.shape = &c;
      fd.density = 1;
      fd.friction = 0.4f;
      b->CreateFixture(&fd);
      rocks_.push_back(b);
    }
    for (int i = 0; i < kCharacters; ++i) {
      b2BodyDef bd;
      bd.type = b2_kinematicBody;
      bd.position.Set(CharacterStart(i).x, CharacterStart(i).y);
      b2Body* b = world_.CreateBody(&bd);
      b2PolygonShape body;
      body.SetAsBox(kCharacterSize.x / 2, kCharacterSize.y / 2);
      b->CreateFixture(&body, 1);
      b2PolygonShape sight;
      sight.SetAsBox(kSightSize.x / 2, kSightSize.y / 2, b2Vec2(kSightOffset.x, kSightOffset.y), 0);
      b2FixtureDef fd;
      fd.shape = &sight;
      fd.isSensor = true;
      b->CreateFixture(&fd);
      characters_.push_back(b);
    }
    for (int i = 0; i < kWarmUp; ++i) Step();
    counts = {};
  }
  void Step() {
    if (RespawnNow(steps_))
      for (int i = 0; i < kRocks; ++i) {
        b2Body* b = rocks_[size_t(i)];
        b->SetTransform(b2Vec2(RockStart(i).x, RockStart(i).y), 0);
        b->SetLinearVelocity(b2Vec2(0, 0));
        b->SetAngularVelocity(0);
      }
    for (int i = 0; i < kCharacters; ++i) characters_[size_t(i)]->SetLinearVelocity(b2Vec2(Walk(i, steps_), 0));
    ++steps_;
    world_.Step(kDt, 8, 3);
  }
  void BeginContact(b2Contact* c) override { Touch(c, true); }
  void EndContact(b2Contact* c) override { Touch(c, false); }
  Counts counts;

 private:
  void Touch(b2Contact* c, bool begin) {
    b2Fixture* a = c->GetFixtureA();
    b2Fixture* b = c->GetFixtureB();
    if (a->IsSensor() || b->IsSensor()) {
      // Both sides hear a trigger too: the character and what walked into its box.
      (begin ? counts.seen : counts.lost) += 2;
      return;
    }
    (begin ? counts.touches : counts.untouches) += 2;  // both sides hear it
    if (!begin) return;
    b2WorldManifold m;
    c->GetWorldManifold(&m);
    const int points = c->GetManifold()->pointCount;
    for (int side = 0; side < 2; ++side) {
      b2Body* self = (side ? b : a)->GetBody();
      b2Body* other = (side ? a : b)->GetBody();
      for (int p = 0; p < points; ++p) {
        b2Vec2 rel = other->GetLinearVelocityFromWorldPoint(m.points[p]) - self->GetLinearVelocityFromWorldPoint(m.points[p]);
        counts.normals += double(m.normal.y) * (side ? -1 : 1) + 1e-9 * double(rel.x);
      }
    }
  }
  b2World world_;
  std::vector<b2Body*> rocks_, characters_;
  long steps_ = 0;
};

// ---- Our components ----
struct Listener : Component {
  Counts* counts = nullptr;
  void OnCollisionEnter2D(const Collision2D& c) override {
    ++counts->touches;
    for (const ContactPoint2D& p : c.contacts) counts->normals += double(p.normal.y) + 1e-9 * double(p.relativeVelocity.x);
  }
  void OnCollisionExit2D(const Collision2D&) override { ++counts->untouches; }
  void OnTriggerEnter2D(Collider2D*) override { ++counts->seen; }
  void OnTriggerExit2D(Collider2D*) override { ++counts->lost; }
};

// Rocks and characters listen to their touches, characters to their trigger; statics only collide
// (Box2D's listener hears both sides of every touch: statics are counted for by receivers here).
class WrapperScene {
 public:
  WrapperScene() {
    physics_ = PhysicsSystem::Install(engine_);
    for (const Box& s : kStatics) {
      GameObject* go = GameObject::Create("Ledge");
      go->transform().SetPosition(Vec3(s.center));
      go->AddComponent<BoxCollider2D>()->SetSize(s.size);
      go->AddComponent<Listener>()->counts = &counts;
    }
    for (int i = 0; i < kRocks; ++i) {
      GameObject* go = GameObject::Create("Rock");
      go->transform().SetPosition(Vec3(RockStart(i)));
      auto* rb = go->AddComponent<Rigidbody2D>();
      rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
      rb->SetUseAutoMass(true);
      go->AddComponent<CircleCollider2D>()->SetRadius(kRockRadius);
      go->AddComponent<Listener>()->counts = &counts;
      rocks_.push_back(rb);
    }
    for (int i = 0; i < kCharacters; ++i) {
      GameObject* go = GameObject::Create("Character");
      go->transform().SetPosition(Vec3(CharacterStart(i)));
      auto* rb = go->AddComponent<Rigidbody2D>();
      rb->SetBodyType(RigidbodyType2D::Kinematic);
      go->AddComponent<BoxCollider2D>()->SetSize(kCharacterSize);
      auto* sight = go->AddComponent<BoxCollider2D>();
      sight->SetSize(kSightSize);
      sight->SetOffset(kSightOffset);
      sight->SetIsTrigger(true);
      go->AddComponent<Listener>()->counts = &counts;
      characters_.push_back(rb);
    }
    engine_.Step(0);  // Start the listeners
    for (int i = 0; i < kWarmUp; ++i) Step();
    counts = {};
  }
  void Step() {
    if (RespawnNow(steps_))
      for (int i = 0; i < kRocks; ++i) {
        Rigidbody2D* rb = rocks_[size_t(i)];
        rb->SetPosition(RockStart(i));
        rb->SetRotation(0);
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
      }
    for (int i = 0; i < kCharacters; ++i) characters_[size_t(i)]->SetVelocity({Walk(i, steps_), 0});
    ++steps_;
    physics_->FixedStep(kDt);
  }
  Counts counts;

 private:
  Engine engine_;
  PhysicsSystem* physics_ = nullptr;
  std::vector<Rigidbody2D*> rocks_, characters_;
  long steps_ = 0;
};

void BM_ListenerRawStep(benchmark::State& state) {
  RawScene scene;
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_ListenerRawStep)->Unit(benchmark::kMicrosecond);

void BM_ListenerWrapperStep(benchmark::State& state) {
  WrapperScene scene;
  for (auto _ : state) scene.Step();
}
BENCHMARK(BM_ListenerWrapperStep)->Unit(benchmark::kMicrosecond);

void BM_ListenerStepRatio(benchmark::State& state) {
  RawScene raw;
  WrapperScene wrapper;
  const bench::PairedSeconds paired = bench::StepPaired(state, raw, wrapper);
  const double rawSeconds = paired.raw, wrapperSeconds = paired.wrapper;
  const double steps = double(state.iterations());
  const double ratio = wrapperSeconds / rawSeconds;
  state.counters["raw_us"] = rawSeconds / steps * 1e6;
  state.counters["wrapper_us"] = wrapperSeconds / steps * 1e6;
  state.counters["ratio"] = ratio;
  state.counters["raw_touches"] = double(raw.counts.touches);
  state.counters["wrapper_touches"] = double(wrapper.counts.touches);
  state.counters["raw_seen"] = double(raw.counts.seen);
  state.counters["wrapper_seen"] = double(wrapper.counts.seen);
  // Both worlds start alike; rounding may part them a little over thousands of steps, not much.
  // Google Benchmark first runs a few iterations to size the run: only a full run is judged.
  if (state.iterations() < 20 * kRespawnSteps) return;
  auto near = [](long a, long b) { return std::abs(double(a - b)) <= 0.15 * double(std::max(a, b)) + 20; };
  if (!near(raw.counts.touches, wrapper.counts.touches) || !near(raw.counts.seen, wrapper.counts.seen) ||
      raw.counts.touches == 0 || raw.counts.seen == 0) {
    g_failed = true;
    std::fprintf(stderr, "touches %ld / %ld, seen %ld / %ld (raw / ours)\n", raw.counts.touches, wrapper.counts.touches,
                 raw.counts.seen, wrapper.counts.seen);
    state.SkipWithError("the two worlds' touches drifted apart");
  } else if (ratio > kRatioLimit) {
    g_failed = true;
    std::fprintf(stderr, "BM_ListenerStepRatio: ratio %.3f is above %.2f\n", ratio, kRatioLimit);
  }
}
BENCHMARK(BM_ListenerStepRatio)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return g_failed ? 1 : 0;
}
