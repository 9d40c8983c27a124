#pragma once
// Stand-in for the cross-promotion server. POST <root>vell/mobile/db/getgamesettings.php (form
// "tablename" = "basicsettings", "packageName") answers that game's settings record, or "Not Found";
// POST .../getmoregames.php ("tablename" = "gamesdata") answers the game list. The games come from an
// editable JSON file of invented sibling games. GET <root>mobilegames/datagames/imgads/<folder>/<id>.jpg
// serves pictures for the four folders, drawn as SVG and encoded to JPEG when the service starts.
//
// The hostile mode answers the bad input a client must survive instead: the package name or picture
// name picks the case (see HostileSettingsCases / HostilePictureCases).
#include <map>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace tools {

class PromoService {
 public:
  // gamesFile: the sibling games; empty: the file next to these sources.
  bool Load(const std::string& gamesFile, std::string* error);
  void Register(httplib::Server& server);
  void SetHostile(bool on) { hostile_ = on; }
  bool hostile() const { return hostile_; }

  static std::string DefaultGamesFile();
  // Package names the hostile mode answers with a bad settings reply, and picture names with a bad
  // picture.
  static std::vector<std::string> HostileSettingsCases();
  static std::vector<std::string> HostilePictureCases();
  // The SVG picture of one game for one folder.
  static std::string PictureSvg(const std::string& folder, const std::string& color, const std::string& accent);

  size_t pictureCount() const { return pictures_.size(); }

 private:
  std::string settingsReply_for(const std::string& packageName) const;
  bool hostile_ = false;
  std::string gamesText_;                      // the file as read
  std::map<std::string, std::string> settings_;  // package -> settings record JSON
  std::string gamesList_;                      // JSON array
  std::map<std::string, std::string> pictures_;  // "<folder>/<id>" -> JPEG bytes
};

}  // namespace tools
