// Doors, trigger plates, portals, teleport pads, and the contact hazards and heavy objects.
#include <cmath>

#include <nlohmann/json.hpp>

#include "HazardFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/hazards/ContactHazards.h"
#include "game/hazards/Door.h"
#include "game/hazards/Portal.h"
#include "game/hazards/TeleportManager.h"

namespace hazards_test {
namespace {

using game::JsonRecord;

// Adds to the fixture a count of ActiveObject events, which doors and spikes send when they have
// done their work, so a test can tell one report from none or two.
class Ways : public HazardFixture {
 protected:
  void SetUp() override {
    HazardFixture::SetUp();
    game::EventDispatcher::Instance().AddListener<game::EventKey::ActiveObject>(this, &Ways::OnActive);
  }
  void TearDown() override {
    // The dispatcher is a singleton that outlives the test object, so a listener left behind would
    // be called on a destroyed fixture.
    game::EventDispatcher::Instance().RemoveListener<game::EventKey::ActiveObject>(this, &Ways::OnActive);
    // A test that pauses the game and then stops on a failed assertion would otherwise leave time
    // at zero for the next one.
    engine::Time::SetTimeScale(1);
  }
  void OnActive(const game::EventKey::ActiveObject&) { ++actives; }
  int actives = 0;
};

// ---- doors ----

TEST_F(Ways, ShownDoorShrinksToNothingThenReportsOnce) {
  auto* door = Place<game::Door>("Door", {0, -2});
  door->LoadData(JsonRecord::parse(R"({"pos":{"x":"0","y":"-2"},"scl":{"x":"1","y":"1"},"arq":"1","siz":{"x":"2","y":"1"}})"));
  EXPECT_FLOAT_EQ(door->boxCollider->size().x, 2);
  // The offset is half the size, 2 / 2 = 1, which keeps the left edge in place while the width
  // changes.
  EXPECT_FLOAT_EQ(door->boxCollider->offset().x, 1) << "it grows from its lower left corner";
  door->ActiveDoor();
  Seconds(0.3);
  EXPECT_GT(door->sizeDoor.x, 0.3f);
  // The report belongs to the end of the movement: at 0.3 s the door is still shrinking and
  // nothing may have been sent.
  EXPECT_EQ(actives, 0);
  Seconds(0.2);
  EXPECT_NEAR(door->sizeDoor.x, 0, 1e-5);
  EXPECT_EQ(actives, 1);
  Seconds(0.5);
  EXPECT_EQ(actives, 1);
  // Gone means gone: no sliver left to stop a walker or a character's sight along the floor.
  EXPECT_EQ(engine::Physics2D::Raycast({-1, -1.5f}, {1, 0}, 4).collider, nullptr);
}

TEST_F(Ways, HiddenDoorGrowsToItsFullWidthEvenWhenWorkedWhilePaused) {
  auto* door = Place<game::Door>("Door", {0, -2});
  // Set before LoadData, because loading picks the collider's starting size from it.
  door->stillOpen = false;
  door->LoadData(JsonRecord::parse(R"({"scl":{"x":"1","y":"1"},"arq":"1","siz":{"x":"1","y":"2"}})"));
  EXPECT_NEAR(door->boxCollider->size().x, game::Door::kHiddenWidth, 1e-6) << "starts a sliver against its wall";
  // With the time scale at zero, scaled time stands still for the ten frames. The order to open
  // must survive that and still end at the full size, with one report.
  engine::Time::SetTimeScale(0);
  door->ActiveDoor();
  Frames(10);
  engine::Time::SetTimeScale(1);
  Seconds(0.25);
  EXPECT_NEAR(door->sizeDoor.x, 1, 1e-4);
  EXPECT_NEAR(door->sizeDoor.y, 2, 1e-4);
  EXPECT_EQ(actives, 1);
}

TEST_F(Ways, TriggerDoorHitTwiceInOneStepStartsItsDoorOnce) {
  auto* controller = Place<game::TriggerController>("TriggerDoor", {0, -2});
  controller->LoadData(JsonRecord::parse(R"({"scl":{"x":"1","y":"1"},"mob":{"arq":"1","siz":{"x":"0.5","y":"2"},"scl":{"x":"1","y":"1"}},"trg":{"scl":{"x":"1","y":"1"}}})"));
  auto* plate = controller->GetComponentInChildren<game::TriggerDoor>();
  ASSERT_TRUE(plate && plate->door);
  Frames(2);
  // A thrown body can touch and hit the plate in the same step, before disabling the collider has
  // any effect. The plate must remember that it has fired, or the door would start and report
  // twice.
  plate->OnCollision();
  plate->OnHit();
  EXPECT_TRUE(plate->fired());
  EXPECT_FALSE(plate->boxCollider->enabled());
  Seconds(1);
  EXPECT_EQ(actives, 1);
}

TEST_F(Ways, TriggerSpikeHangsUntilItsPlateDropsItThenReports) {
  auto* controller = Place<game::TriggerController>("TriggerSpike", {0, -2});
  controller->LoadData(JsonRecord::parse(R"({"scl":{"x":"1","y":"1"},"mob":{"arq":"1","pos":{"x":"0","y":"1"},"scl":{"x":"1","y":"1"}},"trg":{"scl":{"x":"1","y":"1"},"pos":{"x":"2","y":"-2"}}})"));
  auto* plate = controller->GetComponentInChildren<game::TriggerSpike>();
  ASSERT_TRUE(plate && plate->spike);
  Seconds(1);
  // Kept as the reference for the fall, so the later check measures the drop from where the spike
  // really hung.
  const float y = plate->spike->transform().position().y;
  EXPECT_NEAR(y, 1, 0.01f) << "held at gravity 0";
  plate->OnCollision();
  plate->OnCollision();
  Seconds(0.3);
  EXPECT_LT(plate->spike->transform().position().y, y - 0.1f);
  EXPECT_EQ(actives, 1);
}

// ---- portals ----

TEST_F(Ways, HeroThroughAPortalComesOutAtTheOtherEndRestored) {
  auto* portal = Place<game::Portal>("Portal", {0, 0});
  Frames(2);
  Victim* hero = Stand({-1.5f, 0}, "Player", true);
  auto* rb = Body(hero);
  rb->SetGravityScale(0);
  Seconds(0.1);
  ASSERT_EQ(portal->objectJustChange.size(), 1u);
  // A static body is moved by neither gravity nor contacts, so nothing disturbs the hero while the
  // portal handles it.
  EXPECT_EQ(rb->bodyType(), engine::RigidbodyType2D::Static);
  Seconds(5.0);
  EXPECT_NEAR(hero->transform().position().x, 1.5f, 0.01f);
  EXPECT_EQ(rb->bodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_NEAR(hero->transform().localScale().x, 1, 1e-3);
  Seconds(1);
  // Staying listed is what stops the far end from taking the hero in again and sending it back and
  // forth.
  EXPECT_EQ(portal->objectJustChange.size(), 1u) << "standing on the far end it is not sent back";
  // Kinematic, so it stays where it is put. At 2.8 it is 1.3 beyond the far end, clear of it, and
  // the entry may go after the short delay.
  rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  hero->transform().SetPosition({2.8f, 0, 0});
  Seconds(0.8);
  EXPECT_TRUE(portal->objectJustChange.empty());
}

TEST_F(Ways, PortalsPassSwordsButNotChests) {
  auto* portal = Place<game::Portal>("Portal", {0, 0});
  Frames(2);
  Victim* chest = Stand({-1.5f, 0}, "Chest", true);
  Body(chest)->SetGravityScale(0);
  Seconds(0.1);
  EXPECT_TRUE(portal->objectJustChange.empty());
  // The sword enters at the other end from the chest, so this also shows that passage works both
  // ways. The count of one means that the chest is still left out.
  Victim* sword = Stand({1.5f, 0}, "Sword", true);
  Body(sword)->SetGravityScale(0);
  Seconds(0.1);
  EXPECT_EQ(portal->objectJustChange.size(), 1u);
}

TEST_F(Ways, BodyPutDownBesideAMovingEndLeavesTransitHalfASecondLater) {
  auto* portal = Place<game::Portal>("Portal", {0, 0});
  portal->LoadData(JsonRecord::parse(R"({"scl":{"x":"1","y":"1"},"pt1":{"pos":{"x":"-1.5","y":"0"},"scl":{"x":"1","y":"1"}},"pt2":{"pos":{"x":"1.5","y":"0"},"scl":{"x":"1","y":"1"},"irg":"1","tim":"1","dtm":{"x":"1.5","y":"3"}},"tsi":"0.5","tso":"0.5","tiw":"0.5"})"));
  Frames(2);
  Victim* hero = Stand({-1.5f, 0}, "Player", true);
  Body(hero)->SetGravityScale(0);
  // The far end leaves the spot while the hero is hidden; he is put down where it was at the swap.
  Seconds(1.6);
  // The hero is already dynamic again but still listed: the entry outlasts the passage itself.
  ASSERT_EQ(portal->objectJustChange.size(), 1u);
  EXPECT_EQ(Body(hero)->bodyType(), engine::RigidbodyType2D::Dynamic);
  // Held still, the hero can neither fall nor drift into the moved end, so no contact starts or
  // ends. Only the timed removal can empty the list, and 0.7 s covers its half second.
  Body(hero)->SetBodyType(engine::RigidbodyType2D::Kinematic);
  Seconds(0.7);
  EXPECT_TRUE(portal->objectJustChange.empty()) << "no exit ever comes, yet it leaves transit";
}

TEST_F(Ways, MovingPortalEndGoesToAndFro) {
  auto* portal = Place<game::Portal>("Portal", {0, 0});
  portal->LoadData(JsonRecord::parse(R"({"scl":{"x":"1","y":"1"},"pt1":{"pos":{"x":"0","y":"0"},"scl":{"x":"1","y":"1"},"irg":"1","tim":"2","dtm":{"x":"3","y":"0"}},"pt2":{"pos":{"x":"0","y":"3"},"scl":{"x":"1","y":"1"}}})"));
  auto* end = portal->Portal1.Get();
  ASSERT_TRUE(end);
  Frames(1);
  // Each leg takes 2 s, so the end is at x = 3 after two seconds and back at 0 after four.
  Seconds(2);
  EXPECT_NEAR(end->transform().position().x, 3, 0.05f);
  Seconds(2);
  EXPECT_NEAR(end->transform().position().x, 0, 0.05f);
  // Saved mid-journey (the level editor), it still starts where it was placed.
  Seconds(1);
  // Five seconds in, the end is about halfway along its path, yet the saved position is the placed
  // one. Coordinates are written as strings, hence the quotes.
  EXPECT_EQ(end->ToJsonData()["pos"]["x"], "0");
  EXPECT_EQ(end->ToJsonData()["pos"]["y"], "0");
}

// ---- teleport pads ----

TEST_F(Ways, PadsSendAnObjectOnceAndWakeWhenAllItsCollidersLeft) {
  auto* pads = Place<game::TeleportManager>("TeleportPads", {0, -2});
  Frames(2);
  // The last argument gives the goblin its second, wider collider, which the half-off case below
  // relies on.
  Victim* goblin = Stand({-1.5f, -1.5f}, "Golbin", true, true);
  Body(goblin)->SetGravityScale(0);
  Seconds(0.2);
  EXPECT_EQ(goblin->Count("teleport"), 1u);
  EXPECT_NEAR(goblin->transform().position().x, 1.5f, 0.01f);
  ASSERT_TRUE(pads->teleportB);
  // The receiving pad goes to sleep on arrival; awake, it would send the goblin straight back.
  EXPECT_FALSE(pads->teleportB->isActiveTele);
  Seconds(0.5);
  EXPECT_EQ(goblin->Count("teleport"), 1u) << "not sent back while it stands on the twin";
  // Stepping half off: the body is off, its wider meeting area still on.
  goblin->transform().SetPosition({1.5f + 0.75f, -1.5f, 0});
  Seconds(0.1);
  // Waking on the first collider to leave would be too early, since the wider one still touches
  // the pad. It has to wait until none is left.
  EXPECT_FALSE(pads->teleportB->isActiveTele);
  goblin->transform().SetPosition({2.9f, -1.5f, 0});
  Seconds(0.1);
  EXPECT_TRUE(pads->teleportB->isActiveTele);
}

// ---- contact hazards and heavy objects ----

TEST_F(Ways, SawSpinsSteadilyAndCutsWhatHasABody) {
  auto* saw = Place<game::Saw>("Saw", {0, 0});
  Frames(1);
  // Read after a frame because the spin is already running. At 179 degrees in 0.6 s, 1.5 s gives
  // 447.5 degrees, compared without wrapping, so the angle ends more than a full turn below this
  // value.
  const float start = saw->transform().localEulerAngles().z;
  Seconds(1.5);
  // Three loops of half turns have gone by: an incremental spin, never back to the start.
  EXPECT_NEAR(saw->transform().localEulerAngles().z, start - 179 * 1.5f / 0.6f, 3);
  Victim* goblin = Stand({0.6f, 0}, "Golbin", true);
  Body(goblin)->SetGravityScale(0);
  Seconds(0.1);
  EXPECT_EQ(goblin->Count("hit"), 1u);
}

TEST_F(Ways, BarbellAndRockHitWhenTheyComeDownAndOnlyBumpWhenStill) {
  for (const char* kind : {"Barbell", "Rock"}) {
    SCOPED_TRACE(kind);
    // The top of this floor is at -3.2 + 0.2 = -3, which gives the weight something to come to
    // rest on.
    Stone({0, -3.2f}, {6, 0.4f});
    auto* heavy = Place<game::ObjectInGame>(kind, {0, -2.6f});
    // The weight needs time to settle first; a hero touched while it was still dropping would
    // rightly be hit.
    Seconds(1);
    Victim* hero = Stand({0.9f, -2.5f}, "Player", true);
    Body(hero)->SetVelocity({-2, 0});
    Seconds(0.5);
    EXPECT_EQ(hero->Count("hit"), 0u) << "a still weight only bumps";
    engine::Destroy(hero->gameObject());
    engine::Destroy(heavy->gameObject());
    Frames(2);
    Victim* goblin = Stand({0, -2.5f}, "Golbin");
    // The same kind of weight now starts 2.5 units above the goblin, so the only difference from
    // the first half is that it is moving when they meet.
    heavy = Place<game::ObjectInGame>(kind, {0, 0});
    Seconds(1);
    EXPECT_GE(goblin->Count("hit"), 1u) << "a falling weight hits";
    engine::Destroy(goblin->gameObject());
    engine::Destroy(heavy->gameObject());
    Frames(2);
  }
}

TEST_F(Ways, SpikeHeldAtGravityZeroFallsOnceReleasedAndReports) {
  auto* spike = Place<game::Spike>("Spike", {0, 1});
  // Only a dynamic body answers to gravity, so without this the spike would hang whatever its
  // gravity scale.
  Body(spike)->SetBodyType(engine::RigidbodyType2D::Dynamic);
  spike->activeRequired = true;
  spike->SetGravityScale(0);
  Seconds(0.5);
  EXPECT_NEAR(spike->transform().position().y, 1, 0.01f);
  spike->SetDefaultGravityScale();
  // Checked with no frame in between: the report is sent by the release itself, not when the spike
  // lands.
  EXPECT_EQ(actives, 1);
  Seconds(0.3);
  EXPECT_LT(spike->transform().position().y, 0.9f);
}

}  // namespace
}  // namespace hazards_test
