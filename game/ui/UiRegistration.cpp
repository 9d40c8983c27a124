// Authored fields of the panel manager, the menus and their small components.
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/ParticleSystem.h"
#include "game/ui/ChangeMarchTarget.h"
#include "game/ui/CoinShopOfferCell.h"
#include "game/ui/CoinShopPanel.h"
#include "game/ui/FloatCharacter.h"
#include "game/ui/GetCoinEffect.h"
#include "game/ui/HackMode.h"
#include "game/ui/HeroPanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/Panel.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"

namespace game {

// The base list, which other panels take over through Inherit. A field added here reaches those
// panels without touching their own lists.
PT_REGISTER_COMPONENT(Panel, [](auto& f) { f.Field("physicBackEnable", &Panel::physicBackEnable); });

PT_REGISTER_COMPONENT(HeroPanel, [](auto& f) {
  // Brings in Panel's back setting, so only the fields HeroPanel adds are listed below.
  f.Inherit(engine::TypeTag<Panel>{});
  f.Field("backGround", &HeroPanel::backGround);
  f.Field("mainPanel", &HeroPanel::mainPanel);
  f.Field("particle", &HeroPanel::particle);
  f.Field("duration", &HeroPanel::duration);
});

// The first two members come from the Selectable base and are listed directly. The invoked flag
// and baseScale are left out because they are run-time state, set by OnEnable and Click and by
// Start.
PT_REGISTER_COMPONENT(RippleButton, [](auto& f) {
  f.Field("interactable", &RippleButton::interactable);
  f.Field("targetGraphic", &RippleButton::targetGraphic);
  f.Field("invokeOnce", &RippleButton::invokeOnce);
  f.Field("activeScale", &RippleButton::activeScale);
});

PT_REGISTER_COMPONENT(UIManagerSystem, [](auto& f) {
  // The only authored setting. The panel lists, the subscription flag and ShowRate change during
  // play and are not registered.
  f.Field("PrefabResourcesPath", &UIManagerSystem::PrefabResourcesPath);
});

PT_REGISTER_COMPONENT(HomePanel, [](auto& f) {
  // HomePanel builds on Panel directly, without the background and particle fields that HeroPanel
  // adds.
  f.Inherit(engine::TypeTag<Panel>{});
  f.Field("settingButton", &HomePanel::settingButton);
  f.Field("startGameButton", &HomePanel::startGameButton);
  f.Field("buttonShop", &HomePanel::buttonShop);
  f.Field("buttonSelectLevel", &HomePanel::buttonSelectLevel);
  f.Field("buttonRoomShop", &HomePanel::buttonRoomShop);
  f.Field("buttonRoomShopTutorial", &HomePanel::buttonRoomShopTutorial);
  f.Field("buttonCoinShop", &HomePanel::buttonCoinShop);
  f.Field("handPlay", &HomePanel::handPlay);
  f.Field("tutorialRooms", &HomePanel::tutorialRooms);
  f.Field("newRoomTag", &HomePanel::newRoomTag);
  f.Field("levelText", &HomePanel::levelText);
  f.Field("coinText", &HomePanel::coinText);
  f.Field("heartText", &HomePanel::heartText);
  f.Field("coinIcon", &HomePanel::coinIcon);
});

PT_REGISTER_COMPONENT(CoinShopPanel, [](auto& f) {
  // Inheritance chains here: HeroPanel's list already includes Panel's, so the shop gets
  // physicBackEnable and the four HeroPanel fields before its own five. Naming Panel as well would
  // repeat the back setting.
  f.Inherit(engine::TypeTag<HeroPanel>{});
  f.Field("btnBackButton", &CoinShopPanel::btnBackButton);
  f.Field("containerAds", &CoinShopPanel::containerAds);
  f.Field("showCoinPack", &CoinShopPanel::showCoinPack);
  f.Field("coinText", &CoinShopPanel::coinText);
  f.Field("coinIcon", &CoinShopPanel::coinIcon);
});

// A cell is not registered as a panel: it inherits no list, and what is named here is all it
// registers.
PT_REGISTER_COMPONENT(CoinShopOfferCell, [](auto& f) {
  f.Field("img", &CoinShopOfferCell::img);
  f.Field("description", &CoinShopOfferCell::description);
  f.Field("value", &CoinShopOfferCell::value);
  f.Field("amount", &CoinShopOfferCell::amount);
  f.Field("btn", &CoinShopOfferCell::btn);
});

PT_REGISTER_COMPONENT(GetCoinEffect, [](auto& f) {
  f.Field("coins", &GetCoinEffect::coins);
  f.Field("positionCoinTo", &GetCoinEffect::positionCoinTo);
});

// Registered without a field list: the type is made known, but no authored fields are declared for
// it.
PT_REGISTER_COMPONENT(FloatCharacter);
PT_REGISTER_COMPONENT(ChangeMarchTarget);
PT_REGISTER_COMPONENT(HackMode, [](auto& f) { f.Field("input", &HackMode::input); });

}  // namespace game
