#pragma once
// A picture placed by a level record. The level loader skips records whose template carries this kind
// (IsDecorationTemplate), so decorations only live in authoring scenes. Record: "spt" (sprite record).
#include "engine/core/Object.h"
#include "game/level/ObjectInGame.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class DecorationInGame : public ObjectInGame {
 public:
  engine::Handle<engine::SpriteRenderer> renderer;

  void EnableCollision2D() override {}
  void DisableCollision2D() override {}
  void Awake() override;
  JsonRecord ToJsonData() override;
  void LoadData(const JsonRecord& data) override;

  // Whether a template's root object carries a DecorationInGame (following a root that is itself
  // {"template": path}).
  static bool IsDecorationTemplate(const JsonRecord& tmpl);
};

}  // namespace game
