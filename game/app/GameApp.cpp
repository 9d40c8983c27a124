#include "game/app/GameApp.h"

#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Runtime.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Localization.h"
#include "game/app/Autoplay.h"
#include "game/app/GameScenes.h"
#include "game/app/ScriptedPointer.h"
#include "game/core/Bootstrap.h"
#include "game/core/SingletonRegistry.h"
#include "game/data/SaverData.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelLayers.h"
#include "game/online/ZBDLoginController.h"
#include "game/ui/LanguageSetting.h"

namespace game {

namespace {
std::string g_dataDir;
}

const std::string& GameApp::DataDir() { return g_dataDir; }

void GameApp::Forget() {
  SingletonRegistry::ResetAll();
  Bootstrap::ResetForTests();
  SaverData::Reset();
  engine::Preferences::Main().Close();
  LevelManager::ResetLinks();
}

void GameApp::RegisterScenes() { GameScenes::Register(); }

bool GameApp::Start(engine::Runtime& runtime, const GameOptions& options, std::string* error) {
  if (!options.assetsDir.empty()) engine::Assets::SetRoot(options.assetsDir);
  std::error_code ec;
  if (!std::filesystem::is_directory(engine::Assets::Root(), ec)) {
    if (error) *error = "assets folder not found: " + engine::Assets::Root();
    return false;
  }

  g_dataDir = options.dataDir.empty() ? engine::DefaultDataDir() : options.dataDir;
  std::filesystem::create_directories(g_dataDir, ec);
  if (ec) {
    if (error) *error = "cannot create the data folder " + g_dataDir + ": " + ec.message();
    return false;
  }
  engine::Device::SetDataDir(g_dataDir);
  engine::TextureCache::SetDiskFolder(g_dataDir + "/cache/raster");  // art drawn once is read back next run
  if (!engine::Preferences::Main().Open(g_dataDir + "/prefs.db")) {
    if (error) *error = "cannot open the preference database in " + g_dataDir;
    return false;
  }
  engine::Settings::Load(engine::Assets::Resolve("Settings/settings", ".json"), g_dataDir + "/settings.json");
  // The player's own language and text size, before any text is built.
  LanguageSetting::ApplyStored();
  engine::TextMesh::SetTermResolver([](const std::string& term) { return engine::Localization::Get(term); });

  // Level records carry layer masks as numbers: the table is fixed before anything is built.
  LevelLayers::Install();
  GameScenes::InstallSystems(runtime);
  RegisterScenes();
  const bool levelScene = options.level > 0 || options.startScene == "level" || options.editor >= 0;
  GameScenes::SetLevelScene(levelScene, options.editor >= 0 ? -1 : options.level - 1);
  GameScenes::SetEditor(options.editor, options.editorToAssets);
  int first = levelScene ? GameScenes::kGame : GameScenes::IndexOf(options.startScene);
  if (first < 0) {
    if (error) *error = "unknown scene '" + options.startScene + "'";
    return false;
  }
  Bootstrap::SetOnlineServices(options.onlineServices);
  if (!options.pointerActions.empty()) ScriptedPointer::Create(options.pointerActions);
  Autoplay::FromEnvironment();
  // A game opened by a link (the payout sign-in coming back) handles it once its sign-in service wakes.
  for (const std::string& link : options.deepLinks) ZBDLoginController::SetLaunchLink(link);
  auto& scenes = runtime.engine().scenes();
  scenes.LoadScene(first);
  // The first scene is built before the first frame so that frame already shows it.
  scenes.ApplyPending();
  return true;
}

}  // namespace game
