/*
 * Shows and hides the promotion panels and reaches the rest of the game through the hooks it
 * installs in the ad bridge on waking. Showing copies the current in-house pictures and
 * identifiers into both big-ad layouts, then turns on the one that fits the window. The big ad and
 * the more-games list put the banner away and note whether it was visible, and the close methods
 * bring it back from that shared note. The toast runs on its own countdown in the frame update.
 */
#include "game/promo/VellUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/ads/VellBridge.h"
#include "game/core/Logs.h"
#include "game/promo/VellGames.h"
#include "game/promo/VellInHouseAds.h"
#include "game/promo/VellPictureView.h"
#include "game/ui/RippleButton.h"

namespace game {

VellUI* VellUI::instance = nullptr;

namespace {
void SetShown(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* go = h.Get()) go->SetActive(on);
}
bool Shown(const engine::Handle<engine::GameObject>& h) {
  engine::GameObject* go = h.Get();
  return go && go->activeInHierarchy();
}
}  // namespace

// Calling it again returns the living layer. The pointer is set on waking, not here, and null
// means the template or its component is missing.
VellUI* VellUI::Create() {
  if (instance) return instance;
  engine::GameObject* go = engine::Resources::Instantiate(kTemplate);
  VellUI* ui = go ? go->GetComponent<VellUI>() : nullptr;
  if (!ui) Logs::LogError("[VellUI] the promotion layer could not be built; the game plays without it");
  return ui;
}

void VellUI::Awake() {
  instance = this;
  gameObject()->DontDestroyOnLoad();
  // The layouts are gathered before wiring, which reads the button handles from them.
  bigAdContentP = {bigAdP, bigAdPImg, bigAdPButton, bigAdPDownload, bigAdPClose, {}};
  bigAdContentL = {bigAdL, bigAdLImg, bigAdLButton, bigAdLDownload, bigAdLClose, {}};
  Wire(bigAdContentP);
  Wire(bigAdContentL);
  engine::Handle<VellUI> self(this);
  // Turns a method into a callback holding a handle, so a button or hook that outlives the layer
  // does nothing.
  auto on = [self](void (VellUI::*fn)()) {
    return [self, fn] {
      if (VellUI* u = self.Get()) (u->*fn)();
    };
  };
  if (RippleButton* b = moreGamesClose.Get()) b->AddListener(on(&VellUI::ButtonCloseMoreGames));
  if (RippleButton* b = exitClose.Get()) b->AddListener(on(&VellUI::ButtonCloseExitPic));
  VellBridge::CrossPromoScreen& hooks = VellBridge::CrossPromo();
  hooks.showBigAd = on(&VellUI::ShowBigAd);
  hooks.isBigAdVisible = [self] {
    VellUI* u = self.Get();
    return u && u->IsBigAdActive();
  };
  hooks.showMoreGames = on(&VellUI::ShowMoreGames);
  hooks.showExitAds = on(&VellUI::ShowExitAd);
  hooks.hideExitAds = on(&VellUI::ButtonCloseExitPic);
  hooks.toastMessage = [self](const std::string& m) {
    if (VellUI* u = self.Get()) u->ShowToastMsg(m);
  };
  // Hidden last, after the handles are gathered and the buttons wired, so the layer starts with
  // nothing on screen.
  SetShown(objToastMsg, false);
  SetShown(bigAdContentP.rect, false);
  SetShown(bigAdContentL.rect, false);
  SetShown(moreGamesPanel, false);
  SetShown(exitPic, false);
}

void VellUI::OnDestroy() {
  // A replaced instance must leave the pointer and hooks alone, since they belong to the newer
  // one.
  if (instance != this) return;
  instance = nullptr;
  VellBridge::CrossPromo() = {};
}

void VellUI::Wire(MoreGamesContent& c) {
  engine::Handle<VellUI> self(this);
  // The layout is told apart by its address, so this must be given one of the two members, not a
  // copy. The callback keeps just this flag and reads the identifier when pressed, because each
  // refill changes it.
  const bool portrait = &c == &bigAdContentP;
  auto open = [self, portrait] {
    if (VellUI* u = self.Get()) OpenStorePage(portrait ? u->bigAdContentP.appid : u->bigAdContentL.appid);
  };
  if (RippleButton* b = c.imgButton.Get()) b->AddListener(open);
  if (RippleButton* b = c.btnDownload.Get()) b->AddListener(open);
  if (RippleButton* b = c.btnClose.Get()) b->AddListener([self] {
      if (VellUI* u = self.Get()) u->ButtonCloseBigAd();
    });
}

bool VellUI::IsPortrait() { return engine::Device::ScreenHeight() >= engine::Device::ScreenWidth(); }

void VellUI::OpenStorePage(const std::string& appId) {
  // An empty identifier means the layout has no advertisement; without this test the bare store
  // prefix would open.
  if (appId.empty()) return;
  const std::string prefix =
      VellBridge::urlPlayStore.empty() ? std::string("https://play.google.com/store/apps/details?id=")
                                       : VellBridge::urlPlayStore;
  VellBridge::OpenUrl(prefix + appId);
}

void VellUI::ShowToastMsg(const std::string& msg) {
  if (engine::Text* t = textToastMsg.Get()) {
    t->term.clear();
    t->text = msg;
  }
  SetShown(objToastMsg, true);
  if (engine::GameObject* go = objToastMsg.Get()) go->transform().SetAsLastSibling();
  toastLeft_ = kToastSeconds;  // a newer toast restarts the time
}

void VellUI::Update() {
  if (toastLeft_ <= 0) return;
  // Unscaled time lets the toast run out while the game is paused.
  toastLeft_ -= engine::Time::unscaledDeltaTime();
  if (toastLeft_ <= 0) SetShown(objToastMsg, false);
}

// Besides filling the layouts this hides both, so a caller must turn the wanted one on afterwards.
// Without a picture service they are emptied, so no old picture or identifier stays behind.
void VellUI::SetMoreGames() {
  VellInHouseAds* ads = VellInHouseAds::instance;
  auto fill = [](MoreGamesContent& c, const InHouseAdsData* d) {
    c.appid = d ? d->appId : std::string();
    if (VellPictureView* v = c.img.Get()) v->SetPicture(d ? d->sprite.texture : engine::PixelImage());
    SetShown(c.rect, false);
  };
  fill(bigAdContentL, ads ? &ads->bigAdData : nullptr);
  fill(bigAdContentP, ads ? &ads->bigAdDataPortrait : nullptr);
}

void VellUI::HideBannerRemembering() {
  // Calling this again with the banner already hidden would note false, and closing would then not
  // bring it back.
  loadBannerOnClose = VellBridge::IsBannerVisible();
  if (loadBannerOnClose) VellBridge::HideBanner();
}

void VellUI::ShowBigAd() {
  // A caller that asks again while it waits for the picture to go (the logo does, every 0.1 s) must not
  // bring it back right after the player closed it.
  if (engine::Time::unscaledTime() < closedUntil_) return;
  // Must be read before the refill below, which hides both layouts and would make this false every
  // time.
  const bool wasShown = IsBigAdActive();
  SetMoreGames();
  const bool portrait = IsPortrait();
  MoreGamesContent& shown = portrait ? bigAdContentP : bigAdContentL;
  MoreGamesContent& other = portrait ? bigAdContentL : bigAdContentP;
  VellPictureView* v = shown.img.Get();
  // Leaving here keeps both layouts hidden and the banner untouched.
  if (!v || !v->HasPicture()) {
    Logs::Log(portrait ? "Big Add Not loaded at Portrait" : "Big Add Not loaded at Landscape");
    return;
  }
  if (VellBridge::IsRemoveAds()) return;
  // Asked again while it shows (the logo does): the banner was already put away.
  if (!wasShown) HideBannerRemembering();
  SetShown(shown.rect, true);
  // If the window turned since the last call, this leaves one layout showing, not two.
  SetShown(other.rect, false);
}

bool VellUI::IsBigAdActive() const { return Shown(bigAdContentP.rect) || Shown(bigAdContentL.rect); }

void VellUI::ButtonCloseBigAd() {
  // The hold starts only if an ad was really showing. Closed at 10.0 s, requests are ignored until
  // 10.5 s; a close call with nothing open does not delay the next ad.
  if (IsBigAdActive()) closedUntil_ = engine::Time::unscaledTime() + kReshowHoldSeconds;
  if (loadBannerOnClose) VellBridge::ShowBanner(true);
  loadBannerOnClose = false;
  SetShown(bigAdContentP.rect, false);
  SetShown(bigAdContentL.rect, false);
}

void VellUI::ShowMoreGames() {
  SetMoreGames();
  // The list when there are pictures to show; otherwise the maker's store page.
  VellInHouseAds* ads = VellInHouseAds::instance;
  bool any = false;
  // One non-empty picture is enough for the list; a missing service counts as none.
  if (ads)
    for (const auto& d : ads->moregamesAdData) any = any || !d.sprite.Empty();
  if (any && moreGamesPanel.Get()) {
    SetShown(moreGamesPanel, true);
    HideBannerRemembering();
    return;
  }
  VellBridge::OpenUrl(VellGames::urlPlayStoreAccount);
}

void VellUI::ShowExitAd() {
  // Players who removed advertisements get no exit picture.
  if (VellBridge::IsRemoveAds()) return;
  SetMoreGames();
  SetShown(exitPic, true);
}

void VellUI::ButtonCloseExitPic() {
  // Clearing the note after use keeps a second close from asking for the banner again.
  if (loadBannerOnClose) VellBridge::ShowBanner(true);
  loadBannerOnClose = false;
  SetShown(exitPic, false);
}

void VellUI::ButtonCloseMoreGames() {
  if (loadBannerOnClose) VellBridge::ShowBanner(true);
  loadBannerOnClose = false;
  SetShown(moreGamesPanel, false);
}

}  // namespace game
