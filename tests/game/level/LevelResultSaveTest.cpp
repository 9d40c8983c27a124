// A level's result is on disk the moment it is decided, before any result screen: a process killed
// then (read through a second connection, as the next start would read it) keeps the win or the loss.
#include "tests/game/level/LevelManagerFixture.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Preferences.h"

namespace {

using game::Condition;
using game::Interactive;
using game::SaverData;

struct ResultCase {
  const char* name;
  Condition report;
  Interactive what;
  int frontier;
  // expected on disk
  int levelUnlocked, heart, nr, iq;
};

class LevelResultSave : public lmtest::LevelManagerTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(LevelResultSave, IsOnDiskBeforeTheResultScreen) {
  const ResultCase& c = GetParam();
  Progress(c.frontier, 100);
  SaverData::SetLevel(c.frontier);
  Load(lmtest::Envelope("Princess"), c.frontier);
  lmtest::Report(c.report, c.what);
  ASSERT_TRUE(m().hasFinish);
  ASSERT_TRUE(h.events().showResult.empty()) << "checked before the result screen";

  engine::Preferences other;
  ASSERT_TRUE(other.Open(engine::Preferences::Main().Path()));
  const auto pd = nlohmann::json::parse(other.GetString("PD", "{}"));
  EXPECT_EQ(pd.value("levelUnlocked", -1), c.levelUnlocked);
  EXPECT_EQ(pd.value("heart", -1), c.heart);
  EXPECT_EQ(pd.value("nr", -1), c.nr);
  EXPECT_EQ(pd.value("iq", -1), c.iq);
  EXPECT_TRUE(other.HasKey("CG") && other.HasKey("SD")) << "all three records in the one save";
}

INSTANTIATE_TEST_SUITE_P(
    Results, LevelResultSave,
    ::testing::Values(ResultCase{"FrontierWin", Condition::Princess, Interactive::Rescure, 6, 7, 5, 0, 105},
                      ResultCase{"FrontierLossCostsALife", Condition::Princess, Interactive::Destroy, 6, 6, 4, 1, 97}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
