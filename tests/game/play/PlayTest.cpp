// Whole levels with the real characters and treasure: duels, pick-ups, goals, and the end of a level.
#include <optional>

#include "PlayFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterAttack.h"
#include "game/characters/enemies/GolbinBase.h"
#include "game/characters/hero/HeroBase.h"
#include "game/characters/princess/PrincessBase.h"
#include "game/treasure/Chest.h"
#include "game/treasure/ObjectPileOfGold.h"

namespace play_test {
namespace {

using game::Condition;
using game::Interactive;

class PlayTest : public PlayFixture {};

// Depth-first search that checks a node before its children, so the first match in child order
// wins. An inactive object is skipped along with everything beneath it, which means a hidden
// object of the right name counts as absent. A null root gives nullptr.
engine::GameObject* FindNamed(engine::GameObject* root, const std::string& name) {
  if (!root || !root->activeInHierarchy()) return nullptr;
  if (root->name() == name) return root;
  for (engine::Transform* t : root->transform().children())
    if (engine::GameObject* found = FindNamed(t->gameObject(), name)) return found;
  return nullptr;
}

TEST_F(PlayTest, ArmedHeroKillsAWeakerGoblinAndTheSlashShowsAboveIt) {
  // The unarmed hero walks to the sword first, then meets the goblin that came for it.
  ASSERT_TRUE(Load("Enemy", {Standing("Hero", -2), Entry("Sword", -1, kFloor + 0.1f), Standing("Golbin", 1.5f)}));
  auto* hero = Find<game::HeroBase>();
  auto* goblin = Find<game::GolbinBase>();
  ASSERT_TRUE(hero && goblin);
  engine::Vec3 goblinAt{};
  engine::GameObject* slash = nullptr;
  // The condition samples the goblin's position only while it is alive, so goblinAt ends up as its
  // last living place and is not affected by where the body goes afterwards. The search gives up
  // after 600 frames and leaves slash null.
  h.FramesUntil(
      [&] {
        if (!goblin->IsDead()) goblinAt = goblin->transform().position();
        slash = FindNamed(h.root(), "Slash");
        return slash != nullptr;
      },
      60 * 10);
  // This has to be an ASSERT because slash is dereferenced below. The message prints both
  // fighters' state and x, since a timeout alone would not say who stopped where.
  ASSERT_NE(slash, nullptr) << "no kill: hero armed " << hero->IsEquipWeapon() << " dead " << hero->IsDead()
                            << " x " << hero->transform().position().x << " goblin dead " << goblin->IsDead() << " x "
                            << goblin->transform().position().x;
  EXPECT_TRUE(hero->IsEquipWeapon());
  EXPECT_FALSE(hero->IsDead());
  EXPECT_TRUE(goblin->IsDead());
  const engine::Vec3 s = slash->transform().position();
  EXPECT_NEAR(s.x, goblinAt.x, 0.1f);
  // The effect belongs half a unit above the goblin's last living position, with 0.1 of slack on
  // each axis.
  EXPECT_NEAR(s.y, goblinAt.y + 0.5f, 0.1f);
  // PlayOut answers true for a won level, false for a lost one and nullopt when no end came.
  EXPECT_EQ(PlayOut(), std::optional<bool>(true));
}

TEST_F(PlayTest, EqualPrioritiesLeaveBothStanding) {
  ASSERT_TRUE(Load("Enemy", {Standing("Hero", -1.5f), Standing("Golbin", 1.5f)}));
  auto* hero = Find<game::HeroBase>();
  auto* goblin = Find<game::GolbinBase>();
  ASSERT_TRUE(hero && goblin);
  h.Frames(1);
  // The hero's own value is copied instead of a literal, so the tie holds whatever priority the
  // hero's setup gives it.
  goblin->Attack()->currentAttackPriority = hero->Attack()->CurrentAttackPriority();
  // nullopt is the expected answer here: a tie must neither win nor lose the level.
  EXPECT_EQ(PlayOut(6), std::nullopt);
  EXPECT_FALSE(hero->IsDead());
  EXPECT_FALSE(goblin->IsDead());
  // The two start 3.0 apart, at -1.5 and 1.5. A gap below 1.2 proves they closed in on each other,
  // so the survival checks above are not passing just because no duel took place.
  EXPECT_LT(goblin->transform().position().x - hero->transform().position().x, 1.2f) << "they never met";
}

TEST_F(PlayTest, UnarmedHeroPrefersASwordInView) {
  // The goblin behind the hero is nearer than the sword ahead; the hero still goes for the sword.
  ASSERT_TRUE(Load("Enemy", {Standing("Golbin", -2.2f), Standing("Hero", 0), Entry("Sword", 2, kFloor + 0.1f)}));
  auto* hero = Find<game::HeroBase>();
  ASSERT_TRUE(hero);
  const float startX = hero->transform().position().x;
  h.FramesUntil([&] { return hero->IsEquipWeapon(); }, 60 * 4);
  // The wait above also ends on a timeout, so the sword has to be checked again here.
  EXPECT_TRUE(hero->IsEquipWeapon());
  // The sword lies to the right and the goblin to the left, so a gain of more than 1.0 in x shows
  // which of the two the hero went for.
  EXPECT_GT(hero->transform().position().x, startX + 1.0f);
}

TEST_F(PlayTest, FallingChestKillsAGoblinAndTheHeroTakesIt) {
  // Chest and goblin share x = 1.2, so the chest comes straight down on the goblin, and the hero
  // then has to walk over to it.
  ASSERT_TRUE(Load("Chest", {Standing("Hero", -2.2f), Standing("Golbin", 1.2f), Entry("Chest", 1.2f, -1.4f)}));
  auto* goblin = Find<game::GolbinBase>();
  auto* chest = Find<game::Chest>();
  ASSERT_TRUE(goblin && chest);
  EXPECT_EQ(PlayOut(), std::optional<bool>(true));
  EXPECT_TRUE(goblin->IsDead());
  // Exact counts catch a kill or pick-up that is reported twice as well as one that is missed.
  EXPECT_EQ(reports.Count(Condition::Enemy, Interactive::Destroy), 1u);
  EXPECT_EQ(reports.Count(Condition::Chest, Interactive::Rescure), 1u);
  EXPECT_FALSE(chest->isBroken);
}

// What drops onto an enemy kills it and then lies on the floor, not in the air where the enemy stood.
TEST_F(PlayTest, WhatKillsAnEnemyFromAboveComesDownToTheFloor) {
  struct Case {
    const char* what;
    const char* item;
    float restsBelow;  // record y its centre must end under: well below a standing goblin's head
  } cases[] = {{"chest", "Chest", kFloor + 0.5f}, {"sword", "Sword", kFloor + 0.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Load("Enemy", {Standing("Golbin", 1.2f), Entry(c.item, 1.2f, -1.4f)}));
    auto* goblin = Find<game::GolbinBase>();
    ASSERT_TRUE(goblin);
    engine::GameObject* item = nullptr;
    for (game::ObjectInGame* o : h.FindAll<game::ObjectInGame>())
      if (o->name().rfind(c.item, 0) == 0) item = o->gameObject();
    ASSERT_TRUE(item);
    h.FramesUntil([&] { return goblin->IsDead(); }, 60 * 3);
    ASSERT_TRUE(goblin->IsDead());
    h.Seconds(1.5);
    EXPECT_LT(item->transform().position().y + 0.42f, c.restsBelow);
  }
}

// A stone slab of the given width whose underside is `underside` above the floor, centred at x.
Json Ceiling(float x, float width, float underside) {
  const std::string c = std::to_string(kFloor + underside + 0.25f), w = std::to_string(width);
  return Json::parse(R"({"obn":"Wall","pos":{"x":")" + std::to_string(x) + R"(","y":")" + c +
                     R"(","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"bcd":{"ofs":{"x":"0","y":"0"},"siz":{"x":")" + w +
                     R"(","y":"0.5"},"eab":"1"},"spt":{"siz":{"x":")" + w + R"(","y":"0.5"},"lio":"Default","iil":"2"}})");
}

// The win hop stays under the ledge above: full height in the open, lower under a close ceiling, none
// where there is no room for it.
TEST_F(PlayTest, AHopStaysUnderTheCeiling) {
  ASSERT_TRUE(Load("Enemy", {Ceiling(-1.5f, 1.0f, 1.8f), Ceiling(0.5f, 1.0f, 1.0f)}));
  h.Frames(2);
  const float floorWorld = kFloor - 0.42f;
  struct Case {
    const char* what;
    float x;
    float hop;
  } cases[] = {{"open room", 1.8f, 1.0f}, {"ceiling 1.8 up", -1.5f, 0.6f}, {"ceiling 1.0 up", 0.5f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(game::CharacterBase::HopRoom({c.x, floorWorld}, 1.15f, 1.0f), c.hop, 0.02f);
  }
}

// A lying body is drawn clear of the wall behind it, and a little behind where it stood when there is
// room; the body itself stays where it died.
TEST_F(PlayTest, ADeadEnemyIsDrawnClearOfTheWallBehindIt) {
  struct Case {
    const char* what;
    float x;         // record x; the goblin faces right, its back to the left column at -2.5
    float minShift;  // of its drawing, world x, forward positive
    float maxShift;
  } cases[] = {{"back to the wall", -2.0f, 0.45f, 0.6f}, {"in the open", 0.0f, -0.65f, -0.55f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Load("Enemy", {Standing("Golbin", c.x)}));
    h.Frames(2);
    auto* goblin = Find<game::GolbinBase>();
    ASSERT_TRUE(goblin);
    auto* drawing = goblin->GetComponentInChildren<engine::SkeletonAnimation>();
    ASSERT_TRUE(drawing);
    const float before = drawing->transform().position().x;
    const float body = goblin->transform().position().x;
    goblin->Die();
    h.Frames(1);
    const float shift = drawing->transform().position().x - before;
    EXPECT_GE(shift, c.minShift);
    EXPECT_LE(shift, c.maxShift);
    EXPECT_NEAR(goblin->transform().position().x, body, 0.05f);
  }
}

TEST_F(PlayTest, GoldIsRefusedWhileAnEnemyTargetsTheHero) {
  // Gold drops onto the hero while a goblin is on its way: no pick-up, and the goblin wins the duel.
  ASSERT_TRUE(Load("Coin", {Standing("Hero", -1.8f), Entry("PileOfGold", -1.8f, -1.6f), Standing("Golbin", 1.8f)}));
  auto* hero = Find<game::HeroBase>();
  ASSERT_TRUE(hero);
  EXPECT_EQ(PlayOut(), std::optional<bool>(false));
  // The lost level alone would not rule out a pick-up before the duel, so the missing gold report
  // is checked separately.
  EXPECT_EQ(reports.Count(Condition::Coin, Interactive::Rescure), 0u);
  EXPECT_TRUE(hero->IsDead());
}

TEST_F(PlayTest, StrongerGoblinKillsThePrincessAndTheLevelIsLost) {
  // The hero is walled off on the left; the goblin reaches the princess first.
  ASSERT_TRUE(Load("Princess", {Standing("Hero", -2.2f), Entry("WallVertical", -1.6f, -2.4f), Standing("Princess", 0.4f, 0.4f),
                                Standing("Golbin", 2)}));
  auto* princess = Find<game::PrincessBase>();
  ASSERT_TRUE(princess);
  EXPECT_EQ(PlayOut(), std::optional<bool>(false));
  // A dead hero would lose the level too, so the princess's own death and its report are what tie
  // the loss to her.
  EXPECT_TRUE(princess->IsDead());
  EXPECT_EQ(reports.Count(Condition::Princess, Interactive::Destroy), 1u);
}

TEST_F(PlayTest, EveryConditionCanBeWonAndLost) {
  struct Case {
    const char* name;
    const char* condition;
    std::vector<Json> objects;
    bool win;
  };
  // Each condition has one winning and one losing layout. The Enemy pair shows what decides the
  // duel: with a sword on the way the hero beats the goblin at 1.5, and without one he loses to
  // it.
  const Case cases[] = {
      {"princess rescued", "Princess", {Standing("Hero", -1.5f), Standing("Princess", 1.5f, 0.4f)}, true},
      {"princess: the hero is killed", "Princess",
       {Standing("Princess", -2.2f, 0.4f), Entry("WallVertical", -1.6f, -2.4f), Standing("Hero", 0), Standing("Golbin", 2)},
       false},
      {"enemy killed", "Enemy", {Standing("Hero", -2), Entry("Sword", -1, kFloor + 0.1f), Standing("Golbin", 1.5f)}, true},
      {"enemy: the hero is killed", "Enemy", {Standing("Hero", -1.5f), Standing("Golbin", 1.5f)}, false},
      {"chest taken", "Chest", {Standing("Hero", -1.5f), Entry("Chest", 1.5f, kFloor + 0.3f)}, true},
      {"chest: the hero is killed", "Chest",
       {Standing("Hero", -1), Entry("Chest", -2.2f, kFloor + 0.3f), Standing("Golbin", 1.5f)}, false},
      {"gold taken", "Coin", {Standing("Hero", -1.5f), Entry("PileOfGold", 1.5f, kFloor + 0.2f)}, true},
      {"gold: the hero is killed", "Coin",
       {Standing("Hero", -1), Entry("PileOfGold", -2.2f, kFloor + 0.2f), Standing("Golbin", 1.5f)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one harness, so events of the previous case are dropped before the next
    // level loads.
    h.events().Clear();
    ASSERT_TRUE(Load(c.condition, c.objects));
    EXPECT_EQ(PlayOut(), std::optional<bool>(c.win));
  }
}

TEST_F(PlayTest, BurntGoalsLoseTheirLevel) {
  struct Case {
    const char* condition;
    std::vector<Json> objects;
  };
  // The wall at -1.6 stands between the hero at -2.2 and the goal at 1.5, so he cannot collect it
  // before it burns.
  const Case cases[] = {
      {"Chest", {Standing("Hero", -2.2f), Entry("WallVertical", -1.6f, -2.4f), Entry("Chest", 1.5f, kFloor + 0.3f)}},
      {"Coin", {Standing("Hero", -2.2f), Entry("WallVertical", -1.6f, -2.4f), Entry("PileOfGold", 1.5f, kFloor + 0.2f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    h.events().Clear();
    ASSERT_TRUE(Load(c.condition, c.objects));
    h.Seconds(0.5);
    // Each case holds just one of the two goals, so both lookups are tried and the one that finds
    // nothing is skipped.
    if (auto* chest = Find<game::Chest>()) chest->OnBurn();
    if (auto* gold = Find<game::ObjectPileOfGold>()) gold->OnBurn();
    EXPECT_EQ(PlayOut(), std::optional<bool>(false));
  }
}

TEST_F(PlayTest, ReplayDuringTheEndAnimationIsNotEndedByTheOldLevel) {
  ASSERT_TRUE(Load("Princess", {Standing("Hero", -1.5f), Standing("Princess", 1.5f, 0.4f)}));
  ASSERT_EQ(PlayOut(), std::optional<bool>(true));
  // The level has ended; the hero's win hop is still running towards its DoneAnimationHero.
  ASSERT_TRUE(reports.done.empty());
  // Replaying at this moment is the point of the test: the old hero's animation is cut off before
  // it could report.
  h.Replay();
  // Clearing comes after Replay, so whatever is recorded from here on happened while the new level
  // was running.
  h.events().Clear();
  reports.done.clear();
  h.Seconds(1.0);
  EXPECT_TRUE(reports.done.empty()) << "the old hero's end animation reached the new level";
  EXPECT_TRUE(h.events().showResult.empty());
  EXPECT_FALSE(h.manager().hasFinish);
  // The new level still plays to its own end.
  EXPECT_EQ(PlayOut(), std::optional<bool>(true));
  h.Seconds(2.5);
  // Exactly one report means the new hero's animation finished and the old one's never arrived
  // late.
  EXPECT_EQ(reports.done.size(), 1u);
}

}  // namespace
}  // namespace play_test
