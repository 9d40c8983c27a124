#pragma once
// A level-end gift of one pet skin.
#include "game/data/ActionGiftLevel.h"

namespace game {

class GiftActionPet : public ActionGiftLevel {
 public:
  int indexPet = 0;
  int indexSkin = 0;

  GiftActionPet() = default;
  GiftActionPet(int pet, int skin) : indexPet(pet), indexSkin(skin) {}

  int IndexPet() const { return indexPet; }
  int IndexSkin() const { return indexSkin; }

  // Announces (unless ignorePopup) and reports the unlocked pet to analytics.
  void MakeAction(bool ignorePopup) const override;
  bool IsGot() const override;
  bool CompareAction(int index, int skin) const override;
  std::string GetID() const override;  // "p" + pet + skin
  const char* TypeName() const override { return "GiftActionPet"; }

 protected:
  void ReadFields(const nlohmann::json& in, const std::string& path) override;
};

}  // namespace game
