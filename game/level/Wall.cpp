/*
 * Saves and loads a wall's box and picture on top of the common record, and passes collisions on
 * to what hit it. Load and save both look the parts up first, so neither depends on Awake having
 * run.
 */
#include "game/level/Wall.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/ICollision.h"
#include "game/level/JsonDefined.h"

namespace game {

void Wall::FindParts() {
  // A handle that is already set is kept, so repeated calls change nothing.
  if (!renderer) renderer = GetComponent<engine::SpriteRenderer>();
  if (!box) box = GetComponent<engine::BoxCollider2D>();
}

void Wall::Awake() { FindParts(); }

JsonRecord Wall::ToJsonData() {
  FindParts();
  JsonRecord j = ObjectInGame::ToJsonData();
  if (engine::BoxCollider2D* b = box.Get()) j[JsonDefined::BoxCollider] = SaveBoxData(b);
  JsonRecord spr = SaveSpriteRendererData(renderer.Get());
  // A null sprite record leaves the key out instead of storing a null.
  if (!spr.is_null()) j[JsonDefined::Sprite] = std::move(spr);
  return j;
}

void Wall::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  FindParts();
  if (engine::BoxCollider2D* b = box.Get()) LoadBoxData(b, Get(data, JsonDefined::BoxCollider));
  LoadSpriteRendererData(renderer.Get(), Get(data, JsonDefined::Sprite));
}

void Wall::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // A body with no ICollision to be found is simply ignored.
  if (ICollision* other = FindOnTouched<ICollision>(collision.collider)) other->OnCollision();
}

}  // namespace game
