#pragma once
// A level-end gift of a period of unlimited lives. It is always "got" (there is nothing to own) and
// matches no hero or pet skin, so only taking it puts "ulh" on the skip list.
#include "game/data/ActionGiftLevel.h"

namespace game {

class GiftActionUnlimitedHeart : public ActionGiftLevel {
 public:
  // Opens the unlimited-lives popup (not as a value change) and reports the unlock to analytics,
  // whatever ignorePopup says: this gift has no other effect.
  void MakeAction(bool ignorePopup) const override;
  bool IsGot() const override { return true; }
  bool CompareAction(int, int) const override { return false; }
  std::string GetID() const override;  // "ulh"
  const char* TypeName() const override { return "GiftActionUnlimitedHeart"; }

 protected:
  void ReadFields(const nlohmann::json&, const std::string&) override {}
};

}  // namespace game
