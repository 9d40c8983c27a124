/*
 * Keeps the player's pets and the current pet in memory and converts them to and from JSON.
 * Lookups go through GetPet, and a missing pet gives -1 or false without a log, except in
 * SetCurrentSkin, which logs an error. Apart from loading, BuySkin is the one call here that
 * creates entries.
 */
#include "game/data/ListPetSoftData.h"

#include "game/core/Logs.h"
#include "game/data/JsonFields.h"

namespace game {

PetSoftData* ListPetSoftData::GetPet(int idPet) {
  for (auto& p : hr)
    if (p.id == idPet) return &p;
  return nullptr;
}

const PetSoftData* ListPetSoftData::GetPet(int idPet) const {
  for (auto& p : hr)
    if (p.id == idPet) return &p;
  return nullptr;
}

int ListPetSoftData::GetCurrentSkinPet(int idPet) const {
  const PetSoftData* p = GetPet(idPet);
  return p ? p->cs : -1;
}

bool ListPetSoftData::SkinOwned(int idPet, int idSkin) const {
  const PetSoftData* p = GetPet(idPet);
  return p && p->Owns(idSkin);
}

bool ListPetSoftData::BuySkin(int idPet, int idSkin) {
  PetSoftData* p = GetPet(idPet);
  if (!p) {
    hr.emplace_back(idPet, 0);
    p = &hr.back();
  }
  // An entry made just above already owns skin 0, so buying skin 0 for a new pet answers false
  // although the pet was added.
  if (p->Owns(idSkin)) return false;
  p->lss.push_back(idSkin);
  return true;
}

bool ListPetSoftData::SetCurrentSkin(int idPet, int idSkin) {
  PetSoftData* p = GetPet(idPet);
  if (!p) {
    Logs::LogError("[ListPetSoftData] Pet Not Owned: " + std::to_string(idPet));
    return false;
  }
  cp = idPet;
  if (!p->Owns(idSkin)) return false;
  p->cs = idSkin;
  return true;
}

void ListPetSoftData::ToJson(nlohmann::ordered_json& out) const {
  out["cp"] = cp;
  out["hr"] = JsonFields::WriteRecords(hr);
}

void ListPetSoftData::FromJson(const nlohmann::json& in, const std::string& path) {
  JsonFields::Read(in, "cp", cp, path);
  JsonFields::ReadRecords(in, "hr", hr, path);
}

}  // namespace game
