/*
 * Runs one particle through its states and settles what a contact does to it. Awake starts an
 * unset particle as water, SetState swaps gravity and picture, and Update stretches that picture.
 * A contact either begins a stone reaction in TurnToStone or is passed to the other object's
 * ICollision.
 */
#include "game/liquids/DynamicParticleConfig.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "game/level/GameTag.h"
#include "game/liquids/LiquidReactions.h"

namespace game {

void DynamicParticleConfig::Awake() {
  if (!Rib) Rib = GetComponent<engine::Rigidbody2D>();
  if (!Col) Col = GetComponent<engine::CircleCollider2D>();
  // A particle given a state beforehand keeps its own gravity and pictures, because SetState is
  // not run for it.
  if (currentState == STATES::NONE) SetState(STATES::WATER);
}

void DynamicParticleConfig::SetState(STATES s) {
  if (s == currentState) return;
  engine::Rigidbody2D* rb = Rib.Get();
  switch (s) {
    case STATES::WATER: if (rb) rb->SetGravityScale(1); break;
    case STATES::GAS: if (rb) rb->SetGravityScale(2); break;
    case STATES::LAVA: if (rb) rb->SetGravityScale(0.3f); break;
    case STATES::STONE:
      if (rb) rb->SetGravityScale(2);
      particleLifeTime *= 0.5f;
      break;
    case STATES::NONE:
      // NONE means removal: it returns before currentState changes, so the old state stays
      // readable until the object is gone.
      engine::Destroy(gameObject());
      return;
  }
  currentState = s;
  startTime = engine::Time::time();
  if (rb) rb->SetVelocity({0, 0});
  const size_t i = size_t(s);
  // The state's number is the picture's index: LAVA (2) shows particleImages[2] and hides the
  // rest. With a shorter list currentImage ends up empty and Update skips the stretch.
  for (size_t k = 0; k < particleImages.size(); ++k)
    if (engine::GameObject* img = particleImages[k].Get()) img->SetActive(k == i);
  currentImage = i < particleImages.size() ? particleImages[i] : engine::Handle<engine::GameObject>();
}

void DynamicParticleConfig::Update() {
  if (currentState == STATES::NONE) return;
  engine::GameObject* img = currentImage.Get();
  engine::Rigidbody2D* rb = Rib.Get();
  if (!img || !rb) return;
  // Fast particles look stretched.
  img->transform().SetLocalScale({1 + std::fabs(rb->velocity().x) / 30.0f, 1, 1});
}

// Flags and colliders change at once, but the swap for a stone waits kReactionDelay, so neither
// particle can react again in between.
void DynamicParticleConfig::TurnToStone(engine::Vec3 at, DynamicParticleConfig* partner) {
  hadCollision = true;
  if (engine::CircleCollider2D* c = Col.Get()) c->SetEnabled(false);
  // Handles, not pointers: either object may be destroyed by something else before the delay ends.
  engine::Handle<engine::GameObject> self(gameObject()), other;
  if (partner) {
    partner->hadCollision = true;
    if (engine::CircleCollider2D* c = partner->Col.Get()) c->SetEnabled(false);
    other = engine::Handle<engine::GameObject>(partner->gameObject());
  }
  const std::string path = stone;
  liquid::LevelDelay(kReactionDelay, [self, other, at, path] {
    if (!path.empty())
      if (engine::GameObject* s = engine::Resources::Instantiate(path, at, {}, liquid::LevelRoot()))
        s->transform().SetLocalScale({kStoneScale, kStoneScale, 1});
    if (engine::GameObject* g = self.Get()) engine::Destroy(g);
    if (engine::GameObject* g = other.Get()) engine::Destroy(g);
  });
}

void DynamicParticleConfig::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* b = collision.gameObject;
  if (!b) return;
  if (!hadCollision) {
    // The position seen at the touch, not where the particle is when the stone appears.
    const engine::Vec3 at = transform().position();
    auto* other = b->GetComponent<DynamicParticleConfig>();
    // Only the lava side starts this. If the water's callback comes first it falls through to the
    // lava's empty OnCollision, and the lava's own callback still makes the stone.
    if (currentState == STATES::LAVA && other && !other->hadCollision && other->currentState == STATES::WATER) {
      TurnToStone(at, other);
      return;
    }
    if (b->CompareTag(GameTag::Stone)) {
      TurnToStone(at + liquid::StoneOffset(), nullptr);
      return;
    }
  }
  if (ICollision* c = b->GetComponent<ICollision>()) c->OnCollision();
}

}  // namespace game
