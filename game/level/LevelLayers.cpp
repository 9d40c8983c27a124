#include "game/level/LevelLayers.h"

#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"

namespace game {

const std::vector<LevelLayers::Entry>& LevelLayers::Table() {
  static const std::vector<Entry> table = {
      {Default, "Default"},   {TransparentFX, "TransparentFX"},     {IgnoreRaycast, "Ignore Raycast"},
      {Water, "Water"},       {UI, "UI"},                           {Character, "Character"},
      {ForBarCollision, "ForBarCollision"}, {Stone, "Stone"},       {Rock, "Rock"},
      {Ground, "Ground"},     {Bar, "Bar"},                         {Liquid, "Liquid"},
      {Gas, "Gas"},           {BlockGas, "BlockGas"},               {Hitbox, "Hitbox"},
      {Item, "Item"},         {Trap, "Trap"},
  };
  return table;
}

uint32_t LevelLayers::NamedMask() {
  uint32_t m = 0;
  for (const Entry& e : Table()) m |= MaskOf(e.layer);
  return m;
}

uint32_t LevelLayers::CollisionMaskOf(int layer) {
  if (layer < 0 || layer >= 32) return 0;
  switch (layer) {
    case UI:
    case ForBarCollision:
      return 0;
    case BlockGas:
      return MaskOf(Gas);
    default:
      break;
  }
  uint32_t m = 0xffffffffu & ~(MaskOf(UI) | MaskOf(ForBarCollision));
  if (layer != Gas) m &= ~MaskOf(BlockGas);
  // A corpse lies on the masonry and the bars but holds up nothing: a sword or a chest that rested on
  // the living body falls the moment it dies, and a heavy object (rock, barbell, spike ball) that killed it
  // lands on the floor, not on the standing box of a body that lies flat. Traps still meet a body: a bear
  // trap springs on a corpse that falls into it.
  const uint32_t throughCorpse = MaskOf(Character) | MaskOf(Hitbox) | MaskOf(TransparentFX) | MaskOf(Item) |
                                 MaskOf(Rock);
  if (layer == TransparentFX) m &= ~throughCorpse;
  if (layer != TransparentFX && ((throughCorpse >> layer) & 1u)) m &= ~MaskOf(TransparentFX);
  return m;
}

void LevelLayers::Install() {
  // Blanks every slot first, so names set earlier do not linger in slots the table leaves out.
  for (int i = 0; i < engine::Layers::kCount; ++i) engine::Layers::SetName(i, "");
  for (const Entry& e : Table()) engine::Layers::SetName(e.layer, e.name);
  for (int i = 0; i < 32; ++i) engine::Physics2D::SetLayerCollisionMask(i, CollisionMaskOf(i));
}

}  // namespace game
