/*
 * Reads one authored pet from JSON and looks up its skins. FromJson fills the fields, leaves the
 * skin list to SkinInfo, and last compares the object's keys with kKeys to note the unknown ones.
 * WithLineBreaks stands apart and works on whatever text the caller supplies.
 */
#include "game/data/PetHardData.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "game/data/BasicInfo.h"
#include "game/data/JsonFields.h"

namespace game {

namespace {
// Has to name each key FromJson reads; one left out would be noted as unknown although it is used.
constexpr std::string_view kKeys[] = {"id",   "name",          "skeletonData",   "egg",
                                      "costKeyIap", "idle",    "fly",            "transformAnim",
                                      "descriptionPet", "scaleWhenTransform", "skins"};
}

// The pointer aims into skins, so it holds only until that vector changes or the pet is destroyed.
// With duplicate ids the first skin wins.
const SkinInfo* PetHardData::GetSkin(int idSkin) const {
  for (const SkinInfo& s : skins)
    if (s.id == idSkin) return &s;
  return nullptr;
}

std::string PetHardData::WithLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The bound check lets a lone backslash at the end be copied as it is.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

void PetHardData::FromJson(const nlohmann::json& in, const std::string& path, std::vector<std::string>* notes) {
  JsonFields::RequireObject(in, path);
  // Fields are written straight into this object, so a throw part-way leaves the earlier ones
  // already replaced.
  JsonFields::Read(in, "id", id, path);
  JsonFields::Read(in, "name", name, path);
  JsonFields::Read(in, "skeletonData", skeletonData, path);
  JsonFields::Read(in, "egg", egg, path);
  JsonFields::Read(in, "costKeyIap", costKeyIap, path);
  JsonFields::Read(in, "idle", idle, path);
  JsonFields::Read(in, "fly", fly, path);
  JsonFields::Read(in, "transformAnim", transformAnim, path);
  JsonFields::Read(in, "descriptionPet", descriptionPet, path);
  JsonFields::Read(in, "scaleWhenTransform", scaleWhenTransform, path);
  skins = SkinInfo::ReadList(in, path, "ListPetsHardData", notes);
  JsonFields::NoteUnknownKeys(in, kKeys, path, "pet", notes);
}

}  // namespace game
