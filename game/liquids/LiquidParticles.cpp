/*
 * Gives pooled liquid particles their random start values and their reactions. Live water cools
 * what it touches and live magma burns it. A particle that is burnt or cooled marks itself dead,
 * spawns a stone and is recycled after a delay through a ticket. Frost and gas have no contact
 * reactions here, only varied physics.
 */
#include "game/liquids/LiquidParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/GameTag.h"
#include "game/liquids/LiquidReactions.h"

namespace game {

namespace liquid {
// Moves the object by up to 0.1 on each axis, so particles placed at one point don't sit exactly
// on top of each other.
void Jitter(engine::GameObject* go) {
  engine::Random& r = engine::Random::Main();
  const float dx = r.Range(-0.1f, 0.1f), dy = r.Range(-0.1f, 0.1f);
  go->transform().SetLocalPosition(go->transform().localPosition() + engine::Vec3{dx, dy, 0});
}
}  // namespace liquid

// ---- water ----

void MetaballParticleClassWater::Start() {
  liquid::PrewarmPool(stone);
  liquid::Jitter(gameObject());
}

void MetaballParticleClassWater::OnDisable() {
  MetaballParticle::OnDisable();
  MakeDynamic();
}

void MetaballParticleClassWater::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!AliveAtContact()) {
    HoldIfDead();
    return;
  }
  engine::GameObject* other = collision.gameObject;
  if (!other || other->CompareTag(GameTag::Water) || other->CompareTag(GameTag::Coin)) return;
  if (ICool* cool = other->GetComponent<ICool>()) cool->OnCool();
}

void MetaballParticleClassWater::OnInstantiate() {
  if (Dead) return;
  // Marked before the stone is spawned, so a second burn in the same step returns at the check
  // above.
  MarkDead();
  liquid::SpawnPooled(stone, transform().position() + liquid::StoneOffset(), liquid::kParticleStoneScale);
  const liquid::Ticket t = liquid::TakeTicket(this, life());
  liquid::LevelDelay(liquid::kRecycleDelay, [t] {
    auto* w = static_cast<MetaballParticleClassWater*>(liquid::Redeem(t));
    // RecycleIfLife gets the life number too, but the lines after it would clear Dead on a
    // particle already in a new life, so the check is needed here as well.
    if (!w || w->life() != t.life) return;  // gone, or already out again in a new life
    w->RecycleIfLife(t.life);
    // Water clears its flag here, while magma does so in OnEnable.
    w->Dead = false;
    w->MakeDynamic();
  });
}

// ---- magma ----

void MetaballParticleClassMagma::Start() {
  liquid::PrewarmPool(stone);
  liquid::Jitter(gameObject());
}

void MetaballParticleClassMagma::OnEnable() {
  MetaballParticle::OnEnable();
  Dead = false;
  MakeDynamic();
  // The smoke is a child and its handle is kept, so enabling the particle again doesn't add a
  // second one while the first exists.
  if (!smoke_ && !smoke.empty()) {
    smoke_ = liquid::SpawnPooled(smoke, transform().position(), 1, gameObject());
    if (engine::GameObject* s = smoke_.Get()) s->transform().SetLocalPosition({0, 0, 0});
  }
}

void MetaballParticleClassMagma::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!AliveAtContact()) {
    HoldIfDead();
    return;
  }
  engine::GameObject* other = collision.gameObject;
  if (!other || other->CompareTag(GameTag::Magma)) return;
  IBurn* burnable = other->GetComponentInChildren<IBurn>();
  if (!burnable) return;
  liquid::PlayMagmaCollision();
  // Read before OnBurn, which may change or remove the other object.
  const bool leavesBurn = other->CompareTag(GameTag::Water) || other->CompareTag(GameTag::Stone);
  burnable->OnBurn();
  // Only about one burn in ten leaves the effect, whereas the magma sensor tries to spawn it each
  // time.
  if (leavesBurn && engine::Random::Main().Range(0.0f, 100.0f) < 10.0f)
    if (engine::GameObject* fx = liquid::SpawnPooled(burn, transform().position(), 1))
      liquid::RecycleLater(fx, liquid::kParticleBurnLife);
}

void MetaballParticleClassMagma::OnCool() {
  if (Dead) return;
  MarkDead();
  liquid::PlayMagmaCollision();
  liquid::SpawnPooled(stone, transform().position() + liquid::StoneOffset(), liquid::kParticleStoneScale);
  const liquid::Ticket t = liquid::TakeTicket(this, life());
  liquid::LevelDelay(liquid::kRecycleDelay, [t] {
    if (auto* m = static_cast<MetaballParticleClassMagma*>(liquid::Redeem(t))) m->RecycleIfLife(t.life);
  });
}

// ---- frost and gas ----

void MetaballParticleClassFrost::Start() {
  // A tiny gravity share makes frost sink slowly, each particle at its own pace.
  if (engine::Rigidbody2D* rb = rb2d.Get()) rb->SetGravityScale(engine::Random::Main().Range(0.01f, 0.05f));
  liquid::Jitter(gameObject());
}

void MetaballParticleClassGas::Start() {
  engine::Random& r = engine::Random::Main();
  if (engine::Rigidbody2D* rb = rb2d.Get()) {
    // Automatic mass goes off first, so that the random mass set below is the one that counts.
    rb->SetUseAutoMass(false);
    rb->SetGravityScale(r.Range(minGravity, maxGravity));
    rb->SetAngularDrag(r.Range(minAngularDrag, maxAngularDrag));
    rb->SetMass(r.Range(minMass, maxMass));
    rb->SetDrag(r.Range(minLinearDrag, maxLinearDrag));
  }
  liquid::Jitter(gameObject());
}

}  // namespace game
