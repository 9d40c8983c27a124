// Web requests against a loopback TLS server: methods and bodies, main-thread completions, certificate
// checks, timeouts, size limits, redirects and what gets logged.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "NetTestServer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/NetSystem.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Settings.h"

using namespace engine;
using nlohmann::json;

namespace {

// Fixture that gives each test its own loopback TLS server and a client that trusts that server's
// authority. Handlers run on the server's threads while the test body pumps completions on its own
// thread, so whatever both sides touch is either atomic or guarded by holdMutex_. The CA bundle,
// transport and settings are static and outlive a test, which is why TearDown puts them back.
class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    server_ = std::make_unique<nettest::TlsServer>(dir_.path() + "/certs");
    // Reflects the request as the server parsed it, so tests compare what really arrived rather
    // than what the client meant to send. Only this handler counts in served_; /missing, /moved,
    // /big and /hold leave it alone.
    auto echo = [this](const httplib::Request& req, httplib::Response& res) {
      ++served_;
      json j = {{"method", req.method},
                {"path", req.path},
                {"query", req.get_param_value("q")},
                {"contentType", req.get_header_value("Content-Type")},
                {"custom", req.get_header_value("X-Custom")},
                {"body", req.body}};
      res.set_content(j.dump(), "application/json");
    };
    auto& s = server_->server();
    s.Get("/echo", echo);
    s.Post("/echo", echo);
    s.Put("/echo", echo);
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("{\"error\":\"nope\"}", "application/json");
    });
    s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo?q=after"); });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(5000, 'x'), "text/plain"); });
    // Parks the reply until Release() or for five seconds, whichever comes first. The predicate is
    // tested before sleeping, so a Release() that ran before the request arrived still lets it
    // through.
    s.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(holdMutex_);
      holdWake_.wait_for(lock, std::chrono::seconds(5), [this] { return released_; });
      res.set_content("late", "text/plain");
    });
    ASSERT_TRUE(server_->Start());
    // Without this the requests to the test server would fail verification; tests about
    // authorities replace it themselves.
    WebRequests::SetCaBundle(server_->certs().caCert);
  }
  void TearDown() override {
    // Release comes first so that a handler still parked in /hold can return instead of holding up
    // the server's teardown, which comes last.
    Release();
    WebRequests::Shutdown();
    WebRequests::SetCaBundle("");
    WebRequests::SetTransport(nullptr);
    Settings::Clear();
    server_.reset();
  }
  void Release() {
    {
      // The flag changes under the mutex so a handler cannot test it, miss the change and then
      // sleep through the notify.
      std::lock_guard lock(holdMutex_);
      released_ = true;
    }
    holdWake_.notify_all();
  }
  // Sends and pumps until the callback ran.
  WebResponse Run(const WebRequest& r) {
    WebResponse out;
    bool done = false;
    // The callback writes to this frame's locals by reference, so it has to run before Run
    // returns; WaitIdle pumps it on this thread. The done flag tells a callback that never ran
    // from one that delivered an empty response.
    r.Send([&](const WebResponse& res) {
      out = res;
      done = true;
    });
    EXPECT_TRUE(WebRequests::WaitIdle(10));
    EXPECT_TRUE(done);
    return out;
  }

  nettest::TempDir dir_;
  std::unique_ptr<nettest::TlsServer> server_;
  std::mutex holdMutex_;
  std::condition_variable holdWake_;
  bool released_ = false;
  std::atomic<int> served_{0};
};

TEST_F(WebRequestTest, EachKindSendsItsMethodContentTypeAndBody) {
  struct Case {
    WebRequest request;
    const char* method;
    const char* contentType;
    const char* body;
  } cases[] = {
      {WebRequest::Get(server_->Url("/echo?q=a%26b")), "GET", "", ""},
      {WebRequest::PostForm(server_->Url("/echo"), {{"name", "a b"}, {"x&y", "1=2"}}), "POST",
       "application/x-www-form-urlencoded", "name=a%20b&x%26y=1%3D2"},
      {WebRequest::PostJson(server_->Url("/echo"), "{\"a\":1}"), "POST", "application/json", "{\"a\":1}"},
      {WebRequest::PutJson(server_->Url("/echo"), "{\"b\":2}"), "PUT", "application/json", "{\"b\":2}"},
  };
  // The form case shows the escaping: the space in "a b" becomes %20, and the & and = inside "x&y"
  // and "1=2" become %26 and %3D, so the only bare separators left are those between fields. The
  // GET expects an empty content type because the echo reads an absent header as an empty string.
  for (const Case& c : cases) {
    WebResponse res = Run(c.request);
    ASSERT_TRUE(res.ok()) << c.method << " " << res.error;
    EXPECT_EQ(res.status, 200);
    json j = json::parse(res.body);
    EXPECT_EQ(j["method"], c.method);
    EXPECT_EQ(j["contentType"], c.contentType);
    EXPECT_EQ(j["body"], c.body);
  }
  // The escape must reach the server intact: %26 decodes there to a single value "a&b". Had the
  // client unescaped it first, the server would split at the & and see q as just "a".
  EXPECT_EQ(json::parse(Run(WebRequest::Get(server_->Url("/echo?q=a%26b"))).body)["query"], "a&b");
}

TEST_F(WebRequestTest, HeadersArriveAndCannotSmuggleLines) {
  // The CR and LF are dropped and the rest is kept, so the text after them stays part of
  // X-Custom's value instead of becoming a header line of its own.
  WebResponse res = Run(WebRequest::Get(server_->Url("/echo")).Header("X-Custom", "one\r\nX-Evil: two"));
  ASSERT_TRUE(res.ok()) << res.error;
  EXPECT_EQ(json::parse(res.body)["custom"], "oneX-Evil: two");
  EXPECT_EQ(res.Header("content-type"), "application/json");
}

TEST_F(WebRequestTest, CompletionWaitsForThePumpOnTheCallingThread) {
  std::atomic<int> calls{0};
  std::thread::id ranOn;
  WebRequest::Get(server_->Url("/echo")).Send([&](const WebResponse&) {
    ranOn = std::this_thread::get_id();
    ++calls;
  });
  // The transfer runs on a worker; nothing is called back until the main thread pumps.
  for (int i = 0; i < 5000 && served_ == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The server has already handled the request here, so a zero call count means the completion is
  // waiting for the pump, not that the transfer has yet to start.
  EXPECT_EQ(served_, 1);
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(WebRequests::WaitIdle(10));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// An in-process transport answers instead of the network, still through the pump; cleared, the
// network answers again.
TEST_F(WebRequestTest, ATransportAnswersInProcessUntilCleared) {
  std::vector<std::string> asked;
  WebRequests::SetTransport([&](const WebRequest& r) {
    asked.push_back(r.method() + " " + r.url() + " " + r.body());
    WebResponse res;
    res.status = 200;
    res.body = "from the transport";
    return res;
  });
  int calls = 0;
  WebRequest::PostJson(server_->Url("/echo"), "{}").Send([&](const WebResponse& res) {
    ++calls;
    EXPECT_EQ(res.body, "from the transport");
  });
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(WebRequests::WaitIdle(10));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(served_, 0);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "POST " + server_->Url("/echo") + " {}");
  // The transport lambda refers to the local list of requests, so it is removed while that list
  // still exists. The next request then raises served_ from 0 to 1.
  WebRequests::SetTransport(nullptr);
  EXPECT_EQ(Run(WebRequest::Get(server_->Url("/echo"))).status, 200);
  EXPECT_EQ(served_, 1);
}

TEST_F(WebRequestTest, TheNetSystemPumpsOncePerFrame) {
  Engine engine;
  NetSystem::Install(engine);
  EXPECT_EQ(NetSystem::Install(engine), engine.GetSystem<NetSystem>());
  int calls = 0;
  WebRequests::PostCompletion([&] { ++calls; });
  // Placed between two counting completions on purpose: if the exception ended the pump, calls
  // would stop at 1.
  WebRequests::PostCompletion([&] { throw std::runtime_error("bad callback"); });
  WebRequests::PostCompletion([&] { ++calls; });
  LogCapture log;
  engine.Step(1.0 / 60);
  EXPECT_EQ(calls, 2);  // a throwing completion is logged and the rest still run
  EXPECT_TRUE(log.Contains("bad callback", LogLevel::Error));
}

TEST_F(WebRequestTest, CertificatesAreAlwaysChecked) {
  // The system store does not know the test authority.
  WebRequests::SetCaBundle("");
  WebResponse untrusted = Run(WebRequest::Get(server_->Url("/echo")));
  EXPECT_FALSE(untrusted.ok());
  // Status 0 means no HTTP reply was received; the handshake fails before there is one.
  EXPECT_EQ(untrusted.status, 0);
  EXPECT_TRUE(untrusted.body.empty());

  // Another authority does not vouch for this server either.
  tools::DevCertificatePaths other;
  std::string error;
  ASSERT_TRUE(tools::DevCertificates::Create(dir_.path() + "/other", &other, &error)) << error;
  WebRequests::SetCaBundle(other.caCert);
  EXPECT_FALSE(Run(WebRequest::Get(server_->Url("/echo"))).ok());

  // The certificate names 127.0.0.1 and localhost, so the host check passes only with the right CA.
  WebRequests::SetCaBundle(server_->certs().caCert);
  EXPECT_TRUE(Run(WebRequest::Get(server_->Url("/echo"))).ok());
}

TEST_F(WebRequestTest, SettingsGiveTheDefaultAuthorityAndTimeout) {
  // The explicit bundle is emptied so that the one from the settings takes effect.
  WebRequests::SetCaBundle("");
  Settings::Set("web.caBundle", server_->certs().caCert);
  Settings::Set("web.timeoutSeconds", 0.05);
  EXPECT_TRUE(Run(WebRequest::Get(server_->Url("/echo"))).ok());
  EXPECT_FALSE(Run(WebRequest::Get(server_->Url("/hold"))).ok());
  // A negative timeout falls back to the configured default. The expected value is a float literal
  // because the setting is rounded to float on the way, and 0.05f differs from the double 0.05.
  EXPECT_DOUBLE_EQ(WebRequest::Get("https://x/").TimeoutSeconds(-1).timeoutSeconds(), 0.05f);
  Settings::Clear();
  EXPECT_EQ(WebRequest::Get("https://x/").timeoutSeconds(), WebRequest::kDefaultTimeoutSeconds);
  EXPECT_FALSE(Run(WebRequest::Get(server_->Url("/echo"))).ok());  // back to the system store
}

TEST_F(WebRequestTest, FailuresReportStatusAndError) {
  WebResponse missing = Run(WebRequest::Get(server_->Url("/missing")));
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.error, "HTTP 404");
  EXPECT_EQ(missing.body, "{\"error\":\"nope\"}");  // an error reply's body is kept for its message

  // A refused connection leaves status 0, unlike the 404 above, where the server did answer.
  WebResponse refused = Run(WebRequest::Get("https://127.0.0.1:1/echo").TimeoutSeconds(2));
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.status, 0);

  // The empty body matters as much as the failure: for the file URL it shows that no local content
  // was returned.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
    WebResponse res = Run(WebRequest::Get(url));
    EXPECT_FALSE(res.ok()) << url;
    EXPECT_TRUE(res.body.empty()) << url;
  }
}

TEST_F(WebRequestTest, TimeoutEndsAStalledReply) {
  // The handler would hold for up to five seconds, so the 0.05 second limit is what ends this
  // request.
  WebResponse res = Run(WebRequest::Get(server_->Url("/hold")).TimeoutSeconds(0.05));
  EXPECT_FALSE(res.ok());
  EXPECT_EQ(res.status, 0);
  Release();
}

TEST_F(WebRequestTest, BodiesOverTheLimitFail) {
  // The limit is inclusive: the 5000-byte reply passes at 5000 and fails at 4999. On failure the
  // partial body is discarded and the error names the limit.
  EXPECT_TRUE(Run(WebRequest::Get(server_->Url("/big")).MaxBodyBytes(5000)).ok());
  WebResponse res = Run(WebRequest::Get(server_->Url("/big")).MaxBodyBytes(4999));
  EXPECT_FALSE(res.ok());
  EXPECT_TRUE(res.body.empty());
  EXPECT_NE(res.error.find("4999"), std::string::npos) << res.error;
}

TEST_F(WebRequestTest, RedirectsAreFollowedOnlyWhenAsked) {
  // An unfollowed redirect counts as not ok, but its status and Location header are kept for the
  // caller to act on.
  WebResponse plain = Run(WebRequest::Get(server_->Url("/moved")));
  EXPECT_EQ(plain.status, 302);
  EXPECT_EQ(plain.Header("location"), "/echo?q=after");
  EXPECT_FALSE(plain.ok());

  // Download follows redirects without being told to; the query "after" can only have come from
  // the second request, to /echo.
  WebResponse download = Run(WebRequest::Download(server_->Url("/moved")));
  ASSERT_TRUE(download.ok()) << download.error;
  EXPECT_EQ(json::parse(download.body)["query"], "after");
}

TEST_F(WebRequestTest, BlockingSendWorksOffTheMainQueue) {
  // The response is returned directly, with no pump, and nothing is left pending afterwards.
  WebResponse res = WebRequest::PostJson(server_->Url("/echo"), "[]").SendBlocking();
  ASSERT_TRUE(res.ok()) << res.error;
  EXPECT_EQ(json::parse(res.body)["body"], "[]");
  EXPECT_EQ(WebRequests::Pending(), 0u);
}

TEST_F(WebRequestTest, LogsNeitherQueryNorHeadersNorBodies) {
  LogCapture log;
  // Each marker sits in a different place: query, body and header on a successful request, then
  // query and header on a failing one. The shared prefix lets one search cover them all.
  Run(WebRequest::PostJson(server_->Url("/echo?ticket=SECRET1"), "{\"v\":\"SECRET2\"}").Header("X-Custom", "SECRET3"));
  Run(WebRequest::Get(server_->Url("/missing?code=SECRET4")).Header("X-Authorization", "SECRET5"));
  // The loop below would pass on an empty log, so this makes sure something was written.
  ASSERT_FALSE(log.Lines().empty());
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
  EXPECT_TRUE(log.Contains("POST " + server_->Url("/echo")));
  // Debug level: the caller reports a failure in its own words.
  EXPECT_TRUE(log.Contains("GET " + server_->Url("/missing") + " failed: HTTP 404", LogLevel::Debug));
}

TEST_F(WebRequestTest, ShutdownDropsWorkNotYetDelivered) {
  int calls = 0;
  // Three kinds of outstanding work are queued: a stalled transfer, a quick one that may already
  // have finished, and a posted completion. None of their callbacks may run after Shutdown, even
  // when the queue is pumped again.
  WebRequest::Get(server_->Url("/hold")).TimeoutSeconds(5).Send([&](const WebResponse&) { ++calls; });
  WebRequest::Get(server_->Url("/echo")).Send([&](const WebResponse&) { ++calls; });
  WebRequests::PostCompletion([&] { ++calls; });
  WebRequests::Shutdown();  // aborts the held transfer at once
  Release();
  EXPECT_EQ(WebRequests::PumpCompletions(), 0u);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(WebRequests::Pending(), 0u);
  // Sending again starts new workers.
  EXPECT_TRUE(Run(WebRequest::Get(server_->Url("/echo"))).ok());
}

}  // namespace
