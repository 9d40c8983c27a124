#pragma once
// The advertising network on desktop: our own stand-in that behaves like a mobile ad SDK. A load
// answers after a short delay with a fill drawn from the seeded random service; a show puts a
// full-screen placeholder (SimulatedAdScreen) on top of everything and reports the display, the reward
// (a rewarded video only when watched to the end) and the close. Every delay runs in real time, since the
// game's time is stopped while an advertisement is up.
//
// Tunables are settings with documented defaults (assets/Settings/settings.json), read when the network
// wakes; tests may also set the fields directly:
//   ads.network.loadDelaySeconds           seconds from a load request to its answer
//   ads.network.fillRate                   0..1, the chance that a load fills (0: every load fails)
//   ads.network.showFails                  true: every show fails to display (the ad stays loaded)
//   ads.network.interstitialCloseSeconds   the close button of an interstitial appears after this
//   ads.network.rewardedSeconds            a rewarded video must run this long to pay
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"

namespace game {

class SimulatedAdScreen;

class SimulatedAdNetwork : public engine::Component {
 public:
  enum class Format { Interstitial = 0, Rewarded = 1, Banner = 2 };
  enum class Event { Loaded, FailedToLoad, Displayed, FailedToDisplay, Hidden, Rewarded };
  using Listener = std::function<void(Format, Event)>;

  static constexpr const char* kScreenTemplate = "Prefabs/Ads/SimulatedAdScreen/SimulatedAdScreen";

  float loadDelay = 1.0f;
  float fillRate = 1.0f;
  bool showFails = false;
  float interstitialCloseSeconds = 2.0f;
  float rewardedSeconds = 5.0f;

  void Awake() override;
  void OnDestroy() override;

  // The SDK's start: ready on the next frame (onReady then runs). A second call only reports ready.
  void Initialize(const std::string& sdkKey, std::function<void()> onReady);
  bool IsInitialized() const { return initialized_; }
  void SetListener(Listener listener) { listener_ = std::move(listener); }

  // Nothing while a load of that format is pending or one is already loaded.
  void Load(Format format);
  bool IsReady(Format format) const;
  bool IsLoading(Format format) const;
  // Not ready, or showFails, or another advertisement on screen: FailedToDisplay. Otherwise the
  // placeholder comes up and Displayed is reported; the loaded advertisement is used up.
  void Show(Format format);

  // The banner has no drawing: its "shown" state is all the game can observe.
  void ShowBanner() { bannerShown_ = true; }
  void HideBanner() { bannerShown_ = false; }
  bool IsBannerShown() const { return bannerShown_; }

  bool IsShowing() const;
  Format ShowingFormat() const { return showing_; }
  SimulatedAdScreen* Screen() const;

  // Real time (unscaled) of every load request per format, oldest first (tests read the back-off).
  const std::vector<double>& LoadRequestTimes(Format format) const { return loadTimes_[Index(format)]; }

  // Called by the placeholder.
  void OnWatchedToEnd();
  void OnCloseTapped();

 private:
  static size_t Index(Format f) { return static_cast<size_t>(f); }
  void Report(Format format, Event event);
  void FinishShow();

  bool initialized_ = false;
  Listener listener_;
  std::array<bool, 3> loaded_{};
  std::array<bool, 3> loading_{};
  std::array<std::vector<double>, 3> loadTimes_;
  std::array<engine::TweenHandle, 3> pendingLoads_;
  bool bannerShown_ = false;
  bool rewardEarned_ = false;
  Format showing_ = Format::Interstitial;
  engine::Handle<SimulatedAdScreen> screen_;
};

}  // namespace game
