/*
 * Checks how the records under the keys PD, SD and CG travel between JSON text in the preference
 * store and the copies SaverData keeps in memory. Some tests call Parse and ToJsonText on the
 * record types directly; the others put a text or a raw row in the store, call a SaverData load
 * and compare memory, store and log. The memory copies are static and outlive a load, so tests
 * dirty them first to prove that the load replaced them. A record that cannot be read is copied to
 * a backup key named after the fixture's fixed clock, which is why the expected names can be
 * spelled out.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "SaverFixture.h"
#include "engine/core/Log.h"
#include "game/data/OtherConfigIngame.h"
#include "game/data/PlayerData.h"
#include "game/data/SettingData.h"

using game::OtherConfigIngame;
using game::PlayerData;
using game::SaverData;
using game::SettingData;

namespace game_test {

namespace {
// These texts are compared character by character with ToJsonText, so a reordered key, an added
// space or 0 in place of 0.0 for pg fails the tests. They also serve as the expected state after
// an unreadable record is loaded.
const char* kFirstPD =
    R"({"coin":0,"level":0,"levelUnlocked":0,"heart":5,"updateHeartTime":-1,"nr":0,"reh":0,"iq":50,)"
    R"("ra":false,"uh":false,"dc":false,"ig":0,"pg":0.0,"hr":{"ch":0,"hr":[{"id":0,"cs":0,"lss":[0]}],"hrw":[]},)"
    R"("pt":{"cp":-1,"hr":[]},"rs":{"rms":[],"wrd":[]}})";
const char* kFirstSD = R"({"sound":true,"music":true,"vibrate":true})";
const char* kFirstCG =
    R"({"lts":11,"thi":0,"ldpg":-1,"lgs":14,"tpd":0,"st":0,"wrt":false,"gdg":[],"gsi":[],"ltspa":0,"scen":""})";
}  // namespace

class Records : public SaverFixture {};

TEST_F(Records, FirstStartWhenTheKeysAreAbsentOrEmpty) {
  // Both passes must end in the same first-start state. The absent case has to run first, while
  // the fixture's database is still empty.
  for (bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "empty texts" : "absent keys");
    if (empty) {
      store.SetString("PD", "");
      store.SetString("SD", "");
      store.SetString("CG", "");
    }
    SaverData::Player().coin = 99;  // replaced by the load
    SaverData::LoadAll();
    EXPECT_EQ(SaverData::Coin(), 0);
    EXPECT_EQ(SaverData::Heart(), 5);
    EXPECT_EQ(SaverData::IQ(), 50);
    EXPECT_EQ(SaverData::LevelUnlocked(), 0);
    EXPECT_EQ(SaverData::UpdateHeartTime(), -1);
    EXPECT_EQ(SaverData::CurrentHeroSelect(), 0);
    EXPECT_EQ(SaverData::CurrentSkinHeroSelect(), 0);
    EXPECT_TRUE(SaverData::SkinHeroOwned(0, 0));
    EXPECT_EQ(SaverData::CurrentPetSelect(), -1);
    EXPECT_EQ(SaverData::CurrentSkinPetSelect(), -1);
    EXPECT_EQ(SaverData::LastTimeShowPopupRate(), 11);
    EXPECT_EQ(SaverData::LevelGetSkin(), 14);
    EXPECT_EQ(SaverData::LastDayPlayGame(), -1);
    EXPECT_TRUE(SaverData::Sound() && SaverData::Music() && SaverData::Vibrate());
    // An empty text counts as no record rather than a corrupt one, so no PD.corrupt.1700000000 key
    // may appear.
    EXPECT_FALSE(store.HasKey("PD.corrupt." + std::to_string(kNow)));
  }
}

TEST_F(Records, WrittenJsonKeepsTheStoredKeyOrderWithoutWhitespace) {
  EXPECT_EQ(PlayerData::FirstStart().ToJsonText(), kFirstPD);
  EXPECT_EQ(SettingData::FirstStart().ToJsonText(), kFirstSD);
  EXPECT_EQ(OtherConfigIngame::FirstStart().ToJsonText(), kFirstCG);

  PlayerData p = PlayerData::FirstStart();
  p.coin = 120;
  p.level = 4;
  p.levelUnlocked = 47;
  p.heart = 3;
  p.updateHeartTime = kNow;
  p.nr = 2;
  p.reh = 600;
  p.iq = 57;
  p.ra = true;
  p.dc = true;
  p.ig = 1;
  // The float must be written as 0.3. Widened to double and printed in full it would read
  // 0.30000001192092896.
  p.pg = 0.3f;
  p.hr.BuySkin(0, 3);
  p.hr.SetCurrentSkin(0, 3);
  // Two watches of the same skin make one hrw entry whose tw counts to 2, not two entries. Its id
  // 0 matches the selected hero ch.
  p.hr.AddTimeWatch(7);
  p.hr.AddTimeWatch(7);
  // The pet list starts empty, so this purchase creates the entry for pet 3. Skin 0 comes with it,
  // giving lss [0,2] although only skin 2 was bought.
  p.pt.BuySkin(3, 2);
  p.pt.SetCurrentSkin(3, 2);
  p.rs.ChangeRoomData(1, 0, 2);
  // A watched ad is counted in wrd alone; rms still holds just the change made for room 1 by the
  // call before.
  p.rs.WatchAdsRoom(1, 2, 3);
  const std::string text =
      R"({"coin":120,"level":4,"levelUnlocked":47,"heart":3,"updateHeartTime":1700000000,"nr":2,"reh":600,)"
      R"("iq":57,"ra":true,"uh":false,"dc":true,"ig":1,"pg":0.3,)"
      R"("hr":{"ch":0,"hr":[{"id":0,"cs":3,"lss":[0,3]}],"hrw":[{"id":0,"cs":7,"tw":2}]},)"
      R"("pt":{"cp":3,"hr":[{"id":3,"cs":2,"lss":[0,2]}]},)"
      R"("rs":{"rms":[{"id":1,"des":[{"idD":0,"idS":2}]}],"wrd":[{"rid":1,"did":2,"sid":3,"tw":1}]}})";
  EXPECT_EQ(p.ToJsonText(), text);

  // The target starts from the type's own defaults, so a key that is written but not read back
  // would show up as a default in the second text.
  PlayerData back;
  ASSERT_TRUE(PlayerData::Parse(text, back));
  EXPECT_EQ(back.ToJsonText(), text);

  OtherConfigIngame c = OtherConfigIngame::FirstStart();
  c.gdg = {2, 5};
  c.gsi = {"h03", "p32"};
  c.scen = "B";
  c.thi = 300;
  EXPECT_EQ(c.ToJsonText(),
            R"({"lts":11,"thi":300,"ldpg":-1,"lgs":14,"tpd":0,"st":0,"wrt":false,"gdg":[2,5],"gsi":["h03","p32"],)"
            R"("ltspa":0,"scen":"B"})");
}

// Keys missing from a stored text take the record's own defaults, not the first-start values.
TEST_F(Records, MissingKeysTakeTheOwnDefaultsAndUnknownKeysAreIgnored) {
  PlayerData p;
  // The unknown key holds a nested object and array, so skipping it has to work for whole
  // subtrees. The hr object is present but lacks its own list, which tests defaults one level
  // down.
  ASSERT_TRUE(PlayerData::Parse(R"({"coin":7,"future":{"x":[1]},"hr":{"ch":2}})", p));
  EXPECT_EQ(p.coin, 7);
  // First start would give heart 5 and iq 50; a text that merely lacks the keys gives 0 for both.
  EXPECT_EQ(p.heart, 0);
  EXPECT_EQ(p.iq, 0);
  EXPECT_EQ(p.updateHeartTime, 0);
  EXPECT_EQ(p.hr.ch, 2);
  ASSERT_EQ(p.hr.hr.size(), 1u);  // the nested record's own hero 0 with skin 0
  EXPECT_EQ(p.hr.hr[0].lss, std::vector<int>{0});
  EXPECT_EQ(p.pt.cp, -1);

  OtherConfigIngame c;
  // A null inside a record reads as an empty list here, whereas a whole text of null makes the
  // record unreadable.
  ASSERT_TRUE(OtherConfigIngame::Parse(R"({"tpd":3,"gdg":null})", c));
  // The two sets of defaults differ here: 15 for a missing lts, 11 on first start.
  EXPECT_EQ(c.lts, 15);
  EXPECT_EQ(c.ldpg, -1);
  EXPECT_EQ(c.lgs, 14);
  EXPECT_EQ(c.tpd, 3);
  EXPECT_TRUE(c.gdg.empty());

  SettingData s;
  ASSERT_TRUE(SettingData::Parse(R"({"sound":true})", s));
  EXPECT_TRUE(s.sound);
  // First start has all three switches on, but a missing switch reads as off.
  EXPECT_FALSE(s.music);
  EXPECT_FALSE(s.vibrate);

  // Through the store: "{}" is a readable record of own defaults, not a corrupt one.
  store.SetString("CG", "{}");
  // The capture has to exist before the load, or the check for a missing message would prove
  // nothing.
  engine::LogCapture capture;
  SaverData::LoadConfigInGame();
  EXPECT_EQ(SaverData::LastTimeShowPopupRate(), 15);
  EXPECT_FALSE(capture.Contains("unreadable"));
}

TEST_F(Records, UnreadableTextsAreKeptAsideAndTheRecordStartsAfresh) {
  struct Case {
    const char* key;
    std::string text;
  };
  // The cases go from text that does not parse, through JSON of the wrong top-level type, to one
  // field of the wrong type at growing depth. One bad field is enough to reject the whole record:
  // coin given as "abc" resets the other PD fields too.
  const Case cases[] = {
      {"PD", "not json at all"},
      {"PD", R"({"coin":12,)"},                        // cut short
      {"PD", "[1,2,3]"},                               // an array
      {"PD", "null"},
      {"PD", "42"},
      {"PD", R"({"coin":"abc"})"},
      {"PD", R"({"coin":99999999999})"},               // beyond int
      {"PD", R"({"iq":1.5})"},
      {"PD", R"({"ra":1})"},
      {"PD", R"({"pg":"0.5"})"},
      {"PD", R"({"hr":[1]})"},
      {"PD", R"({"hr":{"hr":[{"id":0,"lss":["x"]}]}})"},
      {"PD", R"({"pt":{"hr":[3]}})"},
      {"PD", R"({"rs":{"rms":[{"id":1,"des":{"idD":0}}]}})"},
      {"SD", R"({"sound":"yes"})"},
      {"CG", R"({"gsi":[1]})"},
      {"CG", R"({"scen":5})"},
      {"CG", R"({"ldpg":true})"},
  };
  const std::string backup = std::string(".corrupt.") + std::to_string(kNow);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.text);
    // The clock stands still, so the PD cases all want the same backup name. Without the wipe, the
    // second one would be moved to a name ending in .1 and the lookup below would find the first
    // text.
    ASSERT_TRUE(store.DeleteAll());
    store.SetString(c.key, c.text);
    engine::LogCapture capture;
    // None of these three values is a first-start value (0, true and 11), so a record left
    // untouched by the load cannot pass the comparisons below.
    SaverData::Player().coin = 5;
    SaverData::Setting().sound = false;
    SaverData::Config().lts = 1;
    SaverData::LoadAll();
    EXPECT_TRUE(capture.Contains(std::string("[SaverData] stored record \"") + c.key + "\" is unreadable",
                                 engine::LogLevel::Error));
    EXPECT_EQ(store.GetString(c.key + backup, "<none>"), c.text);
    EXPECT_EQ(store.GetString(c.key), c.text);  // nothing overwritten by the load
    // All three records are compared in each case: the unreadable one and the two absent ones must
    // all end at first start.
    EXPECT_EQ(SaverData::Player().ToJsonText(), kFirstPD);
    EXPECT_EQ(SaverData::Setting().ToJsonText(), kFirstSD);
    EXPECT_EQ(SaverData::Config().ToJsonText(), kFirstCG);
  }
}

// A row another writer left in the table: a number or a BLOB under a record key.
TEST_F(Records, ARecordStoredAsSomethingOtherThanTextIsLoggedAndKeptAside) {
  const std::string backup = std::string(".corrupt.") + std::to_string(kNow);
  struct Case {
    const char* key;
    const char* sql;
    engine::Preferences::Held held;
  };
  // The expected kind follows what the row holds: 42 is Int, 1.5 is Float, and the BLOB and the
  // NULL are both Other.
  const Case cases[] = {
      {"PD", "INSERT INTO prefs VALUES ('PD', 3, x'7b22636f696e223a357d')", engine::Preferences::Held::Other},
      {"SD", "INSERT INTO prefs VALUES ('SD', 3, NULL)", engine::Preferences::Held::Other},
      {"CG", "INSERT INTO prefs VALUES ('CG', 1, 42)", engine::Preferences::Held::Int},
      {"PD", "INSERT INTO prefs VALUES ('PD', 2, 1.5)", engine::Preferences::Held::Float},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    ASSERT_TRUE(store.DeleteAll());
    // The rows go in through a second SQLite connection because SetString can only store text.
    // Outside a transaction sqlite3_exec commits at once, so the store's own connection sees the
    // row at the load.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(store.Path().c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    engine::LogCapture capture;
    SaverData::Player().coin = 5;
    SaverData::LoadAll();
    EXPECT_TRUE(capture.Contains(std::string("[SaverData] stored record \"") + c.key + "\" is unreadable",
                                 engine::LogLevel::Error));
    EXPECT_EQ(store.KindOf(c.key + backup), c.held);  // the row as it was, not a text made of it
    EXPECT_EQ(SaverData::Player().ToJsonText(), kFirstPD);
    EXPECT_EQ(SaverData::Config().ToJsonText(), kFirstCG);
  }
}

TEST_F(Records, AnEarlierBackupIsNeverOverwritten) {
  const std::string base = "PD.corrupt." + std::to_string(kNow);
  const char* texts[] = {"first bad", "second bad", "third bad"};
  // The load leaves the bad text under PD, and each round replaces it with another. With the clock
  // fixed, all three backups compete for one name, so the later ones get .1 and .2.
  for (const char* t : texts) {
    store.SetString("PD", t);
    SaverData::LoadPlayerInfo();
  }
  EXPECT_EQ(store.GetString(base), "first bad");
  EXPECT_EQ(store.GetString(base + ".1"), "second bad");
  EXPECT_EQ(store.GetString(base + ".2"), "third bad");
  // Another second starts its own name.
  engine::Device::SetClockOverride(kNow + 1);
  store.SetString("PD", "fourth bad");
  SaverData::LoadPlayerInfo();
  // The suffix count belongs to one timestamp: at 1700000001 the plain name is free again, so
  // nothing is appended.
  EXPECT_EQ(store.GetString("PD.corrupt." + std::to_string(kNow + 1)), "fourth bad");
}

TEST_F(Records, SaveAllWritesTheThreeRecordsAndAReloadReplacesMemory) {
  SaverData::LoadAll();
  // The changes touch all three records: the coin is in PD, music in SD, and the tutorial step and
  // gift list in CG. GiftHaveNotGot hands out the stored list itself, so push_back edits the
  // record directly.
  SaverData::SetCoin(250);
  SaverData::SetMusic(false);
  SaverData::SetStepTutorial(3);
  SaverData::GiftHaveNotGot().push_back(4);
  ASSERT_TRUE(SaverData::SaveAll());
  EXPECT_EQ(store.GetString("PD"), SaverData::Player().ToJsonText());
  EXPECT_EQ(store.GetString("SD"), SaverData::Setting().ToJsonText());
  EXPECT_EQ(store.GetString("CG"), SaverData::Config().ToJsonText());

  // Changes after the save live in memory only, until a reload replaces them.
  SaverData::SetCoin(1);
  SaverData::SetMusic(true);
  SaverData::SetStepTutorial(9);
  // Closing and reopening the file makes the reload read what reached the disk. The values set
  // just before (1, true and 9) differ from the saved ones, so stale memory would be noticed.
  store.Close();
  ASSERT_TRUE(store.Open((dir / "prefs.db").string()));
  SaverData::LoadAll();
  EXPECT_EQ(SaverData::Coin(), 250);
  EXPECT_FALSE(SaverData::Music());
  EXPECT_EQ(SaverData::StepTutorial(), 3);
  EXPECT_EQ(SaverData::GiftHaveNotGot(), std::vector<int>{4});

  // The single saves still exist.
  SaverData::SetSound(false);
  ASSERT_TRUE(SaverData::SaveSettingInfo());
  // Music is still false from the reloaded record, so a single save writes the whole record and
  // not just the changed switch.
  EXPECT_EQ(store.GetString("SD"), R"({"sound":false,"music":false,"vibrate":true})");
}

}  // namespace game_test
