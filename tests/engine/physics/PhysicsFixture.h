/*
 * Each test gets its own Engine with a PhysicsSystem installed on it, builds a scene through
 * helpers that hand back the new object or component, and then moves time on by hand with Frame or
 * Seconds. Static settings and layers are reset before the system goes in, so a test starts from
 * the defaults whatever ran before it. Recorder components turn contact callbacks into lines of
 * one shared journal, whose order shows the order of events across objects.
 */
#pragma once
// A real engine with physics, and small builders for the scenes the physics tests need.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

// Writes every contact callback it gets into a shared journal as "<owner>:<event>:<other>".
struct Recorder : Component {
  // The journal is borrowed, so it must outlive the component. An empty tag makes the lines use
  // name() instead.
  explicit Recorder(std::vector<std::string>* journal, std::string tag = "") : log(journal), tag(std::move(tag)) {}
  std::vector<std::string>* log;
  std::string tag;
  std::vector<Collision2D> collisions;  // every collision enter received
  std::string Me() const { return tag.empty() ? name() : tag; }
  void OnCollisionEnter2D(const Collision2D& c) override {
    collisions.push_back(c);
    log->push_back(Me() + ":enter:" + c.gameObject->name());
  }
  void OnCollisionExit2D(const Collision2D& c) override { log->push_back(Me() + ":exit:" + c.gameObject->name()); }
  void OnTriggerEnter2D(Collider2D* other) override { log->push_back(Me() + ":trigger-enter:" + other->name()); }
  void OnTriggerExit2D(Collider2D* other) override { log->push_back(Me() + ":trigger-exit:" + other->name()); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Physics2D::ResetSettings();
    Layers::ResetToDefaults();
    physics = PhysicsSystem::Install(engine);
  }
  // Tests change static switches such as queriesStartInColliders, and this keeps them from
  // reaching tests that use another fixture.
  void TearDown() override { Physics2D::ResetSettings(); }

  // One frame at 60 Hz (a fixed step of 0.02 s runs in most frames).
  void Frame() { engine.Step(1.0 / 60); }
  void Seconds(double s) {
    // Adding 0.5 before the cut to int rounds to the nearest frame, so 0.1 s gives 6 frames even
    // if the product lands just under 6, and 0.25 s gives 15.
    for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) Frame();
  }

  GameObject* Object(const std::string& name, Vec2 pos, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition(Vec3(pos));
    return go;
  }
  Rigidbody2D* Body(GameObject* go, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    return rb;
  }
  BoxCollider2D* Box(GameObject* go, Vec2 size, Vec2 offset = {0, 0}) {
    auto* c = go->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetOffset(offset);
    return c;
  }
  CircleCollider2D* Circle(GameObject* go, float radius) {
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    return c;
  }
  // A static floor whose top is at y = 0.
  GameObject* Ground(int layer = 0, const std::string& name = "Ground") {
    // A box one unit high centred at y = -0.5 spans -1 to 0, and its width of 40 covers x from -20
    // to 20.
    GameObject* g = Object(name, {0, -0.5f});
    g->SetLayer(layer);
    Box(g, {40, 1});
    return g;
  }
  // A dynamic unit box (or circle) standing at pos.
  Rigidbody2D* DynamicBox(const std::string& name, Vec2 pos, Vec2 size = {1, 1}) {
    GameObject* go = Object(name, pos);
    Rigidbody2D* rb = Body(go);
    Box(go, size);
    return rb;
  }
  Rigidbody2D* Ball(const std::string& name, Vec2 pos, float radius = 0.5f) {
    GameObject* go = Object(name, pos);
    Rigidbody2D* rb = Body(go);
    Circle(go, radius);
    return rb;
  }

  Engine engine;
  PhysicsSystem* physics = nullptr;
  std::vector<std::string> journal;
};

}  // namespace physics_test
