#pragma once
// The loopback redirect target for desktop sign-ins: a small HTTP server on 127.0.0.1 that takes the
// browser's redirect, answers with a "return to the game" page and hands the full address it was called
// with to a handler on the main thread (through WebRequests::PumpCompletions).
#include <functional>
#include <memory>
#include <string>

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

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
