// Goals, equipment, death and the end of the level: what each reports, what each refuses, and when the
// end animation tells the level it is over. The end calls belong to the level: a Clear() or a replay
// cancels them.
#include "HeroFixture.h"

#include <functional>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/treasure/Chest.h"
#include "game/treasure/Weapon.h"

namespace hero_test {
namespace {

// Puts a loaded hero through goals, deaths and level ends, then compares what reached the
// fixture's recorder: condition reports in rec.reports and end-of-animation calls in rec.done.
// Level ends arrive as a dispatched EndGame event, while goals and deaths are direct calls on the
// hero. The first frame after LoadHero has to run before an event is raised, because the hero
// subscribes during it. The tests clear a record where earlier traffic could be mistaken for the
// step being checked. Delays are measured in frames, at 60 to the second.
class HeroGoalsTest : public HeroFixture {
 public:
  void EndLevel(bool win) { game::EventDispatcher::Instance().Dispatch(game::EventKey::EndGame(1, win, false, 0)); }
  // Seconds until the first DoneAnimationHero, or -1 within `limit` seconds.
  double SecondsUntilDone(double limit) {
    // Starts from the present size, so calls recorded earlier don't end the wait. A limit of 3
    // allows 180 frames, and a call after 90 of them gives 1.5.
    const size_t before = rec.done.size();
    const long frames = h.FramesUntil([&] { return rec.done.size() > before; }, long(limit * 60));
    // The size is compared again because the frame count alone can't tell a call on the last
    // allowed frame from a wait that ran out.
    return rec.done.size() > before ? frames / 60.0 : -1;
  }
};

TEST_F(HeroGoalsTest, DeathReportsAtOnceAndEndsItsAnimationLater) {
  struct Case {
    const char* what;
    void (game::HeroBase::*die)();
    float delay;
  };
  const Case cases[] = {{"Die", &game::HeroBase::Die, game::NewHeroAnimation::kDeadDelay},
                        {"DieMagma", &game::HeroBase::DieMagma, game::NewHeroAnimation::kDeadMagmaDelay}};
  for (const Case& c : cases) {
    for (bool armed : {false, true}) {
      ASSERT_NE(LoadHero({0, 0}, 0, armed), nullptr);
      Frames(1);
      rec.reports.clear();
      rec.done.clear();
      (hero->*c.die)();
      EXPECT_TRUE(hero->IsDead()) << c.what;
      EXPECT_EQ(rec.Count(game::Condition::Hero, game::Interactive::Destroy), 1u) << c.what;
      EXPECT_EQ(Animation()->Anim(), Anim::Lose);
      // Dying leaves the knife as it was. The lose at the end of a level shows the same Anim::Lose
      // but hides the knife.
      EXPECT_EQ(Animation()->KnifeShown(), armed);
      (hero->*c.die)();
      // In the DieMagma row this also tries the other kind of death on a hero already dead.
      hero->Die();
      EXPECT_EQ(rec.Count(game::Condition::Hero, game::Interactive::Destroy), 1u) << "dies once";
      const double t = SecondsUntilDone(3);
      // No frame has run since the first death call, so t is the whole delay; 0.05 s allows three
      // frames.
      EXPECT_NEAR(t, c.delay, 0.05) << c.what;
      ASSERT_EQ(rec.done.size(), 1u) << c.what;
      EXPECT_FALSE(rec.done[0].isWin);
      EXPECT_FALSE(rec.done[0].isOld);
      EXPECT_EQ(rec.done[0].isHaveSword, armed) << c.what;
      Seconds(2);
      EXPECT_EQ(rec.done.size(), 1u) << c.what;
    }
  }
}

TEST_F(HeroGoalsTest, NoDeathAfterTheGoalOrTheEnd) {
  for (int when = 0; when < 2; ++when) {
    ASSERT_NE(LoadHero(), nullptr);
    Frames(1);
    // A null chest is enough to bring the hero to its goal, with no chest object to build.
    if (when == 0)
      hero->EquipChest(nullptr);
    else
      EndLevel(true);
    rec.reports.clear();
    hero->Die();
    hero->DieMagma();
    EXPECT_FALSE(hero->IsDead()) << when;
    EXPECT_EQ(rec.Count(game::Condition::Hero, game::Interactive::Destroy), 0u) << when;
  }
}

TEST_F(HeroGoalsTest, EndOfLevelFreezesTheHeroAndPlaysWinOrLose) {
  struct Case {
    bool win;
    bool armed;
    float delay;
  };
  for (const Case& c : {Case{true, false, game::NewHeroAnimation::kWinDelay}, Case{true, true, game::NewHeroAnimation::kWinDelay},
                        Case{false, true, game::NewHeroAnimation::kLoseDelay}}) {
    ASSERT_NE(LoadHero({0, 0}, 0, c.armed), nullptr);
    Seconds(0.2);
    rec.done.clear();
    engine::Transform& animObj = Animation()->transform();
    // The local height of the animation object, so the body dropping to the floor doesn't count as
    // a hop.
    const float restY = animObj.localPosition().y;
    EndLevel(c.win);
    EXPECT_TRUE(hero->isFinishGame);
    EXPECT_EQ(Animation()->Anim(), c.win ? Anim::Win : Anim::Lose);
    EXPECT_EQ(Animation()->KnifeShown(), c.win && c.armed) << "the lose animation hides the knife";
    const auto constraints = Body()->constraints();
    EXPECT_TRUE(engine::HasFlag(constraints, engine::RigidbodyConstraints2D::FreezePositionX));
    EXPECT_TRUE(engine::HasFlag(constraints, engine::RigidbodyConstraints2D::FreezeRotation));
    EXPECT_FALSE(engine::HasFlag(constraints, engine::RigidbodyConstraints2D::FreezePositionY)) << "it may still drop";
    EXPECT_EQ(hero->gameObject()->layer(), LevelLayers::Default) << "the dead layer, set on the first frame";
    for (auto& deact : hero->colliderNeedDeactive) EXPECT_FALSE(deact.Get()->enabled());

    float highest = restY;
    const double t = SecondsUntilDone(3);
    EXPECT_NEAR(t, c.delay, 0.05) << c.win;
    ASSERT_EQ(rec.done.size(), 1u);
    EXPECT_EQ(rec.done[0].isWin, c.win);
    // isOld follows the result here: set for a win, clear for a loss, and clear for a death as
    // well.
    EXPECT_EQ(rec.done[0].isOld, c.win);
    EXPECT_EQ(rec.done[0].isHaveSword, c.armed);

    EndLevel(c.win);
    // The height is sampled only in these 90 frames (1.5 s), which follow the done call, so the
    // win's hop has to rise above restY + 0.5 within that span.
    for (int i = 0; i < 90; ++i) {
      Frames(1);
      highest = std::max(highest, animObj.localPosition().y);
    }
    EXPECT_EQ(rec.done.size(), 1u) << "the level ends once for the hero";
    EXPECT_EQ(highest > restY + 0.5f, c.win) << "the hop is the win's";
  }
}

TEST_F(HeroGoalsTest, WinAnimationStartsOnce) {
  ASSERT_NE(LoadHero(), nullptr);
  Frames(1);
  Animation()->PlayWin(false);
  Seconds(0.5);
  // The flag asks for the knife. The first call's false stands, and it is also what the done call
  // carries as isHaveSword.
  Animation()->PlayWin(true);
  EXPECT_FALSE(Animation()->KnifeShown()) << "the second call changes nothing";
  Seconds(2);
  ASSERT_EQ(rec.done.size(), 1u);
  EXPECT_FALSE(rec.done[0].isHaveSword);
}

TEST_F(HeroGoalsTest, GoldIsRefusedWhileTheHeroIsBusyOrTargeted) {
  struct Case {
    const char* what;
    std::function<void(HeroGoalsTest&, game::HeroBase*)> make;
  };
  const Case cases[] = {
      {"an enemy targets it", [](HeroGoalsTest& t, game::HeroBase* hb) {
         hb->HaveHadTarget(t.MakeGoblin(5, t.FeetY(), 5).base);
       }},
      {"meeting an enemy", [](HeroGoalsTest&, game::HeroBase* hb) { hb->SetIsHitWithEnemy(true); }},
      {"dead", [](HeroGoalsTest&, game::HeroBase* hb) { hb->Die(); }},
      {"level ended", [](HeroGoalsTest& t, game::HeroBase*) { t.EndLevel(false); }},
  };
  for (const Case& c : cases) {
    ASSERT_NE(LoadHero(), nullptr);
    Frames(1);
    c.make(*this, hero);
    rec.reports.clear();
    hero->EquipGold();
    // A refusal must leave PreFinish false, or a targeted hero could not take the gold once it is
    // free again.
    EXPECT_FALSE(hero->PreFinish()) << c.what;
    EXPECT_EQ(rec.Count(game::Condition::Coin, game::Interactive::Rescure), 0u) << c.what;
  }
  // Once nobody targets it any more, the same touch counts.
  ASSERT_NE(LoadHero(), nullptr);
  Frames(1);
  GoblinParts g = MakeGoblin(5, FeetY(), 5);
  hero->HaveHadTarget(g.base);
  hero->EquipGold();
  EXPECT_FALSE(hero->PreFinish());
  hero->ResetTarget();
  hero->EquipGold();
  EXPECT_TRUE(hero->PreFinish());
  EXPECT_EQ(rec.Count(game::Condition::Coin, game::Interactive::Rescure), 1u);
  hero->EquipGold();
  EXPECT_EQ(rec.Count(game::Condition::Coin, game::Interactive::Rescure), 1u) << "a second goal is ignored";
}

TEST_F(HeroGoalsTest, GoldStartsTheWinTwoSecondsLater) {
  ASSERT_NE(LoadHero(), nullptr);  // a princess level: the gold report decides nothing
  Frames(1);
  hero->EquipGold();
  EXPECT_EQ(Animation()->Anim(), Anim::PickUp);
  // 1.9 s and then 2.1 s in all bracket the two-second wait: still picking up at the first,
  // winning at the second.
  Seconds(1.9);
  EXPECT_EQ(Animation()->Anim(), Anim::PickUp);
  Seconds(0.2);
  EXPECT_EQ(Animation()->Anim(), Anim::Win);
  const double t = SecondsUntilDone(3);
  // About 0.1 s of the win has already played by now, so that much is taken off the delay.
  EXPECT_NEAR(t, game::NewHeroAnimation::kWinDelay - 0.1, 0.1);
  ASSERT_EQ(rec.done.size(), 1u);
  EXPECT_TRUE(rec.done[0].isWin);
}

// In a gold level the report wins the level, whose end plays the win first; the pick-up's own win
// later is ignored, so the result is raised once.
TEST_F(HeroGoalsTest, GoldLevelRaisesTheEndAnimationOnce) {
  ASSERT_NE(LoadHero({0, 0}, 0, false, true, "Coin"), nullptr);
  Frames(1);
  hero->EquipGold();
  // Long enough for the pick-up's own win, due at two seconds, to come and be ignored.
  Seconds(5);
  EXPECT_EQ(h.events().endGame.size(), 1u);
  ASSERT_EQ(rec.done.size(), 1u);
  EXPECT_TRUE(rec.done[0].isWin);
  EXPECT_EQ(h.events().showResult.size(), 1u);
}

TEST_F(HeroGoalsTest, ChestIsOpenedAndReportedOnceAndNotDuringAFight) {
  ASSERT_NE(LoadHero(), nullptr);
  Frames(1);
  // The layer tells the two outcomes apart: a refused chest stays on Item, an opened one moves to
  // Character.
  engine::GameObject* box = engine::GameObject::Create("Chest", h.root());
  box->SetLayer(LevelLayers::Item);
  box->transform().SetEulerAngles({0, 0, 30});
  auto* chest = box->AddComponent<game::Chest>();

  hero->SetIsHitWithEnemy(true);
  hero->EquipChest(chest);
  EXPECT_FALSE(hero->PreFinish());
  EXPECT_EQ(box->layer(), LevelLayers::Item) << "left for a later touch";

  hero->SetIsHitWithEnemy(false);
  // A speed to lose: accepting the chest has to stop the walk by zeroing x.
  Body()->SetVelocity({1.5f, 0});
  hero->EquipChest(chest);
  EXPECT_TRUE(hero->PreFinish());
  EXPECT_EQ(box->layer(), LevelLayers::Character) << "the chest opened";
  EXPECT_FLOAT_EQ(Body()->velocity().x, 0);
  hero->EquipChest(chest);
  EXPECT_EQ(rec.Count(game::Condition::Chest, game::Interactive::Rescure), 1u);

  const float x0 = X();
  // A release would normally set the hero walking right; one that has reached its goal must ignore
  // it.
  Release(2);
  Seconds(1);
  EXPECT_NEAR(X(), x0, 0.02f) << "a hero at its goal stops acting";
}

TEST_F(HeroGoalsTest, WeaponPointsComeFirstAndTheWeaponIsTakenUnlessBusy) {
  struct Case {
    const char* what;
    std::function<void(HeroGoalsTest&, game::HeroBase*)> make;
    bool takes;
  };
  const Case cases[] = {
      {"free", [](HeroGoalsTest&, game::HeroBase*) {}, true},
      {"at its goal", [](HeroGoalsTest&, game::HeroBase* hb) { hb->EquipChest(nullptr); }, false},
      {"dead", [](HeroGoalsTest&, game::HeroBase* hb) { hb->Die(); }, false},
      {"level ended", [](HeroGoalsTest& t, game::HeroBase*) { t.EndLevel(true); }, false},
  };
  for (const Case& c : cases) {
    ASSERT_NE(LoadHero(), nullptr);
    Frames(1);
    c.make(*this, hero);
    engine::GameObject* sword = engine::GameObject::Create("Sword", h.root());
    auto* weapon = sword->AddComponent<game::Weapon>();
    // Taking the weapon must drop this target. At 20 units away it isn't found again at once, so
    // the later null check holds.
    hero->target.Reset(MakeThing(X() + 20, FeetY(), ObjectType::Chest)->gameObject());  // out of sight
    // What a touched sword does.
    hero->AddPriority(weapon->AttackPoint());
    hero->EquipWeapon(weapon);
    // An unarmed hero starts at 1 and the sword adds 10. The points come from AddPriority, not
    // from EquipWeapon, which is why a refused weapon still gives 11.
    EXPECT_EQ(hero->Attack()->CurrentAttackPriority(), 11) << c.what << ": the points count even when refused";
    EXPECT_EQ(hero->IsEquipWeapon(), c.takes) << c.what;
    EXPECT_EQ(sword->activeSelf(), !c.takes) << c.what;
    if (!c.takes) continue;
    EXPECT_EQ(hero->target.Get(), nullptr);
    EXPECT_EQ(Animation()->Anim(), Anim::PickUp);
    // 0.6 s and then 0.8 s bracket the end of the pick-up.
    Seconds(0.6);
    EXPECT_EQ(Animation()->Anim(), Anim::PickUp);
    Seconds(0.2);
    EXPECT_EQ(Animation()->Anim(), Anim::Idle) << "idle with the knife after the pick-up";
    EXPECT_TRUE(Animation()->KnifeShown());
  }
}

TEST_F(HeroGoalsTest, PickUpIdleWaitsOnGameTime) {
  ASSERT_NE(LoadHero(), nullptr);
  Frames(1);
  engine::GameObject* sword = engine::GameObject::Create("Sword", h.root());
  hero->EquipWeapon(sword->AddComponent<game::Weapon>());
  // Frames keep running at scale 0 while game time stands still, so the second that follows would
  // outlast the pick-up if it ran on real time.
  engine::Time::SetTimeScale(0);
  Seconds(1);
  // Taken during the pause but checked once the scale is back, so the scale is restored whatever
  // the check finds.
  const Anim paused = Animation()->Anim();
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(paused, Anim::PickUp) << "paused game time holds the pick-up";
  Seconds(0.8);
  EXPECT_EQ(Animation()->Anim(), Anim::Idle);
}

// The end animation belongs to its level: clearing or replaying it during the animation cancels it.
TEST_F(HeroGoalsTest, ClearOrReplayCancelsThePendingEndAnimation) {
  struct Ending {
    const char* what;
    std::function<void(HeroGoalsTest&)> start;
  };
  const Ending endings[] = {
      {"death", [](HeroGoalsTest& t) { t.hero->Die(); }},
      {"magma death", [](HeroGoalsTest& t) { t.hero->DieMagma(); }},
      {"win", [](HeroGoalsTest& t) { t.EndLevel(true); }},
      {"lose", [](HeroGoalsTest& t) { t.EndLevel(false); }},
      {"gold", [](HeroGoalsTest& t) { t.hero->EquipGold(); }},
  };
  for (bool replay : {false, true}) {
    for (const Ending& e : endings) {
      ASSERT_NE(LoadHero(), nullptr);
      Frames(1);
      rec.done.clear();
      h.events().Clear();
      e.start(*this);
      // Stops part-way, before the ending has called done; for gold this is still inside the
      // pick-up.
      Seconds(0.4);
      if (replay) {
        // The same record built again.
        h.manager().LoadLevelRecord(lastRecord);
        // Without a rebuilt level the empty records below would prove nothing about a replay.
        ASSERT_NE(h.level(), nullptr);
      } else {
        h.manager().Clear();
        EXPECT_EQ(h.level(), nullptr);
      }
      // Outlasts gold's two-second wait as well as the end delays, so a call that survived would
      // show up.
      Seconds(4);
      EXPECT_TRUE(rec.done.empty()) << e.what << (replay ? " then replay" : " then Clear()");
      EXPECT_TRUE(h.events().showResult.empty()) << e.what;
    }
  }
}

}  // namespace
}  // namespace hero_test
