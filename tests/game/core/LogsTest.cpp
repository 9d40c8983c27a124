/*
 * Checks placeholder formatting, the switch that silences ordinary log lines, and the internet
 * check that follows the device state. The switch test compares what a LogCapture received with
 * LogEnable off and then on. LogEnable and reachability are shared settings, so the tests that
 * change them leave them on at the end.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "CoreFixture.h"
#include "engine/core/Log.h"
#include "game/core/Logs.h"
#include "game/core/Network.h"
#include "engine/platform/Device.h"

using game::Logs;

namespace game_test {

TEST(LogsFormat, FillsNumberedPlaceholdersAndKeepsTheRest) {
  struct Case {
    const char* format;
    std::string expected;
  };
  const Case cases[] = {
      {"{0} and {1}", "a and 2"},
      {"{1}{0}{1}", "2a2"},
      {"{2} stays", "{2} stays"},   // no such argument
      {"{x} {} {", "{x} {} {"},     // not placeholders
      {"{{0}} {0}", "{0} a"},       // doubled braces are literal
  };
  // Index 0 is "a" and index 1 is 2, so {2} has no argument and stays as written.
  for (const Case& c : cases) EXPECT_EQ(Logs::Format(c.format, "a", 2), c.expected) << c.format;
  EXPECT_EQ(Logs::Format("KeepAlive={0}", true), "KeepAlive=True");
}

class LogsSwitches : public CoreFixture {};

TEST_F(LogsSwitches, DebugAndWarningsFollowTheSwitchErrorsAlwaysGoOut) {
  engine::LogCapture capture;
  Logs::Settings::LogEnable = false;
  Logs::Log("quiet");
  Logs::LogWarning("quiet warning");
  Logs::LogFormat("quiet {0}", 1);
  // The second argument forces the line past the switch, and the colour wraps its text in a tag.
  Logs::Log("forced", true, Logs::Color::Green);
  Logs::LogError("always");
  Logs::LogErrorFormat("always {0}", 2);
  Logs::LogException(std::runtime_error("thrown"));
  std::vector<std::pair<engine::LogLevel, std::string>> got;
  for (auto& l : capture.Lines()) got.emplace_back(l.level, l.text);
  using L = engine::LogLevel;
  // Comparing the whole list also proves that the three quiet calls left no line.
  EXPECT_EQ(got, (std::vector<std::pair<L, std::string>>{{L::Debug, "<color=Green>forced</color>"},
                                                         {L::Error, "always"},
                                                         {L::Error, "always 2"},
                                                         {L::Error, "[Exception] thrown"}}));
  capture.Clear();
  Logs::Settings::LogEnable = true;
  auto* go = engine::GameObject::Create("Hud");
  // An object passed first has its name added after the text.
  Logs::LogWarningFormat(go, "[Menu] {0} is not assign", "button");
  EXPECT_TRUE(capture.Contains("[Menu] button is not assign ('Hud')", engine::LogLevel::Warning));
}

TEST(NetworkReachability, FollowsTheDevice) {
  engine::Device::SetNetworkReachable(false);
  EXPECT_FALSE(game::Network::IsInternetAvaiable());
  engine::Device::SetNetworkReachable(true);
  EXPECT_TRUE(game::Network::IsInternetAvaiable());
}

}  // namespace game_test
