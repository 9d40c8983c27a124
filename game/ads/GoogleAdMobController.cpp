/*
 * Passes show requests on to the home screen adapter and records what became of each kind of
 * advertisement. Events from the native entry points and from NoteEvent meet in HandleEvent, which
 * stores the result, starts a delayed retry after a failed load and, for native events only, pays
 * the reward. The server message is a separate path that decides disableAds alone; the show
 * methods here do not consult that flag.
 */
#include "game/ads/GoogleAdMobController.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "game/ads/HomeScreen.h"
#include "game/ads/VellBridge.h"
#include "game/core/Logs.h"

namespace game {

namespace {
// The enum values double as slots of retries_, so they must stay 0 to 4 unless the array grows
// too.
size_t IndexOf(GoogleAdMobController::AdKind k) { return static_cast<size_t>(k); }

// A switch that may come as a JSON bool, a number or a text ("true", "0").
bool ReadSwitch(const nlohmann::json& v, bool def) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if (s == "true" || s == "True" || s == "1") return true;
    if (s == "false" || s == "False" || s == "0") return false;
  }
  // Null, objects and other spellings such as "yes" or "TRUE" fall back to the default.
  return def;
}

std::string ReadText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  // A version sent as a bare number becomes its JSON text, so 1.10 turns into "1.1"; versions with
  // a trailing zero must be sent as strings.
  if (v.is_number() || v.is_boolean()) return v.dump();
  return {};
}
}  // namespace

float GoogleAdMobController::RetrySeconds(AdKind kind) {
  switch (kind) {
    case AdKind::RewardedInterstitial: return 9;
    case AdKind::Rewarded: return 5;
    default: return 12;
  }
}

GoogleAdMobController::AdUnitIds GoogleAdMobController::ReadIds(const std::string& prefix) {
  // The prefix must end with its dot: "ads.ios." and "banner" give "ads.ios.banner".
  auto get = [&](const char* key) { return engine::Settings::GetString(prefix + key); };
  AdUnitIds ids;
  ids.appId = get("appId");
  ids.banner = get("banner");
  ids.interstitial = get("interstitial");
  ids.interstitialOnlyText = get("interstitialOnlyText");
  ids.rewardedInterstitial = get("rewardedInterstitial");
  ids.rewarded = get("rewarded");
  ids.appOpen = get("appOpen");
  return ids;
}

void GoogleAdMobController::OnAwake() {
  android = ReadIds("ads.android.");
  ios = ReadIds("ads.ios.");
  useTestAds = engine::Settings::GetBool("ads.useTestAds", false);
  if (useTestAds) android = ReadIds("ads.test.");
}

// ---- show requests ----

void GoogleAdMobController::ShowBanner() {
  // With no adapter registered the request is dropped silently, as in the other show methods.
  if (HomeScreen* h = HomeScreen::Registered()) h->ShowBanner();
}
void GoogleAdMobController::ShowInterstitial() {
  if (HomeScreen* h = HomeScreen::Registered()) h->ShowInterstitial();
}
void GoogleAdMobController::ShowInterstitialOnlyText() { ShowInterstitial(); }
void GoogleAdMobController::ShowRewardedInterstitial() { ShowRewarded(); }
void GoogleAdMobController::ShowRewarded() {
  if (HomeScreen* h = HomeScreen::Registered()) h->ShowRewardedVideo();
}
bool GoogleAdMobController::IsRewardAdsAvaialble() const {
  HomeScreen* h = HomeScreen::Registered();
  return h && h->IsRewardedReady();
}

// ---- server switch ----

void GoogleAdMobController::ServerCallBack(const std::string& msg) {
  // Cleared first so that each message stands alone: an empty or unreadable one also lifts an
  // earlier block.
  disableAds = false;
  if (msg.empty()) return;
  // The false argument turns parse exceptions off; bad text comes back as a discarded value,
  // tested next.
  nlohmann::json settings = nlohmann::json::parse(msg, nullptr, false);
  if (settings.is_discarded() || !settings.is_object()) {
    Logs::LogWarning("[GoogleAdMobController] unreadable server settings: ads stay on");
    return;
  }
  const bool visible = settings.contains("adsVisibility") ? ReadSwitch(settings["adsVisibility"], true) : true;
  const std::string version =
      settings.contains("disableAdsVersions") ? ReadText(settings["disableAdsVersions"]) : std::string();
  // {"adsVisibility": "0"} disables ads for every version. With visibility on, only an exact match
  // of the whole version text does.
  disableAds = !visible || version == engine::Device::AppVersion();
}

// ---- events ----

void GoogleAdMobController::OnAdBanner(const std::string& e) { HandleEvent(AdKind::Banner, e, true); }
void GoogleAdMobController::OnAdInt(const std::string& e) { HandleEvent(AdKind::Interstitial, e, true); }
void GoogleAdMobController::OnAdIntOT(const std::string& e) { HandleEvent(AdKind::InterstitialOnlyText, e, true); }
void GoogleAdMobController::OnAdIRV(const std::string& e) { HandleEvent(AdKind::RewardedInterstitial, e, true); }
void GoogleAdMobController::OnAdRV(const std::string& e) { HandleEvent(AdKind::Rewarded, e, true); }
void GoogleAdMobController::NoteEvent(AdKind kind, const std::string& e) { HandleEvent(kind, e, false); }

eEventResult& GoogleAdMobController::Result(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return resultBanner;
    case AdKind::Interstitial: return resultInt;
    case AdKind::InterstitialOnlyText: return resultIntOT;
    case AdKind::RewardedInterstitial: return resultIRV;
    case AdKind::Rewarded: break;
  }
  // Rewarded breaks out of the switch to here, so the function returns a reference on every path.
  return resultRV;
}

bool GoogleAdMobController::RetryPending(AdKind kind) const { return retries_[IndexOf(kind)].IsActive(); }

void GoogleAdMobController::PutBackToRequested(eEventResult& r) {
  switch (r) {
    case eEventResult::none:
    case eEventResult::failed:
    case eEventResult::closed:
    case eEventResult::failedToLoad:
    case eEventResult::failedToShow: r = eEventResult::requested; break;
    // requested, loaded and opening are left alone, since they describe an advertisement still
    // under way.
    default: break;
  }
}

void GoogleAdMobController::HandleEvent(AdKind kind, const std::string& eventName, bool pay) {
  eEventResult& result = Result(kind);
  const bool rewardedKind = kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
  if (eventName == "FailedToLoad") {
    result = eEventResult::failedToLoad;
    engine::TweenHandle& retry = retries_[IndexOf(kind)];
    // A second failure restarts the wait instead of adding a timer: rewarded failures at 0 s and 3
    // s give one retry at 8 s.
    retry.Kill();
    // The delayed call may come after the controller is gone, so it holds a handle and checks it
    // instead of keeping a raw pointer.
    engine::Handle<GoogleAdMobController> self(this);
    retry = engine::Tweens::DelayedCall(RetrySeconds(kind), [self, kind] {
      if (GoogleAdMobController* c = self.Get()) c->Retry(kind);
    }, true);
    retry.SetTarget(this);
    // Leaves before the reset at the end, so failedToLoad stays visible until the retry fires.
    return;
  }
  if (eventName == "Loaded") {
    result = eEventResult::loaded;
  } else if (eventName == "FailedToShow") {
    result = eEventResult::failedToShow;
  } else if (eventName == "Closed") {
    result = eEventResult::closed;
  } else if (eventName == "Opening") {
    result = eEventResult::opening;
  } else if (eventName == "Rewarded" && rewardedKind) {
    result = eEventResult::none;
    if (pay) {
      if (kind == AdKind::Rewarded)
        VellBridge::CallBackRewarded();
      else
        VellBridge::CallBackIRewarded();
    }
  } else {
    // Also reached by "Rewarded" for a banner or an interstitial. The stored result does not
    // change.
    Logs::LogWarning("[GoogleAdMobController] unknown ad event '" + eventName + "': ignored");
    return;
  }
  // Closed, FailedToShow and Rewarded thus end as requested within this same call, while Loaded
  // and Opening keep their own state.
  PutBackToRequested(result);
}

// Changes the record only and requests no load. If "Loaded" arrived during the wait, the result is
// loaded and stays so.
void GoogleAdMobController::Retry(AdKind kind) { PutBackToRequested(Result(kind)); }

}  // namespace game
