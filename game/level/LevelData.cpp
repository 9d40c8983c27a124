/*
 * Turns a level asset's JSON text into live objects under one container. LoadLevelData measures
 * the text's nesting before parsing it, copies the envelope fields, then takes each entry of the
 * list through limits, cleaning, template lookup, instantiation and its own LoadData. A rejected
 * entry is skipped while the loop goes on, and a rejected record leaves the numeric fields at
 * zero. Either way the finishing event is dispatched, so listeners can't take it as proof that
 * anything was placed.
 */
#include "game/level/LevelData.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Logs.h"
#include "game/data/LevelHardData.h"
#include "game/data/ResourcesControlData.h"
#include "game/level/DecorationInGame.h"
#include "game/characters/CharacterBase.h"
#include "game/level/JsonDefined.h"
#include "game/level/LevelRecordGuard.h"
#include "game/level/ObjectInGame.h"

namespace game {

int LevelData::Target() const { return condition == game::Condition::Enemy ? target : 1; }

// A container already being destroyed is passed over, because objects parented to it would go down
// with it; a fresh one is made instead.
engine::GameObject* LevelData::ObjectContainer() {
  for (engine::Transform* child : transform().children())
    if (child->gameObject()->name() == kContainerName && !child->gameObject()->IsDestroying())
      return child->gameObject();
  engine::GameObject* container = engine::GameObject::Create(kContainerName, gameObject());
  container->transform().SetLocalPosition({0, 0, 0});
  return container;
}

// Scans characters without parsing, so it needs no recursion itself. Bracket kinds are not matched
// against each other: [[1],[2]] gives 2, and {"a":"[["} gives 1 because the brackets sit inside a
// string.
int LevelData::NestingDepth(const std::string& text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char ch : text) {
    if (inString) {
      // The character after a backslash is consumed here, so an escaped quote does not end the
      // string.
      if (escaped)
        escaped = false;
      else if (ch == '\\')
        escaped = true;
      else if (ch == '"')
        inString = false;
      continue;
    }
    if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((ch == ']' || ch == '}') && depth > 0) {
      // The guard on depth keeps stray closing brackets from driving the count below zero and
      // hiding later nesting.
      --depth;
    }
  }
  return deepest;
}

int LevelData::LoadLevelData(const LevelHardData& asset) {
  condition = asset.GetCondition();
  // Cleared first so that a reload with a refused record does not keep the previous level's
  // numbers.
  target = activeRequired = direction = 0;
  int placed = 0;
  const std::string text = asset.OutputData();
  JsonRecord record;
  bool usable = false;
  if (NestingDepth(text) > kMaxRecordDepth) {
    Logs::LogError("[LevelData] " + asset.name + ": the level record is nested too deeply; the level is empty");
  } else {
    // With exceptions turned off, malformed text comes back as a discarded value, which is tested
    // next.
    record = JsonRecord::parse(text, nullptr, false);
    if (record.is_discarded())
      Logs::LogError("[LevelData] " + asset.name + ": the level record is not JSON; the level is empty");
    else if (!record.is_object())
      Logs::LogError("[LevelData] " + asset.name + ": the level record is not an object; the level is empty");
    else
      usable = true;
  }

  if (usable) {
    target = ObjectInGame::GetInt(record, JsonDefined::TargetNumber);
    activeRequired = ObjectInGame::GetInt(record, JsonDefined::ActiveRequired);
    direction = ObjectInGame::GetInt(record, JsonDefined::Direction);
    // A missing list is accepted silently and places nothing; only a list of the wrong type is
    // logged.
    auto dat = record.find(JsonDefined::Data);
    if (dat != record.end() && !dat->is_array()) {
      Logs::LogError("[LevelData] " + asset.name + ": \"dat\" is not a list; the level has no objects");
    } else if (dat != record.end()) {
      engine::GameObject* container = ObjectContainer();
      if (dat->size() > LevelRecordGuard::kMaxObjects)
        Logs::LogError("[LevelRecord] " + asset.name + ": " + std::to_string(dat->size()) + " objects; only the first " +
                       std::to_string(LevelRecordGuard::kMaxObjects) + " are built");
      size_t index = 0;
      int characters = 0;
      std::map<std::string, int> perKind;
      for (const JsonRecord& listed : *dat) {
        // Taken before any skip, so logged numbers match positions in the record, counting from 0.
        const size_t at = index++;
        if (at >= LevelRecordGuard::kMaxObjects) break;
        JsonRecord entry = listed;
        if (!entry.is_object()) {
          Logs::LogError("[LevelData] " + asset.name + ": entry " + std::to_string(at) + " of \"dat\" is not an object; skipped");
          continue;
        }
        const std::string obn = ObjectInGame::GetText(entry, JsonDefined::ObjectName);
        // Counted before the template lookup, so entries that fail later still use up their kind's
        // allowance.
        if (++perKind[obn] > LevelRecordGuard::kMaxSameKind) {
          // Sixteen of one kind is more than any level holds; a hundred tower frames are a frame's worth of
          // full-screen drawing each.
          if (perKind[obn] == LevelRecordGuard::kMaxSameKind + 1)
            Logs::LogError("[LevelRecord] " + asset.name + ": more than " +
                           std::to_string(LevelRecordGuard::kMaxSameKind) + " objects \"" + obn +
                           "\"; the rest are refused");
          continue;
        }
        const std::vector<std::string> changes = LevelRecordGuard::Clean(entry);
        if (!changes.empty())
          Logs::LogError("[LevelRecord] " + asset.name + ": object " + std::to_string(at) + " (" + obn +
                         "): " + LevelRecordGuard::Summary(changes));
        const std::string path = std::string(PathObject) + obn;
        auto tmpl = obn.empty() ? nullptr : ResourcesControlData::Instance()->GetResource(path);
        if (!tmpl) {
          Logs::LogError("Dont find: " + obn);
          continue;
        }
        // Decorations live in authoring scenes only.
        if (DecorationInGame::IsDecorationTemplate(*tmpl)) continue;
        engine::GameObject* go = engine::Resources::Instantiate(path);
        if (!go) {
          Logs::LogError("Dont find: " + obn);
          continue;
        }
        // Whether an object is a character is known only from its instance, so the surplus one is
        // built, then destroyed at once before it joins the container.
        if (go->GetComponent<CharacterBase>() && ++characters > LevelRecordGuard::kMaxCharacters) {
          Logs::LogError("[LevelRecord] " + asset.name + ": object " + std::to_string(at) + " (" + obn +
                         ") refused: more than " + std::to_string(LevelRecordGuard::kMaxCharacters) +
                         " characters in one level");
          engine::DestroyImmediate(go);
          continue;
        }
        if (auto* obj = go->GetComponent<ObjectInGame>()) {
          obj->resourceName = obn;
          // A kind that throws on a strange record still gets placed; the rest of the level goes on.
          engine::Engine::SafeCall("LoadData", obj, [&] { obj->LoadData(entry); });
        } else {
          Logs::LogWarning("[LevelData] " + path + " has no level object on its root; placed as authored");
        }
        // Reached even when LoadData failed, so the returned count includes such objects.
        // LevelManager moves the level root after this method returns, and the parented objects
        // move along with it.
        go->transform().SetParent(&container->transform(), true);
        ++placed;
      }
    }
  }

  // Runs synchronously within LevelManager's SpawnLevel, before the root gets its final position
  // and before StartNewLevel is dispatched.
  EventDispatcher::Instance().Dispatch(EventKey::LoadGameFinished{});
  return placed;
}

}  // namespace game
