#include "game/liquids/MetaballParticle.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Pool.h"

namespace game {

namespace {
std::vector<MetaballParticle*>& List() {
  static std::vector<MetaballParticle*> list;
  return list;
}
}  // namespace

const std::vector<MetaballParticle*>& MetaballParticle::Active() { return List(); }

void MetaballParticle::Awake() { GetRef(); }

void MetaballParticle::OnEnable() {
  ++life_;
  enabledAt_ = engine::Time::time();
  Dead = false;  // a particle recycled mid-reaction comes back whole
  activeIndex_ = int(List().size());
  List().push_back(this);
}

MetaballParticle::~MetaballParticle() { Unlist(); }

void MetaballParticle::OnDisable() { Unlist(); }

void MetaballParticle::Unlist() {
  auto& list = List();
  if (activeIndex_ >= 0 && activeIndex_ < int(list.size()) && list[size_t(activeIndex_)] == this) {
    // Swap-remove keeps this O(1) for hundreds of particles.
    MetaballParticle* last = list.back();
    list[size_t(activeIndex_)] = last;
    last->activeIndex_ = activeIndex_;
    list.pop_back();
  }
  activeIndex_ = -1;
}

float MetaballParticle::age() const { return float(engine::Time::time() - enabledAt_); }

void MetaballParticle::Update() {
  if (Dead) return;
  // The body's position is at hand; the transform's world matrix would cost more for hundreds of particles.
  engine::Rigidbody2D* rb = rb2d.Get();
  const float y = rb ? rb->position().y : transform().position().y;
  if ((lifetime > 0 && age() >= lifetime) || y < kFallOutY) {
    RecycleIfLife(life_);
    return;
  }
  // At rest with nothing to wait for: out of the Update walk until the body moves again, so a settled
  // pool costs nothing here.
  if (lifetime <= 0 && rb && rb->IsSleeping()) {
    if (engine::Engine* e = engine::Engine::Current()) {
      rb->ResumeUpdateOnMove(this);
      e->PauseUpdate(this);
    }
  }
}

void MetaballParticle::RecycleIfLife(int life) {
  if (life != life_ || engine::Pool::IsInPool(gameObject())) return;
  engine::Pool::Recycle(gameObject());
}

void MetaballParticle::MarkDead() {
  Dead = true;
  deadAt_ = engine::Time::time();
}

bool MetaballParticle::AliveAtContact() const { return !Dead || deadAt_ == engine::Time::time(); }

void MetaballParticle::HoldIfDead() {
  if (AliveAtContact()) return;
  if (engine::Rigidbody2D* rb = rb2d.Get()) rb->SetBodyType(engine::RigidbodyType2D::Static);
}

void MetaballParticle::MakeDynamic() {
  if (engine::Rigidbody2D* rb = rb2d.Get()) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

}  // namespace game
