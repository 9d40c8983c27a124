/*
 * Passes the game's advertisement requests to the registered controller, and its cross-promotion
 * and page requests to connected hooks or the browser. A rewarded request stores its action in
 * callBack before asking for the video; the reward report comes back through CallBackRewarded,
 * which empties the slot and runs the action. Requests made with the check stop at the remove-ads
 * flag. All of this state is static and has no lock, so callers must not use it from several
 * threads at once.
 */
#include "game/ads/VellBridge.h"

#include "engine/core/Time.h"
#include "engine/net/Browser.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "game/ads/GoogleAdMobController.h"
#include "game/core/Logs.h"
#include "game/data/SaverData.h"

namespace game {

namespace {
constexpr const char* kDefaultStore = "https://play.google.com/store/apps/details?id=";
constexpr const char* kDefaultChannel = "https://www.youtube.com/@pintower?sub_confirmation=1";

// Asked again on each call and not kept, so callers test the result for null every time.
GoogleAdMobController* Controller() { return GoogleAdMobController::Registered(); }

// The request does nothing while the remove-ads flag is set and the caller asked for the check.
bool SkippedByCheck(bool checkDisableAds) { return checkDisableAds && VellBridge::IsRemoveAds(); }
}  // namespace

void VellBridge::LoadSettings() {
  delayInAds = engine::Settings::GetFloat("ads.delayInAds", 30.0f);
  urlPlayStore = engine::Settings::GetString("ads.urlPlayStore", kDefaultStore);
}

void VellBridge::SetDelayInAds(float seconds) { delayInAds = seconds; }

// Leaves the remove-ads flag alone: that lives in the preferences and the player record, not in
// these statics.
void VellBridge::ResetForTests() {
  callBack = nullptr;
  lastAdsShownedTime = 0;
  delayInAds = 30;
  firstAdCount = 0;
  bigAdCount = 0;
  urlPlayStore.clear();
  openUrl = nullptr;
  CrossPromo() = {};
}

// Either source is enough to turn advertisements off, so clearing the flag takes a write to both,
// as SetRemoveAds does.
bool VellBridge::IsRemoveAds() {
  return engine::Preferences::Main().GetInt(kRemoveAdsKey, 0) == 1 || SaverData::AdsRemove();
}

void VellBridge::SetRemoveAds(bool removed) {
  engine::Preferences::Main().SetInt(kRemoveAdsKey, removed ? 1 : 0);
  SaverData::SetAdsRemove(removed);
}

// ---- rewarded ----

void VellBridge::ShowRewardedVideo(std::function<void()> cb, bool checkDisableAds) {
  if (SkippedByCheck(checkDisableAds)) return;
  // Stored before the controller is asked, so a reward reported during the call already finds it.
  // There is one slot: a newer request replaces the action of an older one.
  callBack = std::move(cb);
  if (GoogleAdMobController* c = Controller()) c->ShowRewarded();
}

void VellBridge::ShowInterstitialRewardedVideo(std::function<void()> cb) {
  callBack = std::move(cb);
  if (GoogleAdMobController* c = Controller()) c->ShowRewardedInterstitial();
}

void VellBridge::CallBackRewarded() {
  // Taken out before it runs: one request pays once, however many reward reports follow, and a later
  // video shown without a request of its own never pays an earlier action again. The reward may ask
  // for the next video, which stores that request's action.
  auto cb = std::move(callBack);
  // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
  callBack = nullptr;
  if (cb) cb();
}

void VellBridge::CallBackIRewarded() { CallBackRewarded(); }

bool VellBridge::IsRewardAdsAvaialble() {
  GoogleAdMobController* c = Controller();
  return c && c->IsRewardAdsAvaialble();
}

// ---- interstitials ----

void VellBridge::ShowInterstitialAd(bool checkDisableAds) {
  if (SkippedByCheck(checkDisableAds)) return;
  if (GoogleAdMobController* c = Controller()) c->ShowInterstitial();
}

void VellBridge::ShowInterstialAdOnlyText(bool checkDisableAds) {
  if (SkippedByCheck(checkDisableAds)) return;
  const float now = static_cast<float>(engine::Time::time());
  // The count lets the first request through early in the game. With a delay of 30, a first
  // request at 10 s passes although 10 - 0 < 30; one at 35 s is refused (25 < 30) and one at 40 s
  // passes.
  if (firstAdCount > 0 && now - lastAdsShownedTime < delayInAds) return;
  ++firstAdCount;
  lastAdsShownedTime = now;
  if (GoogleAdMobController* c = Controller()) c->ShowInterstitialOnlyText();
}

void VellBridge::ShowAdvanceAd() {
  // Requests 0, 3, 6 go to the big picture and the two after each go to an interstitial. The
  // counter advances even when nothing was shown.
  if (bigAdCount % 3 == 0)
    ShowBigAd();
  else
    ShowInterstitialAd(true);
  ++bigAdCount;
}

// ---- banner and app-open ----

void VellBridge::ShowBanner(bool checkDisableAds) {
  if (SkippedByCheck(checkDisableAds)) return;
  if (GoogleAdMobController* c = Controller()) c->ShowBanner();
}

bool VellBridge::IsBannerVisible() {
  GoogleAdMobController* c = Controller();
  return c && c->isBannerVisible;
}

bool VellBridge::IsOpenAdAvailable() { return Controller() != nullptr; }

bool VellBridge::IsAdsDisable() {
  GoogleAdMobController* c = Controller();
  return c && c->disableAds;
}

// ---- cross-promotion ----

VellBridge::CrossPromoScreen& VellBridge::CrossPromo() {
  // Built on first use and returned by reference, so assigning to the result connects or clears
  // the hooks.
  static CrossPromoScreen screen;
  return screen;
}

void VellBridge::ShowBigAd() {
  // Calling an empty std::function throws, so each hook is tested before use.
  if (CrossPromo().showBigAd) CrossPromo().showBigAd();
}
bool VellBridge::IsBigAdVisible() { return CrossPromo().isBigAdVisible && CrossPromo().isBigAdVisible(); }
void VellBridge::ShowMoreGames() {
  if (CrossPromo().showMoreGames) CrossPromo().showMoreGames();
}
void VellBridge::ShowExitAds() {
  if (CrossPromo().showExitAds) CrossPromo().showExitAds();
}
void VellBridge::HideExitAds() {
  if (CrossPromo().hideExitAds) CrossPromo().hideExitAds();
}
void VellBridge::ToastMessage(const std::string& msg) {
  if (CrossPromo().toastMessage) CrossPromo().toastMessage(msg);
}

// ---- store and channel pages ----

void VellBridge::Rate() {
  // Falls back to the settings when LoadSettings has not run or ResetForTests has cleared the
  // prefix.
  std::string prefix = urlPlayStore.empty() ? engine::Settings::GetString("ads.urlPlayStore", kDefaultStore)
                                            : urlPlayStore;
  OpenUrl(prefix + engine::Device::AppIdentifier());
}

void VellBridge::ButtonYouTubeSubscribe() {
  OpenUrl(engine::Settings::GetString("ads.videoChannelUrl", kDefaultChannel));
}

VellBridge::PictureSprite VellBridge::ConvertTextureToSprite(const engine::PixelImage& texture) {
  PictureSprite sprite;
  // The buffer needs four bytes a pixel: a 2 x 2 picture must hold exactly 16. Widening to size_t
  // before multiplying keeps large sizes from overflowing int.
  if (texture.Empty() || texture.rgba.size() != size_t(texture.w) * size_t(texture.h) * 4) {
    Logs::LogWarning("[VellBridge] picture without pixels: no sprite made");
    return sprite;
  }
  sprite.texture = texture;
  sprite.size = {float(texture.w), float(texture.h)};
  return sprite;
}

void VellBridge::OpenUrl(const std::string& url) {
  if (openUrl) {
    openUrl(url);
    return;
  }
  // Store and promotion pages come from the server: the browser layer takes http(s) only, with no shell.
  if (!engine::Browser::Open(url)) Logs::LogWarning("[VellBridge] cannot open the browser: page skipped");
}

}  // namespace game
