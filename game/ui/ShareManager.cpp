#include "game/ui/ShareManager.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Sharing.h"
#include "game/ads/VellBridge.h"
#include "game/core/Logs.h"

namespace game {

std::string ShareManager::ShareMessage() {
  return "Hello, This is " + engine::Settings::GetString("app.productName", "Pin Tower");
}

std::string ShareManager::StoreAddress() {
  const std::string prefix = VellBridge::urlPlayStore.empty()
                                 ? engine::Settings::GetString("ads.urlPlayStore",
                                                               "https://play.google.com/store/apps/details?id=")
                                 : VellBridge::urlPlayStore;
  return prefix + engine::Device::AppIdentifier();
}

void ShareManager::ShareBtn() { ShareTextAndURL(ShareMessage(), StoreAddress()); }

void ShareManager::ShareTextAndURL(const std::string& text, const std::string& url) {
  Logs::Log("[ShareManager] " + text + " " + url);
  engine::Sharing::ShareText("Share via", text + "\n\n" + url);
}

PT_REGISTER_COMPONENT(ShareManager);

}  // namespace game
