#include "tools/devservers/DevServers.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tools/devservers/ApiReply.h"
#include "tools/devservers/DatabaseService.h"
#include "tools/devservers/DevClock.h"
#include "tools/devservers/DevStore.h"
#include "tools/devservers/PromoService.h"
#include "tools/devservers/WorldTimeService.h"

namespace tools {

namespace {

struct Listener {
  std::unique_ptr<httplib::SSLServer> server;
  std::thread thread;
  int port = 0;
};

}  // namespace

struct DevServers::Impl {
  DevClock clock;
  DevStore store;
  std::unique_ptr<PayoutService> payout;
  std::unique_ptr<AccountService> account;
  std::unique_ptr<DatabaseService> database;
  std::unique_ptr<WorldTimeService> worldTime;
  std::unique_ptr<PromoService> promo;
  Listener listeners[5];  // account, payout, database, time, promotion
  std::string host;
  bool running = false;

  std::string Url(int i) const { return "https://" + host + ":" + std::to_string(listeners[i].port) + "/"; }
};

DevServers::DevServers() : impl_(std::make_unique<Impl>()) {}

DevServers::~DevServers() { Stop(); }

bool DevServers::Start(const DevServersOptions& options, std::string* error) {
  if (impl_->running) {
    if (error) *error = "already running";
    return false;
  }
  auto fail = [&](const std::string& why) {
    Stop();
    if (error) *error = why;
    return false;
  };
  std::string dbPath = ":memory:";
  if (!options.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    dbPath = (std::filesystem::path(options.dataDir) / "devservers.sqlite").string();
  }
  std::string why;
  if (!impl_->store.Open(dbPath, &why)) return fail("cannot open " + dbPath + ": " + why);

  impl_->host = options.host;
  impl_->payout = std::make_unique<PayoutService>(impl_->store, impl_->clock, options.payout);
  impl_->account = std::make_unique<AccountService>(impl_->store, impl_->clock, *impl_->payout, options.account);
  impl_->database = std::make_unique<DatabaseService>(impl_->store);
  impl_->worldTime = std::make_unique<WorldTimeService>(impl_->clock);
  impl_->promo = std::make_unique<PromoService>();
  impl_->promo->SetHostile(options.promoHostile);
  if (!impl_->promo->Load(options.promoGamesFile, &why)) return fail(why);

  const int ports[5] = {options.accountPort, options.payoutPort, options.databasePort, options.timePort,
                        options.promoPort};
  const char* names[5] = {"account", "payout", "database", "world time", "cross-promotion"};
  for (int i = 0; i < 5; ++i) {
    Listener& l = impl_->listeners[i];
    l.server = std::make_unique<httplib::SSLServer>(options.certFile.c_str(), options.keyFile.c_str());
    if (!l.server->is_valid()) return fail("cannot load the certificate " + options.certFile + " and its key");
    l.server->set_tcp_nodelay(true);
    // A handler that throws answers an envelope, not a dropped connection.
    l.server->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
      ApiReply::Fail(res, 500, "InternalError", "The stand-in failed on this request.");
    });
    // No port sharing, so a second copy fails to start instead of splitting the requests.
    l.server->set_socket_options([](socket_t sock) {
      int yes = 1;
      setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    switch (i) {
      case 0: impl_->account->Register(*l.server); break;
      case 1: impl_->payout->Register(*l.server); break;
      case 2: impl_->database->Register(*l.server); break;
      case 3: impl_->worldTime->Register(*l.server); break;
      default: impl_->promo->Register(*l.server); break;
    }
    l.port = ports[i] == 0 ? l.server->bind_to_any_port(options.host)
                           : (l.server->bind_to_port(options.host, ports[i]) ? ports[i] : -1);
    if (l.port <= 0) {
      l.port = 0;
      return fail(std::string("cannot listen for the ") + names[i] + " service on " + options.host + " port " +
                  std::to_string(ports[i]));
    }
    httplib::SSLServer* raw = l.server.get();
    l.thread = std::thread([raw] { raw->listen_after_bind(); });
    // A stop() before the loop runs would be lost, so wait for it (milliseconds).
    for (int k = 0; k < 2000 && !raw->is_running(); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  impl_->running = true;
  return true;
}

void DevServers::Stop() {
  for (Listener& l : impl_->listeners) {
    if (l.server) l.server->stop();
    if (l.thread.joinable()) l.thread.join();
    l.server.reset();
    l.port = 0;
  }
  impl_->running = false;
}

std::string DevServers::AccountUrl() const { return impl_->Url(0); }
std::string DevServers::PayoutUrl() const { return impl_->Url(1); }
std::string DevServers::DatabaseUrl() const { return impl_->Url(2); }
std::string DevServers::WorldTimeUrl() const { return impl_->Url(3); }
std::string DevServers::PromoUrl() const { return impl_->Url(4); }
PromoService& DevServers::promo() { return *impl_->promo; }

DevClock& DevServers::clock() { return impl_->clock; }
DevStore& DevServers::store() { return impl_->store; }
PayoutService& DevServers::payout() { return *impl_->payout; }

}  // namespace tools
