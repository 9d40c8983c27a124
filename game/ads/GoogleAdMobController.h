#pragma once
// The controller between the facade and the adapter: it keeps the ad unit ids, the server switch and
// the last event per kind of advertisement. Events arrive by name ("Loaded", "FailedToLoad",
// "FailedToShow", "Closed", "Opening", "Rewarded") through the native entry points OnAd...; the adapter
// forwards the desktop network's events through NoteEvent, which keeps the same books but leaves the
// paying to the adapter (a reward must run once).
//
// A kind that failed to load is put back to "requested" by a retry 12 s (banner, interstitials), 9 s
// (rewarded interstitial) or 5 s (rewarded) later; any other event does the same at once for a kind left
// at none, failed, closed, failedToLoad or failedToShow.
#include <array>
#include <string>

#include "engine/core/Tween.h"
#include "game/ads/eEventResult.h"
#include "game/core/SingletonMono.h"

namespace game {

class GoogleAdMobController : public SingletonMono<GoogleAdMobController> {
 public:
  enum class AdKind { Banner = 0, Interstitial = 1, InterstitialOnlyText = 2, RewardedInterstitial = 3, Rewarded = 4 };

  struct AdUnitIds {
    std::string appId;
    std::string banner;
    std::string interstitial;
    std::string interstitialOnlyText;
    std::string rewardedInterstitial;
    std::string rewarded;
    std::string appOpen;
  };

  // Settings "ads.android.*", "ads.ios.*" and "ads.test.*" (appId, banner, interstitial,
  // interstitialOnlyText, rewardedInterstitial, rewarded, appOpen) and "ads.useTestAds".
  AdUnitIds android;
  AdUnitIds ios;
  bool useTestAds = false;
  bool disableAds = false;
  bool isShowingAppOpenAd = false;
  bool isBannerVisible = false;
  eEventResult resultBanner = eEventResult::none;
  eEventResult resultInt = eEventResult::none;
  eEventResult resultIntOT = eEventResult::none;
  eEventResult resultIRV = eEventResult::none;
  eEventResult resultRV = eEventResult::none;

  bool KeepAlive() const override { return true; }
  static float RetrySeconds(AdKind kind);
  static AdUnitIds ReadIds(const std::string& prefix);

  // ---- show requests, straight to the adapter ----
  void ShowBanner();
  void ShowInterstitial();
  void ShowInterstitialOnlyText();
  void ShowRewardedInterstitial();
  void ShowRewarded();
  bool IsRewardAdsAvaialble() const;

  // The cross-promotion settings notification: msg is the settings record as JSON text. disableAds is
  // true exactly when settings are present and their "adsVisibility" is false or "disableAdsVersions"
  // equals this application's version; empty or unreadable settings leave ads on.
  void ServerCallBack(const std::string& msg);

  // ---- native entry points ----
  void OnAdBanner(const std::string& eventName);
  void OnAdInt(const std::string& eventName);
  void OnAdIntOT(const std::string& eventName);
  void OnAdIRV(const std::string& eventName);
  void OnAdRV(const std::string& eventName);
  // Bookkeeping only (the desktop adapter's path).
  void NoteEvent(AdKind kind, const std::string& eventName);

  eEventResult& Result(AdKind kind);
  bool RetryPending(AdKind kind) const;

 protected:
  void OnAwake() override;

 private:
  void HandleEvent(AdKind kind, const std::string& eventName, bool pay);
  void Retry(AdKind kind);
  static void PutBackToRequested(eEventResult& r);

  std::array<engine::TweenHandle, 5> retries_;
};

}  // namespace game
