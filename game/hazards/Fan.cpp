/*
 * Pulls gas in, swallows it at the centre and hurts the player on entry, all only while switched
 * on. Toggle flips the state and eases the blade speed, which Update turns into rotation. Suck
 * runs in the fixed step and counts swallowed drops; reaching the mark starts `clearOut_`, which
 * Update advances until ClearOut empties the whole circle. Switching off stops that countdown but
 * keeps the count.
 */
#include "game/hazards/Fan.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Pool.h"
#include "game/hazards/HazardRecord.h"
#include "game/level/GameTag.h"
#include "game/level/IHit.h"
#include "game/level/JsonDefined.h"
#include "game/level/LevelLayers.h"
#include "game/liquids/LiquidObjects.h"

namespace game {

namespace {

engine::GameObject* GasObject(engine::Collider2D* c) {
  // A collider may sit on a child of the drop, so the body's object stands for the whole drop when
  // there is one.
  if (engine::Rigidbody2D* rb = c->attachedRigidbody()) return rb->gameObject();
  return c->gameObject();
}

void Swallow(engine::GameObject* go) {
  // A drop with several colliders can turn up more than once in one overlap; one already switched
  // off is left alone.
  if (!go || !go->activeSelf()) return;
  if (go->GetComponent<engine::PooledObject>())
    engine::Pool::Recycle(go);
  else
    go->SetActive(false);
}

}  // namespace

void Fan::Awake() {
  // A zero mask would match no layer, so it stands for "not set" and becomes the gas layer.
  if (layerGas == 0) layerGas = LevelLayers::MaskOf(LevelLayers::Gas);
}

void Fan::Start() {
  // Drawn behind what it blows at.
  engine::Vec3 p = transform().position();
  transform().SetPosition({p.x, p.y, p.z + kBehind});
  // Tells ToJsonData that the offset is in the position; before Start there is nothing to take
  // back.
  pushedBack_ = true;
}

JsonRecord Fan::ToJsonData() {
  // Written at the depth its record gave it, not the one it takes to be drawn behind.
  engine::Transform& tr = transform();
  const engine::Vec3 now = tr.position();
  // A fan recorded at z 0 stands at 2 after Start. Writing 2 would push it back again on each save
  // and load, so it is moved to 0 for the base's write and then restored.
  if (pushedBack_) tr.SetPosition({now.x, now.y, now.z - kBehind});
  JsonRecord j = ObjectInGame::ToJsonData();
  if (pushedBack_) tr.SetPosition(now);
  j[JsonDefined::Radius] = NumberText(radius);
  j[JsonDefined::SpeedRotate] = NumberText(speedRotate);
  j[JsonDefined::Force] = NumberText(force);
  return j;
}

void Fan::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  // A missing key keeps the present value; a bad one takes the number given here.
  radius = HazardRecord::NonNegative(data, JsonDefined::Radius, radius, 3, "Fan");
  speedRotate = HazardRecord::NonNegative(data, JsonDefined::SpeedRotate, speedRotate, 180, "Fan");
  force = HazardRecord::NonNegative(data, JsonDefined::Force, force, 1, "Fan");
}

void Fan::Update() {
  if (auto* p = propeller.Get()) {
    engine::Vec3 e = p->transform().localEulerAngles();
    p->transform().SetLocalEulerAngles({e.x, e.y, e.z + currentSpeed * engine::Time::deltaTime()});
  }
  if (isActive && clearOut_ >= 0) {
    clearOut_ += engine::Time::deltaTime();
    if (clearOut_ >= kClearOutSeconds) ClearOut();
  }
}

void Fan::Toggle() {
  isActive = !isActive;
  // Two running tweens would both write `currentSpeed`. The new one starts from the present speed,
  // so a press in mid-change turns smoothly from there.
  rotateFan_.Kill();
  const float from = currentSpeed;
  const float to = isActive ? speedRotate : 0.0f;
  rotateFan_ = engine::Tweens::To([this] { return currentSpeed; }, [this](float v) { currentSpeed = v; }, to,
                                  timeToMax > 0 ? timeToMax : 0.0f)
                   .SetTarget(gameObject());
  (void)from;
  // As the count is kept, a fan already past the mark starts a new countdown with the next drop it
  // swallows after being switched on.
  if (!isActive) clearOut_ = -1;
}

void Fan::FixedUpdate() {
  if (isActive) Suck();
}

void Fan::Suck() {
  engine::Vec3 p3 = transform().position();
  engine::Vec2 p{p3.x, p3.y};
  // Grows with the fan's scale: at scale 1 and radius 3, drops nearer than 2 are swallowed and
  // those further out are pulled.
  const float swallowAt = transform().localScale().x * 2;
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(p, radius, layerGas)) {
    engine::GameObject* go = GasObject(c);
    if (!go || !go->activeInHierarchy()) continue;
    engine::Vec3 g3 = go->transform().position();
    engine::Vec2 g{g3.x, g3.y};
    if (engine::Vec2::Distance(g, p) < swallowAt) {
      Swallow(go);
      ++countGas;
      // Two drops may go in one step: the count can pass the mark without meeting it.
      if (countGas >= numberStartCount && clearOut_ < 0) clearOut_ = 0;
    } else if (auto* gas = go->GetComponent<ObjectGas>()) {
      gas->AddForce((p - g).Normalized(), force);
    }
  }
}

void Fan::ClearOut() {
  // Reset first, which ends the countdown in Update.
  clearOut_ = -1;
  engine::Vec3 p3 = transform().position();
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll({p3.x, p3.y}, radius, layerGas))
    Swallow(GasObject(c));
}

void Fan::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!isActive || !other) return;
  engine::Rigidbody2D* rb = other->attachedRigidbody();
  if (!rb || !rb->gameObject()->CompareTag(GameTag::Player)) return;
  if (IHit* h = FindOnTouched<IHit>(other)) h->OnHit();
}

}  // namespace game
