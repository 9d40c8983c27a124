#pragma once
// A plain body a character's size for level tests: what traps, treasure and weapons act on, without a
// character's own behaviour. With `meetArea` it gets a trigger child a little wider than its body, as
// characters have.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/LevelLayers.h"

namespace pttest {

inline engine::GameObject* StandIn(engine::Vec2 at, const std::string& tag, bool dynamic, bool meetArea) {
  engine::GameObject* go = engine::GameObject::Create("StandIn");
  go->SetTag(tag);
  go->SetLayer(game::LevelLayers::Character);
  go->transform().SetPosition({at.x, at.y, 0});
  go->AddComponent<engine::Rigidbody2D>()->SetBodyType(dynamic ? engine::RigidbodyType2D::Dynamic
                                                                : engine::RigidbodyType2D::Kinematic);
  go->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 1.0f});
  if (meetArea) {
    engine::GameObject* area = engine::GameObject::Create("Meet", go);
    area->SetLayer(game::LevelLayers::Hitbox);
    auto* trigger = area->AddComponent<engine::BoxCollider2D>();
    trigger->SetSize({0.8f, 0.9f});
    trigger->SetIsTrigger(true);
  }
  return go;
}

}  // namespace pttest
