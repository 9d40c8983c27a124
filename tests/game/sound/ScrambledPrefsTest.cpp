// The scrambling wrapper on a real preference database: values round-trip and survive a reopen, nothing
// is readable in the stored rows, and every kind of damaged value reads as the default.
#include "game/core/ScrambledPrefs.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "support/GameHarness.h"

namespace {

using game::ScrambledPrefs;

// Member order matters: path is built from dir, and prefs is bound to store. Destruction runs in
// reverse, so the store goes before the folder that holds its file.
class ScrambledStore : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(store.Open(path)); }
  std::string Raw(const std::string& key) { return store.GetString(prefs.StoredKey(key), "<none>"); }

  pttest::TempFolder dir;
  std::string path = dir.path() + "/prefs.db";
  engine::Preferences store;
  ScrambledPrefs prefs{store};
};

TEST_F(ScrambledStore, ValuesRoundTripAndSurviveAReopen) {
  ASSERT_TRUE(prefs.SetFloat("Volume", 0.1f));
  ASSERT_TRUE(prefs.SetInt("Count", -42));
  // The explicit length keeps all five bytes; without it the string would end at the embedded zero
  // after "a".
  ASSERT_TRUE(prefs.SetString("Name", std::string("a\0b c", 5)));
  store.Close();
  ASSERT_TRUE(store.Open(path));
  // A new wrapper has nothing remembered from the writes, so the values must come from the
  // reopened file.
  ScrambledPrefs fresh(store);
  EXPECT_EQ(fresh.GetFloat("Volume", -1), 0.1f) << "exactly the float written";
  EXPECT_EQ(fresh.GetInt("Count", 0), -42);
  EXPECT_EQ(fresh.GetString("Name"), std::string("a\0b c", 5));
  EXPECT_TRUE(fresh.HasKey("Volume"));
  EXPECT_EQ(fresh.GetFloat("Absent", 0.5f), 0.5f);
  EXPECT_TRUE(fresh.DeleteKey("Volume"));
  EXPECT_EQ(fresh.GetFloat("Volume", 0.5f), 0.5f);
}

TEST_F(ScrambledStore, NeitherKeyNorValueIsPlainText) {
  prefs.SetFloat("BackgroundMusicVolume", 0.75f);
  prefs.SetFloat("SoundEffectVolume", 0.75f);
  const std::string a = prefs.StoredKey("BackgroundMusicVolume");
  const std::string b = prefs.StoredKey("SoundEffectVolume");
  EXPECT_FALSE(store.HasKey("BackgroundMusicVolume"));
  EXPECT_EQ(a.find("Background"), std::string::npos);
  EXPECT_EQ(Raw("BackgroundMusicVolume").find("0.75"), std::string::npos);
  EXPECT_NE(Raw("BackgroundMusicVolume"), Raw("SoundEffectVolume")) << "same value, other key, other text";
  EXPECT_NE(a, b);
  // The right database with another secret finds no usable value and falls back to the default.
  EXPECT_EQ(ScrambledPrefs(store, "another secret").GetFloat("BackgroundMusicVolume", -1), -1.0f);
}

TEST_F(ScrambledStore, DamagedValuesReadAsTheDefaultAndAreLoggedOnce) {
  prefs.SetFloat("Other", 0.3f);
  prefs.SetFloat("Volume", 0.3f);
  const std::string good = Raw("Other");
  const std::string own = Raw("Volume");
  std::string flipped = own;
  // Picks a letter that differs from the present one and still belongs to the Base64 alphabet, so
  // the text stays well formed.
  flipped[2] = flipped[2] == 'A' ? 'B' : 'A';
  // Still a number after the change: only the checksum tells ("0.3" -> "0.2").
  std::string digit = *ScrambledPrefs::Base64Decode(own);
  // Flipping the lowest bit turns '3' (0x33) into '2' (0x32).
  digit[3] = char(digit[3] ^ 0x01);
  struct Case {
    const char* what;
    std::string stored;
  };
  const Case cases[] = {
      {"not base64", "%%%%"},
      {"bad length", own.substr(0, own.size() - 1)},
      {"too short", ScrambledPrefs::Base64Encode("f1")},
      {"one character changed", flipped},
      {"a digit changed", ScrambledPrefs::Base64Encode(digit)},
      {"copied from another key", good},
      {"plain number", "0.3"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    // A new reader and a new capture per case, so the count of one log line starts from zero and
    // is not swallowed by an earlier report.
    ScrambledPrefs reader(store);
    store.SetString(prefs.StoredKey("Volume"), c.stored);
    EXPECT_EQ(reader.GetFloat("Volume", 0.9f), 0.9f) << c.what;
    // The second read must give the default again without adding a log line.
    EXPECT_EQ(reader.GetFloat("Volume", 0.9f), 0.9f) << c.what;
    EXPECT_EQ(log.Count("[ScrambledPrefs]"), 1u) << c.what;
    EXPECT_EQ(store.GetString(prefs.StoredKey("Volume")), c.stored) << "left as it was";
  }
  // A value stored by the raw store under the scrambled key with another type, and a wrapped value of
  // another type, read as the default too.
  store.SetFloat(prefs.StoredKey("Volume"), 0.3);
  EXPECT_EQ(prefs.GetFloat("Volume", 0.9f), 0.9f);
  // The type is part of what is checked: an int under this key is no float, yet GetInt still reads
  // it as 3.
  prefs.SetInt("Volume", 3);
  EXPECT_EQ(prefs.GetFloat("Volume", 0.9f), 0.9f);
  EXPECT_EQ(prefs.GetInt("Volume", 0), 3);
  prefs.SetFloat("Volume", 0.2f);
  EXPECT_EQ(prefs.GetFloat("Volume", 0.9f), 0.2f) << "a new write is read again";
}

TEST_F(ScrambledStore, NonFiniteFloatsAreRefused) {
  prefs.SetFloat("Volume", 0.5f);
  // A refused write returns false and leaves the earlier 0.5 in place.
  EXPECT_FALSE(prefs.SetFloat("Volume", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(prefs.SetFloat("Volume", std::numeric_limits<float>::infinity()));
  EXPECT_EQ(prefs.GetFloat("Volume"), 0.5f);
}

TEST(ScrambledCodec, Base64RoundTripsEveryTailLengthAndRefusesMalformedText) {
  std::string bytes;
  // Lengths 0 to 7 cover the empty input and the tails of 0, 1 and 2 bytes left after groups of
  // three. The bytes start at 0xF0, so sign extension of a negative char would show.
  for (int n = 0; n < 8; ++n) {
    auto back = ScrambledPrefs::Base64Decode(ScrambledPrefs::Base64Encode(bytes));
    ASSERT_TRUE(back) << n;
    EXPECT_EQ(*back, bytes) << n;
    bytes += char(0xF0 + n);
  }
  EXPECT_EQ(ScrambledPrefs::Base64Encode("Man"), "TWFu");
  EXPECT_EQ(ScrambledPrefs::Base64Encode("Ma"), "TWE=");
  // In order: length not a multiple of four, padding before data, too much padding, padding in the
  // middle, a space, and a character outside the alphabet.
  for (const char* bad : {"TWF", "TW=u", "T===", "TWE=TWFu", "TW u", "TWE*"})
    EXPECT_FALSE(ScrambledPrefs::Base64Decode(bad)) << bad;
}

}  // namespace
