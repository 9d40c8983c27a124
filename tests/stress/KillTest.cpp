// pintower killed with SIGKILL in the middle of a scripted run through the menus (levels won and lost,
// a coin-shop video, the gift track's skins), at seeded moments, a third of them inside a save. After
// each kill the preference database must be sound, every record readable with no record kept aside,
// the records exactly those of the last save the game reported committed (or of the one it had begun),
// and a new start must reach the home.
//
// PT_KILLS sets the number of kills (spread over the shards); scripts/stress --kill N sets it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StressSupport.h"
#include "game/data/OtherConfigIngame.h"
#include "game/data/PlayerData.h"
#include "game/data/SettingData.h"
#include "support/GameHarness.h"

extern char** environ;

namespace stresstest {
namespace {

constexpr int kShards = 4;
constexpr double kRunSeconds = 600;  // wall-clock bound of one child (a loaded machine is slow)

using Records = std::map<std::string, std::string>;

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + 1) out.push_back(s.substr(from, at - from));
  out.push_back(s.substr(from));
  return out;
}

// The run: levels 1-5 won by their winning orders, 3 and 4 also lost first, the home between, a coin-shop
// video. Levels 2 and 5 complete gifts of the track (a skin bought, a reward).
std::string KillScript(const std::map<int, Orders>& o) {
  auto win = [&](int n) { return "act " + o.at(n).win + "\n"; };
  std::string s = "home\nplay\n" + win(1) + "result\nnext\n" + win(2) + "result\nnext\n";
  if (!o.at(3).lose.empty()) s += "act " + o.at(3).lose + "\nwait 3\n";  // frontier 2: a loss only replays
  s += win(3) + "result\ngohome\nshop\nplay\n";
  if (!o.at(4).lose.empty()) s += "act " + o.at(4).lose + "\nresult\nretry\n";
  s += win(4) + "result\nnext\n" + win(5) + "result\nnogift\nnext\nquit\n";
  return s;
}

// The save reports of one child, read from its pipe.
struct Reports {
  Records committed;                // the store as the last committed save left it
  std::optional<Records> pending;   // the save begun and not (yet) reported committed
  std::vector<std::string> moments; // of every committed save, in order
  int begins = 0, steps = 0;
  bool sawHome = false;
  std::string partial;              // a line cut short

  // Takes one complete line.
  void Take(const std::string& line) {
    const auto f = Split(line, '\t');
    if (f[0] == "begin" && f.size() >= 3) {
      Records next = committed;
      for (size_t i = 3; i < f.size(); ++i)
        if (auto eq = f[i].find('='); eq != std::string::npos) next[f[i].substr(0, eq)] = f[i].substr(eq + 1);
      pending = std::move(next);
      pendingMoment = f[2];
      ++begins;
    } else if ((f[0] == "commit" || f[0] == "failed") && pending) {
      if (f[0] == "commit") {
        committed = *pending;
        moments.push_back(pendingMoment);
      }
      pending.reset();
    } else if (f[0] == "step") {
      ++steps;
      if (f.size() >= 3 && f[2] == "home") sawHome = true;
    }
  }
  // Takes a chunk read from the pipe, line by line, asking stop after each; answers whether it said so.
  template <class Stop>
  bool Feed(const std::string& chunk, Stop& stop) {
    partial += chunk;
    for (size_t nl; (nl = partial.find('\n')) != std::string::npos;) {
      const std::string line = partial.substr(0, nl);
      partial.erase(0, nl + 1);
      Take(line);
      if (line.rfind("stepfailed\t", 0) == 0) scriptFailed = line;
      if (stop(line)) return true;
    }
    return false;
  }
  std::string scriptFailed;  // the step of the script that did not come about
  std::string pendingMoment;
};

// A child pintower with the report pipe on descriptor 3.
class Child {
 public:
  // stopAfter: the moment of the save after whose commit the child stops itself (empty: runs on).
  Child(const std::string& dataDir, const std::string& scriptPath, uint64_t seed, const std::string& stopAfter = "") {
    int fds[2];
    if (::pipe(fds) != 0) return;
    readFd_ = fds[0];
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // The read end goes first: it may be descriptor 3 itself.
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 3);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, (dataDir + "/child.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("PT_AUTOPLAY=", 0) && std::string(*e).rfind("PT_SAVE_REPORT_", 0)) env.push_back(*e);
    env.push_back("PT_SAVE_REPORT_FD=3");
    if (!stopAfter.empty()) env.push_back("PT_SAVE_REPORT_STOP=" + stopAfter);
    env.push_back("PT_AUTOPLAY=" + scriptPath);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // The smallest frame the game lays out: what is stored does not depend on it, and drawing 540 x 960
    // frames is nine tenths of the child's time.
    std::vector<std::string> args = {Pintower(), "--headless", "--data-dir", dataDir, "--seed", std::to_string(seed),
                                     "--frames", "200000", "--size", "90x160"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    ::close(fds[1]);
  }
  ~Child() {
    Kill();
    if (readFd_ >= 0) ::close(readFd_);
  }
  bool ok() const { return pid_ > 0 && readFd_ >= 0; }

  // Reads report lines until stop(line) says so, the pipe ends, or the time is up. Answers whether stop
  // said so.
  template <class Stop>
  bool ReadUntil(Reports& r, Stop stop, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    char buf[65536];
    while (true) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{readFd_, POLLIN, 0};
      if (::poll(&p, 1, int(left.count())) <= 0) continue;
      const ssize_t n = ::read(readFd_, buf, sizeof buf);
      if (n <= 0) return false;  // the child is gone
      if (r.Feed(std::string(buf, size_t(n)), stop)) return true;
      if (!r.scriptFailed.empty()) return false;  // nothing more will come
    }
  }
  // SIGKILL, reaped; what it wrote before dying is read to the end of the pipe.
  void Kill(Reports* r = nullptr) {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    if (r) {
      r->scriptFailed.clear();
      ReadUntil(*r, [](const std::string&) { return false; }, 10);
    }
  }

 private:
  pid_t pid_ = -1;
  int readFd_ = -1;
};

struct Stored {
  bool integrityOk = false;
  std::string error;
  Records records;           // PD, SD, CG as stored
  std::vector<std::string> asideKeys;
};

Stored ReadStore(const std::string& dbPath) {
  Stored out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    out.error = "cannot open: " + std::string(db ? sqlite3_errmsg(db) : "?");
    sqlite3_close(db);
    return out;
  }
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
    out.integrityOk = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
  sqlite3_finalize(s);
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &s, nullptr) == SQLITE_OK) {
    while (sqlite3_step(s) == SQLITE_ROW) {
      const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      if (key.find(".corrupt") != std::string::npos) out.asideKeys.push_back(key);
      if (key == "PD" || key == "SD" || key == "CG") {
        const unsigned char* v = sqlite3_column_text(s, 2);
        out.records[key] = v ? reinterpret_cast<const char*>(v) : "";
      }
    }
  } else {
    out.error = "no prefs table";
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return out;
}

std::string ParseErrors(const Records& r) {
  std::string errors;
  for (const auto& [key, text] : r) {
    std::string why;
    bool ok = key == "PD"   ? game::PlayerData::Parse(text, *std::make_unique<game::PlayerData>(), &why)
              : key == "SD" ? game::SettingData::Parse(text, *std::make_unique<game::SettingData>(), &why)
                            : game::OtherConfigIngame::Parse(text, *std::make_unique<game::OtherConfigIngame>(), &why);
    if (!ok) errors += key + ": " + why + "; ";
  }
  return errors;
}

class KillFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    orders_ = SolveLevels("1 2 3 4 5");
    if (orders_.size() == 5) script_ = KillScript(orders_);
  }
  void SetUp() override {
    ASSERT_EQ(orders_.size(), 5u) << "the level solver found no winning order for one of levels 1-5";
  }
  std::string WriteScript(const std::string& dir, const std::string& text) {
    std::ofstream(dir + "/script.txt") << text;
    return dir + "/script.txt";
  }
  void FreshFolder(const std::string& dir) {
    std::ofstream(dir + "/settings.json") << QuickAdsSettings();
  }
  // Starts again on the folder and waits for the home.
  void ExpectRestartReachesHome(const std::string& dir) {
    Child c(dir, WriteScript(dir, "home\nquit\n"), 1);
    ASSERT_TRUE(c.ok());
    Reports r;
    EXPECT_TRUE(c.ReadUntil(r, [&](const std::string&) { return r.sawHome; }, 120)) << "a new start did not reach the home";
  }

  static inline std::map<int, Orders> orders_;
  static inline std::string script_;
};

// Kill on the report line that `when` picks, then check everything.
struct KillOutcome {
  bool killedInsideSave = false;
};

class Kills : public KillFixture, public ::testing::WithParamInterface<int> {};

TEST_P(Kills, LeaveASoundStoreWithTheLastReportedSave) {
  const int shard = GetParam();
  const char* env = std::getenv("PT_KILLS");
  const int total = env ? std::max(1, std::atoi(env)) : 100;
  int insideSave = 0, kills = 0;
  for (int i = shard; i < total; i += kShards) {
    SCOPED_TRACE("kill " + std::to_string(i));
    std::mt19937_64 rng(0x5eed0000ull + uint64_t(i));
    pttest::TempFolder folder;
    const std::string dir = folder.path();
    FreshFolder(dir);
    // A third inside a save: on the begin line of the k-th save. The rest on the j-th step line plus
    // a random pause, so they land anywhere in a step (between saves as well).
    const bool inSave = i % 3 == 0;
    const int k = int(rng() % 16) + 1;
    const int j = int(rng() % 24);
    const int pauseMs = int(rng() % 400);
    Child c(dir, WriteScript(dir, script_), rng() % 1000);
    ASSERT_TRUE(c.ok());
    Reports r;
    const bool reached = c.ReadUntil(
        r,
        [&](const std::string& line) {
          return inSave ? line.rfind("begin\t", 0) == 0 && r.begins >= k : line.rfind("step\t", 0) == 0 && r.steps > j;
        },
        kRunSeconds);
    ASSERT_EQ(r.scriptFailed, "") << "the scripted run broke off";
    if (!inSave && reached) ::usleep(useconds_t(pauseMs) * 1000);
    const bool beganBeforeKill = bool(r.pending);
    c.Kill(&r);
    ++kills;
    if (inSave && reached && beganBeforeKill && r.pending) ++insideSave;

    const Stored s = ReadStore(dir + "/prefs.db");
    if (r.begins == 0 && !std::filesystem::exists(dir + "/prefs.db")) continue;
    ASSERT_TRUE(s.error.empty()) << s.error;
    EXPECT_TRUE(s.integrityOk);
    EXPECT_TRUE(s.asideKeys.empty()) << s.asideKeys.front();
    EXPECT_EQ(ParseErrors(s.records), "");
    const bool asCommitted = s.records == r.committed;
    const bool asBegun = r.pending && s.records == *r.pending;
    EXPECT_TRUE(asCommitted || asBegun) << "stored records are neither the last committed save (" << r.moments.size()
                                        << " committed) nor the one begun";
    ExpectRestartReachesHome(dir);
    if (HasFatalFailure()) return;
  }
  std::printf("shard %d: %d kills, %d inside a save\n", shard, kills, insideSave);
  EXPECT_GT(kills, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, Kills, ::testing::Range(0, kShards));

// Killed right after the first save of the given moment. The child stops itself on that commit, so the
// kill lands before anything else is written (the same frame often saves again).
class KillRightAfter : public KillFixture {
 protected:
  // Answers the PD that save held and the stored one.
  void KillAfter(const std::string& moment, std::string& saved, std::string& stored) {
    pttest::TempFolder folder;
    const std::string dir = folder.path();
    FreshFolder(dir);
    Child c(dir, WriteScript(dir, script_), 3, moment);
    ASSERT_TRUE(c.ok());
    Reports r;
    ASSERT_TRUE(c.ReadUntil(
        r, [&](const std::string& line) { return line.rfind("commit\t", 0) == 0 && !r.moments.empty() && r.moments.back() == moment; },
        kRunSeconds))
        << "no " << moment << " save came; " << r.scriptFailed;
    saved = r.committed.at("PD");
    c.Kill(&r);
    EXPECT_EQ(r.begins, int(r.moments.size())) << "a save began after the one the child stopped on";
    const Stored s = ReadStore(dir + "/prefs.db");
    EXPECT_EQ(s.records, r.committed) << "the stored records are not those of the " << moment << " save";
    stored = s.records.count("PD") ? s.records.at("PD") : "";
    ExpectRestartReachesHome(dir);
  }
};

TEST_F(KillRightAfter, AWonLevelKeepsTheWin) {
  std::string saved, stored;
  KillAfter("level result", saved, stored);
  game::PlayerData p;
  ASSERT_TRUE(game::PlayerData::Parse(stored, p));
  EXPECT_EQ(p.levelUnlocked, 1);
  EXPECT_EQ(p.iq, 55);
}

TEST_F(KillRightAfter, APurchaseKeepsTheItemAndThePricePaid) {
  std::string saved, stored;
  KillAfter("purchase", saved, stored);
  game::PlayerData bought, kept;
  ASSERT_TRUE(game::PlayerData::Parse(saved, bought));
  ASSERT_TRUE(game::PlayerData::Parse(stored, kept));
  EXPECT_EQ(stored, saved);
  EXPECT_EQ(kept.coin, bought.coin) << "the balance after paying";
  nlohmann::ordered_json a, b;
  bought.hr.ToJson(a);
  kept.hr.ToJson(b);
  EXPECT_EQ(b.dump(), a.dump()) << "the skins owned";
}

}  // namespace
}  // namespace stresstest
