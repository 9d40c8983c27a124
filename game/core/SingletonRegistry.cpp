#include "game/core/SingletonRegistry.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {
std::vector<SingletonRegistry::ResetHook>& Hooks() {
  static std::vector<SingletonRegistry::ResetHook> hooks;
  return hooks;
}
}  // namespace

void SingletonRegistry::AddResetHook(ResetHook hook) {
  auto& hooks = Hooks();
  if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void SingletonRegistry::ResetAll() {
  // A reset may create or register more singletons (a destructor reaching Instance): walk a copy.
  auto hooks = Hooks();
  for (auto hook : hooks) hook();
}

}  // namespace game
