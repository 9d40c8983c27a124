#pragma once
// The pets the player owns (key "pt" of the player record). -1 = no pet taken along.
#include <deque>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/data/PetSoftData.h"

namespace game {

class ListPetSoftData {
 public:
  int cp = -1;                 // current pet id
  std::deque<PetSoftData> hr;  // owned pets

  int CurrentPetSelect() const { return cp; }
  // The current skin of the current pet; -1 without one.
  int CurrentSkinPetSelect() const { return GetCurrentSkinPet(cp); }

  PetSoftData* GetPet(int idPet);
  const PetSoftData* GetPet(int idPet) const;
  int GetCurrentSkinPet(int idPet) const;         // -1 when not owned
  bool SkinOwned(int idPet, int idSkin) const;    // false when not owned
  // A pet without an entry first gets one owning skin 0. True when idSkin was added.
  bool BuySkin(int idPet, int idSkin);
  // Makes an owned pet current (even when the skin is not owned); true when the skin was owned and
  // selected. "Pet Not Owned" (false) when the pet has no entry.
  bool SetCurrentSkin(int idPet, int idSkin);

  void ToJson(nlohmann::ordered_json& out) const;  // {"cp","hr"}
  void FromJson(const nlohmann::json& in, const std::string& path);
};

}  // namespace game
