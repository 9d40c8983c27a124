/*
 * Turns authored JSON into gift actions and passes their popup requests on to the installed hooks.
 * RegisterType fills a table of factories by type name; FromJson looks the record's "type" up
 * there, makes an empty action and lets it read its own fields. Registration therefore has to come
 * before the first FromJson that needs the type.
 */
#include "game/data/ActionGiftLevel.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "game/core/Logs.h"
#include "game/data/JsonFields.h"

namespace game {

namespace {

// The panel manager's own line for a template it cannot find.
void LogMissingPanel(const char* panel) {
  // The panel name serves as both folder and template: "AnnouncePopup" gives
  // Resources/Prefabs/UI/AnnouncePopup/AnnouncePopup.
  Logs::LogErrorFormat("[Menu] Can't find prefab at path Resources/{0}{1}/{2}", "Prefabs/UI/", panel, panel);
}

// Filled by static registration, so made on first use.
std::map<std::string, ActionGiftLevel::Factory>& Types() {
  static std::map<std::string, ActionGiftLevel::Factory> types;
  return types;
}

}  // namespace

// Registering a name again replaces its earlier factory.
void ActionGiftLevel::RegisterType(const std::string& name, Factory make) { Types()[name] = std::move(make); }

bool ActionGiftLevel::IsRegistered(const std::string& name) { return Types().count(name) != 0; }

std::shared_ptr<ActionGiftLevel> ActionGiftLevel::FromJson(const nlohmann::json& in, const std::string& path) {
  try {
    if (in.is_string()) {
      const std::string asset = in.get<std::string>();
      auto doc = engine::Resources::LoadJson(asset);
      if (!doc) {
        Logs::LogError("[GiftFinishLevel] " + path + ": action asset " + asset + " cannot be loaded");
        return nullptr;
      }
      const nlohmann::json inner = *doc;
      if (inner.is_string()) {  // an asset naming another asset would never end
        Logs::LogError("[GiftFinishLevel] " + path + ": action asset " + asset + " is not an action record");
        return nullptr;
      }
      // The asset name replaces the caller's path, so errors inside the asset point to it. A
      // string was rejected above, so this call goes only one level deep.
      return FromJson(inner, asset);
    }
    JsonFields::RequireObject(in, path);
    std::string type;
    JsonFields::Read(in, "type", type, path);
    auto it = Types().find(type);
    if (it == Types().end()) {
      Logs::LogError("[GiftFinishLevel] " + path + ": unknown action type \"" + type + "\"");
      return nullptr;
    }
    auto action = it->second();
    // If this throws, the catch below logs the message and returns null, so a half-read action
    // never reaches the caller.
    action->ReadFields(in, path);
    return action;
  } catch (const std::exception& e) {
    Logs::LogError(std::string("[GiftFinishLevel] ") + e.what());
    return nullptr;
  }
}

void ActionGiftLevel::ShowAnnounceGift(int id, int idSkin, bool isHero, Completion done) {
  if (showAnnounceGift) {
    showAnnounceGift(id, idSkin, isHero, std::move(done));
    return;
  }
  LogMissingPanel("AnnouncePopup");
}

void ActionGiftLevel::ShowImmune(bool isChangeValueImmune) {
  if (showImmune) {
    showImmune(isChangeValueImmune);
    return;
  }
  LogMissingPanel("ImmuneLifePopup");
}

}  // namespace game
