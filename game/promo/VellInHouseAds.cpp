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
  ++generation_;
  const VellBasicGameSettingsData& s = VellSettings::basicSettings;
  bigAdData = {{}, s.bigAd};
  bigAdDataPortrait = {{}, s.bigAd};
  smallAdData = {{}, s.smallAd};
  moregamesAdData.clear();
  if (imglink.empty()) return;
  if (!s.bigAd.empty()) {
    Fetch(PictureAddress("bigadlandscape", s.bigAd), [](VellInHouseAds& a) { return &a.bigAdData; }, 0);
    Fetch(PictureAddress("bigadportrait", s.bigAd), [](VellInHouseAds& a) { return &a.bigAdDataPortrait; }, 0);
  }
  if (!s.smallAd.empty())
    Fetch(PictureAddress("icons", s.smallAd), [](VellInHouseAds& a) { return &a.smallAdData; }, 0);
  const auto ids = JsonXmlHelper::SplitIdentifiers(s.moregamesAd);
  for (size_t i = 0; i < ids.size(); ++i) {
    moregamesAdData.push_back({{}, ids[i]});
    Fetch(PictureAddress("moregames", ids[i]),
          [i](VellInHouseAds& a) { return i < a.moregamesAdData.size() ? &a.moregamesAdData[i] : nullptr; }, 0);
  }
}

void VellInHouseAds::Fetch(const std::string& url, Slot slot, int redirects) {
  if (!VellPicture::IsAllowedAddress(url)) {
    Logs::LogWarning("[VellInHouseAds] picture address refused (https only): picture missing");
    return;
  }
  ++pending_;
  engine::Handle<VellInHouseAds> self(this);
  const int gen = generation_;
  // Redirects are followed here, one hop at a time, so each hop's address is checked and counted.
  engine::WebRequest::Download(url)
      .FollowRedirects(false)
      .MaxBodyBytes(VellPicture::kMaxBytes)
      .TimeoutSeconds(20)
      .Send([self, slot, redirects, gen](const engine::WebResponse& r) {
        VellInHouseAds* a = self.Get();
        if (!a) return;
        --a->pending_;
        if (gen != a->generation_) return;
        a->OnPicture(r, slot, redirects);
      });
}

void VellInHouseAds::OnPicture(const engine::WebResponse& r, Slot slot, int redirects) {
  if (r.status >= 300 && r.status < 400) {
    const std::string next = r.Header("location");
    if (redirects >= VellPicture::kMaxRedirects || next.empty()) {
      Logs::LogWarning("[VellInHouseAds] too many redirects: picture missing");
      return;
    }
    Fetch(next, slot, redirects + 1);
    return;
  }
  if (!r.ok()) {
    Logs::LogWarning("[VellInHouseAds] picture not fetched (" + JsonXmlHelper::LogExcerpt(r.error) + "): missing");
    return;
  }
  std::string why;
  if (!VellPicture::Check(r.body, &why)) {
    Logs::LogWarning("[VellInHouseAds] picture refused (" + why + "): missing");
    return;
  }
  // Decoding a big picture takes a while: a worker does it and hands the pixels back.
  auto bytes = std::make_shared<std::string>(r.body);
  engine::Handle<VellInHouseAds> self(this);
  const int gen = generation_;
  ++pending_;
  std::thread([bytes, self, slot, gen] {
    auto image = std::make_shared<engine::PixelImage>(VellPicture::Decode(*bytes));
    Excutor::Schedule([image, self, slot, gen] {
      VellInHouseAds* a = self.Get();
      if (!a) return;
      --a->pending_;
      if (gen != a->generation_) return;
      if (image->Empty()) {
        Logs::LogWarning("[VellInHouseAds] picture not readable: missing");
        return;
      }
      if (InHouseAdsData* d = slot(*a)) d->sprite = VellBridge::ConvertTextureToSprite(*image);
    });
  }).detach();
}

}  // namespace game
