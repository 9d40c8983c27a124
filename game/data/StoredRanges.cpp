#include "game/data/StoredRanges.h"

#include <string>

#include "engine/core/Log.h"
#include "game/data/Constants.h"
#include "game/data/OtherConfigIngame.h"
#include "game/data/PlayerData.h"

namespace game::StoredRanges {

namespace {
void Corrected(const char* record, const char* field, int64_t was, int64_t now) {
  engine::Log::Warning(std::string("[SaverData] stored \"") + record + "\" field " + field + " " + std::to_string(was) +
                       " is out of range; read as " + std::to_string(now));
}
}  // namespace

bool CheckLives(PlayerData& p, int64_t interval, int64_t now) {
  bool changed = false;
  if (p.heart < 0 || p.heart > Constants::maxLives) {
    const int fixed = p.heart < 0 ? 0 : Constants::maxLives;
    Corrected("PD", "heart", p.heart, fixed);
    p.heart = fixed;
    changed = true;
  }
  if (p.updateHeartTime != -1 && !IsRealDate(p.updateHeartTime)) {
    // Without a usable stamp no time away can be counted: the countdown goes on from now.
    const int64_t fixed = p.heart >= Constants::maxLives ? -1 : now;
    Corrected("PD", "updateHeartTime", p.updateHeartTime, fixed);
    p.updateHeartTime = fixed;
    changed = true;
  }
  if (interval < 1) interval = 1;
  if (p.reh < 0 || p.reh > interval) {
    const int64_t fixed = p.reh < 0 ? 0 : interval;
    Corrected("PD", "reh", p.reh, fixed);
    p.reh = fixed;
    changed = true;
  }
  return changed;
}

bool CheckImmunity(OtherConfigIngame& c) {
  if (c.thi < 0) {
    // Run out while the game was open (the countdown goes on below zero): no immunity, nothing wrong.
    c.thi = 0;
    return false;
  }
  if (c.thi > Constants::TimeImmuneHeart) {
    Corrected("CG", "thi", c.thi, Constants::TimeImmuneHeart);
    c.thi = Constants::TimeImmuneHeart;
    return true;
  }
  return false;
}

}  // namespace game::StoredRanges
