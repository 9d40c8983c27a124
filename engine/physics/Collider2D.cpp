/*
 * Holds what the collider shapes share: registration with the physics system, common properties,
 * and queries on the Box2D fixtures. Setters store a value and mark the collider pending through
 * SystemAccess instead of touching fixtures themselves. bounds, OverlapPoint and attachedRigidbody
 * call AutoSync before they read, while the touching tests walk the contacts Box2D already holds
 * for the body.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

using namespace physics_detail;

// Room for the usual one fixture is made with the collider, so a pooled instance made ahead does not
// allocate when it is first attached.
Collider2D::Collider2D() { fixtures_.reserve(1); }

// A collider can be destroyed while still registered, and the system was handed a raw pointer to
// it.
Collider2D::~Collider2D() {
  if (system_) SystemAccess::RemoveCollider(system_, this);
}

// Without a current engine the collider stays unregistered, and OnDisable then has nothing to
// remove.
void Collider2D::OnEnable() {
  if (Engine* e = Engine::Current()) SystemAccess::AddCollider(PhysicsSystem::Install(*e), this);
}

void Collider2D::OnDisable() {
  if (system_) SystemAccess::RemoveCollider(system_, this);
}

void Collider2D::ShapeChanged() { SystemAccess::MarkPending(this); }

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetDensity(float density) {
  // The isfinite test is needed as well, because NaN < 0 is false. A density of -2 becomes 0, and
  // if it was 0 already nothing is marked.
  if (!std::isfinite(density) || density < 0) {
    Log::Warning("[Physics] " + TypeName() + " on '" + name() + "': density " + std::to_string(density) +
                 " is not allowed; 0 used");
    density = 0;
  }
  if (density == density_) return;
  density_ = density;
  ShapeChanged();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
  material_ = std::move(material);
  if (material_ && (!std::isfinite(material_->friction) || material_->friction < 0 ||
                    !std::isfinite(material_->bounciness) || material_->bounciness < 0)) {
    Log::Warning("[Physics] " + TypeName() + " on '" + name() + "': material values must be finite and >= 0");
    // Repairs a copy, since other colliders may share the caller's material. Friction -1 with
    // bounciness 0.5 becomes 0 and 0.5. Later edits to the caller's object do not reach this copy.
    auto fixed = std::make_shared<PhysicsMaterial2D>(*material_);
    if (!std::isfinite(fixed->friction) || fixed->friction < 0) fixed->friction = 0;
    if (!std::isfinite(fixed->bounciness) || fixed->bounciness < 0) fixed->bounciness = 0;
    material_ = fixed;
  }
  // Marked even when the pointer is the same, so setting a material again after editing it counts
  // as a change.
  ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  SystemAccess::AutoSync();
  return attachedRb_;
}

int Collider2D::layer() const { return gameObject() ? gameObject()->layer() : 0; }

// The world-space box around all fixtures. Without fixtures or a body it is a box of no size at
// the object's position, or at the origin without an object.
Bounds2D Collider2D::bounds() const {
  SystemAccess::AutoSync();
  if (fixtures_.empty() || !body_) {
    Vec2 p = gameObject() ? transform().position().xy() : Vec2{};
    return {p, p};
  }
  b2AABB box;
  box.lowerBound.SetZero();
  box.upperBound.SetZero();
  bool first = true;
  const b2Transform& xf = body_->GetTransform();
  for (b2Fixture* f : fixtures_) {
    const b2Shape* s = f->GetShape();
    for (int i = 0; i < s->GetChildCount(); ++i) {
      b2AABB a;
      s->ComputeAABB(&a, xf, i);
      if (s->GetType() == b2Shape::e_polygon || s->GetType() == b2Shape::e_edge) {
        // Box2D pads polygons with a collision skin; bounds are the shape itself.
        float skin = s->GetType() == b2Shape::e_polygon && s->m_radius > b2_polygonRadius ? 0 : s->m_radius;
        // With Box2D's usual radius of 0.01, a unit box at the origin comes back as -0.51 to 0.51
        // and shrinks to -0.5 to 0.5. A larger radius is real rounding, so it stays in the bounds.
        a.lowerBound += b2Vec2(skin, skin);
        a.upperBound -= b2Vec2(skin, skin);
      }
      // The first box replaces the zero box; combining with it would stretch a shape at 5 to 6
      // into 0 to 6.
      if (first) box = a;
      else box.Combine(a);
      first = false;
    }
  }
  return {FromB2(box.lowerBound), FromB2(box.upperBound)};
}

bool Collider2D::OverlapPoint(Vec2 p) const {
  SystemAccess::AutoSync();
  if (!Finite(p)) return false;
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(ToB2(p))) return true;
  return false;
}

namespace {
bool Owns(const std::vector<b2Fixture*>& list, const b2Fixture* f) {
  return std::find(list.begin(), list.end(), f) != list.end();
}
}  // namespace

// The contact list belongs to the whole body, which may carry other colliders, so both fixtures
// are checked for their owner, in either order.
bool Collider2D::IsTouching(const Collider2D* other) const {
  if (!other || !body_) return false;
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    // Box2D also lists contacts whose bounding boxes merely overlap.
    if (!c->IsTouching()) continue;
    const b2Fixture* a = c->GetFixtureA();
    const b2Fixture* b = c->GetFixtureB();
    if ((Owns(fixtures_, a) && Owns(SystemAccess::Fixtures(other), b)) ||
        (Owns(fixtures_, b) && Owns(SystemAccess::Fixtures(other), a)))
      return true;
  }
  return false;
}

// Bit n of the mask stands for layer n: a mask of 8 matches layer 3 only.
bool Collider2D::IsTouchingLayers(uint32_t mask) const {
  if (!body_) return false;
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    if (!c->IsTouching()) continue;
    const b2Fixture* mine = c->GetFixtureA();
    const b2Fixture* theirs = c->GetFixtureB();
    if (!Owns(fixtures_, mine)) std::swap(mine, theirs);
    // Neither side is ours after the swap, so the contact belongs to another collider on this
    // body.
    if (!Owns(fixtures_, mine)) continue;
    auto* oc = reinterpret_cast<const Collider2D*>(const_cast<b2Fixture*>(theirs)->GetUserData().pointer);
    if (oc && ((mask >> oc->layer()) & 1u)) return true;
  }
  return false;
}

}  // namespace engine
