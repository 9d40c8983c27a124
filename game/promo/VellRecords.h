/*
 * Plain value records with no behaviour of their own. The settings record carries built-in values
 * in its member initialisers, so a record that nothing has filled is already usable:
 * advertisements on, a gap of 30.
 */
#pragma once
// The cross-promotion server's records, as the game keeps them.
#include <string>
#include <vector>

namespace game {

struct VellBasicGameSettingsData {
  int sno = 0;
  int adsVisibility = 1;  // 0 switches advertisements off
  std::string packageName;
  std::string bigAd;
  std::string smallAd;
  std::string featureAd;
  std::string exitAd;
  std::string moregamesAd;  // identifiers separated by "|"
  std::string disableAdsVersions;
  // Reaches the ad facade as a float once a fetch has reported success.
  int delayInAds = 30;
  int adsNetworkPriority = 0;
};

struct VellBasicGameSettings {
  VellBasicGameSettingsData basicSettings;
};

struct VellGameListData {
  int sno = 0;
  std::string packageName;
  std::string appStoreId;
};

struct VellGamesList {
  std::vector<VellGameListData> gamesdata;
};

struct VellSitesData {
  std::string siteName;
  std::string website;
  std::string privacyPolicyUrl;
  std::string termsOfUseUrl;
  std::string urlPlayStoreAccount;
  std::string urlAppStoreAccount;
};

struct VellSitesDataScriptable {
  std::vector<VellSitesData> listOfSitesData;
};

}  // namespace game
