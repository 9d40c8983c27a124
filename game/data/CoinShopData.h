#pragma once
// The authored coin-shop catalogue ("HardData/CoinShop"): a featured offer and a list of coin offers.
// The coin shop presents only the offers paid for by watching a rewarded video.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/core/TypeCoinFly.h"

namespace game {

// One offer of the coin shop.
struct CoinShopOffer {
  std::string name;         // localization term
  std::string description;  // localization term
  std::string sprite;       // picture (SVG asset path)
  std::string value;        // the coins granted, as authored text
  TypeCoinFly typeCoinFly = TypeCoinFly::Small;
  bool isVideo = false;     // paid for by watching a rewarded video

  const std::string& Name() const { return name; }
  const std::string& Description() const { return description; }
  const std::string& Sprite() const { return sprite; }
  const std::string& Value() const { return value; }
  // The value as a whole number of coins; 0 when it is not one.
  int ValueInt() const;
  TypeCoinFly GetTypeCoinFly() const { return typeCoinFly; }
  bool IsVideo() const { return isVideo; }

  void FromJson(const nlohmann::json& in, const std::string& path, std::vector<std::string>* notes);
};

class CoinShopData {
 public:
  static constexpr const char* kPath = "HardData/CoinShop";

  CoinShopOffer layerOne;           // the featured offer
  std::vector<CoinShopOffer> data;  // coin offers

  const CoinShopOffer& LayerOne() const { return layerOne; }
  const std::vector<CoinShopOffer>& CoinPack() const { return data; }
  // The offers of `data` that the coin shop presents, in catalogue order.
  std::vector<const CoinShopOffer*> VideoOffers() const;

  // {"layerOne": offer, "data": [offer...]}; a bad offer in the list is logged and left out.
  static bool Parse(const nlohmann::ordered_json& in, CoinShopData& out, std::vector<std::string>* notes = nullptr);
  // An empty catalogue (logged) when the asset is missing or unusable.
  static std::shared_ptr<CoinShopData> Load(const std::string& path = kPath);
  // Authoring problems: offers without a picture or whose picture does not exist, values that are not a
  // positive number of coins.
  std::vector<std::string> Check() const;
};

}  // namespace game
