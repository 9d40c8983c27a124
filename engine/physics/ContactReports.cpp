// The tag pairs whose contacts are not reported. Looked up on every contact that begins, so an empty table
// costs one branch and a full one a short search with no allocation.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace engine {

namespace {
// Each silent pair is stored under both tags.
std::unordered_map<std::string, std::vector<std::string>>& Silent() {
  static std::unordered_map<std::string, std::vector<std::string>> table;
  return table;
}

void Set(const std::string& from, const std::string& to, bool reported) {
  auto& list = Silent()[from];
  auto it = std::find(list.begin(), list.end(), to);
  if (!reported && it == list.end()) list.push_back(to);
  if (reported && it != list.end()) list.erase(it);
  if (list.empty()) Silent().erase(from);
}
}  // namespace

void Physics2D::SetContactReported(const std::string& tagA, const std::string& tagB, bool reported) {
  Set(tagA, tagB, reported);
  Set(tagB, tagA, reported);
}

void Physics2D::ClearContactReports() { Silent().clear(); }

bool Physics2D::ContactReported(const std::string& tagA, const std::string& tagB) {
  auto& t = Silent();
  if (t.empty()) return true;
  auto it = t.find(tagA);
  return it == t.end() || std::find(it->second.begin(), it->second.end(), tagB) == it->second.end();
}

namespace physics_detail {
bool ContactReported(const GameObject& a, const GameObject& b) {
  if (Silent().empty()) return true;
  return Physics2D::ContactReported(a.tag(), b.tag());
}
}  // namespace physics_detail

}  // namespace engine
