#include "engine/net/DeepLinkListener.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/WebRequests.h"

namespace engine {

namespace {

constexpr const char* kTag = "[DeepLinkListener] ";
constexpr const char* kPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Pin Tower</title></head>"
    "<body><p>Signed in. You can close this page and return to the game.</p></body></html>";

// What a posted link needs after the listener may be gone.
struct Target {
  std::mutex mutex;
  DeepLinkListener::Handler handler;
  std::atomic<int> port{0};
};

// Every GET but the icon answers the page and hands our own address plus its target to the handler, on
// the main thread; `target` answers null once the listener is gone.
void Route(httplib::Server& server, std::function<std::shared_ptr<Target>()> target) {
  server.Get(".*", [target](const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/favicon.ico") {
      res.status = 404;
      return;
    }
    auto t = target();
    if (!t) return;
    // Our own address, not the Host header: the caller chooses that.
    std::string url = "http://127.0.0.1:" + std::to_string(t->port.load()) + req.target;
    std::weak_ptr<Target> weak = t;
    WebRequests::PostCompletion([weak, url] {
      auto t = weak.lock();
      if (!t) return;
      DeepLinkListener::Handler h;
      {
        std::lock_guard lock(t->mutex);
        h = t->handler;
      }
      if (h) h(url);
    });
    res.set_content(kPage, "text/html; charset=utf-8");
  });
}

}  // namespace

void DeepLinkListener::AddRoute(httplib::Server& server, int port, Handler onLink) {
  auto target = std::make_shared<Target>();
  target->handler = std::move(onLink);
  target->port = port;
  Route(server, [target] { return target; });
}

struct DeepLinkListener::Impl {
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  std::shared_ptr<Target> target;
  int port = 0;
};

DeepLinkListener::DeepLinkListener() : impl_(std::make_unique<Impl>()) {}

DeepLinkListener::~DeepLinkListener() { Stop(); }

bool DeepLinkListener::Start(int port, Handler onLink) {
  if (impl_->server) {
    Log::Warning(std::string(kTag) + "already listening on port " + std::to_string(impl_->port));
    return false;
  }
  auto server = std::make_unique<httplib::Server>();
  // Address reuse for a quick restart, but no port sharing: another program must not be able to listen
  // beside us and take the redirect.
  server->set_tcp_nodelay(true);
  server->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  auto target = std::make_shared<Target>();
  target->handler = std::move(onLink);
  std::weak_ptr<Target> weak = target;
  Route(*server, [weak] { return weak.lock(); });
  int bound = port == 0 ? server->bind_to_any_port("127.0.0.1") : (server->bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) {
    Log::Warning(std::string(kTag) + "cannot listen on 127.0.0.1 port " + std::to_string(port));
    return false;
  }
  impl_->port = bound;
  target->port = bound;
  impl_->target = target;
  httplib::Server* raw = server.get();
  impl_->server = std::move(server);
  impl_->thread = std::thread([raw] { raw->listen_after_bind(); });
  // stop() before the loop runs would be lost, so wait for it (a few ms at most).
  for (int i = 0; i < 2000 && !raw->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Log::Info(std::string(kTag) + "listening on 127.0.0.1 port " + std::to_string(bound));
  return true;
}

void DeepLinkListener::Stop() {
  if (!impl_->server) return;
  impl_->server->stop();
  if (impl_->thread.joinable()) impl_->thread.join();
  impl_->server.reset();
  if (impl_->target) {
    std::lock_guard lock(impl_->target->mutex);
    impl_->target->handler = nullptr;
  }
  impl_->target.reset();
  impl_->port = 0;
}

bool DeepLinkListener::IsRunning() const { return impl_->server != nullptr; }

int DeepLinkListener::Port() const { return impl_->port; }

std::string DeepLinkListener::Address(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

}  // namespace engine
