#pragma once
// One authored skin of a hero or a pet. Pictures are SVG asset paths without extension
// ("Textures/Heroes/hero_03_icon"); `anim` names the animator controller of the skin's variant of the rig
// ("Anim/HeroSkins/viking", whose controller sets skin `rigSkin` on "Anim/Hero"), `effectInGame` the
// template shown with the skin in a level.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "game/data/Category.h"

namespace game {

struct SkinInfo {
  int id = -1;                      // unique within its hero or pet
  int indexShow = 0;                // display order within the category
  std::string icon;                 // portrait
  std::string iconDead;             // portrait when dead
  std::vector<std::string> runAnim; // running frames
  int cost = 0;                     // coins (Regular) or rewarded videos (Premium)
  std::string effectInGame;
  std::string anim;
  std::string rigSkin;              // the skin's name inside the rig
  std::string costIap;              // not empty: never offered for coins nor picked as a level gift
  std::string emotion;
  engine::Color colorBG = engine::Color::White();
  engine::Color colorGlory = engine::Color::White();
  bool isLock = false;              // coming soon: excluded from counts and gifts
  bool isGift = false;              // obtainable only as a gift
  bool isUnlockByRate = false;      // given for rating the game
  Category category = Category::Regular;

  const std::string& CostIap() const { return costIap; }
  const std::string& Emotion() const { return emotion; }
  engine::Color ColorBg() const { return colorBG; }
  engine::Color ColorGlory() const { return colorGlory; }
  bool IsLock() const { return isLock; }
  bool IsGift() const { return isGift; }
  bool IsUnlockByRate() const { return isUnlockByRate; }
  Category GetCategory() const { return category; }

  // Reads the authored keys over the defaults; throws JsonFields::Error naming a field of the wrong type.
  // Keys it does not know are listed in `notes` (the asset linter reports them).
  void FromJson(const nlohmann::json& in, const std::string& path, std::vector<std::string>* notes);
  // The "skins" list of a hero or pet entry; a broken entry is logged (under `catalogue`) and left out.
  static std::vector<SkinInfo> ReadList(const nlohmann::json& in, const std::string& path, const char* catalogue,
                                        std::vector<std::string>* notes);
  // Every picture the skin names ("icon", "iconDead", "runAnim[i]", "emotion"), for the asset linter.
  std::vector<std::pair<std::string, std::string>> Pictures() const;
};

}  // namespace game
