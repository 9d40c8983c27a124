#pragma once
// The in-house advertisements: the big pictures (both orientations), the small icon and the more-games
// icons, named by the promotion settings and fetched from the picture root. A picture that is refused or
// does not arrive is simply missing; nothing waits for one.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/ads/VellBridge.h"

namespace engine {
struct WebResponse;
}

namespace game {

struct InHouseAdsData {
  VellBridge::PictureSprite sprite;
  std::string appId;
};

class VellInHouseAds : public engine::Component {
 public:
  static VellInHouseAds* instance;

  bool disableAds = false;
  InHouseAdsData bigAdData, bigAdDataPortrait, smallAdData;
  std::vector<InHouseAdsData> moregamesAdData;
  std::string imglink;  // setting "promo.imglink", ends with "/"

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnSettings(const std::string& msg);
  void LoadPictures();
  // The address of a picture: imglink + folder + "/" + id + ".jpg".
  std::string PictureAddress(const std::string& folder, const std::string& id) const;

  // Downloads still on their way.
  int pending() const { return pending_; }

  // One picture fetched and decoded on the calling thread (a worker): each redirect hop's address is
  // checked and counted, the body is checked before decoding. An empty image with `why` when refused.
  static engine::PixelImage FetchBlocking(const std::string& url, std::string* why);

 private:
  using Slot = std::function<InHouseAdsData*(VellInHouseAds&)>;
  void Fetch(const std::string& url, Slot slot);
  int listener_ = 0;
  int pending_ = 0;
  int generation_ = 0;  // a newer load drops the answers of an older one
};

}  // namespace game
