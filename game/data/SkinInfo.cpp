/*
 * Builds skins from authored JSON and lists the pictures they name. ReadList hands each entry of
 * the "skins" list to FromJson, which requires an object, reads its fields over the members'
 * defaults and leaves colours and category to helpers of their own. The path handed down goes into
 * the error texts, so a message points at the exact field. Unknown keys do not fail the read; they
 * go to notes.
 */
#include "game/data/SkinInfo.h"

#include "game/data/BasicInfo.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "game/data/JsonFields.h"

namespace game {

namespace {

// Has to name every key FromJson reads, the colours and category included: one missing here would
// be noted as unknown although it is used.
constexpr std::string_view kKeys[] = {"id",      "indexShow",  "icon",       "iconDead", "runAnim",
                                      "cost",    "effectInGame", "anim",     "rigSkin",  "costIap",
                                      "emotion", "colorBG",    "colorGlory", "isLock",   "isGift",
                                      "isUnlockByRate", "category"};

void ReadColor(const nlohmann::json& in, const char* key, engine::Color& out, const std::string& path) {
  std::string hex;
  JsonFields::Read(in, key, hex, path);
  // A key left out or an empty text keeps the colour the member already had, white by default.
  if (hex.empty()) return;
  engine::Color c;
  if (!engine::Color::FromHex(hex.c_str(), c))
    throw JsonFields::Error(JsonFields::Join(path, key) + " is not a colour (#rrggbb or #rrggbbaa)");
  out = c;
}

// By name ("Premium") or by number (1).
void ReadCategory(const nlohmann::json& in, Category& out, const std::string& path) {
  auto it = in.find("category");
  if (it == in.end() || it->is_null()) return;
  const std::string at = JsonFields::Join(path, "category");
  if (it->is_string()) {
    const std::string& s = it->get_ref<const std::string&>();
    if (s == "Regular") out = Category::Regular;
    else if (s == "Premium") out = Category::Premium;
    else if (s == "PrizeBox") out = Category::PrizeBox;
    else throw JsonFields::Error(at + " is not Regular, Premium or PrizeBox");
    return;
  }
  int v = -1;
  JsonFields::Read(in, "category", v, path);
  // The range is checked before the cast, so 3 or -1 throws instead of becoming a Category without
  // a name.
  if (v < 0 || v >= kCategoryCount) throw JsonFields::Error(at + " is not a category (0, 1 or 2)");
  out = static_cast<Category>(v);
}

}  // namespace

void SkinInfo::FromJson(const nlohmann::json& in, const std::string& path, std::vector<std::string>* notes) {
  JsonFields::RequireObject(in, path);
  JsonFields::Read(in, "id", id, path);
  JsonFields::Read(in, "indexShow", indexShow, path);
  JsonFields::Read(in, "icon", icon, path);
  JsonFields::Read(in, "iconDead", iconDead, path);
  JsonFields::Read(in, "runAnim", runAnim, path);
  JsonFields::Read(in, "cost", cost, path);
  JsonFields::Read(in, "effectInGame", effectInGame, path);
  JsonFields::Read(in, "anim", anim, path);
  JsonFields::Read(in, "rigSkin", rigSkin, path);
  JsonFields::Read(in, "costIap", costIap, path);
  JsonFields::Read(in, "emotion", emotion, path);
  ReadColor(in, "colorBG", colorBG, path);
  ReadColor(in, "colorGlory", colorGlory, path);
  JsonFields::Read(in, "isLock", isLock, path);
  JsonFields::Read(in, "isGift", isGift, path);
  JsonFields::Read(in, "isUnlockByRate", isUnlockByRate, path);
  ReadCategory(in, category, path);
  JsonFields::NoteUnknownKeys(in, kKeys, path, "skin", notes);
}

std::vector<SkinInfo> SkinInfo::ReadList(const nlohmann::json& in, const std::string& path, const char* catalogue,
                                         std::vector<std::string>* notes) {
  std::vector<SkinInfo> list;
  BasicInfo::ReadEntries(in, "skins", path, catalogue, [&](const nlohmann::json& item, const std::string& at) {
    SkinInfo s;
    s.FromJson(item, at, notes);
    // Reached only when FromJson has returned, so an entry that throws never adds a half-read skin
    // to the list.
    list.push_back(std::move(s));
  });
  return list;
}

std::vector<std::pair<std::string, std::string>> SkinInfo::Pictures() const {
  std::vector<std::pair<std::string, std::string>> out;
  if (!icon.empty()) out.emplace_back("icon", icon);
  if (!iconDead.empty()) out.emplace_back("iconDead", iconDead);
  // Two frames give "runAnim[0]" and "runAnim[1]"; a frame with an empty path is listed too,
  // unlike the single pictures.
  for (size_t i = 0; i < runAnim.size(); ++i) out.emplace_back("runAnim[" + std::to_string(i) + "]", runAnim[i]);
  if (!emotion.empty()) out.emplace_back("emotion", emotion);
  return out;
}

}  // namespace game
