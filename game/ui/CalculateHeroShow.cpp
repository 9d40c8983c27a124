/*
 * Picks a random skin of hero 0 to advertise and shows it on a button that leads to the hero shop.
 * The choice is made anew whenever the component is enabled, so changes in coins, owned skins or
 * level show up then and not before.
 */
#include "game/ui/CalculateHeroShow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/data/HeroHardDataInfo.h"
#include "game/data/HeroesHardData.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/data/SkinInfo.h"
#include "game/level/LevelManager.h"
#include "game/ui/RippleButton.h"

namespace game {

void CalculateHeroShow::Awake() {
  if (RippleButton* b = buttonClick.Get()) b->AddListener([] {
      // The static hook is read at the click, so the shop may connect after this component has
      // woken.
      if (showShopPanel) showShopPanel();
    });
}

std::vector<int> CalculateHeroShow::Candidates() {
  std::vector<int> out;
  const HeroHardDataInfo* hero = ResourcesControlData::Instance()->Heroes().GetHeroDataID(0);
  if (!hero) return out;
  const int coins = SaverData::Coin();
  // Starts at 1, so the first skin in the list is never advertised.
  for (size_t i = 1; i < hero->skins.size(); ++i) {
    const SkinInfo& s = hero->skins[i];
    // The 3 is a position in the list, not a skin id; that skin qualifies whatever it costs. A
    // coin skin priced 500 qualifies with 500 coins but not with 499.
    const bool candidate = s.isGift || i == 3 || SaverData::SkinHeroOwned(0, s.id) ||
                           (s.costIap.empty() && s.cost <= coins);
    if (candidate) out.push_back(s.id);
  }
  std::erase(out, SaverData::CurrentSkinHeroSelect());
  return out;
}

void CalculateHeroShow::OnEnable() {
  const std::vector<int> list = Candidates();
  LevelManager* manager = LevelManager::Instance();
  const int level = manager ? manager->currentLevel : 0;
  // The button leads to the hero shop; without it the teaser stays down.
  const bool shopReachable = showShopPanel && engine::Resources::Exists(kShopTemplate);
  // Without a level manager the level counts as 0, which keeps the teaser down.
  active = !list.empty() && level > 1 && shopReachable;
  shownSkin = -1;
  if (!list.empty()) {
    // A skin is drawn even when the teaser stays down, so ShownSkin can hold an id while IsActive
    // is false.
    shownSkin = list[size_t(engine::Random::Main().Range(0, int(list.size())))];
    if (const SkinInfo* s = ResourcesControlData::Instance()->Heroes().GetSkinDataHero(0, shownSkin))
      if (engine::Image* i = imgShow.Get()) i->sprite = s->icon;
  }
  // A button on this component's own object is only made non-interactable, since switching that
  // object off would take the teaser component down with it.
  if (RippleButton* b = buttonClick.Get()) {
    b->interactable = active;
    // No hero shop to lead to: the button is not offered at all.
    if (b->gameObject() && b->gameObject() != gameObject()) b->gameObject()->SetActive(shopReachable);
  }
  for (engine::Image* i : {imgShow.Get(), imgChange.Get()})
    if (i && i->gameObject()) i->gameObject()->SetActive(active);
}

}  // namespace game
