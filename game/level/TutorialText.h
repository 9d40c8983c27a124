#pragma once
// A hint written in the level. Record: "txt" (text), "crz" (character size), "fts" (font size). Our text
// mesh has one size, so the two multiply: a line stands characterSize x fontSize / 10 units tall (font
// size 0 counts as 10).
#include <string>

#include "engine/core/Object.h"
#include "game/level/ObjectInGame.h"

namespace engine {
class TextMesh;
}

namespace game {

class TutorialText : public ObjectInGame {
 public:
  static constexpr int kReferenceFontSize = 10;

  engine::Handle<engine::TextMesh> txt;  // found on the same object when not set
  float characterSize = 0.1f;
  int fontSize = kReferenceFontSize;

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;

  // The text mesh's size for these two values.
  static float MeshCharacterSize(float characterSize, int fontSize);

 private:
  void Apply();
};

}  // namespace game
