#pragma once
// The real game booted to its menu scene, on a simulated ad network that loads in half a second and
// pays after one second of video, with helpers to tap widgets through the real pointer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/HomeScreen.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "game/ads/SimulatedAdScreen.h"
#include "game/ads/VellBridge.h"
#include "game/core/LogoScene.h"
#include "game/data/ActionGiftLevel.h"
#include "game/data/CountDownManager.h"
#include "game/data/SaverData.h"
#include "game/level/LevelManager.h"
#include "game/ui/AnnouncePopup.h"
#include "game/ui/UIManagerSystem.h"
#include "support/GameHarness.h"

namespace livesui {

using SettingList = pttest::SettingList;

inline bool WriteSettings(const std::string& dir, const SettingList& extra) {
  SettingList all = {{"ads.network.loadDelaySeconds", "0.5"}, {"ads.network.fillRate", "1"},
                     {"ads.network.interstitialCloseSeconds", "1"}, {"ads.network.rewardedSeconds", "1"},
                     {"ads.delayInAds", "1000"}};
  all.insert(all.end(), extra.begin(), extra.end());
  return pttest::WriteSettingsOverride(dir, all);
}

class LivesUiTest : public ::testing::Test {
 protected:
  explicit LivesUiTest(const SettingList& extra = {})
      : written_(WriteSettings(folder_.path(), extra)), h("", 540, 960, folder_.path()) {}

  void SetUp() override {
    ASSERT_TRUE(written_);
    ASSERT_TRUE(h.ok()) << h.error();
    ASSERT_GE(h.FramesUntil([&] { return h.activeScene() == 1; }, 60 * 14), 0) << "the menu scene never loaded";
    h.Seconds(1.0);
    hooksAtBoot = bool(game::ActionGiftLevel::showAnnounceGift) && bool(game::ActionGiftLevel::showImmune);
    // A test that cleared the hooks must not take the rest down with it.
    game::AnnouncePopup::ConnectGiftHooks();
  }
  void TearDown() override {
    engine::Device::SetNetworkReachable(true);
    game::LevelManager::ResetLinks();
    game::LogoScene::Ads() = {};
  }

  game::UIManagerSystem& ui() { return *game::UIManagerSystem::Instance(); }
  game::SimulatedAdNetwork* net() {
    auto* screen = game::HomeScreen::Registered();
    return screen ? screen->AdNetwork() : nullptr;
  }
  game::SimulatedAdScreen* adScreen() { return net() ? net()->Screen() : nullptr; }
  bool VideoReady() { return game::VellBridge::IsRewardAdsAvaialble(); }

  // A real tap at the centre of a widget: pointer down, a frame, pointer up.
  void Tap(engine::Component* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->gameObject()->activeInHierarchy()) << widget->gameObject()->name() << " is hidden";
    auto* rt = widget->gameObject()->GetComponent<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    const engine::Vec2 at = rt->ScreenCenter();
    engine::Input::Inject({engine::PointerInput::Kind::Down, 0, at});
    h.Frames(1);
    engine::Input::Inject({engine::PointerInput::Kind::Up, 0, at});
    h.Frames(2);
  }

  static std::string Shown(const engine::Text* t) { return t ? t->Displayed() : std::string("<none>"); }
  static bool Visible(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool Visible(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

  // The player's hearts as the store would give them after a restart.
  static int StoredHeart() {
    game::SaverData::LoadPlayerInfo();
    return game::SaverData::Player().heart;
  }

  bool hooksAtBoot = false;  // the gift actions' popups were plugged in by the boot itself
  pttest::TempFolder folder_;
  bool written_;
  pttest::GameHarness h;
};

}  // namespace livesui
