/*
 * Starts the game in a harness and checks what boot leaves behind: loaded records, a count of
 * starts per day and the player data services. The day test starts the game three times over one
 * data folder, with the device clock moved between starts, so each start sees what the one before
 * it saved. Each harness lives in its own block and is gone before the next begins. The other
 * tests use a single start and look at the state right after it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "game/core/Bootstrap.h"
#include "game/data/SaverData.h"
#include "support/GameHarness.h"

namespace {

using pttest::GameHarness;

// 2026-03-14 12:00 and the next day, local time.
int64_t LocalNoon(int day) {
  std::tm tm{};
  // tm counts years from 1900 and months from 0, so 2 below means March.
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 2;
  tm.tm_mday = day;
  tm.tm_hour = 12;
  // Lets mktime work out whether daylight saving applies. Noon is far enough from midnight that an
  // hour either way stays on the same day.
  tm.tm_isdst = -1;
  return int64_t(std::mktime(&tm));
}

TEST(Bootstrap, LoadsRecordsAndCountsStartsPerDay) {
  pttest::TempFolder data;
  {
    // The clock has to be set before the harness is built, since the count is already checked as
    // soon as it exists.
    engine::Device::SetClockOverride(LocalNoon(14));
    GameHarness h("", 540, 960, data.path());
    ASSERT_TRUE(h.ok()) << h.error();
    EXPECT_TRUE(game::Bootstrap::HasRun());
    EXPECT_EQ(game::SaverData::TimePlayPerDay(), 1);
    EXPECT_EQ(game::SaverData::Heart(), 5);
    // Puts the count of 1 into the shared folder, where the next start picks it up.
    ASSERT_TRUE(game::SaverData::SaveAll());
  }
  {
    // One hour later is 13:00 on the same day, so the stored 1 becomes 2.
    engine::Device::SetClockOverride(LocalNoon(14) + 3600);
    GameHarness h("", 540, 960, data.path());
    ASSERT_TRUE(h.ok());
    EXPECT_EQ(game::SaverData::TimePlayPerDay(), 2);
    ASSERT_TRUE(game::SaverData::SaveAll());
  }
  {
    engine::Device::SetClockOverride(LocalNoon(15));
    GameHarness h("", 540, 960, data.path());
    ASSERT_TRUE(h.ok());
    // The day has changed, so counting starts again at 1 instead of going on to 3.
    EXPECT_EQ(game::SaverData::TimePlayPerDay(), 1);
    // The day is stored as its local midnight, so two starts on one day give the same value
    // whatever the hour.
    EXPECT_EQ(game::SaverData::LastDayPlayGame(), engine::Device::Now().ToWindowsFileTimeLocalMidnight());
  }
}

TEST(Bootstrap, RunsOncePerStartAndLogsTheRemoteTestSetting) {
  engine::LogCapture log;
  GameHarness h;
  ASSERT_TRUE(h.ok()) << h.error();
  EXPECT_TRUE(log.Contains("Test config: -1"));
  // A second boot component (scene 1 reloaded later) must not reload the records over unsaved progress.
  game::SaverData::SetCoin(123);
  // The 123 coins exist only in memory here. If this component loaded the records again, the
  // stored amount would replace them.
  engine::GameObject::Create("again")->AddComponent<game::Bootstrap>();
  EXPECT_EQ(game::SaverData::Coin(), 123);
  EXPECT_EQ(log.Count("Test config:"), 1u);
}

}  // namespace

#include "game/data/CountDownManager.h"
#include "game/data/HeroHardDataInfo.h"
#include "game/data/HeroesHardData.h"
#include "game/data/GiftHooks.h"
#include "game/data/RemoteConfig.h"
#include "game/data/ResourcesControlData.h"

namespace {

// The test runs no frame of its own before looking, so the services have to be ready once the
// harness is built.
TEST(Bootstrap, WarmsUpThePlayerDataServices) {
  pttest::GameHarness h;
  ASSERT_TRUE(h.ok()) << h.error();
  auto* registry = game::ResourcesControlData::Registered();
  ASSERT_NE(registry, nullptr) << "the registry is created by boot";
  const game::HeroHardDataInfo* hero = registry->Heroes().GetHeroDataIndex(0);
  ASSERT_NE(hero, nullptr);
  EXPECT_FALSE(hero->SkinCanUse().empty()) << "skins split by category at boot";
  EXPECT_NE(game::CountDownManager::Registered(), nullptr);
  EXPECT_TRUE(game::RemoteConfig::HasDefault("remote"));
  EXPECT_FALSE(game::SaverData::CurrentSkinHeroSelect() == game::SaverData::kRemoteSkin);
  EXPECT_TRUE(game::GiftHooks::IsConnected());
  // Lives start full and the countdown manager keeps them so.
  EXPECT_EQ(game::SaverData::Heart(), 5);
}

}  // namespace
