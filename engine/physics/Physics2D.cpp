/*
 * Answers 2D physics queries against the current Box2D world and keeps the global physics
 * settings. A query checks its arguments, fetches the world through CurrentWorld, gathers fixtures
 * whose boxes meet the query area, filters them through QueryCollider, tests exact geometry, then
 * sorts so the answer does not depend on Box2D's visiting order. Rays use Box2D's own ray cast,
 * while moving and resting shapes use b2Distance. The layer matrix and gravity live in function
 * statics that outlast any physics system; changing them also updates the current system, if there
 * is one.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

using namespace physics_detail;

// ResetSettings writes these same three values back, so a changed default must be changed there
// too.
bool Physics2D::queriesHitTriggers = true;
// When off, rays skip the test at their origin and shape casts drop a shape they already touch at
// the start.
bool Physics2D::queriesStartInColliders = true;
bool Physics2D::autoSyncTransforms = true;

namespace {

constexpr Vec2 kDefaultGravity{0, -9.81f};

// One row per layer: bit b of row a is set when layers a and b may collide. The matrix must stay
// symmetric, so a pair is changed in both rows. Being a function static, it is filled on first use
// and does not depend on the order in which globals are initialised.
std::array<uint32_t, 32>& Matrix() {
  static std::array<uint32_t, 32> m = [] {
    std::array<uint32_t, 32> a;
    a.fill(0xffffffffu);
    return a;
  }();
  return m;
}

Vec2& Gravity() {
  static Vec2 g = kDefaultGravity;
  return g;
}

// Shapes whose Box2D radius is only a collision skin are exact without it.
float ExactRadius(const b2Shape* s) {
  // A circle's radius is its real size, and a polygon radius above b2_polygonRadius is deliberate
  // rounding. What is left carries just the skin, which would make queries report contact slightly
  // before the surfaces meet.
  if (s->GetType() == b2Shape::e_circle) return s->m_radius;
  if (s->GetType() == b2Shape::e_polygon && s->m_radius > b2_polygonRadius) return s->m_radius;
  return 0;
}

bool ValidLayer(int l, const char* what) {
  if (l >= 0 && l < 32) return true;
  Log::Warning(std::string("[Physics] ") + what + ": layer " + std::to_string(l) + " out of range");
  return false;
}

// A cast to run: origin, unit direction and length; false when there is nothing to cast.
struct Cast {
  Vec2 origin, dir;
  float length = 0;
  bool Setup(Vec2 o, Vec2 d, float distance, const char* what) {
    // Infinity passes for the distance, since only NaN is refused here, and is cut to
    // kMaxCastDistance below. A negative distance or a direction with no usable length fails
    // without a log.
    if (!Finite(o) || !Finite(d) || std::isnan(distance)) {
      Log::Warning(std::string("[Physics] ") + what + " with non-finite arguments ignored");
      return false;
    }
    if (distance < 0) return false;
    float l = d.Length();
    // Written as a negated comparison so that a NaN length fails too.
    if (!(l > 1e-12f)) return false;
    origin = o;
    // The unit direction makes distances along the cast world units: direction (0, 5) with
    // distance 2 ends 2 units up, not 10.
    dir = d / l;
    // A length too small to move the end point (e.g. a denormal) is a zero-length cast: Box2D asserts on
    // a ray whose ends coincide.
    length = distance < 1e-6f ? 0.0f : std::min(distance, Physics2D::kMaxCastDistance);
    return true;
  }
};

// Keeps the nearest hit of each collider, then sorts by distance (older collider first on a tie).
void Finish(std::vector<RaycastHit2D>& hits, float length) {
  // Groups hits by collider with the nearest first, which std::unique needs to keep the right one.
  // Collider 4 hit at 2.0 and 1.5 and collider 7 at 1.0 become 4 at 1.5 and 7 at 1.0, and the
  // second sort puts 7 first.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.collider != b.collider) return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    return a.distance < b.distance;
  });
  hits.erase(std::unique(hits.begin(), hits.end(),
                         [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.collider == b.collider; }),
             hits.end());
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->GetInstanceID() < b.collider->GetInstanceID();
  });
  for (auto& h : hits) {
    // A zero-length cast has only hits at its start, so its fraction is 0 rather than a division
    // by zero.
    h.fraction = length > 0 ? h.distance / length : 0;
    h.rigidbody = SystemAccess::AttachedOf(h.collider);
  }
}

// Fixtures whose boxes meet `box`, each once.
std::vector<b2Fixture*> Candidates(b2World& world, const b2AABB& box) {
  struct Collect : b2QueryCallback {
    std::vector<b2Fixture*> out;
    bool ReportFixture(b2Fixture* f) override {
      out.push_back(f);
      return true;
    }
  } collect;
  world.QueryAABB(&collect, box);
  // A chain shape has one broad-phase box per segment, so the query can report its fixture several
  // times. Pointer order serves only to bring duplicates together; it varies between runs, so
  // callers sort their results again by distance or instance ID.
  std::sort(collect.out.begin(), collect.out.end());
  collect.out.erase(std::unique(collect.out.begin(), collect.out.end()), collect.out.end());
  return std::move(collect.out);
}

// Null when no physics system exists, which the queries turn into an empty result. The sync comes
// before the world is handed out because it may change bodies and fixtures; fixtures must be
// collected after this call, not before.
b2World* CurrentWorld() {
  PhysicsSystem* s = PhysicsSystem::Current();
  if (!s) return nullptr;
  SystemAccess::AutoSync();
  return s->world();
}

void RayCastInto(const Cast& cast, uint32_t mask, bool all, std::vector<RaycastHit2D>& out) {
  out.clear();
  b2World* world = CurrentWorld();
  if (!world) return;
  // Box2D's ray cast does not report a solid shape that contains the ray's origin, so those are
  // found by a point test in a tiny box around it. This is also the only test a zero-length ray
  // gets.
  if (Physics2D::queriesStartInColliders) {
    b2AABB box;
    b2Vec2 o = ToB2(cast.origin);
    box.lowerBound = o - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = o + b2Vec2(1e-4f, 1e-4f);
    for (b2Fixture* f : Candidates(*world, box)) {
      Collider2D* c = SystemAccess::QueryCollider(f, mask);
      if (c && f->TestPoint(o)) {
        RaycastHit2D h;
        h.collider = c;
        h.point = h.centroid = cast.origin;
        // There is no surface to take a normal from inside a shape, so the hit faces back along
        // the ray.
        h.normal = -cast.dir;
        out.push_back(h);
      }
    }
    // Nothing can be nearer than a hit at the origin, so the ray itself is not run. If several
    // colliders contain the origin, Finish puts the lowest instance ID first.
    if (!all && !out.empty()) {
      Finish(out, cast.length);
      out.resize(1);
      return;
    }
  }
  // Box2D asserts on a ray of zero length, so this guard must stay.
  if (cast.length > 0) {
    struct Ray : b2RayCastCallback {
      uint32_t mask;
      bool all;
      float length;
      std::vector<RaycastHit2D>* out;
      float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = SystemAccess::QueryCollider(f, mask);
        // Returning -1 makes Box2D ignore the fixture and carry on with the ray unshortened, so
        // filtered colliders do not block it.
        if (!c) return -1;
        RaycastHit2D h;
        h.collider = c;
        h.point = h.centroid = FromB2(point);
        h.normal = FromB2(normal);
        h.distance = fraction * length;
        out->push_back(h);
        // Returning the fraction clips the ray to this hit, so later reports can only be as near
        // or nearer; returning 1 keeps the full length to collect everything. Fixtures do not
        // arrive in distance order, so farther hits may already be in the list and Finish is
        // needed in both modes.
        return all ? 1.0f : fraction;
      }
    } ray;
    ray.mask = mask;
    ray.all = all;
    ray.length = cast.length;
    ray.out = &out;
    world->RayCast(&ray, ToB2(cast.origin), ToB2(cast.origin + cast.dir * cast.length));
  }
  Finish(out, cast.length);
  if (!all && out.size() > 1) out.resize(1);
}

// Sweeps `caster` (placed at the cast's origin with `angle`) against one target proxy by conservative
// advancement on exact distances: each step moves as far as the gap allows, so the contact distance comes
// out exact rather than short by Box2D's collision skin.
bool Sweep(const b2DistanceProxy& target, const b2Transform& targetXf, const b2DistanceProxy& caster,
           const Cast& cast, float angle, RaycastHit2D& hit) {
  // Gap, in world units, at or below which the shapes count as touching.
  constexpr float kTouch = 1e-5f;
  b2DistanceInput in;
  in.proxyA = target;
  in.proxyB = caster;
  in.transformA = targetXf;
  in.useRadii = true;
  // Starts empty and is kept between steps, so each distance query begins from the previous
  // closest features. It must not be shared between different target shapes.
  b2SimplexCache cache;
  cache.count = 0;
  float t = 0;
  Vec2 normal = -cast.dir;
  for (int iter = 0; iter < 48; ++iter) {
    in.transformB.Set(ToB2(cast.origin + cast.dir * t), angle);
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    if (out.distance <= kTouch || iter == 47) {
      // Contact on the first pass means the shapes touched before any movement.
      if (iter == 0 && !Physics2D::queriesStartInColliders) return false;
      hit.distance = t;
      hit.point = FromB2(out.pointA);
      // At contact the closest points coincide and give no direction, so the normal comes from the
      // step before. A hit at the start has no such step and faces back along the cast.
      hit.normal = iter == 0 ? -cast.dir : normal;
      hit.centroid = cast.origin + cast.dir * t;
      return true;
    }
    Vec2 towards = (FromB2(out.pointA) - FromB2(out.pointB)) / out.distance;
    float approach = Vec2::Dot(cast.dir, towards);
    // Moving parallel to or away from the plane that separates two convex shapes can never close
    // the gap. This also keeps the division below away from zero.
    if (approach <= 1e-6f) return false;
    normal = -towards;
    // The gap divided by the closing rate cannot overshoot the first contact. A circle of radius
    // 0.5 moving along +x from x = 0 towards a wall at x = 3 has a gap of 2.5 and a rate of 1, so
    // t becomes 2.5 and the next pass finds contact. Where the rate is 0.5, a gap of 1 moves it 2.
    t += out.distance / approach;
    if (t > cast.length) return false;
  }
  return false;
}

void ShapeCastInto(const b2Shape& shape, float angle, const Cast& cast, uint32_t mask, bool all,
                   std::vector<RaycastHit2D>& out) {
  out.clear();
  b2World* world = CurrentWorld();
  if (!world) return;
  b2Transform start(ToB2(cast.origin), b2Rot(angle));
  b2Transform end(ToB2(cast.origin + cast.dir * cast.length), b2Rot(angle));
  b2AABB a, b;
  shape.ComputeAABB(&a, start, 0);
  shape.ComputeAABB(&b, end, 0);
  // The shape keeps its angle while moving, so the union of its start and end boxes covers the
  // whole path. On a diagonal cast it also covers much that the path misses, which Sweep rejects.
  a.Combine(b);
  b2DistanceProxy caster;
  caster.Set(&shape, 0);
  // Set copies the shape's radius with the skin included, so the exact one must be written after
  // it.
  caster.m_radius = ExactRadius(&shape);
  for (b2Fixture* f : Candidates(*world, a)) {
    Collider2D* c = SystemAccess::QueryCollider(f, mask);
    if (!c) continue;
    const b2Shape* s = f->GetShape();
    // The distance test handles one convex piece at a time, so each segment of a chain is swept
    // separately. A collider can then be hit more than once, and Finish keeps its nearest hit.
    for (int i = 0; i < s->GetChildCount(); ++i) {
      b2DistanceProxy target;
      target.Set(s, i);
      target.m_radius = ExactRadius(s);
      RaycastHit2D h;
      if (Sweep(target, f->GetBody()->GetTransform(), caster, cast, angle, h)) {
        h.collider = c;
        out.push_back(h);
      }
    }
  }
  Finish(out, cast.length);
  if (!all && out.size() > 1) out.resize(1);
}

bool BoxShape(Vec2 size, b2PolygonShape& box, const char* what) {
  if (!Finite(size)) {
    Log::Warning(std::string("[Physics] ") + what + " with a non-finite size ignored");
    return false;
  }
  // Takes full sizes and gives Box2D half extents: size (2, -1) becomes 1 by 0.5, and a zero side
  // becomes 0.0005, since a polygon without area is not valid in Box2D.
  float hx = std::max(std::fabs(size.x), Collider2D::kMinExtent) * 0.5f;
  float hy = std::max(std::fabs(size.y), Collider2D::kMinExtent) * 0.5f;
  box.SetAsBox(hx, hy);
  return true;
}

bool CircleShape(float radius, b2CircleShape& circle, const char* what) {
  if (!std::isfinite(radius)) {
    Log::Warning(std::string("[Physics] ") + what + " with a non-finite radius ignored");
    return false;
  }
  // Half of kMinExtent, so the smallest circle is as wide as the smallest box side.
  circle.m_radius = std::max(std::fabs(radius), Collider2D::kMinExtent * 0.5f);
  return true;
}

void OverlapInto(const b2Shape& shape, const b2Transform& xf, uint32_t mask, bool all, std::vector<Collider2D*>& out) {
  out.clear();
  b2World* world = CurrentWorld();
  if (!world) return;
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  b2DistanceProxy probe;
  probe.Set(&shape, 0);
  probe.m_radius = ExactRadius(&shape);
  for (b2Fixture* f : Candidates(*world, box)) {
    Collider2D* c = SystemAccess::QueryCollider(f, mask);
    // A collider may own several fixtures; once one of them overlaps, the rest need no distance
    // test.
    if (!c || std::find(out.begin(), out.end(), c) != out.end()) continue;
    const b2Shape* s = f->GetShape();
    for (int i = 0; i < s->GetChildCount(); ++i) {
      b2DistanceInput in;
      in.proxyA.Set(s, i);
      in.proxyA.m_radius = ExactRadius(s);
      in.proxyB = probe;
      in.transformA = f->GetBody()->GetTransform();
      in.transformB = xf;
      in.useRadii = true;
      b2SimplexCache cache;
      cache.count = 0;
      b2DistanceOutput o;
      b2Distance(&o, &cache, &in);
      // Touching within this tolerance counts as overlapping, the same limit Sweep uses for
      // contact.
      if (o.distance <= 1e-5f) {
        out.push_back(c);
        break;
      }
    }
  }
  std::sort(out.begin(), out.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  if (!all && out.size() > 1) out.resize(1);
}

}  // namespace

namespace physics_detail {
// Points at the live rows, 32 of them, so later changes to the matrix show through the same
// pointer.
const uint32_t* LayerMatrix() { return Matrix().data(); }
// Returns the gravity last set through SetGravity, which is kept even when no system exists at the
// time, and not the built-in constant.
Vec2 DefaultGravity() { return Gravity(); }
}  // namespace physics_detail

// ---- ray casts ----

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  Cast cast;
  if (!cast.Setup(origin, direction, distance, "Raycast")) return {};
  std::vector<RaycastHit2D> hits;
  RayCastInto(cast, layerMask, false, hits);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  RaycastNonAlloc(origin, direction, hits, distance, layerMask);
  return hits;
}

int Physics2D::RaycastNonAlloc(Vec2 origin, Vec2 direction, std::vector<RaycastHit2D>& results, float distance,
                               uint32_t layerMask) {
  // Cleared before the arguments are checked, so a refused cast leaves no hits from an earlier
  // call. The vector keeps its capacity for reuse.
  results.clear();
  Cast cast;
  if (!cast.Setup(origin, direction, distance, "Raycast")) return 0;
  RayCastInto(cast, layerMask, true, results);
  return int(results.size());
}

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, uint32_t layerMask) {
  if (!Finite(start) || !Finite(end)) {
    Log::Warning("[Physics] Linecast with non-finite arguments ignored");
    return {};
  }
  Vec2 d = end - start;
  float len = d.Length();
  // Coincident ends have no direction and would be refused by Setup. Any unit vector will do with
  // length 0, and the call then only tests whether the start lies inside a collider.
  return Raycast(start, len > 0 ? d : Vec2{1, 0}, len, layerMask);
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vec2 start, Vec2 end, uint32_t layerMask) {
  if (!Finite(start) || !Finite(end)) {
    Log::Warning("[Physics] Linecast with non-finite arguments ignored");
    return {};
  }
  Vec2 d = end - start;
  float len = d.Length();
  return RaycastAll(start, len > 0 ? d : Vec2{1, 0}, len, layerMask);
}

// ---- shape casts ----

RaycastHit2D Physics2D::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                uint32_t layerMask) {
  Cast cast;
  b2PolygonShape box;
  // The checks run left to right and stop at the first failure, so at most one warning is logged.
  // The box is only built once the cast and angle are accepted.
  if (!cast.Setup(origin, direction, distance, "BoxCast") || !std::isfinite(angle) || !BoxShape(size, box, "BoxCast"))
    return {};
  std::vector<RaycastHit2D> hits;
  ShapeCastInto(box, angle * kDeg2Rad, cast, layerMask, false, hits);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                                uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  BoxCastNonAlloc(origin, size, angle, direction, hits, distance, layerMask);
  return hits;
}

int Physics2D::BoxCastNonAlloc(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                               std::vector<RaycastHit2D>& results, float distance, uint32_t layerMask) {
  results.clear();
  Cast cast;
  b2PolygonShape box;
  if (!cast.Setup(origin, direction, distance, "BoxCast") || !std::isfinite(angle) || !BoxShape(size, box, "BoxCast"))
    return 0;
  ShapeCastInto(box, angle * kDeg2Rad, cast, layerMask, true, results);
  return int(results.size());
}

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, uint32_t layerMask) {
  Cast cast;
  b2CircleShape circle;
  if (!cast.Setup(origin, direction, distance, "CircleCast") || !CircleShape(radius, circle, "CircleCast")) return {};
  std::vector<RaycastHit2D> hits;
  ShapeCastInto(circle, 0, cast, layerMask, false, hits);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   uint32_t layerMask) {
  Cast cast;
  b2CircleShape circle;
  if (!cast.Setup(origin, direction, distance, "CircleCast") || !CircleShape(radius, circle, "CircleCast")) return {};
  std::vector<RaycastHit2D> hits;
  ShapeCastInto(circle, 0, cast, layerMask, true, hits);
  return hits;
}

// ---- overlaps ----

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  if (!Finite(point)) {
    Log::Warning("[Physics] OverlapPoint with a non-finite point ignored");
    return out;
  }
  b2World* world = CurrentWorld();
  if (!world) return out;
  b2Vec2 p = ToB2(point);
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  // The box only narrows the search; TestPoint decides. Edge and chain shapes have no inside, so
  // Box2D never reports a point as within them.
  for (b2Fixture* f : Candidates(*world, box)) {
    Collider2D* c = SystemAccess::QueryCollider(f, layerMask);
    if (c && f->TestPoint(p) && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  std::sort(out.begin(), out.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  return out;
}

// Several colliders may cover the point; the one with the lowest instance ID is returned, so
// repeated calls agree.
Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  b2CircleShape circle;
  if (!Finite(point) || !CircleShape(radius, circle, "OverlapCircle")) return out;
  OverlapInto(circle, b2Transform(ToB2(point), b2Rot(0)), layerMask, true, out);
  return out;
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, uint32_t layerMask) {
  // Gathers the full list first because the choice is by instance ID, not by distance from the
  // centre.
  auto all = OverlapCircleAll(point, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 point, Vec2 size, float angle, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  b2PolygonShape box;
  if (!Finite(point) || !std::isfinite(angle) || !BoxShape(size, box, "OverlapBox")) return out;
  OverlapInto(box, b2Transform(ToB2(point), b2Rot(angle * kDeg2Rad)), layerMask, true, out);
  return out;
}

Collider2D* Physics2D::OverlapBox(Vec2 point, Vec2 size, float angle, uint32_t layerMask) {
  auto all = OverlapBoxAll(point, size, angle, layerMask);
  return all.empty() ? nullptr : all.front();
}

// ---- settings ----

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a, "IgnoreLayerCollision") || !ValidLayer(b, "IgnoreLayerCollision")) return;
  auto& m = Matrix();
  if (ignore) {
    // Both rows change to keep the matrix symmetric: for layers 3 and 5, row 3 loses bit 5 and row
    // 5 loses bit 3. With a equal to b both lines touch the same bit, which does no harm.
    m[size_t(a)] &= ~(1u << b);
    m[size_t(b)] &= ~(1u << a);
  } else {
    m[size_t(a)] |= 1u << b;
    m[size_t(b)] |= 1u << a;
  }
  // Box2D decides whether a pair may collide when its contact is created. Refilter makes it ask
  // again, so pairs already in contact follow the new matrix too.
  if (PhysicsSystem* s = PhysicsSystem::Current())
    for (b2Body* body = s->world()->GetBodyList(); body; body = body->GetNext())
      for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  // An out-of-range layer is reported as not ignored, while GetLayerCollisionMask answers 0 for
  // it.
  if (!ValidLayer(a, "GetIgnoreLayerCollision") || !ValidLayer(b, "GetIgnoreLayerCollision")) return false;
  return !((Matrix()[size_t(a)] >> b) & 1u);
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
  if (!ValidLayer(layer, "GetLayerCollisionMask")) return 0;
  return Matrix()[size_t(layer)];
}

void Physics2D::SetLayerCollisionMask(int layer, uint32_t mask) {
  if (!ValidLayer(layer, "SetLayerCollisionMask")) return;
  // Goes pair by pair so the other layers' rows follow. For layer 2 with mask 1, row 0 gains bit 2
  // and every other row loses it, replacing what earlier calls set for those pairs.
  for (int other = 0; other < 32; ++other) IgnoreLayerCollision(layer, other, !((mask >> other) & 1u));
}

Vec2 Physics2D::gravity() {
  if (PhysicsSystem* s = PhysicsSystem::Current()) return s->gravity();
  return Gravity();
}

void Physics2D::SetGravity(Vec2 g) {
  if (!Finite(g)) {
    Log::Warning("[Physics] non-finite gravity ignored");
    return;
  }
  // Stored even when a system is running, so the setting outlives that system.
  Gravity() = g;
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->SetGravity(g);
}

void Physics2D::SyncTransforms() {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->SyncTransforms();
}

void Physics2D::ResetSettings() {
  // The matrix is refilled directly rather than through IgnoreLayerCollision, so the fixtures must
  // be refiltered by hand below.
  Matrix().fill(0xffffffffu);
  Gravity() = kDefaultGravity;
  queriesHitTriggers = true;
  queriesStartInColliders = true;
  autoSyncTransforms = true;
  ClearContactReports();
  if (PhysicsSystem* s = PhysicsSystem::Current()) {
    s->SetGravity(kDefaultGravity);
    for (b2Body* body = s->world()->GetBodyList(); body; body = body->GetNext())
      for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
  }
}

// ---- small accessors ----

Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

Transform* Collision2D::transform() const { return gameObject ? &gameObject->transform() : nullptr; }

}  // namespace engine
