/*
 * Spells actions and orders as text: the kind's word plus the index, such as "rope1", joined by
 * single spaces in playing order.
 */
#include "tools/levelsolver/SolverAction.h"

namespace tools {

std::string SolverAction::Name() const {
  const char* word = kind == Kind::Pin ? "pin" : kind == Kind::Rope ? "rope" : "slider";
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

}  // namespace tools
