#pragma once
// The per-game settings from the cross-promotion server: they switch the game's advertisements, pace
// the interstitials and name the in-house pictures. Until a fetch succeeds the authored default applies
// (asset "HardData/VellDefaultSettings"); a refused or failed fetch leaves the current settings as they
// are. Every outcome is told to the subscribers: "Success", or an error text.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/promo/VellRecords.h"

namespace engine {
struct WebResponse;
class WebRequest;
}

namespace game {

class VellSettings : public engine::Component {
 public:
  static constexpr const char* kSuccess = "Success";
  static constexpr const char* kDefaultsAsset = "HardData/VellDefaultSettings";

  // Settings "promo.gameSettingsLink", "promo.dbFolder", "promo.gameSettingsFileName", "promo.tableName",
  // "promo.settingsJsonPrefix" read when the component wakes.
  std::string gameSettingsLink;
  std::string dbFolder = "db";
  std::string gameSettingsFileName = "getgamesettings.php";
  std::string tableName = "basicsettings";
  std::string jsonPrefix = "{\"basicSettings\":";
  VellBasicGameSettings basicGameSettings;  // authored default

  static inline VellBasicGameSettingsData basicSettings;
  static inline std::string dbLink;

  using Listener = std::function<void(const std::string& msg)>;
  static int AddFetchListener(Listener l);
  static void RemoveFetchListener(int id);
  static void GameSettingsFetchNotifies(const std::string& msg);

  void Awake() override;
  void Start() override;
  void FetchGameData(const std::string& packageName);
  // The settings request as sent: POST form, replies stopped at 256 KiB.
  engine::WebRequest SettingsRequest(const std::string& packageName) const;
  // What a reply does: public so that the reply handling can be driven without a server.
  void OnReply(const engine::WebResponse& response);

  // The authored default record; false (logged) when the asset is missing or unreadable (the built-in
  // record above stays).
  static bool LoadDefaults(VellBasicGameSettingsData& out);
  static void ResetForTests();

 private:
  static std::vector<std::pair<int, Listener>>& Listeners();
};

}  // namespace game
