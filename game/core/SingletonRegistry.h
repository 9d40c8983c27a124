#pragma once
// Every singleton base registers how to forget its instance. Tests call ResetAll between engines so a
// singleton of one test never leaks into the next.

namespace game {

class SingletonRegistry {
 public:
  using ResetHook = void (*)();
  // Adds the hook once (the same hook twice is kept once).
  static void AddResetHook(ResetHook hook);
  // Forgets every singleton instance: plain singletons are deleted, component singletons unregistered
  // (their scene objects stay where they are).
  static void ResetAll();
};

}  // namespace game
