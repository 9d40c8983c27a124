/*
 * Stores one owned pet under the keys id, cs and lss and reads it back, with Owns as a linear
 * search of the owned skin ids.
 */
#include "game/data/PetSoftData.h"

#include <algorithm>

#include "game/data/JsonFields.h"

namespace game {

bool PetSoftData::Owns(int idSkin) const { return std::find(lss.begin(), lss.end(), idSkin) != lss.end(); }

void PetSoftData::ToJson(nlohmann::ordered_json& out) const {
  out["id"] = id;
  out["cs"] = cs;
  out["lss"] = lss;
}

void PetSoftData::FromJson(const nlohmann::json& in, const std::string& path) {
  JsonFields::Read(in, "id", id, path);
  JsonFields::Read(in, "cs", cs, path);
  JsonFields::Read(in, "lss", lss, path);
}

}  // namespace game
