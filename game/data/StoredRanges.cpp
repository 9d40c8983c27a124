/*
 * Pulls out-of-range numbers in freshly loaded records to the nearest usable value, changing them
 * in place and logging what was replaced. Both checks build on CheckCount for plain counts and add
 * rules for lives, stamps and immunity. Nothing is saved here.
 */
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

// Answers true only when it changed the value: -5 becomes 0, 2000000000 becomes 1000000000.
bool CheckCount(const char* record, const char* field, int& v) {
  if (v >= 0 && v <= kMaxCount) return false;
  const int fixed = v < 0 ? 0 : kMaxCount;
  Corrected(record, field, v, fixed);
  v = fixed;
  return true;
}

bool CheckLives(PlayerData& p, int64_t interval, int64_t now) {
  bool changed = false;
  changed |= CheckCount("PD", "coin", p.coin);
  changed |= CheckCount("PD", "level", p.level);
  changed |= CheckCount("PD", "levelUnlocked", p.levelUnlocked);
  changed |= CheckCount("PD", "nr", p.nr);
  changed |= CheckCount("PD", "ig", p.ig);
  // Must come before the stamp check, which reads the corrected count: a stored 999 is first cut
  // to the maximum, so a bad stamp then becomes -1, not now.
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
  // Keeps the range for `reh` valid, with its upper end never below its lower.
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
  const bool starts = CheckCount("CG", "tpd", c.tpd);
  if (c.thi < 0) {
    // Run out while the game was open (the countdown goes on below zero): no immunity, nothing wrong.
    c.thi = 0;
    // Setting a negative `thi` to 0 is not counted as a correction, so only the `tpd` result is
    // answered.
    return starts;
  }
  if (c.thi > Constants::TimeImmuneHeart) {
    Corrected("CG", "thi", c.thi, Constants::TimeImmuneHeart);
    c.thi = Constants::TimeImmuneHeart;
    return true;
  }
  return starts;
}

}  // namespace game::StoredRanges
