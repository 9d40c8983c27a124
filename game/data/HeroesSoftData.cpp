/*
 * Keeps the player's hero save data in memory and moves it to and from JSON. Hero lookups scan the
 * hr deque through GetHero; the skin queries and changes build on that pointer, logging an error
 * and giving a neutral answer when the hero has no entry. Watch counts sit in a separate deque
 * keyed by skin alone, so they do not depend on which heroes are owned.
 */
#include "game/data/HeroesSoftData.h"

#include "game/core/Logs.h"
#include "game/data/JsonFields.h"

namespace game {

namespace {
void HeroNotOwned(int idHero) { Logs::LogError("[HeroesSoftData] Hero Not Owned: " + std::to_string(idHero)); }
}  // namespace

HeroesSoftData::HeroesSoftData() { hr.emplace_back(0, 0); }

HeroSoftDataInfo* HeroesSoftData::GetHero(int idHero) {
  for (auto& h : hr)
    if (h.id == idHero) return &h;
  return nullptr;
}

const HeroSoftDataInfo* HeroesSoftData::GetHero(int idHero) const {
  for (auto& h : hr)
    if (h.id == idHero) return &h;
  return nullptr;
}

int HeroesSoftData::GetCurrentSkinHero(int idHero) const {
  if (const HeroSoftDataInfo* h = GetHero(idHero)) return h->cs;
  HeroNotOwned(idHero);
  return -1;
}

bool HeroesSoftData::SkinOwned(int idHero, int idSkin) const {
  if (const HeroSoftDataInfo* h = GetHero(idHero)) return h->Owns(idSkin);
  HeroNotOwned(idHero);
  return false;
}

std::optional<std::vector<int>> HeroesSoftData::GetAllSkin(int idHero) const {
  if (const HeroSoftDataInfo* h = GetHero(idHero)) return h->lss;
  HeroNotOwned(idHero);
  return std::nullopt;
}

bool HeroesSoftData::BuySkin(int idHero, int idSkin) {
  HeroSoftDataInfo* h = GetHero(idHero);
  if (!h) {
    HeroNotOwned(idHero);
    return false;
  }
  // Refusing an owned skin keeps this call from adding it to lss a second time.
  if (h->Owns(idSkin)) return false;
  h->lss.push_back(idSkin);
  return true;
}

bool HeroesSoftData::SetCurrentSkin(int idHero, int idSkin) {
  HeroSoftDataInfo* h = GetHero(idHero);
  if (!h) {
    HeroNotOwned(idHero);
    return false;
  }
  if (!h->Owns(idSkin)) return false;
  h->cs = idSkin;
  return true;
}

int HeroesSoftData::GetTimeWatch(int skin) const {
  for (auto& w : hrw)
    if (w.cs == skin) return w.tw;
  return 0;
}

int HeroesSoftData::AddTimeWatch(int skin) {
  // The first watch of a skin creates its record; emplace_back puts it last, so back() is the one
  // to count up. Later calls find it in this loop.
  for (auto& w : hrw)
    if (w.cs == skin) return ++w.tw;
  hrw.emplace_back(skin);
  return ++hrw.back().tw;
}

void HeroesSoftData::ToJson(nlohmann::ordered_json& out) const {
  out["ch"] = ch;
  out["hr"] = JsonFields::WriteRecords(hr);
  out["hrw"] = JsonFields::WriteRecords(hrw);
}

void HeroesSoftData::FromJson(const nlohmann::json& in, const std::string& path) {
  // A missing key leaves its field alone, so an empty object keeps the hero 0 entry made by the
  // constructor.
  JsonFields::Read(in, "ch", ch, path);
  JsonFields::ReadRecords(in, "hr", hr, path);
  JsonFields::ReadRecords(in, "hrw", hrw, path);
}

}  // namespace game
