// The sword: hitting what it falls on, being taken (attack points first), touching what it lies against,
// burning and teleporting.
#include "TreasureFixture.h"
#include "game/treasure/Weapon.h"

namespace treasure_test {
namespace {

using game::Weapon;

class WeaponTest : public TreasureFixture {
 protected:
  // A sword lying on the floor at x.
  Weapon* Lying(float x) {
    Floor(0);
    Weapon* sword = Place<Weapon>("Sword", {x, 0.1f});
    Seconds(0.3);
    return sword;
  }
};

TEST_F(WeaponTest, DroppedOntoAnEnemyHitsItOnceThoughItTouchesWithTwoColliders) {
  Enemy* enemy = Stand<Enemy>({0, 0}, "Golbin", true);
  Weapon* sword = Place<Weapon>("Sword", {0, 1.0f});
  ASSERT_TRUE(sword);
  Body(sword)->SetVelocity({0, -3});
  Seconds(0.5);
  EXPECT_EQ(enemy->log, std::vector<std::string>{"hit"});
}

TEST_F(WeaponTest, ATakerWalkingIntoALyingSwordGetsItsPointsThenTheSword) {
  Weapon* sword = Lying(0);
  ASSERT_TRUE(sword);
  EXPECT_EQ(sword->AttackPoint(), 10);
  Taker* hero = Stand<Taker>({1.5f, 0.5f}, "Player", true);
  Body(hero)->SetVelocity({-2, 0});
  Seconds(0.6);
  EXPECT_EQ(hero->log, (std::vector<std::string>{"priority 10", "weapon"}));
  EXPECT_EQ(hero->weapon, sword);
}

TEST_F(WeaponTest, ALyingSwordOnlyTouchesWhatWalksIntoIt) {
  Weapon* sword = Lying(0);
  ASSERT_TRUE(sword);
  Enemy* enemy = Stand<Enemy>({1.5f, 0.5f});
  Body(enemy)->SetVelocity({-2, 0});
  Seconds(0.6);
  EXPECT_EQ(enemy->log, std::vector<std::string>{"collision"});
}

TEST_F(WeaponTest, CollidersWithoutABodyAreLeftAlone) {
  // An enemy-like thing fixed in the world with no body of its own.
  engine::GameObject* fixed = engine::GameObject::Create("Fixed");
  fixed->transform().SetPosition({0, -0.25f, 0});
  fixed->AddComponent<engine::BoxCollider2D>()->SetSize({2, 0.5f});
  Enemy* enemy = fixed->AddComponent<Enemy>();
  Weapon* sword = Place<Weapon>("Sword", {0, 0.6f});
  ASSERT_TRUE(sword);
  Body(sword)->SetVelocity({0, -3});
  Seconds(0.5);
  EXPECT_TRUE(enemy->log.empty());
  EXPECT_LT(sword->transform().position().y, 0.2f) << "it landed on it";
}

TEST_F(WeaponTest, EachNewTouchCountsAgainAndTeleportingMovesTheSword) {
  // Only the sword's trigger reaches her body, so nothing pushes the two apart.
  Weapon* sword = Place<Weapon>("Sword", {0.68f, 0});
  ASSERT_TRUE(sword);
  Body(sword)->SetGravityScale(0);
  Taker* princess = Stand<Taker>({0, 0}, "Untagged", true);
  Seconds(0.2);
  ASSERT_EQ(princess->log, (std::vector<std::string>{"priority 10", "weapon"}));

  sword->OnTeleport({2, 1.5f, 0});
  Seconds(0.2);
  EXPECT_NEAR(sword->transform().position().x, 2, 1e-3);
  EXPECT_NEAR(sword->transform().position().y, 1.5f, 1e-3);
  EXPECT_EQ(princess->log.size(), 2u) << "nothing new away from her";

  sword->OnTeleport({0.68f, 0, 0});
  Seconds(0.2);
  EXPECT_EQ(princess->log, (std::vector<std::string>{"priority 10", "weapon", "priority 10", "weapon"}));
}

TEST_F(WeaponTest, BurningSwitchesTheSwordOff) {
  Weapon* sword = Place<Weapon>("Sword", {0, 1});
  ASSERT_TRUE(sword);
  Frames(1);
  sword->OnBurn();
  EXPECT_FALSE(sword->gameObject()->activeSelf());
}

}  // namespace
}  // namespace treasure_test
