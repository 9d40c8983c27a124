#pragma once
// The adapter between the controller and the ad network (on desktop, SimulatedAdNetwork on the same
// object). It owns the rules that sit next to the network: the interstitial cadence (only odd-numbered
// requests show), stopping the game's time and silencing the output while an advertisement is up, and
// the load retries with back-off (2^min(6, n) seconds after the n-th failure in a row).
//
// The silence is the output's: the mixer's master volume goes to 0 and back to what it was. The player's
// stored music and effect volumes are never written.
#include <string>

#include "engine/core/Tween.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "game/core/SingletonMono.h"

namespace game {

class HomeScreen : public SingletonMono<HomeScreen> {
 public:
  // Settings: "ads.sdkKey" (86 characters) and the unit ids "ads.unit.interstitial", "ads.unit.rewarded",
  // "ads.unit.banner" (16 hexadecimal digits each). A malformed value is logged; the simulated network
  // runs regardless.
  std::string sdkKey;
  std::string interstitialUnit;
  std::string rewardedUnit;
  std::string bannerUnit;
  int count = 0;  // interstitial requests
  int interstitialRetry = 0;
  int rewardedRetry = 0;

  bool KeepAlive() const override { return true; }
  void Start() override;
  void OnDestroy() override;

  static float RetryDelay(int failures);

  void ShowInterstitial();
  void ShowRewardedVideo();
  void ShowBanner();
  bool IsRewardedReady() const;
  bool IsInterstitialReady() const;
  bool IsMuted() const { return muted_; }

  SimulatedAdNetwork* AdNetwork() const;

 protected:
  void OnAwake() override;

 private:
  void InitializeNetwork();
  void OnNetworkEvent(SimulatedAdNetwork::Format format, SimulatedAdNetwork::Event event);
  void RetryLater(SimulatedAdNetwork::Format format, int failures);
  void Mute();
  void Unmute();

  bool started_ = false;
  bool muted_ = false;
  float savedMaster_ = 1;
  engine::TweenHandle interstitialRetryCall_;
  engine::TweenHandle rewardedRetryCall_;
};

}  // namespace game
