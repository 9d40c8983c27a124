// Between levels: the scene reload rule, the interstitial checkpoints, and the saves at pause and exit.
#include "tests/game/level/LevelManagerFixture.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "game/data/ResourcesControlData.h"

namespace {

using Flow = lmtest::LevelManagerTest;

// Tests compare this count before and after, because a level swapped in place leaves it unchanged
// while a scene reload adds one.
int SceneLoads(pttest::LevelHarness& h) { return h.engine().scenes().loadCount(); }

TEST_F(Flow, TheFifthLoadReloadsTheSceneWhenItIsANextLevel) {
  if (game::ResourcesControlData::Instance()->MaxLevel() < 1) GTEST_SKIP() << "no level assets";
  const int before = SceneLoads(h);
  ASSERT_TRUE(h.LoadLevel(1));  // from the home: load 1
  for (int i = 0; i < 3; ++i) {
    m().NextLevel();  // loads 2..4, at once
    ASSERT_NE(h.level(), nullptr);
  }
  EXPECT_EQ(SceneLoads(h), before);
  h.events().Clear();
  // The count reaches five here, so the manager drops the level at once and sets its play count
  // back to zero. The new level comes only once frames have run, which is why the level is null
  // and no start event has been raised yet.
  m().NextLevel();  // load 5: the scene goes first, the level follows
  EXPECT_EQ(h.level(), nullptr);
  EXPECT_TRUE(h.events().startNewLevel.empty());
  EXPECT_EQ(m().currentPlay, 0);
  h.Frames(3);
  EXPECT_EQ(SceneLoads(h), before + 1);
  ASSERT_NE(h.level(), nullptr);
  ASSERT_EQ(h.events().startNewLevel.size(), 1u);
  // The counting starts over: four more loads happen in place.
  for (int i = 0; i < 4; ++i) m().NextLevel();
  // A reload needs frames to show up in the count, so they run before the check that none
  // happened.
  h.Frames(3);
  EXPECT_EQ(SceneLoads(h), before + 1);
}

TEST_F(Flow, AReplayAsTheFifthLoadDoesNotReloadButTheNextNextLevelDoes) {
  if (game::ResourcesControlData::Instance()->MaxLevel() < 1) GTEST_SKIP() << "no level assets";
  const int before = SceneLoads(h);
  ASSERT_TRUE(h.LoadLevel(1));
  for (int i = 0; i < 3; ++i) m().NextLevel();
  h.Replay();  // load 5
  h.Frames(3);
  EXPECT_EQ(SceneLoads(h), before);
  // A replay raises the count to five without clearing it, so the reload stays due. The pick below
  // is load 6 and the following NextLevel is load 7, which shows that any next level from the
  // fifth load on reloads, not just the fifth itself.
  EXPECT_EQ(m().currentPlay, 5);
  // A level select pick only counts too.
  m().LoadLevel(0, false, true);
  h.Frames(3);
  EXPECT_EQ(SceneLoads(h), before);
  m().NextLevel();
  h.Frames(3);
  EXPECT_EQ(SceneLoads(h), before + 1);
  EXPECT_NE(h.level(), nullptr);
}

// Replaces the menu lock and interstitial links with recorders. The advertisement stub only
// counts, so nothing here ever reports an advertisement as closed.
struct Checkpoints : lmtest::LevelManagerTest {
  void SetUp() override {
    lmtest::LevelManagerTest::SetUp();
    auto& l = m().links();
    l.setMenuLock = [this](bool v) { locked = v; locks.push_back(v); };
    l.showInterstitial = [this] { ++ads; };
  }
  std::function<void()> Action() {
    return [this] {
      ++ran;
      // Copies the lock state while the action runs, since by the time the test looks the lock may
      // have been released.
      lockedDuringAction = locked;
    };
  }
  bool locked = false;
  bool lockedDuringAction = false;
  std::vector<bool> locks;
  int ads = 0;
  int ran = 0;
};

TEST_F(Checkpoints, WithAdsRemovedTheActionRunsAtOnceAndNoAdvertisementShows) {
  game::SaverData::SetAdsRemove(true);
  m().CheckShowInterstitial(Action());
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(ads, 0);
  EXPECT_TRUE(lockedDuringAction);
  EXPECT_FALSE(locked);
  // Even when the action runs at once, the lock is taken and released exactly once around it.
  EXPECT_EQ(locks, (std::vector<bool>{true, false}));
}

TEST_F(Checkpoints, AnInterstitialRunsTheActionAfterItsDelayWithoutWaitingForTheAd) {
  m().CheckShowInterstitial(Action());
  EXPECT_EQ(ads, 1);
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(locked);
  h.Frames(6);  // 0.1 s
  EXPECT_EQ(ran, 0);
  // Twelve frames make 0.2 s, so the delay ends somewhere between 0.1 s and 0.2 s.
  h.Frames(6);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(locked);
}

TEST_F(Checkpoints, AWatchedVideoSkipsTheAdAndOnlyTheReplayClearsIt) {
  m().AlreadyShowVideo(true);
  m().CheckShowInterstitial(Action());
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(ads, 0);
  // The plain checkpoint reads the flag but leaves it set, so the replay checkpoint after it still
  // skips its advertisement.
  EXPECT_TRUE(m().alreadyShowVideo);
  m().CheckShowInterstitialReplay(Action());
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(ads, 0);
  EXPECT_FALSE(m().alreadyShowVideo);
  // Now the replay checkpoint shows one.
  m().CheckShowInterstitialReplay(Action());
  EXPECT_EQ(ads, 1);
}

TEST_F(Flow, ALevelStartForgetsTheWatchedVideo) {
  m().AlreadyShowVideo(true);
  ASSERT_TRUE(h.LoadRecord(lmtest::Envelope("Princess"), 0));
  EXPECT_FALSE(m().alreadyShowVideo);
}

TEST_F(Flow, PauseSavesTheRecordsAndResumeReadsThemBack) {
  game::SaverData::SetCoin(77);
  game::SaverData::Config().tpd = 9;
  h.engine().SetApplicationPaused(true);
  // The fallback of an empty object and the default of -1 make a record that was not saved fail
  // the check instead of passing by accident.
  auto stored = nlohmann::json::parse(engine::Preferences::Main().GetString("PD", "{}"));
  EXPECT_EQ(stored.value("coin", -1), 77);
  EXPECT_EQ(nlohmann::json::parse(engine::Preferences::Main().GetString("CG", "{}")).value("tpd", -1), 9);
  // Changes made while away that were never saved are replaced by the stored records.
  game::SaverData::SetCoin(5);
  // The 5 lives only in memory, so reading the stored record back on resume restores 77.
  h.engine().SetApplicationPaused(false);
  EXPECT_EQ(game::SaverData::Coin(), 77);
}

// 2026-03-14 at noon, local time.
int64_t Noon() {
  std::tm tm{};
  // std::tm counts years from 1900 and months from zero, so month 2 is March.
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 2;
  tm.tm_mday = 14;
  tm.tm_hour = 12;
  // A negative value lets mktime work out whether daylight saving applies.
  tm.tm_isdst = -1;
  return int64_t(std::mktime(&tm));
}

TEST(LevelManagerExit, TwoRunsOnOneDayLeaveTwoStartsInTheConfigRecord) {
  pttest::TempFolder data;
  for (int run = 0; run < 2; ++run) {
    // The runs start at noon and at ten minutes past, so they fall on the same local day. The
    // clock is set before the harness boots, so that the start already sees it.
    engine::Device::SetClockOverride(Noon() + run * 600);
    pttest::LevelHarness h(540, 960, data.path());
    ASSERT_TRUE(h.ok()) << h.error();
    h.Frames(10);
    // Nothing saved the records on the way: the exit save of the manager must.
  }
  // Both harnesses are gone by now, so this reads what their exits left in the shared folder.
  engine::Preferences prefs;
  ASSERT_TRUE(prefs.Open(data.path() + "/prefs.db"));
  auto cg = nlohmann::json::parse(prefs.GetString("CG", "{}"));
  EXPECT_EQ(cg.value("tpd", -1), 2);
}

TEST(LevelManagerStart, TheGameSceneAsksForTheHomePanelAndTheLevelSceneDoesNot) {
  int shown = 0;
  // Set before the harness boots, because the panel is asked for while the scene starts.
  game::LevelManager::links().showHomePanel = [&] { ++shown; };
  {
    pttest::GameHarness h("game");
    ASSERT_TRUE(h.ok()) << h.error();
    h.Frames(2);
    ASSERT_NE(game::LevelManager::Instance(), nullptr);
    EXPECT_FALSE(game::LevelManager::Instance()->forCreatingLevel);
    EXPECT_EQ(shown, 1);
  }
  // Assigned again so that a count staying at 1 means the level scene did not ask, not that the
  // link was gone.
  game::LevelManager::links().showHomePanel = [&] { ++shown; };
  {
    pttest::LevelHarness h;
    ASSERT_TRUE(h.ok()) << h.error();
    h.Frames(2);
    EXPECT_EQ(shown, 1);
  }
  // The links are static and this one captures a local by reference, so it must not outlive the
  // test.
  game::LevelManager::ResetLinks();
}

}  // namespace
