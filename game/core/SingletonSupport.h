#pragma once
// The non-template half of the component singletons: messages, scene search and resource loading, kept
// out of the templates so the headers stay light.
#include <string>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class SingletonSupport {
 public:
  // "[MonoSingleton] Class {0} is initialized multiple times"; the newcomer is switched off at once and
  // destroyed at the end of the frame, with its scene object unless that object also carries the
  // registered instance.
  static void RejectDuplicate(engine::Component* newcomer, const std::string& fullTypeName, bool sharesObject);
  // "[SingletonMono][{0}] Initialized. KeepAlive={1}", behind Logs::Settings::CoreLogEnable.
  static void LogRegistered(const std::string& typeName, bool keepAlive);
  // "[Singleton] Class {0} not found! Create empty instance"
  static void WarnCreateEmpty(const std::string& typeName);
  // "[Singleton] Class {0} must be added to scene before run!"
  static void ErrorMustBeInScene(const std::string& typeName);
  // "[{0}] Wrong resources path: {1}!"
  static void ErrorWrongResourcesPath(const std::string& typeName, const std::string& path);
  // Component singletons only exist with an engine running.
  static bool HasEngine(const std::string& typeName);
  // "Prefabs/{0}/{0}"
  static std::string ResourcePath(const std::string& typeName);
  static engine::GameObject* InstantiateResource(const std::string& path);
  static engine::GameObject* CreateObject(const std::string& name);
  static void DestroyObject(engine::GameObject* go);
};

}  // namespace game
