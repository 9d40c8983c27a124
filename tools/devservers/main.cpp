// devservers: the loopback HTTPS stand-ins for the game's online services, for local play and tests.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <fstream>

#include "engine/platform/Paths.h"
#include "tools/devservers/DevCertificates.h"
#include "tools/devservers/DevClock.h"
#include "tools/devservers/DevServers.h"
#include "tools/devservers/DevStore.h"

namespace {

constexpr const char* kUsage =
    "usage: devservers [--data DIR] [--cert-dir DIR] [--port-base N | --any-port]\n"
    "                  [--title-id ID] [--client-id ID] [--clock-offset SECONDS]\n"
    "                  [--promo-games FILE] [--promo-hostile]\n"
    "       devservers credit SATS [--data DIR] [--game-data DIR | --account ID]\n"
    "  credit SATS         add SATS to a test account and exit (the servers may be running meanwhile):\n"
    "                      the account the game signed in with from its data folder (--game-data,\n"
    "                      default the game's own), or the account with that device or account id\n"
    "  --data DIR          where devservers.sqlite is kept (default: <user data>/devservers)\n"
    "  --cert-dir DIR      CA and localhost certificate, made when missing (default: DATA/certs)\n"
    "  --port-base N       account N, payout N+1, database N+2, world time N+3,\n"
    "                      cross-promotion N+4 (default 47801)\n"
    "  --any-port          let the system pick free ports\n"
    "  --title-id ID       the account service's title id (default PT000)\n"
    "  --client-id ID      the payout sign-in's client id (default pintower-local)\n"
    "  --clock-offset S    run the servers' clock S seconds ahead (negative: behind)\n"
    "  --promo-games FILE  the cross-promotion sibling games (default: PromoGames.json beside the sources)\n"
    "  --promo-hostile     the cross-promotion stand-in serves bad replies and pictures instead\n";

// Accepts the text only if stoll used all of it: "12x" stops after 2 of 3 characters and is
// refused. Empty text and numbers out of range throw, which also becomes false. *out may have been
// overwritten even when the result is false.
bool ParseInt(const std::string& text, long long* out) {
  try {
    size_t used = 0;
    *out = std::stoll(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

std::string DefaultDataDir() { return (std::filesystem::path(engine::DefaultDataDir()) / "devservers").string(); }

// devservers credit SATS ...: adds to one account's balance in the stand-ins' store.
int Credit(int argc, char** argv) {
  std::string dataDir, gameData, account;
  long long amount = 0;
  bool amountGiven = false;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    std::string* into = a == "--data" ? &dataDir : a == "--game-data" ? &gameData : a == "--account" ? &account : nullptr;
    if (into) {
      if (i + 1 >= argc) {
        std::cerr << "devservers: " << a << " needs a value\n";
        return 2;
      }
      *into = argv[++i];
    } else if (!amountGiven && ParseInt(a, &amount)) {
      amountGiven = true;
    } else {
      std::cerr << "devservers: unknown argument " << a << "\n" << kUsage;
      return 2;
    }
  }
  if (!amountGiven || amount < 1 || amount > 1000000000) {
    std::cerr << "devservers: credit needs a number of sats from 1 to 1000000000\n";
    return 2;
  }
  if (dataDir.empty()) dataDir = DefaultDataDir();
  std::string id = account;
  if (id.empty()) {
    // The game keeps the id it signs in with in its data folder.
    if (gameData.empty()) gameData = engine::DefaultDataDir();
    const std::string idFile = (std::filesystem::path(gameData) / "device-id").string();
    std::ifstream in(idFile);
    if (!in || !std::getline(in, id) || id.empty()) {
      std::cerr << "devservers: no device id in " << idFile << " (start the game once, or give --account ID)\n";
      return 1;
    }
  }
  const std::string dbPath = (std::filesystem::path(dataDir) / "devservers.sqlite").string();
  std::error_code ec;
  if (!std::filesystem::exists(dbPath, ec)) {
    std::cerr << "devservers: no store at " << dbPath << " (start devservers with this --data first)\n";
    return 1;
  }
  tools::DevStore store;
  std::string error;
  if (!store.Open(dbPath, &error)) {
    std::cerr << "devservers: " << error << "\n";
    return 1;
  }
  std::optional<tools::DevAccount> found = store.AccountByCustomId(id);
  if (!found) found = store.Account(id);
  if (!found) {
    std::cerr << "devservers: no account for '" << id << "' yet (let the game sign in once with the stand-ins running)\n";
    return 1;
  }
  if (!store.AddPoints(found->playfabId, amount)) {
    std::cerr << "devservers: the store refused the credit\n";
    return 1;
  }
  const int64_t balance = store.Account(found->playfabId).value_or(*found).points;
  std::cout << "devservers: credited " << amount << " sats to account " << found->playfabId << "; balance " << balance
            << " (the game shows it at its next sign-in or balance fetch)\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "credit") return Credit(argc, argv);
  std::string dataDir, certDir;
  long long portBase = 47801, clockOffset = 0;
  bool anyPort = false;
  tools::DevServersOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) {
        std::cerr << "devservers: " << a << " needs a value\n" << kUsage;
        std::exit(2);
      }
      *out = argv[++i];
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--data") {
      value(&dataDir);
    } else if (a == "--cert-dir") {
      value(&certDir);
    } else if (a == "--any-port") {
      anyPort = true;
    } else if (a == "--port-base") {
      value(&v);
      if (!ParseInt(v, &portBase) || portBase < 1 || portBase > 65531) {
        std::cerr << "devservers: --port-base needs a port number\n";
        return 2;
      }
    } else if (a == "--promo-games") {
      value(&options.promoGamesFile);
    } else if (a == "--promo-hostile") {
      options.promoHostile = true;
    } else if (a == "--title-id") {
      value(&options.account.titleId);
    } else if (a == "--client-id") {
      value(&options.payout.clientId);
    } else if (a == "--clock-offset") {
      value(&v);
      if (!ParseInt(v, &clockOffset)) {
        std::cerr << "devservers: --clock-offset needs whole seconds\n";
        return 2;
      }
    } else {
      std::cerr << "devservers: unknown argument " << a << "\n" << kUsage;
      return 2;
    }
  }
  if (dataDir.empty()) dataDir = DefaultDataDir();
  if (certDir.empty()) certDir = (std::filesystem::path(dataDir) / "certs").string();

  tools::DevCertificatePaths certs;
  std::string error;
  if (!tools::DevCertificates::Ensure(certDir, &certs, &error)) {
    std::cerr << "devservers: " << error << "\n";
    return 1;
  }
  options.dataDir = dataDir;
  options.certFile = certs.serverCert;
  options.keyFile = certs.serverKey;
  if (!anyPort) {
    options.accountPort = int(portBase);
    options.payoutPort = int(portBase + 1);
    options.databasePort = int(portBase + 2);
    options.timePort = int(portBase + 3);
    options.promoPort = int(portBase + 4);
  }

  // Block the stop signals in every thread; the main thread waits for them below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  tools::DevServers servers;
  if (!servers.Start(options, &error)) {
    std::cerr << "devservers: " << error << "\n";
    return 1;
  }
  servers.clock().SetOffsetSeconds(clockOffset);
  std::cout << "devservers: account     " << servers.AccountUrl() << "\n"
            << "devservers: payout      " << servers.PayoutUrl() << "\n"
            << "devservers: database    " << servers.DatabaseUrl() << "\n"
            << "devservers: world time  " << servers.WorldTimeUrl() << "api/ip\n"
            << "devservers: promotion   " << servers.PromoUrl() << "vell/mobile/" << (options.promoHostile ? " (hostile)" : "")
            << "\n"
            << "devservers: trust       " << certs.caCert << "\n"
            << "devservers: data        " << (std::filesystem::path(dataDir) / "devservers.sqlite").string() << "\n"
            << "devservers: ready (Ctrl+C stops)" << std::endl;
  int sig = 0;
  sigwait(&stopSignals, &sig);
  servers.Stop();
  std::cout << "devservers: stopped" << std::endl;
  return 0;
}
