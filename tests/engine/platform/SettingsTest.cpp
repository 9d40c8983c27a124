/*
 * Loads small JSON files written by each test, and once the shipped one, and checks what the typed
 * getters answer. Load takes the defaults first and lays the override file over them; a getter
 * then gives the merged value, or the caller's default when the value is absent or does not fit
 * the type asked for. Settings is used through static calls, so its content outlasts a test, and
 * the fixture clears it after each one. Problems in the files do not stop the program, so the
 * tests look for them in the captured log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

using namespace engine;

namespace {

const std::string kShipped = std::string(PT_ASSETS_DIR) + "/Settings/settings.json";

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    defaults = dir / "defaults.json";
    overrides = dir / "override.json";
    Write(defaults, R"({"_doc": {"a": "doc"}, "a": "A", "n": 5, "keep": true})");
  }
  void TearDown() override { Settings::Clear(); }
  // The temporary stream closes at the end of the statement, so the file is complete before Load
  // reads it.
  static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

  testutil::TempDir dir;
  std::string defaults, overrides;
};

TEST_F(SettingsTest, ShippedDefaultsLoadAndEveryKeyIsDocumented) {
  LogCapture logs;
  // An empty override path means there is no override, and it must not be logged as an error.
  Settings::Load(kShipped, "");
  EXPECT_FALSE(logs.Contains("[Settings]", LogLevel::Error));
  // The name is looked up with "remote." in front: a later test sets "remote.Test" and reads it
  // back as "Test".
  EXPECT_EQ(Settings::RemoteSetting("Test", "unset"), "-1");
  EXPECT_EQ(Settings::RemoteSetting("Missing", "unset"), "unset");

  // The file is parsed directly because Settings does not expose "_doc" as a key.
  std::ifstream in(kShipped);
  auto doc = nlohmann::json::parse(in);
  ASSERT_TRUE(doc.contains("_doc") && doc["_doc"].is_object());
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key()[0] == '_') continue;
    EXPECT_TRUE(doc["_doc"].contains(it.key())) << it.key() << " has no line in _doc";
  }
}

TEST_F(SettingsTest, OverrideReplacesSingleKeys) {
  Write(overrides, R"({"a": "B", "n": 6})");
  LogCapture logs;
  Settings::Load(defaults, overrides);
  EXPECT_EQ(Settings::GetString("a"), "B");
  EXPECT_EQ(Settings::GetInt("n"), 6);
  EXPECT_TRUE(Settings::GetBool("keep"));
  EXPECT_FALSE(Settings::Has("_doc"));
  // Two keys, "a" and "n", are replaced; "keep" is not in the override and stays as the defaults
  // have it.
  EXPECT_TRUE(logs.Contains("overrides 2 keys"));

  // A later load starts over: nothing of the previous override lingers.
  Settings::Load(defaults, dir / "absent.json");
  EXPECT_EQ(Settings::GetString("a"), "A");
  EXPECT_EQ(Settings::GetInt("n"), 5);
}

// A key no setting has is not taken: it is named in a warning with the key it most likely meant.
TEST_F(SettingsTest, UnknownOverrideKeysAreNamedWithTheNearestKnownOne) {
  Write(defaults, R"({"web.caBundle": "", "web.timeoutSeconds": 15, "online.account.url": "x"})");
  struct Case {
    const char* text;
    const char* says;
  };
  // In turn: wrong letter case, a shortened name, an object where a flat key is needed, and a
  // nested path with wrong case. The last is joined with dots to 'online.account.URL' before the
  // nearest key is sought.
  const Case cases[] = {
      {R"({"web.cabundle": "/ca.pem"})", "'web.cabundle'; ignored (did you mean 'web.caBundle'?)"},
      {R"({"web.timeout": 3})", "did you mean 'web.timeoutSeconds'?"},
      {R"({"web": {"caBundle": "/ca.pem"}})", "'web' is an object, but keys are flat; ignored (write \"web.caBundle\" as one key)"},
      {R"({"online": {"account": {"URL": "y"}}})", "write \"online.account.url\" as one key, the nearest to 'online.account.URL'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Write(overrides, c.text);
    // A new capture for each case keeps a message from an earlier one from satisfying the checks.
    LogCapture logs;
    Settings::Load(defaults, overrides);
    EXPECT_TRUE(logs.Contains(c.says, LogLevel::Warning)) << (logs.Lines().empty() ? "" : logs.Lines()[0].text);
    EXPECT_TRUE(logs.Contains(overrides, LogLevel::Warning));
    EXPECT_TRUE(logs.Contains("overrides 0 keys"));
    // The default "unset" differs from the stored empty text, so this shows the key exists and
    // kept its value.
    EXPECT_EQ(Settings::GetString("web.caBundle", "unset"), "");
    EXPECT_EQ(Settings::GetString("online.account.url"), "x");
  }
}

TEST_F(SettingsTest, MalformedFilesAreLoggedByNameAndDefaultsStay) {
  struct Case {
    const char* name;
    const char* text;
  };
  // The first text breaks off after a complete "a": "B", yet that pair must not be taken. The
  // second is valid JSON but has no keys.
  const Case cases[] = {{"broken json", R"({"a": "B",)"}, {"not an object", R"(["a", "B"])"}, {"empty", ""}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(overrides, c.text);
    LogCapture logs;
    Settings::Load(defaults, overrides);
    EXPECT_TRUE(logs.Contains(overrides, LogLevel::Error));
    EXPECT_EQ(Settings::GetString("a"), "A");
    EXPECT_EQ(Settings::GetInt("n"), 5);
  }
}

TEST_F(SettingsTest, BrokenDefaultsStillTakeTheOverride) {
  Write(defaults, "{ nope");
  // With no defaults loaded there is no list of known keys to hold "a" against, so it is accepted
  // here, unlike an unknown key over good defaults.
  Write(overrides, R"({"a": "B"})");
  LogCapture logs;
  Settings::Load(defaults, overrides);
  EXPECT_TRUE(logs.Contains(defaults, LogLevel::Error));
  EXPECT_EQ(Settings::GetString("a"), "B");
  EXPECT_EQ(Settings::GetInt("n", -1), -1);

  logs.Clear();
  // A failed load also starts over: the "a" taken from the override before is gone.
  Settings::Load(dir / "missing.json", "");
  EXPECT_TRUE(logs.Contains("missing.json", LogLevel::Error));
  EXPECT_FALSE(Settings::Has("a"));
}

TEST_F(SettingsTest, TypedReadsOfEachJsonShape) {
  // Text counts as a number if all of it is one: "-1" reads as -1, while "12abc" gives the
  // default. An integer read does not round 2.5 and does not cut down 99999999999, which is beyond
  // int. A bool read takes true, 0 and "false", but not 7.
  Write(defaults, R"({
    "int": 7, "negstr": "-1", "float": 2.5, "fstr": "0.25", "t": true, "f0": 0, "sfalse": "false",
    "text": "hello", "obj": {"x": 1}, "huge": 99999999999, "junk": "12abc"
  })");
  Settings::Load(defaults, "");
  struct Case {
    const char* key;
    std::string asString;
    int asInt;
    float asFloat;
    bool asBool;
  };
  // Defaults below are "D", -9 and -9.5f; a bool read that does not apply is checked with both defaults.
  const Case cases[] = {
      {"int", "7", 7, 7.0f, false},          {"negstr", "-1", -1, -1.0f, false},
      {"float", "2.5", -9, 2.5f, false},     {"fstr", "0.25", -9, 0.25f, false},
      {"t", "true", -9, -9.5f, true},        {"f0", "0", 0, 0.0f, false},
      {"sfalse", "false", -9, -9.5f, false}, {"text", "hello", -9, -9.5f, false},
      {"obj", "D", -9, -9.5f, false},        {"huge", "99999999999", -9, 99999999999.0f, false},
      {"junk", "12abc", -9, -9.5f, false},   {"absent", "D", -9, -9.5f, false},
  };
  // For these keys a bool read must hand back whichever default it is given, so both are tried;
  // one alone could not be told from a real value.
  const std::set<std::string> boolMismatch = {"int", "negstr", "float", "fstr", "text", "obj", "huge", "junk",
                                              "absent"};
  for (auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Settings::GetString(c.key, "D"), c.asString);
    EXPECT_EQ(Settings::GetInt(c.key, -9), c.asInt);
    // The comparison allows a tiny difference, because a float cannot hold 99999999999 exactly.
    EXPECT_FLOAT_EQ(Settings::GetFloat(c.key, -9.5f), c.asFloat);
    if (boolMismatch.count(c.key)) {
      EXPECT_FALSE(Settings::GetBool(c.key, false));
      EXPECT_TRUE(Settings::GetBool(c.key, true));
    } else {
      // The default is the opposite of the expected answer, so falling back to it would fail.
      EXPECT_EQ(Settings::GetBool(c.key, !c.asBool), c.asBool);
    }
  }
}

TEST_F(SettingsTest, WrongTypeIsReportedOncePerKey) {
  Settings::Load(defaults, "");
  LogCapture logs;
  // "a" holds the text "A", so each of the three reads falls back, but just the first may log.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Settings::GetInt("a", 1), 1);
  EXPECT_EQ(logs.Count("'a'"), 1u);
}

TEST_F(SettingsTest, SetKeepsTheTypeGiven) {
  Settings::Load(defaults, "");
  // C++ prefers turning a character pointer into bool over building a std::string, so Set needs to
  // handle literals on purpose.
  Settings::Set("s", "text");  // a literal stays a string, not a bool
  Settings::Set("i", 12);
  Settings::Set("l", int64_t(40));
  Settings::Set("d", 0.5);
  Settings::Set("b", true);
  Settings::Set("remote.Test", std::string("3"));
  EXPECT_EQ(Settings::GetString("s"), "text");
  EXPECT_FALSE(Settings::GetBool("s", false));
  EXPECT_EQ(Settings::GetInt("i"), 12);
  EXPECT_EQ(Settings::GetInt("l"), 40);
  EXPECT_FLOAT_EQ(Settings::GetFloat("d"), 0.5f);
  EXPECT_TRUE(Settings::GetBool("b"));
  EXPECT_EQ(Settings::RemoteSetting("Test", "-1"), "3");
}

}  // namespace
