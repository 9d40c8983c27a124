#pragma once
// Switches a button on or off, greying every picture under it while it is off.
namespace game {

class RippleButton;

class UtilityRippleButton {
 public:
  static void ChangeInteractive(RippleButton* ripple, bool isActive);
};

}  // namespace game
