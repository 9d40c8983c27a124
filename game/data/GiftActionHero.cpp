/*
 * Announces a hero skin gift and, on a separate path, grants it. MakeAction only shows the popup,
 * while GetReward writes the purchase to the save first; IsGot asks that same save.
 */
#include "game/data/GiftActionHero.h"

#include "game/core/Logs.h"
#include "game/data/GiftConstant.h"
#include "game/data/JsonFields.h"
#include "game/data/SaverData.h"

namespace game {

void GiftActionHero::MakeAction(bool ignorePopup) const {
  if (!ignorePopup) ShowAnnounceGift(indexHero, indexSkin, true, nullptr);
}

bool GiftActionHero::IsGot() const { return SaverData::SkinHeroOwned(indexHero, indexSkin); }

bool GiftActionHero::CompareAction(int index, int skin) const { return index == indexHero && skin == indexSkin; }

std::string GiftActionHero::GetID() const {
  // Saved skip lists are matched against this exact text, so changing its form would bring skipped
  // gifts back. Hero 2 with skin 5 gives "h25".
  return Logs::Format("{0}{1}{2}", GiftConstant::Hero, indexHero, indexSkin);
}

void GiftActionHero::GetReward(Completion done) const {
  // Bought before the popup is requested, so `done` cannot run ahead of the purchase.
  SaverData::BuyHeroSkin(indexHero, indexSkin);
  ShowAnnounceGift(indexHero, indexSkin, true, std::move(done));
}

void GiftActionHero::ReadFields(const nlohmann::json& in, const std::string& path) {
  JsonFields::Read(in, "indexHero", indexHero, path);
  JsonFields::Read(in, "indexSkin", indexSkin, path);
}

}  // namespace game
