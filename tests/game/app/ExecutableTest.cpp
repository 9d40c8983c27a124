// Runs the pintower executable as a player or a script would.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/GameHarness.h"

namespace {

std::string Binary() { return std::string(PT_BINARY_DIR) + "/app/pintower"; }

struct Result {
  // Stays -1 when the command could not be started or was ended by a signal, so a check for exit
  // code 0 cannot pass by accident.
  int exitCode = -1;
  std::string output;
};

// The shell runs the whole line, so `env` can hold assignments or an `env -u` prefix, and spaces
// split `args` into separate arguments. Error output is merged into `output`, because the tests
// look for messages whichever stream they come from.
Result RunPintower(const std::string& args, const std::string& env = "") {
  std::string cmd = env + " " + Binary() + " " + args + " 2>&1";
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  // The pipe has been read to its end by now, so the child cannot be stuck on a full pipe while
  // pclose waits for it. What comes back is a wait status, not an exit code, hence the unpacking
  // below.
  int status = pclose(p);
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

TEST(Executable, NoDisplayWithoutHeadlessSaysSoAndFails) {
  pttest::TempFolder data;
  // Both display variables are removed and the x11 driver is forced, so the run finds no display
  // even on a desktop machine.
  Result r = RunPintower("--data-dir " + data.path() + " --frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("--headless"), std::string::npos);
}

TEST(Executable, HeadlessRunWritesScreenshotAndPreferenceDatabase) {
  pttest::TempFolder data;
  std::string shot = data.path() + "/a.png";
  Result r = RunPintower("--headless --data-dir " + data.path() + " --frames 30 --screenshot " + shot);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(data.path() + "/prefs.db"));
  // Decoding the file shows that it is a complete image, which a check that it exists would not.
  SDL_Surface* s = IMG_Load(shot.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 540);
  EXPECT_EQ(s->h, 960);
  SDL_FreeSurface(s);
}

TEST(Executable, SigtermQuitsCleanly) {
  pttest::TempFolder data;
  // The process is forked by hand because the test needs its pid to send the signal; popen gives
  // none.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::string dir = data.path();
    std::string bin = Binary();
    execl(bin.c_str(), bin.c_str(), "--headless", "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit leaves without running the parent's destructors and exit
    // handlers in the child, and 127 then fails the check for 0.
    _exit(127);
  }
  // Gives the game 0.7 s to start and be ready for the signal; one that arrives too early kills
  // the process by default, and WIFEXITED is then false. No frame limit is passed, so the signal
  // is what has to end the run.
  usleep(700 * 1000);
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by a signal instead of quitting";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
