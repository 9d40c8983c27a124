// Sharing and the rewarded share and subscription: what is shared, and that each reward pays once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Sharing.h"
#include "game/ads/VellBridge.h"
#include "game/data/SaverData.h"
#include "game/promo/GameData.h"
#include "game/promo/VellShare.h"
#include "game/ui/ShareManager.h"
#include "support/SaverStoreFixture.h"

namespace {

// Replaces the clock and the share, open and toast hooks with lambdas that record into the
// fixture, then drives VellShare through leaving and coming back. Leaving goes through
// WhatsAppShare or OnYoutubeSubscribeBy, the return through OnFocus, and the time between them
// decides whether coins are paid. The lambdas hold this, so they are usable only while the fixture
// lives.
class ShareTest : public pttest::SaverStoreFixture {
 protected:
  ShareTest() : SaverStoreFixture("pt_promo_share_", 1700000000) {
    game::VellShare::clock = [this] { return now; };
    engine::Sharing::shareHandler = [this](const engine::Sharing::ShareRequest& r) { shared.push_back(r); };
    engine::Sharing::openHandler = [this](const std::string& u) { opened.push_back(u); };
    game::VellBridge::CrossPromo().toastMessage = [this](const std::string& m) { toasts.push_back(m); };
  }
  // Away for `seconds`, then back.
  void ComeBack(game::VellShare& s, double seconds) {
    // The clock must move before the focus call, or the time away would read as zero.
    now += seconds;
    s.OnFocus(true);
  }
  // A restart: the module's run state goes, the store stays.
  void Restart() {
    game::VellShare::ResetForTests();
    // The test clock is set again after the reset, so time goes on from the same value.
    game::VellShare::clock = [this] { return now; };
  }
  int StoredCoins() {
    // Loads the record from the store before reading it, so a payment that was made only in memory
    // does not count.
    game::SaverData::LoadPlayerInfo();
    return game::SaverData::Coin();
  }

  double now = 100;
  std::vector<engine::Sharing::ShareRequest> shared;
  std::vector<std::string> opened;
  std::vector<std::string> toasts;
};

TEST_F(ShareTest, ShareButtonSharesTextTwoBreaksAndAddress) {
  game::ShareManager m;
  m.ShareBtn();
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0].text, "Hello, This is Pin Tower\n\n" + game::ShareManager::StoreAddress());
  // The last match must start exactly one identifier length before the end, so the address ends
  // with the identifier.
  EXPECT_EQ(game::ShareManager::StoreAddress().rfind("com.pintower.game"),
            game::ShareManager::StoreAddress().size() - std::string("com.pintower.game").size());
}

TEST_F(ShareTest, NativeShareNamesTheIdentifierOnce) {
  game::VellShare s;
  now = 555;
  s.ShareNative();
  ASSERT_EQ(shared.size(), 1u);
  const std::string& text = shared[0].text;
  EXPECT_EQ(text, s.subject + s.Link);
  const size_t first = text.find("com.pintower.game");
  ASSERT_NE(first, std::string::npos);
  // The search resumes one character past the first match, so finding nothing means the identifier
  // occurs once.
  EXPECT_EQ(text.find("com.pintower.game", first + 1), std::string::npos);
  EXPECT_DOUBLE_EQ(game::VellShare::nativeOutTime, 555);
}

struct RewardCase {
  const char* name;
  const char* kind;  // "G", "N" or "Y"
  int coins;
};

class RewardOnce : public ShareTest, public ::testing::WithParamInterface<RewardCase> {
 protected:
  void Leave(game::VellShare& s) {
    const std::string kind = GetParam().kind;
    // Set on each call because the test makes a second VellShare after the restart.
    s.youTubeSubUrl = "https://example.org/channel";
    if (kind == "Y") s.OnYoutubeSubscribeBy([this] { ++callbacks; });
    else s.WhatsAppShare(kind, [this] { ++callbacks; });
  }
  int callbacks = 0;
};

TEST_P(RewardOnce, PaysOnceAcrossTriesEarlyReturnsAndARestart) {
  const int start = game::SaverData::Coin();
  {
    game::VellShare s;
    // An early return first: no pay, the game asks to try again.
    Leave(s);
    ComeBack(s, 1);
    EXPECT_EQ(game::SaverData::Coin(), start);
    EXPECT_EQ(StoredCoins(), start);
    // Even rounds stay away 4 seconds, odd ones half a second. Round 0 is the first long enough to
    // pay; the long returns of rounds 2, 4, 6 and 8 must add nothing.
    for (int i = 0; i < 10; ++i) {
      Leave(s);
      ComeBack(s, i % 2 ? 0.5 : 4);
    }
  }
  EXPECT_EQ(game::SaverData::Coin(), start + GetParam().coins);
  EXPECT_EQ(StoredCoins(), start + GetParam().coins);
  // Compared with the bare reward, without the starting balance.
  EXPECT_EQ(game::GameData::Coins(), GetParam().coins);
  EXPECT_EQ(callbacks, 1);
  Restart();
  {
    // With a new object and the run state gone, only the stored record can tell that the reward
    // was paid.
    game::VellShare s;
    for (int i = 0; i < 10; ++i) {
      Leave(s);
      ComeBack(s, 5);
    }
  }
  EXPECT_EQ(StoredCoins(), start + GetParam().coins);
  EXPECT_EQ(callbacks, 1);
  const std::string kind = GetParam().kind;
  if (kind == "Y") {
    EXPECT_TRUE(game::VellShare::IsSubscribeChannel());
    // One early try, ten before the restart and ten after make 21: the address opens even when no
    // reward is left.
    EXPECT_EQ(opened.size(), 21u);
  } else {
    EXPECT_TRUE(game::VellShare::IsWhatAppShared(kind));
    EXPECT_EQ(shared.size(), 21u);
    // Set on leaving for the sheet, each time.
    EXPECT_DOUBLE_EQ(game::VellShare::nativeOutTime, now - 5);
  }
}

// The names become test name suffixes, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rewards, RewardOnce,
                         ::testing::Values(RewardCase{"group", "G", 25}, RewardCase{"single", "N", 200},
                                           RewardCase{"channel", "Y", 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShareTest, RewardToastComesAfterTheWrite) {
  game::VellShare s;
  // With -1 as the start, a toast that never comes fails the comparison as well.
  int storedAtToast = -1;
  game::VellBridge::CrossPromo().toastMessage = [&](const std::string&) { storedAtToast = StoredCoins(); };
  const int start = game::SaverData::Coin();
  // The callback is null here, so the payment must not depend on having one.
  s.WhatsAppShare("N", nullptr);
  ComeBack(s, 3);
  EXPECT_EQ(storedAtToast, start + 200);
}

TEST(SharingAddress, OnlyWebAddressesOpen) {
  std::vector<std::string> opened;
  engine::Sharing::openHandler = [&](const std::string& u) { opened.push_back(u); };
  for (const char* good : {"https://example.org/x?a=b", "http://127.0.0.1:8080/", "HTTPS://Example.org"})
    EXPECT_TRUE(engine::Sharing::OpenAddress(good)) << good;
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https:///x", "ftp://x",
                          "https://x/\n--flag", "https://a b", "; rm -rf x", ""})
    EXPECT_FALSE(engine::Sharing::OpenAddress(bad)) << bad;
  // Only the three accepted addresses reach the handler; refused ones are stopped before it.
  EXPECT_EQ(opened.size(), 3u);
  // The handler refers to a local vector, so it must be removed before the test returns.
  engine::Sharing::ResetForTests();
}

}  // namespace
