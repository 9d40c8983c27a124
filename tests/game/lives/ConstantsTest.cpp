/*
 * Checks two sets of rules read from Constants: how the current pet changes the seconds per life
 * and the coin bonus, and which screens count as tablets. The pet rules are driven through the
 * player's saved record, the tablet rule through explicit sizes and then through the device's
 * current screen.
 */
#include <gtest/gtest.h>

#include "LivesFixture.h"
#include "engine/platform/Device.h"
#include "game/data/Constants.h"

namespace lives_test {

using game::Constants;

TEST_F(LivesFixture, PetEffectsOnLifeIntervalAndCoins) {
  struct Row {
    int pet, seconds;
    float coins;
  };
  // Pet 1 shortens the base 900 s to 720 (a fifth less) and pet 4 to 765 (15% less). Ids -1 and 99
  // give the plain values.
  for (const Row& r : {Row{-1, 900, 1.0f}, Row{0, 900, 1.3f}, Row{1, 720, 1.0f}, Row{2, 900, 1.2f},
                       Row{3, 900, 1.0f}, Row{4, 765, 1.25f}, Row{99, 900, 1.0f}}) {
    game::SaverData::Player().pt.cp = r.pet;
    EXPECT_EQ(Constants::TimePerHeartAfterEffect(), r.seconds) << "pet " << r.pet;
    EXPECT_FLOAT_EQ(Constants::CoinBonus(), r.coins) << "pet " << r.pet;
  }
}

TEST(Constants, TabletNeedsABigDiagonalAndASquarishScreen) {
  struct Row {
    int w, h;
    float dpi;
    bool tablet;
  };
  for (const Row& r : {Row{1536, 2048, 264, true},    // 9.7 in, 4:3
                       Row{1200, 1920, 160, true},    // 14 in, 16:10
                       Row{1080, 2340, 400, false},   // phone: 6.4 in
                       Row{1440, 2880, 300, false},   // 10.7 in but exactly 2:1
                       Row{800, 1280, 240, false},    // 6.3 in
                       Row{2048, 1536, 264, true},    // landscape the same
                       Row{0, 1920, 160, false}, Row{1200, 1920, 0, false}}) {
    // The diagonal in pixels over dpi gives inches: 1536x2048 is 2560 / 264, about 9.7. A zero
    // width or dpi must answer false.
    EXPECT_EQ(Constants::IsTablet(r.w, r.h, r.dpi), r.tablet) << r.w << "x" << r.h << "@" << r.dpi;
  }
  engine::Device::SetScreen(1536, 2048, 264);
  EXPECT_TRUE(Constants::IsTablet());
  // The screen is static state that outlives the test, so the tablet size is not left behind.
  engine::Device::SetScreen(540, 960, 160);
}

}  // namespace lives_test
