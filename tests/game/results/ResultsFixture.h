#pragma once
// The real game scene (panel manager, level manager, advertising services on the simulated network)
// with the result screen driven as the level manager drives it: the frontier moves, then ShowResult.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/HomeScreen.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "game/ads/SimulatedAdScreen.h"
#include "game/ads/VellBridge.h"
#include "game/core/EventDispatcher.h"
#include "game/data/AnalyticsSink.h"
#include "game/data/SaverData.h"
#include "game/data/Tracking.h"
#include "game/level/LevelManager.h"
#include "game/ui/NewResultPanel.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"
#include "support/GameHarness.h"

namespace resultstest {

using game::SaverData;

struct RecordingSink : game::AnalyticsSink {
  std::vector<std::string> names;
  void LogEvent(const std::string& name, const game::AnalyticsParameters&) override { names.push_back(name); }
  bool Has(const std::string& n) const {
    for (const auto& s : names)
      if (s == n) return true;
    return false;
  }
};

// fillRate 1: every video loads; 0: none ever does.
inline bool WriteAdSettings(const std::string& dir, double fillRate) {
  std::ofstream out(dir + "/settings.json");
  out << R"({ "ads.network.loadDelaySeconds": 0.5, "ads.network.fillRate": )" << fillRate << R"(,
              "ads.network.interstitialCloseSeconds": 2, "ads.network.rewardedSeconds": 3,
              "ads.delayInAds": 1000 })";
  return bool(out);
}

inline std::string ShotPath(const std::string& name) {
  const std::string dir = std::string(PT_BINARY_DIR) + "/screenshots/results";
  std::filesystem::create_directories(dir);
  return dir + "/" + name + ".png";
}

class ResultsTest : public ::testing::Test {
 protected:
  explicit ResultsTest(double fillRate = 1)
      : written_(WriteAdSettings(folder_.path(), fillRate)), h("game", 540, 960, folder_.path()) {}

  void SetUp() override {
    ASSERT_TRUE(written_);
    ASSERT_TRUE(h.ok()) << h.error();
    game::Tracking::SetSink(&sink);
    h.Frames(5);
    ASSERT_NE(game::UIManagerSystem::Instance(), nullptr);
    ASSERT_NE(manager(), nullptr);
  }
  void TearDown() override { game::Tracking::SetSink(nullptr); }

  game::LevelManager* manager() { return game::LevelManager::Instance(); }
  game::UIManagerSystem* ui() { return game::UIManagerSystem::Instance(); }

  // Level `number` (as the player counts) decided as the level manager decides it, then its result screen.
  // frontier: the frontier before the level (number - 1 plays the frontier level).
  game::NewResultPanel* Finish(int number, bool win, int frontier = -1) {
    if (frontier < 0) frontier = number - 1;
    SaverData::SetLevelUnlocked(frontier);
    SaverData::SetLevel(number - 1);
    manager()->currentLevel = number - 1;
    manager()->ChangeIQ(win);
    ui()->ShowResult(game::EventKey::ShowResult(SaverData::LevelUnlocked(), win, false, 30, false));
    game::NewResultPanel* panel = ui()->GetPanel<game::NewResultPanel>();
    h.Seconds(0.4);  // the card pops in and the menus unlock
    return panel;
  }

  static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
  static std::string TextOf(const engine::Text* t) { return t ? t->Displayed() : std::string("<none>"); }

  // A real tap (down, a frame, up) at the centre of a widget.
  void Tap(const engine::Component* widget) { ASSERT_TRUE(h.TapWidget(widget)); }

  game::SimulatedAdNetwork* network() {
    game::HomeScreen* home = game::HomeScreen::Registered();
    return home ? home->AdNetwork() : nullptr;
  }
  bool WaitForVideo() {
    return h.FramesUntil([] { return game::VellBridge::IsRewardAdsAvaialble(); }, 60 * 4) >= 0;
  }
  // Taps the button, watches the video to the end and closes it.
  void WatchVideoFrom(const engine::Component* button) {
    ASSERT_TRUE(WaitForVideo());
    Tap(button);
    ASSERT_NE(network(), nullptr);
    ASSERT_NE(network()->Screen(), nullptr) << "the video is on screen";
    h.Seconds(3.2);
    if (game::SimulatedAdScreen* s = network()->Screen()) Tap(s->closeButton.Get());
    h.Frames(2);
  }

  pttest::TempFolder folder_;
  bool written_;
  pttest::GameHarness h;
  RecordingSink sink;
};

}  // namespace resultstest
