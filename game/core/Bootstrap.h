#pragma once
// Loads the saved records and warms up the long-lived services, once per application start (scene 1
// reloads must not reload the records: that would drop unsaved progress).
#include "engine/core/Component.h"

namespace game {

class Bootstrap : public engine::Component {
 public:
  int targetFPS = 60;

  void Awake() override;
  static bool HasRun();
  static void ResetForTests();
  // Whether the boot builds the online services (on unless a tool turns them off before the boot).
  static void SetOnlineServices(bool on);
  // The per-day start counter (also used on its own by tests).
  static void CountTodaysStart();
};

class ApiBootstrap : public engine::Component {
 public:
  bool preloadAnalytics = true;
  bool preloadRemoteConfig = true;
  bool preloadAds = true;  // not consulted

  void Awake() override;
};

}  // namespace game
