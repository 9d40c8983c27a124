/*
 * Reads a decoration with its skins and finds a skin by identity, null when there is none. The new
 * list replaces the old only once read, which ends the validity of skin pointers handed out
 * before.
 */
#include "game/data/DecorationInfo.h"

#include "game/data/JsonFields.h"

namespace game {

const SkinDecorationInfo* DecorationInfo::GetDecorationSkin(int idSkin) const {
  for (const auto& s : skins)
    if (s.identity == idSkin) return &s;
  return nullptr;
}

void DecorationInfo::FromJson(const nlohmann::json& in, const std::string& path) {
  ReadBasic(in, path);
  std::vector<SkinDecorationInfo> list;
  ReadEntries(in, "skins", path, "RoomsDecorationData", [&](const nlohmann::json& item, const std::string& at) {
    SkinDecorationInfo s;
    s.FromJson(item, at);
    list.push_back(std::move(s));
  });
  skins = std::move(list);
}

}  // namespace game
