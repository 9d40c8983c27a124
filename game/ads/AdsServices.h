#pragma once
// Puts the advertising services in place at boot: one kept-alive "AdsServices" object carrying the
// controller, the adapter and the desktop network, the facade's settings, and the hooks that the logo
// scene and the level manager leave open for the facade. Hooks already set by someone else are kept.
namespace engine {
class GameObject;
}

namespace game {

class AdsServices {
 public:
  static void Connect();
  // The services object (made when missing).
  static engine::GameObject* EnsureServices();
};

}  // namespace game
