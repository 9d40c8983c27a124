#include "game/data/LivesHooks.h"

#include "game/data/CountDownManager.h"
#include "game/data/RemoteConfig.h"
#include "game/data/SaverData.h"

namespace game {

namespace {
void HeartTimerChanged(bool start) {
  // Only a manager that exists: making one here would recompute lives from inside the heart writer.
  // A manager made later recomputes from the stored clock anyway.
  CountDownManager* m = CountDownManager::Registered();
  if (!m) return;
  if (start)
    m->StartCountDown();
  else
    m->RemoveCountDown();
}

bool RemoteSwitch() { return RemoteConfig::GetBool("remote"); }
}  // namespace

void LivesHooks::Connect() {
  ConnectHeartTimer();
  ConnectRemoteSwitch();
}

void LivesHooks::ConnectHeartTimer() { SaverData::onHeartTimerChange = &HeartTimerChanged; }

void LivesHooks::ConnectRemoteSwitch() { SaverData::remoteSwitch = &RemoteSwitch; }

void LivesHooks::Disconnect() {
  SaverData::onHeartTimerChange = nullptr;
  SaverData::remoteSwitch = nullptr;
}

bool LivesHooks::HeartTimerConnected() {
  auto* t = SaverData::onHeartTimerChange.target<void (*)(bool)>();
  return t && *t == &HeartTimerChanged;
}

bool LivesHooks::RemoteSwitchConnected() {
  auto* t = SaverData::remoteSwitch.target<bool (*)()>();
  return t && *t == &RemoteSwitch;
}

}  // namespace game
