// levelsheet: shipped levels side by side on one PNG, as the game draws them at rest.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/levelsheet/LevelSheet.h"

namespace {

// Printed to stdout by --help and, through Fail, to stderr after the reason. The defaults named in
// the text repeat those of SheetOptions and of main, so a change to one needs the other.
constexpr const char* kUsage =
    "usage: levelsheet [--block B | --levels FIRST-LAST] [--out FILE.png] [--cell WxH] [--columns N]\n"
    "                  [--seconds S] [--assets DIR] [--seed N]\n"
    "  --block B         the five levels of block B (levels 5B-4 .. 5B); the default is block 1\n"
    "  --levels A-B      levels A to B (at most 50)\n"
    "  --out FILE.png    where the sheet goes (default: levels_A-B.png)\n"
    "  --cell WxH        each level's frame in pixels (default 270x480)\n"
    "  --columns N       levels per row (default 5)\n"
    "  --seconds S       game time each level runs before it is drawn (default 1)\n"
    "  --assets DIR      folder of the game's assets (default: the one built in)\n"
    "  --seed N          seed of the random service (default 7)\n";

// Answers 2, which main returns as it is, so a bad command line can be told from a sheet that
// could not be drawn or written (1).
int Fail(const std::string& why) {
  std::fprintf(stderr, "levelsheet: %s\n%s", why.c_str(), kUsage);
  return 2;
}

// Takes digits alone: a sign, a space or an empty text is refused. The limit of nine digits keeps
// the value at or below 999999999, inside an int, so atoi cannot overflow. On false, out keeps its
// old value.
bool ParseInt(const std::string& s, int& out) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  out = std::atoi(s.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Only what is wrong: a sheet of fifty levels would otherwise print each one's start.
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  tools::SheetOptions o;
  int first = 1, last = 5;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Moves i on to the value, so the loop does not read it again as an option. False when the
    // option is the last argument.
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--block") {
      int b = 0;
      if (!value(v) || !ParseInt(v, b) || b < 1) return Fail("--block takes a block number from 1");
      // Block 3 gives levels 11 to 15.
      first = 5 * b - 4;
      last = 5 * b;
    } else if (a == "--levels") {
      // npos stands for both a missing value and a value without a dash, so one test below refuses
      // either. The count is last - first + 1: 1-50 has a difference of 49 and passes, 1-51 is
      // refused.
      const size_t dash = value(v) ? v.find('-') : std::string::npos;
      if (dash == std::string::npos || !ParseInt(v.substr(0, dash), first) || !ParseInt(v.substr(dash + 1), last) ||
          first < 1 || last < first || last - first >= 50)
        return Fail("--levels takes A-B with 1 <= A <= B and at most 50 levels");
    } else if (a == "--out") {
      if (!value(out)) return Fail("--out takes a file name");
    } else if (a == "--cell") {
      const size_t x = value(v) ? v.find('x') : std::string::npos;
      if (x == std::string::npos || !ParseInt(v.substr(0, x), o.cellWidth) || !ParseInt(v.substr(x + 1), o.cellHeight))
        return Fail("--cell takes WxH");
    } else if (a == "--columns") {
      if (!value(v) || !ParseInt(v, o.columns) || o.columns < 1) return Fail("--columns takes a number from 1");
    } else if (a == "--seconds") {
      char* end = nullptr;
      // The comma expression stores the number first, then tests that something was read and that
      // nothing follows it. Writing !(x >= 0) instead of x < 0 also refuses "nan", which strtod
      // accepts.
      if (!value(v) || (o.seconds = std::strtod(v.c_str(), &end), end == v.c_str() || *end) || !(o.seconds >= 0) ||
          o.seconds > 60)
        return Fail("--seconds takes a number from 0 to 60");
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return Fail("--assets takes a folder");
    } else if (a == "--seed") {
      int s = 0;
      if (!value(v) || !ParseInt(v, s)) return Fail("--seed takes a number");
      o.seed = uint64_t(s);
    } else {
      return Fail("unknown argument " + a);
    }
  }
  for (int n = first; n <= last; ++n) o.levels.push_back(n);
  // Named after the loop, so --out, --block and --levels may come in any order.
  if (out.empty()) out = "levels_" + std::to_string(first) + "-" + std::to_string(last) + ".png";

  tools::Sheet sheet;
  std::string error;
  if (!tools::DrawSheet(o, sheet, &error) || !tools::WritePng(sheet, out, &error)) {
    std::fprintf(stderr, "levelsheet: %s\n", error.c_str());
    return 1;
  }
  std::printf("levelsheet: levels %d-%d (%dx%d) written to %s\n", first, last, sheet.width, sheet.height, out.c_str());
  return 0;
}
