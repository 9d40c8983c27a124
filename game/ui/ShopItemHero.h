#pragma once
// A hero tab of the shop (ShopHeroContainer) and one of its cells (ShopItemHero): a skin bought with
// coins, unlocked by rewarded videos, given as a gift or for rating, or not offered yet.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/Category.h"
#include "game/data/SkinInfo.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class RippleButton;

class ShopItemHero : public engine::Component {
 public:
  static constexpr const char* kIdHeroKey = "idHero";
  static constexpr const char* kIdSkinKey = "idSkin";

  std::vector<engine::Handle<engine::GameObject>> onWhenSelect;
  std::vector<engine::Handle<engine::GameObject>> offWhenSelect;
  engine::Handle<engine::Image> iconShow;
  engine::Handle<engine::Text> cost;
  engine::Handle<engine::Text> equip;
  engine::Handle<engine::Text> summon;
  engine::Handle<RippleButton> buyButton;
  engine::Handle<RippleButton> EquipButton;
  engine::Handle<engine::Image> currency;
  std::string sprInUse, sprCanUse, sprBuy;  // buy button backgrounds
  bool checkReward = false;                 // the buy button already carries its reward switch
  engine::Handle<engine::Image> buttonImage;
  SkinInfo skin;
  std::function<void()> UpdateAll;

  // The first cell started, while it lives.
  static ShopItemHero* Instance();

  void InitDataHero(int idHero, int idSkin, std::function<void()> updateAll);
  // A cell beyond the tab's skins: everything under it hidden.
  void Clear();
  // The reward of a watched skin video: counts it for the stored skin, unlocks at its price, then
  // refreshes the shop.
  void HeroSkin();
  // The same work with no cell at hand; answers whether a video was counted.
  static bool PayWatchedSkin();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BuyWithCoins(int idHero, int idSkin, int price);
  void Watch(int idHero, int idSkin);
  void Refresh();
  float iconWidth = -1;
};

class ShopHeroContainer : public engine::Component {
 public:
  std::string heroesGroup;  // row template
  engine::Handle<engine::GameObject> content;
  Category cate = Category::Regular;
  float number = 3;       // cells per row
  float rowHeight = 330;  // rows go down from the top of `content`
  std::vector<engine::Handle<ShopItemHero>> arrayItem;

  void UpdateData();
  void OnEnable() override;
};

}  // namespace game
