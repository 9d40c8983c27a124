#pragma once
// The loopback HTTPS stand-ins (account service, payout sign-in, realtime database, world time, cross-promotion),
// each on its own port, sharing one SQLite store and one clock.
#include <memory>
#include <string>

#include "tools/devservers/AccountService.h"
#include "tools/devservers/PayoutService.h"

namespace tools {

class DevClock;
class DevStore;
class PromoService;

struct DevServersOptions {
  std::string dataDir;     // where devservers.sqlite lives; empty: in memory (tests)
  std::string certFile;    // PEM server certificate and key (see DevCertificates)
  std::string keyFile;
  std::string host = "127.0.0.1";
  // 0: a free port chosen by the system.
  int accountPort = 0, payoutPort = 0, databasePort = 0, timePort = 0, promoPort = 0;
  // The cross-promotion stand-in: its sibling-games file (empty: the one beside the sources) and
  // whether it serves hostile input instead.
  std::string promoGamesFile;
  bool promoHostile = false;
  AccountServiceOptions account;
  PayoutServiceOptions payout;
};

class DevServers {
 public:
  DevServers();
  ~DevServers();
  DevServers(const DevServers&) = delete;
  DevServers& operator=(const DevServers&) = delete;

  // Opens the store and starts listening on every port. False with a reason (nothing left running).
  bool Start(const DevServersOptions& options, std::string* error);
  void Stop();
  // An outage: every port refuses connections (as an offline phone sees) but stays held, so Resume
  // serves on the same addresses with the same store. False when not running (or already paused).
  bool Pause();
  bool Resume(std::string* error);

  // Base addresses, each ending in '/': "https://127.0.0.1:<port>/".
  std::string AccountUrl() const;
  std::string PayoutUrl() const;
  std::string DatabaseUrl() const;
  std::string WorldTimeUrl() const;
  std::string PromoUrl() const;

  DevClock& clock();
  DevStore& store();
  PayoutService& payout();
  PromoService& promo();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tools
