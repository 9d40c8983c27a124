#pragma once
// Scene paths by name. Scene switches use build indices; these names are kept for the menus.
namespace game {

struct SceneDefined {
  struct Name {
    static constexpr const char* ScenePath = "Game/Scenes/";
    static constexpr const char* Logo = "Game/Scenes/Logo";
    static constexpr const char* Home = "Game/Scenes/Home";
    static constexpr const char* Game = "Game/Scenes/CreationScene";
  };
};

}  // namespace game
