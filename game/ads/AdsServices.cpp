/*
 * Makes sure one services object exists and fills the empty callback slots of the logo scene and
 * the level manager with calls into the ad facade. Connect can run again: the object is found
 * through the registered controller, and filled slots are left alone.
 */
#include "game/ads/AdsServices.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ads/GoogleAdMobController.h"
#include "game/ads/HomeScreen.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "game/ads/VellBridge.h"
#include "game/ads/admanager.h"
#include "game/core/LogoScene.h"
#include "game/level/LevelManager.h"

namespace game {

engine::GameObject* AdsServices::EnsureServices() {
  if (GoogleAdMobController* c = GoogleAdMobController::Registered()) return c->gameObject();
  engine::GameObject* go = engine::GameObject::Create("AdsServices");
  // The network first: the adapter finds it when it starts.
  go->AddComponent<SimulatedAdNetwork>();
  go->AddComponent<GoogleAdMobController>();
  go->AddComponent<HomeScreen>();
  go->DontDestroyOnLoad();
  return go;
}

void AdsServices::Connect() {
  VellBridge::LoadSettings();
  // The settings are loaded even without a running engine, but then no object is made and the
  // hooks stay unset.
  if (!engine::Engine::Current()) return;
  EnsureServices();

  LogoScene::AdBridge& logo = LogoScene::Ads();
  // Each slot is tested separately, so a caller may replace one and still get the others.
  if (!logo.showBigAd) logo.showBigAd = [] { VellBridge::ShowBigAd(); };
  if (!logo.isBigAdVisible) logo.isBigAdVisible = [] { return VellBridge::IsBigAdVisible(); };
  if (!logo.isOpenAdAvailable) logo.isOpenAdAvailable = [] { return VellBridge::IsOpenAdAvailable(); };
  if (!logo.showOpenAd) logo.showOpenAd = [](bool check) { VellBridge::ShowOpenAd(check); };

  LevelManager::Links& links = LevelManager::links();
  if (!links.showInterstitial) links.showInterstitial = [] { admanager::ShowGenericVideoAd(); };
}

}  // namespace game
