// Lives come back while the game is closed: a real game session saves, the process "ends" (the harness
// goes), and a later start with a later clock finds what the stored clock allows.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/Device.h"
#include "game/core/Bootstrap.h"
#include "game/data/CountDownManager.h"
#include "game/data/SaverData.h"
#include "support/GameHarness.h"

namespace lives_test {

namespace {
constexpr int64_t T = 1700000000;

// A fresh process starting at `clock` (set first: the boot reads it).
std::unique_ptr<pttest::GameHarness> Start(const pttest::TempFolder& data, int64_t clock) {
  engine::Device::SetClockOverride(clock);
  return std::make_unique<pttest::GameHarness>("none", 540, 960, data.path());
}

// What boot does for lives: the records (unless a boot already read them), then the countdown manager.
game::CountDownManager& BootLives() {
  if (!game::Bootstrap::HasRun()) game::SaverData::LoadAll();
  game::CountDownManager* m = game::CountDownManager::Instance();
  m->PreLoad();
  return *m;
}

// Seconds of play with the clock moving along, a frame a second.
void Play(pttest::GameHarness& h, int64_t& clock, int seconds) {
  for (int i = 0; i < seconds; ++i) {
    engine::Device::SetClockOverride(++clock);
    h.engine().Step(1.0);
  }
}
}  // namespace

TEST(LivesAcrossClose, TimeAwayBringsLivesBackAsTheStoredClockAllows) {
  pttest::TempFolder data;
  int64_t clock = T;
  {
    auto h = Start(data, clock);
    ASSERT_TRUE(h->ok()) << h->error();
    auto& m = BootLives();
    EXPECT_EQ(game::SaverData::Heart(), 5);  // first start
    game::SaverData::SetHeart(3);
    EXPECT_EQ(m.TimeRemainCountHeart(), 900);
    Play(*h, clock, 100);
    EXPECT_EQ(m.TimeRemainCountHeart(), 800);
    ASSERT_TRUE(game::SaverData::SaveAll());  // going to the background
  }
  clock += 1001;
  {
    auto h = Start(data, clock);
    ASSERT_TRUE(h->ok()) << h->error();
    // elapsed 1000 against 800 left: one life, 700 s to the next.
    auto& m = BootLives();
    EXPECT_EQ(game::SaverData::Heart(), 4);
    EXPECT_EQ(m.TimeRemainCountHeart(), 700);
    Play(*h, clock, 700);
    EXPECT_EQ(game::SaverData::Heart(), 5);
    EXPECT_EQ(game::SaverData::UpdateHeartTime(), -1);
    ASSERT_TRUE(game::SaverData::SaveAll());
  }
  auto h = Start(data, clock + 86400);
  ASSERT_TRUE(h->ok()) << h->error();
  BootLives();
  EXPECT_EQ(game::SaverData::Heart(), 5);
}

TEST(LivesAcrossClose, ClosingBeforeTheFirstTickKeepsTheNewCountdown) {
  pttest::TempFolder data;
  {
    auto h = Start(data, T);
    ASSERT_TRUE(h->ok()) << h->error();
    BootLives();  // full lives: the start is stamped
    engine::Device::SetClockOverride(T + 50);
    game::SaverData::SetHeart(4);  // a lost level, then straight to the background
    ASSERT_TRUE(game::SaverData::SaveAll());
  }
  // 450 s after the loss: no life yet (an old stamp beside a stale remainder would give one).
  auto h = Start(data, T + 500);
  ASSERT_TRUE(h->ok()) << h->error();
  auto& m = BootLives();
  EXPECT_EQ(game::SaverData::Heart(), 4);
  EXPECT_EQ(m.TimeRemainCountHeart(), 900 - 449);
}

TEST(LivesAcrossClose, ClockSetBackWhileClosedDoesNotStopRegeneration) {
  pttest::TempFolder data;
  {
    auto h = Start(data, T);
    ASSERT_TRUE(h->ok()) << h->error();
    BootLives();
    game::SaverData::SetHeart(2);
    ASSERT_TRUE(game::SaverData::SaveAll());
  }
  int64_t clock = T - 7 * 86400;  // a week back
  auto h = Start(data, clock);
  ASSERT_TRUE(h->ok()) << h->error();
  auto& m = BootLives();
  EXPECT_EQ(game::SaverData::Heart(), 2);
  EXPECT_EQ(m.TimeRemainCountHeart(), 900);
  EXPECT_EQ(game::SaverData::UpdateHeartTime(), T);  // the stamp keeps its time
  Play(*h, clock, 900);
  EXPECT_EQ(game::SaverData::Heart(), 3);
}

// One run of the game with the device clock off real time; it ends by saving, as going to the background
// does.
struct ClockRun {
  int64_t offset;  // the device clock minus real time
  int seconds;     // played
  int livesLost;   // levels lost at the start of the run
};

TEST(LivesAcrossClose, MovingTheClockBackThenForwardGivesNoLivesForTheGap) {
  const int64_t day = 86400;
  struct Case {
    const char* name;
    std::vector<ClockRun> runs;
    int lives;
  };
  // Every case plays well under one interval of real time, so no life may come back.
  const Case cases[] = {
      {"OutOfLivesThenADayBehind", {{0, 5, 5}, {-day, 5, 0}}, 0},
      {"FullThenLostWithTheClockBehind", {{0, 5, 0}, {-day, 5, 5}}, 0},
      {"BehindTwiceThenRight", {{0, 5, 3}, {-day, 5, 1}, {-2 * day, 5, 1}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pttest::TempFolder data;
    int64_t real = T;
    for (const ClockRun& run : c.runs) {
      int64_t clock = real + run.offset;
      auto h = Start(data, clock);
      ASSERT_TRUE(h->ok()) << h->error();
      BootLives();
      for (int k = 0; k < run.livesLost; ++k) game::SaverData::SetHeart(game::SaverData::Heart() - 1);
      Play(*h, clock, run.seconds);
      real += run.seconds + 1;
      ASSERT_TRUE(game::SaverData::SaveAll());
    }
    auto h = Start(data, real);
    ASSERT_TRUE(h->ok()) << h->error();
    BootLives();
    EXPECT_EQ(game::SaverData::Heart(), c.lives);
    // And the countdown still runs on real time from here: a life after at most one interval.
    Play(*h, real, 900);
    EXPECT_GE(game::SaverData::Heart(), c.lives + 1);
  }
}

}  // namespace lives_test
