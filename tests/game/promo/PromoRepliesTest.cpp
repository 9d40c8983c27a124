// Replies of the cross-promotion server: what is read, what is refused, and what reaches the ads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "game/ads/VellBridge.h"
#include "game/core/SingletonRegistry.h"
#include "game/promo/JsonXmlHelper.h"
#include "game/promo/VellSettings.h"

using game::JsonXmlHelper;
using game::VellBasicGameSettingsData;

namespace {

// Feeds reply texts to JsonXmlHelper and VellSettings and compares the records they fill. Defaults
// gives a known starting record, so a field the reply omits, or a reply refused as a whole, shows
// as an unchanged value. The parser tests pass their own records, while the SettingsFetch test
// goes through OnReply, which changes the static settings, the gap held by VellBridge and what the
// listeners hear.
VellBasicGameSettingsData Defaults() {
  VellBasicGameSettingsData d;
  d.adsVisibility = 1;
  d.delayInAds = 45;
  d.bigAd = "com.sibling.keep";
  return d;
}

TEST(PromoReplies, SettingsReplyShapes) {
  struct Case {
    const char* name;
    std::string reply;
    bool accepted;
    std::string bigAd;  // after the read
    int delayInAds;
  };
  // A refused reply must leave the record untouched: in "wrong type" the valid bigAd is dropped
  // along with the bad delayInAds. In the injected case the escaped quotes keep the tail inside
  // bigAd's string, which is then no identifier and ends empty.
  const std::vector<Case> cases = {
      {"object", R"({"bigAd":"com.a.b","delayInAds":12})", true, "com.a.b", 12},
      {"array of one object", R"([{"bigAd":"com.a.b","delayInAds":"12"}])", true, "com.a.b", 12},
      {"missing fields keep the default", R"({"sno":3})", true, "com.sibling.keep", 45},
      {"brackets inside strings are kept", R"({"moregamesAd":"x[1]","delayInAds":5})", true, "com.sibling.keep", 5},
      {"array of two objects", R"([{"delayInAds":1},{"delayInAds":2}])", false, "com.sibling.keep", 45},
      {"empty array", "[]", false, "com.sibling.keep", 45},
      {"not JSON", "Success", false, "com.sibling.keep", 45},
      {"html page", "<html><body>[{\"delayInAds\":1}]</body></html>", false, "com.sibling.keep", 45},
      {"wrong type", R"({"delayInAds":"soon","bigAd":"com.a.b"})", false, "com.sibling.keep", 45},
      {"number as text field", R"({"bigAd":7})", false, "com.sibling.keep", 45},
      {"negative gap", R"({"delayInAds":-5})", false, "com.sibling.keep", 45},
      {"injected field stays a string", R"({"bigAd":"a\"},\"adsVisibility\":0,\"x\":{\"y\":\"z"})", true, "", 45},
      {"oversized", std::string(R"({"exitAd":")") + std::string(300 << 10, 'a') + "\"}", false, "com.sibling.keep", 45},
  };
  for (const Case& c : cases) {
    VellBasicGameSettingsData s = Defaults();
    std::string error;
    EXPECT_EQ(JsonXmlHelper::LoadFromString(s, c.reply, false, &error), c.accepted) << c.name;
    EXPECT_EQ(s.bigAd, c.bigAd) << c.name;
    EXPECT_EQ(s.delayInAds, c.delayInAds) << c.name;
    // No case sets adsVisibility as a real field, so the 1 from Defaults must survive accepted and
    // refused replies alike.
    EXPECT_EQ(s.adsVisibility, 1) << c.name;
    if (!c.accepted) {
      EXPECT_FALSE(error.empty()) << c.name;
    }
  }
  VellBasicGameSettingsData s = Defaults();
  // The table does not look at moregamesAd, so its brackets are checked here: accepting a wrapped
  // array must not strip them from text.
  ASSERT_TRUE(JsonXmlHelper::LoadFromString(s, R"({"moregamesAd":"x[1]"})", false));
  EXPECT_EQ(s.moregamesAd, "x[1]");
}

TEST(PromoReplies, IdentifierForm) {
  // Dots separate the parts, and each part starts with a letter: x_1 passes, while _x and 1com do
  // not.
  for (const char* good : {"com.pintower.game", "a", "A_b.c9", "com.x_1.y"})
    EXPECT_TRUE(JsonXmlHelper::IsAppIdentifier(good)) << good;
  for (const char* bad : {"", "com/evil", "com..x", "..", "com.%2e", "a?b", "a#b", "a b", "a\nb", ".a", "a.",
                          "1com.x", "com._x", "com.-x", "http://x"})
    EXPECT_FALSE(JsonXmlHelper::IsAppIdentifier(bad)) << bad;
  // The limit is inclusive: 128 characters pass, 129 do not.
  EXPECT_TRUE(JsonXmlHelper::IsAppIdentifier(std::string(128, 'a')));
  EXPECT_FALSE(JsonXmlHelper::IsAppIdentifier(std::string(129, 'a')));

  VellBasicGameSettingsData s = Defaults();
  // A malformed identifier does not refuse the reply. It empties its own field, without falling
  // back to com.sibling.keep, and smallAd is still read.
  ASSERT_TRUE(JsonXmlHelper::LoadFromString(s, R"({"bigAd":"../../etc","smallAd":"com.ok.icon"})", false));
  EXPECT_EQ(s.bigAd, "");
  EXPECT_EQ(s.smallAd, "com.ok.icon");
}

TEST(PromoReplies, MoreGamesList) {
  EXPECT_EQ(JsonXmlHelper::SplitIdentifiers("a||b|"), (std::vector<std::string>{"a", "b"}));
  // Of five entries two survive: com/b and "c d" are malformed, the second com.a is a repeat, and
  // the order of the rest is kept.
  EXPECT_EQ(JsonXmlHelper::SplitIdentifiers("com.a|com/b|com.a|c d|com.c"),
            (std::vector<std::string>{"com.a", "com.c"}));
  std::string many;
  for (int i = 0; i < 10000; ++i) many += "com.g" + std::to_string(i) + "|";
  const auto ids = JsonXmlHelper::SplitIdentifiers(many);
  // The list is cut at kMaxMoreGames from the front, so the earliest entries are the ones kept.
  ASSERT_EQ(ids.size(), JsonXmlHelper::kMaxMoreGames);
  EXPECT_EQ(ids.front(), "com.g0");

  game::VellGamesList list;
  // Four entries become two. The repeated com.a is dropped, so the first one's appStoreId stays;
  // the entry with a path is dropped; com.b stays, but its malformed appStoreId is emptied.
  ASSERT_TRUE(JsonXmlHelper::LoadFromString(
      list,
      R"([{"sno":1,"packageName":"com.a","appStoreId":"123"},{"packageName":"com.a"},)"
      R"({"packageName":"x/../y"},{"packageName":"com.b","appStoreId":"12?x"}])",
      true));
  ASSERT_EQ(list.gamesdata.size(), 2u);
  EXPECT_EQ(list.gamesdata[0].appStoreId, "123");
  EXPECT_EQ(list.gamesdata[1].packageName, "com.b");
  EXPECT_EQ(list.gamesdata[1].appStoreId, "");
  // A failed read keeps the two games already in the list.
  EXPECT_FALSE(JsonXmlHelper::LoadFromString(list, "Not JSON", true));
  EXPECT_EQ(list.gamesdata.size(), 2u);
}

TEST(PromoReplies, LogExcerptIsShortAndPrintable) {
  // A line break becomes a backslash and n, other control bytes become \x and two hex digits, and
  // printable text such as [31m stays.
  EXPECT_EQ(JsonXmlHelper::LogExcerpt("a\nb\x01\x1b[31m"), "a\\nb\\x01\\x1b[31m");
  const std::string shown = JsonXmlHelper::LogExcerpt(std::string(10000, 'z'));
  EXPECT_EQ(shown.substr(0, 512), std::string(512, 'z'));
  // Whatever follows the first 512 characters must hold no more of the input.
  EXPECT_EQ(shown.find('z', 512), std::string::npos);
}

class SettingsFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    game::SingletonRegistry::ResetAll();
    game::VellSettings::basicSettings = Defaults();
    // The listener captures this, so it must not be called once the fixture is gone.
    game::VellSettings::AddFetchListener([this](const std::string& m) { notified.push_back(m); });
  }
  void TearDown() override { game::SingletonRegistry::ResetAll(); }

  // The error text picks the status: empty gives 200, anything else 500.
  static engine::WebResponse Reply(std::string body, std::string error = "") {
    engine::WebResponse r;
    r.status = error.empty() ? 200 : 500;
    r.body = std::move(body);
    r.error = std::move(error);
    return r;
  }
  game::VellSettings settings;
  std::vector<std::string> notified;
};

TEST_F(SettingsFetch, OutcomesReachTheAdsAndTheSubscribers) {
  // The gap arrives as the text "7" and must reach both the settings as an integer and VellBridge
  // as a float, while bigAd, absent from the reply, keeps its value.
  settings.OnReply(Reply(R"([{"delayInAds":"7","adsVisibility":1}])"));
  EXPECT_EQ(notified.back(), "Success");
  EXPECT_EQ(game::VellSettings::basicSettings.delayInAds, 7);
  EXPECT_FLOAT_EQ(game::VellBridge::delayInAds, 7.0f);
  EXPECT_EQ(game::VellSettings::basicSettings.bigAd, "com.sibling.keep");

  // A transport error reaches the listeners word for word; a body that cannot be read gives some
  // other non-empty message.
  settings.OnReply(Reply("", "HTTP 500"));
  EXPECT_EQ(notified.back(), "HTTP 500");
  settings.OnReply(Reply("<html>oops</html>"));
  EXPECT_NE(notified.back(), "Success");
  EXPECT_FALSE(notified.back().empty());
  // The bad sno refuses the whole reply, so the gap stays 7 and does not become 1.
  settings.OnReply(Reply(R"({"delayInAds":1,"sno":"x"})"));
  EXPECT_NE(notified.back(), "Success");
  EXPECT_EQ(game::VellSettings::basicSettings.delayInAds, 7);

  // "Not Found" reads nothing but publishes the current settings again.
  settings.OnReply(Reply("Record Not Found"));
  EXPECT_EQ(notified.back(), "Success");
  EXPECT_EQ(game::VellSettings::basicSettings.delayInAds, 7);
}

TEST(PromoDefaults, AuthoredDefaultReads) {
  VellBasicGameSettingsData d;
  // Starting from -1 proves that the 30 was read from the authored defaults and was not there
  // already.
  d.delayInAds = -1;
  ASSERT_TRUE(game::VellSettings::LoadDefaults(d));
  EXPECT_EQ(d.adsVisibility, 1);
  EXPECT_EQ(d.delayInAds, 30);
}

}  // namespace
