/*
 * Turns argv into a CommandLine and refuses bad input with a one-line message in error.
 * ParseCommandLine looks each word up in one table of flags, whose entries carry their own value
 * parser, and HelpText prints the same table, so a new flag needs one new entry. Parsing judges
 * only the text. The Check functions then compare the parsed values with the disk or with the
 * count from ShippedLevels, so they run after it.
 */
#include "CommandLine.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

namespace app {

namespace {

struct Flag {
  const char* name;
  const char* arg;  // nullptr: takes no value
  const char* help;
  // Gets the value text, and a false return becomes the "bad value" error. Entries that take no
  // value return the assignment itself, which is true.
  std::function<bool(CommandLine&, const std::string&)> apply;
  const char* accepts = nullptr;  // named in the error for a bad value
  bool optional = false;          // the value may be left out (the next word is another flag, or none)
};

// Both bounds are themselves accepted.
constexpr int kMinSide = 64, kMaxSide = 8192;

// Requires the whole string to be a number: for "12x" strtol stops at the x, so *end is not zero
// and the call fails. On failure out keeps its old value.
bool ToLong(const std::string& s, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end) return false;
  out = v;
  return true;
}

bool ToFloat(const std::string& s, float& out) {
  // strtof skips leading blanks by itself, so without this search "1, 2" would pass as a point.
  if (s.empty() || s.find_first_of(" \t") != std::string::npos) return false;
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  // strtof also reads "inf" and "nan", and turns "1e99" into infinity; isfinite refuses all three.
  if (*end || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// "X,Y"
bool ToPoint(const std::string& s, float& x, float& y) {
  // Cuts at the first comma, so "1,2,3" hands "2,3" to the second ToFloat, which refuses it. When
  // only y is bad, x has already been written, which is why the callers fill a local action first.
  auto comma = s.find(',');
  return comma != std::string::npos && ToFloat(s.substr(0, comma), x) && ToFloat(s.substr(comma + 1), y);
}

// Splits "WHAT@T".
bool SplitTime(const std::string& s, std::string& what, float& at) {
  // "1,2@3" gives what = "1,2" and at = 3. The text before the last @ is not judged here; ToPoint
  // does that.
  auto a = s.rfind('@');
  if (a == std::string::npos || !ToFloat(s.substr(a + 1), at) || at < 0) return false;
  what = s.substr(0, a);
  return true;
}

bool ParseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  long a, b;
  if (x == std::string::npos || !ToLong(s.substr(0, x), a) || !ToLong(s.substr(x + 1), b)) return false;
  // The range is checked while the values are still long, so the casts to int below cannot lose
  // digits. The outputs are written only when both sides pass, so a bad size leaves the defaults
  // in place.
  if (a < kMinSide || b < kMinSide || a > kMaxSide || b > kMaxSide) return false;
  w = int(a);
  h = int(b);
  return true;
}

const std::vector<Flag>& Flags() {
  // Built on the first call and kept until exit, so ParseCommandLine can hold pointers into it.
  // The order here is the order of the help text.
  static const std::vector<Flag> flags = {
      {"--help", nullptr, "show this list and exit", [](CommandLine& c, const std::string&) { return c.help = true; }},
      {"--headless", nullptr, "run with no display and a fixed clock of exactly 1/60 s per frame",
       [](CommandLine& c, const std::string&) { return c.headless = true; }},
      {"--frames", "N", "stop after N frames, then quit as the player closing the game would",
       [](CommandLine& c, const std::string& v) { return ToLong(v, c.frames) && c.frames >= 0; }},
      {"--screenshot", "FILE.png", "write the last frame to FILE.png",
       [](CommandLine& c, const std::string& v) { c.screenshot = v; return !v.empty(); }},
      {"--data-dir", "DIR", "folder of the preference database (default: the user's data folder)",
       [](CommandLine& c, const std::string& v) { c.dataDir = v; return !v.empty(); }},
      {"--seed", "N", "seed of the random service (repeatable runs)",
       [](CommandLine& c, const std::string& v) {
         long s;
         // A negative number has to be refused before the cast, which would wrap -1 to a huge
         // unsigned seed.
         if (!ToLong(v, s) || s < 0) return false;
         c.seed = uint64_t(s);
         c.seedGiven = true;
         return true;
       }},
      {"--size", "WxH", "window or headless frame size in pixels (default 540x960)",
       [](CommandLine& c, const std::string& v) { return ParseSize(v, c.width, c.height); },
       "width and height each from 64 to 8192"},
      {"--assets", "DIR", "folder of the game's assets (default: the one built in)",
       [](CommandLine& c, const std::string& v) { c.assets = v; return !v.empty(); }},
      {"--scene", "NAME", "start in a named scene instead of the logo (sandbox: the engine showcase)",
       [](CommandLine& c, const std::string& v) { c.scene = v; return !v.empty(); }},
      {"--level", "N", "play level N (1-based) at once, without the logo and menus",
       [](CommandLine& c, const std::string& v) {
         long n;
         // Only bounds the number so that it fits an int; CheckLevel decides later whether such a
         // level exists.
         if (!ToLong(v, n) || n < 1 || n > 100000) return false;
         c.level = int(n);
         return true;
       },
       "a level number from 1"},
      {"--editor", "[N]", "edit level N (none: a new level) in the level editor",
       [](CommandLine& c, const std::string& v) {
         // A left-out value arrives as empty text and keeps n at 0, the new level. That differs
         // from the field's default of -1, which means no editor at all.
         long n = 0;
         if (!v.empty() && (!ToLong(v, n) || n < 0 || n > 100000)) return false;
         c.editor = int(n);
         return true;
       },
       "a level number from 1", true},
      {"--editor-assets", nullptr, "the editor saves levels into the assets folder (default: the data folder)",
       [](CommandLine& c, const std::string&) { return c.editorToAssets = true; }},
      {"--tap", "X,Y@T", "press and release at world point X,Y, T seconds after the level starts (repeatable)",
       [](CommandLine& c, const std::string& v) {
         PointerAction a;
         if (!ParseTap(v, a)) return false;
         // Appending is what makes the flag repeatable; for flags that assign a field, the last
         // one given wins.
         c.pointer.push_back(a);
         return true;
       }},
      {"--swipe", "X1,Y1>X2,Y2@T", "drag between two world points over 0.1 s, T seconds after the level starts (repeatable)",
       [](CommandLine& c, const std::string& v) {
         PointerAction a;
         if (!ParseSwipe(v, a)) return false;
         c.pointer.push_back(a);
         return true;
       }},
      {"--stats", nullptr, "log frames per second, frame time p50/p99/max and its split every 5 s and at exit",
       [](CommandLine& c, const std::string&) { return c.stats = true; }},
  };
  return flags;
}

}  // namespace

// Copies the start point to the end point, so "1,2@3" yields (1,2) to (1,2) at 3 s. The result
// goes to out only once everything has parsed.
bool ParseTap(const std::string& text, PointerAction& out) {
  std::string what;
  PointerAction a;
  if (!SplitTime(text, what, a.at) || !ToPoint(what, a.x1, a.y1)) return false;
  a.x2 = a.x1;
  a.y2 = a.y1;
  out = a;
  return true;
}

bool ParseSwipe(const std::string& text, PointerAction& out) {
  std::string what;
  PointerAction a;
  a.swipe = true;
  if (!SplitTime(text, what, a.at)) return false;
  auto gt = what.find('>');
  if (gt == std::string::npos || !ToPoint(what.substr(0, gt), a.x1, a.y1) || !ToPoint(what.substr(gt + 1), a.x2, a.y2))
    return false;
  out = a;
  return true;
}

bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::string value;
    bool inlineValue = false;
    // Only words that start with "--" are split, so a deep link with = in its query stays whole.
    // The first = counts: "--data-dir=/a=b" has the value "/a=b".
    if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = a.substr(eq + 1);
      a = a.substr(0, eq);
      inlineValue = true;
    }
    const Flag* flag = nullptr;
    for (auto& f : Flags())
      if (a == f.name) flag = &f;
    if (!flag) {
      // A deep link opened with the game ("pintower://...") is handed to the game.
      if (a.find("://") != std::string::npos) {
        out.deepLinks.push_back(a);
        continue;
      }
      error = "unknown option '" + a + "' (try --help)";
      return false;
    }
    // "--editor --stats" leaves the value empty, while "--editor 3" goes on to the next branch.
    // Only "--" marks a flag, so "--editor -5" takes -5 as the value and its parser refuses it.
    if (flag->arg && !inlineValue && flag->optional && (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0)) {
      // Left out: the flag's own default.
    } else if (flag->arg && !inlineValue) {
      if (i + 1 >= argc) {
        error = std::string(flag->name) + " needs " + flag->arg;
        return false;
      }
      // Advancing i keeps the loop from reading the value again as an option. A required value is
      // taken as it stands, even when it starts with "--".
      value = argv[++i];
    }
    if (!flag->apply(out, value)) {
      error = "bad value '" + value + "' for " + flag->name + (flag->arg ? std::string(" ") + flag->arg : "");
      if (flag->accepts) error += std::string(" (") + flag->accepts + ")";
      return false;
    }
  }
  return true;
}

std::string HelpText() {
  std::ostringstream s;
  s << "Usage: pintower [options]\n\nOptions:\n";
  for (auto& f : Flags()) {
    std::string left = std::string("  ") + f.name + (f.arg ? std::string(" ") + f.arg : "");
    s << left;
    // Pads the left part to 26 columns: "  --help" has 8 characters and gets 18 spaces. A longer
    // left part would still be parted from its help by the single space below.
    for (size_t n = left.size(); n < 26; ++n) s << ' ';
    s << ' ' << f.help << "\n";
  }
  return s.str();
}

namespace {
// Pads to at least three digits: 7 gives Lv_007.json and 1000 gives Lv_1000.json. With an empty
// root it returns the bare relative name, which CheckAssets uses.
std::string LevelFile(const std::string& root, int n) {
  char name[64];
  std::snprintf(name, sizeof name, "/LevelsHardData/Lv_%03d.json", n);
  return root + name;
}
}  // namespace

bool CheckAssets(const std::string& root, std::string& error) {
  namespace fs = std::filesystem;
  // With an error_code these queries do not throw; a path that cannot be examined counts as not
  // found.
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    error = "assets folder not found: " + root;
    return false;
  }
  // Two files stand for the whole folder. The message drops the leading slash with substr(1).
  for (const std::string& must : {std::string("/Settings/settings.json"), LevelFile("", 1)})
    if (!fs::is_regular_file(root + must, ec)) {
      error = root + " does not hold the game's assets (no " + must.substr(1) + ")";
      return false;
    }
  return true;
}

int ShippedLevels(const std::string& root) {
  std::error_code ec;
  // Probes upward from level 1 and stops at the first missing file, so levels 1, 2 and 4 count as
  // 2.
  int n = 0;
  while (std::filesystem::is_regular_file(LevelFile(root, n + 1), ec)) ++n;
  return n;
}

bool CheckLevel(const CommandLine& cl, int shipped, std::string& error) {
  // Tests the upper bound only; the --level parser has already refused anything below 1.
  if (cl.level <= shipped) return true;
  error = "there is no level " + std::to_string(cl.level) + ": --level takes 1 to " + std::to_string(shipped);
  return false;
}

bool CheckScreenshot(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(path).parent_path();
  // A bare name such as "shot.png" has no parent path and means the current folder.
  if (folder.empty()) folder = ".";
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    error = "cannot write the screenshot " + path + ": it is a folder";
    return false;
  }
  if (!fs::is_directory(folder, ec)) {
    error = "cannot write the screenshot " + path + ": no folder " + folder.string();
    return false;
  }
  // Existence says nothing about permission, so the system is asked whether this user may write
  // there.
  if (access(folder.c_str(), W_OK) != 0) {
    error = "cannot write the screenshot " + path + ": the folder " + folder.string() + " is not writable";
    return false;
  }
  return true;
}

}  // namespace app
