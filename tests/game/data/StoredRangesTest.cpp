// Stored lives, countdowns and stamps read into their range; the rest of the record stays.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "SaverFixture.h"
#include "engine/core/Log.h"

using game::SaverData;

namespace game_test {

class StoredRanges : public SaverFixture {};

TEST_F(StoredRanges, LivesCountdownsAndStampsAreReadIntoRange) {
  const std::string i64max = std::to_string(std::numeric_limits<int64_t>::max());
  const std::string i64min = std::to_string(std::numeric_limits<int64_t>::min());
  struct Case {
    std::string pd;
    int heart;
    int64_t reh, stamp;
    const char* field;  // the corrected field named in the log; null when nothing is out of range
  };
  // The expected values show the ranges: heart 0 to 5, reh 0 to 900 without a pet, nr not below 0.
  // An impossible stamp becomes the current time while hearts are missing, but -1 once heart is 5,
  // as nothing is left to count down; so the stamp 12 beside heart 5 turns into -1.
  const Case cases[] = {
      {R"({"coin":77,"heart":999,"updateHeartTime":-1})", 5, 0, -1, "heart"},
      {R"({"coin":77,"heart":6,"updateHeartTime":-1})", 5, 0, -1, "heart"},
      {R"({"coin":77,"heart":-3,"updateHeartTime":1699999000,"reh":10})", 0, 10, 1699999000, "heart"},
      {R"({"coin":77,"heart":2,"updateHeartTime":1699999000,"reh":1000000000000})", 2, 900, 1699999000, "reh"},
      {R"({"coin":77,"heart":2,"updateHeartTime":1699999000,"reh":)" + i64max + "}", 2, 900, 1699999000, "reh"},
      {R"({"coin":77,"heart":2,"updateHeartTime":1699999000,"reh":-5})", 2, 0, 1699999000, "reh"},
      {R"({"coin":77,"heart":2,"updateHeartTime":)" + i64min + R"(,"reh":100})", 2, 100, kNow, "updateHeartTime"},
      {R"({"coin":77,"heart":2,"updateHeartTime":)" + i64max + R"(,"reh":100})", 2, 100, kNow, "updateHeartTime"},
      {R"({"coin":77,"heart":5,"updateHeartTime":12,"reh":0})", 5, 0, -1, "updateHeartTime"},
      {R"({"coin":77,"heart":3,"updateHeartTime":1699999000,"reh":900})", 3, 900, 1699999000, nullptr},
      {R"({"coin":77,"heart":3,"updateHeartTime":-1,"nr":-4})", 3, 0, -1, "nr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pd);
    store.SetString("PD", c.pd);
    // A fresh capture for each case keeps a warning from an earlier one from satisfying the check.
    engine::LogCapture log;
    SaverData::LoadPlayerInfo();
    EXPECT_EQ(SaverData::Player().heart, c.heart);
    EXPECT_EQ(SaverData::TimeRemainHeart(), c.reh);
    EXPECT_EQ(SaverData::UpdateHeartTime(), c.stamp);
    EXPECT_EQ(SaverData::Coin(), 77);  // the rest of the record is kept
    // The case without a field has reh at exactly 900, so it also shows that the upper limit
    // itself is accepted without a warning.
    if (c.field)
      EXPECT_TRUE(log.Contains(std::string("[SaverData] stored \"PD\" field ") + c.field, engine::LogLevel::Warning));
    else
      EXPECT_FALSE(log.Contains("out of range"));
    EXPECT_FALSE(store.HasKey("PD.corrupt." + std::to_string(kNow)));  // a correction, not a corrupt record
  }
}

// A balance or a start count at the int limit would overflow at its next step.
TEST_F(StoredRanges, CountsThatGrowAreKeptBelowTheIntLimit) {
  store.SetString("PD", R"({"coin":2147483647,"levelUnlocked":-5,"iq":-40})");
  store.SetString("CG", R"({"tpd":2147483647})");
  engine::LogCapture log;
  SaverData::LoadAll();
  // The cap leaves room for further growth: even two capped balances add up to 2000000000, still
  // below the int limit of 2147483647.
  EXPECT_EQ(SaverData::Coin(), 1000000000);
  EXPECT_EQ(SaverData::LevelUnlocked(), 0);
  EXPECT_EQ(SaverData::IQ(), -40);  // the score has no bound
  EXPECT_EQ(SaverData::TimePlayPerDay(), 1000000000);
  EXPECT_TRUE(log.Contains("[SaverData] stored \"PD\" field coin"));
  EXPECT_TRUE(log.Contains("[SaverData] stored \"CG\" field tpd"));
}

TEST_F(StoredRanges, TheCountdownLimitFollowsThePetOfTheRecord) {
  store.SetString("PD", R"({"heart":1,"updateHeartTime":1699999000,"reh":5000,"pt":{"cp":1,"hr":[]}})");
  SaverData::LoadPlayerInfo();
  // With pet 1 selected the countdown is cut to 720 instead of 900, so 5000 becomes 720. The pet
  // list is empty here, which means cp alone decides the limit.
  EXPECT_EQ(SaverData::TimeRemainHeart(), 720);
}

TEST_F(StoredRanges, ImmunityIsCappedAtWhatAVideoGrants) {
  struct Case {
    const char* cg;
    int64_t thi;
    bool logged;
  };
  // Too large and negative values are treated differently. 1000000000000 is cut to 300 and logged,
  // while -40 becomes 0 silently, because a countdown that ran past zero is normal and not damage.
  const Case cases[] = {{R"({"thi":1000000000000,"st":4})", 300, true},
                        {R"({"thi":120,"st":4})", 120, false},
                        {R"({"thi":-40,"st":4})", 0, false}};  // run out while the game was open
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cg);
    store.SetString("CG", c.cg);
    engine::LogCapture log;
    SaverData::LoadConfigInGame();
    EXPECT_EQ(SaverData::TimeImmune(), c.thi);
    // The tutorial step sits in the same record and must survive the correction of thi.
    EXPECT_EQ(SaverData::StepTutorial(), 4);
    EXPECT_EQ(log.Contains("[SaverData] stored \"CG\" field thi"), c.logged);
  }
}

}  // namespace game_test
