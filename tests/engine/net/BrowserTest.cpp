// Opening addresses: only plain http(s) reaches the browser, and the log leaves out the query.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/net/Browser.h"

using namespace engine;

namespace {

// Catches addresses in a list instead of opening them. The hook is static and captures the
// fixture, so TearDown has to remove it before the fixture dies.
class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Browser::SetOpenHook([this](const std::string& url) {
      opened.push_back(url);
      // Reported as success, which Open passes on to its caller.
      return true;
    });
  }
  void TearDown() override { Browser::SetOpenHook(nullptr); }
  std::vector<std::string> opened;
};

TEST_F(BrowserTest, OpensHttpAddressesAsGiven) {
  LogCapture log;
  const std::string url = "https://pay.example.test/v0/oauth2/authorize?state=S3CRET&code_challenge=CH";
  EXPECT_TRUE(Browser::Open(url));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], url);
  EXPECT_TRUE(log.Contains("https://pay.example.test/v0/oauth2/authorize"));
  // The state value sits in the query, so finding it would mean the query was logged.
  EXPECT_FALSE(log.Contains("S3CRET"));
}

TEST_F(BrowserTest, RefusesAnythingElse) {
  LogCapture log;
  // Covers an empty string, something shaped like a command line option, other schemes, and
  // whitespace inside an address. The scheme check is case-sensitive, so HTTPS in capitals is
  // refused as well.
  for (const char* url : {"", "--help", "file:///etc/passwd", "javascript:alert(1)", "https://a b/", "https://a\n/b",
                          "HTTPS://upper.example/"}) {
    EXPECT_FALSE(Browser::Open(url)) << url;
  }
  // The refusal comes before the hook is called.
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(log.Contains("[Browser]", LogLevel::Warning));
}

}  // namespace
