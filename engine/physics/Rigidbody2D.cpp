/*
 * Wraps one Box2D body as a scene component, registered with the physics system on enable and
 * removed on disable or destruction. The body pointer may be null, so setters keep their value in
 * a field and forward it only when a body exists, while getters read the body first and fall back
 * to the field or the transform. Forces need a body and are dropped without one. Angles and
 * angular velocities are in degrees here and in radians inside Box2D. Mass changes run through
 * ClearDensities and ApplyMass, and move targets are only stored for the next step.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

using namespace physics_detail;

namespace {
// Callers return on false before touching any field, so a NaN or infinite input leaves the
// previous state in place.
bool Check(const Rigidbody2D* rb, Vec2 v, const char* what) {
  if (Finite(v)) return true;
  Log::Warning(std::string("[Physics] Rigidbody2D on '") + rb->name() + "': non-finite " + what + " ignored");
  return false;
}
bool Check(const Rigidbody2D* rb, float v, const char* what) {
  if (std::isfinite(v)) return true;
  Log::Warning(std::string("[Physics] Rigidbody2D on '") + rb->name() + "': non-finite " + what + " ignored");
  return false;
}
}  // namespace

// Room for the usual one collider, made with the body (see Collider2D()).
Rigidbody2D::Rigidbody2D() { attached_.reserve(1); }

Rigidbody2D::~Rigidbody2D() {
  if (system_) SystemAccess::RemoveBody(system_, this);
}

// With no current engine the component stays unregistered, and its setters then only record
// values.
void Rigidbody2D::OnEnable() {
  if (Engine* e = Engine::Current()) SystemAccess::AddBody(PhysicsSystem::Install(*e), this);
}

void Rigidbody2D::OnDisable() {
  if (system_) SystemAccess::RemoveBody(system_, this);
}

// Box2D sums the rotational inertia about the body's origin and then moves it to the centre of mass, in
// float: for a small shape far from the origin the difference cancels to 0 and Box2D aborts. Before
// any call that makes Box2D sum the mass (a fixture made or destroyed, a new type, fixed rotation) the
// fixtures' densities are set to 0 (ClearDensities), and here they are given back and the sum is made
// by Box2D only when it stays well clear of that; otherwise it is made in double with the inertia about
// the centre kept a little above what float can still tell apart.
void Rigidbody2D::ApplyMass() {
  // Only dynamic bodies respond to mass; for the others this returns before the densities are
  // given back.
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  float mass = 0, inertia = 0;  // inertia about the body's origin
  b2Vec2 center(0, 0);
  bool shaped = false;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    const auto* c = reinterpret_cast<const Collider2D*>(f->GetUserData().pointer);
    f->SetDensity(c ? c->density() : 0.0f);
    // Fixtures without density add nothing to the sums, and if all are like that, shaped stays
    // false.
    if (f->GetDensity() <= 0) continue;
    shaped = true;
    b2MassData md;
    f->GetMassData(&md);
    mass += md.mass;
    center += md.mass * md.center;
    // Box2D gives each fixture's inertia about the body's origin, so the values can be added
    // directly.
    inertia += md.I;
  }
  if (mass > 0) center *= 1.0f / mass;
  const float away = mass * b2Dot(center, center);
  // Example: mass 1 centred 100 units out gives away = 10000, so at least 1 must remain. A circle
  // of radius 0.1 has only 0.005 of its own, so the fallback sets inertia to 10001. Zero inertia
  // or fixed rotation passes, since Box2D then skips the subtraction.
  const bool sound = inertia <= 0 || body_->IsFixedRotation() || inertia - away > away * 1e-4f;
  b2MassData md;
  if (sound) {
    body_->ResetMassData();
    if (useAutoMass_) return;
    body_->GetMassData(&md);
  } else {
    md.mass = mass;
    md.center = center;
    md.I = away * (1 + 1e-4f);
    if (useAutoMass_) {
      body_->SetMassData(&md);
      return;
    }
  }
  if (shaped && md.mass > 0) {
    // Inertia is proportional to mass, so it scales with it while the centre stays. With a summed
    // mass of 2, inertia 3 and a set mass of 10, it becomes 15.
    md.I *= mass_ / md.mass;
  } else {
    // With no shape to derive them from, the centre falls on the body's origin, and zero inertia
    // means torques do not turn the body.
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = mass_;
  body_->SetMassData(&md);
}

// SetDensity does not recompute the body's mass by itself. ApplyMass has to follow, or the
// fixtures of a dynamic body keep zero density.
void Rigidbody2D::ClearDensities(b2Body* body) {
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->SetDensity(0);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  SystemAccess::BodyTypeChanged(this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated == simulated_) return;
  simulated_ = simulated;
  if (!body_) return;
  // Must come before disabling: Box2D destroys a body's contacts when it is disabled, and with
  // them the link to the bodies touching it.
  if (!simulated) SystemAccess::WakeTouching(body_);
  body_->SetEnabled(simulated);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!Check(this, scale, "gravity scale")) return;
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    // A sleeping body is not integrated, so without waking it the new scale would have no visible
    // effect.
    body_->SetAwake(true);
  }
}

float Rigidbody2D::mass() const {
  if (!useAutoMass_) return mass_;
  // Colliders still waiting to attach would be missing from the summed mass, so they are settled
  // before it is read.
  SystemAccess::ResolvePending(system_);
  return body_ ? body_->GetMass() : 0.0f;
}

void Rigidbody2D::SetMass(float mass) {
  // NaN compares false with everything, so it needs the explicit finite test. Infinity also ends
  // up as 0.0001, not as a large mass. Under auto mass the value is stored but takes effect only
  // once auto mass is turned off.
  if (!std::isfinite(mass) || mass <= 0) {
    Log::Warning("[Physics] Rigidbody2D on '" + name() + "': mass " + std::to_string(mass) + " clamped to 0.0001");
    mass = 0.0001f;
  }
  mass_ = mass;
  ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
  if (autoMass == useAutoMass_) return;
  useAutoMass_ = autoMass;
  SystemAccess::ResolvePending(system_);
  ApplyMass();
}

float Rigidbody2D::inertia() const {
  SystemAccess::ResolvePending(system_);
  // GetInertia is about the body's origin, so the offset term is removed to get the value about
  // the centre of mass. Inertia 12 with mass 2 centred 2 units away gives 12 - 2 * 4 = 4.
  return body_ ? body_->GetInertia() - body_->GetMass() * body_->GetLocalCenter().LengthSquared() : 0.0f;
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  SystemAccess::ResolvePending(system_);
  return body_ ? FromB2(body_->GetWorldCenter()) : transform().position().xy();
}

void Rigidbody2D::SetDrag(float drag) {
  if (!Check(this, drag, "drag")) return;
  drag_ = std::max(0.0f, drag);
  if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  if (!Check(this, drag, "angular drag")) return;
  angularDrag_ = std::max(0.0f, drag);
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
  constraints_ = constraints;
  if (!body_) return;
  bool fixed = HasFlag(constraints, RigidbodyConstraints2D::FreezeRotation);
  // SetFixedRotation makes Box2D sum the mass again, hence the clear before it and ApplyMass after
  // it; an unchanged flag skips all three.
  if (fixed != body_->IsFixedRotation()) {
    ClearDensities(body_);
    body_->SetFixedRotation(fixed);
    ApplyMass();
  }
  SystemAccess::ApplyAxisLock(this);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  // Only the rotation bit changes: unfreezing FreezeAll (7) leaves FreezePosition (3).
  SetConstraints(freeze ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                        : RigidbodyConstraints2D(uint32_t(constraints_) & ~uint32_t(RigidbodyConstraints2D::FreezeRotation)));
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
  collisionMode_ = mode;
  if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
  sleepMode_ = mode;
  if (body_) body_->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (!Check(this, v, "velocity")) return;
  velocity_ = v;
  // On a static body the value is only stored, and velocity() keeps reporting what the body has.
  if (body_ && body_->GetType() != b2_staticBody) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float w) {
  if (!Check(this, w, "angular velocity")) return;
  angularVelocity_ = w;
  if (body_ && body_->GetType() != b2_staticBody) body_->SetAngularVelocity(w * kDeg2Rad);
}

Vec2 Rigidbody2D::position() const { return body_ ? FromB2(body_->GetPosition()) : transform().position().xy(); }

void Rigidbody2D::SetPosition(Vec2 p) {
  if (!Check(this, p, "position")) return;
  if (!InWorld(p)) {
    Log::Warning(std::string("[Physics] Rigidbody2D on '") + name() + "': position outside the world ignored");
    return;
  }
  Transform& t = transform();
  // The depth is carried over, since physics only knows x and y.
  float z = t.position().z;
  t.SetPosition({p.x, p.y, z});
  if (!body_) return;
  body_->SetTransform(ToB2(p), body_->GetAngle());
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
  // Contacts from the old place last until Box2D next updates them, so bodies that rested on this
  // one can still be reached and woken.
  SystemAccess::WakeTouching(body_);
  // Transform and body now both hold p, which is recorded as the position they agree on.
  syncedPos_ = p;
  if (axisLock_) SystemAccess::ApplyAxisLock(this);
}

float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * kRad2Deg : transform().WorldAngleZ();
}

void Rigidbody2D::SetRotation(float degrees) {
  if (!Check(this, degrees, "rotation")) return;
  Transform& t = transform();
  float current = t.WorldAngleZ();
  Vec3 e = t.localEulerAngles();
  // A mirrored z rotation turns the drawing the other way.
  float sign = body_ ? angleSign_ : 1.0f;
  // The remainder picks the shortest turn, within 180 degrees either way: from 350 to 10 the raw
  // difference of -340 becomes +20. Adding it to the local angle leaves the parent's rotation out
  // of the sum.
  e.z += std::remainder(degrees - current, 360.0f) * sign;
  t.SetLocalEulerAngles(e);
  if (!body_) return;
  body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
  SystemAccess::WakeTouching(body_);
  // Kept in radians as read back from the body, unlike the degrees passed in.
  syncedAngle_ = body_->GetAngle();
}

// An impulse changes the velocity at once, while a force accumulates until the next step. Both
// wake a sleeping body.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!body_ || !Check(this, force, "force")) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 localForce, ForceMode2D mode) {
  if (!body_ || !Check(this, localForce, "force")) return;
  // Turns the vector by the body's angle without moving it: at 90 degrees, local (1, 0) pushes
  // along world (0, 1).
  AddForce(FromB2(body_->GetWorldVector(ToB2(localForce))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  if (!body_ || !Check(this, force, "force") || !Check(this, worldPoint, "force position")) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  else
    body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_ || !Check(this, torque, "torque")) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

// Nothing moves here. A second call before the step replaces the target, so only the last one
// counts, though each call raises the request counter.
void Rigidbody2D::MovePosition(Vec2 p) {
  if (!Check(this, p, "move target")) return;
  if (!InWorld(p)) {
    Log::Warning(std::string("[Physics] Rigidbody2D on '") + name() + "': move target outside the world ignored");
    return;
  }
  moveTarget_ = p;
  hasMove_ = true;
  ++moveRequests_;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!Check(this, degrees, "rotation target")) return;
  turnTarget_ = degrees * kDeg2Rad;
  hasTurn_ = true;
  ++moveRequests_;
}

Vec2 Rigidbody2D::GetPoint(Vec2 worldPoint) const {
  // Without a body only the position is taken off and rotation is ignored: world (5, 0) seen from
  // position (2, 0) gives (3, 0). GetRelativePoint mirrors this.
  if (!body_) return worldPoint - position();
  return FromB2(body_->GetLocalPoint(ToB2(worldPoint)));
}

Vec2 Rigidbody2D::GetRelativePoint(Vec2 localPoint) const {
  if (!body_) return localPoint + position();
  return FromB2(body_->GetWorldPoint(ToB2(localPoint)));
}

// The body's answer includes the part caused by its spin around the centre of mass; the fallback
// is the stored linear velocity alone.
Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
  if (!body_) return velocity_;
  return FromB2(body_->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)));
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}

}  // namespace engine
