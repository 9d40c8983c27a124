// A writer process killed at random moments must leave the three save records whole and from one batch.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

using namespace engine;

namespace {

const char* const kKeys[] = {"PD", "SD", "CG"};
constexpr size_t kPad = 8 * 1024;  // several pages per record, so a torn write would show

// The pad depends on n and the key, so pages mixed from two batches cannot pass as one record.
std::string Pad(int64_t n, const std::string& key) {
  std::string pad(kPad, ' ');
  for (size_t i = 0; i < kPad; ++i) pad[i] = char('a' + (n * 7 + int64_t(i) + key[0]) % 26);
  return pad;
}

std::string Record(int64_t n, const std::string& key) {
  return nlohmann::json{{"n", n}, {"key", key}, {"pad", Pad(n, key)}}.dump();
}

[[noreturn]] void WriterChild(const std::string& path, int readyFd) {
  Log::SetSink([](LogLevel, std::string_view) {});
  Preferences prefs;
  if (!prefs.Open(path)) _exit(2);
  int64_t start = prefs.GetInt64("n", 0);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (int64_t n = start + 1;; ++n) {
    std::vector<PrefWrite> batch;
    for (const char* key : kKeys) batch.push_back(PrefWrite::String(key, Record(n, key)));
    batch.push_back(PrefWrite::Int("n", n));
    if (!prefs.WriteBatch(batch)) _exit(3);
    // Tell the parent one batch is committed, so each round must move n forward.
    if (n == start + 1 && write(readyFd, "r", 1) != 1) _exit(4);
    if (std::chrono::steady_clock::now() > until) _exit(5);
  }
}

// Checks the store holds one whole batch and answers its n (or -1 after a failed check).
int64_t CheckStore(const std::string& path) {
  Preferences prefs;
  EXPECT_TRUE(prefs.Open(path));
  int64_t n = prefs.GetInt64("n", -1);
  EXPECT_GT(n, 0);
  for (const char* key : kKeys) {
    std::string text = prefs.GetString(key, "");
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      ADD_FAILURE() << key << " is not a complete record (" << text.size() << " bytes)";
      return -1;
    }
    EXPECT_EQ(j.value("n", int64_t(-2)), n) << key << " is from another batch";
    EXPECT_EQ(j.value("key", std::string()), key);
    EXPECT_TRUE(j.value("pad", std::string()) == Pad(n, key)) << key << " pad damaged";
  }
  return n;
}

TEST(PreferencesKill, KilledWriterLeavesWholeRecordsFromOneBatch) {
  testutil::TempDir dir;
  const std::string path = dir / "prefs.db";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, 8000);

  int64_t last = 0;
  for (int round = 0; round < 16; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      WriterChild(path, fds[1]);
    }
    close(fds[1]);
    char ready = 0;
    ssize_t got = read(fds[0], &ready, 1);
    close(fds[0]);
    if (got == 1) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_EQ(got, 1) << "writer stopped before its first batch, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended on its own, status " << status;

    int64_t n = CheckStore(path);
    if (HasFailure()) return;
    EXPECT_GT(n, last) << "a committed batch was lost";
    last = n;
  }
}

}  // namespace
