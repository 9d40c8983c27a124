// The cross-promotion stand-in, and the game's promotion client against it: the sibling games in the
// normal mode, and every bad reply and picture of the hostile mode refused without harm.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"
#include "game/core/SingletonRegistry.h"
#include "game/promo/JsonXmlHelper.h"
#include "game/promo/VellInHouseAds.h"
#include "game/promo/VellSettings.h"
#include "tests/tools/DevServersFixture.h"
#include "tools/devservers/DevCertificates.h"
#include "tools/devservers/DevServers.h"
#include "tools/devservers/PromoService.h"

namespace {

// Runs the promotion server inside the test process over TLS and drives the game's settings and
// picture clients against it. The suite makes one set of certificates in a temporary folder; a
// test then calls Start first, choosing the normal or the hostile mode, which also trusts the
// authority and puts known values in the settings. Fetch sends a settings request, hands the reply
// to the client and returns the newest published message. The settings read from a reply are
// static, so the tests look at them there, and TearDown stops the server and resets the shared
// state.
class PromoServer : public ::testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() {
    dir() = devtest::MakeTempDir();
    std::string error;
    ASSERT_TRUE(tools::DevCertificates::Create(dir(), &certs(), &error)) << error;
  }
  // The error_code form keeps a failed removal from throwing out of the teardown.
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(dir(), ec);
  }
  void Start(bool hostile) {
    tools::DevServersOptions o;
    o.certFile = certs().serverCert;
    o.keyFile = certs().serverKey;
    o.promoHostile = hostile;
    std::string error;
    ASSERT_TRUE(servers.Start(o, &error)) << error;
    // Requests made before this would not trust the server's certificate.
    engine::WebRequests::SetCaBundle(certs().caCert);
    // Emptied before and after a test, so that singletons do not carry over from one to the next.
    game::SingletonRegistry::ResetAll();
    // The paths are joined on without a slash, so PromoUrl() has to end in one; it is asked for
    // after the server has started.
    settings.gameSettingsLink = servers.PromoUrl() + "vell/mobile/";
    game::VellSettings::basicSettings = {};
    // Marker values. The replies that are read set other delays (40, 33, 34, 35), so a 30
    // afterwards shows that no delay was taken from the reply.
    game::VellSettings::basicSettings.delayInAds = 30;
    game::VellSettings::basicSettings.bigAd = "com.keep.big";
    game::VellSettings::AddFetchListener([this](const std::string& m) { notified.push_back(m); });
  }
  void TearDown() override {
    servers.Stop();
    engine::WebRequests::SetCaBundle("");
    game::SingletonRegistry::ResetAll();
  }
  // Blocks for the reply and passes it on by hand, so everything happens on the test's thread.
  // Messages pile up in notified over several calls; the result is empty only while none has come.
  std::string Fetch(const std::string& package) {
    settings.OnReply(settings.SettingsRequest(package).SendBlocking());
    return notified.empty() ? std::string() : notified.back();
  }
  // Picture("icons", "a.b") ends in "imgads/icons/a.b.jpg": the folder is the kind of picture, the
  // file name the package.
  std::string Picture(const std::string& folder, const std::string& id) {
    return servers.PromoUrl() + "mobilegames/datagames/imgads/" + folder + "/" + id + ".jpg";
  }

  // A static inside a function is built at first use, which lets the static suite functions and
  // each test share one value.
  static std::string& dir() {
    static std::string d;
    return d;
  }
  static tools::DevCertificatePaths& certs() {
    static tools::DevCertificatePaths c;
    return c;
  }
  tools::DevServers servers;
  game::VellSettings settings;
  std::vector<std::string> notified;
};

TEST_F(PromoServer, ServesTheSiblingGamesAndTheirPictures) {
  Start(false);
  EXPECT_EQ(Fetch("com.pintower.game"), "Success");
  EXPECT_EQ(game::VellSettings::basicSettings.delayInAds, 40);
  EXPECT_EQ(game::VellSettings::basicSettings.bigAd, "com.pintower.lanternlake");
  // An unknown package: "Not Found", nothing read, the settings published again.
  EXPECT_EQ(Fetch("com.unknown.game"), "Success");
  EXPECT_EQ(game::VellSettings::basicSettings.delayInAds, 40);

  const engine::WebResponse games =
      engine::WebRequest::PostForm(servers.PromoUrl() + "vell/mobile/db/getmoregames.php", {{"tablename", "gamesdata"}})
          .SendBlocking();
  game::VellGamesList list;
  ASSERT_TRUE(game::JsonXmlHelper::LoadFromString(list, games.body, true)) << games.body;
  EXPECT_EQ(list.gamesdata.size(), 6u);
  // The same address with another table name must answer "Not Found", so the server goes by the
  // form field and not by the path alone.
  const engine::WebResponse wrongTable =
      engine::WebRequest::PostForm(servers.PromoUrl() + "vell/mobile/db/getmoregames.php", {{"tablename", "users"}})
          .SendBlocking();
  EXPECT_NE(wrongTable.body.find("Not Found"), std::string::npos);

  std::string why;
  const engine::PixelImage portrait = game::VellInHouseAds::FetchBlocking(Picture("bigadportrait", "com.pintower.lanternlake"), &why);
  EXPECT_EQ(portrait.w, 540) << why;
  EXPECT_EQ(portrait.h, 960);
  EXPECT_EQ(game::VellInHouseAds::FetchBlocking(Picture("icons", "com.pintower.pebblehop"), &why).w, 256) << why;
  // A picture nobody has comes back as an empty image, which is how a caller tells that there is
  // none.
  EXPECT_TRUE(game::VellInHouseAds::FetchBlocking(Picture("icons", "com.nobody.here"), &why).Empty());
}

TEST_F(PromoServer, HostileRepliesAreRefusedOrReadSafely) {
  Start(true);
  struct Case {
    const char* package;
    bool accepted;  // "Success" (read, with its bad parts dropped) or an error text
    int delayInAds;  // after the reply
  };
  // A refused reply leaves the delay at 30. An accepted one may leave it too, as bad.emptyobj
  // does, or set its own, as bad.brackets does with 33. The order matters: the checks after the
  // loop read what the last row, bad.badids, left behind.
  const std::vector<Case> cases = {
      {"bad.notjson", false, 30}, {"bad.html", false, 30},    {"bad.several", false, 30},
      {"bad.types", false, 30},   {"bad.huge", false, 30},    {"bad.inject", false, 30},
      {"bad.emptyobj", true, 30}, {"bad.brackets", true, 33}, {"bad.manyids", true, 34},
      {"bad.badids", true, 35},
  };
  std::set<std::string> covered;
  for (const Case& c : cases) {
    // Set again for each row, or the 33 of one reply could pass for the result of the next.
    game::VellSettings::basicSettings.delayInAds = 30;
    const std::string msg = Fetch(c.package);
    covered.insert(c.package);
    if (c.accepted) EXPECT_EQ(msg, "Success") << c.package;
    else {
      EXPECT_NE(msg, "Success") << c.package;
      EXPECT_FALSE(msg.empty()) << c.package;
    }
    EXPECT_EQ(game::VellSettings::basicSettings.delayInAds, c.delayInAds) << c.package;
    // No row may move this from 1, whether its reply is refused or read.
    EXPECT_EQ(game::VellSettings::basicSettings.adsVisibility, 1) << c.package;
  }
  const game::VellBasicGameSettingsData& s = game::VellSettings::basicSettings;
  EXPECT_EQ(s.bigAd, "");  // "../../etc/passwd" dropped
  EXPECT_EQ(s.smallAd, "");
  // Only the well-formed identifier of the list is left.
  EXPECT_EQ(game::JsonXmlHelper::SplitIdentifiers(s.moregamesAd),
            (std::vector<std::string>{"com.pintower.pebblehop"}));
  Fetch("bad.manyids");
  // The long list is cut to 32 identifiers, not refused as a whole.
  EXPECT_EQ(game::JsonXmlHelper::SplitIdentifiers(game::VellSettings::basicSettings.moregamesAd).size(), 32u);
  Fetch("bad.brackets");
  EXPECT_EQ(game::VellSettings::basicSettings.disableAdsVersions, "[1.0.0]");
  // This case has no row above; it is counted by hand so that the sizes can match. A case added to
  // the service without a row here makes them differ.
  covered.insert("bad.pictures");
  EXPECT_EQ(covered.size(), tools::PromoService::HostileSettingsCases().size()) << "a hostile case without a row";
}

TEST_F(PromoServer, HostilePicturesAreMissingPictures) {
  Start(true);
  for (const std::string& id : tools::PromoService::HostilePictureCases()) {
    // Fresh for each picture, so a reason found in it belongs to this one and not to an earlier
    // refusal.
    std::string why;
    EXPECT_TRUE(game::VellInHouseAds::FetchBlocking(Picture("moregames", id), &why).Empty()) << id;
    EXPECT_FALSE(why.empty()) << id;
  }
}

}  // namespace
