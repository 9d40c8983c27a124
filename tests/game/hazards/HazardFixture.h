#pragma once
// The real level scene with the hazard templates, and a stand-in for what hazards act on: a 0.6 x 1 body
// on layer Character that answers every interaction interface and records, in order, what it heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "game/core/EventDispatcher.h"
#include "game/level/IBurn.h"
#include "game/level/IClamp.h"
#include "game/level/ICollision.h"
#include "game/level/IExplosion.h"
#include "game/level/IHit.h"
#include "game/level/ITeleport.h"
#include "game/level/LevelLayers.h"
#include "support/LevelHarness.h"
#include "support/StandIn.h"

namespace hazards_test {

using engine::Vec2;
using engine::Vec3;
using game::LevelLayers;

class Victim : public engine::Component,
               public game::IHit,
               public game::ICollision,
               public game::IClamp,
               public game::IBurn,
               public game::IExplosion,
               public game::ITeleport {
 public:
  std::vector<std::string> log;
  Vec3 lastBlast;
  void OnHit() override { log.push_back("hit"); }
  void OnCollision() override { log.push_back("collision"); }
  void OnClamp() override { log.push_back("clamp"); }
  void OnBurn() override { log.push_back("burn"); }
  void OnExplosion(Vec3 at) override {
    log.push_back("explosion");
    lastBlast = at;
  }
  void OnTeleport(Vec3 at) override {
    log.push_back("teleport");
    transform().SetPosition(at + Vec3{0, 0.6f, 0});
  }
  size_t Count(const std::string& what) const { return size_t(std::count(log.begin(), log.end(), what)); }
};

class HazardFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.ok()) << h.error(); }

  void Frames(long n) { h.Frames(n); }
  void Seconds(double s) { h.Seconds(s); }

  template <class T>
  T* Place(const std::string& name, Vec2 at, Vec3 euler = {}) {
    engine::GameObject* go = engine::Resources::Instantiate("ObjectIngame/" + name, {at.x, at.y, 0}, euler);
    EXPECT_NE(go, nullptr) << name;
    T* t = go ? go->GetComponentInChildren<T>(true) : nullptr;
    EXPECT_NE(t, nullptr) << name;
    return t;
  }

  // A stand-in centred at `at`: kinematic (it stays put) or dynamic; with `meetArea` a trigger child a
  // little wider than its body, as characters have.
  Victim* Stand(Vec2 at, const std::string& tag = "Golbin", bool dynamic = false, bool meetArea = false) {
    return pttest::StandIn(at, tag, dynamic, meetArea)->AddComponent<Victim>();
  }

  // A block of tower stone centred at `at`.
  engine::GameObject* Stone(Vec2 at, Vec2 size, int layer = LevelLayers::Ground) {
    engine::GameObject* go = engine::GameObject::Create("Stone");
    go->SetTag("Ground");
    go->SetLayer(layer);
    go->transform().SetPosition({at.x, at.y, 0});
    go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return go;
  }

  static engine::Rigidbody2D* Body(engine::Component* c) { return c->GetComponent<engine::Rigidbody2D>(); }

  pttest::LevelHarness h;
};

}  // namespace hazards_test
