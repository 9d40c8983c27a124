/*
 * Adds sprite data to the base object's save and load, and tells whether a template leads to a
 * decoration.
 */
#include "game/level/DecorationInGame.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/level/JsonDefined.h"

namespace game {

void DecorationInGame::Awake() {
  if (!renderer) renderer = GetComponent<engine::SpriteRenderer>();
}

JsonRecord DecorationInGame::ToJsonData() {
  // Finds the renderer even if Awake has not run yet; one already set is kept.
  Awake();
  JsonRecord j = ObjectInGame::ToJsonData();
  JsonRecord spr = SaveSpriteRendererData(renderer.Get());
  if (!spr.is_null()) j[JsonDefined::Sprite] = std::move(spr);
  return j;
}

void DecorationInGame::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  Awake();
  LoadSpriteRendererData(renderer.Get(), Get(data, JsonDefined::Sprite));
}

bool DecorationInGame::IsDecorationTemplate(const JsonRecord& tmpl) {
  std::shared_ptr<const JsonRecord> keep;  // holds a nested template while it is read
  const JsonRecord* node = &tmpl;
  // At most eight templates are examined, tmpl included, so one that nests itself ends in false
  // instead of looping forever.
  for (int depth = 0; depth < 8; ++depth) {
    const JsonRecord& comps = Get(*node, "components");
    if (comps.is_array())
      for (const auto& c : comps)
        if (GetText(c, "type") == "DecorationInGame") return true;
    std::string nested = GetText(*node, "template");
    if (nested.empty()) return false;
    // This may free the template node points into; nested is a copy, and node is repointed before
    // its next use.
    keep = engine::Resources::LoadJson(nested);
    if (!keep) return false;
    node = keep.get();
  }
  return false;
}

}  // namespace game
