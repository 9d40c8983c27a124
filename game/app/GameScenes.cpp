#include "game/app/GameScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollList.h"
#include "engine/resources/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "game/app/DirectLevelStart.h"
#include "game/core/Bootstrap.h"
#include "game/app/GameApp.h"
#include "game/editor/LevelEditorView.h"
#include "game/hazards/EnviromentEffect.h"
#include "game/level/LevelManager.h"
#include "game/ui/HeroCamera.h"

namespace game {

namespace {
bool g_levelScene = false;
int g_firstLevel = -1;
int g_editorLevel = -1;
bool g_editorToAssets = false;

void BuildFromTemplate(const std::string& path) {
  if (!engine::Resources::InstantiateAll(path)) engine::Log::Error("[Scene] could not build " + path);
}

// The manager lives for the run: the first scene 1 makes it, later builds find it.
LevelManager* EnsureLevelManager() {
  if (LevelManager* m = LevelManager::Registered()) return m;
  if (auto* found = engine::Engine::Get().FindObjectOfType<LevelManager>(true)) return found;
  return engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
}

void BootIfSkipped() {
  if (Bootstrap::HasRun()) return;
  engine::GameObject* boot = engine::GameObject::Create("Boot");
  boot->AddComponent<ApiBootstrap>();
  boot->AddComponent<Bootstrap>();
}

// The menus and the level in one scene: the level camera, the panel manager's canvas (the level manager
// opens the home panel through it once it starts) and the coin-flight layer above the panels.
void BuildGameScene() {
  // Started straight into the game (tests, --scene game): the logo scene did not boot it.
  BootIfSkipped();
  GameScenes::CreateLevelCamera();
  // The rooms behind the menus.
  if (engine::Resources::Exists("Prefabs/Home/Home") && !engine::Resources::Instantiate("Prefabs/Home/Home", nullptr))
    engine::Log::Error("[Scene] could not build the home");
  BuildFromTemplate("Scenes/Game");
  EnviromentEffect::Ensure();
  EnsureLevelManager()->forCreatingLevel = false;
}

void BuildLevelScene() {
  GameScenes::CreateLevelCamera();
  // The logo scene boots the game; here it was skipped.
  BootIfSkipped();
  // No menus here: the manager behaves as in an authoring scene.
  EnsureLevelManager()->forCreatingLevel = true;
  EnviromentEffect::Ensure();
  if (g_editorLevel >= 0) {
    LevelEditorView::Create(g_editorLevel, g_editorToAssets, GameApp::DataDir());
    g_editorLevel = -1;
  }
  if (g_firstLevel >= 0) {
    engine::GameObject* start = engine::GameObject::Create("LevelStart");
    start->AddComponent<DirectLevelStart>()->levelIndex = g_firstLevel;
    g_firstLevel = -1;
  }
}
}  // namespace

void GameScenes::SetLevelScene(bool on, int firstLevel) {
  g_levelScene = on;
  g_firstLevel = on ? firstLevel : -1;
}

bool GameScenes::IsLevelScene() { return g_levelScene; }

void GameScenes::SetEditor(int levelNumber, bool saveToAssets) {
  g_editorLevel = levelNumber;
  g_editorToAssets = saveToAssets;
}

engine::GameObject* GameScenes::CreateLevelCamera() { return HeroCamera::CreateCameraRig(); }

void GameScenes::Register() {
  auto& scenes = engine::Engine::Get().scenes();
  scenes.Register(kLogo, "Logo", [] { BuildFromTemplate("Scenes/Logo"); });
  scenes.Register(kGame, "Game", [] {
    if (g_levelScene)
      BuildLevelScene();
    else
      BuildGameScene();
  });
  scenes.Register(kSandbox, "Sandbox", [] { BuildFromTemplate("Scenes/Sandbox"); });
}

int GameScenes::IndexOf(const std::string& name) {
  if (name.empty() || name == "logo") return kLogo;
  if (name == "game") return kGame;
  if (name == "sandbox") return kSandbox;
  return -1;
}

void GameScenes::InstallSystems(engine::Runtime& runtime) {
  engine::PhysicsSystem::Install(runtime.engine());
  // The game is portrait: a wider window shows the whole 9:16 view centred, with bars at the sides.
  if (auto* rs = engine::RenderSystem::Get()) rs->maxAspect = 9.0f / 16.0f;
  engine::ScrollList::SetTemplateFactory([](const std::string& path, engine::GameObject* parent) {
    return engine::Resources::Instantiate(path, parent);
  });
  // A press on the world goes to the collider under it (the one nearest the camera, z smallest).
  engine::EventSystem::SetWorldPicker([](engine::Vec2 p) -> engine::GameObject* {
    engine::GameObject* best = nullptr;
    float bestZ = 0;
    for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(p, engine::Layers::kAll)) {
      float z = c->transform().position().z;
      if (!best || z < bestZ) {
        best = c->gameObject();
        bestZ = z;
      }
    }
    return best;
  });
}

}  // namespace game
