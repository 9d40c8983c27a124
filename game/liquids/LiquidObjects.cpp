/*
 * Decides what each sensor, drop or stone does to what it touches. A contact becomes an interface
 * call such as OnCool or OnBurn, and the receiver makes its own change. Liquids that turn to stone
 * mark themselves dead first, so further contacts can't make a second stone. A sensor shares that
 * death with its particle, which is recycled later, while a solid drop destroys itself. Gas drops
 * are pushed at intervals, with settings handed down by their group.
 */
#include "game/liquids/LiquidObjects.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "game/level/GameTag.h"
#include "game/level/ICollision.h"
#include "game/level/IFreeze.h"
#include "game/level/IHit.h"
#include "game/level/IPoison.h"
#include "game/liquids/LiquidReactions.h"
#include "game/liquids/MetaballParticle.h"

namespace game {

namespace {
// A collider may sit on a child, so reactions are looked up on the object that holds the body.
// Null when the collider has no body.
engine::GameObject* BodyObject(engine::Collider2D* c) {
  engine::Rigidbody2D* rb = c ? c->attachedRigidbody() : nullptr;
  return rb ? rb->gameObject() : nullptr;
}
engine::Rigidbody2D* OwnBody(const engine::Component* c) { return c->GetComponentInParent<engine::Rigidbody2D>(); }

// A drop turned to stone: a stone drop built (not pooled) under the level at scale 0.2.
void MakeStoneDrop(const std::string& path, engine::Vec3 at) {
  // Without a template no stone appears, but the calling drop still destroys itself.
  if (path.empty()) return;
  engine::GameObject* go = engine::Resources::Instantiate(path, at + liquid::StoneOffset(), {}, liquid::LevelRoot());
  if (!go) return;
  go->transform().SetLocalScale({liquid::kDropStoneScale, liquid::kDropStoneScale, 1});
}
}  // namespace

// ---- sensors ----

void LiquidSensor::OnEnable() {
  if (!parent) Dead = false;  // with a parent, the particle's own life decides
  // Undoes the static body that HoldIfDead may have left. A sensor with a parent leaves the body
  // alone here.
  if (engine::Rigidbody2D* rb = OwnBody(this); rb && !parent) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

bool LiquidSensor::IsDead() const {
  if (const MetaballParticle* p = parent.Get()) return p->Dead;
  return Dead;
}

// The first caller gets true and may make the stone; later ones get false. The ticket carries the
// life number at death, so a particle that died in life 7 and is already out again in life 8 is
// not recycled by the old timer.
bool LiquidSensor::Kill() {
  if (IsDead()) return false;
  if (MetaballParticle* p = parent.Get()) {
    p->MarkDead();
    const liquid::Ticket t = liquid::TakeTicket(p, p->life());
    liquid::LevelDelay(liquid::kRecycleDelay, [t] {
      if (auto* q = static_cast<MetaballParticle*>(liquid::Redeem(t))) q->RecycleIfLife(t.life);
    });
  } else {
    Dead = true;
  }
  return true;
}

// A dead liquid stays where it is until it is recycled, instead of being pushed about.
void LiquidSensor::HoldIfDead() {
  if (!IsDead()) return;
  if (engine::Rigidbody2D* rb = OwnBody(this)) rb->SetBodyType(engine::RigidbodyType2D::Static);
}

void ObjectWaterInvisible::OnTriggerEnter2D(engine::Collider2D* other) {
  if (IsDead()) {
    HoldIfDead();
    return;
  }
  // Looks only at the touched collider's own object, unlike the magma sensor, which tries the
  // body's object first.
  engine::GameObject* go = other ? other->gameObject() : nullptr;
  if (!go || go->CompareTag(GameTag::Water) || go->CompareTag(GameTag::Coin)) return;
  if (ICool* cool = go->GetComponent<ICool>()) cool->OnCool();
}

void ObjectWaterInvisible::OnInstantiate() {
  const engine::Vec3 at = transform().position();
  // If the particle has already reacted, this ends here and no second stone is made.
  if (!Kill()) return;
  liquid::SpawnPooled(stone, at + liquid::StoneOffset(), liquid::kParticleStoneScale);
}

void ObjectMagmaInvisible::OnTriggerEnter2D(engine::Collider2D* other) {
  if (IsDead()) {
    HoldIfDead();
    return;
  }
  engine::GameObject* go = BodyObject(other);
  if (!go) go = other ? other->gameObject() : nullptr;
  if (!go || go->CompareTag(GameTag::Magma)) return;
  IBurn* burnable = go->GetComponentInChildren<IBurn>();
  if (!burnable) return;
  liquid::PlayMagmaCollision();
  // The tag is read before OnBurn, because burning may turn the touched object to stone and remove
  // it.
  const bool leavesBurn = go->CompareTag(GameTag::Water) || go->CompareTag(GameTag::Stone);
  burnable->OnBurn();
  if (leavesBurn)
    if (engine::GameObject* fx = liquid::SpawnPooled(burn, transform().position(), 1))
      liquid::RecycleLater(fx, liquid::kSensorBurnLife);
}

void ObjectMagmaInvisible::OnCool() {
  const engine::Vec3 at = transform().position();
  if (!Kill()) return;
  liquid::PlayMagmaCollision();
  liquid::SpawnPooled(stone, at + liquid::StoneOffset(), liquid::kParticleStoneScale);
}

// The tags are checked on the collider's own object but IPoison on its body's object. Gas is not
// used up, so each new entry can poison again.
void ObjectGasInvisible::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  engine::GameObject* own = other->gameObject();
  if (own->CompareTag(GameTag::Gas) || own->CompareTag(GameTag::Coin) || own->CompareTag(GameTag::Bug)) return;
  engine::GameObject* body = BodyObject(other);
  if (!body) return;
  if (IPoison* p = body->GetComponent<IPoison>()) p->OnPoison();
}

void ObjectFreezeInvisible::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || other->gameObject()->CompareTag(GameTag::Freeze)) return;
  engine::GameObject* body = BodyObject(other);
  if (!body) return;
  IFreeze* f = body->GetComponent<IFreeze>();
  // The effect appears only when something could freeze, not on every touch.
  if (!f) return;
  f->OnFreeze();
  if (engine::GameObject* fx = liquid::SpawnPooled(frozenPc, transform().position(), 1))
    liquid::RecycleLater(fx, 3.0f);
}

void ObjectStoneInvisible::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  engine::GameObject* own = other->gameObject();
  if (own->CompareTag(GameTag::Stone) || own->CompareTag(GameTag::Ground)) return;
  engine::GameObject* body = BodyObject(other);
  if (!body) return;
  engine::Rigidbody2D* rb = OwnBody(this);
  const bool falling = rb && rb->velocity().y < ObjectStone::kFalling;
  if (falling) {
    // The stone must be more than 0.2 above the body to hit it: 3.0 over 2.7 hits, 2.9 over 2.7
    // does not. Either way a falling stone skips OnCollision.
    if (transform().position().y - body->transform().position().y > 0.2f)
      if (IHit* hit = body->GetComponent<IHit>()) hit->OnHit();
    return;
  }
  if (ICollision* c = body->GetComponent<ICollision>()) c->OnCollision();
}

// ---- drops ----

void ObjectWater::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (Dead) return;
  // When water and magma drops touch, the first callback to run decides: here the magma becomes
  // stone and the water stays.
  if (ICool* cool = FindOnTouched<ICool>(collision.collider)) cool->OnCool();
}

void ObjectWater::OnInstantiate() {
  if (Dead) return;
  // Set before the stone is made, so another contact in the same step stops at the check above.
  Dead = true;
  MakeStoneDrop(stone, transform().position());
  engine::Destroy(gameObject());
}

void ObjectMagma::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (Dead) return;
  if (IBurn* b = FindOnTouched<IBurn>(collision.collider)) b->OnBurn();
}

void ObjectMagma::OnCool() {
  if (Dead) return;
  Dead = true;
  MakeStoneDrop(stone, transform().position());
  engine::Destroy(gameObject());
}

void ObjectStone::Start() {
  // About one stone in ten shows the effect.
  if (engine::Random::Main().Range(0.0f, 10.0f) >= 9.0f)
    if (engine::GameObject* fx = liquid::SpawnPooled(spawn, transform().position(), 1)) liquid::RecycleLater(fx, 5.0f);
}

bool ObjectStone::Falling() const {
  const engine::Rigidbody2D* rb = rb2d.Get();
  return rb && rb->velocity().y < kFalling;
}

void ObjectStone::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::Rigidbody2D* body = collision.rigidbody;
  if (!body) return;
  engine::GameObject* b = body->gameObject();
  if (b->CompareTag(GameTag::Stone) || b->CompareTag(GameTag::Ground) || b->CompareTag(GameTag::Coin)) return;
  // Water and magma turn to stone whatever the stone's speed, so they are handled before the
  // falling test.
  if (b->CompareTag(GameTag::Water)) {
    if (IInstantiate* i = b->GetComponent<IInstantiate>()) i->OnInstantiate();
    return;
  }
  if (b->CompareTag(GameTag::Magma)) {
    if (ICool* c = b->GetComponent<ICool>()) c->OnCool();
    return;
  }
  // The stone's own speed when the touch began (by now the contact has stopped it): the other's minus
  // what the other saw.
  const float vy = body->velocity().y - collision.relativeVelocity.y;
  // With the other body at rest, a relative y of 5 gives vy = -5: falling, and over kHitSpeed, so
  // it hits. A relative y of 3 is falling but too slow, and then neither OnHit nor OnCollision is
  // called.
  if (vy < kFalling) {
    // The blow comes from above: the other sees the stone coming down at it, so y > 0.
    const engine::Vec2 v = collision.relativeVelocity;
    if (v.y > 0 && std::sqrt(v.x * v.x + v.y * v.y) > kHitSpeed)
      if (IHit* hit = b->GetComponent<IHit>()) hit->OnHit();
    return;
  }
  if (ICollision* c = b->GetComponent<ICollision>()) c->OnCollision();
}

// ---- gas ----

void ObjectGas::FixedUpdate() {
  // At least one fixed step between pushes: a zero interval must not loop without yielding.
  waited_ += engine::Time::fixedDeltaTime();
  const float every = std::max(timerPerForce, engine::Time::fixedDeltaTime());
  // Written as a negated test so that a NaN interval gives no pushes.
  if (!(waited_ >= every)) return;
  waited_ = 0;
  const engine::Vec2 dir = PickDirection();
  AddForce(dir, force);
}

engine::Vec2 ObjectGas::PickDirection() {
  engine::Random& r = engine::Random::Main();
  const float len = std::sqrt(bonusDirection.x * bonusDirection.x + bonusDirection.y * bonusDirection.y);
  // A bonus too short or not finite counts as none, which also keeps the division by len below
  // valid.
  const bool hasBonus = std::isfinite(len) && len > kNoDirection;
  if (r.Range(0.0f, 100.0f) < percent && hasBonus) {
    // Turns the unit bonus by up to 30 degrees either way: (0, 2) becomes (0, 1), and a turn of
    // +30 gives about (-0.5, 0.87).
    const float a = r.Range(-30.0f, 30.0f) * 3.14159265f / 180.0f;
    const float x = bonusDirection.x / len, y = bonusDirection.y / len;
    return {x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)};
  }
  engine::Vec2 d{r.Range(-1.0f, 1.0f), r.Range(-1.0f, 1.0f)};
  const float l = std::sqrt(d.x * d.x + d.y * d.y);
  // A near-zero pick has no usable direction, so this push has no force.
  if (l <= kNoDirection) return {0, 0};
  return {d.x / l, d.y / l};
}

void ObjectGas::AddForce(engine::Vec2 dir, float f) {
  // Counts attempts, including those dropped below for a missing body or a value that is not
  // finite.
  ++pushes_;
  engine::Rigidbody2D* rb = rb2d.Get();
  if (!rb || !std::isfinite(f) || !std::isfinite(dir.x) || !std::isfinite(dir.y)) return;
  rb->AddForce(dir * f);
}

void ObjectGas::SetData(engine::Vec2 bonus, float pct, float speed) {
  bonusDirection = bonus;
  percent = pct;
  force = speed;
}

JsonRecord ObjectGasTops::ToJsonData() {
  JsonRecord j = ObjectInGame::ToJsonData();
  j["siz"] = SaveSizeData(bonusDirection);
  j["pct"] = NumberText(percent);
  j["frc"] = NumberText(force);
  return j;
}

void ObjectGasTops::LoadData(const JsonRecord& data) {
  ObjectInGame::LoadData(data);
  const std::string who = "[Liquid] gas group '" + name() + "': ";
  // A missing key keeps the current value, but an unusable one becomes 0. With no "frc" the force
  // stays 40 by default; with 2000000, over the 1e6 limit, it is 0 and a warning is logged.
  auto number = [&](const char* key, float fallback) {
    const JsonRecord& v = Get(data, key);
    if (v.is_null()) return fallback;
    bool present = false;
    const double d = liquid::RawNumber(v, present);
    if (!present || !std::isfinite(d) || std::fabs(d) > 1e6) {
      engine::Log::Warning(who + "\"" + key + "\" " + v.dump() + " is not a usable number; 0");
      return 0.0f;
    }
    return float(d);
  };
  force = number("frc", force);
  percent = number("pct", percent);
  const JsonRecord& siz = Get(data, "siz");
  if (siz.is_object()) {
    bonusDirection = LoadSizeData(siz);
  } else {
    engine::Log::Warning(who + "no \"siz\" direction; its gas drifts anywhere");
    bonusDirection = {0, 0};
  }
  // Each drop holds its own copy, so the group must hand the values out again after loading.
  for (auto& h : list)
    if (ObjectGas* g = h.Get()) g->SetData(bonusDirection, percent, force);
}

}  // namespace game
