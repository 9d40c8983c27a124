#pragma once
// A level-end gift of one hero skin.
#include "game/data/ActionGiftLevel.h"

namespace game {

class GiftActionHero : public ActionGiftLevel {
 public:
  int indexHero = 0;
  int indexSkin = 0;

  GiftActionHero() = default;
  GiftActionHero(int hero, int skin) : indexHero(hero), indexSkin(skin) {}

  int IndexHero() const { return indexHero; }
  int IndexSkin() const { return indexSkin; }

  void MakeAction(bool ignorePopup) const override;
  bool IsGot() const override;
  bool CompareAction(int index, int skin) const override;
  std::string GetID() const override;  // "h" + hero + skin
  const char* TypeName() const override { return "GiftActionHero"; }

  // Gives the skin (which also skips its gift) and announces it, with `done` as the popup's completion.
  void GetReward(Completion done) const;

 protected:
  void ReadFields(const nlohmann::json& in, const std::string& path) override;
};

}  // namespace game
