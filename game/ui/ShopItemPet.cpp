/*
 * Fills the pet tab with one cell for each pet and handles equipping and buying. The tab's
 * UpdateData makes the rows and passes each cell a pet with its first skin; InitDataPet resets the
 * cell and chooses its labels and button action from the saved records, then from the price. A
 * purchase or a change of pet is written to SaverData first and then redrawn through the callback
 * the tab supplied. ShowIconPet is a separate icon that reads the same records to show whether its
 * pet is owned and taken along.
 */
#include "game/ui/ShopItemPet.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Logs.h"
#include "game/data/PetHardData.h"
#include "game/data/ListPetsHardData.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/ui/RippleButton.h"
#include "game/ui/ShopCells.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/UtilityRippleButton.h"

namespace game {

namespace {
using Cells = ShopCells;
}  // namespace

// Refills the cell from scratch on each call. The registry pointers are used only during the call;
// the button actions keep copies of the ids and the price.
void ShopItemPet::InitDataPet(int id, int idSkin, std::function<void()> updateAll) {
  UpdateAll = std::move(updateAll);
  ResourcesControlData* registry = ResourcesControlData::Instance();
  const PetHardData* pet = registry ? registry->Pets().GetPetDataID(id) : nullptr;
  const SkinInfo* skin = registry ? registry->Pets().GetSkinDataPet(id, idSkin) : nullptr;
  // Without a registry both lookups are null, so this one test covers that too. idPet keeps its
  // former value when the lookup fails.
  if (!pet || !skin) {
    Logs::LogError("[Shop] no pet " + std::to_string(id) + " with skin " + std::to_string(idSkin));
    Cells::ShowChildren(gameObject(), false);
    return;
  }
  idPet = id;
  Cells::ShowChildren(gameObject(), true);
  if (engine::Image* a = anim.Get()) {
    // Pet 4's picture sits low in its frame.
    if (id == 4 && !isLoadedPet)
      if (auto* rt = a->GetComponent<engine::RectTransform>()) rt->anchoredPosition.y += 50;
    a->sprite = skin->icon;
    a->preserveAspect = true;
    // Undoes the black tint that pet 3 gets below while it is not owned.
    a->color = engine::Color::White();
  }
  // The shift of 50 above is added to the current position, so without this flag a second fill
  // would move pet 4's picture by 100 in all.
  isLoadedPet = true;
  Cells::SetText(name, engine::Localization::Get(pet->name));
  if (engine::Image* b = bg.Get()) b->color = skin->colorBG;
  if (engine::Image* g = glory.Get()) g->color = skin->colorGlory;
  Cells::SetActive(buyButton, !skin->isLock);
  if (frameSelect) frameSelect->SetActive(false);
  if (coin) coin->SetActive(false);
  if (video) video->SetActive(false);
  Cells::SetActive(summon, false);
  RippleButton* buy = buyButton.Get();
  // Each fill adds its own listener, so the old one has to go or a tap would act twice.
  if (buy) buy->RemoveAllListeners();
  Cells::SetText(description, PetHardData::WithLineBreaks(engine::Localization::Get(pet->DescriptionPet())));

  // Ownership is settled before the price: an owned pet never shows a cost, whatever its record
  // says.
  if (SaverData::SkinPetOwned(id, idSkin)) {
    Cells::SetText(cost, "");
    // Both ids must match, because the pet and its skin are saved as separate values.
    if (SaverData::CurrentPetSelect() == id && SaverData::CurrentSkinPetSelect() == idSkin) {
      if (frameSelect) frameSelect->SetActive(true);
      Cells::SetText(equip, engine::Localization::Get("In effect"));
      UtilityRippleButton::ChangeInteractive(buy, false);
    } else {
      Cells::SetText(equip, engine::Localization::Get("Equip"));
      if (buy) buy->AddListener([this, id, idSkin] {
        SaverData::SetCurrentPetSkin(id, idSkin);
        Refresh();
      });
      UtilityRippleButton::ChangeInteractive(buy, true);
    }
    return;
  }

  Cells::SetText(equip, "");
  Cells::SetText(cost, "");
  // Not owned yet at this point, so pet 3 is shown as a silhouette.
  if (id == 3)
    if (engine::Image* a = anim.Get()) a->color = engine::Color::Black();
  // The price is tested before the gift flag: a pet with a cost of 500 and isGift set is sold for
  // coins, and only a cost of 0 reaches the cases below.
  if (skin->cost < 0) {
    Logs::LogError("[Shop] pet " + std::to_string(id) + " has a price below 0: not sold");
    UtilityRippleButton::ChangeInteractive(buy, false);
  } else if (skin->cost > 0) {
    Cells::SetActive(summon, true);
    // The price goes into the `summon` label; the `cost` label stays empty for pets.
    Cells::SetText(summon, std::to_string(skin->cost));
    if (coin) coin->SetActive(true);
    const int price = skin->cost;
    if (buy) buy->AddListener([this, id, idSkin, price] { BuyWithCoins(id, idSkin, price); });
    UtilityRippleButton::ChangeInteractive(buy, true);
  } else if (skin->isGift) {
    if (video) video->SetActive(true);
    Cells::SetActive(summon, true);
    Cells::SetText(summon, engine::Localization::Get("Summon"));
    UtilityRippleButton::ChangeInteractive(buy, true);
    if (buy) buy->AddListener([] {
      if (!engine::Device::IsNetworkReachable()) Cells::Notify(NotifyType::Internet);
    });
  } else if (!pet->CostKeyIap().empty()) {
    // Not offered here.
  } else {
    UtilityRippleButton::ChangeInteractive(buy, false);
    Cells::SetText(equip, engine::Localization::Get("Summoning"));
    // Replaces the description written earlier, so the effect of a pet that cannot be had yet
    // stays hidden.
    Cells::SetText(description, engine::Localization::Get("Unknown_effect"));
  }
}

void ShopItemPet::Refresh() {
  if (UpdateAll) UpdateAll();
}

// Nothing is saved unless Pay answers true. The new pet is taken along at once, and unlike a hero
// skin it brings no Unlocked notice.
void ShopItemPet::BuyWithCoins(int id, int idSkin, int price) {
  if (!Cells::Pay(price, "pet " + std::to_string(id))) return;
  SaverData::BuyPetSkin(id, idSkin);
  SaverData::SetCurrentPetSkin(id, idSkin);
  Refresh();
}

void ShopPetContainer::OnEnable() { UpdateData(); }

// Does nothing without the registry or `content`; otherwise fills cells by position and hides the
// ones left over.
void ShopPetContainer::UpdateData() {
  ResourcesControlData* registry = ResourcesControlData::Instance();
  engine::GameObject* parent = content.Get();
  if (!registry || !parent) return;
  ListPetsHardData& pets = registry->Pets();
  const int n = pets.NumberPet();
  // Rounds up: 7 pets at 3 a row give (7 + 2) / 3 = 3 rows.
  Cells::EnsureRows(parent, itemPetGroup, (n + kPerRow - 1) / kPerRow, rowHeight);
  arrPets.clear();
  for (ShopItemPet* cell : GetComponentsInChildren<ShopItemPet>(true)) arrPets.emplace_back(cell);
  engine::Handle<ShopPetContainer> self(this);
  for (size_t i = 0; i < arrPets.size(); ++i) {
    ShopItemPet* cell = arrPets[i].Get();
    if (!cell) continue;
    const PetHardData* pet = int(i) < n ? pets.GetPetDataIndex(int(i)) : nullptr;
    // Also guards the front() call below, which is undefined on an empty list of skins.
    if (!pet || pet->skins.empty()) {
      Cells::ShowChildren(cell->gameObject(), false);
      continue;
    }
    // A pet is offered with its first skin only. The callback holds a handle to the tab, since the
    // cell may keep it longer than the tab lives.
    cell->InitDataPet(pet->id, pet->skins.front().id, Cells::RefreshShopOr([self] {
      if (ShopPetContainer* c = self.Get()) c->UpdateData();
    }));
  }
}

void ShowIconPet::OnEnable() { Refresh(); }

// Ownership is judged by the pet's first skin, the same one the tab sells. A missing registry, an
// unknown pet or one without skins counts as not owned and gives a black picture.
void ShowIconPet::Refresh() {
  if (engine::Image* i = img.Get()) {
    i->SetEnabled(true);
    // A pet not found yet is a silhouette, as in the pet tab.
    ResourcesControlData* registry = ResourcesControlData::Instance();
    const PetHardData* pet = registry ? registry->Pets().GetPetDataID(idPet) : nullptr;
    const bool owned = pet && !pet->skins.empty() && SaverData::SkinPetOwned(idPet, pet->skins.front().id);
    i->color = owned ? engine::Color::White() : engine::Color::Black();
  }
  // The first child is the mark for the pet taken along. Testing idPet >= 0 keeps an icon left at
  // -1 from matching a negative saved selection.
  if (gameObject()->transform().childCount() > 0)
    gameObject()->transform().GetChild(0)->gameObject()->SetActive(idPet >= 0 && SaverData::CurrentPetSelect() == idPet);
}

}  // namespace game
