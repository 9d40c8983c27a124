#pragma once
// A character that can take what it touches: a sword (attack points first, then the weapon), a chest or
// a gold pile. The hero takes them; the princess answers but takes nothing.

namespace game {

class Weapon;
class Chest;

class IEquipable {
 public:
  virtual ~IEquipable() = default;
  virtual void EquipWeapon(Weapon* weapon) = 0;
  virtual void EquipChest(Chest* chest) = 0;
  virtual void EquipGold() = 0;
  virtual void AddPriority(int point) = 0;
};

}  // namespace game
