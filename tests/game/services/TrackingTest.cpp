/*
 * Checks how game actions become analytics events, both through the Tracking instance and through
 * the static Events functions. Calls go to the sink the fixture installed, which keeps names and
 * parameters in order for the tests to compare. Two tests replace that sink, one with none and one
 * with a sink that throws, and read the outcome from a log capture instead. The enum-to-text
 * conversion is tested without the fixture, as it needs neither sink nor store.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "ServicesFixture.h"
#include "engine/core/Log.h"
#include "game/data/Events.h"
#include "game/data/FireBaseConfigConstants.h"
#include "game/data/Tracking.h"

namespace services_test {

using game::Events;
using game::Tracking;

TEST_F(ServicesFixture, EachOperationNamesItsEvent) {
  // The ad events take their level from this stored value: with 9 stored, the giftbox row ends in
  // 9 and the x5coin row in 10.
  game::SaverData::SetLevelUnlocked(9);
  auto& t = Tracking::Instance();
  struct Row {
    std::function<void()> call;
    const char* name;
  };
  // Level arguments count from 0 and event names from 1, so SkipLevel(11) gives skip_level_12. The
  // 7 passed to UnlockContent does not show in the name.
  const Row rows[] = {
      {[&] { t.StartLevel(0); }, "start_level_1"},
      {[&] { t.FinishLevel(4, true); }, "finish_level_5"},
      {[&] { t.FinishLevel(4, false); }, "lose_level_5"},
      {[&] { t.SkipLevel(11); }, "skip_level_12"},
      {[&] { t.AdWatch(game::ContentVideo::x5coin, 1, true); }, "x5coin_level_10"},
      {[&] { t.AdWatch(game::ContentVideo::giftbox, 0, true); }, "gift_level_9"},
      {[&] { t.AdWatch(game::ContentVideo::rewardLife, 0, false); }, "reward"},
      {[&] { t.AdWatch(game::ContentVideo::freecoin, 3, false); }, "reward_shop"},
      {[&] { t.UnlockContent(7, game::ContentUnlockName::ImmuneHeart); }, "content_unlock_immune_heart"},
      {[&] { t.UnlockContent(7, std::string(game::ContentUnlockName::Pet) + "_2"); }, "content_unlock_pet_2"},
  };
  for (const Row& r : rows) {
    sink.events.clear();
    r.call();
    // A fatal check, because the next line indexes the first event.
    ASSERT_EQ(sink.events.size(), 1u) << r.name;
    EXPECT_EQ(sink.events[0].name, r.name);
  }
  sink.events.clear();
  t.FinishLevel(4, false);
  EXPECT_EQ(sink.Param(0, game::EventLogParam::level), "5");
  EXPECT_EQ(sink.Param(0, game::EventLogParam::result), "lose");

  sink.events.clear();
  t.ExampleLogAds("home");
  ASSERT_EQ(sink.events.size(), 1u);
  EXPECT_EQ(sink.Param(0, "position"), "home");
  EXPECT_EQ(sink.Param(0, "type"), "interstitial");
}

TEST_F(ServicesFixture, WarmUpAndScenarioSendNothing) {
  Tracking::Instance().Preload();
  Tracking::Instance().SendType(game::FireBaseConfigConstants::Scenary2);
  EXPECT_TRUE(sink.events.empty());
}

TEST_F(ServicesFixture, WithoutASinkEventsAreDebugLines) {
  Tracking::SetSink(nullptr);
  // The capture must exist before the call whose line it is to hold.
  engine::LogCapture log;
  Tracking::Instance().StartLevel(2);
  EXPECT_TRUE(log.Contains("[Tracking] start_level_3 {level=3}", engine::LogLevel::Debug));
}

struct ThrowingSink : game::AnalyticsSink {
  void LogEvent(const std::string&, const game::AnalyticsParameters&) override {
    throw std::runtime_error("offline");
  }
};

TEST_F(ServicesFixture, AFailingSinkIsReportedNotPassedOn) {
  ThrowingSink bad;
  // The sink is held by address and this one is a local, so nothing may send an event between the
  // end of the test body and the fixture's destructor, which resets the sink.
  Tracking::SetSink(&bad);
  engine::LogCapture log;
  EXPECT_NO_THROW(Tracking::Instance().StartLevel(0));
  EXPECT_TRUE(log.Contains("[Tracking] event start_level_1 was not logged: offline", engine::LogLevel::Error));
  // Events catches the same exception on its own path, with a different message.
  EXPECT_NO_THROW(Events::LogScreen(Events::Screen::Home));
  EXPECT_TRUE(log.Contains("Error when LogEvent firebase offline", engine::LogLevel::Error));
}

TEST(Events, FastToStringIsLowerCaseWithUnderscores) {
  EXPECT_EQ(Events::FastToString(Events::Screen::GamePlay), "game_play");
  EXPECT_EQ(Events::FastToString(Events::Screen::Setting), "setting");
  EXPECT_EQ(Events::FastToString(Events::Category::Trading), "trading");
  EXPECT_EQ(Events::FastToString(Events::Currency::Usd), "usd");
  EXPECT_EQ(Events::FastToString(Events::Currency::Crystal), "crystal");
  engine::LogCapture log;
  // A value outside the enum comes back as its decimal number, and the log names the enum to
  // extend.
  EXPECT_EQ(Events::FastToString(static_cast<Events::Category>(42)), "42");
  EXPECT_TRUE(log.Contains("Please set FastToString of Category enum 42 "));
  EXPECT_EQ(Events::FastToString(static_cast<Events::Screen>(-1)), "-1");
  EXPECT_TRUE(log.Contains("Please set FastToString of Screen enum -1 "));
}

TEST_F(ServicesFixture, EconomyEventsCarryTheirNames) {
  Events::LogEarnCurrency(Events::Currency::Coin, 30, Events::Category::Currency);
  Events::LogSpendCurrency(Events::Currency::Coin, 500, Events::Category::Skin, "hero_3");
  ASSERT_EQ(sink.events.size(), 2u);
  EXPECT_EQ(sink.events[0].name, "earn_virtual_currency");
  EXPECT_EQ(sink.Param(0, "currency"), "coin");
  EXPECT_EQ(sink.Param(0, "value"), "30");
  EXPECT_EQ(sink.events[1].name, "spend_virtual_currency");
  EXPECT_EQ(sink.Param(1, "category"), "skin");
  EXPECT_EQ(sink.Param(1, "item"), "hero_3");
}

}  // namespace services_test
