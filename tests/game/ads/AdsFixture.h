#pragma once
// A booted game with the advertising services in place, on a network that answers quickly and always
// fills unless a test says otherwise.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsServices.h"
#include "game/ads/GoogleAdMobController.h"
#include "game/ads/HomeScreen.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "engine/ui/Text.h"
#include "game/ads/SimulatedAdScreen.h"
#include "game/ads/VellBridge.h"
#include "game/ads/admanager.h"
#include "game/core/LogoScene.h"
#include "game/level/LevelManager.h"
#include "support/GameHarness.h"

namespace adstest {

using Format = game::SimulatedAdNetwork::Format;

// Settings for the run, written as the player's override file before the game boots (the services read
// them when they wake). Values are JSON text.
using SettingList = pttest::SettingList;

inline bool WriteSettings(const std::string& dir, const SettingList& extra) {
  SettingList all = {{"ads.network.loadDelaySeconds", "0.5"}, {"ads.network.fillRate", "1"},
                     {"ads.network.interstitialCloseSeconds", "2"}, {"ads.network.rewardedSeconds", "5"},
                     {"ads.delayInAds", "10"}};
  all.insert(all.end(), extra.begin(), extra.end());
  return pttest::WriteSettingsOverride(dir, all);
}

// The real boot (logo scene) with the advertising services it puts in place.
class AdsTest : public ::testing::Test {
 protected:
  explicit AdsTest(const SettingList& extra = {})
      : written_(WriteSettings(folder_.path(), extra)), h("", 540, 960, folder_.path()) {}

  void SetUp() override {
    ASSERT_TRUE(written_);
    ASSERT_TRUE(h.ok()) << h.error();
    // The adapter starts on the next frame and the network is ready one later; then the loads answer.
    h.Seconds(1.0);
    ASSERT_NE(game::HomeScreen::Registered(), nullptr);
  }
  void TearDown() override {
    engine::Device::SetNetworkReachable(true);
    game::LevelManager::ResetLinks();
    game::LogoScene::Ads() = {};
  }

  game::SimulatedAdNetwork& net() { return *game::HomeScreen::Registered()->AdNetwork(); }
  game::HomeScreen& adapter() { return *game::HomeScreen::Registered(); }
  game::GoogleAdMobController& controller() { return *game::GoogleAdMobController::Registered(); }
  game::SimulatedAdScreen* screen() { return net().Screen(); }

  // A real tap on the close button (pointer down and up over it), as the player makes it.
  void TapClose() {
    ASSERT_NE(screen(), nullptr);
    ASSERT_TRUE(screen()->IsCloseVisible());
    auto* rt = screen()->closeButton->gameObject()->GetComponent<engine::RectTransform>();
    engine::Vec2 at = rt->ScreenCenter();
    engine::Input::Inject({engine::PointerInput::Kind::Down, 0, at});
    h.Frames(1);
    engine::Input::Inject({engine::PointerInput::Kind::Up, 0, at});
    h.Frames(2);
  }

  pttest::TempFolder folder_;
  bool written_;
  pttest::GameHarness h;
};

}  // namespace adstest
