/*
 * Arms itself after a delay, watches contacts and goes off at most once. OnCollisionEnter2D passes
 * a hit or a bump to the body it meets and calls Explode when the knock is hard; OnHit and
 * OnCollision lead to Explode too. Explode hides the mine, spawns the burst and ends in Blast,
 * which throws the bodies around and then notifies those no wall shields.
 */
#include "game/hazards/Mine.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Pool.h"
#include "game/core/Logs.h"
#include "game/hazards/HazardRecord.h"
#include "game/level/IExplosion.h"
#include "game/level/JsonDefined.h"

namespace game {

void Mine::Awake() {
  GetRef();
  // A handle and not `this`, as the mine may be destroyed before the delay ends.
  engine::Handle<Mine> self(this);
  engine::Tweens::DelayedCall(kArmSeconds, [self] {
    if (Mine* m = self.Get()) m->canExplosive = true;
  }, true).SetTarget(gameObject());
}

JsonRecord Mine::ToJsonData() {
  JsonRecord j = ObjectInGame::ToJsonData();
  j[JsonDefined::BlastRadius] = NumberText(blastRadius);
  j[JsonDefined::BlastForce] = NumberText(blastForce);
  j[JsonDefined::LayerBlock] = NumberText(int(layerBlock));
  return j;
}

void Mine::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  blastRadius = HazardRecord::NonNegative(data, JsonDefined::BlastRadius, blastRadius, 2, "Mine");
  blastForce = HazardRecord::NonNegative(data, JsonDefined::BlastForce, blastForce, 2, "Mine");
  // Without the key the present mask stays; a written 0 does replace it and turns shielding off.
  if (!Get(data, JsonDefined::LayerBlock).is_null()) layerBlock = uint32_t(GetInt(data, JsonDefined::LayerBlock));
}

void Mine::FixedUpdate() { stepVelocityY_ = rb2d ? rb2d->velocity().y : 0.0f; }

void Mine::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other) return;
  for (auto& h : rigids)
    if (h.Get() == other) return;
  // Remembered before the arming test, and entries are not removed: an object reacts with this
  // mine on its first contact only, even if that came before the mine was armed.
  rigids.emplace_back(other);
  if (isExplosive || !canExplosive) return;
  const bool knock = collision.relativeVelocity.Length() > kKnockSpeed;
  // The speed kept from the fixed step counts too, because the landing may already have stopped
  // the mine.
  const bool falling = IsMoveDown() || stepVelocityY_ < -0.01f;
  if (collision.rigidbody) {
    // A falling mine hits what it lands on; otherwise the contact is only a bump.
    if (falling) {
      if (IHit* h = FindOnTouched<IHit>(collision.collider)) h->OnHit();
    } else if (ICollision* c = FindOnTouched<ICollision>(collision.collider)) {
      c->OnCollision();
    }
  }
  if (knock) Explode();
}

void Mine::Explode() {
  if (isExplosive || !canExplosive) return;
  // Set before anything else happens, so a call that comes back here through the blast returns at
  // once.
  isExplosive = true;
  engine::Vec3 at = transform().position();
  gameObject()->SetActive(false);
  if (explosion.empty()) {
    Logs::LogError("Thiếu hiệu ứng boom");
  } else {
    // The burst goes under the mine's parent, since the mine itself is now inactive and would hide
    // it.
    engine::Transform* level = transform().parent();
    if (engine::GameObject* fx = engine::Pool::Spawn(explosion, at, {}, level ? level->gameObject() : nullptr)) {
      fx->transform().SetLocalScale(transform().localScale());
      if (auto* ps = fx->GetComponentInChildren<engine::ParticleSystem>()) ps->Play();
      // The effect may be gone before its second is over, so the handle is asked again before
      // recycling.
      engine::Handle<engine::GameObject> h(fx);
      engine::Tweens::DelayedCall(1.0f, [h] {
        if (engine::GameObject* g = h.Get()) engine::Pool::Recycle(g);
      }, true);
    }
  }
  Blast();
}

// A wall nearer than three quarters of the way shields a body; the body itself (a brick on a shielding
// layer) does not.
bool Mine::Shielded(engine::Vec2 from, engine::Rigidbody2D* rb, float dist) const {
  for (const engine::RaycastHit2D& hit : engine::Physics2D::LinecastAll(from, rb->position(), layerBlock)) {
    // The first hit that is not the body decides. With the body 2 away the limit is 1.5: a wall at
    // 1 shields it, one at 1.6 does not.
    if (hit.rigidbody == rb) continue;
    return hit.distance < 0.75f * dist;
  }
  return false;
}

void Mine::Blast() {
  engine::Vec3 p3 = transform().position();
  engine::Vec2 p{p3.x, p3.y};
  std::vector<engine::Rigidbody2D*> seen;
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(p, blastRadius)) {
    engine::Rigidbody2D* rb = c->attachedRigidbody();
    if (!rb || rb == rb2d.Get()) continue;
    // A body with several colliders shows up once for each, but is thrown and notified only once.
    if (std::find(seen.begin(), seen.end(), rb) != seen.end()) continue;
    seen.push_back(rb);
    engine::Vec2 to = rb->position() - p;
    const float dist = to.Length();
    // At the very centre there is no "away": up is.
    engine::Vec2 dir = dist > 1e-5f ? to * (1.0f / dist) : engine::Vec2{0, 1};
    // Done before the shielding test, so walls do not stop the throw. The velocity is replaced,
    // not added to, and its size is `blastForce` at any distance.
    if (rb->bodyType() == engine::RigidbodyType2D::Dynamic) rb->SetVelocity(dir * blastForce);
    if (dist > 1e-5f && layerBlock != 0 && Shielded(p, rb, dist)) continue;
    // A receiver on the body's own object comes first; the one found through the collider is the
    // fallback, so only one of them is told.
    if (IExplosion* e = rb->gameObject()->GetComponent<IExplosion>()) e->OnExplosion(p3);
    else if (IExplosion* e2 = FindOnTouched<IExplosion>(c)) e2->OnExplosion(p3);
  }
}

}  // namespace game
