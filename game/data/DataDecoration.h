#pragma once
// One decoration slot of a stored room: which skin the player placed there (-1 = nothing yet).
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct DataDecoration {
  int idD = -1;  // slot identity
  int idS = -1;  // chosen skin identity

  DataDecoration() = default;
  explicit DataDecoration(int slot) : idD(slot), idS(-1) {}

  int Identity() const { return idD; }
  int IDSkin() const { return idS; }

  void ToJson(nlohmann::ordered_json& out) const;  // {"idD","idS"}
  void FromJson(const nlohmann::json& in, const std::string& path);
};

}  // namespace game
