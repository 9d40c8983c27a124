// The guests of the home's rooms: their walks along a path, and their loops starting and stopping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "../ui/MenuFixture.h"
#include "engine/core/GameObject.h"
#include "game/core/EventDispatcher.h"
#include "game/data/SaverData.h"
#include "game/home/GuestAnimController.h"
#include "game/home/GuestController.h"
#include "game/home/PetController.h"
#include "game/home/RoomController.h"
#include "game/home/RoomManager.h"

namespace {

using game::GuestController;
using game::RoomManager;
using game::SaverData;

// The tests reach the guests through the shared RoomManager. Skins are bought first and Reopen
// then shows the home again, which deals them out to the guests. TearDown resets the shared
// manager before the menu fixture takes its own scene down.
class Guests : public uitest::MenuTest {
 protected:
  void TearDown() override {
    RoomManager::ResetShared();
    uitest::MenuTest::TearDown();
  }
  game::RoomController* room(int r) { return RoomManager::Existing()->Room(r); }
  GuestController* guest(int r, int g) { return room(r)->guests[size_t(g)].Get(); }
  void OwnSkins(std::initializer_list<int> skins) {
    for (int s : skins) SaverData::BuyHeroSkin(0, s);
  }
  void Reopen() {
    ui()->Show<game::HomePanel>({}, game::ShowType::DissmissCurrent);
    h.Seconds(0.7);
  }
};

TEST_F(Guests, AWalkGoesThroughEveryPointOnTheWayFacingTheNextOne) {
  GuestController* g = guest(0, 0);
  ASSERT_NE(g, nullptr);
  g->StopAction();
  // Point 2 to point 0 passes point 1, which lies left of both: left first, then right.
  g->SetPath({{2, -1.5f, 0}, {-1, -1.5f, 0}, {1, -1.5f, 0}, {1.5f, -1.5f, 0}, {2.2f, -1.5f, 0}});
  g->currentIndex = 2;
  g->transform().SetLocalPosition(g->paths[2]);
  // The first leg runs from x = 1 to x = -1. At 60 frames a second the shortest delay is 30 frames
  // and the 2 units take 60 more, so the floor of 85 leaves 5 frames of slack below 90.
  g->RunTo(0);
  EXPECT_FALSE(g->facingRight());
  // After a delay of 0.5 to 1 s, 2 units at 2 per second.
  EXPECT_GE(h.FramesUntil([&] { return g->currentIndex == 1; }, 150), 85);
  EXPECT_EQ(g->currentIndex, 1);
  EXPECT_NEAR(g->transform().localPosition().x, -1, 0.06);
  EXPECT_TRUE(g->facingRight());
  EXPECT_TRUE(g->anim->running());
  // The second leg, from -1 to 2, is 3 units or about 90 frames, well inside the limit of 180.
  h.FramesUntil([&] { return g->currentIndex == 0; }, 180);
  EXPECT_EQ(g->currentIndex, 0);
  EXPECT_NEAR(g->transform().localPosition().x, 2, 0.06);
}

TEST_F(Guests, APathOfFewerThanTwoPointsOnlyIdles) {
  GuestController* g = guest(0, 0);
  ASSERT_NE(g, nullptr);
  for (size_t points : {0u, 1u}) {
    SCOPED_TRACE(std::to_string(points) + " points");
    std::vector<engine::Vec3> path;
    if (points) path.push_back({0.5f, -1.2f, 0});
    // With one point the guest is expected on that point; with none it must stay where it already
    // stood.
    const engine::Vec3 before = points ? path[0] : g->transform().localPosition();
    g->SetPath(path)->StartAction();
    // Twenty samples half a second apart cover 10 s, far longer than the delay before a walk, so a
    // walk that did begin would show.
    for (int i = 0; i < 20; ++i) {
      h.Seconds(0.5);
      ASSERT_FALSE(g->anim->running());
      ASSERT_NEAR(g->transform().localPosition().x, before.x, 1e-4);
    }
    EXPECT_TRUE(g->acting()) << "it keeps breathing";
  }
}

TEST_F(Guests, ARedealRunsOneLoopAndALevelStopsThem) {
  OwnSkins({1, 2});
  Reopen();
  GuestController* g = guest(0, 0);
  ASSERT_TRUE(g->gameObject()->activeInHierarchy());
  auto& tweens = h.engine().tweens();
  // Counted with the dealt loops already running, so a second loop left alive by StartAction would
  // raise the number.
  const size_t once = tweens.ActiveCount();
  g->StartAction();
  g->StartAction();
  EXPECT_EQ(tweens.ActiveCount(), once) << "the old loop is stopped before the new one";
  game::EventDispatcher::Instance().Dispatch(game::EventKey::StartNewLevel(0));
  h.Frames(1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(guest(0, i)->acting());
    EXPECT_FALSE(engine::Tweens::IsTweening(guest(0, i)->gameObject()));
  }
}

TEST_F(Guests, EachGuestWearsItsOwnSkinOnItsOwnPath) {
  OwnSkins({1, 2});  // with skin 0: three skins
  game::RoomController* r = room(0);
  // Two paths for three owned skins: the paths are the smaller number, so one guest stays hidden.
  // The cut has to come before Reopen, which does the dealing.
  r->pathCanMove.resize(2);
  Reopen();
  int shown = 0;
  std::vector<std::string> icons;
  for (int i = 0; i < 3; ++i)
    if (guest(0, i)->gameObject()->activeSelf()) {
      ++shown;
      icons.push_back(guest(0, i)->anim->icon);
    }
  EXPECT_EQ(shown, 2);
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_NE(icons[0], icons[1]);
}

}  // namespace
