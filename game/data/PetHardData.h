#pragma once
// One authored pet: its rig and egg, animation names, shop texts and skins. The pet's id also selects
// its effect on lives and coins (Constants). The first skin is the one the pet shop shows.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/data/SkinInfo.h"

namespace game {

class PetHardData {
 public:
  int id = -1;
  std::string name;            // localization term
  std::string skeletonData;    // rig asset path
  std::string egg;             // rig of its egg
  std::string costKeyIap;      // not empty: not offered for coins
  std::string idle;
  std::string fly;
  std::string transformAnim;
  std::string descriptionPet;  // localization term; the two characters '\' 'n' stand for a line break
  float scaleWhenTransform = 1;
  std::vector<SkinInfo> skins;

  const std::string& Egg() const { return egg; }
  const std::string& CostKeyIap() const { return costKeyIap; }
  const std::string& Idle() const { return idle; }
  const std::string& Fly() const { return fly; }
  const std::string& TransformAnim() const { return transformAnim; }
  const std::string& DescriptionPet() const { return descriptionPet; }
  float ScaleWhenTransform() const { return scaleWhenTransform; }

  const SkinInfo* GetSkin(int idSkin) const;
  // Every backslash-n pair of a (localized) description becomes a line break.
  static std::string WithLineBreaks(const std::string& text);

  // Throws JsonFields::Error on a field of the wrong type; a skin that cannot be read is logged and left
  // out. Unknown keys go to `notes`.
  void FromJson(const nlohmann::json& in, const std::string& path, std::vector<std::string>* notes);
};

}  // namespace game
