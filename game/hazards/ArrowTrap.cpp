/*
 * Looks down a lane on each update until a target shows, then releases the carried arrows, which
 * from there on fly and strike by themselves. Update leads to Check, which measures the free view,
 * looks for targets within it and calls Fire. Fire moves each arrow out of the trap and starts it
 * through Initialized, after which the arrow's sweep and its contact callbacks end in Strike.
 * wasFire on the trap and dealDamage on the arrow are set and not cleared here, so a trap shoots
 * once and an arrow strikes once.
 */
#include "game/hazards/ArrowTrap.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/Logs.h"
#include "game/hazards/HazardRecord.h"
#include "game/level/GameTag.h"
#include "game/level/IHit.h"
#include "game/level/JsonDefined.h"
#include "game/level/LevelLayers.h"

namespace game {

namespace {
constexpr uint32_t kStrikeLayers =
    LevelLayers::MaskOf(LevelLayers::Default) | LevelLayers::MaskOf(LevelLayers::Character) |
    LevelLayers::MaskOf(LevelLayers::Stone) | LevelLayers::MaskOf(LevelLayers::Rock) |
    LevelLayers::MaskOf(LevelLayers::Ground) | LevelLayers::MaskOf(LevelLayers::Bar) |
    LevelLayers::MaskOf(LevelLayers::Hitbox) | LevelLayers::MaskOf(LevelLayers::Item) |
    LevelLayers::MaskOf(LevelLayers::Trap);
}  // namespace

// ---- arrow ----

void ArrowInTrap::Awake() {
  if (!rb2D) rb2D = GetComponent<engine::Rigidbody2D>();
  if (!coll) coll = GetComponent<engine::Collider2D>();
}

// Turns a carried arrow into a flying one. speedMove must be set beforehand, since the velocity is
// worked out once, here.
void ArrowInTrap::Initialized(engine::Vec2 direct, bool isLandcape) {
  engine::Transform& tr = transform();
  // Facing left mirrors the arrow, and isLandcape inverts that choice: (-1, 0) with false gives an
  // x scale of -1, with true it gives 1.
  const bool flip = isLandcape != (direct.x < 0);
  tr.SetLocalScale({flip ? -1.0f : 1.0f, 1, 1});
  if (auto* rb = rb2D.Get()) {
    rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    rb->SetVelocity(direct * speedMove);
  }
  if (auto* c = coll.Get()) c->SetEnabled(true);
  flying_ = true;
}

// A bullet: each step it sweeps the way it is about to fly, so at 200 units a second (4 a step) it
// cannot skip through a goblin, and it flies on through coins and other arrows.
void ArrowInTrap::FixedUpdate() {
  engine::Rigidbody2D* rb = rb2D.Get();
  if (!flying_ || dealDamage || !rb) return;
  engine::Vec2 v = rb->velocity();
  const float speed = v.Length();
  if (speed <= 0) return;
  engine::Vec3 p3 = transform().position();
  engine::Vec2 p{p3.x, p3.y};
  engine::Vec2 dir = v * (1.0f / speed);
  // The sweep covers one step of travel and a 0.25 margin: 200 units a second at a 0.02 step gives
  // 4.25.
  const float reach = speed * engine::Time::fixedDeltaTime() + 0.25f;
  for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll(p, dir, reach, kStrikeLayers)) {
    if (hit.collider == coll.Get() || Passes(hit.collider)) continue;
    // The body is placed 0.2 short of the hit before Strike, because Strike destroys the body.
    rb->SetPosition(hit.point - dir * 0.2f);
    Strike(hit.collider);
    return;
  }
}

bool ArrowInTrap::Passes(engine::Collider2D* other) const {
  engine::GameObject* own = nullptr;
  engine::GameObject* body = nullptr;
  ObjectInGame::TouchedObjects(other, own, body);
  engine::GameObject* tagged = body ? body : own;
  return !tagged || tagged->CompareTag(GameTag::Arrow) || tagged->CompareTag(GameTag::Coin) ||
         tagged == gameObject();
}

void ArrowInTrap::OnCollisionEnter2D(const engine::Collision2D& collision) { Strike(collision.collider); }
void ArrowInTrap::OnTriggerEnter2D(engine::Collider2D* other) {
  // Only a flying arrow strikes; a carried one rides in its trap.
  if (flying_ && other && other->gameObject()->layer() != LevelLayers::Liquid &&
      other->gameObject()->layer() != LevelLayers::Gas)
    Strike(other);
}

void ArrowInTrap::Strike(engine::Collider2D* other) {
  if (dealDamage || !other || Passes(other)) return;
  engine::GameObject* own = nullptr;
  engine::GameObject* body = nullptr;
  ObjectInGame::TouchedObjects(other, own, body);
  engine::GameObject* tagged = body ? body : own;
  // Set before the hit is dealt, so a second contact in the same step returns at the top.
  dealDamage = true;
  flying_ = false;
  IHit* hit = other->attachedRigidbody() ? ObjectInGame::FindOnTouched<IHit>(other) : nullptr;
  if (auto* c = coll.Get()) c->SetEnabled(false);
  if (auto* rb = rb2D.Get()) {
    rb->SetVelocity({});
    // Without a body the arrow is no longer simulated and follows the object it is attached to
    // below.
    engine::Destroy(rb);
  }
  if (tagged) transform().SetParent(&tagged->transform(), true);
  if (hit) hit->OnHit();
}

// ---- trap ----

void ArrowTrap::Awake() {
  if (arrows.empty())
    for (ArrowInTrap* a : GetComponentsInChildren<ArrowInTrap>(true)) arrows.emplace_back(a->gameObject());
}

JsonRecord ArrowTrap::ToJsonData() {
  // A patrolling trap is written where its patrol starts, not wherever the clock has carried it.
  engine::Transform& tr = transform();
  const engine::Vec3 now = tr.localPosition();
  // patrolling_ stays true after the shot too, so a trap that stopped mid-patrol is still written
  // at its start.
  if (patrolling_) tr.SetLocalPosition(patrolFrom_);
  JsonRecord j = ObjectInGame::ToJsonData();
  if (patrolling_) tr.SetLocalPosition(now);
  j[JsonDefined::DistanceCheck] = SaveSizeData(distanceCheck);
  j[JsonDefined::Size] = SaveSizeData(boxSize);
  j[JsonDefined::DistanceMove] = NumberText(distanceMove);
  j[JsonDefined::SpeedMove] = NumberText(speedMove);
  j[JsonDefined::SpeedArrow] = NumberText(speedArrow);
  j[JsonDefined::LayerBlock] = NumberText(int(layerBlock));
  j[JsonDefined::LayerCheck] = NumberText(int(layerFindTarget));
  j[JsonDefined::IsRight] = FlagText(isRight);
  return j;
}

void ArrowTrap::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  distanceCheck = LoadSizeData(Get(data, JsonDefined::DistanceCheck));
  // Sizes and masks a record leaves out keep the template's (a zero mask would never see anything).
  if (!Get(data, JsonDefined::Size).is_null()) boxSize = LoadSizeData(Get(data, JsonDefined::Size));
  distanceMove = GetFloat(data, JsonDefined::DistanceMove);
  speedMove = GetFloat(data, JsonDefined::SpeedMove);
  speedArrow = HazardRecord::NonNegative(data, JsonDefined::SpeedArrow, speedArrow, 200, "ArrowTrap");
  if (!Get(data, JsonDefined::LayerBlock).is_null()) layerBlock = uint32_t(GetInt(data, JsonDefined::LayerBlock));
  if (!Get(data, JsonDefined::LayerCheck).is_null()) layerFindTarget = uint32_t(GetInt(data, JsonDefined::LayerCheck));
  isRight = GetFlag(data, JsonDefined::IsRight);
  // The negated test catches a NaN speed as well. Clearing the distance is what keeps Start from
  // patrolling.
  if (distanceMove != 0 && !(speedMove > 0)) {
    Logs::LogWarning("[ArrowTrap] patrol of " + std::to_string(distanceMove) + " at speed " +
                     std::to_string(speedMove) + "; it stays still");
    distanceMove = 0;
  }
}

void ArrowTrap::Start() {
  for (auto& h : arrows)
    if (engine::GameObject* a = h.Get()) {
      engine::Vec3 s = a->transform().localScale();
      a->transform().SetLocalScale({isRight ? 1.0f : -1.0f, s.y, s.z});
    }
  if (distanceMove != 0 && speedMove > 0) {
    patrolFrom_ = transform().localPosition();
    patrolling_ = true;
    Patrol(distanceMove);
  }
}

// Moves one leg and, on completion, starts the opposite one: 3 units at speed 1 take three seconds
// up, then Patrol(-3) brings the trap back. patrol_ is replaced on each leg, so it refers to the
// running one.
void ArrowTrap::Patrol(float by) {
  engine::Transform& tr = transform();
  patrol_ = engine::Tweens::MoveY(tr, by, speedMove)
                .SetRelative()
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear)
                .OnComplete([this, by] { Patrol(-by); });
}

bool ArrowTrap::Sideways() const {
  // fmod keeps the sign, so negative angles are lifted into 0 to 360: -270 becomes 90 and counts,
  // while -90 becomes 270 and does not.
  float z = std::fmod(transform().localEulerAngles().z, 360.0f);
  if (z < 0) z += 360;
  return z >= 89 && z <= 91;
}

engine::Vec2 ArrowTrap::Direction() const {
  const float s = isRight ? 1.0f : -1.0f;
  engine::Vec3 r = transform().right();
  engine::Vec2 d = engine::Vec2{r.x, r.y}.Normalized() * s;
  return d.Length() > 0 ? d : engine::Vec2{s, 0};
}

void ArrowTrap::Update() {
  if (wasFire) return;
  if (engine::Time::time() - lastTimeFire > firePer) Check();
}

void ArrowTrap::Check() {
  engine::Vec3 p = transform().position();
  engine::Vec2 origin{p.x + distanceCheck.x, p.y + distanceCheck.y};
  engine::Vec2 d = Direction();
  // The blocking cast uses a tenth of the box, so the edges of the lane are less likely to cut the
  // view short.
  engine::RaycastHit2D block = engine::Physics2D::BoxCast(origin, boxSize * 0.1f, 0, d, kViewLength, layerBlock);
  view_ = block ? block.distance : kViewLength;
  // The distance is travelled by the box's centre, so half the width comes off: along x, a view of
  // 4 and a width of 0.1 give 3.95, with the leading edge at 4.
  result = engine::Physics2D::BoxCastAll(origin, boxSize, 0, d, view_ - boxSize.x * 0.5f, layerFindTarget);
  if (result.empty()) return;
  lastTimeFire = engine::Time::time();
  Fire();
}

void ArrowTrap::Fire() {
  if (wasFire) return;
  wasFire = true;
  const float s = isRight ? 1.0f : -1.0f;
  engine::Vec2 dir = Direction();
  engine::Transform* level = transform().parent();
  for (auto& h : arrows) {
    engine::GameObject* a = h.Get();
    if (!a) continue;
    engine::Vec3 lp = a->transform().localPosition();
    // Mirrored while still a child of the trap, as the local position is relative to the level
    // after SetParent: 0.4 becomes -0.4 when facing left.
    a->transform().SetLocalPosition({std::fabs(lp.x) * s, lp.y, lp.z});
    // The arrow flies on its own: out of the trap, into the level.
    a->transform().SetParent(level, true);
    if (auto* arrow = a->GetComponent<ArrowInTrap>()) {
      arrow->speedMove = speedArrow;
      arrow->Initialized(dir, Sideways());
    }
  }
  // Ends the running leg before its completion can start another, so the trap stays where it shot.
  patrol_.Kill();
}

}  // namespace game
