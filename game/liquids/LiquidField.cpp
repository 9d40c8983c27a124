/*
 * Rebuilds the renderer's circle list from nothing on each LateUpdate, first from the active
 * particles, then from the active drops. Ensure keeps the field behind a static handle, so
 * repeated calls share one object.
 */
#include "game/liquids/LiquidField.h"

#include "engine/core/GameObject.h"
#include "engine/render/MetaballRenderer.h"
#include "game/liquids/LiquidDrop.h"
#include "game/liquids/LiquidLook.h"
#include "game/liquids/MetaballParticle.h"

namespace game {

namespace {
// A handle, so a destroyed field reads as empty and the next Ensure builds a new one.
engine::Handle<LiquidField>& Current() {
  static engine::Handle<LiquidField> field;
  return field;
}
}  // namespace

LiquidField* LiquidField::Ensure() {
  if (LiquidField* f = Current().Get()) return f;
  engine::GameObject* go = engine::GameObject::Create("[Liquids]");
  auto* mb = go->AddComponent<engine::MetaballRenderer>();
  mb->styles = LiquidStyles();
  mb->sortingOrder = 5;
  LiquidField* f = go->AddComponent<LiquidField>();
  Current() = engine::Handle<LiquidField>(f);
  return f;
}

engine::MetaballRenderer* LiquidField::renderer() const { return GetComponent<engine::MetaballRenderer>(); }

void LiquidField::LateUpdate() {
  engine::MetaballRenderer* mb = renderer();
  if (!mb) return;
  mb->circles.clear();
  for (const MetaballParticle* p : MetaballParticle::Active()) {
    if (!p->isActiveAndEnabled()) continue;
    const engine::Vec3 at = p->transform().position();
    const engine::Vec3 scale = p->transform().lossyScale();
    // Particles use the x scale alone (radius 0.1 at x scale -2 gives 0.2), while drops take their
    // larger axis.
    mb->circles.push_back({{at.x, at.y}, p->radius * std::abs(scale.x), int(p->kind)});
  }
  // Drops are circles of the same field: one alone is a round blob, one touching a pool joins it.
  for (const LiquidDrop* d : LiquidDrop::Active()) {
    if (!d->isActiveAndEnabled()) continue;
    mb->circles.push_back({d->Center(), d->WorldRadius(), d->kind});
  }
}

}  // namespace game
