#pragma once
// Hooks the panel manager into the level manager's connection points (home panel, menu lock, rating
// request). Called once at boot; a hook already set is kept.
namespace game {

class UiLinks {
 public:
  static void Connect();
};

}  // namespace game
