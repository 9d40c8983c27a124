#pragma once
// The in-game configuration record (preference key "CG"). Own defaults: lts 15, ldpg -1, lgs 14, the
// rest 0, false or empty; a record made at first start differs only in lts, which is 11.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class OtherConfigIngame {
 public:
  int lts = 15;                  // frontier index at which the rating popup is offered
  int64_t thi = 0;               // seconds of life immunity left
  int64_t ldpg = -1;             // local date of the last start, as a Windows file time
  int lgs = 14;                  // level index for the skin gift
  int tpd = 0;                   // starts on the day ldpg
  int st = 0;                    // step reached in the home tutorial
  bool wrt = false;              // the player has rated the game
  std::vector<int> gdg;          // level-end gifts earned but not yet taken
  std::vector<std::string> gsi;  // reward ids to skip (already owned)
  int64_t ltspa = 0;             // last time the advertisement popup was shown
  std::string scen;              // remote scenario chosen for the player

  static OtherConfigIngame FirstStart();

  std::string ToJsonText() const;
  static bool Parse(std::string_view text, OtherConfigIngame& out, std::string* error = nullptr);
};

}  // namespace game
