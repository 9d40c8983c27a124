// Template names and authored fields of the chest, the gold pile, the coin pile, the weapon and the gift.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/treasure/Chest.h"
#include "game/treasure/CoinPile.h"
#include "game/treasure/ObjectPileOfGold.h"
#include "game/treasure/GiftMarker.h"
#include "game/treasure/Weapon.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/treasure/WeaponSpin.h"

namespace game {

using engine::TypeTag;

// Inherit brings in what ObjectInGame registers, so just the class's own fields are listed. The
// strings are the names that authored data uses: a C++ member can be renamed freely, but changing
// its string cuts off templates written with the old one.
PT_REGISTER_COMPONENT(Chest, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("anim", &Chest::anim);
});

PT_REGISTER_COMPONENT(ObjectPileOfGold, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("particle", &ObjectPileOfGold::particle);
});

PT_REGISTER_COMPONENT(CoinPile, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("item", &CoinPile::item);
  f.Field("size", &CoinPile::size);
  f.Field("number", &CoinPile::number);
  f.Field("sprites", &CoinPile::sprites);
});

PT_REGISTER_COMPONENT(Weapon, [](auto& f) {
  f.Inherit(TypeTag<ObjectInGame>{});
  f.Field("attackPoint", &Weapon::attackPoint);
});

// No Inherit here: WeaponSpin derives straight from engine::Component, not from ObjectInGame.
PT_REGISTER_COMPONENT(WeaponSpin, [](auto& f) {
  f.Field("picture", &WeaponSpin::picture);
  f.Field("body", &WeaponSpin::body);
});

// Lists no fields of its own, just the inherited ones.
PT_REGISTER_COMPONENT(SpecialGift, [](auto& f) { f.Inherit(TypeTag<ObjectInGame>{}); });

}  // namespace game
