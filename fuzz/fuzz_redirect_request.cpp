// The redirect listener's raw request, as the browser (or anything else on the machine) sends it: the
// bytes go through the HTTP server's request reading and the listener's route, and the link it hands on
// is read as the payout login reads one (code, state, its redacted form for the log).
#include <sys/types.h>

#include <httplib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/net/DeepLinkListener.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequests.h"
#include "game/online/ZBDLoginController.h"

namespace {

constexpr int kPort = 4321;

// The input as the connection's bytes; what the server writes back is kept.
class InputStream : public httplib::Stream {
 public:
  InputStream(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override {
    const size_t n = std::min(size, size_ - at_);
    std::memcpy(ptr, data_ + at_, n);
    at_ += n;
    return ssize_t(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    written.append(ptr, size);
    return ssize_t(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 50000;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = kPort;
  }
  socket_t socket() const override { return INVALID_SOCKET; }

  std::string written;

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

class Listener : public httplib::Server {
 public:
  void Serve(httplib::Stream& stream) {
    bool closed = false;
    process_request(stream, true, closed, nullptr);
  }
};

Listener* g_server = nullptr;
std::vector<std::string> g_links;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  // Routes are fixed at start, so the server is built once; a request leaves nothing behind in it.
  g_server = new Listener();
  engine::DeepLinkListener::AddRoute(*g_server, kPort, [](const std::string& url) { g_links.push_back(url); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  g_links.clear();
  InputStream stream(data, size);
  g_server->Serve(stream);
  engine::WebRequests::PumpCompletions();
  fuzz::Check(g_links.size() <= 1, "one request hands on at most one link");
  const std::string prefix = "http://127.0.0.1:" + std::to_string(kPort);
  for (const std::string& url : g_links) {
    fuzz::Check(url.rfind(prefix, 0) == 0, "a link is our own address", url);
    engine::Url::QueryParam(url, "code");
    engine::Url::QueryParam(url, "state");
    engine::Url::ForLog(url);
    game::ZBDLoginController::Redacted(url);
  }
  return 0;
}
