#pragma once
// The screen over the home in which the player decorates: open, it frees the home for panning and
// zooming; on a tapped slot a sheet slides up with one item view per skin. It owns the pending video
// request, so that a reward pays the skin it was asked for whatever happened to the views since.
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Timers.h"
#include "engine/core/Tween.h"
#include "game/core/EventKey.h"
#include "game/ui/HeroPanel.h"

namespace engine {
class RectTransform;
}

namespace game {

class ItemDecorationShower;
class RippleButton;

class RoomPanel : public HeroPanel {
 public:
  static constexpr const char* kItemTemplate = "Prefabs/UI/RoomPanel/ItemDecoration";
  static constexpr float kRewardShowDelay = 0.3f;

  std::vector<engine::Handle<ItemDecorationShower>> shower;
  engine::Handle<engine::RectTransform> bottom;  // the sheet
  engine::Handle<engine::GameObject> items;      // where the item views sit
  engine::Handle<RippleButton> back;
  engine::Handle<RippleButton> cancelAim;
  engine::Handle<engine::GameObject> hand;
  engine::Vec2 size;
  bool showDecoSkin = false;
  float time = 0.25f;
  engine::TweenHandle tutorialTween;
  int openRoom = -1, openDeco = -1;  // the slot the sheet is open on

  struct Pending {
    int room, slot, skin;
  };
  const std::optional<Pending>& pending() const { return pending_; }

  void Show(const PanelData& data = {}, bool isDuplicated = false) override;
  void Hide(const PanelData& data = {}) override;
  void Back() override;
  void BackButton();
  void ShowDecoration(const EventKey::ShowDecorationOnShop& e);
  // Reward type 1 paid by the ads controller.
  void WatchItemReward();
  ItemDecorationShower* View(int index) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void AskVideo(int room, int slot, int skin);
  void Slide(bool up);
  ItemDecorationShower* EnsureView(size_t index);
  std::optional<Pending> pending_;
  bool listening_ = false;
  engine::TweenHandle slide_;
};

}  // namespace game
