#pragma once
// A level scene with the in-level bar on a canvas of its own (the panel manager is not in this scene),
// the real advertising services on a network that fills quickly, and a sink that records analytics.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/AnalyticsSink.h"
#include "game/data/Tracking.h"
#include "game/ui/IngameBottomPanel.h"
#include "game/ui/IngamePanel.h"
#include "game/ui/IngameProcess.h"
#include "game/ui/IngameTopPanel.h"
#include "game/ui/RippleButton.h"
#include "support/LevelHarness.h"

namespace hudtest {

struct RecordingSink : game::AnalyticsSink {
  std::vector<std::string> names;
  void LogEvent(const std::string& name, const game::AnalyticsParameters&) override { names.push_back(name); }
  bool Has(const std::string& n) const {
    for (const auto& s : names)
      if (s == n) return true;
    return false;
  }
};

inline bool WriteAdSettings(const std::string& dir) {
  std::ofstream out(dir + "/settings.json");
  out << R"({ "ads.network.loadDelaySeconds": 0.5, "ads.network.fillRate": 1,
              "ads.network.interstitialCloseSeconds": 2, "ads.network.rewardedSeconds": 3,
              "ads.delayInAds": 1000 })";
  return bool(out);
}

inline constexpr const char* kTemplate = "Prefabs/UI/IngamePanel/IngamePanel";

class HudTest : public ::testing::Test {
 protected:
  explicit HudTest(int width = 540, int height = 960)
      : written_(WriteAdSettings(folder_.path())), h(width, height, folder_.path()) {}

  void SetUp() override {
    ASSERT_TRUE(written_);
    ASSERT_TRUE(h.ok()) << h.error();
    game::Tracking::SetSink(&sink);
    engine::GameObject* canvas = engine::GameObject::Create("HudCanvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    engine::GameObject* go = engine::Resources::Instantiate(kTemplate, canvas);
    ASSERT_NE(go, nullptr);
    panel = go->GetComponent<game::IngamePanel>();
    ASSERT_NE(panel, nullptr);
    h.Frames(2);
  }
  void TearDown() override { game::Tracking::SetSink(nullptr); }

  game::IngameTopPanel* top() { return panel->topPanel.Get(); }
  game::IngameBottomPanel* bottom() { return panel->bottomPanel.Get(); }
  game::IngameProcess* slot(size_t i) { return top()->process.at(i).Get(); }
  static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

  // Plays level `number` (as the player counts) with the bar set up for it, as the panel manager does.
  void Play(int number) {
    ASSERT_TRUE(h.LoadLevel(number));
    panel->InitData(number - 1);
    h.Frames(2);
  }

  // A real tap (down, a frame, up) at the centre of a widget.
  void Tap(const engine::Component* widget) { ASSERT_TRUE(h.game().TapWidget(widget)); }

  pttest::TempFolder folder_;
  bool written_;
  pttest::LevelHarness h;
  RecordingSink sink;
  game::IngamePanel* panel = nullptr;
};

}  // namespace hudtest
