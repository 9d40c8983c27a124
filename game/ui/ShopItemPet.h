#pragma once
// The pet tab of the shop (ShopPetContainer), one pet's cell (ShopItemPet) and the marker that shows
// which pet is taken along (ShowIconPet).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class RippleButton;

class ShopItemPet : public engine::Component {
 public:
  engine::Handle<engine::GameObject> frameSelect;
  engine::Handle<engine::Image> anim;  // the pet's picture
  engine::Handle<engine::Text> name, description, cost, summon, equip;
  engine::Handle<RippleButton> buyButton;
  engine::Handle<engine::GameObject> coin;
  engine::Handle<engine::Image> bg, glory;
  engine::Handle<engine::GameObject> video;
  bool isLoadedPet = false;
  std::function<void()> UpdateAll;
  int idPet = -1;

  void InitDataPet(int idPet, int idSkin, std::function<void()> updateAll);

 private:
  void BuyWithCoins(int idPet, int idSkin, int price);
  void Refresh();
};

class ShopPetContainer : public engine::Component {
 public:
  std::string itemPetGroup;  // row template
  engine::Handle<engine::GameObject> content;
  float rowHeight = 470;
  std::vector<engine::Handle<ShopItemPet>> arrPets;

  static constexpr int kPerRow = 3;

  void UpdateData();
  void OnEnable() override;
};

class ShowIconPet : public engine::Component {
 public:
  engine::Handle<engine::Image> img;
  int idPet = -1;

  void Refresh();
  void OnEnable() override;
};

}  // namespace game
