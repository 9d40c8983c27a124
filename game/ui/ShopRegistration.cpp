// Authored fields of the hero and pet shop.
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/RippleButton.h"
#include "game/ui/ShopItemHero.h"
#include "game/ui/ShopItemPet.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/WindowRun.h"

namespace game {

// The strings are the names used in authored data, so a renamed member must keep its old string or
// that data no longer reaches it. State the panel sets while running, such as isShowing and
// currentTab, is left out.
PT_REGISTER_COMPONENT(ShopPanel, [](auto& f) {
  f.Inherit(engine::TypeTag<Panel>{});
  f.Field("btnBack", &ShopPanel::btnBack);
  f.Field("btnHeaderShadow", &ShopPanel::btnHeaderShadow);
  f.Field("header", &ShopPanel::header);
  f.Field("content", &ShopPanel::content);
  f.Field("notifyInternet", &ShopPanel::notifyInternet);
  f.Field("notifyGold", &ShopPanel::notifyGold);
  f.Field("notifyUnlocked", &ShopPanel::notifyUnlocked);
  f.Field("coinText", &ShopPanel::coinText);
});

// arrayItem is not listed because UpdateData rebuilds it on each call.
PT_REGISTER_COMPONENT(ShopHeroContainer, [](auto& f) {
  f.Field("heroesGroup", &ShopHeroContainer::heroesGroup);
  f.Field("content", &ShopHeroContainer::content);
  // Categories are matched by name, so a new one needs an entry here as well as in the enum.
  f.Enum("cate", &ShopHeroContainer::cate,
         {{"Regular", Category::Regular}, {"Premium", Category::Premium}, {"PrizeBox", Category::PrizeBox}});
  f.Field("number", &ShopHeroContainer::number);
  f.Field("rowHeight", &ShopHeroContainer::rowHeight);
});

// `skin` and UpdateAll are missing on purpose: InitDataHero supplies them.
PT_REGISTER_COMPONENT(ShopItemHero, [](auto& f) {
  f.Field("onWhenSelect", &ShopItemHero::onWhenSelect);
  f.Field("offWhenSelect", &ShopItemHero::offWhenSelect);
  f.Field("iconShow", &ShopItemHero::iconShow);
  f.Field("cost", &ShopItemHero::cost);
  f.Field("equip", &ShopItemHero::equip);
  f.Field("summon", &ShopItemHero::summon);
  f.Field("buyButton", &ShopItemHero::buyButton);
  f.Field("EquipButton", &ShopItemHero::EquipButton);
  f.Field("currency", &ShopItemHero::currency);
  f.Field("sprInUse", &ShopItemHero::sprInUse);
  f.Field("sprCanUse", &ShopItemHero::sprCanUse);
  f.Field("sprBuy", &ShopItemHero::sprBuy);
  // Set this only where the buy button already carries a RewardAdsRippleButton; otherwise the cell
  // adds none and has no switch to turn on.
  f.Field("checkReward", &ShopItemHero::checkReward);
  // May be left empty; Awake then takes the Image of the buy button.
  f.Field("buttonImage", &ShopItemHero::buttonImage);
});

// The cells per row are the constant kPerRow here, so row templates must hold three cells.
PT_REGISTER_COMPONENT(ShopPetContainer, [](auto& f) {
  f.Field("itemPetGroup", &ShopPetContainer::itemPetGroup);
  f.Field("content", &ShopPetContainer::content);
  f.Field("rowHeight", &ShopPetContainer::rowHeight);
});

// idPet is absent because InitDataPet assigns it from the pet being shown.
PT_REGISTER_COMPONENT(ShopItemPet, [](auto& f) {
  f.Field("frameSelect", &ShopItemPet::frameSelect);
  f.Field("anim", &ShopItemPet::anim);
  f.Field("name", &ShopItemPet::name);
  f.Field("description", &ShopItemPet::description);
  f.Field("cost", &ShopItemPet::cost);
  f.Field("summon", &ShopItemPet::summon);
  f.Field("equip", &ShopItemPet::equip);
  f.Field("buyButton", &ShopItemPet::buyButton);
  f.Field("coin", &ShopItemPet::coin);
  f.Field("bg", &ShopItemPet::bg);
  f.Field("glory", &ShopItemPet::glory);
  f.Field("video", &ShopItemPet::video);
});

// Here idPet is authored: it ties the icon to one pet, and no code in this class changes it.
PT_REGISTER_COMPONENT(ShowIconPet, [](auto& f) {
  f.Field("img", &ShowIconPet::img);
  f.Field("idPet", &ShowIconPet::idPet);
});

PT_REGISTER_COMPONENT(WindowRun, [](auto& f) {
  f.Field("rect", &WindowRun::rect);
  f.Field("trans", &WindowRun::trans);
});

}  // namespace game
