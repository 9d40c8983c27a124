#pragma once
// The loopback redirect target for desktop sign-ins: a small HTTP server on 127.0.0.1 that takes the
// browser's redirect, answers with a "return to the game" page and hands the full address it was called
// with to a handler on the main thread (through WebRequests::PumpCompletions).
#include <functional>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace engine {

class DeepLinkListener {
 public:
  using Handler = std::function<void(const std::string& url)>;

  DeepLinkListener();
  ~DeepLinkListener();
  DeepLinkListener(const DeepLinkListener&) = delete;
  DeepLinkListener& operator=(const DeepLinkListener&) = delete;

  // Listens on 127.0.0.1:port (0: a free port the system picks). False, logged, when the port cannot be
  // used or it is running already.
  bool Start(int port, Handler onLink);
  // Stops listening; links received but not yet pumped are dropped.
  void Stop();
  bool IsRunning() const;
  int Port() const;
  // "http://127.0.0.1:<port>" + path.
  std::string Address(const std::string& path = "/") const;

  // The route Start serves, on a server of the caller's (raw requests can be fed through it without a
  // socket); its links carry `port` and reach onLink as a running listener's do.
  static void AddRoute(httplib::Server& server, int port, Handler onLink);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
