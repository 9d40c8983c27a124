// The pet taken along: flying from perch to perch in a level (and off a pulled pin), standing beside a
// step of the floor, its transformation and its skin's effect.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Pool.h"
#include "game/core/EventDispatcher.h"
#include "game/data/ListPetsHardData.h"
#include "game/data/PetHardData.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/home/PetController.h"
#include "game/home/PetControllerStay.h"
#include "game/home/PetLoader.h"
#include "game/level/PullBar.h"
#include "support/LevelHarness.h"

namespace {

using game::PetController;
using game::PetControllerStay;
using game::PetLoader;
using game::SaverData;

constexpr int kDragon = 0;   // flies
constexpr int kUnicorn = 1;  // stands

// Records are built at the origin and placed 0.42 lower.
constexpr float kDrop = 0.42f;

// Builds one object of a level record as JSON, with the numbers written as strings. The text ends
// with the object's own closing brace, which Block and Pin rely on.
std::string Obj(const std::string& name, float x, float y, float rotZ = 0) {
  return R"({"obn":")" + name + R"(","pos":{"x":")" + std::to_string(x) + R"(","y":")" + std::to_string(y) +
         R"(","z":"0"},"rot":{"x":"0","y":"0","z":")" + std::to_string(rotZ) +
         R"("},"scl":{"x":"1","y":"1","z":"1"}})";
}
// A 1 x 1 block of masonry centred at (x, y).
std::string Block(float x, float y) {
  std::string o = Obj("WallBlock", x, y);
  // Drops the closing brace so that the collider fields can be added inside the object; the text
  // appended next closes it again.
  o.pop_back();
  return o + R"(,"bcd":{"ofs":{"x":"0","y":"0"},"siz":{"x":"1","y":"1"},"eab":"1"}})";
}
// A pin 2 long through the right wall at height y, pulled out to the right.
std::string Pin(float y) {
  // The turn of 180 degrees is what makes the pin point, and so pull out, to the right.
  std::string o = Obj("PullBar", 2.6f, y, 180);
  o.pop_back();
  return o + R"(,"siz":{"x":"2","y":"0.4"},"itk":"0","iat":"0"})";
}
std::string Record(const std::string& objects) {
  return R"({"lvn":"1","cdw":"Enemy","ntg":"1","arq":"9","dat":[)" + objects + "]}";
}
// The tower with a pin through its right wall, pulled to the right.
const std::string kTowerAndPin = Obj("TowerFrame", 0, 0) + "," + Pin(-0.45f);

// A test first takes a pet, then loads a record, because the level chooses between the flying and
// the standing pet when it is built. The harness runs the frames and finds the pets; each load
// replaces the level, so pointers to pets have to be fetched again.
class Pets : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.ok()) << h.error(); }
  void Take(int pet) {
    SaverData::BuyPetSkin(pet, 0);
    SaverData::SetCurrentPetSkin(pet, 0);
  }
  PetController* flyer() { return h.Find<PetController>(); }
  PetControllerStay* stander() { return h.Find<PetControllerStay>(); }
  static bool Near(engine::Vec3 p, float x, float y, float eps = 0.02f) {
    return std::fabs(p.x - x) < eps && std::fabs(p.y - y) < eps;
  }
  // Until the flyer has landed after its first flight.
  bool UntilPerched(PetController* p, double seconds = 8) {
    // A pet that has not yet taken off is not flying either, so the flight count is needed to tell
    // a landing from the first rest. The default of 8 s is 480 frames, and a negative result means
    // the limit ran out.
    return h.FramesUntil([&] { return p->flights() > 0 && !p->flying(); }, long(seconds * 60)) >= 0;
  }

  pttest::LevelHarness h;
};

TEST_F(Pets, NoPetNoLevelPet) {
  ASSERT_TRUE(h.LoadRecord(Record(kTowerAndPin)));
  h.Frames(2);
  EXPECT_EQ(flyer(), nullptr);
  EXPECT_EQ(stander(), nullptr);
}

TEST_F(Pets, TheFlyingPetPerchesOnTheTopBricksAndOnPinsNearTheWalls) {
  Take(kDragon);
  ASSERT_TRUE(h.LoadRecord(Record(kTowerAndPin)));
  PetController* pet = flyer();
  ASSERT_NE(pet, nullptr);
  // The standing pet's object exists in this level too, but with its skeleton hidden.
  EXPECT_FALSE(stander()->skeleton->gameObject()->activeInHierarchy()) << "a pet with wings does not stand";
  EXPECT_TRUE(Near(pet->transform().position(), 5, 5));
  // Checked at 0.4 s and again at 0.6 s, on both sides of the 0.5 s rest.
  h.Seconds(0.4);
  EXPECT_EQ(pet->flights(), 0) << "it rests 0.5 s first";
  h.Seconds(0.2);
  EXPECT_EQ(pet->flights(), 1);
  pet->FindPerches();
  // The two top bricks (3.52 above the level's origin, perched 0.15 over their centre) and the pin,
  // where it leaves the right wall.
  ASSERT_EQ(pet->_posCanSpawn.size(), 3u);
  // With the drop, the bricks' perches lie at 3.52 - 0.42 + 0.15 = 3.25 and the pin's at -0.45 -
  // 0.42 + 0.25 = -0.62. Counting the two kinds apart shows that no perch is listed twice in place
  // of another.
  int bricks = 0, pins = 0;
  for (engine::Vec3 p : pet->_posCanSpawn) {
    if (Near(p, -2.27f, 3.52f - kDrop + 0.15f) || Near(p, 2.27f, 3.52f - kDrop + 0.15f)) ++bricks;
    if (Near(p, PetController::kPinPerchX, -0.45f - kDrop + 0.25f)) ++pins;
  }
  EXPECT_EQ(bricks, 2);
  EXPECT_EQ(pins, 1);
  ASSERT_TRUE(UntilPerched(pet));
  bool onAPerch = false;
  for (engine::Vec3 p : pet->_posCanSpawn) onAPerch |= Near(pet->transform().position(), p.x, p.y);
  EXPECT_TRUE(onAPerch);
}

TEST_F(Pets, PullingThePinUnderThePetFliesItOffOnce) {
  Take(kDragon);
  ASSERT_TRUE(h.LoadRecord(Record(kTowerAndPin)));
  PetController* pet = flyer();
  ASSERT_NE(pet, nullptr);
  // A long rest keeps the pet on the pin during the checks, so the flight that follows can only
  // come from the pull.
  pet->timeWait = 3;
  h.Frames(1);
  // Landed on the pin's perch.
  pet->transform().SetPosition({PetController::kPinPerchX, -0.45f - kDrop + 0.25f, 0});
  pet->Land();
  auto* pin = h.Find<game::PullBar>();
  ASSERT_NE(pin, nullptr);
  // Landing finds the pin under the pet, remembers it and adds one action to it, which is the link
  // the pull goes through.
  ASSERT_EQ(pet->curPullBar.Get(), pin);
  ASSERT_EQ(pin->actionWhenPull.size(), 1u);
  h.Seconds(1);
  const int flights = pet->flights();
  pin->MoveOut();
  h.Seconds(0.05);
  EXPECT_EQ(pet->flights(), flights) << "it takes off 0.1 s after the pull";
  h.Seconds(0.1);
  EXPECT_EQ(pet->flights(), flights + 1);
  EXPECT_TRUE(pin->actionWhenPull.empty()) << "it no longer listens to the pin it left";
  // The rest it was taking on the pin is cancelled: nothing flies it again 3 s after it landed there.
  h.Seconds(2.5);
  // By now about 3.65 s have passed since the landing, beyond the 3 s rest. A rest that had not
  // been cancelled would have shown up as a second flight.
  EXPECT_LE(pet->flights(), flights + 1);
}

TEST_F(Pets, WithNowhereToGoThePetRestsAndLooksAgain) {
  Take(kDragon);
  ASSERT_TRUE(h.LoadRecord(Record("")));
  PetController* pet = flyer();
  ASSERT_NE(pet, nullptr);
  // Several rests fit into this time. The pet must neither fly nor give up, so its position stays
  // at the start while a step is still pending.
  h.Seconds(3.2);
  EXPECT_EQ(pet->flights(), 0);
  EXPECT_TRUE(pet->Tween.IsActive()) << "it keeps looking";
  EXPECT_TRUE(Near(pet->transform().position(), 5, 5));

  // A landing over nothing: it rests 1 s, then takes the one perch there is.
  ASSERT_TRUE(h.LoadRecord(Record(Obj("TowerFrame", 0, 0))));
  pet = flyer();
  // Far above the tower, so there is nothing under the pet when it lands.
  pet->transform().SetPosition({0, 40, 0});
  pet->Land();
  // Again both sides of the border: nothing at 0.9 s, the flight at 1.1 s.
  h.Seconds(0.9);
  EXPECT_EQ(pet->flights(), 0);
  h.Seconds(0.2);
  EXPECT_EQ(pet->flights(), 1);
}

TEST_F(Pets, ThePetAndItsStepsEndWithTheLevel) {
  Take(kDragon);
  for (const char* how : {"clear", "replay"}) {
    SCOPED_TRACE(how);
    // The record holds no tower, so the pin is the one perch and the pet is sure to end up
    // listening to it.
    ASSERT_TRUE(h.LoadRecord(Record(Pin(-0.45f))));
    PetController* pet = flyer();
    ASSERT_TRUE(UntilPerched(pet));
    ASSERT_TRUE(pet->curPullBar) << "it sat on the only perch, the pin";
    // The handle turns empty when the pet is destroyed, which a plain pointer could not show. The
    // tween handle is copied for the same reason, as the pet's own goes with it.
    engine::Handle<PetController> old(pet);
    engine::TweenHandle step = pet->Tween;
    if (std::string(how) == "clear")
      h.manager().Clear();
    else
      h.Replay();
    h.Frames(1);
    EXPECT_FALSE(old) << "the pet went with its level";
    EXPECT_FALSE(step.IsActive()) << "and so did its pending step";
    // Clearing leaves no pet, while a replay builds the level again with exactly one new pet.
    EXPECT_EQ(h.engine().FindObjectsOfType<PetController>().size(), std::string(how) == "clear" ? 0u : 1u);
  }
}

TEST_F(Pets, TheStandingPetStandsBesideAStepOfTheFloor) {
  Take(kUnicorn);
  struct Case {
    const char* what;
    std::string objects;
    int pet;
    float x, y;
  };
  // A block whose left face is at x = -1.5 on the floor; nothing on the right.
  const std::string block = Block(-1.0f, -3.1f + kDrop);
  // The block is centred at x = -1 and 1 wide, so its left face is at -1.5 and the pet stands half
  // a unit beside it, at -2. The hovering pet takes the same x half a unit higher. The x of the
  // brick case is not compared, since either top brick will do.
  const Case cases[] = {
      {"edge on the left", Obj("TowerFrame", 0, 0) + "," + block, kUnicorn, -2.0f, -3.58f},
      {"the hovering pet stands higher", Obj("TowerFrame", 0, 0) + "," + block, PetLoader::kFairyPet, -2.0f, -3.08f},
      {"no step: a top brick", Obj("TowerFrame", 0, 0), kUnicorn, 0, 3.52f - kDrop + 0.15f},
      {"nothing at all", "", kUnicorn, -5.0f, -3.58f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(h.LoadRecord(Record(c.objects)));
    PetControllerStay* pet = stander();
    ASSERT_NE(pet, nullptr);
    EXPECT_FALSE(flyer()->gameObject()->activeSelf()) << "the flying pet left this level to the standing one";
    // The spot is asked for by pet id, so the hovering pet's place can be checked although the
    // unicorn is the one taken along.
    const engine::Vec3 at = pet->ChooseSpot(c.pet);
    if (std::string(c.what) == "no step: a top brick")
      EXPECT_TRUE(Near(at, -2.27f, c.y) || Near(at, 2.27f, c.y)) << at.x << ", " << at.y;
    else
      EXPECT_TRUE(Near(at, c.x, c.y)) << at.x << ", " << at.y;
  }
  // Loaded once more to check that the pet is really put on the chosen spot and shown, not just
  // that the choice is right.
  ASSERT_TRUE(h.LoadRecord(Record(Obj("TowerFrame", 0, 0) + "," + block)));
  EXPECT_TRUE(Near(stander()->transform().position(), -2, -3.58f));
  EXPECT_TRUE(stander()->skeleton->gameObject()->activeInHierarchy());
}

TEST_F(Pets, TransformsOnlyWhenItsEntryHasATransformation) {
  Take(kDragon);
  // The entry belongs to shared data that outlives this test, so the authored text is kept and
  // written back at the end. Without that, later tests would see the emptied entry.
  game::PetHardData* entry = const_cast<game::PetHardData*>(game::ResourcesControlData::Instance()->Pets().GetPetDataID(kDragon));
  ASSERT_NE(entry, nullptr);
  const std::string authored = entry->transformAnim;
  for (bool has : {true, false}) {
    SCOPED_TRACE(has ? "with a transformation" : "without");
    entry->transformAnim = has ? authored : "";
    engine::GameObject* go = engine::Resources::Instantiate("Prefabs/Home/HomePet", nullptr);
    ASSERT_NE(go, nullptr);
    auto* pet = go->GetComponent<PetLoader>();
    h.Frames(2);
    ASSERT_TRUE(pet->shown());
    // The transformation is due after 6 s, so the state is read at about 5.9 s and 6.1 s. Two
    // seconds later the pet must be idle again in both cases.
    h.Seconds(5.9);
    EXPECT_EQ(pet->state, game::StatePet::Idle);
    h.Seconds(0.2);
    EXPECT_EQ(pet->state, has ? game::StatePet::Transform : game::StatePet::Idle);
    h.Seconds(2.0);
    EXPECT_EQ(pet->state, game::StatePet::Idle);
    engine::DestroyImmediate(go);
  }
  entry->transformAnim = authored;
}

TEST_F(Pets, OnlyTheHoveringPetDriftsOverTheHome) {
  struct Case {
    int pet;
    bool drifts;
  };
  for (Case c : {Case{PetLoader::kFairyPet, true}, Case{kDragon, false}}) {
    SCOPED_TRACE(c.pet);
    Take(c.pet);
    engine::GameObject* go = engine::Resources::Instantiate("Prefabs/Home/HomePet", nullptr);
    auto* pet = go->GetComponent<PetLoader>();
    h.Frames(2);
    // The drift is measured on the skeleton's local position, because it is the rig that moves and
    // not the pet's root.
    engine::Transform& rig = pet->skeletonA->transform();
    const engine::Vec3 start = rig.localPosition();
    h.Seconds(1.5);
    // One comparison serves both cases: more than 0.1 sideways after 1.5 s for the hovering pet,
    // and no more than that for the other.
    EXPECT_EQ(std::fabs(rig.localPosition().x - start.x) > 0.1f, c.drifts);
    // Higher up than the others.
    EXPECT_EQ(pet->InterfacePosition().y, c.drifts ? pet->fairyPosG.y : pet->normalPos.y);
    engine::DestroyImmediate(go);
  }
}

TEST_F(Pets, ATapShowsTheCryForAMoment) {
  Take(kDragon);
  engine::GameObject* go = engine::Resources::Instantiate("Prefabs/Home/HomePet", nullptr);
  auto* pet = go->GetComponent<PetLoader>();
  h.Frames(2);
  pet->Touch();
  EXPECT_EQ(pet->state, game::StatePet::Touched);
  EXPECT_TRUE(pet->cry->gameObject()->activeSelf());
  // The cry takes the place of the skeleton while it shows; after 0.25 s the two must have swapped
  // back.
  EXPECT_FALSE(pet->skeletonA->gameObject()->activeSelf());
  h.Seconds(0.25);
  EXPECT_EQ(pet->state, game::StatePet::Idle);
  EXPECT_FALSE(pet->cry->gameObject()->activeSelf());
  EXPECT_TRUE(pet->skeletonA->gameObject()->activeSelf());
}

TEST_F(Pets, TheSkinsEffectIsRecycledBeforeTheNextOne) {
  Take(kDragon);
  auto& pets = game::ResourcesControlData::Instance()->Pets();
  auto* skin = const_cast<game::SkinInfo*>(pets.GetSkinDataPet(kDragon, 0));
  ASSERT_NE(skin, nullptr);
  // Set on the shared skin before the level loads, so the pet starts with the effect, and cleared
  // at the end for the tests that follow.
  skin->effectInGame = "ObjectIngame/Fx/GoldSparkle";
  ASSERT_TRUE(h.LoadRecord(Record(Obj("TowerFrame", 0, 0))));
  PetController* pet = flyer();
  // Each event makes the pet apply its skin again. If the old effect were not recycled first, the
  // effects would pile up with every event.
  for (int i = 0; i < 3; ++i) game::EventDispatcher::Instance().Dispatch<game::EventKey::ChangeSkinPet>();
  h.Frames(1);
  int live = 0;
  // A recycled effect may still hang under the pet, so inactive and pooled children are left out
  // of the count.
  for (engine::Transform* t : pet->transform().children())
    if (t->gameObject()->activeSelf() && engine::Pool::IsInPool(t->gameObject()) == false &&
        t->gameObject()->name().find("GoldSparkle") != std::string::npos)
      ++live;
  EXPECT_EQ(live, 1);
  skin->effectInGame.clear();
}

}  // namespace


namespace {
// The pets' pictures, for a look by eye:
//   PT_SHOTS=/tmp/shots build/tests/test_game_home --gtest_also_run_disabled_tests --gtest_filter='*Pictures*'
TEST_F(Pets, DISABLED_Pictures) {
  // The folder comes from the environment, with /tmp as the fallback.
  const char* dirEnv = std::getenv("PT_SHOTS");
  const std::string dir = dirEnv ? dirEnv : "/tmp";
  Take(kDragon);
  ASSERT_TRUE(h.LoadRecord(Record(kTowerAndPin + "," + Block(-1.0f, -3.1f + kDrop))));
  PetController* pet = flyer();
  h.Frames(1);
  // The pet is set on the pin's perch by hand and told to land, because a flight of its own could
  // end on another perch and change the picture.
  pet->transform().SetPosition({PetController::kPinPerchX, -0.45f - kDrop + 0.25f, 0});
  pet->Land();
  h.Seconds(1);
  EXPECT_TRUE(h.game().Screenshot(dir + "/pet_on_pin.png"));
  // The pet is changed before the second load, which then builds the same scene with the standing
  // one.
  Take(kUnicorn);
  ASSERT_TRUE(h.LoadRecord(Record(kTowerAndPin + "," + Block(-1.0f, -3.1f + kDrop))));
  h.Seconds(1);
  EXPECT_TRUE(h.game().Screenshot(dir + "/pet_standing.png"));
}
}  // namespace
