#pragma once
// The developer panel's actions (its buttons call these; no player menu opens it).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class InputField;
}

namespace game {

class HackMode : public engine::Component {
 public:
  engine::Handle<engine::InputField> input;  // the level number for LoadLevel

  void AddCoin();
  // Loads the level typed in `input` (its number, from 1); other text is logged and ignored.
  void LoadLevel();
  void ReverseLevel();
  void ReloadLevel();
  void NextLevel();
  void FullHeart();
};

}  // namespace game
