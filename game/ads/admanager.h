#pragma once
// The reward dispatcher: a rewarded video asked for by reward type pays, when the network reports the
// reward, the receiver that the component owning that reward registered for the type. A type with no
// live receiver (its component is not built, or is gone) is logged and pays nothing.
#include <functional>
#include <string>

namespace engine {
class Component;
}

namespace game {

class admanager {
 public:
  static constexpr const char* kRewardKey = "RewardKey";

  // Reward types (the value kept under "RewardKey").
  enum RewardType {
    kRewardLive = 0,         // one heart
    kWatchItemReward = 1,    // a room decoration
    kIngameSkipReward = 2,   // skip the level from the in-level bar
    kGiftGet = 3,            // the result screen's gift
    kResultSkipReward = 4,   // skip from the result screen
    kCoinsReward = 5,        // five-fold coins
    kShopAddCoin = 6,        // a video offer of the coin shop
    kHeroSkin = 7,           // watch-to-unlock skin
  };

  // The owner's receiver for a type replaces any earlier one. With an owner, the receiver lapses when
  // the owner is destroyed; Unregister with another owner than the registered one does nothing.
  static void RegisterRewardReceiver(int type, const engine::Component* owner, std::function<void()> receiver);
  static void UnregisterRewardReceiver(int type, const engine::Component* owner);
  static bool HasRewardReceiver(int type);
  static void ClearRewardReceivers();

  static void ShowRewardedVideAdGeneric(int i);
  static void ShowGenericVideoAd();
  // Pays the type stored under "RewardKey".
  static void rewardOfRewardedVideo();

  // Banner calls the game still makes: no effect, or hiding.
  static void showbannerbottomLeft() {}
  static void showbannerbottomRight() {}
  static void showbannerbottomCenter() {}
  static void showbannertopCenter() {}
  static void hideBanner();
  static void hideBottomBanner();
};

}  // namespace game
