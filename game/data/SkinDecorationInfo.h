#pragma once
// One skin of a decoration slot: its picture and its prices.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/data/BasicInfo.h"

namespace game {

class SkinDecorationInfo : public BasicInfo {
 public:
  std::string spr;    // picture: an SVG path under assets/ without extension
  int costCoin = 0;   // coins to buy it
  int costVideo = 0;  // rewarded videos that buy it instead; 0 = not sold for videos

  const std::string& Spr() const { return spr; }
  int CostCoin() const { return costCoin; }
  int CostVideo() const { return costVideo; }

  // Throws JsonFields::Error: a negative price would pay the player for buying.
  void FromJson(const nlohmann::json& in, const std::string& path);
};

}  // namespace game
