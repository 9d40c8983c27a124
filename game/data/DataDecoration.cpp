/*
 * Writes and reads a decoration slot under the same two keys, so what ToJson stores FromJson can
 * restore.
 */
#include "game/data/DataDecoration.h"

#include "game/data/JsonFields.h"

namespace game {

void DataDecoration::ToJson(nlohmann::ordered_json& out) const {
  out["idD"] = idD;
  out["idS"] = idS;
}

void DataDecoration::FromJson(const nlohmann::json& in, const std::string& path) {
  JsonFields::Read(in, "idD", idD, path);
  JsonFields::Read(in, "idS", idS, path);
}

}  // namespace game
