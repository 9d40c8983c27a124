#pragma once
// The one door game code uses for advertisements: interstitials (plain, paced, "advance"), rewarded
// videos with a reward action, the banner, and the cross-promotion screen's full-screen pictures. It
// forwards to the controller (GoogleAdMobController); with no controller every request does nothing and
// availability reads false. Static state only; ResetForTests forgets it.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"

namespace game {

class VellBridge {
 public:
  // ---- state ----
  static inline std::function<void()> callBack;  // reward action of the pending rewarded request
  static inline float lastAdsShownedTime = 0;    // game time of the last paced interstitial
  static inline float delayInAds = 30;           // minimum game seconds between paced interstitials
  static inline int firstAdCount = 0;            // paced interstitials shown
  static inline int bigAdCount = 0;              // ShowAdvanceAd requests
  static inline std::string urlPlayStore;        // store app-details prefix, completed with the app id

  static constexpr const char* kRemoveAdsKey = "RemoveAds";

  // Reads delayInAds ("ads.delayInAds") and urlPlayStore ("ads.urlPlayStore") from the settings. The
  // cross-promotion settings replace delayInAds through SetDelayInAds once they are fetched.
  static void LoadSettings();
  static void SetDelayInAds(float seconds);
  static void ResetForTests();

  // The remove-ads flag: "RemoveAds" = 1 in the preference store, or the player record's AdsRemove
  // (the same feature seen by the level manager). Setting it writes both.
  static bool IsRemoveAds();
  static void SetRemoveAds(bool removed);

  // ---- rewarded ----
  static void ShowRewardedVideo(std::function<void()> callBack, bool checkDisableAds);
  static void ShowInterstitialRewardedVideo(std::function<void()> callBack);
  static void CallBackRewarded();
  static void CallBackIRewarded();
  static bool IsRewardAdsAvaialble();

  // ---- interstitials ----
  static void ShowInterstitialAd(bool checkDisableAds);
  static void ShowInterstialAdOnlyText(bool checkDisableAds);
  static void ShowAdvanceAd();

  // ---- banner and app-open ----
  static void ShowBanner(bool checkDisableAds);
  static void HideBanner() {}
  static bool IsBannerVisible();
  static bool IsOpenAdAvailable();
  static void ShowOpenAd(bool /*checkDisableAds*/) {}
  static bool IsAdsDisable();

  // ---- cross-promotion screen; each call finds nothing until that screen connects its hooks ----
  struct CrossPromoScreen {
    std::function<void()> showBigAd;
    std::function<bool()> isBigAdVisible;
    std::function<void()> showMoreGames;
    std::function<void()> showExitAds;
    std::function<void()> hideExitAds;
    std::function<void(const std::string&)> toastMessage;
  };
  static CrossPromoScreen& CrossPromo();
  static void ShowBigAd();
  static bool IsBigAdVisible();
  static void ShowMoreGames();
  static void ShowExitAds();
  static void HideExitAds();
  static void ToastMessage(const std::string& msg);

  // ---- store and channel pages ----
  static void Rate();
  static void ButtonYouTubeSubscribe();
  // A downloaded picture as a sprite: its own 32-bit RGBA copy, the full picture as the rectangle, the
  // pivot at the centre. A picture whose buffer does not match its size answers an empty sprite.
  struct PictureSprite {
    engine::PixelImage texture;
    engine::Vec2 size{0, 0};
    engine::Vec2 pivot{0.5f, 0.5f};
    bool Empty() const { return texture.Empty(); }
  };
  static PictureSprite ConvertTextureToSprite(const engine::PixelImage& texture);

  // Where addresses go; the default hands them to the desktop's browser. Tests replace it.
  static inline std::function<void(const std::string&)> openUrl;
  static void OpenUrl(const std::string& url);
};

}  // namespace game
