/*
 * Holds a level record as text pieces, rebuilds it on demand and reads the win condition out of
 * it. Load fetches the asset and Parse fills the pieces; the condition stays at its default until
 * Preload joins the pieces and parses them as JSON. InputData and ToJsonText go the other way,
 * from a full text to pieces and from pieces to the asset text.
 */
#include "game/data/LevelHardData.h"

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "game/core/Logs.h"
#include "game/data/JsonFields.h"

namespace game {

std::string LevelHardData::OutputData() const {
  std::string out;
  for (const auto& piece : data) out += piece;
  return out;
}

void LevelHardData::InputData(const std::string& text) {
  data.clear();
  // A text of 650 characters gives pieces starting at 0, 300 and 600, the last one 50 long,
  // because substr stops at the end of the text.
  for (size_t at = 0; at < text.size(); at += lengthPerString) data.push_back(text.substr(at, lengthPerString));
}

bool LevelHardData::ConditionFromName(const std::string& text, Condition& out) {
  static const std::pair<const char*, Condition> kNames[] = {
      {"Princess", Condition::Princess}, {"Enemy", Condition::Enemy}, {"Chest", Condition::Chest},
      {"Coin", Condition::Coin},         {"Hero", Condition::Hero},   {"Other", Condition::Other}};
  for (const auto& [n, c] : kNames)
    if (text == n) {
      out = c;
      return true;
    }
  return false;
}

void LevelHardData::Preload() {
  nlohmann::json record;
  try {
    record = nlohmann::json::parse(OutputData());
  } catch (const nlohmann::json::exception&) {
    Logs::LogError("[LevelHardData] " + name + ": the level record is not valid JSON; condition kept");
    return;
  }
  if (!record.is_object()) {
    Logs::LogError("[LevelHardData] " + name + ": the level record is not an object; condition kept");
    return;
  }
  auto it = record.find("cdw");
  // An unknown name leaves condition as it was, since ConditionFromName writes its output only on
  // a match.
  if (it != record.end() && it->is_string()) ConditionFromName(it->get<std::string>(), condition);
}

void LevelHardData::Find() const {
  // An empty search text is found in every string, so without this test each piece would be
  // logged.
  if (find.empty()) return;
  for (size_t i = 0; i < data.size(); ++i)
    if (data[i].find(find) != std::string::npos) Logs::Log("Index: " + std::to_string(i));
}

void LevelHardData::LoadText() const { Logs::Log(OutputData()); }

bool LevelHardData::Parse(const nlohmann::ordered_json& doc, LevelHardData& out, std::vector<std::string>* notes) {
  const nlohmann::json in = doc;
  if (!in.is_object()) {
    Logs::LogError("[LevelHardData] " + out.name + ": the asset is not an object");
    return false;
  }
  // Fields go into a fresh object so that a failed read leaves out unchanged. The name is copied
  // over because the final move replaces everything, condition included.
  LevelHardData read;
  read.name = out.name;
  try {
    JsonFields::Read(in, "data", read.data, "");
    JsonFields::Read(in, "find", read.find, "");
  } catch (const JsonFields::Error& e) {
    Logs::LogError("[LevelHardData] " + out.name + ": " + e.what());
    return false;
  }
  if (notes)
    for (auto it = in.begin(); it != in.end(); ++it)
      if (it.key() != "data" && it.key() != "find" && it.key().rfind('_', 0) != 0)
        notes->push_back(it.key() + " is not a level asset field");
  out = std::move(read);
  return true;
}

std::shared_ptr<LevelHardData> LevelHardData::Load(const std::string& path) {
  auto doc = engine::Resources::LoadJson(path);
  if (!doc) return nullptr;
  auto out = std::make_shared<LevelHardData>();
  const size_t slash = path.find_last_of('/');
  // For LevelsHardData/Lv_001 the slash is at 14, so the name is the text from 15 on, Lv_001. It
  // is set before Parse, which logs it and carries it over.
  out->name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (!Parse(*doc, *out)) return nullptr;
  return out;
}

std::string LevelHardData::ToJsonText() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["data"] = data;
  out["find"] = find;
  return out.dump();
}

}  // namespace game
