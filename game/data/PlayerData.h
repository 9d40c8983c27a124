#pragma once
// The player record (preference key "PD"). Field names are the stored JSON names.
//
// A default-constructed record holds the record's own defaults (0 and false; the nested records as their
// constructors make them): they fill keys missing from a stored text. FirstStart() is the record of a
// new player (5 lives, IQ 50, the heart clock stopped).
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/HeroesSoftData.h"
#include "game/data/ListPetSoftData.h"
#include "game/data/RoomsSoftData.h"

namespace game {

class PlayerData {
 public:
  int coin = 0;                 // coin balance
  int level = 0;                // index of the level last spawned
  int levelUnlocked = 0;        // the frontier: highest level index the player may play
  int heart = 0;                // stored lives 0..5
  int64_t updateHeartTime = 0;  // Unix seconds of the last heart-timer tick; -1 while lives are full
  int nr = 0;                   // losses in a row on the frontier level
  int64_t reh = 0;              // seconds to the next life, as of updateHeartTime
  int iq = 0;                   // the IQ score
  bool ra = false;              // advertisements removed
  bool uh = false;              // unlimited lives
  bool dc = false;              // double coins
  int ig = 0;                   // index of the next level-end gift
  float pg = 0;                 // progress of the current level-end gift
  HeroesSoftData hr;
  ListPetSoftData pt;
  RoomsSoftData rs;

  static PlayerData FirstStart();

  // Compact JSON, keys in the stored order.
  std::string ToJsonText() const;
  // Reads a stored text over the own defaults. False (with the reason) when the text is not a JSON
  // object or a field has the wrong type; `out` is then left unchanged.
  static bool Parse(std::string_view text, PlayerData& out, std::string* error = nullptr);
};

}  // namespace game
