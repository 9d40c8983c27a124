/*
 * Checks an address, then passes it either to an installed hook or to a newly started xdg-open
 * process. The hook is shared by all callers behind one mutex, and the address check comes first,
 * so a hook never sees a refused address.
 */
#include "engine/net/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/Url.h"

extern char** environ;

namespace engine {

namespace {

constexpr const char* kTag = "[Browser] ";

std::mutex& HookMutex() {
  static std::mutex m;
  return m;
}
Browser::Hook& TheHook() {
  static Browser::Hook hook;
  return hook;
}

bool Acceptable(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

}  // namespace

Browser::Hook Browser::SetOpenHook(Hook hook) {
  std::lock_guard lock(HookMutex());
  Hook previous = std::move(TheHook());
  TheHook() = std::move(hook);
  return previous;
}

bool Browser::Open(const std::string& url) {
  if (!Acceptable(url)) {
    Log::Warning(std::string(kTag) + "refused an address that is not plain http(s): " + Url::ForLog(url));
    return false;
  }
  Hook hook;
  {
    std::lock_guard lock(HookMutex());
    // Copied out so that the hook runs without the lock and may itself call SetOpenHook.
    hook = TheHook();
  }
  Log::Info(std::string(kTag) + "opening " + Url::ForLog(url));
  if (hook) return hook(url);

  std::string program = "xdg-open";
  std::string arg = url;
  // argv needs writable char pointers, hence the local string copies.
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Warning(std::string(kTag) + "could not start xdg-open (error " + std::to_string(rc) + ")");
    return false;
  }
  // Reap it so it leaves no zombie; xdg-open returns as soon as the browser has the address.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace engine
