#include "tools/levelsolver/SolverAction.h"

#include <cstdio>
#include <sstream>

namespace tools {

std::string SolverAction::Name() const {
  if (kind == Kind::Wait) return "wait";
  if (kind == Kind::Seed) return "seed" + std::to_string(index);
  if (kind == Kind::Gap) return "gap" + std::to_string(index);
  const char* word = kind == Kind::Pin ? "pin" : kind == Kind::Rope ? "rope" : kind == Kind::Slider ? "slider" : "fan";
  return word + std::to_string(index);
}

std::string OrderName(const std::vector<SolverAction>& order) {
  if (order.empty()) return "(nothing)";
  std::string out;
  for (const SolverAction& a : order) {
    if (!out.empty()) out += ' ';
    out += a.Name();
  }
  return out;
}

bool ParseOrder(const std::string& text, std::vector<SolverAction>& order) {
  order.clear();
  if (text == "(nothing)") return true;
  std::istringstream words(text);
  static const std::pair<const char*, SolverAction::Kind> kinds[] = {{"pin", SolverAction::Kind::Pin},
                                                                     {"rope", SolverAction::Kind::Rope},
                                                                     {"slider", SolverAction::Kind::Slider},
                                                                     {"fan", SolverAction::Kind::Fan}};
  for (std::string word; words >> word;) {
    bool found = false;
    for (const auto& [name, kind] : kinds) {
      const std::string prefix = name;
      if (word.size() <= prefix.size() || word.compare(0, prefix.size(), prefix) != 0) continue;
      const std::string digits = word.substr(prefix.size());
      if (digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
      order.push_back({kind, std::stoi(digits)});
      found = true;
      break;
    }
    if (!found) {
      order.clear();
      return false;
    }
  }
  return true;
}

// Three decimals: a thousandth of a unit lands on the same tool, and a thousandth of a second within
// the same 1/60 s frame.
std::string TapArgument(float x, float y, double seconds) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "--tap %.3f,%.3f@%.3f", x, y, seconds);
  return buf;
}

std::string SwipeArgument(float x1, float y1, float x2, float y2, double seconds) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "--swipe '%.3f,%.3f>%.3f,%.3f@%.3f'", x1, y1, x2, y2, seconds);
  return buf;
}

}  // namespace tools
