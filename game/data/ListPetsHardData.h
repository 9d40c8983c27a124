#pragma once
// The authored pet catalogue ("HardData/PetsData"). Unknown ids answer null.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/data/PetHardData.h"

namespace game {

class ListPetsHardData {
 public:
  static constexpr const char* kPath = "HardData/PetsData";

  std::vector<PetHardData> Pets;

  int NumberPet() const { return static_cast<int>(Pets.size()); }
  const PetHardData* GetPetDataIndex(int index) const;
  const PetHardData* GetPetDataID(int id) const;
  const SkinInfo* GetSkinDataPet(int idPet, int idSkin) const;

  // ---- loading ----
  // {"Pets": [pet...]}; as HeroesHardData::Parse.
  static bool Parse(const nlohmann::ordered_json& in, ListPetsHardData& out, std::vector<std::string>* notes = nullptr);
  // An empty catalogue (logged) when the asset is missing or unusable.
  static std::shared_ptr<ListPetsHardData> Load(const std::string& path = kPath);
  // Authoring problems: duplicate or missing ids, pets without a skin, skins without an icon, pictures
  // that do not exist.
  std::vector<std::string> Check() const;
};

}  // namespace game
