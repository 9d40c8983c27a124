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

void GameScenes::InstallSystems(engine::Runtime& runtime) {
  engine::PhysicsSystem::Install(runtime.engine());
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
