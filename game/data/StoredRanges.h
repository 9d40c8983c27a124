#pragma once
// The lives fields of the stored records, read into the range the game can use: a save edited by hand,
// written by a broken build or damaged on the device must not show "999 Full", count down for
// centuries or overflow the clock arithmetic. Each correction is logged; the rest of the record stays.
#include <cstdint>

namespace game {

class OtherConfigIngame;
class PlayerData;

namespace StoredRanges {

// Unix times the game can have written: 2000-01-01 up to 2100-01-01.
constexpr int64_t kEarliestStamp = 946684800;
constexpr int64_t kLatestStamp = 4102444800;
constexpr bool IsRealDate(int64_t unix) { return unix >= kEarliestStamp && unix < kLatestStamp; }

// Counts that only grow by small steps: a stored value near the int limit would overflow at the next
// step (coins earned, a start counted).
constexpr int kMaxCount = 1000000000;

// heart 0..maxLives; coin, level, levelUnlocked, nr and ig 0..kMaxCount; updateHeartTime -1 or a real date (else -1 when lives are full, now otherwise);
// reh 0..interval. Answers whether anything was corrected.
bool CheckLives(PlayerData& player, int64_t interval, int64_t now);
// thi at most the immunity a video grants; a negative value (immunity run out) reads as 0; tpd
// 0..kMaxCount.
bool CheckImmunity(OtherConfigIngame& config);

}  // namespace StoredRanges
}  // namespace game
