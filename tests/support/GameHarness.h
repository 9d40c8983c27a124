#pragma once
// Boots the real game headless for a test: a temporary data folder with its own preference database,
// the offscreen renderer, every engine system, and the game's scenes. Frames advance on the fixed clock
// (1/60 s). Each harness resets the game's process-wide state when it starts and ends.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameApp.h"
#include "game/core/Bootstrap.h"
#include "game/core/SingletonRegistry.h"
#include "game/data/SaverData.h"
#include "game/story/StoryBase.h"

namespace pttest {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pintower-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    path_ = made ? made : pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The clock override is kept at start (a test may set the day before it boots) and dropped at the end.
inline void ResetGameGlobals(bool clock) {
  game::SingletonRegistry::ResetAll();
  game::Bootstrap::ResetForTests();
  game::SaverData::Reset();
  engine::Preferences::Main().Close();
  if (clock) engine::Device::SetClockOverride(std::nullopt);
}

// Settings for a run, written as the player's override file in the data folder before the game boots
// (services read them when they wake). Values are JSON text.
using SettingList = std::vector<std::pair<std::string, std::string>>;
inline bool WriteSettingsOverride(const std::string& dir, const SettingList& settings) {
  std::ofstream out(dir + "/settings.json");
  out << "{";
  for (size_t i = 0; i < settings.size(); ++i)
    out << (i ? ",\n" : "\n") << "\"" << settings[i].first << "\": " << settings[i].second;
  out << "\n}\n";
  return bool(out);
}

class GameHarness {
 public:
  // scene: "" (logo), "game", "sandbox", or "none" to register scenes without loading one.
  explicit GameHarness(const std::string& scene = "", int width = 540, int height = 960,
                       const std::string& dataDir = "") {
    ResetGameGlobals(false);
    engine::RuntimeOptions o;
    o.headless = true;
    o.width = width;
    o.height = height;
    o.seed = 7;
    o.audio = false;
    o.soundsAtOnce = true;  // the mix is checked: every effect sounds from the first frame
    std::string error;
    ok_ = runtime_.Init(o, &error);
    error_ = error;
    if (!ok_) return;
    game::GameOptions go;
    go.dataDir = dataDir.empty() ? temp_.path() : dataDir;
    go.startScene = scene == "none" ? "" : scene;
    ok_ = game::GameApp::Start(runtime_, go, &error);
    error_ = error;
    // The player of a test has seen the opening story, so play at the start opens level 1 as it always
    // did; the story's own tests clear the key.
    if (ok_) engine::Preferences::Main().SetInt(game::StoryBase::kSeenKey, 1);
  }
  ~GameHarness() {
    runtime_.Shutdown();
    ResetGameGlobals(true);
  }

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  engine::Runtime& runtime() { return runtime_; }
  engine::Engine& engine() { return runtime_.engine(); }
  const std::string& dataDir() const { return temp_.path(); }

  // Runs n frames and draws the last of them: every frame's logic runs as in the game, but drawing the
  // frames between (most of a test's time, in the software renderer) would change nothing a test reads.
  // A test of what drawing itself does sets drawEveryFrame.
  void Frames(long n) {
    engine::RenderSystem* rs = engine::RenderSystem::Get();
    if (drawEveryFrame || !rs || !rs->drawing || n <= 1) return runtime_.StepFrames(n);
    rs->drawing = false;
    runtime_.StepFrames(n - 1);
    rs->drawing = true;
    runtime_.StepFrames(1);
  }
  bool drawEveryFrame = false;
  void Seconds(double s) { Frames(long(s * 60.0 + 0.5)); }
  // Runs the engine's clock on by s seconds in frames of `frame` seconds: for waits of minutes whose
  // timing needs no finer grain than one such frame (a few hundred frames instead of thousands).
  void Advance(double s, double frame) {
    for (long n = long(s / frame + 0.5); n > 0; --n) engine().Step(frame);
  }
  // Steps until pred holds or maxFrames pass; answers the frames stepped (-1 if it never held).
  template <class Pred>
  long FramesUntil(Pred pred, long maxFrames) {
    for (long i = 0; i < maxFrames; ++i) {
      if (pred()) return i;
      Frames(1);
    }
    return pred() ? maxFrames : -1;
  }
  int activeScene() { return engine().scenes().activeSceneIndex(); }
  bool Screenshot(const std::string& path) { return runtime_.WriteScreenshot(path); }

  // A real tap (down, a frame, up, two frames) at the centre of a UI widget; false without a rect.
  bool TapWidget(const engine::Component* widget) {
    auto* rt = widget ? widget->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return false;
    const engine::Vec2 at = rt->ScreenCenter();
    engine::Input::Inject({engine::PointerInput::Kind::Down, 0, at});
    Frames(1);
    engine::Input::Inject({engine::PointerInput::Kind::Up, 0, at});
    Frames(2);
    return true;
  }

 private:
  TempFolder temp_;
  engine::Runtime runtime_;
  bool ok_ = false;
  std::string error_;
};

}  // namespace pttest
