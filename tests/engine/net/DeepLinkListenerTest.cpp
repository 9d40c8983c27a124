// The loopback redirect listener: the browser's redirect reaches the handler on the main thread, with
// the query exactly as sent.
#include <gtest/gtest.h>

#include "engine/net/DeepLinkListener.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"

using namespace engine;

namespace {

class DeepLinkListenerTest : public ::testing::Test {
 protected:
  void TearDown() override { WebRequests::Shutdown(); }
  // Sends a request and waits up to 10 s for it. The callback writes to a local by reference, so
  // it has to run before this returns; the same wait also lets the listener's handler run.
  WebResponse Visit(const std::string& url) {
    WebResponse out;
    WebRequest::Get(url).Send([&](const WebResponse& r) { out = r; });
    EXPECT_TRUE(WebRequests::WaitIdle(10));
    return out;
  }
};

TEST_F(DeepLinkListenerTest, HandsTheRedirectToTheHandlerOnPump) {
  DeepLinkListener listener;
  std::vector<std::string> links;
  // Port 0 lets the system choose a free port, which Port() then reports.
  ASSERT_TRUE(listener.Start(0, [&](const std::string& url) { links.push_back(url); }));
  ASSERT_GT(listener.Port(), 0);

  WebResponse page = Visit(listener.Address("/zbd?code=a%2Bb&state=xyz&error_code=0"));
  ASSERT_TRUE(page.ok()) << page.error;
  EXPECT_NE(page.body.find("return to the game"), std::string::npos);
  ASSERT_EQ(links.size(), 1u);
  // The handler gets the address undecoded, with %2B intact; QueryParam below does the decoding.
  EXPECT_EQ(links[0], listener.Address("/zbd?code=a%2Bb&state=xyz&error_code=0"));
  EXPECT_EQ(Url::QueryParam(links[0], "code"), "a+b");

  // The browser's icon request is not a link.
  Visit(listener.Address("/favicon.ico"));
  EXPECT_EQ(links.size(), 1u);
}

TEST_F(DeepLinkListenerTest, StoppedListenerDeliversNothingMore) {
  std::vector<std::string> links;
  // On the heap so that the test can destroy it at a chosen moment.
  auto listener = std::make_unique<DeepLinkListener>();
  ASSERT_TRUE(listener->Start(0, [&](const std::string& url) { links.push_back(url); }));
  std::string address = listener->Address("/cb?code=1");
  // Received but not pumped yet when the listener goes away.
  WebResponse res = WebRequest::Get(address).SendBlocking();
  ASSERT_TRUE(res.ok()) << res.error;
  // The blocking request did not run the handler, so the link is still waiting. Destroying the
  // listener must cancel it before the pump below.
  listener.reset();
  WebRequests::PumpCompletions();
  EXPECT_TRUE(links.empty());
  // Nothing listens on that port any more, so the request itself fails.
  EXPECT_FALSE(WebRequest::Get(address).TimeoutSeconds(2).SendBlocking().ok());
}

TEST_F(DeepLinkListenerTest, APortInUseOrASecondStartFails) {
  DeepLinkListener first;
  ASSERT_TRUE(first.Start(0, [](const std::string&) {}));
  // A running listener refuses another Start and keeps its port, which the next check depends on.
  EXPECT_FALSE(first.Start(0, [](const std::string&) {}));
  DeepLinkListener second;
  EXPECT_FALSE(second.Start(first.Port(), [](const std::string&) {}));
  EXPECT_FALSE(second.IsRunning());
  first.Stop();
  EXPECT_FALSE(first.IsRunning());
  // A failed Start leaves the object usable for another try.
  EXPECT_TRUE(second.Start(0, [](const std::string&) {}));
}

}  // namespace
