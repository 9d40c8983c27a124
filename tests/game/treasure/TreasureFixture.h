#pragma once
// The real level scene (physics, layers, sound manager) with the treasure templates, and small stand-ins
// for what touches treasure: a taker (IEquipable, the hero's side), an enemy (IHit and ICollision) and a
// thing that only reacts to being touched (ICollision). Each stand-in is a kinematic 0.6 x 1 body on
// layer Character that stays where it is put; each records what was called on it, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "game/core/EventDispatcher.h"
#include "game/core/SoundManager.h"
#include "game/level/ICollision.h"
#include "game/level/IEquipable.h"
#include "game/level/IHit.h"
#include "game/level/LevelLayers.h"
#include "support/LevelHarness.h"
#include "support/StandIn.h"

namespace treasure_test {

using engine::Vec2;
using game::LevelLayers;

// What a stand-in heard, in order: "hit", "collision", "priority 10", "weapon", "chest", "gold".
class Calls {
 public:
  std::vector<std::string> log;
  game::Chest* chest = nullptr;
  game::Weapon* weapon = nullptr;
  size_t Count(const std::string& what) const { return size_t(std::count(log.begin(), log.end(), what)); }
};

class Taker : public engine::Component, public game::IEquipable, public Calls {
 public:
  void EquipWeapon(game::Weapon* w) override {
    log.push_back("weapon");
    weapon = w;
  }
  void EquipChest(game::Chest* c) override {
    log.push_back("chest");
    chest = c;
  }
  void EquipGold() override { log.push_back("gold"); }
  void AddPriority(int point) override { log.push_back("priority " + std::to_string(point)); }
};

class Enemy : public engine::Component, public game::IHit, public game::ICollision, public Calls {
 public:
  void OnHit() override { log.push_back("hit"); }
  void OnCollision() override { log.push_back("collision"); }
};

class Touchable : public engine::Component, public game::ICollision, public Calls {
 public:
  void OnCollision() override { log.push_back("collision"); }
};

struct Reports {
  std::vector<game::EventKey::EffectToObject> all;
  void On(const game::EventKey::EffectToObject& e) { all.push_back(e); }
  size_t Count(game::Condition type, game::Interactive what) const {
    return size_t(std::count_if(all.begin(), all.end(),
                                [&](const auto& e) { return e.Type == type && e.Interactive == what; }));
  }
};

class TreasureFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.ok()) << h.error();
    game::EventDispatcher::Instance().AddListener<game::EventKey::EffectToObject>(&reports, &Reports::On);
    sound = game::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    mixer().StopAll();
  }
  void TearDown() override {
    game::EventDispatcher::Instance().RemoveListener<game::EventKey::EffectToObject>(&reports, &Reports::On);
  }

  void Frames(long n) { h.Frames(n); }
  void Seconds(double s) { h.Seconds(s); }

  // A shipped template at a world point.
  template <class T>
  T* Place(const std::string& name, Vec2 at) {
    engine::GameObject* go = engine::Resources::Instantiate("ObjectIngame/" + name, {at.x, at.y, 0}, {0, 0, 0});
    EXPECT_NE(go, nullptr) << name;
    T* t = go ? go->GetComponent<T>() : nullptr;
    EXPECT_NE(t, nullptr) << name;
    return t;
  }

  // A stand-in of kind T centred at `at`; with `meetArea` it also carries a trigger child a little wider
  // than its body (as characters do), so it touches things with two colliders.
  template <class T>
  T* Stand(Vec2 at, const std::string& tag = "Untagged", bool meetArea = false) {
    return pttest::StandIn(at, tag, false, meetArea)->AddComponent<T>();
  }

  // A static floor (no body of its own), top at y.
  engine::GameObject* Floor(float y) {
    engine::GameObject* go = engine::GameObject::Create("Floor");
    go->SetTag("Ground");
    go->SetLayer(LevelLayers::Ground);
    go->transform().SetPosition({0, y - 0.25f, 0});
    go->AddComponent<engine::BoxCollider2D>()->SetSize({6, 0.5f});
    return go;
  }

  static engine::Rigidbody2D* Body(engine::Component* c) { return c->GetComponent<engine::Rigidbody2D>(); }

  // ---- sound ----
  engine::AudioMixer& mixer() { return engine::AudioSystem::Get()->mixer(); }
  // Whether the mixed output holds the clip, sample for sample at some start, at the effect volume.
  static bool Heard(const std::vector<float>& mixed, const engine::AudioClip& clip, float volume) {
    const size_t n = std::min<size_t>(clip.samples.size(), 2000);
    if (n == 0 || mixed.size() < n) return false;
    for (size_t start = 0; start + n <= mixed.size(); ++start) {
      bool same = true;
      for (size_t i = 0; i < n && same; ++i) same = std::abs(mixed[start + i] - clip.samples[i] * volume) < 1e-4f;
      if (same) return true;
    }
    return false;
  }
  bool HeardMetalImpact(const std::vector<float>& mixed) {
    auto clip = sound->ClipOf(game::AudioClipDefine::MetalImpact);
    return clip && Heard(mixed, *clip, sound->SoundEffectVolume());
  }

  pttest::LevelHarness h;
  Reports reports;
  game::SoundManager* sound = nullptr;
};

}  // namespace treasure_test
