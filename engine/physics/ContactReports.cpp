// The table of which tagged objects report contacts with which. Looked up on every contact that begins,
// so an empty table costs one branch.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace engine {

namespace {
std::unordered_map<std::string, std::vector<std::string>>& Table() {
  static std::unordered_map<std::string, std::vector<std::string>> table;
  return table;
}

bool Allows(const std::string& from, const std::string& to) {
  auto& t = Table();
  auto it = t.find(from);
  return it == t.end() || std::find(it->second.begin(), it->second.end(), to) != it->second.end();
}
}  // namespace

void Physics2D::SetContactReports(const std::string& tag, const std::vector<std::string>& reportedWith) {
  Table()[tag] = reportedWith;
}

void Physics2D::ClearContactReports() { Table().clear(); }

bool Physics2D::ContactReported(const std::string& tagA, const std::string& tagB) {
  if (Table().empty()) return true;
  return Allows(tagA, tagB) && Allows(tagB, tagA);
}

namespace physics_detail {
bool ContactReported(const GameObject& a, const GameObject& b) {
  if (Table().empty()) return true;
  return Physics2D::ContactReported(a.tag(), b.tag());
}
}  // namespace physics_detail

}  // namespace engine
