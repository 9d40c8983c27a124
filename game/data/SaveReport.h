#pragma once
// An outside watcher of the record writes. When the environment variable PT_SAVE_REPORT_FD names an open
// file descriptor (a pipe set up by a crash test), every write of the records is announced on it, one
// line each, before and after the store transaction:
//
//   begin <TAB> <n> <TAB> <moment> <TAB> <key>=<json> [<TAB> <key>=<json>...] <LF>
//   commit <TAB> <n> <LF>        (or "failed <TAB> <n>" when the store refused the write)
//
// Other lines (Note) start with a word of their own.
//
// With PT_SAVE_REPORT_STOP=<moment> as well, the process stops itself (SIGSTOP) right after the commit
// line of the first save of that moment, so a watcher can kill it with nothing written after that save.
//
// JSON text never holds a raw tab or line feed, so the fields split cleanly. Without the variable this
// costs one check of a cached flag per save.
#include <string>
#include <utility>
#include <vector>

namespace game {

class SaveReport {
 public:
  using Records = std::vector<std::pair<std::string, std::string>>;  // key, stored text

  static bool Enabled();
  // Answers the number the matching End takes (0 when disabled).
  static long Begin(const char* moment, const Records& records);
  static void End(long n, bool committed);
  // Any other line for the watcher (a step of a scripted run, say); no tab-free guarantee is made.
  static void Note(const std::string& line);
};

}  // namespace game
