/*
 * Announces a pet skin gift and reports the unlock to analytics, while ownership is only read from
 * the save. MakeAction does not grant the skin.
 */
#include "game/data/GiftActionPet.h"

#include "game/core/Logs.h"
#include "game/data/AnalyticsNames.h"
#include "game/data/GiftConstant.h"
#include "game/data/JsonFields.h"
#include "game/data/SaverData.h"
#include "game/data/Tracking.h"

namespace game {

void GiftActionPet::MakeAction(bool ignorePopup) const {
  if (!ignorePopup) ShowAnnounceGift(indexPet, indexSkin, false, nullptr);
  // Sent even when the popup is suppressed. The name holds the pet but not the skin, so two skins
  // of pet 3 report the same content, ending in "_3".
  Tracking::Instance().UnlockContent(SaverData::LevelUnlocked(),
                                     Logs::Format("{0}_{1}", ContentUnlockName::Pet, indexPet));
}

bool GiftActionPet::IsGot() const { return SaverData::SkinPetOwned(indexPet, indexSkin); }

bool GiftActionPet::CompareAction(int index, int skin) const { return index == indexPet && skin == indexSkin; }

std::string GiftActionPet::GetID() const { return Logs::Format("{0}{1}{2}", GiftConstant::Pet, indexPet, indexSkin); }

void GiftActionPet::ReadFields(const nlohmann::json& in, const std::string& path) {
  JsonFields::Read(in, "indexPet", indexPet, path);
  JsonFields::Read(in, "indexSkin", indexSkin, path);
}

}  // namespace game
