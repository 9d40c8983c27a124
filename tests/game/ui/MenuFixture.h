#pragma once
// The game started straight into the menu scene, headless, on a quick simulated ad network, with
// helpers that tap UI elements through the real pointer path.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/level/LevelManager.h"
#include "game/ui/HomePanel.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"
#include "support/GameHarness.h"

namespace uitest {

inline bool WriteQuickAdSettings(const std::string& dir) {
  std::ofstream out(dir + "/settings.json");
  out << "{\"ads.network.loadDelaySeconds\": 0.2, \"ads.network.fillRate\": 1,"
         " \"ads.network.interstitialCloseSeconds\": 1, \"ads.network.rewardedSeconds\": 2,"
         " \"ads.delayInAds\": 1000}\n";
  return bool(out);
}

class MenuTest : public ::testing::Test {
 protected:
  explicit MenuTest(int width = 540, int height = 960)
      : written_(WriteQuickAdSettings(folder_.path())), h("game", width, height, folder_.path()) {}

  void SetUp() override {
    ASSERT_TRUE(written_);
    ASSERT_TRUE(h.ok()) << h.error();
    h.Seconds(0.5);
    ASSERT_NE(ui(), nullptr);
  }
  void TearDown() override { game::LevelManager::ResetLinks(); }

  game::UIManagerSystem* ui() { return game::UIManagerSystem::Existing(); }
  game::HomePanel* home() { return ui() ? ui()->GetPanel<game::HomePanel>() : nullptr; }
  game::LevelManager* levels() { return game::LevelManager::Registered(); }

  // A press and release over the element's centre, as the player makes it.
  void Tap(engine::GameObject* go) {
    ASSERT_NE(go, nullptr);
    auto* rt = go->GetComponent<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    engine::Vec2 at = rt->ScreenCenter();
    engine::Input::Inject({engine::PointerInput::Kind::Down, 0, at});
    h.Frames(1);
    engine::Input::Inject({engine::PointerInput::Kind::Up, 0, at});
    h.Frames(2);
  }
  template <class C>
  void Tap(const engine::Handle<C>& c) {
    ASSERT_TRUE(c);
    Tap(c->gameObject());
  }

  pttest::TempFolder folder_;
  bool written_;
  pttest::GameHarness h;
};

}  // namespace uitest
