#pragma once
// What the hero and pet cells of the shop share: writing their texts and parts, the coin payment with
// its notice, the rows of a tab and the refresh a cell asks for after a change.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

enum class NotifyType;

class ShopCells {
 public:
  // A text written by code: any term it had would win over the new text.
  static void SetText(const engine::Handle<engine::Text>& text, const std::string& s);
  template <class T>
  static void SetActive(const engine::Handle<T>& part, bool on) {
    if (T* c = part.Get()) c->gameObject()->SetActive(on);
  }
  static void ShowChildren(engine::GameObject* cell, bool on);
  static void Notify(NotifyType type);
  // Takes `price` coins; with fewer, the not-enough-coins notice and nothing is spent. A price below 0
  // is logged and nothing is sold.
  static bool Pay(int price, const std::string& what);
  // Rows under `content` until there are `rows`, made from `rowTemplate`, each `rowHeight` below the last.
  static void EnsureRows(engine::GameObject* content, const std::string& rowTemplate, int rows, float rowHeight);
  // A cell's refresh: the whole open shop (every tab), else just `tab`.
  static std::function<void()> RefreshShopOr(std::function<void()> tab);
};

}  // namespace game
