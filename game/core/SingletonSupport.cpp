#include "game/core/SingletonSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/core/Logs.h"

namespace game {

void SingletonSupport::RejectDuplicate(engine::Component* newcomer, const std::string& fullTypeName,
                                       bool sharesObject) {
  engine::Log::Warning("[MonoSingleton] Class " + fullTypeName + " is initialized multiple times");
  // Destroying now would delete the component whose Awake is running; switch it off so no OnEnable, Start
  // or Update reaches it before the end of the frame removes it.
  newcomer->SetEnabled(false);
  engine::Destroy(newcomer);
  // Destroying a shared object would take the registered instance down with the newcomer.
  if (!sharesObject) engine::Destroy(newcomer->gameObject());
}

void SingletonSupport::LogRegistered(const std::string& typeName, bool keepAlive) {
  if (!Logs::Settings::CoreLogEnable) return;
  // Passing true writes the line even while Settings::LogEnable is off, so CoreLogEnable alone
  // decides. The bool prints as True or False.
  Logs::Log(Logs::Format("[SingletonMono][{0}] Initialized. KeepAlive={1}", typeName, keepAlive), true);
}

void SingletonSupport::WarnCreateEmpty(const std::string& typeName) {
  // The usual way these services come to be (created on first use): debug output, not a fault.
  engine::Log::Debug("[Singleton] Class " + typeName + " not found! Create empty instance");
}

void SingletonSupport::ErrorMustBeInScene(const std::string& typeName) {
  engine::Log::Error("[Singleton] Class " + typeName + " must be added to scene before run!");
}

void SingletonSupport::ErrorWrongResourcesPath(const std::string& typeName, const std::string& path) {
  engine::Log::Error("[" + typeName + "] Wrong resources path: " + path + "!");
}

bool SingletonSupport::HasEngine(const std::string& typeName) {
  // The templates return nullptr on false before they touch the scene, since their search needs a
  // running engine.
  if (engine::Engine::Current()) return true;
  engine::Log::Error("[Singleton] Class " + typeName + " asked for with no engine running");
  return false;
}

std::string SingletonSupport::ResourcePath(const std::string& typeName) {
  return "Prefabs/" + typeName + "/" + typeName;
}

engine::GameObject* SingletonSupport::InstantiateResource(const std::string& path) {
  return engine::Resources::Instantiate(path);
}

engine::GameObject* SingletonSupport::CreateObject(const std::string& name) {
  return engine::GameObject::Create(name);
}

void SingletonSupport::DestroyObject(engine::GameObject* go) { engine::Destroy(go); }

}  // namespace game
