#include "tools/levelsolver/SolverAction.h"

#include <cstdio>

namespace tools {

std::string SolverAction::Name() const {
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
