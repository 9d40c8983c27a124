#pragma once
// An owned pet in the player record: its current skin and the skins owned.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct PetSoftData {
  int id = 0;            // pet id
  int cs = 0;            // current skin
  std::vector<int> lss;  // owned skin ids

  PetSoftData() = default;
  PetSoftData(int idPet, int idSkin) : id(idPet), cs(idSkin), lss{idSkin} {}

  bool Owns(int idSkin) const;

  void ToJson(nlohmann::ordered_json& out) const;  // {"id","cs","lss"}
  void FromJson(const nlohmann::json& in, const std::string& path);
};

}  // namespace game
