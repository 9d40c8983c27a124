/*
 * Reads the pet catalogue into Pets and looks up pets by position or id, and skins by pet id and
 * skin id. Load takes the JSON document through Parse and Check and returns a catalogue object on
 * both success and failure, empty if reading failed. No count or category list is kept here, so a
 * change to Pets shows at once in later lookups, while pointers already handed out last only as
 * long as the vector is unchanged.
 */
#include "game/data/ListPetsHardData.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/resources/Resources.h"
#include "game/core/Logs.h"
#include "game/data/BasicInfo.h"
#include "game/data/JsonFields.h"

namespace game {

const PetHardData* ListPetsHardData::GetPetDataIndex(int index) const {
  return index >= 0 && index < NumberPet() ? &Pets[index] : nullptr;
}

// Scans in catalogue order, so the first of two pets sharing an id wins.
const PetHardData* ListPetsHardData::GetPetDataID(int id) const {
  for (const auto& p : Pets)
    if (p.id == id) return &p;
  return nullptr;
}

const SkinInfo* ListPetsHardData::GetSkinDataPet(int idPet, int idSkin) const {
  const PetHardData* pet = GetPetDataID(idPet);
  return pet ? pet->GetSkin(idSkin) : nullptr;
}

bool ListPetsHardData::Parse(const nlohmann::ordered_json& doc, ListPetsHardData& out, std::vector<std::string>* notes) {
  // The entry callback takes the plain json type. Converting copies the document and sorts its
  // keys, so the top-level notes come out in key order, not file order.
  const nlohmann::json in = doc;
  if (!in.is_object()) {
    Logs::LogError("[ListPetsHardData] the catalogue is not an object");
    return false;
  }
  // Filled apart from `out`, so when a JsonFields::Error ends the read, Load still returns the
  // empty list it started with.
  std::vector<PetHardData> pets;
  try {
    BasicInfo::ReadEntries(in, "Pets", "", "ListPetsHardData", [&](const nlohmann::json& item, const std::string& at) {
      PetHardData p;
      p.FromJson(item, at, notes);
      pets.push_back(std::move(p));
    });
  } catch (const JsonFields::Error& e) {
    Logs::LogError(std::string("[ListPetsHardData] ") + e.what());
    return false;
  }
  if (notes)
    for (auto it = in.begin(); it != in.end(); ++it)
      if (it.key() != "Pets" && it.key().rfind('_', 0) != 0) notes->push_back(it.key() + " is not a catalogue field");
  out.Pets = std::move(pets);
  return true;
}

std::shared_ptr<ListPetsHardData> ListPetsHardData::Load(const std::string& path) {
  auto out = std::make_shared<ListPetsHardData>();
  auto doc = engine::Resources::LoadJson(path);
  std::vector<std::string> notes;
  if (!doc) {
    Logs::LogError("[ListPetsHardData] " + path + " could not be loaded; no pets");
  } else if (!Parse(*doc, *out, &notes)) {
    Logs::LogError("[ListPetsHardData] " + path + " is not a pet catalogue; no pets");
  } else {
    for (const auto& n : notes) Logs::LogWarning("[ListPetsHardData] " + path + ": " + n);
    // Problems are only logged and the catalogue is kept as read, so callers can still meet a pet
    // without skins or a repeated id.
    for (const auto& p : out->Check()) Logs::LogError("[ListPetsHardData] " + path + ": " + p);
  }
  return out;
}

std::vector<std::string> ListPetsHardData::Check() const {
  std::vector<std::string> problems;
  std::set<int> petIds;
  for (size_t i = 0; i < Pets.size(); ++i) {
    const PetHardData& p = Pets[i];
    const std::string petName = "pet " + std::to_string(p.id);
    if (p.id < 0) problems.push_back("pet at position " + std::to_string(i) + " has no id");
    else if (!petIds.insert(p.id).second) problems.push_back(petName + " is listed twice");
    if (p.skins.empty()) problems.push_back(petName + " has no skin (the shop shows the first)");
    // A new set for each pet: two pets may both have a skin 0, but one pet may not list it twice.
    std::set<int> skinIds;
    for (const SkinInfo& s : p.skins) {
      const std::string skinName = petName + " skin " + std::to_string(s.id);
      if (s.id < 0) problems.push_back(petName + " has a skin without an id");
      else if (!skinIds.insert(s.id).second) problems.push_back(skinName + " is listed twice");
      if (s.icon.empty()) problems.push_back(skinName + " has no icon");
      if (s.cost < 0) problems.push_back(skinName + " has a price below 0");
      for (const auto& [field, picture] : s.Pictures())
        if (!engine::Assets::Exists(picture, ".svg"))
          problems.push_back(skinName + ": " + field + " " + picture + ".svg does not exist");
    }
  }
  return problems;
}

}  // namespace game
