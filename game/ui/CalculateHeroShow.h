#pragma once
// The skin teaser: a button showing one skin of the first hero that the player could wear next (owned,
// affordable, or a gift skin), leading to the hero shop.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace game {

class RippleButton;

class CalculateHeroShow : public engine::Component {
 public:
  static constexpr const char* kShopTemplate = "Prefabs/UI/ShopPanel/ShopPanel";
  // The hero shop connects this when it exists (ShowType KeepCurrent); until then the teaser stays hidden.
  static inline std::function<void()> showShopPanel;

  engine::Handle<RippleButton> buttonClick;
  engine::Handle<engine::Image> imgShow;
  engine::Handle<engine::Image> imgChange;

  // Skin ids of hero 0 that the teaser may show, the worn skin left out.
  static std::vector<int> Candidates();
  // Whether the teaser is up (interactable with both pictures shown).
  bool IsActive() const { return active; }
  // The skin shown, -1 when none.
  int ShownSkin() const { return shownSkin; }

  void Awake() override;
  void OnEnable() override;

 private:
  bool active = false;
  int shownSkin = -1;
};

}  // namespace game
