// The archer's shooting cycle and its bullet: where it aims, how often it fires, what a bullet passes,
// what stops it and that a stopped bullet goes back to the pool.
#include "EnemyFixture.h"

#include "engine/core/Time.h"
#include "game/characters/enemies/GolbinArcherAttack.h"
#include "game/characters/enemies/GolbinArcherBase.h"
#include "game/characters/enemies/GolbinarcherBullet.h"

namespace enemies_test {
namespace {

const std::string kBullet = "ObjectIngame/GolbinarcherBullet";

class Archer : public EnemyFixture {
 protected:
  engine::GameObject* ActiveBullet() const { return FindUnderLevel("GolbinarcherBullet"); }
};

TEST_F(Archer, ShootsTheHeroInFrontAndTheBulletReturnsToThePool) {
  engine::GameObject* archer = Place("GolbinArcher", 0, 0.45f);
  Hero hero = MakeHero(3, 1, true);
  LevelBuilt();
  Frames(2);
  engine::GameObject* bullet = ActiveBullet();
  ASSERT_NE(bullet, nullptr);
  EXPECT_GT(bullet->transform().position().x, 0.3f);  // left from in front of the archer
  EXPECT_GT(bullet->GetComponent<engine::Rigidbody2D>()->velocity().x, 0);
  Seconds(1);
  EXPECT_TRUE(hero.base->IsDead());
  EXPECT_EQ(reports.Count(Condition::Hero, Interactive::Destroy), 1);
  EXPECT_FALSE(archer->GetComponent<game::GolbinArcherBase>()->IsDead());
  EXPECT_TRUE(engine::Pool::IsInPool(bullet));
  EXPECT_EQ(CountUnderLevel("GolbinarcherBullet"), 0);
}

TEST_F(Archer, TurnsToATargetBehindAndShootsThatWay) {
  engine::GameObject* archer = Place("GolbinArcher", 0, 0.45f);
  Hero hero = MakeHero(-3, 1);
  auto* a = archer->GetComponent<game::GolbinArcherBase>();
  ASSERT_GT(a->Facing().x, 0);
  LevelBuilt();
  Frames(2);
  EXPECT_LT(a->Facing().x, 0);
  engine::GameObject* bullet = ActiveBullet();
  ASSERT_NE(bullet, nullptr);
  EXPECT_LT(bullet->transform().position().x, -0.3f);
  EXPECT_FLOAT_EQ(bullet->transform().localScale().x, -1);
  EXPECT_LT(bullet->GetComponent<engine::Rigidbody2D>()->velocity().x, 0);
  Seconds(1);
  EXPECT_TRUE(hero.base->IsDead());
  EXPECT_FALSE(a->IsDead());  // its own shot, turned, leaves it unharmed
}

// Landing on something that reacts to touch sets it off, as a CollisionHitbox would.
TEST_F(Archer, RelaysItsOwnContacts) {
  engine::GameObject* plate = MakeWall(0, 0.1f, 1, 0.2f);
  auto* touched = plate->AddComponent<TouchCounter>();
  engine::GameObject* trigger = MakeWall(3, 0.5f, 1, 1);
  trigger->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  auto* ghostTouch = trigger->AddComponent<TouchCounter>();
  Place("GolbinArcher", 0, 1.5f);
  Place("GolbinArcher", 3, 1.5f);
  Seconds(1.5);
  EXPECT_GE(touched->touches, 1);
  EXPECT_EQ(ghostTouch->touches, 0);  // triggers are not physical contacts
}

// Detect, shoot, wait out the 1.1 s shot, detect again: one bullet per cycle while the target is in view.
TEST_F(Archer, FiresOncePerShotOfGameTime) {
  engine::GameObject* archer = Place("GolbinArcher", 0, 0.45f);
  MakeMarker(4, ObjectType::Hero);  // stops bullets and never dies
  auto* shoot = archer->GetComponent<game::GolbinArcherAttack>();
  LevelBuilt();
  struct Check {
    float scale;
    double seconds;  // of game time
    int shots;
  };
  // 1.1 s per shot plus the frame of the new search: shots at 0, ~1.12, ~2.23.
  for (const Check c : {Check{1, 2.0, 2}, Check{1, 2.4, 3}, Check{0.5f, 2.4, 3}}) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + " for " + std::to_string(c.seconds) + " s");
    engine::Time::SetTimeScale(c.scale);
    shoot->SetStatusDetect();
    shoot->StopAllCoroutines();
    int shots = 0;
    game::GolbinArcherAttack::Status last = shoot->status;
    const long frames = long(c.seconds / c.scale * 60 + 0.5);
    for (long i = 0; i < frames; ++i) {
      Frames(1);
      if (shoot->status == game::GolbinArcherAttack::Status::Attack && last != shoot->status) ++shots;
      last = shoot->status;
    }
    EXPECT_EQ(shots, c.shots);
  }
  engine::Time::SetTimeScale(1);
}

TEST_F(Archer, NoTargetNoShot) {
  engine::GameObject* archer = Place("GolbinArcher", 0, 0.45f);
  MakeWall(1.5f, 1, 0.3f, 2);  // hides the hero
  MakeHero(3, 1);
  LevelBuilt();
  Seconds(1);
  EXPECT_EQ(archer->GetComponent<game::GolbinArcherAttack>()->status, game::GolbinArcherAttack::Status::Detect);
  EXPECT_EQ(engine::Pool::FreeCount(kBullet) + CountUnderLevel("GolbinarcherBullet", false), 0u);
}

TEST_F(Archer, DeadArcherStopsShooting) {
  engine::GameObject* archer = Place("GolbinArcher", 0, 0.45f);
  MakeMarker(4, ObjectType::Hero);
  auto* shoot = archer->GetComponent<game::GolbinArcherAttack>();
  LevelBuilt();
  Frames(2);
  ASSERT_EQ(shoot->status, game::GolbinArcherAttack::Status::Attack);
  archer->GetComponent<game::IHit>()->OnHit();
  Seconds(3);
  EXPECT_EQ(shoot->status, game::GolbinArcherAttack::Status::Attack);  // never detects again
  EXPECT_EQ(State(archer), "dead");
}

class Bullet : public EnemyFixture {
 protected:
  game::GolbinarcherBullet* Fire(float x, float y, float dirX) {
    engine::GameObject* go = engine::Pool::Spawn(kBullet, engine::Vec3{x, y, 0}, {}, level);
    EXPECT_NE(go, nullptr);
    if (!go) return nullptr;
    auto* b = go->GetComponent<game::GolbinarcherBullet>();
    b->Initialized({dirX, 0});
    return b;
  }
  // A 0.2 x 1 kinematic thing at x with a strike counter.
  HitCounter* Obstacle(float x, float y, const char* tag, bool trigger) {
    engine::GameObject* go = engine::GameObject::Create("Obstacle", level);
    go->SetLayer(LevelLayers::Item);
    go->SetTag(tag);
    go->transform().SetPosition({x, y, 0});
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.2f, 1});
    box->SetIsTrigger(trigger);
    return go->AddComponent<HitCounter>();
  }
};

TEST_F(Bullet, WhatItPassesAndWhatStopsIt) {
  struct Case {
    const char* what;
    const char* tag;
    bool trigger;
    int hits;
    bool passes;
  };
  const Case cases[] = {
      {"coin trigger", "Coin", true, 0, true},
      {"solid coin", "Coin", false, 0, true},  // coins are never struck nor stop it
      {"other trigger", "Untagged", true, 1, true},
      {"solid body", "Untagged", false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HitCounter* thing = Obstacle(1.5f, 2, c.tag, c.trigger);
    game::GolbinarcherBullet* b = Fire(0, 2, 1);
    ASSERT_NE(b, nullptr);
    Seconds(0.6);  // 3 units at 5 per second
    EXPECT_EQ(thing->hits, c.hits);
    EXPECT_EQ(!engine::Pool::IsInPool(b->gameObject()), c.passes);
    if (c.passes) {
      EXPECT_GT(b->transform().position().x, 2.5f);
    }
    engine::Pool::Recycle(b->gameObject());
    engine::Destroy(thing->gameObject());
    Frames(1);
  }
}

TEST_F(Bullet, DiesOnAWallAndIsReusedFromThePool) {
  MakeWall(2, 2, 0.3f, 2);
  game::GolbinarcherBullet* b = Fire(0, 2, 1);
  ASSERT_NE(b, nullptr);
  engine::GameObject* first = b->gameObject();
  Seconds(0.6);
  EXPECT_TRUE(engine::Pool::IsInPool(first));
  EXPECT_EQ(engine::Pool::FreeCount(kBullet), 1u);
  // The next shot takes the same object back and flies again.
  game::GolbinarcherBullet* again = Fire(0, 2, -1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject(), first);
  Seconds(0.2);
  EXPECT_FALSE(engine::Pool::IsInPool(first));
  EXPECT_LT(first->transform().position().x, -0.5f);
}

TEST_F(Bullet, TouchedItGoesBackToThePool) {
  game::GolbinarcherBullet* b = Fire(0, 2, 1);
  ASSERT_NE(b, nullptr);
  static_cast<game::ICollision*>(b)->OnCollision();
  EXPECT_TRUE(engine::Pool::IsInPool(b->gameObject()));
}

// Speed per second, or (the old behaviour, kept as an option) per frame of the firing frame.
TEST_F(Bullet, SpeedFollowsIgnoreDeltaTime) {
  Frames(1);
  for (bool ignore : {true, false}) {
    SCOPED_TRACE(ignore ? "ignoreDeltaTime" : "scaled by the frame");
    engine::GameObject* go = engine::Pool::Spawn(kBullet, engine::Vec3{0, 2, 0}, {}, level);
    ASSERT_NE(go, nullptr);
    auto* b = go->GetComponent<game::GolbinarcherBullet>();
    b->ignoreDeltaTime = ignore;
    b->Initialized({1, 0});
    const float expect = ignore ? b->speedMove : b->speedMove * engine::Time::deltaTime();
    EXPECT_FLOAT_EQ(b->rb2D.Get()->velocity().x, expect);
    engine::Pool::Recycle(go);
  }
}

TEST_F(Bullet, KillsAHeroTypeCharacter) {
  Hero hero = MakeHero(2, 1);
  LevelBuilt();
  game::GolbinarcherBullet* b = Fire(0, 0.45f, 1);
  ASSERT_NE(b, nullptr);
  Seconds(0.6);
  EXPECT_EQ(hero.base->dies, 1);
  EXPECT_EQ(reports.Count(Condition::Hero, Interactive::Destroy), 1);
  EXPECT_TRUE(engine::Pool::IsInPool(b->gameObject()));
}

}  // namespace
}  // namespace enemies_test
