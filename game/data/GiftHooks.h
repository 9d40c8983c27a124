#pragma once
// Connects the save store's gift-list hook to the resource registry: after a hero or pet skin is bought,
// the level-end gift list in use drops the gift of that skin at once.

namespace game {

class GiftHooks {
 public:
  // Boot calls this once per start (SaverData::Reset clears the hook, so tests call it again).
  static void Connect();
  static void Disconnect();
  static bool IsConnected();
};

}  // namespace game
