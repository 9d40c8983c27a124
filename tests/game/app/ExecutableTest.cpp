// Runs the pintower executable as a player or a script would.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <string>

#include "support/GameHarness.h"

namespace {

std::string Binary() { return std::string(PT_BINARY_DIR) + "/app/pintower"; }

// exitCode keeps -1 when the program could not be started or did not exit by itself. That also
// passes a check for non-zero, so the refusal tests look for the message as well.
struct Result {
  int exitCode = -1;
  std::string output;
};

// Both strings reach the shell unquoted, so one argument must not contain spaces or shell
// characters. env goes in front of the binary and may be a whole "env -u NAME" command that then
// starts the game.
Result RunPintower(const std::string& args, const std::string& env = "") {
  // The error stream is folded into the output, so messages are found, and lines counted,
  // whichever stream they went to.
  std::string cmd = env + " " + Binary() + " " + args + " 2>&1";
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  // Reading on to the end of the output comes before pclose, because a child that fills the pipe
  // would otherwise wait for a reader.
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  int status = pclose(p);
  // pclose returns a wait status, not the exit code: on Linux an exit with 2 comes back as 512,
  // and WEXITSTATUS takes the 2 out of it.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(Executable, HelpListsEveryFlag) {
  Result r = RunPintower("--help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* flag : {"--headless", "--frames", "--screenshot", "--data-dir", "--seed", "--help"})
    EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

TEST(Executable, BadFlagsAreRefusedWithOneLine) {
  Result r = RunPintower("--frames abc --headless");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("bad value 'abc' for --frames"), std::string::npos) << r.output;
  r = RunPintower("--no-such-flag");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("unknown option"), std::string::npos);
}

// Counts newline characters, so a last line without one is not counted and empty output gives 0. A
// result of 1 therefore means a line that was properly ended.
size_t Lines(const std::string& text) {
  size_t n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// Without --headless and without a display the game refuses with one line, whatever SDL would fall
// back to: the plain default (nothing set), a display that does not answer, SDL's drivers that draw
// nowhere picked by hand.
TEST(Executable, NoDisplayWithoutHeadlessSaysSoAndFails) {
  // The first two entries clear or replace what the session running the tests has set. The last
  // two leave DISPLAY alone, so they must be refused even where a real display answers.
  const char* envs[] = {
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
      "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:7391",
      "env SDL_VIDEODRIVER=dummy",
      "env SDL_VIDEODRIVER=offscreen",
  };
  for (const char* env : envs) {
    SCOPED_TRACE(env);
    pttest::TempFolder data;
    // One frame is enough: should the game start after all, the run still ends and the checks
    // below fail instead of hanging.
    Result r = RunPintower("--data-dir " + data.path() + " --frames 1", env);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos);
    EXPECT_EQ(Lines(r.output), 1u) << r.output;
  }
}

// What the command line names must exist: each refusal is one line naming the fault and a non-zero
// status, before any frame runs.
int ShippedLevels() {
  int n = 0;
  // Comparing rfind at position 0 with 0 is a starts-with test: "Lv_7.json" counts,
  // "old_Lv_7.json" does not. The callers use the count as the highest level number, which holds
  // while the levels are numbered from 1 without gaps, one entry each.
  for (auto& e : std::filesystem::directory_iterator(std::string(PT_ASSETS_DIR) + "/LevelsHardData"))
    n += e.path().filename().string().rfind("Lv_", 0) == 0;
  return n;
}

TEST(Executable, WhatCannotWorkIsRefusedWithOneLine) {
  // Taken from the folder, so adding levels needs no change here: with 40 entries, last is "40"
  // and past is "41".
  const std::string last = std::to_string(ShippedLevels());
  const std::string past = std::to_string(ShippedLevels() + 1);
  pttest::TempFolder data;
  pttest::TempFolder emptyAssets;
  struct Case {
    std::string args;
    std::string says;
  };
  // The args are built from the folders above, so those must be declared first. In the second size
  // case the width of 600 is in range and the height of 9000 is not, which shows that one bad side
  // is enough.
  const Case cases[] = {
      {"--screenshot /nonexistent/x.png", "cannot write the screenshot /nonexistent/x.png"},
      {"--screenshot " + data.path(), "it is a folder"},
      {"--assets " + emptyAssets.path(), "does not hold the game's assets"},
      {"--assets " + emptyAssets.path() + "/missing", "assets folder not found"},
      {"--level 9999", "--level takes 1 to " + last},
      {"--level " + past, "there is no level " + past},
      {"--level 0", "a level number from 1"},
      {"--size 10x10", "from 64 to 8192"},
      {"--size 600x9000", "from 64 to 8192"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Result r = RunPintower("--headless --frames 1 --data-dir " + data.path() + " " + c.args);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_EQ(Lines(r.output), 1u) << r.output;
  }
  // A run that goes through leaves prefs.db behind. All cases share this data folder, so one look
  // after the loop covers them all.
  EXPECT_FALSE(std::filesystem::exists(data.path() + "/prefs.db")) << "the game ran before refusing";
}

// The store refuses every write (as a full disk or a folder made read-only would): the progress saved
// at exit is lost, and the run says so and fails.
TEST(Executable, ProgressThatCouldNotBeSavedFailsTheRun) {
  pttest::TempFolder data;
  // This first run has to succeed, because it creates the database and the prefs table that the
  // triggers are attached to.
  ASSERT_EQ(RunPintower("--headless --frames 2 --data-dir " + data.path()).exitCode, 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((data.path() + "/prefs.db").c_str(), &db), SQLITE_OK);
  // Triggers are stored in the database file, so they also bind the connection the next process
  // opens. Inserts and updates are both blocked, as a save may need either.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'full'); END;"
                         "CREATE TRIGGER no_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'full'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  Result r = RunPintower("--headless --frames 30 --level 1 --data-dir " + data.path());
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("pintower: progress not saved"), std::string::npos) << r.output;
}

// A plain start with every outside service out of reach: no fault-looking lines but the one that says
// the account sign-in failed; an unknown settings key is named with the key it meant.
TEST(Executable, AnOfflineStartSaysSoOnceAndNothingElseLooksLikeAFault) {
  pttest::TempFolder data;
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the game reads it.
  std::ofstream(data.path() + "/settings.json")
      << R"({"online.account.url": "https://127.0.0.1:1/", "online.worldTime.url": "https://127.0.0.1:1/",
             "online.payout.url": "https://127.0.0.1:1/", "online.database.url": "https://127.0.0.1:1/"})";
  Result r = RunPintower("--headless --frames 240 --data-dir " + data.path());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> faults;
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("warning:", 0) == 0 || line.rfind("error:", 0) == 0) faults.push_back(line);
  // Stops the test on any other count, since faults[0] is read next.
  ASSERT_EQ(faults.size(), 1u) << r.output;
  EXPECT_NE(faults[0].find("Failed to log in to PlayFab."), std::string::npos) << faults[0];
  EXPECT_EQ(r.output.find("Test config"), std::string::npos) << r.output;

  // Opening the file again truncates it, so the earlier settings are gone. The key differs from
  // the real one in a single capital letter.
  std::ofstream(data.path() + "/settings.json") << R"({"web.cabundle": ""})";
  r = RunPintower("--headless --frames 1 --data-dir " + data.path());
  EXPECT_NE(r.output.find("'web.cabundle'; ignored (did you mean 'web.caBundle'?)"), std::string::npos) << r.output;
}

TEST(Executable, LastShippedLevelPlays) {
  pttest::TempFolder data;
  Result r = RunPintower("--headless --frames 2 --level " + std::to_string(ShippedLevels()) + " --data-dir " + data.path());
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(Executable, HeadlessRunWritesScreenshotAndPreferenceDatabase) {
  pttest::TempFolder data;
  std::string shot = data.path() + "/a.png";
  Result r = RunPintower("--headless --data-dir " + data.path() + " --frames 30 --screenshot " + shot);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(data.path() + "/prefs.db"));
  SDL_Surface* s = IMG_Load(shot.c_str());
  // Must stop here on null, because the surface is read below.
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 540);
  EXPECT_EQ(s->h, 960);
  SDL_FreeSurface(s);
}

TEST(Executable, SigtermQuitsCleanly) {
  pttest::TempFolder data;
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::string dir = data.path();
    std::string bin = Binary();
    // There is no --frames, so the run does not end by itself after a set count. The path is given
    // twice because the second is the program's own argv[0], and the variadic list must end in a
    // null char pointer.
    execl(bin.c_str(), bin.c_str(), "--headless", "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit skips the destructors and exit handlers copied from the
    // test process, and 127 then fails the status check below.
    _exit(127);
  }
  // Gives the child time to start and take over the signal. Sent too early, SIGTERM would have its
  // default effect and end the process by signal, which WIFEXITED reports as false.
  usleep(700 * 1000);
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by a signal instead of quitting";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
