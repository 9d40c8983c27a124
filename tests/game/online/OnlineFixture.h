#pragma once
// The booted game (headless, its own data folder and device id) with the stand-ins running and the
// online settings pointed at them. Boot made its online services before the stand-ins ran, with the
// default settings: they are dropped, and each test adds the components it needs to one kept object.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/Browser.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "game/online/FireBaseDatabaseController.h"
#include "game/online/LeaderboardManager.h"
#include "game/online/OnlineServices.h"
#include "game/online/PlayfabGameController.h"
#include "game/online/TimeCashOutMnager.h"
#include "game/online/TimeManger.h"
#include "game/online/ZBDLoginController.h"
#include "support/GameHarness.h"
#include "tools/DevServersFixture.h"

namespace onlinetest {

using devtest::json;

class OnlineTest : public devtest::DevServersTest {
 protected:
  static constexpr const char* kRedirect = "pintower://zbd/login";

  static void SetUpTestSuite() {
    // Cooldown times are read in the device's zone: fix it so the expected texts are plain UTC.
    setenv("TZ", "UTC", 1);
    tzset();
    devtest::DevServersTest::SetUpTestSuite();
  }

  void SetUp() override {
    devtest::DevServersTest::SetUp();
    ASSERT_TRUE(h.ok()) << h.error();
    if (game::OnlineServices* boot = game::OnlineServices::Instance()) {
      bootMadeServices = true;
      engine::Destroy(boot->gameObject());
      h.Frames(1);
    }
    PointAtStandIns();
    previousHook_ = engine::Browser::SetOpenHook([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    engine::Browser::SetOpenHook(previousHook_);
    engine::Device::SetClockOverride(std::nullopt);
    devtest::DevServersTest::TearDown();
  }

  void PointAtStandIns() {
    engine::Settings::Set("online.account.url", servers_->AccountUrl());
    engine::Settings::Set("online.account.titleId", "PT000");
    engine::Settings::Set("online.payout.url", servers_->PayoutUrl());
    engine::Settings::Set("online.payout.clientId", "pintower-local");
    engine::Settings::Set("online.payout.redirectUrl", kRedirect);
    engine::Settings::Set("online.database.url", servers_->DatabaseUrl());
    engine::Settings::Set("online.worldTime.url", servers_->WorldTimeUrl());
  }

  // Frames and real time until pred holds (replies come from other threads); false after `seconds`.
  template <class Pred>
  bool Until(Pred pred, double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine::WebRequests::WaitIdle(0.01);
      h.Frames(1);
    }
    return true;
  }
  // Everything in flight answered and handled.
  void Settle() {
    for (int i = 0; i < 3; ++i) {
      engine::WebRequests::WaitIdle(10);
      h.Frames(2);
    }
  }

  engine::GameObject* Services() {
    if (!services_) services_ = engine::GameObject::Create("OnlineServices");
    return services_;
  }
  game::PlayfabGameController* Account(bool wantLeaderboard = false) {
    auto* c = Services()->AddComponent<game::PlayfabGameController>();
    c->WannaUseLeaderboard = wantLeaderboard;
    return c;
  }
  // The account controller started and logged in.
  game::PlayfabGameController* LoggedInAccount() {
    auto* c = Account();
    EXPECT_TRUE(Until([&] { return c->IsLoggedIn(); })) << "login did not finish";
    Settle();
    return c;
  }
  game::ZBDLoginController* Payout() { return Services()->AddComponent<game::ZBDLoginController>(); }

  // The stand-in's account of this device (made by a blocking login when missing).
  Player DevicePlayer() { return Login(engine::Device::DeviceId()); }
  void SetBalances(const Player& p, int64_t points, int64_t redeemedToday) {
    ASSERT_TRUE(servers_->store().SetBalances(p.playfabId, points, redeemedToday, Today()));
  }

  engine::Preferences& prefs() { return engine::Preferences::Main(); }

  pttest::GameHarness h{"none"};
  bool bootMadeServices = false;
  std::vector<std::string> opened;
  engine::GameObject* services_ = nullptr;

 private:
  engine::Browser::Hook previousHook_;
};

}  // namespace onlinetest
