#pragma once
// The maker's game list and pages. The pages come from the site list asset (the first site whose name
// occurs in the application identifier), else from the settings.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/promo/VellRecords.h"

namespace engine {
struct WebResponse;
}

namespace game {

class VellGames : public engine::Component {
 public:
  static constexpr const char* kSitesAsset = "HardData/VellSitesData";

  std::string moreGamesListFileName = "getmoregames.php";
  std::string jsonPrefix = "{\"gamesdata\":";
  VellSitesDataScriptable sitesBasicData;
  VellGamesList gamesListData;

  static inline std::string termsOfUseUrl, privacyPolicyUrl, urlAppStoreAccount, urlPlayStoreAccount;
  static inline VellGamesList gamesList;
  static inline std::function<void(const std::string&)> MoreGamesFetchNotifies;

  void Awake() override;
  void Start() override;
  void ApplySites(const std::string& appIdentifier);
  void OnReply(const engine::WebResponse& response);
  static void ResetForTests();
};

}  // namespace game
