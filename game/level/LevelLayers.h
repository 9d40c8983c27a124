#pragma once
// The project's physics layers and collision matrix. Level records carry layer masks as integers ("lyb",
// "lyc"), so these numbers are fixed for good: add layers in free slots, never renumber.
//
//   0 Default          bodies with no better layer; the hero's layer after death
//   1 TransparentFX    dead enemies: still lie on floors and bars, no longer meet characters
//   2 Ignore Raycast   never hit by casts given no mask
//   4 Water            (built-in, unused by level play)
//   5 UI               pointer casts only; collides with nothing
//   8 Character        character bodies; an opened chest moves here
//   9 ForBarCollision  blocking strips of pins and bars: seen only by the pins' path test
//  10 Stone            stones made by water meeting magma
//  11 Rock             rocks and heavy bodies
//  12 Ground           tower walls and floors
//  13 Bar              the solid bodies of pins and slider bars
//  14 Liquid           water, magma and freezing-liquid particles
//  15 Gas              gas particles
//  16 BlockGas         strips that hold back gas and nothing else
//  17 Hitbox           characters' trigger hitboxes
//  18 Item             chests, coins, gold piles, weapons
//  19 Trap             traps and hazards
//
// Matrix: every pair collides except UI and ForBarCollision with anything, BlockGas with anything but
// Gas, and TransparentFX with Character, Hitbox and itself.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class LevelLayers {
 public:
  static constexpr int Default = 0;
  static constexpr int TransparentFX = 1;
  static constexpr int IgnoreRaycast = 2;
  static constexpr int Water = 4;
  static constexpr int UI = 5;
  static constexpr int Character = 8;
  static constexpr int ForBarCollision = 9;
  static constexpr int Stone = 10;
  static constexpr int Rock = 11;
  static constexpr int Ground = 12;
  static constexpr int Bar = 13;
  static constexpr int Liquid = 14;
  static constexpr int Gas = 15;
  static constexpr int BlockGas = 16;
  static constexpr int Hitbox = 17;
  static constexpr int Item = 18;
  static constexpr int Trap = 19;

  struct Entry {
    int layer;
    const char* name;
  };
  // Every named layer, in number order.
  static const std::vector<Entry>& Table();

  // Names the layers and sets the collision matrix; call once at start-up (again is harmless). Any layer
  // names and matrix set before are replaced.
  static void Install();
  // The matrix row of a layer as Install sets it.
  static uint32_t CollisionMaskOf(int layer);
  // Layers that have a name (a record mask naming others is suspect).
  static uint32_t NamedMask();
  static constexpr uint32_t MaskOf(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
};

}  // namespace game
