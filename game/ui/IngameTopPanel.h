#pragma once
// The in-level top bar: the level caption, the strip of the five levels of the current block, and the
// replay and home buttons.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class IngameProcess;
class RippleButton;

class IngameTopPanel : public engine::Component {
 public:
  static constexpr const char* kHomeTemplate = "Prefabs/UI/HomePanel/HomePanel";

  engine::Handle<engine::GameObject> topbar;  // the row of stage slots
  std::vector<engine::Handle<IngameProcess>> process;
  engine::Handle<engine::Text> txtLevel;
  engine::Handle<RippleButton> replayButton;
  engine::Handle<RippleButton> homeButton;

  // Fills the strip for the block holding `level` (an index) and the caption "Level {level + 1}".
  void LoadTopBar(int level);
  void Replay();
  // Leaves the level for the home panel. Does nothing while the home cannot be shown.
  void Home();
  // The home panel has a template and the panel manager's link to it is connected.
  static bool HomeAvailable();

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void RefreshHomeButton();
  bool hooked = false;
};

}  // namespace game
