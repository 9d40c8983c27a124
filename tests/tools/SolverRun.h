#pragma once
// The levelsolver executable run as a script would run it: its exit status and its standard output (or,
// with `errors`, only what it writes to standard error). Two jobs unless the arguments say: the tests
// share the machine.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace solvertest {

struct Result {
  int exitCode = -1;
  std::string out;
};

inline Result Solver(const std::string& args, bool errors = false) {
  const std::string jobs = args.find("--jobs") == std::string::npos ? "--jobs 2 " : "";
  const std::string cmd = std::string(PT_BINARY_DIR) + "/tools/levelsolver/levelsolver " + jobs + args +
                          (errors ? " 2>&1 >/dev/null" : " 2>/dev/null");
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace solvertest
