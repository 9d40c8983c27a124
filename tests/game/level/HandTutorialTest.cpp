// The tutorial hand stays until the player uses a tool of the level.
#include <gtest/gtest.h>

#include "game/level/HandTutorial.h"
#include "support/LevelHarness.h"

namespace {

TEST(HandTutorial, GoesAwayOnceThePlayerUsesATool) {
  pttest::LevelHarness h;
  ASSERT_TRUE(h.ok()) << h.error();
  ASSERT_TRUE(h.LoadLevel(1));
  h.Seconds(0.5);
  game::HandTutorial* hand = h.Find<game::HandTutorial>();
  ASSERT_NE(hand, nullptr) << "level 1 shows the hand";
  EXPECT_TRUE(hand->gameObject()->activeInHierarchy());
  h.Tap({0.9f, 1.43f});  // the pin under the hero
  h.Seconds(0.2);
  ASSERT_FALSE(h.events().activeObject.empty()) << "the tap did not pull the pin";
  EXPECT_FALSE(hand->gameObject()->activeInHierarchy());
  // A replay brings the hand back for another try.
  h.Replay();
  h.Seconds(0.5);
  game::HandTutorial* again = h.Find<game::HandTutorial>();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->gameObject()->activeInHierarchy());
}

}  // namespace
