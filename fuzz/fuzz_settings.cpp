// The settings file of the data folder (the player's overrides over the shipped defaults).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Assets.h"
#include "engine/platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  static const std::string path = "/dev/shm/pt_fuzz_settings_" + std::to_string(::getpid()) + ".json";
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  engine::Settings::Clear();
  engine::Settings::Load(engine::Assets::Resolve("Settings/settings", ".json"), path);
  // Every type of read, on keys of each kind.
  for (const char* key : {"online.account.url", "ads.network.fillRate", "ads.delayInAds", "web.caBundle",
                          "ads.network.showFails", "online.payout.redirectUrl"}) {
    engine::Settings::GetString(key);
    engine::Settings::GetInt(key);
    engine::Settings::GetFloat(key);
    engine::Settings::GetBool(key);
  }
  return 0;
}
