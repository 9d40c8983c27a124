// Authored fields of the result screen and its widgets.
#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/CalculateHeroShow.h"
#include "game/ui/CurrencyInfor.h"
#include "game/ui/ItemGiftPercent.h"
#include "game/ui/NewResultPanel.h"
#include "game/ui/RippleButton.h"

namespace game {

PT_REGISTER_COMPONENT(NewResultPanel, [](auto& f) {
  f.Field("physicBackEnable", &NewResultPanel::physicBackEnable);
  f.Field("backdrop", &NewResultPanel::backdrop);
  f.Field("stars", &NewResultPanel::stars);
  f.Field("win", &NewResultPanel::win);
  f.Field("lose", &NewResultPanel::lose);
  f.Field("mainPanel", &NewResultPanel::mainPanel);
  f.Field("losePanel", &NewResultPanel::losePanel);
  f.Field("gift", &NewResultPanel::gift);
  f.Field("hand", &NewResultPanel::hand);
  f.Field("Zint", &NewResultPanel::Zint);
  f.Field("icon", &NewResultPanel::icon);
  f.Field("iconDead", &NewResultPanel::iconDead);
  f.Field("txtCoinBonus", &NewResultPanel::txtCoinBonus);
  f.Field("goHome", &NewResultPanel::goHome);
  f.Field("home", &NewResultPanel::home);
  f.Field("btnRoom", &NewResultPanel::btnRoom);
  f.Field("btnClaim", &NewResultPanel::btnClaim);
  f.Field("watchGetReward", &NewResultPanel::watchGetReward);
  f.Field("tryAgain", &NewResultPanel::tryAgain);
  f.Field("skip", &NewResultPanel::skip);
  f.Field("skinGift", &NewResultPanel::skinGift);
  f.Field("skinGiftIcon", &NewResultPanel::skinGiftIcon);
  f.Field("groupCoinGift", &NewResultPanel::groupCoinGift);
  f.Field("topPartGift", &NewResultPanel::topPartGift);
  f.Field("bottomPartGift", &NewResultPanel::bottomPartGift);
  f.Field("coinGift", &NewResultPanel::coinGift);
  f.Field("contain", &NewResultPanel::contain);
  f.Field("btnGetGift", &NewResultPanel::btnGetGift);
  f.Field("btnTapAnyWhere", &NewResultPanel::btnTapAnyWhere);
  f.Field("noGetGift", &NewResultPanel::noGetGift);
});

// The lambda has no f.Inherit call, so it hands over just these four members and nothing from a
// base class.
PT_REGISTER_COMPONENT(CurrencyInfor, [](auto& f) {
  f.Field("valueText", &CurrencyInfor::valueText);
  f.Field("btn", &CurrencyInfor::btn);
  f.Field("plus", &CurrencyInfor::plus);
  f.Field("coinImg", &CurrencyInfor::coinImg);
});

// Because f is an auto reference, the member types are deduced from the pointers; changing a
// member's type needs no edit here, while removing the member stops the build.
PT_REGISTER_COMPONENT(CalculateHeroShow, [](auto& f) {
  f.Field("buttonClick", &CalculateHeroShow::buttonClick);
  f.Field("imgShow", &CalculateHeroShow::imgShow);
  f.Field("imgChange", &CalculateHeroShow::imgChange);
});

// A mistyped string here would still compile, since only the pointer half of each pair is checked
// by the compiler.
PT_REGISTER_COMPONENT(ItemGiftPercent, [](auto& f) {
  f.Field("imgReward", &ItemGiftPercent::imgReward);
  f.Field("questionMark", &ItemGiftPercent::questionMark);
  f.Field("percentGift", &ItemGiftPercent::percentGift);
  f.Field("percentGiftSymbol", &ItemGiftPercent::percentGiftSymbol);
  f.Field("announce", &ItemGiftPercent::announce);
  f.Field("announceFinish", &ItemGiftPercent::announceFinish);
  f.Field("slider", &ItemGiftPercent::slider);
  f.Field("size", &ItemGiftPercent::size);
});

}  // namespace game
