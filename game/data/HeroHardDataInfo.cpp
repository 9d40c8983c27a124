/*
 * Reads one hero record and groups its skins by shop category. The groups hold copies, so
 * SplitCategory must run after FromJson and again after any change to the skins.
 */
#include "game/data/HeroHardDataInfo.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "game/data/BasicInfo.h"
#include "game/data/JsonFields.h"

namespace game {

namespace {
// Keep this in step with the reads in FromJson, since a key missing here is noted as unknown even
// though it is read.
constexpr std::string_view kKeys[] = {"id", "name", "cost", "skeletonData", "baseAnim", "animWin", "skins"};
}

void HeroHardDataInfo::SplitCategory() {
  skinCanUse.clear();
  for (int c = 0; c < kCategoryCount; ++c) {
    // The subscript creates the entry, which is how a category without skins still gets an empty
    // list.
    auto& list = skinCanUse[static_cast<Category>(c)];
    for (const SkinInfo& s : skins)
      if (s.category == static_cast<Category>(c)) list.push_back(s);
  }
}

// With a repeated id the first skin wins. The pointer leads into `skins` and lasts only until that
// vector changes.
const SkinInfo* HeroHardDataInfo::GetSkin(int idSkin) const {
  for (const SkinInfo& s : skins)
    if (s.id == idSkin) return &s;
  return nullptr;
}

void HeroHardDataInfo::FromJson(const nlohmann::json& in, const std::string& path, std::vector<std::string>* notes) {
  JsonFields::RequireObject(in, path);
  JsonFields::Read(in, "id", id, path);
  JsonFields::Read(in, "name", name, path);
  JsonFields::Read(in, "cost", cost, path);
  JsonFields::Read(in, "skeletonData", skeletonData, path);
  JsonFields::Read(in, "baseAnim", baseAnim, path);
  JsonFields::Read(in, "animWin", animWin, path);
  skins = SkinInfo::ReadList(in, path, "HeroesHardData", notes);
  JsonFields::NoteUnknownKeys(in, kKeys, path, "hero", notes);
}

}  // namespace game
