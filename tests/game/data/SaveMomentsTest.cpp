// Purchases are kept at once: what a killed process leaves on disk (read through a second connection, as
// the next start would) already holds the item and the price paid.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SaverFixture.h"
#include "engine/core/Log.h"

using game::SaverData;

namespace game_test {
namespace {

class SavedAtOnce : public SaverFixture {
 protected:
  nlohmann::json OnDisk(const char* key) {
    engine::Preferences other;
    EXPECT_TRUE(other.Open((dir / "prefs.db").string()));
    return nlohmann::json::parse(other.GetString(key, "{}"));
  }
};

TEST_F(SavedAtOnce, APurchaseKeepsTheItemThePricePaidAndTheSkipEntry) {
  struct Case {
    const char* name;
    bool (*buy)(int, int);
    int id, skin;
    const char* list;  // where the owned skins are stored
    const char* skipId;
  };
  const Case cases[] = {
      {"hero skin", &SaverData::BuyHeroSkin, 0, 4, "hr", "h04"},
      {"pet skin", &SaverData::BuyPetSkin, 2, 1, "pt", "p21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaverData::SetCoin(500);
    SaverData::SetCoin(SaverData::Coin() - 120);  // the shop takes the price, then buys
    c.buy(c.id, c.skin);
    const nlohmann::json pd = OnDisk("PD");
    EXPECT_EQ(pd.value("coin", -1), 380);
    EXPECT_NE(pd[c.list].dump().find(std::to_string(c.skin)), std::string::npos) << pd[c.list].dump();
    const nlohmann::json cg = OnDisk("CG");
    ASSERT_TRUE(cg.contains("gsi"));
    EXPECT_NE(cg["gsi"].dump().find(c.skipId), std::string::npos) << "the skip entry is in the same save";
  }
  EXPECT_TRUE(SaverData::SkinHeroOwned(0, 4));
}

TEST_F(SavedAtOnce, AProgressSaveWritesAllThreeRecordsAndAFailedOneSaysSo) {
  SaverData::SetCoin(42);
  SaverData::Config().tpd = 3;
  SaverData::Setting().music = false;
  EXPECT_TRUE(SaverData::SaveProgress("reward"));
  EXPECT_EQ(OnDisk("PD").value("coin", -1), 42);
  EXPECT_EQ(OnDisk("CG").value("tpd", -1), 3);
  EXPECT_EQ(OnDisk("SD").value("music", true), false);

  store.Close();
  engine::LogCapture capture;
  EXPECT_FALSE(SaverData::SaveProgress("reward"));
  EXPECT_TRUE(capture.Contains("could not be saved after reward", engine::LogLevel::Error));
}

}  // namespace
}  // namespace game_test
