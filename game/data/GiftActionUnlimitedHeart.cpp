/*
 * Opens the unlimited-lives popup, then reports the unlock together with the level the save gives
 * as unlocked.
 */
#include "game/data/GiftActionUnlimitedHeart.h"

#include "game/data/AnalyticsNames.h"
#include "game/data/GiftConstant.h"
#include "game/data/SaverData.h"
#include "game/data/Tracking.h"

namespace game {

void GiftActionUnlimitedHeart::MakeAction(bool) const {
  ShowImmune(false);
  Tracking::Instance().UnlockContent(SaverData::LevelUnlocked(), ContentUnlockName::ImmuneHeart);
}

// A fixed text without an index, so skipping one such gift drops every gift of this kind from the
// list in use.
std::string GiftActionUnlimitedHeart::GetID() const { return GiftConstant::UnlimitedHeart; }

}  // namespace game
