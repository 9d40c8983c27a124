/*
 * Turns the promotion settings into advertisement pictures held in memory. A successful settings
 * message makes OnSettings decide whether advertisements are shown and, if so, call LoadPictures,
 * which starts one Fetch per picture. Each Fetch downloads and decodes on its own thread, then
 * schedules a task through Excutor that stores the sprite. The generation number ties each answer
 * to the load that asked for it.
 */
#include "game/promo/VellInHouseAds.h"

#include <memory>
#include <thread>

#include "engine/net/WebRequest.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "game/core/Excutor.h"
#include "game/core/Logs.h"
#include "game/promo/JsonXmlHelper.h"
#include "game/promo/VellPicture.h"
#include "game/promo/VellSettings.h"

namespace game {

VellInHouseAds* VellInHouseAds::instance = nullptr;

void VellInHouseAds::Awake() {
  instance = this;
  imglink = engine::Settings::GetString("promo.imglink", imglink);
}

void VellInHouseAds::OnEnable() {
  engine::Handle<VellInHouseAds> self(this);
  listener_ = VellSettings::AddFetchListener([self](const std::string& msg) {
    if (VellInHouseAds* a = self.Get()) a->OnSettings(msg);
  });
}

void VellInHouseAds::OnDisable() { VellSettings::RemoveFetchListener(listener_); }

void VellInHouseAds::OnDestroy() {
  // A newer component may have taken over `instance` in its Awake; destroying the older one must
  // not clear that.
  if (instance == this) instance = nullptr;
}

void VellInHouseAds::OnSettings(const std::string& msg) {
  if (msg != VellSettings::kSuccess) return;
  const VellBasicGameSettingsData& s = VellSettings::basicSettings;
  disableAds = s.adsVisibility == 0 || s.disableAdsVersions == engine::Device::AppVersion();
  if (!disableAds) LoadPictures();
}

std::string VellInHouseAds::PictureAddress(const std::string& folder, const std::string& id) const {
  return imglink + folder + "/" + id + ".jpg";
}

void VellInHouseAds::LoadPictures() {
  // Raised before the slots are refilled, so downloads still running from the previous load no
  // longer match and cannot put an old picture beside a new identifier.
  ++generation_;
  const VellBasicGameSettingsData& s = VellSettings::basicSettings;
  bigAdData = {{}, s.bigAd};
  bigAdDataPortrait = {{}, s.bigAd};
  smallAdData = {{}, s.smallAd};
  moregamesAdData.clear();
  // The identifiers of the big and small pictures are already set here, so without a picture root
  // those entries still carry an appId with an empty sprite.
  if (imglink.empty()) return;
  if (!s.bigAd.empty()) {
    Fetch(PictureAddress("bigadlandscape", s.bigAd), [](VellInHouseAds& a) { return &a.bigAdData; });
    Fetch(PictureAddress("bigadportrait", s.bigAd), [](VellInHouseAds& a) { return &a.bigAdDataPortrait; });
  }
  if (!s.smallAd.empty())
    Fetch(PictureAddress("icons", s.smallAd), [](VellInHouseAds& a) { return &a.smallAdData; });
  const auto ids = JsonXmlHelper::SplitIdentifiers(s.moregamesAd);
  for (size_t i = 0; i < ids.size(); ++i) {
    moregamesAdData.push_back({{}, ids[i]});
    // The slot looks the entry up by index when the answer arrives. A pointer taken now would
    // dangle once a later push_back reallocates the vector.
    Fetch(PictureAddress("moregames", ids[i]),
          [i](VellInHouseAds& a) { return i < a.moregamesAdData.size() ? &a.moregamesAdData[i] : nullptr; });
  }
}

engine::PixelImage VellInHouseAds::FetchBlocking(const std::string& first, std::string* why) {
  auto fail = [why](std::string w) {
    if (why) *why = std::move(w);
    return engine::PixelImage();
  };
  std::string url = first;
  for (int hop = 0;; ++hop) {
    if (!VellPicture::IsAllowedAddress(url)) return fail("address refused (https only)");
    // Redirects come back to this loop instead of being followed inside the request; otherwise the
    // address check would see just the first URL.
    const engine::WebResponse r = engine::WebRequest::Download(url)
                                      .FollowRedirects(false)
                                      .MaxBodyBytes(VellPicture::kMaxBytes)
                                      .TimeoutSeconds(20)
                                      .SendBlocking();
    if (r.status >= 300 && r.status < 400) {
      // With kMaxRedirects at 3, the redirects at hops 0, 1 and 2 are followed and one at hop 3
      // fails, so at most four requests go out.
      if (hop >= VellPicture::kMaxRedirects) return fail("too many redirects");
      // Used as received: a relative address such as "/a.jpg" has no scheme and is refused at the
      // top of the loop.
      url = r.Header("location");
      if (url.empty()) return fail("redirect without an address");
      continue;
    }
    if (!r.ok()) return fail("not fetched: " + JsonXmlHelper::LogExcerpt(r.error));
    std::string check;
    if (!VellPicture::Check(r.body, &check)) return fail(check);
    engine::PixelImage image = VellPicture::Decode(r.body);
    if (image.Empty()) return fail("not a readable picture");
    if (why) why->clear();
    return image;
  }
}

void VellInHouseAds::Fetch(const std::string& url, Slot slot) {
  ++pending_;
  engine::Handle<VellInHouseAds> self(this);
  const int gen = generation_;
  // Fetching and decoding a big picture take a while: a worker does both and hands the pixels back.
  std::thread([url, self, slot, gen] {
    std::string why;
    // Shared, so copies of the scheduled task refer to one pixel buffer instead of duplicating it.
    auto image = std::make_shared<engine::PixelImage>(FetchBlocking(url, &why));
    Excutor::Schedule([image, why, self, slot, gen] {
      VellInHouseAds* a = self.Get();
      if (!a) return;
      // Counted down before the generation test, so outdated answers are counted too: three
      // running plus three from a reload make 6, which still returns to 0.
      --a->pending_;
      if (gen != a->generation_) return;
      if (image->Empty()) {
        Logs::LogWarning("[VellInHouseAds] picture " + why + ": missing");
        return;
      }
      if (InHouseAdsData* d = slot(*a)) d->sprite = VellBridge::ConvertTextureToSprite(*image);
    });
  }).detach();
}

}  // namespace game
