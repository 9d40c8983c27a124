/*
 * Turns the first contact that counts into a single snap, whether it comes through the trigger
 * callback or through OnCollision. Snap marks the trap as used, starts the jaws closing and runs
 * Damage in the same call, so clamping does not wait for the animation. Damage looks for IClamp on
 * whatever it finds on or just above the plate.
 */
#include "game/hazards/BearTrap.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/Logs.h"
#include "game/level/GameTag.h"
#include "game/level/IClamp.h"
#include "game/level/JsonDefined.h"

namespace game {

void BearTrap::Awake() {
  GetRef();
  if (!box) box = GetComponent<engine::BoxCollider2D>();
}

JsonRecord BearTrap::ToJsonData() {
  JsonRecord j = ObjectInGame::ToJsonData();
  if (auto* b = box.Get()) j[JsonDefined::BoxCollider] = SaveBoxData(b);
  return j;
}

void BearTrap::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  // Fills the box handle before LoadBoxData uses it, whether or not the engine has called Awake
  // yet.
  Awake();
  if (!Get(data, JsonDefined::BoxCollider).is_null()) LoadBoxData(box.Get(), Get(data, JsonDefined::BoxCollider));
}

void BearTrap::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || isActive) return;
  // A collider with no body of its own is judged by its own object.
  engine::GameObject* own = nullptr;
  engine::GameObject* body = nullptr;
  TouchedObjects(other, own, body);
  engine::GameObject* tagged = body ? body : own;
  if (!tagged) return;
  if (tagged->CompareTag(GameTag::Coin) || tagged->CompareTag(GameTag::Bar) || tagged->CompareTag(GameTag::Water))
    return;
  // Static bodies do not spring the trap, while a collider without a body gets past this test.
  if (engine::Rigidbody2D* rb = other->attachedRigidbody();
      rb && rb->bodyType() == engine::RigidbodyType2D::Static)
    return;
  Snap();
}

void BearTrap::Snap() {
  if (isActive) return;
  isActive = true;
  Logs::Log("acive");
  const float d = durationActive > 0 ? durationActive : 0.25f;
  if (auto* l = left.Get()) {
    l->transform().SetLocalEulerAngles({0, 0, 0});
    engine::Tweens::LocalRotate(l->transform(), {0, 0, -angleTrap}, d).SetEase(engine::Ease::OutBounce);
  }
  if (auto* r = right.Get()) {
    r->transform().SetLocalEulerAngles({0, 0, 0});
    engine::Tweens::LocalRotate(r->transform(), {0, 0, angleTrap}, d).SetEase(engine::Ease::OutBounce);
  }
  Damage();
}

void BearTrap::Damage() {
  engine::BoxCollider2D* b = box.Get();
  if (!b) return;
  engine::Vec3 p = transform().position();
  engine::Vec3 scale = transform().lossyScale();
  // The size takes the absolute scale and the centre the signed one: at an x scale of -1 an offset
  // of 0.2 moves the centre 0.2 left, and the width stays positive.
  engine::Vec2 size{b->size().x * std::fabs(scale.x), b->size().y * std::fabs(scale.y)};
  engine::Vec2 centre{p.x + b->offset().x * scale.x, p.y + b->offset().y * scale.y};
  for (const engine::RaycastHit2D& hit :
       engine::Physics2D::BoxCastAll(centre, size, 0, {0, 1}, kReach, engine::Physics2D::kDefaultRaycastLayers))
    if (IClamp* c = FindOnTouched<IClamp>(hit.collider)) c->OnClamp();
}

}  // namespace game
