#pragma once
// The hero and pet shop: one tab per hero skin category and one for the pets. Cells are refilled from
// the saved records on every refresh; the panel only holds the tab choice and the notices.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/ui/Panel.h"

namespace engine {
class GameObject;
class Text;
}

namespace game {

class RippleButton;

enum class NotifyType { Internet = 0, EnoughGold = 1, Unlocked = 2 };

class ShopPanel : public Panel {
 public:
  engine::Handle<RippleButton> btnBack;
  std::vector<engine::Handle<RippleButton>> btnHeaderShadow;  // one per tab
  std::vector<engine::Handle<engine::GameObject>> header;     // tab highlights
  std::vector<engine::Handle<engine::GameObject>> content;    // tab bodies
  engine::Handle<engine::GameObject> notifyInternet;
  engine::Handle<engine::GameObject> notifyGold;
  engine::Handle<engine::GameObject> notifyUnlocked;
  engine::Vec3 startPosNotify{0, 0, 0};
  bool isShowing = false;
  int currentTab = 0;
  engine::Handle<engine::Text> coinText;  // the balance, while the shop is open

  static ShopPanel* Registered();

  void Select(int index);
  void ShowNotification(NotifyType type);
  // Every hero tab and the pet tab, from the saved records.
  void RefreshAll();

  void Show(const PanelData& data = {}, bool isDuplicated = false) override;
  void Back() override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  engine::GameObject* NoticeOf(NotifyType type) const;
  engine::TweenHandle noticeTween;
  int shownCoin = -1;
};

}  // namespace game
