/*
 * Spawns an effect from the pool, starts its particle systems and schedules its return after
 * kLife. PlayOn works out the place and parent for a kill, then relies on Play for the rest.
 */
#include "game/characters/HitEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Pool.h"

namespace game {

engine::GameObject* HitEffect::Play(const std::string& templatePath, engine::Vec3 position,
                                     engine::GameObject* parent) {
  if (templatePath.empty()) return nullptr;
  engine::GameObject* fx = engine::Pool::Spawn(templatePath, position, {}, parent);
  if (!fx) return nullptr;
  for (engine::ParticleSystem* ps : fx->GetComponentsInChildren<engine::ParticleSystem>()) ps->Play();
  // Recycling kills this call, so an effect that goes back on its own is never recycled twice.
  engine::Handle<engine::GameObject> keep(fx);
  // The call holds a handle, not a raw pointer, so an effect destroyed earlier reads as null and
  // is skipped.
  engine::Tweens::DelayedCall(kLife, [keep] {
    if (engine::GameObject* g = keep.Get()) engine::Pool::Recycle(g);
  }).SetTarget(fx);
  return fx;
}

// A victim at (2, 1, 0) gets its effect at (2, 1.5, -1). An attacker without a parent gives the
// effect none either.
engine::GameObject* HitEffect::PlayOn(const std::string& templatePath, const engine::Component& attacker,
                                      const engine::Component& victim) {
  engine::Transform* parent = attacker.transform().parent();
  return Play(templatePath, victim.transform().position() + kAboveVictim, parent ? parent->gameObject() : nullptr);
}

}  // namespace game
