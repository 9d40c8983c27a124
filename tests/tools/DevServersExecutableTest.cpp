// The devservers program: makes its certificates, prints where it listens, answers over TLS with its own
// authority, keeps its data across runs and stops cleanly on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"
#include "support/GameHarness.h"
#include "tools/devservers/DevStore.h"

// Runs the built devservers program as a child process and checks it from outside, by its printed
// lines, exit codes and HTTPS replies. Start spawns it with stdout on a pipe and fills a Running
// with the printed names and values; the tests take the addresses from there, and Stop ends the
// child and hands back its exit code. One-shot commands go through popen instead. The credit test
// also opens the store file itself, once to make an account before the program runs and once to
// read the balance afterwards.
extern char** environ;

namespace {

// The running program and the "name  value" lines it printed before "ready".
struct Running {
  // -1 means no child. Stop signals only a positive pid, because kill() with 0 or -1 would reach a
  // whole group of processes.
  pid_t pid = -1;
  // Read end of the child's stdout, held open until Stop so that the child can still print after
  // "ready" without a broken pipe.
  FILE* out = nullptr;
  std::map<std::string, std::string> lines;

  // A failed ASSERT leaves the test early; the child is still stopped and reaped here. After an
  // explicit Stop this does nothing.
  ~Running() { Stop(); }
  // Gives the exit code, or -1 when nothing runs or a signal killed the child. A 0 therefore means
  // the program caught SIGTERM and exited by itself.
  int Stop() {
    if (pid <= 0) return -1;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    if (out) fclose(out);
    out = nullptr;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// Blocks until a line with "ready" arrives and only then returns true. If the output ends first it
// returns false with the pid still set, so Running's destructor reaps the child.
bool Start(const std::string& dataDir, Running* r) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::string exe = std::string(PT_BINARY_DIR) + "/tools/devservers/devservers";
  // Named strings, because argv wants writable pointers that stay valid through the spawn call.
  std::string a0 = exe, a1 = "--data", a2 = dataDir, a3 = "--any-port";
  char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
  int rc = posix_spawn(&r->pid, exe.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end, or fgets would wait forever when the child exits
  // before "ready".
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    // A failed spawn leaves the pid unspecified, so it is put back to "no child".
    r->pid = -1;
    return false;
  }
  r->out = fdopen(fds[0], "r");
  char buf[1024];
  while (r->out && fgets(buf, sizeof buf, r->out)) {
    std::string line(buf);
    if (line.find("ready") != std::string::npos) return true;
    // "devservers: world time  https://..." -> key "world time".
    std::string rest = line.substr(line.find(':') + 2);
    size_t gap = rest.find("  ");
    if (gap == std::string::npos) continue;
    size_t value = rest.find_first_not_of(' ', gap);
    std::string v = rest.substr(value);
    while (!v.empty() && (v.back() == '\n' || v.back() == '\r')) v.pop_back();
    r->lines[rest.substr(0, gap)] = v;
  }
  return false;
}

TEST(DevServersExecutable, ServesOverTlsWithItsOwnAuthorityAndKeepsData) {
  // mkdtemp writes the final name over the X's, so the string must be writable.
  std::string pattern = (std::filesystem::temp_directory_path() / "pt-devservers-exe-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(pattern.data()));
  const std::string dir = pattern;
  // Both runs share one folder: the first fills it, the second must find what was kept.
  for (int run = 0; run < 2; ++run) {
    Running r;
    ASSERT_TRUE(Start(dir, &r)) << "run " << run;
    ASSERT_EQ(r.lines["trust"], dir + "/certs/ca.pem");
    // Has to come before the first request, since the servers' certificate is signed by their own
    // authority.
    engine::WebRequests::SetCaBundle(r.lines["trust"]);
    auto time = engine::WebRequest::Get(r.lines["world time"]).SendBlocking();
    ASSERT_TRUE(time.ok()) << time.error;
    EXPECT_TRUE(nlohmann::json::parse(time.body).contains("datetime"));

    nlohmann::json login = {{"TitleId", "PT000"}, {"CustomId", "exe-test"}, {"CreateAccount", true}};
    auto res = engine::WebRequest::PostJson(r.lines["account"] + "Client/LoginWithCustomID", login.dump()).SendBlocking();
    ASSERT_TRUE(res.ok()) << res.error;
    // Both runs send the same CustomId with CreateAccount set, so only an account kept on disk
    // makes the second answer false.
    EXPECT_EQ(nlohmann::json::parse(res.body)["data"]["NewlyCreated"], run == 0);
    EXPECT_EQ(r.Stop(), 0);
  }
  engine::WebRequests::SetCaBundle("");
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST(DevServersExecutable, RefusesUnknownArguments) {
  std::string cmd = std::string(PT_BINARY_DIR) + "/tools/devservers/devservers --bogus 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_TRUE(p);
  std::string out;
  char buf[256];
  while (fgets(buf, sizeof buf, p)) out += buf;
  // pclose waits for the program and returns a wait status, which has to be decoded before it is
  // compared.
  int status = pclose(p);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(out.find("usage"), std::string::npos);
}

// "devservers credit" adds to a test account: named by its device id, or found through the game's data
// folder; the stand-ins' store keeps the new balance.
TEST(DevServersExecutable, CreditAddsToATestAccount) {
  pttest::TempFolder data, game;
  std::string playfabId;
  {
    // The block ends the store's life before the program opens the same file.
    tools::DevStore store;
    std::string error;
    ASSERT_TRUE(store.Open(data.path() + "/devservers.sqlite", &error)) << error;
    playfabId = store.CreateAccount("device-one", 0, 0).playfabId;
  }
  // The id is written with a line end, which the program has to leave out when it looks up the
  // account.
  std::ofstream(game.path() + "/device-id") << "device-one\n";
  auto run = [](const std::string& args, std::string* out) {
    std::string cmd = std::string(PT_BINARY_DIR) + "/tools/devservers/devservers credit " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 512> buf{};
    size_t n;
    out->clear();
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out->append(buf.data(), n);
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string out;
  EXPECT_EQ(run("25 --data " + data.path() + " --account device-one", &out), 0) << out;
  EXPECT_NE(out.find("credited 25 sats"), std::string::npos) << out;
  EXPECT_EQ(run("5 --data " + data.path() + " --game-data " + game.path(), &out), 0) << out;
  EXPECT_NE(out.find("balance 30"), std::string::npos) << out;

  // Exit code 1 is for an account or store that is not there, 2 for an argument that is refused.
  EXPECT_EQ(run("5 --data " + data.path() + " --account nobody", &out), 1);
  EXPECT_NE(out.find("no account for 'nobody'"), std::string::npos) << out;
  EXPECT_EQ(run("-5 --data " + data.path() + " --account device-one", &out), 2);
  EXPECT_EQ(run("5 --data " + game.path() + "/none --account device-one", &out), 1);
  EXPECT_NE(out.find("no store"), std::string::npos) << out;

  tools::DevStore store;
  std::string error;
  ASSERT_TRUE(store.Open(data.path() + "/devservers.sqlite", &error)) << error;
  // 25 + 5: both ways of naming the account reached the same one, and the refused calls changed
  // nothing.
  EXPECT_EQ(store.Account(playfabId)->points, 30);
}

}  // namespace
