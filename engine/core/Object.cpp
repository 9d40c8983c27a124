#include "engine/core/Object.h"

#include <atomic>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<int>(0)) {}
Object::~Object() = default;

std::string FullTypeName(const std::type_info& t) {
  int status = 0;
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : t.name();
  std::free(d);
  return out;
}

std::string ShortTypeName(const std::type_info& t) {
  std::string full = FullTypeName(t);
  // Drop template arguments' namespaces are kept; only strip the leading scope of the type itself.
  size_t angle = full.find('<');
  std::string head = full.substr(0, angle);
  size_t colon = head.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace engine
