/*
 * Fills the cells of a hero skin tab from the game data and the saved records, and carries out
 * what their buttons ask for. The tab's UpdateData sorts the skins, makes enough rows and hands
 * each cell one skin; InitDataHero then resets the cell and picks its look and button action.
 * Equipping and buying write to SaverData and then call Refresh, so the display is rebuilt from
 * the records instead of being patched. A video takes a longer way: Watch stores the hero and skin
 * ids in Preferences, and PayWatchedSkin reads them back when the reward arrives.
 */
#include "game/ui/ShopItemHero.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardAdsRippleButton.h"
#include "game/ads/admanager.h"
#include "game/core/Logs.h"
#include "game/data/HeroesHardData.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/ui/RippleButton.h"
#include "game/ui/ShopCells.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/UtilityRippleButton.h"

namespace game {

namespace {
// Taken in Start by a cell that finds it empty and given up in OnDestroy by that same cell. Cells
// already started do not step in afterwards, so Instance() can be null while other cells live;
// ShopPanel then calls PayWatchedSkin directly.
engine::Handle<ShopItemHero> g_first;

using Cells = ShopCells;

const SkinInfo* HeroSkinRecord(int idHero, int idSkin) {
  ResourcesControlData* registry = ResourcesControlData::Instance();
  return registry ? registry->Heroes().GetSkinDataHero(idHero, idSkin) : nullptr;
}
}  // namespace

ShopItemHero* ShopItemHero::Instance() { return g_first.Get(); }

// An authored buttonImage wins; the Image on the buy button's own object is used only when none
// was set.
void ShopItemHero::Awake() {
  if (!buttonImage)
    if (RippleButton* b = buyButton.Get()) buttonImage = engine::Handle<engine::Image>(b->GetComponent<engine::Image>());
}

void ShopItemHero::Start() {
  if (!g_first) g_first.Reset(this);
}

void ShopItemHero::OnDestroy() {
  if (g_first.Get() == this) g_first.Reset();
}

// Runs again on each refresh, so it first puts the whole cell into a neutral state and then
// applies one case: in use, owned, on sale by category, or not offered. A part changed in one case
// must be reset at the top, or it leaks into the next skin shown here.
void ShopItemHero::InitDataHero(int idHero, int idSkin, std::function<void()> updateAll) {
  UpdateAll = std::move(updateAll);
  const SkinInfo* record = HeroSkinRecord(idHero, idSkin);
  // Clear also drops the callback stored just above, so a cell without a skin cannot refresh the
  // shop.
  if (!record) {
    Logs::LogError("[Shop] no skin " + std::to_string(idSkin) + " for hero " + std::to_string(idHero));
    Clear();
    return;
  }
  Cells::ShowChildren(gameObject(), true);
  skin = *record;
  const bool owned = SaverData::SkinHeroOwned(idHero, idSkin);
  RippleButton* buy = buyButton.Get();
  RippleButton* eq = EquipButton.Get();
  Cells::SetActive(summon, false);
  // Listeners add up: without this, a cell refilled twice would run its action twice on one tap.
  if (buy) buy->RemoveAllListeners();
  if (eq) eq->RemoveAllListeners();
  // The video switch runs on watch cells only: elsewhere it would turn an owned or unsold skin's
  // button back on.
  RewardAdsRippleButton* reward = buy ? buy->GetComponent<RewardAdsRippleButton>() : nullptr;
  if (reward) reward->SetEnabled(false);
  // The portrait equips owned skins only.
  UtilityRippleButton::ChangeInteractive(eq, false);
  Cells::SetActive(currency, !owned);
  Cells::SetActive(buyButton, !skin.isLock);
  // The neutral state is "not selected"; only the in-use case below flips both lists.
  for (auto& o : onWhenSelect)
    if (o) o->SetActive(false);
  for (auto& o : offWhenSelect)
    if (o) o->SetActive(true);
  auto background = [this](const std::string& sprite) {
    if (engine::Image* img = buttonImage.Get()) img->sprite = sprite;
  };
  background(sprInUse);
  if (engine::Image* icon = iconShow.Get()) {
    // A locked skin tints the icon black, so the tint has to be undone before the next fill.
    icon->color = engine::Color::White();
    icon->sprite = skin.icon;
    icon->preserveAspect = true;
  }

  if (owned) {
    Cells::SetText(cost, "");
    // Of the owned skins, only the hero's saved one is in use. With skin 5 saved, cell 5 shows "In
    // Use" with both buttons off, and cell 6 offers "Equip" on both.
    if (SaverData::GetCurrentSkinHero(idHero) == idSkin) {
      for (auto& o : onWhenSelect)
        if (o) o->SetActive(true);
      for (auto& o : offWhenSelect)
        if (o) o->SetActive(false);
      Cells::SetText(equip, engine::Localization::Get("In Use"));
      UtilityRippleButton::ChangeInteractive(buy, false);
      UtilityRippleButton::ChangeInteractive(eq, false);
    } else {
      Cells::SetText(equip, engine::Localization::Get("Equip"));
      background(sprCanUse);
      for (RippleButton* b : {buy, eq}) {
        if (!b) continue;
        // The ids are captured by value. Refresh is needed because the cell that was in use until
        // now must lose its mark too.
        b->AddListener([this, idHero, idSkin] {
          SaverData::SetCurrentHeroSkin(idHero, idSkin);
          Refresh();
        });
        UtilityRippleButton::ChangeInteractive(b, true);
      }
    }
    return;
  }

  Cells::SetText(equip, "");
  background(sprBuy);
  // This only logs; the cost test in `offered` is what keeps the skin off sale.
  if (skin.cost < 0) Logs::LogError("[Shop] skin " + std::to_string(idSkin) + " has a price below 0: not sold");
  // All four conditions must hold. A skin unlocked by rating with a cost of 300 shows "Gift" until
  // WasRate() is true, and from then on is sold for 300. A cost of 0 passes as well.
  const bool offered = !skin.isLock && (!skin.isUnlockByRate || SaverData::WasRate()) && skin.costIap.empty() &&
                       skin.cost >= 0;
  if (offered) {
    switch (skin.category) {
      case Category::Premium: {
        // Videos, not coins: no coin beside the count.
        Cells::SetActive(currency, false);
        // For this category skin.cost is a number of videos: with a cost of 5 and 2 watched, the
        // label ends in "2/5".
        const std::string watched = std::to_string(SaverData::NumberVideoWatched(idSkin));
        Cells::SetText(cost, engine::Localization::Get("WATCH") + " " + watched + "/" + std::to_string(skin.cost));
        if (buy) {
          buy->AddListener([this, idHero, idSkin] { Watch(idHero, idSkin); });
          // A set checkReward means the button has its switch from the template, so none is added
          // here.
          if (!reward && !checkReward) reward = buy->gameObject()->AddComponent<RewardAdsRippleButton>();
          // A refill follows every reward, so the next video of the same skin can be asked for.
          if (reward) {
            reward->SetEnabled(true);
            reward->SetEnable(true);
          }
        }
        break;
      }
      case Category::Regular: {
        Cells::SetText(cost, std::to_string(skin.cost));
        // Copied, so the tap charges the price that was shown, not whatever `skin` holds by then.
        const int price = skin.cost;
        if (buy) buy->AddListener([this, idHero, idSkin, price] { BuyWithCoins(idHero, idSkin, price); });
        UtilityRippleButton::ChangeInteractive(buy, true);
        break;
      }
      case Category::PrizeBox:
        Cells::SetText(cost, "");
        break;
    }
    return;
  }

  // Shared by the skins that are not offered. When none of the cases below applies, such as a skin
  // with a costIap, the button stays visible but dead and without a price.
  UtilityRippleButton::ChangeInteractive(buy, false);
  Cells::SetText(cost, "");
  // The order matters: a gift that is also locked is labelled as a gift and keeps its normal
  // colours.
  if (skin.isGift) {
    Cells::SetActive(currency, false);
    Cells::SetActive(buyButton, false);
    Cells::SetText(cost, engine::Localization::Get("Gift"));
  } else if (skin.isUnlockByRate) {
    if (buy) buy->RemoveAllListeners();
    Cells::SetActive(currency, false);
    // Undoes the hiding done above for locked skins, so the "Gift" label on the button can be
    // seen.
    Cells::SetActive(buyButton, true);
    Cells::SetText(equip, engine::Localization::Get("Gift"));
  } else if (skin.isLock) {
    Cells::SetActive(buyButton, false);
    if (engine::Image* icon = iconShow.Get()) icon->color = engine::Color::Black();
  }
  Cells::SetActive(summon, false);
}

void ShopItemHero::Clear() {
  skin = SkinInfo{};
  UpdateAll = nullptr;
  Cells::ShowChildren(gameObject(), false);
}

void ShopItemHero::Refresh() {
  if (UpdateAll) UpdateAll();
}

// Pay decides: when it answers false, nothing is saved and the cell stays as it was. After a
// payment the skin is recorded as owned before it is made the current one.
void ShopItemHero::BuyWithCoins(int idHero, int idSkin, int price) {
  if (!Cells::Pay(price, "skin " + std::to_string(idSkin))) return;
  SaverData::BuyHeroSkin(idHero, idSkin);
  SaverData::SetCurrentHeroSkin(idHero, idSkin);
  Cells::Notify(NotifyType::Unlocked);
  Refresh();
}

// Grants nothing itself. The reward comes back through the receiver that ShopPanel registers for
// kHeroSkin, which knows no cell, so the ids travel through Preferences.
void ShopItemHero::Watch(int idHero, int idSkin) {
  if (!engine::Device::IsNetworkReachable()) {
    Cells::Notify(NotifyType::Internet);
    if (RippleButton* b = buyButton.Get())
      if (auto* reward = b->GetComponent<RewardAdsRippleButton>()) reward->SetEnable(true);
    return;
  }
  engine::Preferences& prefs = engine::Preferences::Main();
  // Both ids must be stored before the video is asked for, since PayWatchedSkin refuses a reward
  // when either is absent.
  prefs.SetInt(kIdHeroKey, idHero);
  prefs.SetInt(kIdSkinKey, idSkin);
  admanager::ShowRewardedVideAdGeneric(admanager::kHeroSkin);
}

// Counts one video for the stored skin and unlocks it once the count reaches the cost. With a cost
// of 3, the first two rewards leave the ids stored for the next one; the third makes 3 >= 3,
// removes them, and buys and equips the skin.
bool ShopItemHero::PayWatchedSkin() {
  engine::Preferences& prefs = engine::Preferences::Main();
  if (!prefs.HasKey(kIdHeroKey) || !prefs.HasKey(kIdSkinKey)) {
    Logs::LogError("[Shop] a skin video reward with no skin asked for: nothing counted");
    return false;
  }
  const int idHero = prefs.GetInt(kIdHeroKey, -1);
  const int idSkin = prefs.GetInt(kIdSkinKey, -1);
  const SkinInfo* record = HeroSkinRecord(idHero, idSkin);
  if (!record) {
    Logs::LogError("[Shop] a skin video reward for an unknown skin: nothing counted");
    // Ids that match no skin are dropped, or the next reward would fail on them again.
    prefs.DeleteKey(kIdHeroKey);
    prefs.DeleteKey(kIdSkinKey);
    return false;
  }
  const int count = SaverData::WatchAdsHero(idSkin);
  if (count >= record->cost) {
    // Paid: a later reward must not count towards a skin that is already owned.
    prefs.DeleteKey(kIdHeroKey);
    prefs.DeleteKey(kIdSkinKey);
    SaverData::BuyHeroSkin(idHero, idSkin);
    SaverData::SetCurrentHeroSkin(idHero, idSkin);
    Cells::Notify(NotifyType::Unlocked);
  }
  return true;
}

// Refreshes even when nothing was counted, so the cells match the records either way.
void ShopItemHero::HeroSkin() {
  PayWatchedSkin();
  Refresh();
}

// ---- the tab ----

void ShopHeroContainer::OnEnable() { UpdateData(); }

// Lists the skins of category `cate` and fills cells by position. Without the registry, `content`
// or a first hero, the tab is left as it is.
void ShopHeroContainer::UpdateData() {
  ResourcesControlData* registry = ResourcesControlData::Instance();
  engine::GameObject* parent = content.Get();
  if (!registry || !parent) return;
  const HeroHardDataInfo* hero = registry->Heroes().GetHeroDataIndex(0);
  if (!hero) return;
  // Every skin of the tab is listed, the locked ones too (they show as silhouettes).
  std::vector<SkinInfo> skins = registry->Heroes().GetSkin(cate);
  // Stable, so skins with an equal indexShow keep their order and do not swap cells between
  // refreshes.
  std::stable_sort(skins.begin(), skins.end(),
                   [](const SkinInfo& a, const SkinInfo& b) { return a.indexShow < b.indexShow; });
  const int n = int(skins.size());
  // A value such as 0.5 would become 0 cells a row and a division by zero below.
  if (number < 1) {
    Logs::LogError("[Shop] a hero tab with " + std::to_string(number) + " cells a row: nothing listed");
    for (ShopItemHero* cell : GetComponentsInChildren<ShopItemHero>(true)) cell->Clear();
    return;
  }
  const int perRow = int(number);
  // Rounds up: 7 skins at 3 a row give (7 + 2) / 3 = 3 rows, and no skins give 0.
  Cells::EnsureRows(parent, heroesGroup, (n + perRow - 1) / perRow, rowHeight);
  // Collected after EnsureRows, so cells in new rows are included.
  arrayItem.clear();
  for (ShopItemHero* cell : GetComponentsInChildren<ShopItemHero>(true)) arrayItem.emplace_back(cell);
  // The callbacks stay in the cells, so they hold a handle and do nothing once the tab is gone.
  engine::Handle<ShopHeroContainer> self(this);
  for (size_t i = 0; i < arrayItem.size(); ++i) {
    ShopItemHero* cell = arrayItem[i].Get();
    if (!cell) continue;
    if (int(i) < n) {
      cell->InitDataHero(hero->id, skins[i].id, Cells::RefreshShopOr([self] {
        if (ShopHeroContainer* c = self.Get()) c->UpdateData();
      }));
    } else {
      cell->Clear();
    }
  }
}

}  // namespace game
