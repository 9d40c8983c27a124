#pragma once
// Connects two hooks the save store leaves open: the heart writer's countdown (to CountDownManager) and
// the remote switch "remote" (to RemoteConfig). SaverData::Reset clears them, so they are connected by
// calls, not at static initialisation: the countdown manager connects the first when it is set up, and
// RemoteConfig::Preload the second. Connect does both.
namespace game {

class LivesHooks {
 public:
  static void Connect();
  static void ConnectHeartTimer();
  static void ConnectRemoteSwitch();
  static void Disconnect();
  static bool HeartTimerConnected();
  static bool RemoteSwitchConnected();
};

}  // namespace game
