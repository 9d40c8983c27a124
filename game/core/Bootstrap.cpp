#include "game/core/Bootstrap.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "game/ads/AdsServices.h"
#include "game/core/Excutor.h"
#include "game/core/Logs.h"
#include "game/data/CountDownManager.h"
#include "game/data/GiftHooks.h"
#include "game/data/NotificationService.h"
#include "game/data/RemoteConfig.h"
#include "game/data/Tracking.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/online/OnlineServices.h"
#include "game/promo/VellUI.h"
#include "game/ui/UiLinks.h"

namespace game {

namespace {
bool g_booted = false;
bool g_online = true;
}

bool Bootstrap::HasRun() { return g_booted; }
void Bootstrap::ResetForTests() {
  g_booted = false;
  g_online = true;
}
void Bootstrap::SetOnlineServices(bool on) { g_online = on; }

void Bootstrap::CountTodaysStart() {
  int64_t today = engine::Device::Now().ToWindowsFileTimeLocalMidnight();
  if (today != SaverData::LastDayPlayGame()) {
    SaverData::SetLastDayPlayGame(today);
    SaverData::SetTimePlayPerDay(0);
  }
  SaverData::SetTimePlayPerDay(SaverData::TimePlayPerDay() + 1);
}

void Bootstrap::Awake() {
  if (g_booted) return;
  g_booted = true;
  // The hand-off point for other threads must exist before any worker can schedule on it.
  Excutor::EnsureCreated();
  engine::Engine::Get().targetFrameRate = targetFPS;
  if (ResourcesControlData* registry = ResourcesControlData::Instance()) registry->PreLoad();
  SaverData::LoadConfigInGame();
  SaverData::LoadPlayerInfo();
  SaverData::LoadSettingInfo();
  // Restores the heart timers and recomputes lives from the stored clock.
  if (CountDownManager* countdowns = CountDownManager::Instance()) countdowns->PreLoad();
  if (NotificationService* notes = NotificationService::Instance()) notes->PreLoad();
  engine::Log::Debug("Test config: " + engine::Settings::RemoteSetting("Test", "-1"));
  CountTodaysStart();
  // A purchase re-synchronises the gift list from now on.
  GiftHooks::Connect();
  // The advertising services and the hooks the logo scene and the level manager leave for them.
  AdsServices::Connect();
  UiLinks::Connect();
  if (g_online) OnlineServices::Create();  // the sats account, payout login and world time; never waits, works offline
  if (g_online) VellUI::Create();  // cross-promotion settings, pictures and sharing; plays on its defaults offline
  if (ResourcesControlData* registry = ResourcesControlData::Instance()) registry->ControlIDNewReward(false);
}

void ApiBootstrap::Awake() {
  gameObject()->DontDestroyOnLoad();
  if (preloadAnalytics) Tracking::Instance().Preload();
  if (preloadRemoteConfig) {
    RemoteConfig::AddDefault("remote", false);
    RemoteConfig::Instance().Preload();
  }
}

}  // namespace game
