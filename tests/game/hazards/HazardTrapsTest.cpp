// Arrow trap, bear trap, dragon head, fan and mine, in the real level scene.
#include <cmath>

#include <nlohmann/json.hpp>

#include "HazardFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Pool.h"
#include "game/hazards/ArrowTrap.h"
#include "game/hazards/BearTrap.h"
#include "game/hazards/DragonHead.h"
#include "game/hazards/Fan.h"
#include "game/hazards/Mine.h"
#include "game/hazards/Wood.h"
#include "game/level/SliderBar.h"
#include "game/liquids/LiquidObjects.h"

namespace hazards_test {
namespace {

using Traps = HazardFixture;

// ---- arrow trap ----

TEST_F(Traps, ArrowTrapSeesOnlyUpToWhatBlocksItsView) {
  auto* trap = Place<game::ArrowTrap>("ArrowTrap", {-2, 0});
  // A box 0.1 wide centred at x = 0.05 has its near face at x = 0, so a trap at -2 has exactly 2.0
  // units of clear view. That is the length checked below, and the goblin at 1.0 stays out of
  // sight.
  Stone({0.05f, 0}, {0.1f, 2});  // 2 units ahead
  Victim* goblin = Stand({1.0f, 0});  // 3 units ahead, behind the stone
  Seconds(1);
  EXPECT_FALSE(trap->wasFire);
  EXPECT_NEAR(trap->viewLength(), 2.0f, 0.06f);
  EXPECT_EQ(goblin->Count("hit"), 0u);
}

TEST_F(Traps, ArrowsFlyAsBulletsAndStickInTheFirstTargetTheyHit) {
  auto* trap = Place<game::ArrowTrap>("ArrowTrap", {-2.5f, 0});
  Victim* goblin = Stand({2.0f, 0});
  Seconds(0.5);
  // Asserted, not expected: if the trap never saw the goblin, the arrow checks below would fail
  // for the wrong reason.
  ASSERT_TRUE(trap->wasFire);
  Seconds(0.5);
  // The goblin is 4.5 units away and a fixed step of 0.02 s moves an arrow 4. An arrow tested only
  // where each step ends could jump over its target, so this hit depends on the path between steps
  // being swept.
  EXPECT_GE(goblin->Count("hit"), 1u) << "at 200 units a second an arrow crosses 4 units a step";
  // The arrows are looked for under the goblin because sticking makes them its children, which is
  // how they follow it.
  auto arrows = goblin->GetComponentsInChildren<game::ArrowInTrap>(true);
  EXPECT_EQ(arrows.size(), 2u) << "both arrows stick in the goblin";
  for (auto* a : arrows) {
    EXPECT_TRUE(a->dealDamage);
    EXPECT_EQ(a->GetComponent<engine::Rigidbody2D>(), nullptr) << "a stuck arrow has no body of its own";
  }
}

TEST_F(Traps, ArrowTrapTurnedWatchesWhereItShoots) {
  struct Case {
    float rot;
    Vec2 target;
  };
  // Facing +x turned 90 looks up, 180 to -x, 270 down.
  for (Case c : {Case{90, {-2, 2.5f}}, Case{180, {-4.5f, 0}}, Case{270, {-2, -2.5f}}}) {
    SCOPED_TRACE(c.rot);
    auto* trap = Place<game::ArrowTrap>("ArrowTrap", {-2, 0}, {0, 0, c.rot});
    Victim* target = Stand(c.target);
    // Mirrors the target through the trap at (-2, 0): for the 180 case, (-4.5, 0) gives (0.5, 0).
    // A trap that ignored its rotation, or turned the wrong way by half a turn, would hit this one
    // instead.
    Victim* behind = Stand({-2 - (c.target.x + 2), -c.target.y});
    Seconds(0.6);
    EXPECT_TRUE(trap->wasFire);
    Seconds(0.5);
    EXPECT_GE(target->Count("hit"), 1u);
    EXPECT_EQ(behind->Count("hit"), 0u);
    engine::Destroy(trap->gameObject());
    engine::Destroy(target->gameObject());
    engine::Destroy(behind->gameObject());
    // Destruction is not immediate, so frames pass before the next case puts a new trap on the
    // same spot.
    Frames(2);
  }
}

TEST_F(Traps, ArrowsPassCoinsAndOtherArrows) {
  Place<game::ArrowTrap>("ArrowTrap", {-2.5f, 0});
  // The coin stands right in the line of fire between -2.5 and 2. The goblin can be hit only if
  // the coin neither blocks the trap's view nor stops an arrow.
  Victim* coin = Stand({0, 0}, "Coin");
  Victim* goblin = Stand({2, 0});
  Seconds(1);
  EXPECT_EQ(coin->Count("hit"), 0u);
  EXPECT_GE(goblin->Count("hit"), 1u);
}

// ---- bear trap ----

TEST_F(Traps, BearTrapIgnoresPinsWaterAndCoinsAndSnapsOnceOnTheRest) {
  auto* trap = Place<game::BearTrap>("BearTrap", {0, -1});
  // One trap serves all three tags. It snaps once and stays snapped, so a wrong snap on an early
  // tag would also show in the later rounds.
  for (const char* tag : {"Bar", "Water", "Coin"}) {
    Victim* v = Stand({0, -0.5f}, tag, true);
    Seconds(0.3);
    EXPECT_FALSE(trap->isActive) << tag;
    engine::Destroy(v->gameObject());
    Frames(2);
  }
  Victim* goblin = Stand({0, -0.45f}, "Golbin", true);
  Seconds(0.5);
  EXPECT_TRUE(trap->isActive);
  EXPECT_EQ(goblin->Count("clamp"), 1u);
  // Called directly to stand for a second contact after the snap; the clamp count must stay where
  // it was.
  trap->OnCollision();
  EXPECT_EQ(goblin->Count("clamp"), 1u) << "it snaps only once";
  ASSERT_TRUE(trap->left && trap->right);
  // The jaws close in opposite directions, and the angle is compared signed: -50, not 310.
  EXPECT_NEAR(trap->left->transform().localEulerAngles().z, -50, 0.5f);
  EXPECT_NEAR(trap->right->transform().localEulerAngles().z, 50, 0.5f);
}

TEST_F(Traps, BearTrapJudgesABodilessColliderByItsOwnObject) {
  auto* trap = Place<game::BearTrap>("BearTrap", {0, -1});
  engine::GameObject* loose = engine::GameObject::Create("Loose");
  auto* c = loose->AddComponent<engine::BoxCollider2D>();
  // The collider has no Rigidbody2D above it, so there is no attached body to ask for a tag. The
  // trap has to fall back on the collider's own object, or it would follow a null body.
  trap->OnTriggerEnter2D(c);
  EXPECT_TRUE(trap->isActive);
}

TEST_F(Traps, MirroredBearTrapClampsTheSameWidth) {
  auto* trap = Place<game::BearTrap>("BearTrap", {0, -1});
  // A negative x scale mirrors the trap. A clamp width multiplied by the raw scale would turn
  // negative, so the goblin 0.3 off centre checks that the sign is dropped.
  trap->transform().SetLocalScale({-1, 1, 1});
  Victim* goblin = Stand({0.3f, -0.45f});
  Frames(2);
  trap->OnCollision();
  EXPECT_EQ(goblin->Count("clamp"), 1u);
}

// ---- dragon head ----

TEST_F(Traps, DragonHeadRestsTwoSecondsThenBreathesThree) {
  auto* head = Place<game::DragonHead>("DragonHead", {-2, 0});
  // The samples bracket both switches: 1.9 s is still resting, 2.1 s is breathing, and 5.1 s is
  // just past the end of a breath that ran from 2 to 5.
  Seconds(1.9);
  EXPECT_FALSE(head->isActive);
  Seconds(0.2);
  EXPECT_TRUE(head->isActive);
  Seconds(3.0);
  EXPECT_FALSE(head->isActive);
}

TEST_F(Traps, FlameShortensAgainstAWallAndBurnsOnlyBeforeIt) {
  auto* head = Place<game::DragonHead>("DragonHead", {-2.5f, 0});
  // Where the flame starts, -2.3. The wall and both victims are placed from this point, so their
  // offsets read directly as distances along the flame.
  const float origin = -2.5f + 0.1f + 0.1f;
  // The extra 0.05 is half the wall's width, which puts its near face exactly 1.75 from the
  // origin. One victim stands before it at 1.2, the other behind it at 2.6.
  Stone({origin + 1.75f + 0.05f, 0}, {0.1f, 2});
  Victim* near = Stand({origin + 1.2f, 0});
  Victim* far = Stand({origin + 2.6f, 0});
  auto* wood = Place<game::Wood>("Wood", {origin + 0.5f, 1.5f});
  Body(wood)->SetBodyType(engine::RigidbodyType2D::Kinematic);
  // The breath opens at 2 s, so this leaves about 0.3 s of flame for the burn to land while the
  // head is still active.
  Seconds(2.3);
  ASSERT_TRUE(head->isActive);
  EXPECT_NEAR(head->reach(), 1.75f, 0.02f);
  ASSERT_FALSE(head->pars.empty());
  ASSERT_FALSE(head->curve.empty());
  // The curve keeps the full speed the shortened flame is measured against. Without the slowdown
  // the particles would fly on through the wall although the burn stops there.
  EXPECT_NEAR(head->pars[0]->startSpeed.max, head->curve[0].max * 0.5f, 0.05f) << "the flame at half speed";
  EXPECT_GE(near->Count("burn"), 1u);
  EXPECT_EQ(far->Count("burn"), 0u) << "the wall shields what is behind it";
  (void)wood;
}

TEST_F(Traps, FlameBurnsWoodAndIgnoresTheHeadsRotation) {
  // Turned by 90 degrees, a flame that followed the rotation would run along y and miss the
  // goblin, which is 1.3 units away towards -x.
  auto* head = Place<game::DragonHead>("DragonHeadLeft", {2.5f, 0}, {0, 0, 90});
  Victim* goblin = Stand({1.2f, 0});
  Seconds(2.3);
  ASSERT_TRUE(head->isActive);
  EXPECT_GE(goblin->Count("burn"), 1u) << "a left head breathes along -x whatever its rotation";
}

// ---- fan ----

game::ObjectGas* Gas(Vec2 at) {
  engine::GameObject* go = engine::GameObject::Create("Gas");
  go->SetTag("Gas");
  go->SetLayer(LevelLayers::Gas);
  go->transform().SetPosition({at.x, at.y, 0});
  auto* rb = go->AddComponent<engine::Rigidbody2D>();
  // With gravity off as well as its own drift, any movement of the drop comes from the fan.
  rb->SetGravityScale(0);
  go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.05f);
  auto* gas = go->AddComponent<game::ObjectGas>();
  gas->timerPerForce = 1000;  // no drift of its own
  return gas;
}

TEST_F(Traps, FanPullsGasEveryFixedStepWhileOnAndStopsWhenPressedAgain) {
  auto* fan = Place<game::Fan>("Fan", {0, -2});
  Frames(2);
  // Heavy, so it is still out of the swallowing distance (twice the fan's scale) half a second on.
  game::ObjectGas* gas = Gas({2.7f, fan->transform().position().y});
  auto* rb = gas->GetComponent<engine::Rigidbody2D>();
  // Auto mass would derive the mass from the collider, so it is turned off before the mass is set.
  rb->SetUseAutoMass(false);
  rb->SetMass(100);
  fan->Toggle();
  Frames(1);
  // The baseline is taken once the fan is running, so that only the pulls of the next half second
  // count: 0.5 / 0.02 = 25, with two to spare for how frames and fixed steps line up.
  const int before = gas->pushes();
  Seconds(0.5);
  const int pulls = gas->pushes() - before;
  EXPECT_NEAR(pulls, 25, 2) << "one pull a fixed step (0.02 s)";
  EXPECT_LT(gas->transform().position().x, 2.7f) << "pulled towards the fan";
  fan->Toggle();
  Frames(1);
  const int stopped = gas->pushes();
  // Long enough both to catch a stray pull after the switch-off and to let the blades run down.
  Seconds(1.1);
  EXPECT_EQ(gas->pushes(), stopped);
  EXPECT_NEAR(fan->currentSpeed, 0, 1e-3) << "the blades slow to a stop over timeToMax";
}

TEST_F(Traps, FanCountsSwallowedGasReachingOrPassingTheMarkAndClearsOut) {
  auto* fan = Place<game::Fan>("Fan", {0, -2});
  Frames(2);
  engine::Vec3 at = fan->transform().position();
  // Six drops at the fan at once: they go in the same step, passing the mark of five.
  for (int i = 0; i < 6; ++i) Gas({at.x + 0.02f * i, at.y});
  game::ObjectGas* far = Gas({at.x + 2.5f, at.y});
  fan->Toggle();
  Frames(3);
  // The count jumps from 0 to 6 within one step and never equals 5, so the clearing must start on
  // reaching or passing the mark, not on matching it.
  EXPECT_EQ(fan->countGas, 6);
  EXPECT_TRUE(fan->clearingOut());
  // A kinematic body ignores the fan's pull. Otherwise the drop could drift in and be swallowed,
  // and its disappearance would prove nothing about the clearing.
  far->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  Seconds(2.8);
  EXPECT_TRUE(far->gameObject()->activeSelf());
  Seconds(0.3);
  EXPECT_FALSE(far->gameObject()->activeSelf()) << "all gas within reach goes 3 s later";
}

TEST_F(Traps, SwallowedPooledGasGoesBackToItsPool) {
  auto* fan = Place<game::Fan>("Fan", {0, -2});
  Frames(2);
  engine::Vec3 at = fan->transform().position();
  // Spawned right at the fan, the drop is within swallowing distance from the first step. It has
  // to be returned and not destroyed, which also keeps this pointer valid for the check.
  engine::GameObject* drop = engine::Pool::Spawn("ObjectIngame/Liquid/GasParticle", {at.x, at.y, 0});
  ASSERT_NE(drop, nullptr);
  fan->Toggle();
  Frames(3);
  EXPECT_TRUE(engine::Pool::IsInPool(drop));
}

TEST_F(Traps, APressOnTheFanSwitchesItOnAndAnotherOff) {
  auto* fan = Place<game::Fan>("Fan", {0, -2});
  Frames(2);
  engine::Vec3 at = fan->transform().position();
  // The tap lands 0.42 above the fan's position, because that is where it takes presses.
  h.Tap({at.x, at.y + 0.42f});
  Frames(2);
  EXPECT_TRUE(fan->isActive);
  h.Tap({at.x, at.y + 0.42f});
  Frames(2);
  EXPECT_FALSE(fan->isActive);
}

TEST_F(Traps, FanKillsTheHeroOnlyWhileOn) {
  auto* fan = Place<game::Fan>("Fan", {0, -2});
  Victim* hero = Stand({0, -1.6f}, "Player", true);
  Body(hero)->SetGravityScale(0);
  Seconds(0.2);
  EXPECT_EQ(hero->Count("hit"), 0u);
  // The first hero is replaced after the switch-on so that the second one's contact begins while
  // the fan runs. In 0.2 s about ten fixed steps pass, yet only one hit may be counted.
  engine::Destroy(hero->gameObject());
  Frames(2);
  fan->Toggle();
  hero = Stand({0, -1.6f}, "Player", true);
  Body(hero)->SetGravityScale(0);
  Seconds(0.2);
  EXPECT_EQ(hero->Count("hit"), 1u);
}

// ---- mine ----

TEST_F(Traps, MineIsArmedAfterOneSecondAndAHardKnockSetsItOff) {
  auto* mine = Place<game::Mine>("Mine", {0, 0});
  // Kinematic, so the mine stays where it is through its arming second instead of falling.
  Body(mine)->SetBodyType(engine::RigidbodyType2D::Kinematic);
  mine->OnHit();
  EXPECT_FALSE(mine->isExplosive) << "disarmed in its first second";
  Seconds(1.1);
  Victim* rock = Stand({0, 2}, "Untagged", true);
  // At 6 units a second the rock covers the 2 units in about a third of a second, well within the
  // wait.
  Body(rock)->SetVelocity({0, -6});
  Seconds(0.6);
  // The flag tells that the mine has gone off, not that it is armed: it was still false after the
  // ignored hit.
  EXPECT_TRUE(mine->isExplosive);
  EXPECT_FALSE(mine->gameObject()->activeSelf());
}

TEST_F(Traps, FallingMineHitsWhatItLandsOn) {
  auto* mine = Place<game::Mine>("Mine", {0, 1.5f});
  // The mine hangs at 1.5 until it is armed. Falling at once, it would land during the second in
  // which hits are ignored.
  Body(mine)->SetGravityScale(0);
  Seconds(1.1);
  Victim* hero = Stand({0, -0.5f}, "Player");
  Body(mine)->SetGravityScale(1);
  Body(mine)->SetVelocity({0, -5});
  Seconds(0.5);
  EXPECT_GE(hero->Count("hit"), 1u);
  EXPECT_TRUE(mine->isExplosive);
}

TEST_F(Traps, BlastThrowsBodiesAwayAtTheCentreStraightUpAndWallsShield) {
  auto* mine = Place<game::Mine>("Mine", {0, 0});
  Body(mine)->SetBodyType(engine::RigidbodyType2D::Kinematic);
  Seconds(1.1);
  // This body sits exactly on the mine, so the direction away from the blast has zero length and
  // normalizing it could give NaN. The rule for that case is straight up at full blastForce.
  Victim* centre = Stand({0, 0}, "Golbin", true);
  Victim* side = Stand({1.2f, 0}, "Golbin", true);
  Victim* shielded = Stand({-1.6f, 0}, "Golbin", true);
  Stone({-0.6f, 0}, {0.1f, 2});
  for (Victim* v : {centre, side, shielded}) Body(v)->SetGravityScale(0);
  mine->Explode();
  Vec2 up = Body(centre)->velocity();
  EXPECT_TRUE(std::isfinite(up.x) && std::isfinite(up.y));
  EXPECT_NEAR(up.x, 0, 1e-4);
  EXPECT_NEAR(up.y, mine->blastForce, 1e-4);
  // At 1.2 units the speed is still the whole blastForce: the push does not weaken with distance.
  EXPECT_NEAR(Body(side)->velocity().x, mine->blastForce, 0.05f);
  // The wall stops the explosion call but not the push, so the two effects must be decided
  // separately.
  EXPECT_LT(Body(shielded)->velocity().x, 0) << "pushed though shielded";
  EXPECT_EQ(centre->Count("explosion"), 1u);
  EXPECT_EQ(side->Count("explosion"), 1u);
  EXPECT_EQ(shielded->Count("explosion"), 0u);
}

TEST_F(Traps, MineWithoutItsEffectStillBlasts) {
  engine::LogCapture logs;
  auto* mine = Place<game::Mine>("Mine", {0, 0});
  mine->explosion.clear();
  Body(mine)->SetBodyType(engine::RigidbodyType2D::Kinematic);
  Seconds(1.1);
  Victim* v = Stand({1, 0});
  Frames(1);
  mine->Explode();
  // The text is Vietnamese and says that the boom effect is missing. It is matched literally, so
  // rewording the log message breaks this check.
  EXPECT_TRUE(logs.Contains("Thiếu hiệu ứng boom"));
  EXPECT_EQ(v->Count("explosion"), 1u);
}

TEST_F(Traps, BlastRemovesARedBrickAndOnlyThenFreesItsBar) {
  auto* mine = Place<game::Mine>("Mine", {0, 0});
  Body(mine)->SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto* brick = Place<game::RedBrick>("RedBrick", {1.2f, 0});
  auto* bar = Place<game::SliderBar>("SliderBar", {1.2f, -2});
  ASSERT_TRUE(bar);
  bar->Lock(true);
  brick->sliderBar = bar;
  Seconds(1.1);
  EXPECT_TRUE(bar->isLock) << "the bar stays held while the brick stands";
  mine->Explode();
  // No frame runs after Explode, so both the brick's removal and the bar's release have to happen
  // inside that call.
  EXPECT_FALSE(brick->gameObject()->activeSelf());
  EXPECT_FALSE(bar->isLock);
}

TEST_F(Traps, BurningWoodTwiceRemovesItOnceWithFlamesWhereItWas) {
  engine::GameObject* levelish = engine::GameObject::Create("LevelRoot");
  // The parent is off the origin on purpose. Flames given the wood's world position (1, 1) as a
  // local one would end up at (1.5, 0.58) and fail the distance check.
  levelish->transform().SetPosition({0.5f, -0.42f, 0});
  auto* wood = Place<game::Wood>("Wood", {1, 1});
  wood->transform().SetParent(&levelish->transform(), true);
  Body(wood)->SetBodyType(engine::RigidbodyType2D::Kinematic);
  wood->OnBurn();
  Seconds(0.2);
  // The second burn comes while the first still runs. It must neither add flames, which would make
  // four, nor restart the timer.
  wood->OnBurn();
  std::vector<engine::GameObject*> flames;
  for (engine::Transform* t : levelish->transform().children())
    if (t->gameObject() != wood->gameObject()) flames.push_back(t->gameObject());
  ASSERT_EQ(flames.size(), 2u) << "the flames belong to the level, not the wood they burn";
  for (auto* f : flames) EXPECT_NEAR(Vec3::Distance(f->transform().position(), {1, 1, 0}), 0, 0.01f);
  // A handle, since the raw pointer would dangle once the wood is gone. The next check falls 0.6 s
  // after the first burn; a timer restarted by the second would keep the wood until 0.7 s.
  engine::Handle<engine::GameObject> gone(wood->gameObject());
  Seconds(0.4);
  EXPECT_FALSE(gone.Get()) << "removed 0.5 s after the first burn";
  Seconds(0.5);
  EXPECT_EQ(engine::Pool::FreeCount("ObjectIngame/Fx/WoodFire"), 2u) << "the flames went back to their pool";
}

}  // namespace
}  // namespace hazards_test
