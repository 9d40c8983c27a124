/*
 * Passes physics contacts on to whatever was touched, as OnHit where the contact is deadly and as
 * OnCollision where it is only a bump. The saw, the spike's trigger and the spike ball hit on any
 * contact with a body, while the spike's solid box, the barbell and the rock first ask how they
 * were moving. That answer rests partly on step_, which FixedUpdate fills before the contacts of
 * the step arrive. Spike and Rock also save and load record keys of their own.
 */
#include "game/hazards/ContactHazards.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Logs.h"
#include "game/hazards/HazardRecord.h"
#include "game/level/GameTag.h"
#include "game/level/ICollision.h"
#include "game/level/IHit.h"
#include "game/level/JsonDefined.h"

namespace game {

namespace {

// Needs an attached body, so plain scenery never receives a hit through here.
template <class I>
I* OnBodyOf(engine::Collider2D* c) {
  if (!c || !c->attachedRigidbody()) return nullptr;
  return ObjectInGame::FindOnTouched<I>(c);
}

}  // namespace

// Without a body the velocity is zero, which reads as not falling.
void StepVelocity::Record(const engine::Rigidbody2D* rb) { velocity = rb ? rb->velocity() : engine::Vec2{}; }

// ---- saw ----

void Saw::Start() {
  if (!(TimeHalfRound > 0)) TimeHalfRound = 0.6f;
  float z = std::fmod(transform().localEulerAngles().z, 360.0f);
  if (z < 0) z += 360;
  engine::Transform& tr = transform();
  tr.SetLocalEulerAngles({tr.localEulerAngles().x, tr.localEulerAngles().y, z});
  // Starting at 90, the first loop ends at -89 and, as Incremental adds the same turn again, the
  // second at -268.
  spin_ = engine::Tweens::To([&tr] { return tr.localEulerAngles().z; },
                             [&tr](float a) {
                               engine::Vec3 e = tr.localEulerAngles();
                               tr.SetLocalEulerAngles({e.x, e.y, a});
                             },
                             z - 179.0f, TimeHalfRound)
              .SetEase(engine::Ease::Linear)
              .SetLoops(-1, engine::LoopType::Incremental)
              .SetTarget(gameObject());
}

void Saw::OnTriggerEnter2D(engine::Collider2D* other) {
  if (IHit* h = OnBodyOf<IHit>(other)) h->OnHit();
}

// ---- spike ----

void Spike::Awake() {
  GetRef();
  if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider2D>();
  if (!sprRenderer) sprRenderer = GetComponent<engine::SpriteRenderer>();
  defaultGravityScale = rb2d ? rb2d->gravityScale() : 0.0f;
}

JsonRecord Spike::ToJsonData() {
  JsonRecord j = ObjectInGame::ToJsonData();
  if (auto* b = boxCollider.Get()) j[JsonDefined::BoxCollider] = SaveBoxData(b);
  if (auto* b = subBox.Get()) j[JsonDefined::SecondBoxCollider] = SaveBoxData(b);
  JsonRecord spr = SaveSpriteRendererData(sprRenderer.Get());
  if (!spr.is_null()) j[JsonDefined::Sprite] = std::move(spr);
  return j;
}

void Spike::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  if (!Get(data, JsonDefined::BoxCollider).is_null()) LoadBoxData(boxCollider.Get(), Get(data, JsonDefined::BoxCollider));
  if (!Get(data, JsonDefined::SecondBoxCollider).is_null()) LoadBoxData(subBox.Get(), Get(data, JsonDefined::SecondBoxCollider));
  if (!Get(data, JsonDefined::Sprite).is_null()) LoadSpriteRendererData(sprRenderer.Get(), Get(data, JsonDefined::Sprite));
}

void Spike::OnTriggerEnter2D(engine::Collider2D* other) {
  if (IHit* h = OnBodyOf<IHit>(other)) h->OnHit();
}

// The falling spike's solid box lands on a character: as deadly as its points.
void Spike::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // A spike that fell at -3 and has already stopped still counts, because step_ kept the speed
  // from before the landing.
  if (!step_.MovingDown() && !IsMoveDown()) return;
  if (IHit* h = OnBodyOf<IHit>(collision.collider)) h->OnHit();
}

void Spike::SetGravityScale(float gravity) {
  if (rb2d) rb2d->SetGravityScale(gravity);
}

// A kinematic or static body ignores gravity, so the type changes along with the scale. The
// activation is reported even when there is no body.
void Spike::SetDefaultGravityScale() {
  if (rb2d) {
    rb2d->SetGravityScale(1);
    rb2d->SetBodyType(engine::RigidbodyType2D::Dynamic);
  }
  ActiveObject();
}

// ---- spike ball, barbell, rock ----

void SpikeBall::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (IHit* h = OnBodyOf<IHit>(collision.collider)) h->OnHit();
}

void Barbell::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.rigidbody) return;
  // While falling only IHit is tried, so a thing that has just ICollision gets no bump then.
  if (step_.MovingDown() || IsMoveDown()) {
    if (IHit* h = FindOnTouched<IHit>(collision.collider)) h->OnHit();
  } else if (ICollision* c = FindOnTouched<ICollision>(collision.collider)) {
    c->OnCollision();
  }
}

JsonRecord Rock::ToJsonData() {
  JsonRecord j = ObjectInGame::ToJsonData();
  if (rb2d) j["mas"] = NumberText(rb2d->mass());
  return j;
}

void Rock::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  GetRef();
  bool present = false;
  double m = HazardRecord::Raw(data, "mas", present);
  if (!present) return;
  if (!std::isfinite(m) || m <= 0) {
    Logs::LogWarning("[Rock] \"mas\" " + Get(data, "mas").dump() + " is no mass; keeping the template's");
    return;
  }
  if (rb2d) {
    // Auto mass goes off first so that the recorded mass is the one that holds.
    rb2d->SetUseAutoMass(false);
    rb2d->SetMass(float(m));
  }
}

// Sideways motion or falling counts, now or at the start of the step; a rock going straight up,
// such as (0, 2) both times, does not.
bool Rock::Moving() const {
  if (!rb2d) return false;
  engine::Vec2 now = rb2d->velocity();
  engine::Vec2 before = step_.velocity;
  return now.y < 0 || now.x != 0 || before.y < 0 || before.x != 0;
}

void Rock::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.rigidbody) return;
  if (collision.gameObject && collision.gameObject->CompareTag(GameTag::Stone)) return;
  if (Moving()) {
    // A body falling at -2 is past the -1.5 limit and is spared, and so is a contact whose
    // relative y speed is under 0.01. Returning here also skips the bump.
    if (collision.rigidbody->velocity().y < kFallingOther || collision.relativeVelocity.y < 0.01f) return;
    if (IHit* h = FindOnTouched<IHit>(collision.collider)) h->OnHit();
  } else if (ICollision* c = FindOnTouched<ICollision>(collision.collider)) {
    c->OnCollision();
  }
}

}  // namespace game
