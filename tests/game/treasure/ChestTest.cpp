// The chest: what its fall does to what it lands on, who takes it, breaking by fire, opening, and going
// back under its first parent.
#include <nlohmann/json.hpp>

#include "TreasureFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "game/treasure/Chest.h"

namespace treasure_test {
namespace {

using game::Chest;
using game::Condition;
using game::Interactive;

class ChestTest : public TreasureFixture {
 protected:
  // A chest at `at` already moving at `velocity` (no gravity when told, to keep a slide level).
  Chest* Moving(Vec2 at, Vec2 velocity, bool gravity = true) {
    Chest* chest = Place<Chest>("Chest", at);
    // Place has already recorded the failure, so the null is passed on and the caller's
    // ASSERT_TRUE ends the test before the chest is used.
    if (!chest) return nullptr;
    engine::Rigidbody2D* body = Body(chest);
    if (!gravity) body->SetGravityScale(0);
    body->SetVelocity(velocity);
    return chest;
  }
};

TEST(ChestFall, FallingMeansAtLeastATenthOfAUnitASecondWithinThirtyDegreesOfStraightDown) {
  struct Case {
    Vec2 v;
    bool down;
  };
  // The sideways limit lies between the two pairs: atan(1.7 / 3) is about 29.5 degrees and counts
  // as down, atan(1.8 / 3) is about 31 degrees and does not.
  const Case cases[] = {
      {{0, -3}, true},        {{0, -0.11f}, true},    {{0, -0.09f}, false},  // speed below 0.1
      {{-1.7f, -3}, true},    {{1.7f, -3}, true},                            // about 30 degrees off
      {{-1.8f, -3}, false},   {{1.8f, -3}, false},    {{3, -3}, false},
      {{3, 0}, false},        {{-3, 0}, false},       {{0, 3}, false},       {{0, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Chest::IsDown(c.v), c.down) << c.v.x << ", " << c.v.y;
}

TEST_F(ChestTest, FallingStraightOntoAnEnemyHitsItAndClangs) {
  Enemy* enemy = Stand<Enemy>({0, 0});
  // The chest is 0.55 high, so its bottom starts near 0.825, with the enemy's top at 0.5. At 3
  // units a second the gap of 0.325 closes in about 0.11 seconds, well inside the half second
  // stepped below.
  Chest* chest = Moving({0, 1.1f}, {0, -3});
  ASSERT_TRUE(chest);
  // Capture has to be on before the landing, or the impact sound would be missing from the samples
  // searched afterwards.
  mixer().SetCapture(true);
  Seconds(0.5);
  EXPECT_EQ(enemy->log, std::vector<std::string>{"hit"}) << "a crush, not a touch";
  EXPECT_TRUE(HeardMetalImpact(mixer().TakeCaptured()));
  EXPECT_TRUE(reports.all.empty());
}

TEST_F(ChestTest, FallingOntoTheHeroIsTakenWithoutAClang) {
  Taker* hero = Stand<Taker>({0, 0}, "Player");
  Chest* chest = Moving({0, 1.1f}, {0, -3});
  ASSERT_TRUE(chest);
  mixer().SetCapture(true);
  Seconds(0.5);
  EXPECT_EQ(hero->log, std::vector<std::string>{"chest"});
  EXPECT_EQ(hero->chest, chest);
  EXPECT_FALSE(HeardMetalImpact(mixer().TakeCaptured()));
}

TEST_F(ChestTest, SlidingSidewaysIsTakenByATakerAndTouchesAnythingElse) {
  struct Case {
    const char* what;
    std::vector<std::string> heard;
  };
  const Case cases[] = {{"taker", {"chest"}}, {"enemy", {"collision"}}, {"touchable", {"collision"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string what = c.what;
    Calls* calls = nullptr;
    engine::Component* standIn = nullptr;
    auto stand = [&](auto* c) {
      calls = c;
      standIn = c;
    };
    if (what == "taker") stand(Stand<Taker>({1.2f, 0}));
    if (what == "enemy") stand(Stand<Enemy>({1.2f, 0}));
    if (what == "touchable") stand(Stand<Touchable>({1.2f, 0}));
    Chest* chest = Moving({0, 0}, {3, 0}, false);
    ASSERT_TRUE(chest);
    Seconds(0.5);
    EXPECT_EQ(calls->log, c.heard);
    if (what == "taker") {
      EXPECT_EQ(calls->chest, chest);
    }
    // Both objects go at once, because the next case places a new pair at the same spots.
    engine::DestroyImmediate(chest->gameObject());
    engine::DestroyImmediate(standIn->gameObject());
  }
}

TEST_F(ChestTest, AGlancingFallOntoAnEnemyOnlyTouchesIt) {
  Enemy* enemy = Stand<Enemy>({0, 0});
  // The chest passes over the enemy's left edge first and comes down on its top after about 0.075
  // seconds, at x near -0.475. Without gravity the angle is still 45 degrees then; gravity would
  // steepen the fall towards the 30 degree limit.
  Chest* chest = Moving({-0.7f, 1.0f}, {3, -3}, false);  // 45 degrees off straight down
  ASSERT_TRUE(chest);
  Seconds(0.5);
  EXPECT_EQ(enemy->Count("hit"), 0u);
  EXPECT_EQ(enemy->Count("collision"), 1u);
}

TEST_F(ChestTest, LandingOnTheFloorClangsAndThenRestsQuietly) {
  Floor(0);
  Chest* chest = Moving({0, 0.6f}, {0, -3});
  ASSERT_TRUE(chest);
  mixer().SetCapture(true);
  Seconds(0.5);
  EXPECT_TRUE(HeardMetalImpact(mixer().TakeCaptured()));
  EXPECT_FALSE(chest->IsDown());
  // A taker walking into the resting chest takes it.
  Taker* hero = Stand<Taker>({1.5f, 0.5f}, "Player");
  // The hero's left face starts at 1.2 and the chest's right face is at 0.35, so at 2 units a
  // second they meet after about 0.43 seconds.
  Body(hero)->SetVelocity({-2, 0});
  Seconds(0.6);
  EXPECT_EQ(hero->log, std::vector<std::string>{"chest"});
}

TEST_F(ChestTest, BurningBreaksTheChestOnceAndABrokenChestCrushesNothing) {
  Chest* chest = Place<Chest>("Chest", {0, 1.1f});
  ASSERT_TRUE(chest);
  Body(chest)->SetGravityScale(0);
  Frames(1);
  // Burning twice and then breaking directly must still give a single report, so whichever call
  // comes first does the work and the later ones change nothing.
  chest->OnBurn();
  chest->OnBurn();
  chest->Break();
  EXPECT_TRUE(chest->isBroken);
  EXPECT_EQ(chest->gameObject()->layer(), LevelLayers::Default);
  EXPECT_EQ(reports.all.size(), 1u);
  EXPECT_EQ(reports.Count(Condition::Chest, Interactive::Destroy), 1u);

  // The enemy arrives only after the break, and the fall repeats the height and speed that score a
  // hit on an intact chest.
  Enemy* enemy = Stand<Enemy>({0, 0});
  Body(chest)->SetGravityScale(1);
  Body(chest)->SetVelocity({0, -3});
  Seconds(0.5);
  EXPECT_TRUE(enemy->log.empty());
}

TEST_F(ChestTest, OpeningPlaysTheOpenStateMovesToCharacterAndStandsUpright) {
  Chest* chest = Place<Chest>("Chest", {0, 1});
  ASSERT_TRUE(chest);
  engine::Animator* anim = chest->anim.Get();
  ASSERT_NE(anim, nullptr) << "the template names the animator";
  // A small controller held in the test replaces the one named by the template, so the state
  // checked below is looked up among these two names.
  anim->runtimeController.clear();
  anim->SetControllerData(engine::AnimatorController::Parse(R"({"states": {"idle": {}, "OpenChest": {}}})", "test"));
  Body(chest)->SetGravityScale(0);
  chest->transform().SetEulerAngles({0, 0, 35});
  Frames(1);
  chest->OpenChest();
  EXPECT_EQ(anim->GetCurrentStateName(), Chest::kOpenState);
  EXPECT_EQ(chest->gameObject()->layer(), LevelLayers::Character);
  // Uprightness is checked right after the call and again after two frames, when physics has run
  // and a body left at 35 degrees could have tilted the chest again.
  EXPECT_NEAR(chest->transform().WorldAngleZ(), 0, 1e-3);
  Frames(2);
  EXPECT_NEAR(chest->transform().WorldAngleZ(), 0, 0.5) << "the body follows the upright pose";
}

TEST_F(ChestTest, GoesBackUnderItsFirstParentWhenItsHolderLeavesItsArea) {
  engine::GameObject* container = engine::GameObject::Create("Objects");
  Chest* chest = Place<Chest>("Chest", {0, 1});
  ASSERT_TRUE(chest);
  // The parent is set before the first frame runs, and the chest is expected to have noted it as
  // its first parent by the end of that frame.
  chest->transform().SetParent(&container->transform(), true);
  Body(chest)->SetGravityScale(0);
  Frames(1);
  ASSERT_EQ(chest->oldParent.Get(), container);

  // Two things in the chest's area; it is handed to the holder.
  auto area = [](const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition({0, 1, 0});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.2f, 0.2f});
    box->SetIsTrigger(true);
    return box;
  };
  engine::BoxCollider2D* holder = area("Holder");
  engine::BoxCollider2D* other = area("Other");
  // Both overlaps need to exist before the chest is handed over, since a collider that never
  // entered the area cannot leave it.
  Frames(2);
  chest->transform().SetParent(&holder->transform(), true);

  other->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(chest->transform().parent(), &holder->transform()) << "only the holder leaving counts";
  holder->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(chest->transform().parent(), &container->transform());
  EXPECT_NEAR(chest->transform().position().y, 1, 0.01) << "where it was";
}

}  // namespace
}  // namespace treasure_test
