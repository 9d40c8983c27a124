/*
 * Reads the stored counter, answering 0 when none is saved.
 */
#include "game/promo/GameData.h"

#include "engine/platform/Preferences.h"
#include "game/data/SaverData.h"

namespace game {

int64_t GameData::Coins() { return SaverData::Store().GetInt64(kKey, 0); }

}  // namespace game
