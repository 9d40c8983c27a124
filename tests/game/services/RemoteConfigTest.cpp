/*
 * Checks how remote values are read as text, number or switch, where they come from, and when
 * asynchronous reads are delivered. A value is looked up in the settings under the prefix
 * "remote." first and in the registered defaults second, and ParseRemoteData turns its text into
 * the type asked for. Asynchronous reads wait until the config is marked available and are then
 * run by a step of the engine. The last test follows one such switch through to the hero skin that
 * the saved data answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/core/Log.h"
#include "game/core/Excutor.h"
#include "game/data/LivesHooks.h"
#include "game/data/RemoteConfig.h"

namespace services_test {

using game::ParseRemoteData;
using game::RemoteConfig;

// The ReadsAs flags tell a real zero or false from the fallback, which the value alone cannot do:
// "FALSE" reads as a switch, "abc" does not, and both answer false.
TEST(ParseRemoteData, ReadsEachTypeOrFallsBackToZero) {
  struct Row {
    const char* text;
    bool isBool, b;
    bool isDouble;
    double d;
    bool isLong;
    int64_t l;
  };
  // "1" and "0" read as all three types, other whole numbers only as numbers. "2.5" is no long and
  // is not rounded to one. The twenty-digit number exceeds 64 bits, so it reads as a double only.
  // "12x" is refused as a whole rather than read as 12, and "nan" is not taken as a number.
  for (const Row& r : {Row{"true", true, true, false, 0, false, 0}, Row{"FALSE", true, false, false, 0, false, 0},
                       Row{"1", true, true, true, 1, true, 1}, Row{"0", true, false, true, 0, true, 0},
                       Row{"42", false, false, true, 42, true, 42}, Row{"-7", false, false, true, -7, true, -7},
                       Row{"2.5", false, false, true, 2.5, false, 0}, Row{"abc", false, false, false, 0, false, 0},
                       Row{"", false, false, false, 0, false, 0}, Row{"12x", false, false, false, 0, false, 0},
                       Row{"99999999999999999999", false, false, true, 1e20, false, 0},
                       Row{"nan", false, false, false, 0, false, 0}}) {
    ParseRemoteData v(r.text);
    EXPECT_EQ(v.StringValue(), r.text);
    EXPECT_EQ(v.ReadsAsBool(), r.isBool) << r.text;
    EXPECT_EQ(v.BooleanValue(), r.b) << r.text;
    EXPECT_EQ(v.ReadsAsDouble(), r.isDouble) << r.text;
    EXPECT_DOUBLE_EQ(v.DoubleValue(), r.d) << r.text;
    EXPECT_EQ(v.ReadsAsLong(), r.isLong) << r.text;
    EXPECT_EQ(v.LongValue(), r.l) << r.text;
  }
}

TEST_F(ServicesFixture, DefaultsAnswerAndTheFirstRegistrationStays) {
  // A name with neither a setting nor a default answers the zero value of the type asked for.
  EXPECT_FALSE(RemoteConfig::GetBool("nothing"));
  EXPECT_EQ(RemoteConfig::GetLong("nothing"), 0);
  EXPECT_EQ(RemoteConfig::GetDouble("nothing"), 0.0);
  EXPECT_EQ(RemoteConfig::GetString("nothing"), "");

  RemoteConfig::AddDefault("remote", false);
  // The second registration of a name is ignored, so the switch stays false.
  RemoteConfig::AddDefault("remote", true);
  EXPECT_FALSE(RemoteConfig::GetBool("remote"));

  RemoteConfig::AddDefault(game::FireBaseConfigConstants::MaxLives, 5);
  RemoteConfig::AddDefault("ratio", 0.25);
  RemoteConfig::AddDefault(game::FireBaseConfigConstants::Scenary, game::FireBaseConfigConstants::Scenary0);
  // Too large for 32 bits, so a narrowing anywhere on the way would show.
  RemoteConfig::AddDefault("big", int64_t(1) << 40);
  // Read back by literal name, which pins the text behind the constants as well as the value.
  EXPECT_EQ(RemoteConfig::GetLong("Max_Life"), 5);
  EXPECT_DOUBLE_EQ(RemoteConfig::GetDouble("ratio"), 0.25);
  EXPECT_EQ(RemoteConfig::GetString("Scenary"), "Scenary_0");
  EXPECT_EQ(RemoteConfig::GetLong("big"), int64_t(1) << 40);
  EXPECT_TRUE(RemoteConfig::HasDefault("ratio"));
}

TEST_F(ServicesFixture, SettingsFileValuesWinOverDefaults) {
  RemoteConfig::AddDefault("Max_Life", 5);
  engine::Settings::Set("remote.Max_Life", 7);
  // This name has no default, so a value in the settings is enough by itself.
  engine::Settings::Set("remote.flag", true);
  EXPECT_EQ(RemoteConfig::GetLong("Max_Life"), 7);
  EXPECT_TRUE(RemoteConfig::GetBool("flag"));
}

TEST_F(ServicesFixture, UnreadableValueIsReportedAndAnswersZero) {
  engine::Settings::Set("remote.Max_Life", "lots");
  engine::LogCapture log;
  // A value that is present but unreadable does not fall back to anything else: it answers zero
  // and logs an error.
  EXPECT_EQ(RemoteConfig::GetLong("Max_Life"), 0);
  EXPECT_FALSE(RemoteConfig::GetBool("Max_Life"));
  EXPECT_TRUE(log.Contains("[FIREBASE-Remote] ", engine::LogLevel::Error));
  // Emptied so that the errors logged above cannot be mistaken for one about the absent name.
  log.Clear();
  EXPECT_FALSE(RemoteConfig::GetBool("absent"));  // missing is not an error
  EXPECT_FALSE(log.Contains("[FIREBASE-Remote] "));
}

TEST_F(ServicesFixture, AsyncReadsWaitForAvailabilityThenRunOnTheMainLoop) {
  // Queued callbacks are expected to run during engine steps, so the executor is created before
  // any read is requested.
  game::Excutor::EnsureCreated();
  RemoteConfig::AddDefault("Max_Life", 5);
  RemoteConfig::Instance().Preload();
  std::vector<std::string> got;
  auto& rc = RemoteConfig::Instance();
  rc.GetLongAsync("Max_Life", [&](int64_t v) { got.push_back("long " + std::to_string(v)); });
  rc.GetBoolAsync("Max_Life", [&](bool v) { got.push_back(v ? "bool true" : "bool false"); });
  // A read without a callback is accepted but not queued, which is why only two are pending below.
  rc.GetStringAsync("Max_Life", nullptr);
  for (int i = 0; i < 3; ++i) engine.Step(0.1);
  EXPECT_FALSE(rc.IsAvailable());
  EXPECT_TRUE(got.empty());  // nothing on desktop makes the remote side available
  EXPECT_EQ(rc.PendingCallbacks(), 2u);

  rc.SetAvailable(true);
  EXPECT_TRUE(got.empty());  // queued, not called inline
  engine.Step(0.1);
  // Both run in one step, in the order they were requested. The text "5" is no switch, so the bool
  // read delivers its fallback, false.
  EXPECT_EQ(got, (std::vector<std::string>{"long 5", "bool false"}));
  // Once the config is available, a new read needs only the next step.
  rc.GetDoubleAsync("Max_Life", [&](double v) { got.push_back("double " + std::to_string(int(v))); });
  engine.Step(0.1);
  EXPECT_EQ(got.back(), "double 5");
}

TEST_F(ServicesFixture, RemoteSwitchPicksTheRemoteSkinOnlyWhenOn) {
  RemoteConfig::AddDefault("remote", false);
  // The skin choice reaches the config through a hook, which must be connected once Preload has
  // run.
  RemoteConfig::Instance().Preload();
  EXPECT_TRUE(game::LivesHooks::RemoteSwitchConnected());
  const int ownSkin = game::SaverData::CurrentSkinHeroSelect();
  EXPECT_NE(ownSkin, game::SaverData::kRemoteSkin);
  // The key is the prefix followed by a switch that is itself called "remote". The skin follows
  // each change at once, so the answer must not be cached between calls.
  engine::Settings::Set("remote.remote", true);
  EXPECT_EQ(game::SaverData::CurrentSkinHeroSelect(), game::SaverData::kRemoteSkin);
  engine::Settings::Set("remote.remote", false);
  EXPECT_EQ(game::SaverData::CurrentSkinHeroSelect(), ownSkin);
}

}  // namespace services_test
