/*
 * Flies a pooled bullet from launch to return. Initialized must run on each spawn; contacts then
 * either strike and let it fly on, or end the flight through Release.
 */
#include "game/characters/enemies/GolbinarcherBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Pool.h"
#include "game/level/GameTag.h"
#include "game/level/IHit.h"

namespace game {

void GolbinarcherBullet::Initialized(engine::Vec2 direct) {
  // A reused bullet still has this set from its last flight and would ignore every contact.
  stopped_ = false;
  transform().SetLocalScale(direct.x < 0 ? engine::Vec3{-1, 1, 1} : engine::Vec3{1, 1, 1});
  // With speedMove 5 and direction -1 the velocity is -5; with ignoreDeltaTime false and a 0.02 s
  // frame it is -0.1.
  const float scale = ignoreDeltaTime ? 1.0f : engine::Time::deltaTime();
  if (engine::Rigidbody2D* rb = rb2D.Get()) rb->SetVelocity({direct.x * speedMove * scale, direct.y * speedMove * scale});
}

void GolbinarcherBullet::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || stopped_) return;
  engine::Rigidbody2D* body = other->attachedRigidbody();
  if (body && body->gameObject()->CompareTag(GameTag::Coin)) return;
  // Stopped before striking: a struck character's death must not see the bullet still flying.
  if (!other->isTrigger()) Release();
  // Triggers are struck too, but do not stop the bullet.
  if (body)
    if (IHit* hit = body->gameObject()->GetComponent<IHit>()) hit->OnHit();
}

void GolbinarcherBullet::OnCollision() { Release(); }

void GolbinarcherBullet::Release() {
  if (stopped_) return;
  stopped_ = true;
  if (engine::Rigidbody2D* rb = rb2D.Get()) rb->SetVelocity({0, 0});
  engine::Pool::Recycle(gameObject());
}

}  // namespace game
