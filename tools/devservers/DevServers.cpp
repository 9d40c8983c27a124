/*
 * Runs five HTTPS servers, each on its own port and thread, over one store and one clock. Start
 * opens the store, builds the services, then brings the listeners up one by one, and counts as
 * running only when all five serve. Pause ends the servers but keeps their port numbers and data,
 * Resume builds new servers on the same ports, and Stop, also called when Start or Resume fails
 * midway, lets the ports go. The index 0 to 4 ties together listeners, names, port options and
 * addresses.
 */
#include "tools/devservers/DevServers.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <arpa/inet.h>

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
  int hold = -1;  // while paused: a bound socket that never listens, so connects are refused
};

}  // namespace

// Members are destroyed in reverse order, so the listeners go first, then the services, and last
// the store and clock those services refer to. Moving clock or store below them would break that.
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
  std::string certFile, keyFile;
  bool running = false;
  bool paused = false;

  bool Listen(int i, int port, std::string* why);

  std::string Url(int i) const { return "https://" + host + ":" + std::to_string(listeners[i].port) + "/"; }
};

namespace {
const char* const kNames[5] = {"account", "payout", "database", "world time", "cross-promotion"};
}  // namespace

// Serves both Start and Resume, and needs the host, the certificate paths and the services set
// beforehand. A failure can leave l.server filled in; the caller's Stop clears it.
bool DevServers::Impl::Listen(int i, int port, std::string* why) {
  Listener& l = listeners[i];
  l.server = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
  if (!l.server->is_valid()) {
    *why = "cannot load the certificate " + certFile + " and its key";
    return false;
  }
  l.server->set_tcp_nodelay(true);
  // A handler that throws answers an envelope, not a dropped connection.
  l.server->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    ApiReply::Fail(res, 500, "InternalError", "The stand-in failed on this request.");
  });
  // No port sharing, so a second copy fails to start instead of splitting the requests.
  l.server->set_socket_options([](socket_t sock) {
    // This option still lets Resume bind a port whose old connections linger in TIME_WAIT.
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  switch (i) {
    case 0: account->Register(*l.server); break;
    case 1: payout->Register(*l.server); break;
    case 2: database->Register(*l.server); break;
    case 3: worldTime->Register(*l.server); break;
    default: promo->Register(*l.server); break;
  }
  // Binding here, not in the thread, lets a taken port be reported to the caller. Port 0 becomes
  // the number the system chose, say 40123, and l.port keeps it for Url and a later Resume. A
  // failed bind gives -1 either way.
  l.port = port == 0 ? l.server->bind_to_any_port(host) : (l.server->bind_to_port(host, port) ? port : -1);
  if (l.port <= 0) {
    l.port = 0;
    *why = std::string("cannot listen for the ") + kNames[i] + " service on " + host + " port " + std::to_string(port);
    return false;
  }
  httplib::SSLServer* raw = l.server.get();
  l.thread = std::thread([raw] { raw->listen_after_bind(); });
  // A stop() before the loop runs would be lost, so wait for it (milliseconds).
  for (int k = 0; k < 2000 && !raw->is_running(); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

DevServers::DevServers() : impl_(std::make_unique<Impl>()) {}

DevServers::~DevServers() { Stop(); }

bool DevServers::Start(const DevServersOptions& options, std::string* error) {
  if (impl_->running) {
    if (error) *error = "already running";
    return false;
  }
  // Stop comes first because a failure at the third listener, say, leaves two already serving.
  auto fail = [&](const std::string& why) {
    Stop();
    if (error) *error = why;
    return false;
  };
  std::string dbPath = ":memory:";
  if (!options.dataDir.empty()) {
    std::error_code ec;
    // The result in ec is not looked at: if the folder cannot be made, opening the file inside it
    // fails next and gives the reason.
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
  impl_->certFile = options.certFile;
  impl_->keyFile = options.keyFile;
  for (int i = 0; i < 5; ++i)
    if (!impl_->Listen(i, ports[i], &why)) return fail(why);
  impl_->running = true;
  return true;
}

namespace {
// The order matters: stop ends the accept loop, join waits for the thread that still uses the raw
// server pointer, and only then may the server be destroyed. The port number is left alone, since
// Pause needs it next.
void Shut(Listener& l) {
  if (l.server) l.server->stop();
  if (l.thread.joinable()) l.thread.join();
  l.server.reset();
}
}  // namespace

void DevServers::Stop() {
  for (Listener& l : impl_->listeners) {
    Shut(l);
    if (l.hold >= 0) close(l.hold);
    l.hold = -1;
    l.port = 0;
  }
  impl_->running = false;
  impl_->paused = false;
}

bool DevServers::Pause() {
  if (!impl_->running || impl_->paused) return false;
  for (Listener& l : impl_->listeners) {
    Shut(l);
    // Keep the port ours: freed, another process's outgoing connection could take it before Resume.
    l.hold = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(l.hold, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(l.port));
    inet_pton(AF_INET, impl_->host.c_str(), &a.sin_addr);
    if (l.hold < 0 || bind(l.hold, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      if (l.hold >= 0) close(l.hold);
      l.hold = -1;
    }
  }
  impl_->paused = true;
  return true;
}

bool DevServers::Resume(std::string* error) {
  if (!impl_->running || !impl_->paused) {
    if (error) *error = "not paused";
    return false;
  }
  std::string why;
  for (int i = 0; i < 5; ++i) {
    Listener& l = impl_->listeners[i];
    // The placeholder is closed right before its own port is bound again, one listener at a time,
    // which keeps short the gap in which another process could take the port.
    if (l.hold >= 0) close(l.hold);
    l.hold = -1;
    if (!impl_->Listen(i, l.port, &why)) {
      // No half-resumed state remains: listeners already back up are stopped too, and it takes a
      // new Start to serve again.
      Stop();
      if (error) *error = why;
      return false;
    }
  }
  impl_->paused = false;
  return true;
}

std::string DevServers::AccountUrl() const { return impl_->Url(0); }
std::string DevServers::PayoutUrl() const { return impl_->Url(1); }
std::string DevServers::DatabaseUrl() const { return impl_->Url(2); }
std::string DevServers::WorldTimeUrl() const { return impl_->Url(3); }
std::string DevServers::PromoUrl() const { return impl_->Url(4); }
// The promo and payout services exist only once Start has built them, so their accessors need an
// earlier Start; the clock and store objects are there from construction.
PromoService& DevServers::promo() { return *impl_->promo; }

DevClock& DevServers::clock() { return impl_->clock; }
DevStore& DevServers::store() { return impl_->store; }
PayoutService& DevServers::payout() { return *impl_->payout; }

}  // namespace tools
