/*
 * Chooses the data folder and makes sure it exists. One candidate is formed, from XDG_DATA_HOME or
 * else the home directory, and taken only if it can be created and written; otherwise a temp
 * folder is used.
 */
#include "engine/platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

bool Usable(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // Creating files in a directory needs both write and search permission.
  return !ec && fs::is_directory(dir, ec) && access(dir.c_str(), W_OK | X_OK) == 0;
}

std::string HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // Without HOME, the user database still knows the home directory.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

}  // namespace

std::string DefaultDataDir() {
  // The base directory spec says relative values are to be ignored.
  fs::path dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    dir = fs::path(xdg) / "pintower";
  else if (std::string home = HomeDir(); !home.empty())
    dir = fs::path(home) / ".local" / "share" / "pintower";
  if (!dir.empty() && Usable(dir)) return dir.string();

  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  if (ec) tmp = "/tmp";
  // The user id keeps the folders of different users apart in a shared temp directory.
  fs::path fallback = tmp / ("pintower-" + std::to_string(getuid()));
  Log::Error("[Paths] cannot use the data folder '" + dir.string() + "'; using " + fallback.string() +
             " (data there may not survive a reboot)");
  Usable(fallback);
  return fallback.string();
}

}  // namespace engine
