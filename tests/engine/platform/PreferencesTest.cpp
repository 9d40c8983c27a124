/*
 * Drives the key-value store through its public calls and checks what it keeps in three ways:
 * reading back on the same object, reading after a close and reopen, and looking at the file
 * through a second connection. The first fixture opens a fresh store before each test, while the
 * second leaves opening to the test, so that a broken file can be put in place first. LogCapture
 * objects are made shortly before the calls expected to fail, and the tests match a piece of the
 * logged text and its level. Raw SQL builds the states the store's own calls would not produce,
 * such as odd rows or a trigger that refuses a write.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, so
// comparing the result with non-empty text also fails when the file is missing.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Old content is cut off first, so a shorter text leaves no tail of a longer one. The stream
// closes on return, which puts the bytes in the file before a store opens it.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs SQL on the store's file through a second connection, the way another process would see it.
std::string RawExec(const std::string& dbPath, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string error;
  if (sqlite3_open(dbPath.c_str(), &db) != SQLITE_OK) error = "open failed";
  char* msg = nullptr;
  // One call can run several statements separated by semicolons, and it stops at the first that
  // fails. The message is copied into the result because SQLite's own buffer is freed just below;
  // an empty result means success.
  if (error.empty() && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) error = msg ? msg : "?";
  sqlite3_free(msg);
  // Closed on the failure path too, since sqlite3_open normally hands out a handle even when it
  // reports an error.
  sqlite3_close(db);
  return error;
}

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The "profile" folder does not exist yet, so Open has to create it before it can create the
    // file.
    path = dir / "profile/prefs.db";
    ASSERT_TRUE(prefs.Open(path));
  }
  // Declared before prefs and therefore destroyed after it: the store is gone before its folder is
  // removed.
  testutil::TempDir dir;
  std::string path;
  Preferences prefs;
};

TEST_F(PreferencesTest, OpenCreatesFoldersAndFile) {
  EXPECT_TRUE(prefs.IsOpen());
  EXPECT_EQ(prefs.Path(), path);
  EXPECT_TRUE(fs::exists(path));
}

TEST_F(PreferencesTest, EachTypeRoundTripsAndSurvivesReopen) {
  // The length is given because the constructor without it would stop at the zero byte and keep
  // just "a".
  const std::string nul("a\0b", 3);
  const std::string big(1 << 20, 'x');
  const std::string utf8 = "h\xc3\xa9llo \xe2\x9c\x93";
  struct IntCase { const char* key; int64_t v; };
  struct FloatCase { const char* key; float v; };
  struct StrCase { const char* key; std::string v; };
  const IntCase ints[] = {{"i0", 0}, {"ineg", -1}, {"imax", std::numeric_limits<int64_t>::max()},
                          {"imin", std::numeric_limits<int64_t>::min()}, {"iint", 2147483647}};
  // Floats are compared exactly below, so any rounding on the way through the file would show in
  // 1/3. Infinity can be kept, unlike NaN, which is refused.
  const FloatCase floats[] = {{"f0", 0.0f}, {"fhalf", 0.5f}, {"fthird", 1.0f / 3.0f}, {"fneg", -1e30f},
                              {"finf", std::numeric_limits<float>::infinity()}};
  const StrCase strs[] = {{"sempty", ""}, {"sutf8", utf8}, {"snul", nul}, {"sbig", big},
                          {"sjson", R"({"coin":10,"hr":{"ch":0}})"}};

  for (auto& c : ints) ASSERT_TRUE(prefs.SetInt(c.key, c.v)) << c.key;
  for (auto& c : floats) ASSERT_TRUE(prefs.SetFloat(c.key, c.v)) << c.key;
  for (auto& c : strs) ASSERT_TRUE(prefs.SetString(c.key, c.v)) << c.key;

  // The first pass reads from the session that wrote the values; the close and reopen at its end
  // make the second pass read them from the file. The defaults 7 and "def" match no stored value,
  // so a lost key cannot pass for a kept one.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "same session" : "after reopen");
    for (auto& c : ints) {
      EXPECT_TRUE(prefs.HasKey(c.key));
      EXPECT_EQ(prefs.GetInt64(c.key, 7), c.v) << c.key;
    }
    for (auto& c : floats) EXPECT_EQ(prefs.GetFloat(c.key, 7.0f), c.v) << c.key;
    for (auto& c : strs) EXPECT_EQ(prefs.GetString(c.key, "def"), c.v) << c.key;
    prefs.Close();
    ASSERT_TRUE(prefs.Open(path));
  }
}

TEST_F(PreferencesTest, OverwriteReplacesValueAndType) {
  ASSERT_TRUE(prefs.SetInt("k", 1));
  ASSERT_TRUE(prefs.SetInt("k", 2));
  EXPECT_EQ(prefs.GetInt("k", 0), 2);
  ASSERT_TRUE(prefs.SetString("k", "now text"));
  EXPECT_EQ(prefs.GetString("k"), "now text");
  // The text took the place of the integer under the same key, so an integer read finds nothing of
  // the old 2 and gives the default.
  EXPECT_EQ(prefs.GetInt("k", -5), -5);
}

TEST_F(PreferencesTest, AskingWithAnotherTypeAnswersTheDefault) {
  ASSERT_TRUE(prefs.SetInt("int", 42));
  ASSERT_TRUE(prefs.SetFloat("float", 1.5f));
  ASSERT_TRUE(prefs.SetString("str", "42"));
  ASSERT_TRUE(prefs.SetString("fstr", "1.5"));

  // A read does not convert: the integer 42 is not widened to a float, and the text "42" is not
  // parsed as a number. Each default differs from what a conversion would give.
  EXPECT_EQ(prefs.GetString("int", "def"), "def");
  EXPECT_EQ(prefs.GetFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetInt("float", -1), -1);
  EXPECT_EQ(prefs.GetString("float", "def"), "def");
  EXPECT_EQ(prefs.GetInt("str", -1), -1);
  EXPECT_EQ(prefs.GetFloat("fstr", -1.0f), -1.0f);
  // Missing keys too.
  EXPECT_EQ(prefs.GetInt("missing", 9), 9);
  EXPECT_EQ(prefs.GetString("missing", "d"), "d");
  EXPECT_FALSE(prefs.HasKey("missing"));
}

TEST_F(PreferencesTest, IntOutsideIntRangeAnswersDefaultThroughGetInt) {
  // 2^40 is far above the int limit of 2147483647, and its low 32 bits are all zero. A plain cast
  // would therefore answer 0, while the range check answers -3 and leaves the stored value whole
  // for GetInt64.
  ASSERT_TRUE(prefs.SetInt("big", int64_t(1) << 40));
  LogCapture logs;
  EXPECT_EQ(prefs.GetInt("big", -3), -3);
  EXPECT_TRUE(logs.Contains("[Preferences] 'big'", LogLevel::Warning));
  EXPECT_EQ(prefs.GetInt64("big", 0), int64_t(1) << 40);
}

TEST_F(PreferencesTest, RefusesWhatItCannotKeep) {
  LogCapture logs;
  // SQLite stores a NaN as NULL, so the value could not be read back as a float. The refusal must
  // also leave no row behind.
  EXPECT_FALSE(prefs.SetFloat("nan", std::nan("")));
  EXPECT_FALSE(prefs.HasKey("nan"));
  EXPECT_FALSE(prefs.SetString("", "v"));
  EXPECT_TRUE(logs.Contains("[Preferences]", LogLevel::Error));
}

TEST_F(PreferencesTest, RowsNotWrittenByUsAreReportedAndCopiedAsStored) {
  ASSERT_TRUE(prefs.SetInt("int", 4));
  ASSERT_TRUE(prefs.SetFloat("float", 0.5f));
  ASSERT_TRUE(prefs.SetString("str", "x"));
  // The columns are key, declared type and value. These rows break the match between the last two:
  // a BLOB, a NULL, text under the type that integers use, and a type number the store does not
  // know.
  ASSERT_EQ(RawExec(path, "INSERT INTO prefs VALUES ('blob', 3, x'00ff7b22'), ('null', 3, NULL), "
                          "('textint', 1, 'abc'), ('oddtype', 9, 'abc')"),
            "");
  using Held = Preferences::Held;
  // A kind is answered when the declared type and the stored value agree. 'textint' declares an
  // integer but holds text, so it is Other, whereas a key without a row is None.
  const std::pair<const char*, Held> kinds[] = {{"int", Held::Int},         {"float", Held::Float},
                                                {"str", Held::String},      {"missing", Held::None},
                                                {"blob", Held::Other},      {"null", Held::Other},
                                                {"textint", Held::Other},   {"oddtype", Held::Other}};
  for (auto& [key, held] : kinds) EXPECT_EQ(prefs.KindOf(key), held) << key;

  // The copy keeps the declared type and the bytes: the BLOB stays a BLOB of the same four bytes.
  ASSERT_TRUE(prefs.CopyRaw("blob", "blob.copy"));
  EXPECT_EQ(prefs.KindOf("blob.copy"), Held::Other);
  // SQLite itself does the comparison of type and bytes. The matching rows go into a helper table,
  // whose count is then stored as an integer row that GetInt can read: 1 for a faithful copy, 0
  // for a changed one, and -1 if the row itself is missing.
  ASSERT_EQ(RawExec(path, "CREATE TABLE seen AS SELECT key FROM prefs WHERE key = 'blob.copy' AND type = 3 "
                          "AND typeof(value) = 'blob' AND value = x'00ff7b22'"),
            "");
  ASSERT_EQ(RawExec(path, "INSERT INTO prefs SELECT 'seen', 1, count(*) FROM seen"), "");
  EXPECT_EQ(prefs.GetInt("seen", -1), 1);
  ASSERT_TRUE(prefs.CopyRaw("int", "int.copy"));
  EXPECT_EQ(prefs.GetInt64("int.copy", 0), 4);

  LogCapture logs;
  EXPECT_FALSE(prefs.CopyRaw("missing", "missing.copy"));
  EXPECT_EQ(prefs.KindOf("missing.copy"), Held::None);
  EXPECT_TRUE(logs.Contains("[Preferences] cannot copy 'missing'", LogLevel::Error));
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAll) {
  ASSERT_TRUE(prefs.SetInt("a", 1));
  ASSERT_TRUE(prefs.SetString("b", "x"));
  ASSERT_TRUE(prefs.SetFloat("c", 2.0f));

  EXPECT_TRUE(prefs.DeleteKey("a"));
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_EQ(prefs.GetInt("a", 5), 5);
  EXPECT_TRUE(prefs.DeleteKey("a"));  // deleting a missing key is not an error
  EXPECT_TRUE(prefs.HasKey("b"));

  EXPECT_TRUE(prefs.DeleteAll());
  EXPECT_FALSE(prefs.HasKey("b"));
  EXPECT_FALSE(prefs.HasKey("c"));
  // Reopening shows that the deletion reached the file and not just this session.
  prefs.Close();
  ASSERT_TRUE(prefs.Open(path));
  EXPECT_FALSE(prefs.HasKey("b"));
}

TEST_F(PreferencesTest, EverySetIsCommittedAtOnce) {
  // A second connection (another process) sees each Set without any close or flush.
  Preferences other;
  // The second store stays open over both writes, so its reads must pick up commits made after it
  // was opened.
  ASSERT_TRUE(other.Open(path));
  ASSERT_TRUE(prefs.SetString("PD", "v1"));
  EXPECT_EQ(other.GetString("PD"), "v1");
  ASSERT_TRUE(prefs.WriteBatch({PrefWrite::String("PD", "v2"), PrefWrite::Int("n", 3)}));
  EXPECT_EQ(other.GetString("PD"), "v2");
  EXPECT_EQ(other.GetInt("n"), 3);
}

TEST_F(PreferencesTest, BatchWritesAndDeletesTogether) {
  ASSERT_TRUE(prefs.SetString("old", "x"));
  // Writes are applied in list order, so "p2" replaces "p" although both belong to one batch.
  ASSERT_TRUE(prefs.WriteBatch({PrefWrite::String("PD", "p"), PrefWrite::Int("i", -4), PrefWrite::Float("f", 0.25),
                                PrefWrite::Delete("old"), PrefWrite::String("PD", "p2")}));
  EXPECT_EQ(prefs.GetString("PD"), "p2");  // later writes of one batch win
  EXPECT_EQ(prefs.GetInt("i"), -4);
  EXPECT_EQ(prefs.GetFloat("f"), 0.25f);
  EXPECT_FALSE(prefs.HasKey("old"));
  // An empty batch has nothing to write and counts as a success.
  EXPECT_TRUE(prefs.WriteBatch({}));
}

TEST_F(PreferencesTest, BatchFailingMidwayChangesNothing) {
  ASSERT_TRUE(prefs.WriteBatch({PrefWrite::String("PD", "pd0"), PrefWrite::String("SD", "sd0")}));
  // A trigger makes the database itself refuse the third write, after two have been executed.
  ASSERT_EQ(RawExec(path, "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'boom' "
                          "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END;"),
            "");

  const std::string secret = "player-secret-4711";
  LogCapture logs;
  // The new PD and the deletion of SD run before 'boom' is refused, and CG comes after it. The
  // rollback must therefore bring back "pd0" and "sd0", and CG must never appear.
  EXPECT_FALSE(prefs.WriteBatch({PrefWrite::String("PD", secret), PrefWrite::Delete("SD"),
                                 PrefWrite::String("boom", secret), PrefWrite::String("CG", secret)}));
  EXPECT_TRUE(logs.Contains("[Preferences]", LogLevel::Error));
  EXPECT_TRUE(logs.Contains("refused by trigger", LogLevel::Error));
  // The log may carry the database's own message, but not the values being saved, which are player
  // data.
  for (auto& line : logs.Lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;

  EXPECT_EQ(prefs.GetString("PD"), "pd0");
  EXPECT_EQ(prefs.GetString("SD"), "sd0");
  EXPECT_FALSE(prefs.HasKey("CG"));
  EXPECT_FALSE(prefs.HasKey("boom"));
  // The batch holds four writes but counts as one failure.
  EXPECT_EQ(prefs.FailedWrites(), 1);

  // No transaction is left open: the next batch commits and is seen by another connection.
  ASSERT_TRUE(prefs.WriteBatch({PrefWrite::String("PD", "pd1"), PrefWrite::String("CG", "cg1")}));
  Preferences other;
  ASSERT_TRUE(other.Open(path));
  EXPECT_EQ(other.GetString("PD"), "pd1");
  EXPECT_EQ(other.GetString("CG"), "cg1");
}

TEST_F(PreferencesTest, BatchWithAnInvalidWriteIsRefusedWhole) {
  ASSERT_TRUE(prefs.SetString("PD", "pd0"));
  LogCapture logs;
  // The valid write stands first, so it would show up as "pd1" if the batch were applied up to the
  // invalid one.
  EXPECT_FALSE(prefs.WriteBatch({PrefWrite::String("PD", "pd1"), PrefWrite::String("", "x")}));
  EXPECT_FALSE(prefs.WriteBatch({PrefWrite::String("PD", "pd1"), PrefWrite::Float("f", std::nan(""))}));
  EXPECT_EQ(prefs.GetString("PD"), "pd0");
  EXPECT_FALSE(prefs.HasKey("f"));
  EXPECT_TRUE(logs.Contains("[Preferences]", LogLevel::Error));
}

TEST_F(PreferencesTest, ClosedStoreAnswersDefaultsAndRefusesWrites) {
  ASSERT_TRUE(prefs.SetString("PD", "kept"));
  prefs.Close();
  EXPECT_FALSE(prefs.IsOpen());
  EXPECT_EQ(prefs.Path(), "");
  LogCapture logs;
  // The count is taken here so that the check below sees just what this test adds: one for
  // SetString, one for the whole batch of two, and one for DeleteAll.
  const int failed = prefs.FailedWrites();
  EXPECT_EQ(prefs.GetString("PD", "def"), "def");
  EXPECT_FALSE(prefs.HasKey("PD"));
  EXPECT_FALSE(prefs.SetString("PD", "lost"));
  EXPECT_FALSE(prefs.WriteBatch({PrefWrite::String("PD", "lost"), PrefWrite::String("SD", "lost")}));
  EXPECT_FALSE(prefs.DeleteAll());
  EXPECT_TRUE(logs.Contains("not open", LogLevel::Error));
  EXPECT_EQ(prefs.FailedWrites(), failed + 3);  // every lost write is counted, reads are not
  prefs.Close();  // closing twice is harmless

  ASSERT_TRUE(prefs.Open(path));
  EXPECT_EQ(prefs.GetString("PD"), "kept");
}

TEST_F(PreferencesTest, OpenFailureIsLoggedNotThrown) {
  WriteAll(dir / "plainfile", "x");
  Preferences p;
  LogCapture logs;
  EXPECT_FALSE(p.Open(dir / "plainfile/sub/prefs.db"));  // a file stands where the folder should be
  EXPECT_FALSE(p.Open(""));
  EXPECT_FALSE(p.IsOpen());
  EXPECT_TRUE(logs.Contains("[Preferences]", LogLevel::Error));
  // Still one byte long: the file in the way was neither replaced nor emptied.
  EXPECT_EQ(fs::file_size(dir / "plainfile"), 1u);
}

TEST_F(PreferencesTest, ReopeningAnotherPathSwitchesStores) {
  ASSERT_TRUE(prefs.SetString("who", "first"));
  // Open is called on a store that is already open, without a Close in between. It must leave the
  // first file intact, as the return to it shows.
  ASSERT_TRUE(prefs.Open(dir / "second.db"));
  EXPECT_FALSE(prefs.HasKey("who"));
  ASSERT_TRUE(prefs.Open(path));
  EXPECT_EQ(prefs.GetString("who"), "first");
}

// Has no store member, because the damaged file must exist before the first Open.
class PreferencesCorruptTest : public ::testing::Test {
 protected:
  // The clock override is set through a static call and would outlast the test, so it is always
  // taken back here.
  void TearDown() override { Device::SetClockOverride(std::nullopt); }
  testutil::TempDir dir;
};

TEST_F(PreferencesCorruptTest, GarbageFileIsMovedAsideAndAFreshStoreWorks) {
  const std::string path = dir / "prefs.db";
  const std::string garbage = "this is not a database, just text that a broken copy left behind";
  WriteAll(path, garbage);
  // The write-ahead log belongs to the database beside it. It has to move away together with the
  // main file, or the fresh database would start next to a log that is not its own.
  WriteAll(path + "-wal", "stale log");
  // A fixed clock makes the name of the file kept aside predictable, since the seconds become its
  // suffix.
  Device::SetClockOverride(1700000000);

  Preferences p;
  LogCapture logs;
  ASSERT_TRUE(p.Open(path));
  const std::string aside = path + ".corrupt-1700000000";
  EXPECT_TRUE(logs.Contains("corrupt", LogLevel::Error));
  EXPECT_TRUE(logs.Contains(aside, LogLevel::Error));
  EXPECT_EQ(ReadAll(aside), garbage);
  EXPECT_EQ(ReadAll(aside + "-wal"), "stale log");

  ASSERT_TRUE(p.SetString("PD", "fresh"));
  p.Close();
  ASSERT_TRUE(p.Open(path));
  EXPECT_EQ(p.GetString("PD"), "fresh");
  p.Close();

  // A second broken file in the same second must not overwrite the first one kept aside.
  WriteAll(path, "second garbage, also not a database at all, long enough to have a header");
  // Any log files left by the previous store are removed, so the new garbage stands alone.
  // Removing a file that does not exist is not an error here.
  fs::remove(path + "-wal");
  fs::remove(path + "-shm");
  ASSERT_TRUE(p.Open(path));
  EXPECT_EQ(ReadAll(aside), garbage);
  // The clock has not moved, so the wanted name is already taken and the second file gets "-1"
  // added to it.
  EXPECT_TRUE(fs::exists(aside + "-1"));
  EXPECT_FALSE(p.HasKey("PD"));
}

TEST_F(PreferencesCorruptTest, DamagedPagesBehindAGoodHeaderAreCaught) {
  const std::string path = dir / "prefs.db";
  {
    Preferences p;
    ASSERT_TRUE(p.Open(path));
    std::vector<PrefWrite> writes;
    // 300 values of 200 bytes make 60,000 bytes, enough to spread the table over well more than
    // three pages of 4096 bytes.
    for (int i = 0; i < 300; ++i) writes.push_back(PrefWrite::String("key" + std::to_string(i), std::string(200, 'v')));
    ASSERT_TRUE(p.WriteBatch(writes));
  }  // closing checkpoints the log into the main file
  // Without this the rows might still sit in the log, and damaging the main file alone would prove
  // little.
  ASSERT_FALSE(fs::exists(path + "-wal"));
  std::string bytes = ReadAll(path);
  ASSERT_GT(bytes.size(), 3u * 4096u);
  // Keep page 1 (header and schema), scribble over the table's pages.
  for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = char(0xA5 ^ (i * 31));
  WriteAll(path, bytes);

  Preferences p;
  LogCapture logs;
  ASSERT_TRUE(p.Open(path));
  EXPECT_TRUE(logs.Contains("moved to", LogLevel::Error));
  EXPECT_FALSE(p.HasKey("key1"));
  EXPECT_TRUE(p.SetInt("ok", 1));
  bool kept = false;
  // The clock is not fixed in this test, so the file kept aside is found by the start of its name.
  for (auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) kept = true;
  EXPECT_TRUE(kept);
}

TEST_F(PreferencesCorruptTest, ForeignTableLayoutIsNotTrusted) {
  const std::string path = dir / "prefs.db";
  // This is a sound SQLite file with a table of the expected name, so an integrity check alone
  // would accept it. The columns are what give it away, and it is moved aside like a damaged file.
  ASSERT_EQ(RawExec(path, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', 'b');"), "");
  Preferences p;
  LogCapture logs;
  ASSERT_TRUE(p.Open(path));
  EXPECT_TRUE(logs.Contains("moved to", LogLevel::Error));
  EXPECT_TRUE(p.SetString("PD", "x"));
  EXPECT_EQ(p.GetString("PD"), "x");
}

}  // namespace
