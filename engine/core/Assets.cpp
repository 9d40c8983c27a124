/*
 * Maps asset names to files under one process-wide root. The root is set on first use and can be
 * replaced by SetRoot; Exists and ReadText both go through Resolve, so a path it refuses counts as
 * missing.
 */
#include "engine/core/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef PT_ASSETS_DIR
#define PT_ASSETS_DIR "assets"
#endif

namespace engine {

namespace {
std::string& RootStorage() {
  static std::string root = [] {
    // Runs once; an empty variable counts as unset.
    const char* env = std::getenv("PT_ASSETS");
    return std::string(env && *env ? env : PT_ASSETS_DIR);
  }();
  return root;
}
}  // namespace

const std::string& Assets::Root() { return RootStorage(); }

void Assets::SetRoot(const std::string& root) {
  std::string r = root;
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  RootStorage() = r;
}

std::string Assets::Resolve(const std::string& path, const std::string& ext) {
  if (path.empty() || path[0] == '/') return {};
  // Compares whole components: "a/../b" is refused, "a..b" is accepted.
  for (auto& part : std::filesystem::path(path))
    if (part == "..") return {};
  return Root() + "/" + path + ext;
}

bool Assets::Exists(const std::string& path, const std::string& ext) {
  std::string full = Resolve(path, ext);
  // With an error code, a failed query answers false instead of throwing.
  std::error_code ec;
  return !full.empty() && std::filesystem::is_regular_file(full, ec);
}

bool Assets::ReadText(const std::string& path, const std::string& ext, std::string& out) {
  std::string full = Resolve(path, ext);
  if (full.empty()) return false;
  std::ifstream in(full, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  // out is assigned only here, so earlier failures leave it untouched.
  out = ss.str();
  return true;
}

}  // namespace engine
