/*
 * Connects a rewarded video to the object that pays its reward. Showing a video stores the reward
 * type in the preferences and passes on one shared callback; when that callback runs, it reads the
 * type back and looks up the receiver in a map keyed by type. The map is shared by the whole
 * process and holds one receiver per type, so a receiver must be registered before the reward
 * arrives.
 */
#include "game/ads/admanager.h"

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/Preferences.h"
#include "game/ads/VellBridge.h"
#include "game/core/Logs.h"

namespace game {

namespace {
struct Receiver {
  bool owned = false;
  engine::Handle<engine::Component> owner;
  std::function<void()> fn;
  // A receiver without an owner counts as alive until it is replaced or removed. An owned one is
  // dead once its handle no longer resolves, though its entry stays in the map.
  bool Alive() const { return fn && (!owned || owner.Get() != nullptr); }
};

std::map<int, Receiver>& Receivers() {
  static std::map<int, Receiver> receivers;
  return receivers;
}
}  // namespace

void admanager::RegisterRewardReceiver(int type, const engine::Component* owner, std::function<void()> receiver) {
  Receiver r;
  r.owned = owner != nullptr;
  r.owner.Reset(const_cast<engine::Component*>(owner));
  r.fn = std::move(receiver);
  Receivers()[type] = std::move(r);
}

void admanager::UnregisterRewardReceiver(int type, const engine::Component* owner) {
  auto it = Receivers().find(type);
  if (it == Receivers().end()) return;
  // A component leaving must not drop the receiver a newer one registered.
  if (it->second.owned && it->second.owner.Get() && it->second.owner.Get() != owner) return;
  // Reached for the registered owner, for an entry without an owner, and for one whose owner is
  // already gone.
  Receivers().erase(it);
}

bool admanager::HasRewardReceiver(int type) {
  auto it = Receivers().find(type);
  return it != Receivers().end() && it->second.Alive();
}

void admanager::ClearRewardReceivers() { Receivers().clear(); }

void admanager::ShowRewardedVideAdGeneric(int i) {
  // Stored before the request, because the callback takes no argument and learns the type only
  // from here.
  engine::Preferences::Main().SetInt(kRewardKey, i);
  VellBridge::ShowRewardedVideo(&admanager::rewardOfRewardedVideo, true);
}

void admanager::ShowGenericVideoAd() { VellBridge::ShowInterstitialAd(true); }

void admanager::rewardOfRewardedVideo() {
  const int type = engine::Preferences::Main().GetInt(kRewardKey, -1);
  auto it = Receivers().find(type);
  if (it == Receivers().end() || !it->second.Alive()) {
    Logs::LogWarning("[admanager] no receiver for reward type " + std::to_string(type) + ": nothing paid");
    return;
  }
  auto fn = it->second.fn;  // the receiver may register again while it runs
  fn();
}

void admanager::hideBanner() { VellBridge::HideBanner(); }
void admanager::hideBottomBanner() { VellBridge::HideBanner(); }

}  // namespace game
