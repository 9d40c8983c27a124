#pragma once
// The pintower command line. Every flag is listed in one table, which also prints --help.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  bool help = false;
  bool headless = false;
  long frames = -1;
  std::string screenshot;
  std::string dataDir;
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string assets;
  std::string scene;
  int width = 540;
  int height = 960;
  std::vector<std::string> deepLinks;
};

// False with a message for a bad command line.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
std::string HelpText();

}  // namespace app
