/*
 * Holds the stateless helpers shop cells call to write texts, take payment, build rows and request
 * a refresh. Pay reports a shortage through Notify, which does nothing when no shop panel is
 * registered.
 */
#include "game/ui/ShopCells.h"

#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Logs.h"
#include "game/data/SaverData.h"
#include "game/ui/ShopPanel.h"

namespace game {

void ShopCells::SetText(const engine::Handle<engine::Text>& text, const std::string& s) {
  if (engine::Text* t = text.Get()) {
    t->term.clear();
    t->text = s;
  }
}

void ShopCells::ShowChildren(engine::GameObject* cell, bool on) {
  for (int i = 0; i < cell->transform().childCount(); ++i) cell->transform().GetChild(i)->gameObject()->SetActive(on);
}

void ShopCells::Notify(NotifyType type) {
  if (ShopPanel* shop = ShopPanel::Registered()) shop->ShowNotification(type);
}

bool ShopCells::Pay(int price, const std::string& what) {
  if (price < 0) {
    Logs::LogError("[Shop] " + what + " has a price below 0: not sold");
    return false;
  }
  // Having exactly the price is enough: 100 coins buy an item at 100 and leave 0.
  if (SaverData::Coin() < price) {
    Notify(NotifyType::EnoughGold);
    return false;
  }
  SaverData::SetCoin(SaverData::Coin() - price);
  return true;
}

void ShopCells::EnsureRows(engine::GameObject* content, const std::string& rowTemplate, int rows, float rowHeight) {
  // Starts at the existing child count, so repeated calls add only missing rows: 2 present, 4
  // wanted and a height of 200 place new ones at -400 and -600.
  for (int r = content->transform().childCount(); r < rows; ++r) {
    engine::GameObject* row = engine::Resources::Instantiate(rowTemplate, content);
    if (!row) break;
    if (auto* rt = row->GetComponent<engine::RectTransform>()) rt->anchoredPosition = {0, -rowHeight * float(r)};
  }
}

std::function<void()> ShopCells::RefreshShopOr(std::function<void()> tab) {
  // The shop is looked up when the callback runs, not when it is made.
  return [tab = std::move(tab)] {
    if (ShopPanel* shop = ShopPanel::Registered())
      shop->RefreshAll();
    else if (tab)
      tab();
  };
}

}  // namespace game
