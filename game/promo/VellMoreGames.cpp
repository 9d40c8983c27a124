/*
 * Fills the scroll panel with icons from VellInHouseAds each time the component is enabled.
 * Pictures that arrive later show up at the next Rebuild.
 */
#include "game/promo/VellMoreGames.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/promo/VellInHouseAds.h"
#include "game/promo/VellPictureView.h"
#include "game/promo/VellUI.h"
#include "game/ui/RippleButton.h"

namespace game {

void VellMoreGames::OnEnable() { Rebuild(); }

int VellMoreGames::iconCount() const {
  engine::GameObject* parent = scrollPanelParent.Get();
  return parent ? parent->transform().childCount() : 0;
}

void VellMoreGames::Rebuild() {
  engine::GameObject* parent = scrollPanelParent.Get();
  VellInHouseAds* ads = VellInHouseAds::instance;
  if (!parent) return;
  // Destruction has to be immediate: the loop ends when childCount reaches 0, which a deferred
  // destroy would not bring about here.
  while (parent->transform().childCount() > 0)
    engine::DestroyImmediate(parent->transform().GetChild(0)->gameObject());
  if (!ads) return;
  for (const InHouseAdsData& d : ads->moregamesAdData) {
    if (d.sprite.Empty()) continue;
    engine::GameObject* icon = engine::Resources::Instantiate(iconPrefab, parent);
    if (!icon) return;
    icon->transform().SetLocalScale({1, 1, 1});
    // Three to a row, from the top.
    if (auto* r = icon->GetComponent<engine::RectTransform>()) {
      // The new icon is already a child, so its index is the count minus one. Index 4 gives column
      // 1, row 1: x = 0, y = -440.
      const int n = iconCount() - 1;
      r->anchoredPosition = {float((n % 3) - 1) * 290.0f, -150.0f - float(n / 3) * 290.0f};
    }
    if (auto* v = icon->GetComponentInChildren<VellPictureView>(true)) v->SetPicture(d.sprite.texture);
    const std::string appId = d.appId;
    if (auto* b = icon->GetComponentInChildren<RippleButton>(true)) b->AddListener([appId] { VellUI::OpenStorePage(appId); });
  }
}

}  // namespace game
