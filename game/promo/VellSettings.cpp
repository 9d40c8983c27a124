/*
 * Fills the settings record in layers: built-in values, then the defaults asset and finally the
 * server's reply. Waking reads the addresses and defaults into the instance, starting publishes
 * them in the static record and sends the request, and the reply handler replaces both records or
 * leaves both alone. Every path through the reply handler ends in one notification, which also
 * passes successful settings on to the ad classes.
 */
#include "game/promo/VellSettings.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "game/ads/GoogleAdMobController.h"
#include "game/ads/VellBridge.h"
#include "game/core/Logs.h"
#include "game/promo/JsonXmlHelper.h"

namespace game {

// A function-local static is built on first use, so subscribing works however early it happens.
std::vector<std::pair<int, VellSettings::Listener>>& VellSettings::Listeners() {
  static std::vector<std::pair<int, Listener>> l;
  return l;
}

// Ids count up from 1 and are not reused, so an old id cannot remove a newer listener.
int VellSettings::AddFetchListener(Listener l) {
  static int next = 0;
  Listeners().emplace_back(++next, std::move(l));
  return next;
}

void VellSettings::RemoveFetchListener(int id) {
  auto& l = Listeners();
  l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& p) { return p.first == id; }), l.end());
}

void VellSettings::GameSettingsFetchNotifies(const std::string& msg) {
  // The ad facade takes the interstitial gap and the ads controller its switch from settings that came in.
  if (msg == kSuccess) {
    VellBridge::SetDelayInAds(float(basicSettings.delayInAds));
    if (GoogleAdMobController* c = GoogleAdMobController::Registered())
      c->ServerCallBack(JsonXmlHelper::ToJsonText(basicSettings));
  }
  // Listeners run from a copy, so one may subscribe or unsubscribe while being told without
  // upsetting the loop. One removed during the round is still called in it.
  auto copy = Listeners();
  for (auto& [id, f] : copy)
    if (f) f(msg);
}

bool VellSettings::LoadDefaults(VellBasicGameSettingsData& out) {
  std::string text;
  if (!engine::Assets::ReadText(kDefaultsAsset, ".json", text)) {
    Logs::LogWarning("[VellSettings] no default settings asset: built-in defaults used");
    return false;
  }
  std::string error;
  if (!JsonXmlHelper::LoadFromString(out, text, false, &error)) {
    Logs::LogWarning("[VellSettings] default settings unreadable (" + error + "): built-in defaults used");
    return false;
  }
  return true;
}

void VellSettings::Awake() {
  // Each setting falls back to the value the field already holds, so authored values survive a
  // missing key.
  gameSettingsLink = engine::Settings::GetString("promo.gameSettingsLink", gameSettingsLink);
  dbFolder = engine::Settings::GetString("promo.dbFolder", dbFolder);
  gameSettingsFileName = engine::Settings::GetString("promo.gameSettingsFileName", gameSettingsFileName);
  tableName = engine::Settings::GetString("promo.tableName", tableName);
  jsonPrefix = engine::Settings::GetString("promo.settingsJsonPrefix", jsonPrefix);
  // No separator is put between link and folder, so the link must end with a slash: "<link>/" and
  // "db" give "<link>/db/".
  dbLink = gameSettingsLink + dbFolder + "/";
  LoadDefaults(basicGameSettings.basicSettings);
}

void VellSettings::Start() {
  // Must come before the fetch, because the reply is laid over this static record.
  basicSettings = basicGameSettings.basicSettings;
  FetchGameData(engine::Device::AppIdentifier());
}

engine::WebRequest VellSettings::SettingsRequest(const std::string& packageName) const {
  return engine::WebRequest::PostForm(gameSettingsLink + dbFolder + "/" + gameSettingsFileName,
                                      {{"tablename", tableName}, {"packageName", packageName}})
      .MaxBodyBytes(JsonXmlHelper::kMaxReplyBytes);
}

void VellSettings::FetchGameData(const std::string& packageName) {
  if (gameSettingsLink.empty()) {
    GameSettingsFetchNotifies("No settings address");
    return;
  }
  // The reply may arrive after the component is gone; the handle then yields null and the reply is
  // dropped.
  engine::Handle<VellSettings> self(this);
  SettingsRequest(packageName).Send([self](const engine::WebResponse& r) {
        if (VellSettings* s = self.Get()) s->OnReply(r);
      });
}

void VellSettings::OnReply(const engine::WebResponse& response) {
  if (!response.ok()) {
    const std::string error = response.error.empty() ? std::string("request failed") : response.error;
    // Offline is an ordinary state: the defaults apply, and the game says so once elsewhere.
    Logs::Log("[VellSettings] settings fetch failed: " + JsonXmlHelper::LogExcerpt(error));
    GameSettingsFetchNotifies(error);
    return;
  }
  Logs::Log("[VellSettings] Response: " + JsonXmlHelper::LogExcerpt(response.body));
  // Tested before parsing, and the phrase counts anywhere in the body.
  if (response.body.find("Not Found") != std::string::npos) {
    // Nothing to read, but the current settings are published again.
    GameSettingsFetchNotifies(kSuccess);
    return;
  }
  // The reply is read alone, on top of the current settings, so a missing field keeps its value.
  VellBasicGameSettingsData next = basicSettings;
  std::string error;
  // Parsing goes into the copy, so a reply that fails halfway cannot leave the live settings half
  // changed.
  if (!JsonXmlHelper::LoadFromString(next, response.body, false, &error)) {
    Logs::LogWarning("[VellSettings] settings reply refused: " + error);
    GameSettingsFetchNotifies("Refused settings reply: " + error);
    return;
  }
  Logs::Log("[VellSettings] Form upload complete! " + JsonXmlHelper::LogExcerpt(response.body));
  basicGameSettings.basicSettings = next;
  basicSettings = next;
  GameSettingsFetchNotifies(kSuccess);
}

void VellSettings::ResetForTests() {
  basicSettings = {};
  dbLink.clear();
  Listeners().clear();
}

}  // namespace game
