// Physics with collision listeners in a light, level-sized scene: a 5.4 x 9.6 tower room with shelves,
// 30 falling boxes and balls, 4 character-like bodies each with a meeting trigger, and a sliding bar
// that keeps stirring them. The same scene through our components (every dynamic body carries a
// listener that counts its enters, exits and trigger meetings) and through Box2D alone (a contact
// listener doing the same counting per side).
//
// BM_ListenerStepRatio steps both in one loop: ratio = wrapper / raw step time (target at most 1.1).
// The run fails when the two worlds drift apart (their bodies' mean height differs by more than half a
// unit), since the ratio would then compare different work.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr float kDt = Time::kFixedDeltaTime;
constexpr int kDrops = 30;
constexpr int kCharacters = 4;
constexpr int kWarmUp = 100;
constexpr float kMaxDrift = 0.5f;
constexpr float kRatioTarget = 1.1f;

struct Box {
  Vec2 center, size;
};
// The room's walls, floor and shelves.
const Box kStatics[] = {
    {{0, -4.9f}, {5.6f, 0.2f}}, {{-2.8f, 0}, {0.2f, 9.6f}}, {{2.8f, 0}, {0.2f, 9.6f}},
    {{-1.2f, 1.5f}, {2.6f, 0.2f}}, {{1.2f, -1.0f}, {2.6f, 0.2f}},
};
// Just above the floor, so it pushes what lies there; it never reaches the walls.
constexpr Vec2 kBarStart{-0.7f, -4.55f};
constexpr Vec2 kBarSize{1.6f, 0.25f};

Vec2 DropPosition(int i) { return {-2.2f + float(i % 10) * 0.48f, 2.5f + float(i / 10) * 0.6f}; }
bool DropIsBall(int i) { return i % 3 == 0; }
Vec2 CharacterPosition(int i) { return {-2.0f + float(i) * 1.3f, -4.2f}; }
// The bar slides back and forth across the lower room.
Vec2 BarVelocity(long step) { return {(step / 45) % 2 == 0 ? 1.5f : -1.5f, 0}; }

// Box2D by itself.
class RawScene : b2ContactListener {
 public:
  RawScene() : world_(b2Vec2(0, -9.81f)) {
    world_.SetContactListener(this);
    b2BodyDef sd;
    b2Body* room = world_.CreateBody(&sd);
    for (const Box& b : kStatics) {
      b2PolygonShape s;
      s.SetAsBox(b.size.x / 2, b.size.y / 2, b2Vec2(b.center.x, b.center.y), 0);
      Fixture(room, s, false);
    }
    b2BodyDef bd;
    bd.type = b2_kinematicBody;
    bd.position.Set(kBarStart.x, kBarStart.y);
    bar_ = world_.CreateBody(&bd);
    b2PolygonShape bs;
    bs.SetAsBox(kBarSize.x / 2, kBarSize.y / 2);
    Fixture(bar_, bs, false);
    for (int i = 0; i < kDrops; ++i) {
      b2BodyDef dd;
      dd.type = b2_dynamicBody;
      dd.position.Set(DropPosition(i).x, DropPosition(i).y);
      b2Body* body = world_.CreateBody(&dd);
      if (DropIsBall(i)) {
        b2CircleShape c;
        c.m_radius = 0.15f;
        Fixture(body, c, false, true);
      } else {
        b2PolygonShape p;
        p.SetAsBox(0.15f, 0.15f);
        Fixture(body, p, false, true);
      }
      dynamic_.push_back(body);
    }
    for (int i = 0; i < kCharacters; ++i) {
      b2BodyDef cd;
      cd.type = b2_dynamicBody;
      cd.fixedRotation = true;
      cd.position.Set(CharacterPosition(i).x, CharacterPosition(i).y);
      b2Body* body = world_.CreateBody(&cd);
      b2PolygonShape p;
      p.SetAsBox(0.3f, 0.5f);
      Fixture(body, p, false, true);
      b2PolygonShape t;
      t.SetAsBox(0.4f, 0.4f);
      Fixture(body, t, true, true);
      dynamic_.push_back(body);
    }
    for (int i = 0; i < kWarmUp; ++i) Step();
  }
  void Step() {
    const Vec2 v = BarVelocity(steps_++);
    bar_->SetLinearVelocity(b2Vec2(v.x, v.y));
    world_.Step(kDt, 8, 3);
  }
  float MeanHeight() const {
    float sum = 0;
    for (b2Body* b : dynamic_) sum += b->GetPosition().y;
    return sum / float(dynamic_.size());
  }
  long enters = 0, exits = 0, meetings = 0;

 private:
  void Fixture(b2Body* body, const b2Shape& shape, bool sensor, bool listens = false) {
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1;
    fd.friction = 0.4f;
    fd.isSensor = sensor;
    fd.userData.pointer = listens ? 1 : 0;
    body->CreateFixture(&fd);
  }
  void Count(b2Contact* c, long& collisions) {
    b2Fixture* a = c->GetFixtureA();
    b2Fixture* b = c->GetFixtureB();
    long& counter = a->IsSensor() || b->IsSensor() ? meetings : collisions;
    counter += long(a->GetUserData().pointer) + long(b->GetUserData().pointer);
  }
  void BeginContact(b2Contact* c) override { Count(c, enters); }
  void EndContact(b2Contact* c) override { Count(c, exits); }

  b2World world_;
  b2Body* bar_ = nullptr;
  std::vector<b2Body*> dynamic_;
  long steps_ = 0;
};

// What a level object's script does with its contacts here: count them.
class Listener : public Component {
 public:
  long* enters = nullptr;
  long* exits = nullptr;
  long* meetings = nullptr;
  void OnCollisionEnter2D(const Collision2D&) override { ++*enters; }
  void OnCollisionExit2D(const Collision2D&) override { ++*exits; }
  void OnTriggerEnter2D(Collider2D*) override { ++*meetings; }
  void OnTriggerExit2D(Collider2D*) override { ++*meetings; }
};

// The same scene as components on GameObjects, stepped by the physics system.
class WrapperScene {
 public:
  WrapperScene() {
    physics_ = PhysicsSystem::Install(engine_);
    GameObject* room = GameObject::Create("Room");
    for (const Box& b : kStatics) {
      GameObject* wall = GameObject::Create("Wall", room);
      wall->transform().SetLocalPosition(Vec3(b.center));
      wall->AddComponent<BoxCollider2D>()->SetSize(b.size);
    }
    GameObject* bar = GameObject::Create("Bar");
    bar->transform().SetPosition(Vec3(kBarStart));
    bar_ = bar->AddComponent<Rigidbody2D>();
    bar_->SetBodyType(RigidbodyType2D::Kinematic);
    bar->AddComponent<BoxCollider2D>()->SetSize(kBarSize);
    for (int i = 0; i < kDrops; ++i) {
      GameObject* go = GameObject::Create("Drop");
      go->transform().SetPosition(Vec3(DropPosition(i)));
      auto* rb = go->AddComponent<Rigidbody2D>();
      rb->SetUseAutoMass(true);
      if (DropIsBall(i))
        go->AddComponent<CircleCollider2D>()->SetRadius(0.15f);
      else
        go->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.3f});
      Listen(go);
      dynamic_.push_back(rb);
    }
    for (int i = 0; i < kCharacters; ++i) {
      GameObject* go = GameObject::Create("Character");
      go->transform().SetPosition(Vec3(CharacterPosition(i)));
      auto* rb = go->AddComponent<Rigidbody2D>();
      rb->SetUseAutoMass(true);
      rb->SetFreezeRotation(true);
      go->AddComponent<BoxCollider2D>()->SetSize({0.6f, 1.0f});
      GameObject* meet = GameObject::Create("Meet", go);
      auto* trigger = meet->AddComponent<BoxCollider2D>();
      trigger->SetSize({0.8f, 0.8f});
      trigger->SetIsTrigger(true);
      Listen(go);
      Listen(meet);
      dynamic_.push_back(rb);
    }
    for (int i = 0; i < kWarmUp; ++i) Step();
  }
  void Step() {
    bar_->SetVelocity(BarVelocity(steps_++));
    physics_->FixedStep(kDt);
  }
  float MeanHeight() const {
    float sum = 0;
    for (Rigidbody2D* b : dynamic_) sum += b->position().y;
    return sum / float(dynamic_.size());
  }
  long enters = 0, exits = 0, meetings = 0;

 private:
  void Listen(GameObject* go) {
    auto* l = go->AddComponent<Listener>();
    l->enters = &enters;
    l->exits = &exits;
    l->meetings = &meetings;
  }

  Engine engine_;
  PhysicsSystem* physics_ = nullptr;
  Rigidbody2D* bar_ = nullptr;
  std::vector<Rigidbody2D*> dynamic_;
  long steps_ = 0;
};

void BM_ListenerStepRatio(benchmark::State& state) {
  RawScene raw;
  WrapperScene wrapper;
  using Clock = std::chrono::steady_clock;
  double rawSeconds = 0, wrapperSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    raw.Step();
    const auto t1 = Clock::now();
    wrapper.Step();
    const auto t2 = Clock::now();
    rawSeconds += std::chrono::duration<double>(t1 - t0).count();
    wrapperSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double steps = double(state.iterations());
  const double ratio = wrapperSeconds / rawSeconds;
  state.counters["raw_us"] = rawSeconds / steps * 1e6;
  state.counters["wrapper_us"] = wrapperSeconds / steps * 1e6;
  state.counters["ratio"] = ratio;
  state.counters["raw_contacts"] = double(raw.enters + raw.exits + raw.meetings);
  state.counters["wrapper_contacts"] = double(wrapper.enters + wrapper.exits + wrapper.meetings);
  const float drift = std::fabs(raw.MeanHeight() - wrapper.MeanHeight());
  state.counters["drift"] = drift;
  if (drift > kMaxDrift) state.SkipWithError("the two worlds drifted apart: the ratio compares different work");
  state.counters["within_target"] = ratio <= kRatioTarget ? 1 : 0;
}
BENCHMARK(BM_ListenerStepRatio)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
