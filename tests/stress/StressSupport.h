#pragma once
// What the crash and soak tests share: the winning and losing orders of the shipped levels as the level
// solver finds them now (levels change; their orders are never written down here), and the scripted run
// through the menus built from them.
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace stresstest {

struct Orders {
  std::string win, lose;  // "pin0 pin1"; lose empty when the solver found no losing order
};

inline std::string BinaryDir() { return PT_BINARY_DIR; }
inline std::string Pintower() { return BinaryDir() + "/app/pintower"; }

// Level number -> orders, from `levelsolver --first`. Empty on failure.
inline std::map<int, Orders> SolveLevels(const std::string& levels = "") {
  std::map<int, Orders> out;
  const std::string cmd = BinaryDir() + "/tools/levelsolver/levelsolver --first " + levels + " 2>/dev/null";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return out;
  static const std::regex line(R"(Lv_0*(\d+): win ([^(|]*?) \([^|]*\| lose ([^(|]*?)(?: \(|\s*\|))");
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p)) {
    std::smatch m;
    const std::string s(buf);
    if (!std::regex_search(s, m, line)) continue;
    Orders o{m[2].str(), m[3].str() == "-" ? "" : m[3].str()};
    if (o.win.empty() || o.win == "-") continue;
    out[std::stoi(m[1].str())] = o;
  }
  ::pclose(p);
  return out;
}

// Settings for quick, always-filled simulated advertisements.
inline std::string QuickAdsSettings() {
  return "{\"ads.network.loadDelaySeconds\": 0.2, \"ads.network.fillRate\": 1,"
         " \"ads.network.interstitialCloseSeconds\": 1, \"ads.network.rewardedSeconds\": 2}\n";
}

}  // namespace stresstest
