// The level-end gift action types by their authored names, and the home's gift marker.
#include "engine/core/Reflection.h"
#include "game/data/GiftActionHero.h"
#include "game/data/GiftActionPet.h"
#include "game/data/GiftActionUnlimitedHeart.h"
#include "game/data/GiftInHome.h"

namespace game {

namespace {
struct GiftActionTypes {
  GiftActionTypes() {
    ActionGiftLevel::RegisterType<GiftActionHero>("GiftActionHero");
    ActionGiftLevel::RegisterType<GiftActionPet>("GiftActionPet");
    ActionGiftLevel::RegisterType<GiftActionUnlimitedHeart>("GiftActionUnlimitedHeart");
  }
} g_giftActionTypes;
}  // namespace

PT_REGISTER_COMPONENT(GiftInHome);

}  // namespace game
