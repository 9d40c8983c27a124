#pragma once
// The whole game as a player meets it: booted headless into the home on a quick simulated ad network,
// driven only by pointer taps on the real buttons and on the pins (world points aimed through the main
// camera). One LoopGame is one run of the game; a test may start several in turn, never two at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/HomeScreen.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "game/ads/SimulatedAdScreen.h"
#include "game/ads/VellBridge.h"
#include "game/data/SaverData.h"
#include "game/level/LevelManager.h"
#include "game/ui/HomePanel.h"
#include "game/ui/NewResultPanel.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"
#include "support/GameHarness.h"

namespace looptest {

using game::SaverData;

// Pin points of the shipped levels (world units), as the level tool prints them.
constexpr engine::Vec2 kLevel1Pin{0.9f, 1.43f};  // the pin under the hero
constexpr engine::Vec2 kLevel3Gate{-0.6f, -2.285f};  // pulled first, it lets the goblin out to an unarmed hero
constexpr engine::Vec2 kLevel4GoblinGate{0.9f, 0.28f};
constexpr engine::Vec2 kLevel5HeroPin{-1, 1.43f};

constexpr float kRewardedSeconds = 2;

// fillRate 1: every advertisement loads; 0: none ever does.
inline bool WriteSettings(const std::string& dir, double fillRate) {
  std::ofstream out(dir + "/settings.json");
  out << "{\"ads.network.loadDelaySeconds\": 0.2, \"ads.network.fillRate\": " << fillRate << ","
         " \"ads.network.interstitialCloseSeconds\": 1, \"ads.network.rewardedSeconds\": "
      << kRewardedSeconds << ", \"ads.delayInAds\": 1000}\n";
  return bool(out);
}

inline std::string ShotPath(const std::string& name) {
  const std::string dir = std::string(PT_BINARY_DIR) + "/screenshots/loop";
  std::filesystem::create_directories(dir);
  return dir + "/" + name + ".png";
}

class LoopGame {
 public:
  // scene "" boots through the logo as the game does; "game" starts in the menu scene at once.
  explicit LoopGame(const std::string& scene = "game", int width = 540, int height = 960, double fillRate = 1)
      : written(WriteSettings(folder.path(), fillRate)), h(scene, width, height, folder.path()) {}

  game::UIManagerSystem* ui() { return game::UIManagerSystem::Existing(); }
  game::HomePanel* home() { return ui() ? ui()->GetPanel<game::HomePanel>() : nullptr; }
  game::LevelManager* levels() { return game::LevelManager::Registered(); }
  game::NewResultPanel* result() { return ui() ? ui()->GetPanel<game::NewResultPanel>() : nullptr; }
  game::SimulatedAdNetwork* network() {
    game::HomeScreen* s = game::HomeScreen::Registered();
    return s ? s->AdNetwork() : nullptr;
  }
  game::SimulatedAdScreen* adScreen() {
    game::SimulatedAdNetwork* n = network();
    return n ? n->Screen() : nullptr;
  }

  std::string FrontName() {
    game::Panel* p = ui() ? ui()->Front() : nullptr;
    return p ? p->TypeName() : "";
  }
  bool WaitFront(const std::string& name, double seconds) {
    return h.FramesUntil([&] { return FrontName() == name; }, long(seconds * 60)) >= 0;
  }
  bool LevelRunning() { return levels() && levels()->LevelGo() != nullptr; }
  bool WaitLevel(int index, double seconds = 3) {
    return h.FramesUntil(
               [&] { return LevelRunning() && levels()->CurrentLevel() == index && FrontName() == "IngamePanel"; },
               long(seconds * 60)) >= 0;
  }
  // The result screen after a level is decided by play (the hero walks, fights, the level ends), with
  // the interstitial that comes with it closed as the player closes it.
  game::NewResultPanel* WaitResult(double seconds = 20) {
    if (!WaitFront("NewResultPanel", seconds)) return nullptr;
    const double closing = CloseAd();
    if (closing < 0.4) h.Seconds(0.4 - closing);  // the card pops in and the menus unlock
    return result();
  }
  // Waits until the advertisement on screen can be closed without losing its reward, taps its close
  // button, and answers the seconds that took (0 with no advertisement up).
  double CloseAd() {
    if (!adScreen()) return 0;
    const long frames = h.FramesUntil(
        [&] {
          game::SimulatedAdScreen* s = adScreen();
          return !s || (s->IsCloseVisible() && (!s->IsRewarded() || s->Remaining() <= 0));
        },
        60 * 10);
    if (game::SimulatedAdScreen* s = adScreen()) Tap(s->closeButton.Get());
    h.Frames(2);
    return (frames < 0 ? 600 : frames + 5) / 60.0;
  }
  bool WaitForVideo(double seconds = 4) {
    return h.FramesUntil([] { return game::VellBridge::IsRewardAdsAvaialble(); }, long(seconds * 60)) >= 0;
  }

  static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
  static std::string TextOf(const engine::Text* t) { return t ? t->Displayed() : std::string("<none>"); }

  // A press, a frame, a release at a screen point, as the player's finger makes it.
  void TapScreen(engine::Vec2 at) {
    engine::Input::Inject({engine::PointerInput::Kind::Down, 0, at});
    h.Frames(1);
    engine::Input::Inject({engine::PointerInput::Kind::Up, 0, at});
    h.Frames(2);
  }
  void Tap(const engine::Component* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->gameObject()->activeInHierarchy()) << widget->gameObject()->name() << " is hidden";
    auto* rt = widget->gameObject()->GetComponent<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    TapScreen(rt->ScreenCenter());
  }
  // A tap on a world point (a pin), aimed through the camera the player sees the level with.
  void TapWorld(engine::Vec2 world) {
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    TapScreen(cam->WorldToScreenPoint({world.x, world.y, 0}));
  }

  // Taps play on the home and waits for the frontier level to run.
  void Play() {
    ASSERT_EQ(FrontName(), "HomePanel");
    Tap(home()->startGameButton.Get());
    ASSERT_TRUE(WaitLevel(SaverData::LevelUnlocked())) << "front " << FrontName();
    h.Seconds(0.3);  // the camera settles on the level
  }
  // Refreshes the home after a test changed the records under it.
  void ShowHome() {
    ui()->HideAll();
    ui()->Show<game::HomePanel>();
    h.Frames(2);
  }

  // Watches the video opened from button to its end and closes it.
  void WatchVideoFrom(const engine::Component* button, const std::string& shot = "") {
    ASSERT_TRUE(WaitForVideo());
    Tap(button);
    ASSERT_NE(adScreen(), nullptr) << "the video is on screen";
    h.Seconds(0.5);
    if (!shot.empty()) {
      EXPECT_TRUE(h.Screenshot(ShotPath(shot)));
    }
    ASSERT_NE(adScreen(), nullptr);
    CloseAd();
  }

  pttest::TempFolder folder;
  bool written;
  pttest::GameHarness h;
};

class LoopTest : public ::testing::Test {
 protected:
  // Starts a fresh run of the game, ending the one before.
  void Boot(const std::string& scene = "game", int width = 540, int height = 960, double fillRate = 1) {
    g.reset();
    g = std::make_unique<LoopGame>(scene, width, height, fillRate);
    ASSERT_TRUE(g->written);
    ASSERT_TRUE(g->h.ok()) << g->h.error();
    ASSERT_TRUE(g->WaitFront("HomePanel", 20)) << "the home after boot";
    g->h.Frames(2);
  }
  virtual std::string StartScene() const { return "game"; }
  void SetUp() override { Boot(StartScene()); }
  void TearDown() override {
    game::UIManagerSystem::SetIsLock(false);
    g.reset();
    game::LevelManager::ResetLinks();
  }

  std::unique_ptr<LoopGame> g;
};

}  // namespace looptest
