/*
 * Chooses the maker's page addresses and fetches the list of the maker's other games. Awake takes
 * the addresses from the settings and reads the site list; Start then lets a matching site replace
 * them and posts the request. OnReply parses the answer and publishes it in both the component and
 * the static gamesList. The outcome goes out through MoreGamesFetchNotifies, as kSuccess or an
 * error text.
 */
#include "game/promo/VellGames.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Assets.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "game/core/Logs.h"
#include "game/promo/JsonXmlHelper.h"
#include "game/promo/VellSettings.h"

namespace game {

namespace {
// tolower is undefined for negative values, so the lambda takes unsigned char.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}
// Calling an empty std::function throws, hence the test when nobody has subscribed.
void Notify(const std::string& msg) {
  if (VellGames::MoreGamesFetchNotifies) VellGames::MoreGamesFetchNotifies(msg);
}
}  // namespace

void VellGames::Awake() {
  moreGamesListFileName = engine::Settings::GetString("promo.moreGamesListFileName", moreGamesListFileName);
  jsonPrefix = engine::Settings::GetString("promo.gamesJsonPrefix", jsonPrefix);
  termsOfUseUrl = engine::Settings::GetString("promo.termsOfUseUrl", termsOfUseUrl);
  privacyPolicyUrl = engine::Settings::GetString("promo.privacyPolicyUrl", privacyPolicyUrl);
  urlPlayStoreAccount = engine::Settings::GetString("promo.urlPlayStoreAccount", urlPlayStoreAccount);
  urlAppStoreAccount = engine::Settings::GetString("promo.urlAppStoreAccount", urlAppStoreAccount);
  std::string text, error;
  if (engine::Assets::ReadText(kSitesAsset, ".json", text) &&
      !JsonXmlHelper::LoadFromString(sitesBasicData, text, &error))
    Logs::LogWarning("[VellGames] site list unreadable (" + error + ")");
}

// The match is a substring test without regard to case: site name "Foo" fits "com.foo.puzzle". The
// first match ends the search, so the order of the asset matters.
void VellGames::ApplySites(const std::string& appIdentifier) {
  const std::string id = Lower(appIdentifier);
  for (const VellSitesData& s : sitesBasicData.listOfSitesData) {
    // An empty name would be found at position 0 of any identifier and hide the sites after it.
    if (s.siteName.empty() || id.find(Lower(s.siteName)) == std::string::npos) continue;
    urlPlayStoreAccount = s.urlPlayStoreAccount;
    termsOfUseUrl = s.termsOfUseUrl;
    privacyPolicyUrl = s.privacyPolicyUrl;
    if (!s.urlAppStoreAccount.empty()) urlAppStoreAccount = s.urlAppStoreAccount;
    return;
  }
}

void VellGames::Start() {
  ApplySites(engine::Device::AppIdentifier());
  if (VellSettings::dbLink.size() <= 1) return;
  // The reply can arrive after this component is gone, so the callback holds a handle and not
  // `this`.
  engine::Handle<VellGames> self(this);
  engine::WebRequest::PostForm(VellSettings::dbLink + moreGamesListFileName, {{"tablename", "gamesdata"}})
      .MaxBodyBytes(JsonXmlHelper::kMaxReplyBytes)
      .Send([self](const engine::WebResponse& r) {
        if (VellGames* g = self.Get()) g->OnReply(r);
      });
}

void VellGames::OnReply(const engine::WebResponse& r) {
  if (!r.ok()) {
    Logs::Log("[VellGames] game list fetch failed: " + JsonXmlHelper::LogExcerpt(r.error));
    Notify(r.error.empty() ? std::string("request failed") : r.error);
    return;
  }
  // Tested before parsing: such a reply counts as success and leaves both lists unchanged.
  if (r.body.find("Not Found") != std::string::npos) {
    Notify(VellSettings::kSuccess);
    return;
  }
  VellGamesList list;
  std::string error;
  if (!JsonXmlHelper::LoadFromString(list, r.body, true, &error)) {
    Logs::LogWarning("[VellGames] game list refused: " + error);
    Notify("Refused game list: " + error);
    return;
  }
  Logs::Log("[VellGames] VellGames upload complete! " + JsonXmlHelper::LogExcerpt(r.body));
  // The copy must come first; after the move below, `list` no longer holds the records.
  gamesListData = list;
  gamesList = std::move(list);
  Notify(VellSettings::kSuccess);
}

void VellGames::ResetForTests() {
  termsOfUseUrl.clear();
  privacyPolicyUrl.clear();
  urlAppStoreAccount.clear();
  urlPlayStoreAccount.clear();
  gamesList = {};
  MoreGamesFetchNotifies = nullptr;
}

}  // namespace game
