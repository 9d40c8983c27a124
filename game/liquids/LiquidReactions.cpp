#include "game/liquids/LiquidReactions.h"

#include <cstdlib>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/Pool.h"
#include "game/core/SoundManager.h"
#include "game/level/LevelManager.h"

namespace game::liquid {

engine::GameObject* LevelRoot() {
  // Registered only: asking must not make a level manager where there is none.
  LevelManager* lm = LevelManager::Registered();
  return lm ? lm->LevelGo() : nullptr;
}

void PrewarmPool(const std::string& templatePath) {
  if (templatePath.empty()) return;
  // Keyed by the level root: a new level (or a replay) warms again only what the old one lost.
  static std::map<std::string, engine::Handle<engine::GameObject>> warmedFor;
  engine::GameObject* root = LevelRoot();
  auto it = warmedFor.find(templatePath);
  if (it != warmedFor.end() && it->second.Get() == root && root) return;
  warmedFor[templatePath] = engine::Handle<engine::GameObject>(root);
  std::vector<engine::GameObject*> made;
  for (size_t n = engine::Pool::FreeCount(templatePath); n < size_t(kStonePoolSize); ++n) {
    engine::GameObject* go = engine::Pool::Spawn(templatePath);
    if (!go) break;
    made.push_back(go);
  }
  for (engine::GameObject* go : made) engine::Pool::Recycle(go);
}

engine::GameObject* SpawnPooled(const std::string& templatePath, engine::Vec3 position, float scale,
                                engine::GameObject* parent) {
  if (templatePath.empty()) return nullptr;
  engine::GameObject* go = engine::Pool::Spawn(templatePath, position, {}, parent ? parent : LevelRoot());
  if (!go) return nullptr;
  go->transform().SetPosition(position);
  go->transform().SetLocalScale({scale, scale, 1});
  return go;
}

void RecycleLater(engine::GameObject* go, float seconds) {
  if (!go) return;
  engine::Handle<engine::GameObject> h(go);
  LevelDelay(seconds, [h] {
    if (engine::GameObject* g = h.Get()) engine::Pool::Recycle(g);
  });
}

void LevelDelay(float seconds, std::function<void()> fn) {
  if (LevelManager* lm = LevelManager::Registered(); lm && lm->LevelGo()) {
    lm->AddLevelCall(seconds, std::move(fn));
    return;
  }
  engine::Tweens::DelayedCall(seconds, std::move(fn), true);
}

bool PlayMagmaCollision() {
  // Contacts are delivered inside the fixed step, where the clock reads the step's own time.
  static double last = -1;
  static const void* engineSeen = nullptr;
  const void* e = engine::Engine::Current();
  const double now = engine::Time::time();
  if (e == engineSeen && now == last) return false;
  engineSeen = e;
  last = now;
  if (SoundManager* s = SoundManager::Registered()) s->PlayAudioClip(AudioClipDefine::MagmaCollision, PlaySoundType::Duplicate);
  return true;
}

engine::Vec3 StoneOffset() { return {engine::Random::Main().Range(-0.05f, 0.05f), 0.1f, 0}; }

double RawNumber(const JsonRecord& v, bool& present) {
  present = true;
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    if (!s.empty() && end && *end == '\0') return d;
  }
  present = false;
  return 0;
}

void InstallContactReports() {
  for (const char* tag : {"Water", "Magma", "Gas", "Freeze", "Stone"}) engine::Physics2D::SetContactReported(tag, tag, false);
}

}  // namespace game::liquid
