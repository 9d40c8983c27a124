#include "game/app/GameScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

namespace game {

namespace {
void BuildFromTemplate(const std::string& path) {
  if (!engine::Resources::InstantiateAll(path)) engine::Log::Error("[Scene] could not build " + path);
}
}  // namespace

void GameScenes::Register() {
  auto& scenes = engine::Engine::Get().scenes();
  scenes.Register(kLogo, "Logo", [] { BuildFromTemplate("Scenes/Logo"); });
  scenes.Register(kGame, "Game", [] { BuildFromTemplate("Scenes/Game"); });
  scenes.Register(kSandbox, "Sandbox", [] { BuildFromTemplate("Scenes/Sandbox"); });
}

int GameScenes::IndexOf(const std::string& name) {
  if (name.empty() || name == "logo") return kLogo;
  if (name == "game") return kGame;
  if (name == "sandbox") return kSandbox;
  return -1;
}

void GameScenes::InstallSystems(engine::Runtime&) {
  // The engine's own systems come with the runtime; the game adds none yet.
}

}  // namespace game
