// The booted game with the cross-promotion stand-in: the big picture in the logo scene, the more-games
// list, the share panel, and the game on its defaults when the stand-in is gone.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Sharing.h"
#include "game/ads/VellBridge.h"
#include "game/ads/GoogleAdMobController.h"
#include "game/online/PlayfabGameController.h"
#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Device.h"
#include "game/promo/VellInHouseAds.h"
#include "game/promo/VellMoreGames.h"
#include "game/promo/VellSettings.h"
#include "game/promo/VellUI.h"
#include "game/ui/RippleButton.h"
#include "game/ui/ShareManager.h"
#include "game/ui/ShareSheet.h"
#include "support/GameHarness.h"
#include "tests/tools/DevServersFixture.h"

namespace {

// Each test boots a whole game against the local servers. `Boot` writes the settings and starts
// the game, `Until` waits for real network answers, and `BootPastTheBigAd` combines them for tests
// that begin in the game scene. Store pages the game asks for are collected in `opened`.
class PromoGame : public devtest::DevServersTest {
 protected:
  // Boots the game with the promotion settings pointed at `root` (the stand-in, or a closed port).
  void Boot(const std::string& root) {
    // The override has to be in the folder before the harness is built on it below. Values are
    // written as raw text, so strings carry their own quotes, and `root` must end in a slash
    // because the paths are joined straight onto it.
    ASSERT_TRUE(pttest::WriteSettingsOverride(
        folder.path(), {{"promo.gameSettingsLink", "\"" + root + "vell/mobile/\""},
                        {"promo.imglink", "\"" + root + "mobilegames/datagames/imgads/\""},
                        {"web.caBundle", "\"" + certs().caCert + "\""},
                        {"online.account.url", "\"" + servers_->AccountUrl() + "\""}}));
    h = std::make_unique<pttest::GameHarness>("", 540, 960, folder.path());
    ASSERT_TRUE(h->ok()) << h->error();
    // Addresses are recorded instead of opened, so a test can compare exactly what a tap asked
    // for.
    game::VellBridge::openUrl = [this](const std::string& u) { opened.push_back(u); };
  }
  // Frames, waiting in real time for the stand-in's answers and the picture workers.
  template <class Pred>
  bool Until(Pred pred, double seconds = 15) {
    // The limit is in real time because the answers come from real servers and threads, while the
    // game moves one frame per pass. The condition is tested before the clock, so one that already
    // holds returns at once without running a frame.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine::WebRequests::WaitIdle(0.01);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      h->Frames(1);
    }
    return true;
  }
  static bool PicturesIn() {
    game::VellInHouseAds* a = game::VellInHouseAds::instance;
    // Nothing pending is not enough, as that is also the case when no picture was ever requested.
    // The portrait picture itself must be there too, and the instance may not exist yet.
    return a && a->pending() == 0 && !a->bigAdDataPortrait.sprite.Empty();
  }
  // Booted on the stand-in with its pictures in, the logo's big picture closed and the game scene up.
  void BootPastTheBigAd() {
    Boot(servers_->PromoUrl());
    ASSERT_TRUE(Until([] { return PicturesIn(); }));
    game::VellUI* ui = game::VellUI::instance;
    h->FramesUntil([ui] { return ui->IsBigAdActive(); }, 60 * 15);
    // The close is called directly here. Tapping the real button is left to the big picture's own
    // test.
    ui->ButtonCloseBigAd();
    // A negative result means the frames ran out before the game scene, which is scene 1, came up;
    // the logo is scene 0.
    ASSERT_GE(h->FramesUntil([this] { return h->activeScene() == 1; }, 60 * 6), 0);
    h->Seconds(1);
  }
  void Shot(const char* name) {
    // Without PT_SHOTS in the environment no screenshot is taken and the test runs on unchanged.
    if (const char* dir = std::getenv("PT_SHOTS")) {
      EXPECT_TRUE(h->Screenshot(std::string(dir) + "/" + name));
    }
  }

  // Members are destroyed in reverse order, so the game is shut down before the folder it runs on
  // goes away. The harness is held by pointer because it can be built only after the settings are
  // written.
  pttest::TempFolder folder;
  std::unique_ptr<pttest::GameHarness> h;
  std::vector<std::string> opened;
};

TEST_F(PromoGame, TheBigPictureShowsInTheLogoSceneAndItsCloseGoesOnToTheGame) {
  Boot(servers_->PromoUrl());
  // The pictures come in while the logo still loads (its wait is several seconds of game time).
  ASSERT_TRUE(Until([] { return PicturesIn(); })) << "the pictures did not arrive";
  // The pictures have to arrive while the logo is still up, or there would be no scene left to
  // show them in.
  EXPECT_EQ(h->activeScene(), 0);
  EXPECT_FLOAT_EQ(game::VellBridge::delayInAds, 40.0f);
  game::VellUI* ui = game::VellUI::instance;
  ASSERT_NE(ui, nullptr);
  ASSERT_GE(h->FramesUntil([ui] { return ui->IsBigAdActive(); }, 60 * 15), 0) << "no big picture in the logo scene";
  // The window is 540 by 960, taller than wide, so the portrait layout is the one to show and the
  // landscape one stays hidden.
  EXPECT_TRUE(ui->bigAdContentP.rect.Get()->activeSelf());
  EXPECT_FALSE(ui->bigAdContentL.rect.Get()->activeSelf());
  h->Seconds(2);
  EXPECT_EQ(h->activeScene(), 0) << "the logo went on under the picture";
  Shot("promo_big_ad_portrait.png");
  // Its picture opens the promoted game's store page; the close button lets the logo go on.
  ASSERT_TRUE(h->TapWidget(ui->bigAdContentP.btnDownload.Get()));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("com.pintower.lanternlake"), std::string::npos);
  ASSERT_TRUE(h->TapWidget(ui->bigAdContentP.btnClose.Get()));
  EXPECT_FALSE(ui->IsBigAdActive());
  EXPECT_GE(h->FramesUntil([this] { return h->activeScene() == 1; }, 60 * 5), 0);
}

TEST_F(PromoGame, EachMoreGamesIconOpensItsStorePage) {
  // An ASSERT that fails inside a helper returns from that helper alone. This wrapper ends the
  // test as well, so it does not go on with a game that never booted.
  ASSERT_NO_FATAL_FAILURE(BootPastTheBigAd());
  game::VellUI* ui = game::VellUI::instance;
  game::VellBridge::ShowMoreGames();
  h->Frames(2);
  auto* list = ui->moreGamesPanel.Get()->GetComponentInChildren<game::VellMoreGames>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->iconCount(), 6);
  Shot("promo_more_games.png");
  // Drops whatever was recorded on the way here, so the count below covers the icon taps alone.
  opened.clear();
  const auto& icons = list->scrollPanelParent.Get()->transform().children();
  // The children are copied first, so a tap that changed the list could not upset the loop.
  for (engine::Transform* icon : std::vector<engine::Transform*>(icons.begin(), icons.end()))
    ASSERT_TRUE(h->TapWidget(icon->gameObject()->GetComponent<game::RippleButton>()));
  const std::vector<std::string> ids = {"lanternlake", "pebblehop", "mossyrun", "cloudforge", "tidepuzzle", "emberkeep"};
  ASSERT_EQ(opened.size(), ids.size());
  // Order matters as well as content: the second icon must open the store address followed by
  // com.pintower.pebblehop.
  for (size_t i = 0; i < ids.size(); ++i)
    EXPECT_EQ(opened[i], game::VellBridge::urlPlayStore + "com.pintower." + ids[i]);
}

TEST_F(PromoGame, TheSharePanelSharesTheTextAndItsSheetCopiesWithAToast) {
  ASSERT_NO_FATAL_FAILURE(BootPastTheBigAd());
  game::VellUI* ui = game::VellUI::instance;
  game::PlayfabGameController* c = game::PlayfabGameController::Instance();
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->SharePanel.Get(), nullptr);
  c->OpenSharePanel();
  h->Seconds(0.5);
  auto* panel = c->SharePanel.Get()->GetComponent<game::ShareManager>();
  ASSERT_NE(panel, nullptr);
  Shot("share_panel.png");
  std::vector<std::string> copied;
  // The handler stands in for the system clipboard and records each text handed to it.
  engine::Sharing::clipboardHandler = [&](const std::string& t) { copied.push_back(t); };
  ASSERT_TRUE(h->TapWidget(panel->shareButton.Get()));
  game::ShareSheet* sheet = panel->sheet.Get();
  ASSERT_TRUE(sheet->IsOpen());
  const std::string expected = "Hello, This is Pin Tower\n\n" + game::ShareManager::StoreAddress();
  EXPECT_EQ(sheet->text(), expected);
  h->Frames(2);
  Shot("share_sheet.png");
  ASSERT_TRUE(h->TapWidget(sheet->copyButton.Get()));
  ASSERT_EQ(copied.size(), 1u);
  EXPECT_EQ(copied[0], expected);
  h->Frames(2);
  EXPECT_TRUE(ui->objToastMsg.Get()->activeSelf());
  Shot("share_toast.png");
  opened.clear();
  ASSERT_TRUE(h->TapWidget(sheet->mailButton.Get()));
  ASSERT_EQ(opened.size(), 0u);  // mail goes through the platform, not the page opener
  // Together with the frames since the copy, this takes the toast past its time, so it must have
  // hidden itself with the sheet still open.
  h->Seconds(2.1);
  EXPECT_FALSE(ui->objToastMsg.Get()->activeSelf());
  ASSERT_TRUE(h->TapWidget(sheet->closeButton.Get()));
  EXPECT_FALSE(sheet->IsOpen());
  // The handler refers to the local `copied`, so it is removed before that list goes out of scope.
  engine::Sharing::clipboardHandler = nullptr;
}

TEST_F(PromoGame, SettingsSwitchTheAdsAndANewerToastRestartsItsTime) {
  Boot(servers_->PromoUrl());
  ASSERT_TRUE(Until([] { return PicturesIn(); }));
  game::GoogleAdMobController* ads = game::GoogleAdMobController::Registered();
  ASSERT_NE(ads, nullptr);
  EXPECT_FALSE(ads->disableAds);
  game::VellSettings* settings = h->engine().FindObjectOfType<game::VellSettings>();
  ASSERT_NE(settings, nullptr);
  // Replies are built here and passed straight to the settings object, so each case controls the
  // exact body without the server's part in it.
  auto reply = [](std::string body) {
    engine::WebResponse r;
    r.status = 200;
    r.body = std::move(body);
    return r;
  };
  // Ads on, but this version listed as one without ads: the switch goes off and no pictures load.
  settings->OnReply(reply(R"({"adsVisibility":1,"disableAdsVersions":")" + engine::Device::AppVersion() +
                          R"(","moregamesAd":"com.pintower.mossyrun"})"));
  EXPECT_TRUE(ads->disableAds);
  // The ad controller and the in-house ads each keep their own switch, and one reply has to set
  // both.
  EXPECT_TRUE(game::VellInHouseAds::instance->disableAds);
  EXPECT_EQ(game::VellInHouseAds::instance->pending(), 0);
  // The delay arrives as quoted text and must still be read as the number 12. The visibility
  // likewise comes bare in the first reply and quoted in the last.
  settings->OnReply(reply(R"({"disableAdsVersions":"","delayInAds":"12"})"));
  EXPECT_FALSE(ads->disableAds);
  EXPECT_FLOAT_EQ(game::VellBridge::delayInAds, 12.0f);
  settings->OnReply(reply(R"({"adsVisibility":"0"})"));
  EXPECT_TRUE(ads->disableAds);

  game::VellUI* ui = game::VellUI::instance;
  engine::GameObject* toast = ui->objToastMsg.Get();
  // The second toast comes at 1.5 s. At 3.0 s it must still show, although the first one's time
  // would have run out by then. At 3.6 s it is 2.1 s old and must be gone.
  game::VellBridge::ToastMessage("one");
  h->Seconds(1.5);
  game::VellBridge::ToastMessage("two");
  h->Seconds(1.5);
  EXPECT_TRUE(toast->activeSelf());
  h->Seconds(0.6);
  EXPECT_FALSE(toast->activeSelf());
}

TEST_F(PromoGame, WithTheStandInStoppedTheGamePlaysOnItsDefaults) {
  // The address is taken while the servers still run. They are stopped before the boot, so not
  // even the first request gets an answer.
  const std::string root = servers_->PromoUrl();
  servers_->Stop();
  Boot(root);
  std::vector<std::string> notified;
  game::VellSettings::AddFetchListener([&](const std::string& m) { notified.push_back(m); });
  ASSERT_GE(h->FramesUntil([this] { return h->activeScene() == 1; }, 60 * 10), 0);
  // The result is ignored on purpose: this gives failing requests up to two seconds to finish, and
  // the checks below decide the test.
  Until([] { return game::VellInHouseAds::instance && game::VellInHouseAds::instance->pending() == 0; }, 2);
  h->Seconds(1);
  EXPECT_FLOAT_EQ(game::VellBridge::delayInAds, 30.0f);
  EXPECT_EQ(game::VellSettings::basicSettings.adsVisibility, 1);
  EXPECT_FALSE(game::VellUI::instance->IsBigAdActive());
  // With no picture loaded, asking for the big ad must leave the screen as it is, not put up an
  // empty panel.
  game::VellBridge::ShowBigAd();
  EXPECT_FALSE(game::VellBridge::IsBigAdVisible());
}

}  // namespace
