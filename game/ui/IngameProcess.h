#pragma once
// One stage slot of the in-level bar's five-level strip: a bordered circle with the goal icon of that
// level, a fill and a check mark once the stage is behind the player, and a marker on reached stages.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class IngameProcess : public engine::Component {
 public:
  engine::Handle<engine::Image> imgBorder;
  engine::Handle<engine::Image> imgTarget;
  engine::Handle<engine::Image> process;  // the connector towards the next stage
  engine::Handle<engine::Image> circle;   // the fill behind the icon
  engine::Handle<engine::GameObject> currentLevel;
  engine::Handle<engine::GameObject> Tick;
  std::string finishBorder;  // sprite path of the reached border

  void SetFinish(bool isFinish);
  void SetCurrent(bool isGolden);
  // An empty sprite (a goal with no icon) hides the icon rather than drawing a blank square.
  void SetTarget(const std::string& spr);

  void Awake() override;

 private:
  void NoteOwnBorder();
  void SetBorder(bool reached);

  std::string ownBorder;
  bool noted = false;
};

}  // namespace game
