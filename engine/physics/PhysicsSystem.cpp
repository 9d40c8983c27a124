/*
 * Keeps a Box2D world and the engine's body, collider and joint components in step with each
 * other. Components register through SystemAccess; new or re-parented colliders wait in a pending
 * list until a sync or query gives them fixtures. A fixed step pushes moved transforms into the
 * world, turns requested moves into velocities, steps, undoes those velocities, writes poses back,
 * breaks overloaded joints and then delivers contacts. During the step the contact callbacks just
 * fill pair records, and delivery later compares each queued record with what scripts were last
 * told. Bodies, colliders and joints store their own index in the system's lists, so additions and
 * removals must keep both sides equal.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <memory_resource>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

using namespace physics_detail;

namespace physics_detail {
// One row per layer; bit n of row m says whether layers m and n collide.
const uint32_t* LayerMatrix();
Vec2 DefaultGravity();
bool ContactReported(const GameObject& a, const GameObject& b);
}  // namespace physics_detail

namespace {

// Two colliders, the older first.
struct PairKey {
  // Instance ids, `lo` the smaller. BeginContact and EndContact sort the same way, so a pair has
  // one key whichever fixture Box2D names first.
  uint64_t lo = 0, hi = 0;
  bool operator==(const PairKey&) const = default;
};
struct PairHash {
  // The multiplication spreads `lo` before `hi` is mixed in. A plain xor would give the pairs
  // (1,2) and (5,6) the same value, 3.
  size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi); }
};

// One touching collider pair, counted over their fixtures, with what was last delivered.
struct PairRecord {
  // Handles, since a collider can be destroyed between the touch and its delivery; Deliver drops a
  // record whose collider no longer resolves.
  Handle<Collider2D> col[2];
  Handle<Rigidbody2D> rb[2];
  // Fixture pairs touching now. A collider with two shapes resting on a box counts 2; going from 0
  // to 1 queues a possible enter, going from 1 to 0 a possible exit.
  int count = 0;
  bool trigger = false;
  // What scripts were last told. Deliver compares it with `count` and `trigger` to choose the
  // calls.
  bool deliveredTouching = false;
  bool deliveredTrigger = false;
  // True while the key waits in `changed`, so a batch lists a pair once.
  bool queued = false;
  // Filled by the first fixture pair that touches; stays 0 for triggers. A Box2D manifold has at
  // most two points.
  int pointCount = 0;
  Vec2 points[2];
  float separations[2] = {0, 0};
  Vec2 normal01;        // from col[0] towards col[1]
  Vec2 relVel01;        // col[1]'s velocity minus col[0]'s when the touch began
  Vec2 exitRelVel01;    // the same when it ended
};

// Wraps into (-180, 180]: 270 gives -90, and 540 gives -180 from std::remainder, which is then
// moved to 180.
float WrapDegrees(float d) {
  d = std::remainder(d, 360.0f);
  return d <= -180.0f ? d + 360.0f : d;
}

b2BodyType BodyTypeOf(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// +1 when growing the local z rotation turns the drawing counter-clockwise, -1 when a flip above or in
// the rotation itself turns it the other way.
float AngleSign(const Transform& t) {
  // A half turn about x or y shows the drawing from behind: with y = 180 the product is cos 0 *
  // cos 180 = -1. A mirrored parent has a negative determinant and flips the sign once more. A
  // product of zero counts as +1.
  Vec3 e = t.localEulerAngles();
  float s = std::cos(e.x * kDeg2Rad) * std::cos(e.y * kDeg2Rad);
  if (const Transform* p = t.parent()) s *= Frame2::FromWorld(p->WorldMatrix()).det();
  return s < 0 ? -1.0f : 1.0f;
}

// Number of ancestors: 0 for a root, 1 for its child. WriteBack orders bodies by it.
int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

// Any component that is not a physics one counts, even when it is disabled or handles no contact
// callback.
bool HasBehaviour(const GameObject* go) {
  for (auto& c : go->components())
    if (!dynamic_cast<const PhysicsComponent*>(c.get())) return true;
  return false;
}

std::string Who(const Component* c) { return c->TypeName() + " on '" + c->name() + "'"; }

}  // namespace

// The world and its bookkeeping. It is its own contact listener, contact filter and destruction
// listener, so Box2D calls back straight into these lists.
struct PhysicsSystem::Impl : b2ContactListener, b2ContactFilter, b2DestructionListener {
  explicit Impl(PhysicsSystem* o) : owner(o), world(ToB2(DefaultGravity())) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetDestructionListener(this);
    // A default definition is a static body at the origin. It gets no fixtures and serves as the
    // other end of joints without a connected body and of axis locks.
    b2BodyDef bd;
    ground = world.CreateBody(&bd);
  }

  PhysicsSystem* owner;
  b2World world;
  b2Body* ground = nullptr;
  // A body's systemIndex_ is its slot here. Removal moves the last entry into the gap, so slots
  // can change.
  std::vector<Rigidbody2D*> bodies;
  // `bodies` sorted by depth. It may hold removed bodies until the next sort, so whatever adds or
  // removes a body must set orderDirty before WriteBack reads this list.
  std::vector<Rigidbody2D*> writeOrder;
  bool orderDirty = true;
  // Starts at the largest value so that the first Sync finds a difference and walks the scene.
  uint64_t changesSynced = ~uint64_t(0);  // Transform::SceneChanges() after the last sync
  uint64_t movesSeen = 0;        // Rigidbody2D::moveRequests_ at the last ApplyMoves
  bool restoresPending = false;  // ApplyMoves walked: RestoreMoves walks too
  std::vector<Collider2D*> colliders;
  // Colliders waiting for Attach, each listed once thanks to its pending_ flag.
  std::vector<Collider2D*> pending;
  std::vector<Joint2D*> joints;
  bool jointsDirty = false;  // some joint is dirty, or bodies came or went
  // Pair records come and go with every touch: their nodes are kept in a pool for the next ones, so a
  // warm world delivers contacts without allocating.
  std::pmr::unsynchronized_pool_resource pairNodes;
  // Must stay declared after pairNodes: members are destroyed in reverse order, and the map hands
  // its nodes back to the pool.
  std::pmr::unordered_map<PairKey, PairRecord, PairHash> pairs{&pairNodes};
  std::vector<PairKey> changed;
  std::vector<PairKey> delivering_;            // the batch being delivered (its buffer is kept)
  std::vector<Handle<Component>> recipients_;  // scratch of Send
  Collision2D collision_;                      // scratch of Send (its contact list keeps its buffer)
  std::vector<Collider2D*> pendingBatch_;      // scratch of ResolvePending
  std::vector<Joint2D*> jointScratch_;         // scratch of CheckBreaks
  std::vector<int> depthStart_;                // scratch of WriteBack's ordering
  std::vector<ShapeBuilder::Shape> shapeScratch_;  // scratch of BuildFixtures
  // Raised when a component is removed or a collider changes body, which outdates the cached
  // listener answer of every collider at once.
  uint64_t listenGeneration = 1;
  float lastDt = Time::kFixedDeltaTime;
  bool delivering = false;

  // ---- Box2D callbacks: record only, never call game code ----
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    // Replaces Box2D's own category and mask test. Layers 8 and 3 collide when bit 3 of row 8 is
    // set. Just fixture A's row is read, so both orders agree as long as the matrix is symmetric.
    auto* ca = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
    auto* cb = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
    // A fixture that carries no collider collides with nothing.
    if (!ca || !cb) return false;
    int la = ca->gameObject()->layer(), lb = cb->gameObject()->layer();
    return (LayerMatrix()[la] >> lb) & 1u;
  }

  bool Listened(Collider2D* c) {
    // Whether anything on the collider's object or its body's object could want a callback. The
    // answer is cached, because finding it takes a dynamic_cast per component and this is asked
    // for each new touch.
    GameObject* go = c->gameObject();
    GameObject* rgo = c->attachedRb_ ? c->attachedRb_->gameObject() : nullptr;
    // With the body on the same object, its components must not be counted twice.
    if (rgo == go) rgo = nullptr;
    size_t n = go->components().size() + (rgo ? rgo->components().size() : 0);
    // Additions show up as a changed count; removals and body changes show up as a new generation.
    if (c->listenGeneration_ != listenGeneration || c->listenComponentCount_ != n) {
      c->listenGeneration_ = listenGeneration;
      c->listenComponentCount_ = n;
      c->hasListeners_ = HasBehaviour(go) || (rgo && HasBehaviour(rgo));
    }
    return c->hasListeners_;
  }

  void Queue(const PairKey& key, PairRecord& r) {
    if (r.queued) return;
    r.queued = true;
    changed.push_back(key);
  }

  static Vec2 RelativeVelocity(b2Body* b0, b2Body* b1, const b2Vec2& at) {
    // Velocity at a point includes the spin, so a wheel turning in place still has a relative
    // velocity at its rim.
    return FromB2(b1->GetLinearVelocityFromWorldPoint(at) - b0->GetLinearVelocityFromWorldPoint(at));
  }

  void BeginContact(b2Contact* contact) override {
    // Runs inside the world's step, while Box2D is locked, so it may not create, move or destroy
    // anything. Touches turned away here leave no record.
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto* ca = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
    auto* cb = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
    if (!ca || !cb || ca == cb) return;
    if (!Listened(ca) && !Listened(cb)) return;
    if (!ContactReported(*ca->gameObject(), *cb->gameObject())) return;
    // Box2D picks the fixture order itself. If `ca` has id 7 and `cb` id 4, they are swapped: c0
    // is 4, c1 is 7 and the key is {4, 7}.
    bool swap = ca->GetInstanceID() > cb->GetInstanceID();
    Collider2D* c0 = swap ? cb : ca;
    Collider2D* c1 = swap ? ca : cb;
    PairKey key{c0->GetInstanceID(), c1->GetInstanceID()};
    // An existing record is kept, delivered state included. That is how a pair that parted and met
    // again before delivery ends up reporting nothing.
    auto [it, inserted] = pairs.try_emplace(key);
    PairRecord& r = it->second;
    if (inserted) {
      r.col[0].Reset(c0);
      r.col[1].Reset(c1);
    }
    // Further shapes of the same pair just raise the count, so points, normal and velocity
    // describe the first shapes that met.
    if (r.count++ > 0) return;
    r.trigger = fa->IsSensor() || fb->IsSensor();
    r.rb[0].Reset(c0->attachedRb_);
    r.rb[1].Reset(c1->attachedRb_);
    b2Body* b0 = (swap ? fb : fa)->GetBody();
    b2Body* b1 = (swap ? fa : fb)->GetBody();
    r.pointCount = 0;
    // Sensors have no manifold, so the midpoint between the two centres of mass stands in; a real
    // contact point replaces it below.
    b2Vec2 at = 0.5f * (b0->GetWorldCenter() + b1->GetWorldCenter());
    if (!r.trigger) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      int n = std::min(contact->GetManifold()->pointCount, 2);
      // Box2D's normal points from fixture A to fixture B; after a swap it is negated to run from
      // the older collider to the younger.
      r.normal01 = swap ? -FromB2(wm.normal) : FromB2(wm.normal);
      for (int i = 0; i < n; ++i) {
        r.points[i] = FromB2(wm.points[i]);
        r.separations[i] = wm.separations[i];
      }
      r.pointCount = n;
      if (n > 0) at = wm.points[0];
    }
    r.relVel01 = RelativeVelocity(b0, b1, at);
    Queue(key, r);
  }

  void EndContact(b2Contact* contact) override {
    // Box2D also calls this outside a step, when a touching fixture or its body is destroyed or a
    // body changes type.
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto* ca = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
    auto* cb = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
    if (!ca || !cb || pairs.empty()) return;
    bool swap = ca->GetInstanceID() > cb->GetInstanceID();
    PairKey key = swap ? PairKey{cb->GetInstanceID(), ca->GetInstanceID()} : PairKey{ca->GetInstanceID(), cb->GetInstanceID()};
    auto it = pairs.find(key);
    // Pairs that BeginContact turned away have no record.
    if (it == pairs.end()) return;
    PairRecord& r = it->second;
    // Other shapes of the pair still touch, so nothing has ended. At zero the record stays in the
    // map until Deliver has compared it.
    if (r.count <= 0 || --r.count > 0) return;
    b2Body* b0 = (swap ? fb : fa)->GetBody();
    b2Body* b1 = (swap ? fa : fb)->GetBody();
    r.exitRelVel01 = RelativeVelocity(b0, b1, 0.5f * (b0->GetWorldCenter() + b1->GetWorldCenter()));
    Queue(key, r);
  }

  void SayGoodbye(b2Joint* joint) override {
    // Box2D calls this for joints that go down with a body, not for an explicit DestroyJoint; code
    // that destroys a joint itself must clear the pointer itself.
    auto* link = reinterpret_cast<JointLink*>(joint->GetUserData().pointer);
    if (!link || !link->owner) return;
    // Kind 0 is a Joint2D, whose joint may be built again at the next sync; kind 1 is a body's
    // axis lock.
    if (link->kind == 0) {
      auto* j = static_cast<Joint2D*>(link->owner);
      j->joint_ = nullptr;
      jointsDirty = true;
    } else {
      static_cast<Rigidbody2D*>(link->owner)->axisLock_ = nullptr;
    }
  }

  void SayGoodbye(b2Fixture* fixture) override {
    auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    // Reached when a body is destroyed with fixtures still on it. An explicit DestroyFixture does
    // not come here.
    if (c) std::erase(c->fixtures_, fixture);
  }

  // ---- bodies ----
  void CreateBody(Rigidbody2D* rb) {
    Transform& t = rb->transform();
    Affine w = t.WorldMatrix();
    Vec2 p{w.t.x, w.t.y};
    float angle = DrawnAngle(w);
    if (!Finite(p) || !Finite(angle)) {
      Log::Warning("[Physics] " + Who(rb) + " has a non-finite pose; its body starts at the origin");
      // Marks the warning as given, so SyncBodyFromTransform does not log the same body again.
      rb->loggedPose_ = true;
      p = {0, 0};
      angle = 0;
    }
    b2BodyDef bd;
    bd.type = BodyTypeOf(rb->bodyType_);
    bd.position = ToB2(p);
    bd.angle = angle;
    // RemoveBody stores the last velocities in these fields, so a body that leaves and is
    // registered again carries on moving.
    bd.linearVelocity = ToB2(rb->velocity_);
    bd.angularVelocity = rb->angularVelocity_ * kDeg2Rad;
    bd.linearDamping = rb->drag_;
    bd.angularDamping = rb->angularDrag_;
    bd.gravityScale = rb->gravityScale_;
    bd.fixedRotation = rb->freezeRotation();
    bd.bullet = rb->collisionMode_ == CollisionDetectionMode2D::Continuous;
    bd.allowSleep = rb->sleepMode_ != RigidbodySleepMode2D::NeverSleep;
    bd.awake = rb->sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    bd.enabled = rb->simulated_;
    bd.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world.CreateBody(&bd);
    // The pose on which body and transform last agreed. WriteBack writes when the body has left
    // it.
    rb->syncedPos_ = p;
    rb->syncedAngle_ = angle;
    rb->angleSign_ = AngleSign(t);
    rb->depth_ = Depth(t);
    rb->ApplyMass();
    SystemAccess::ApplyAxisLock(rb);
  }

  void SyncBodyFromTransform(Rigidbody2D* rb) {
    Transform& t = rb->transform();
    Affine w = t.WorldMatrix();
    Vec2 p{w.t.x, w.t.y};
    float angle = DrawnAngle(w);
    // The body keeps its last good pose, and the warning appears once per body.
    if (!InWorld(p) || !Finite(angle)) {
      if (!rb->loggedPose_) Log::Warning("[Physics] " + Who(rb) + " was moved to a non-finite or out-of-world pose; body left in place");
      rb->loggedPose_ = true;
      return;
    }
    b2Body* b = rb->body_;
    b2Vec2 bp = b->GetPosition();
    float ba = b->GetAngle();
    // The shortest turn, added to the body's own angle so that full turns survive: a body at 370
    // degrees drawn at 15 gets a difference of 5 and goes to 375, not back to 15.
    float dAngle = std::remainder(angle - ba, 2.0f * kPi);
    // Matrix rounding grows with the distance from the origin, so the tolerance does too: 1e-6 at
    // (0, 0), about 1e-3 at (300, 700). Without it rounding alone could move and wake bodies.
    float tol = 1e-6f * (1.0f + std::fabs(p.x) + std::fabs(p.y));
    if (std::fabs(p.x - bp.x) > tol || std::fabs(p.y - bp.y) > tol || std::fabs(dAngle) > 1e-6f) {
      b->SetTransform(ToB2(p), ba + dAngle);
      if (b->GetType() != b2_staticBody) b->SetAwake(true);
      // The contact list still holds the neighbours from the old place, as Box2D drops stale
      // contacts during a step. Left asleep, something that rested on this body would hang in the
      // air.
      SystemAccess::WakeTouching(b);
      // The lock is anchored where the body was, and would pull it back.
      if (rb->axisLock_) SystemAccess::ApplyAxisLock(rb);
      NotifyMoved(rb);
    }
    // Read back from the body instead of taken from `p`: within the tolerance the two differ
    // slightly, and WriteBack compares exactly.
    rb->syncedPos_ = FromB2(b->GetPosition());
    rb->syncedAngle_ = b->GetAngle();
    rb->angleSign_ = AngleSign(t);
    int d = Depth(t);
    // The object was re-parented, so the parents-first order has to be sorted again.
    if (d != rb->depth_) {
      rb->depth_ = d;
      orderDirty = true;
    }
  }

  static void NotifyMoved(Rigidbody2D* rb) {
    if (Component* c = rb->moveListener_.Get()) {
      // Cleared before the call, so one registration gives one wake-up and the component can
      // register again.
      rb->moveListener_.Reset();
      if (Engine* e = Engine::Current()) e->ResumeUpdate(c);
    }
  }

  void WriteBack() {
    if (orderDirty) {
      // Parents before children, in registration order within a depth: a counting sort, which needs no
      // buffer beyond the ones kept here.
      int deepest = 0;
      for (const Rigidbody2D* rb : bodies) deepest = std::max(deepest, rb->depth_);
      depthStart_.assign(size_t(deepest) + 2, 0);
      // Counts are stored one slot up, so the running sum gives each depth's first position.
      // Depths 0, 1, 0, 2 give 0, 2, 1, 1 and then 0, 2, 3, 4: depth 0 starts at 0, depth 1 at 2,
      // depth 2 at 3.
      for (const Rigidbody2D* rb : bodies) ++depthStart_[size_t(rb->depth_) + 1];
      for (size_t d = 1; d < depthStart_.size(); ++d) depthStart_[d] += depthStart_[d - 1];
      writeOrder.resize(bodies.size());
      for (Rigidbody2D* rb : bodies) writeOrder[size_t(depthStart_[size_t(rb->depth_)]++)] = rb;
      orderDirty = false;
    }
    // Parents go first because writing a parent carries its children along; a child's own write
    // afterwards puts it where its body is.
    for (Rigidbody2D* rb : writeOrder) {
      b2Body* b = rb->body_;
      if (!b || b->GetType() == b2_staticBody) continue;
      b2Vec2 p = b->GetPosition();
      float a = b->GetAngle();
      // An exact comparison is enough: a sleeping body keeps its pose bit for bit, and its
      // transform is left alone.
      if (p.x == rb->syncedPos_.x && p.y == rb->syncedPos_.y && a == rb->syncedAngle_) continue;
      NotifyMoved(rb);
      Transform& t = rb->transform();
      // Physics has no z, so the world z is put back unchanged; for a root it equals the local
      // one.
      float z = t.parent() ? t.position().z : t.localPosition().z;
      t.SetPosition({p.x, p.y, z});
      if (a != rb->syncedAngle_) {
        Vec3 e = t.localEulerAngles();
        // The turn is added as a difference, which keeps the object's other rotations. From 170, a
        // body turn of 20 degrees gives 190, wrapped to -170; with a sign of -1 it gives 150.
        e.z = WrapDegrees(e.z + (a - rb->syncedAngle_) * kRad2Deg * rb->angleSign_);
        t.SetLocalEulerAngles(e);
      }
      rb->syncedPos_ = {p.x, p.y};
      rb->syncedAngle_ = a;
      // Otherwise the next sync would take this write for a move made by game code.
      t.hasChanged = false;
    }
  }

  void ApplyMoves(float dt) {
    // Moves are rare: most steps have none to apply and none to undo.
    if (Rigidbody2D::moveRequests_ == movesSeen) return;
    // The counter is shared by all bodies of all systems, so a request in another world costs one
    // walk here that finds nothing.
    movesSeen = Rigidbody2D::moveRequests_;
    restoresPending = true;
    for (Rigidbody2D* rb : bodies) {
      if (!rb->hasMove_ && !rb->hasTurn_) continue;
      b2Body* b = rb->body_;
      if (rb->hasMove_ && b->GetType() != b2_staticBody) {
        Vec2 delta = rb->moveTarget_ - FromB2(b->GetPosition());
        // The limit sits just under Box2D's cap; with the default cap of 2 units it is 1.98.
        if (delta.Length() > 0.99f * b2_maxTranslation) {
          // Box2D caps a step's travel; a longer move is a teleport.
          SystemAccess::WakeTouching(b);
          b->SetTransform(ToB2(rb->moveTarget_), b->GetAngle());
          if (rb->axisLock_) SystemAccess::ApplyAxisLock(rb);
        } else {
          rb->savedVelocity_ = FromB2(b->GetLinearVelocity());
          // The speed that covers the distance in one step: 0.5 units at dt 0.02 gives 25 units
          // per second. The body is thus swept through the world and pushes what it meets.
          b->SetLinearVelocity(ToB2(delta / dt));
          rb->restoreVelocity_ = true;
        }
        b->SetAwake(true);
      }
      if (rb->hasTurn_ && b->GetType() != b2_staticBody && !b->IsFixedRotation()) {
        rb->savedAngularVelocity_ = b->GetAngularVelocity();
        // Turns the short way: from 350 to 10 degrees the remainder of -340 is +20.
        b->SetAngularVelocity(std::remainder(rb->turnTarget_ - b->GetAngle(), 2.0f * kPi) / dt);
        rb->restoreAngular_ = true;
        b->SetAwake(true);
      }
      // Requests are used up even when the body is static or its rotation is fixed; they do not
      // wait for a later step.
      rb->hasMove_ = rb->hasTurn_ = false;
    }
  }

  void RestoreMoves() {
    if (!restoresPending) return;
    restoresPending = false;
    for (Rigidbody2D* rb : bodies) {
      // The saved velocity replaces whatever the step left, so neither the borrowed speed nor the
      // effect of collisions on it carries over.
      if (rb->restoreVelocity_) rb->body_->SetLinearVelocity(ToB2(rb->savedVelocity_));
      if (rb->restoreAngular_) rb->body_->SetAngularVelocity(rb->savedAngularVelocity_);
      rb->restoreVelocity_ = rb->restoreAngular_ = false;
    }
  }

  // ---- colliders ----
  Rigidbody2D* FindBody(const Collider2D* c) const {
    // The nearest body on the object or above it wins. Bodies without a Box2D body, or registered
    // with another system, are passed over and the search goes on upwards.
    for (const Transform* t = &c->transform(); t; t = t->parent())
      for (auto& comp : t->gameObject()->components())
        if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()))
          if (rb->body_ && rb->system_ == owner) return rb;
    return nullptr;
  }

  void DestroyFixtures(Collider2D* c) {
    if (!c->body_ || c->fixtures_.empty()) return;
    // Must come before the fixtures go: their contacts vanish with them, and the neighbours could
    // no longer be found.
    SystemAccess::WakeTouching(c->body_);
    Rigidbody2D::ClearDensities(c->body_);
    // DestroyFixture does not trigger SayGoodbye, so the list does not change under this loop.
    for (b2Fixture* f : c->fixtures_) c->body_->DestroyFixture(f);
    c->fixtures_.clear();
  }

  void Detach(Collider2D* c) {
    // Fixtures leave first, while body_ is still set; ApplyMass below then sums the body without
    // them. On a collider that is not attached, each part does nothing.
    DestroyFixtures(c);
    if (Rigidbody2D* rb = c->attachedRb_) {
      std::erase(rb->attached_, c);
      c->attachedRb_ = nullptr;
      rb->ApplyMass();
      ++listenGeneration;
    }
    if (c->ownBody_) {
      world.DestroyBody(c->ownBody_);
      c->ownBody_ = nullptr;
    }
    c->body_ = nullptr;
  }

  bool ObjectPose(const Component* c, Vec2& p, float& angle) {
    Affine w = c->transform().WorldMatrix();
    p = {w.t.x, w.t.y};
    angle = DrawnAngle(w);
    // `p` and `angle` are filled in even when the answer is false, so callers must check it before
    // using them.
    return InWorld(p) && Finite(angle);
  }

  void Attach(Collider2D* c) {
    Rigidbody2D* target = FindBody(c);
    // With no body above, the collider counts as unchanged if it already has its own static body.
    // Then its shapes are rebuilt and the attachment stays.
    bool same = c->body_ && target == c->attachedRb_ && (target || c->ownBody_);
    if (!same) {
      Detach(c);
      if (target) {
        c->attachedRb_ = target;
        target->attached_.push_back(c);
        c->body_ = target->body_;
        ++listenGeneration;
      } else {
        Vec2 p;
        float angle;
        if (!ObjectPose(c, p, angle)) {
          if (!c->loggedDegenerate_) Log::Warning("[Physics] " + Who(c) + " has a non-finite pose; placed at the origin");
          c->loggedDegenerate_ = true;
          p = {0, 0};
          angle = 0;
        }
        b2BodyDef bd;
        bd.type = b2_staticBody;
        bd.position = ToB2(p);
        bd.angle = angle;
        c->ownBody_ = c->body_ = world.CreateBody(&bd);
      }
    }
    BuildFixtures(c);
  }

  void BuildFixtures(Collider2D* c) {
    DestroyFixtures(c);
    Frame2 rel = Frame2::FromWorld(c->transform().WorldMatrix()).RelativeTo(c->body_->GetTransform());
    // Kept for CheckCollider. The frame is relative to the body, so a body moving together with
    // its colliders does not change it.
    c->rel_[0] = rel.a, c->rel_[1] = rel.b, c->rel_[2] = rel.c, c->rel_[3] = rel.d, c->rel_[4] = rel.tx, c->rel_[5] = rel.ty;
    c->cachedLayer_ = c->gameObject()->layer();
    if (!InWorld({rel.tx, rel.ty}) || !Finite(rel.a) || !Finite(rel.b) || !Finite(rel.c) || !Finite(rel.d)) {
      if (!c->loggedDegenerate_) Log::Warning("[Physics] " + Who(c) + " has a non-finite transform; it has no shape");
      c->loggedDegenerate_ = true;
      return;
    }
    // The builder borrows the scratch buffer, and TakeShapes returns it below; leaving in between
    // would lose its storage.
    ShapeBuilder builder(rel, std::move(shapeScratch_));
    c->BuildShapes(builder);
    if (builder.sanitised() && !c->loggedDegenerate_) {
      Log::Warning("[Physics] " + Who(c) + ": " + builder.problem());
      c->loggedDegenerate_ = true;
    }
    b2FixtureDef fd;
    fd.density = 0;  // given after: the body's mass is summed by Rigidbody2D::ApplyMass
    fd.friction = c->friction();
    fd.restitution = c->bounciness();
    fd.isSensor = c->isTrigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    int refused = 0;
    for (const auto& s : builder.shapes()) {
      if (!ShapeBuilder::Usable(s)) {
        ++refused;
        continue;
      }
      fd.shape = s.get();
      c->fixtures_.push_back(c->body_->CreateFixture(&fd));
      // CreateFixture recomputes the body's mass for a shape with density, while SetDensity does
      // not. Setting it afterwards leaves a single sum to ApplyMass, however many shapes there
      // are.
      c->fixtures_.back()->SetDensity(c->density_);
    }
    if (refused && !c->loggedRefused_) {
      Log::Warning("[Physics] " + Who(c) + ": " + std::to_string(refused) +
                   " degenerate or out-of-world shape(s) refused");
      c->loggedRefused_ = true;
    }
    shapeScratch_ = builder.TakeShapes();
    if (c->attachedRb_) c->attachedRb_->ApplyMass();
    // New shapes must meet sleeping neighbours too.
    if (c->body_->GetType() != b2_staticBody)
      c->body_->SetAwake(true);
    else
      WakeOverlapping(c);
  }

  void WakeOverlapping(Collider2D* c) {
    // A static body cannot be woken to look for neighbours, so sleeping bodies are woken directly.
    // The test uses bounding boxes and may also wake bodies that are merely close.
    struct Waker : b2QueryCallback {
      bool ReportFixture(b2Fixture* f) override {
        if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
        return true;
      }
    } waker;
    for (b2Fixture* f : c->fixtures_)
      for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) world.QueryAABB(&waker, f->GetAABB(i));
  }

  void ResolvePending() {
    // Loops because attaching may mark further colliders, which land in the fresh `pending` list.
    while (!pending.empty()) {
      // Two buffers trade places, so marking and resolving reuse them.
      std::vector<Collider2D*> list = std::move(pendingBatch_);
      list.clear();
      list.swap(pending);
      for (Collider2D* c : list) {
        // Cleared before Attach, so a mark made while attaching queues the collider again.
        c->pending_ = false;
        // A collider unregistered since it was listed has index -1 and is skipped.
        if (c->systemIndex_ >= 0) Attach(c);
      }
      list.clear();
      pendingBatch_ = std::move(list);
    }
  }

  void CheckCollider(Collider2D* c) {
    // Three cases: another body now owns the collider, so it is attached anew; its own static body
    // has to follow the object; or its shape changed relative to the body, by scaling for example,
    // so the fixtures are rebuilt.
    Rigidbody2D* target = FindBody(c);
    if (!c->body_ || target != c->attachedRb_) {
      SystemAccess::MarkPending(c);
      return;
    }
    if (c->ownBody_) {
      Vec2 p;
      float angle;
      if (ObjectPose(c, p, angle)) {
        b2Vec2 bp = c->ownBody_->GetPosition();
        if (p.x != bp.x || p.y != bp.y || std::remainder(angle - c->ownBody_->GetAngle(), 2.0f * kPi) != 0.0f) {
          // Neighbours at the old place are woken before the move, those at the new place after
          // it.
          SystemAccess::WakeTouching(c->ownBody_);
          c->ownBody_->SetTransform(ToB2(p), angle);
          WakeOverlapping(c);
        }
      }
    }
    Frame2 rel = Frame2::FromWorld(c->transform().WorldMatrix()).RelativeTo(c->body_->GetTransform());
    Frame2 old{c->rel_[0], c->rel_[1], c->rel_[2], c->rel_[3], c->rel_[4], c->rel_[5]};
    // The tolerance absorbs matrix rounding; a needless rebuild would end the collider's contacts
    // and start them again.
    if (!rel.NearlyEquals(old, 1e-5f)) BuildFixtures(c);
  }

  void Sync() {
    // Gives waiting colliders a body before moved transforms are compared against it.
    ResolvePending();
    if (Transform::SceneChanges() != changesSynced) SyncMoved();
    ResolvePending();
    // Read after the work, so changes counted along the way do not cause another walk.
    changesSynced = Transform::SceneChanges();
    // Joints come last because their anchors are computed from the poses and bodies settled above.
    if (jointsDirty) RebuildJoints();
  }

  // Transforms moved and layers changed since the last sync.
  void SyncMoved() {
    // Bodies move before colliders are checked. In the other order a moved object would look as if
    // its colliders had shifted on the body, and their fixtures would be rebuilt.
    for (Rigidbody2D* rb : bodies)
      if (rb->transform().hasChanged) SyncBodyFromTransform(rb);
    for (Collider2D* c : colliders) {
      // The flag is shared by a body and a collider on one object, so it is cleared after both
      // loops; clearing it in the first would hide the move here.
      if (c->transform().hasChanged) CheckCollider(c);
      int layer = c->gameObject()->layer();
      // A layer change need not touch the transform, so it is checked for each collider. Refilter
      // makes Box2D ask ShouldCollide again for existing contacts.
      if (layer != c->cachedLayer_) {
        c->cachedLayer_ = layer;
        for (b2Fixture* f : c->fixtures_) f->Refilter();
      }
    }
    ResolvePending();
    // Written only where set, so a settled scene leaves these lines clean.
    for (Rigidbody2D* rb : bodies)
      if (Transform& t = rb->transform(); t.hasChanged) t.hasChanged = false;
    for (Collider2D* c : colliders)
      if (Transform& t = c->transform(); t.hasChanged) t.hasChanged = false;
  }

  // ---- joints ----
  void BuildJoint(Joint2D* j) {
    if (j->joint_) {
      world.DestroyJoint(j->joint_);
      j->joint_ = nullptr;
    }
    // Cleared even if the joint is left off below. Without a joint_, JointMatches answers false,
    // so it is tried again the next time jointsDirty is set.
    j->dirty_ = false;
    if (j->broken_ || j->systemIndex_ < 0) return;
    Rigidbody2D* own = j->attachedRigidbody();
    if (!own || !own->body_) return;
    // A destroyed connected body and one that was never set both give null below; without this
    // check the joint would fasten to the ground instead.
    if (j->connectedBody_.Expired()) return;
    Rigidbody2D* conn = j->connectedBody_.Get();
    if (conn && !conn->body_) return;
    if (conn == own) {
      Log::Warning("[Physics] " + Who(j) + " is connected to its own body; joint left off");
      return;
    }
    Vec2 aw = j->transform().TransformPoint(Vec3(j->anchor_)).xy();
    // Without a connected body the anchor is a world position. For a joint anchor at (5, 1) and an
    // unturned, unscaled body at (3, 1) it becomes (2, 0); with no body it is (5, 1).
    if (j->autoPending_ && j->autoConnectedAnchor_)
      j->connectedAnchor_ = conn ? conn->transform().InverseTransformPoint(Vec3(aw)).xy() : aw;
    Vec2 cw = conn ? conn->transform().TransformPoint(Vec3(j->connectedAnchor_)).xy() : j->connectedAnchor_;
    if (!Finite(aw) || !Finite(cw)) {
      Log::Warning("[Physics] " + Who(j) + " has a non-finite anchor; joint left off");
      return;
    }
    Joint2D::Frame f;
    f.world = &world;
    f.bodyA = conn ? conn->body_ : ground;
    f.bodyB = own->body_;
    f.anchorWorld = aw;
    f.connectedWorld = cw;
    f.collideConnected = j->enableCollision_;
    // Runs before Create, which uses the configured values, and not again until autoPending_ is
    // set anew.
    if (j->autoPending_) j->AutoConfigure(f);
    j->autoPending_ = false;
    j->joint_ = j->Create(f);
    if (j->joint_) {
      j->link_.kind = 0;
      j->link_.owner = j;
      // Box2D keeps the address of a member, so the component must stay where it is in memory
      // while the joint exists.
      j->joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j->link_);
    }
  }

  bool JointMatches(const Joint2D* j) const {
    if (!j->joint_) return false;
    Rigidbody2D* own = j->attachedRigidbody();
    Rigidbody2D* conn = j->connectedBody_.Get();
    b2Body* a = conn ? conn->body_ : ground;
    // Catches bodies that were recreated or exchanged although the joint itself was not marked
    // dirty.
    return own && own->body_ == j->joint_->GetBodyB() && a == j->joint_->GetBodyA();
  }

  void RebuildJoints() {
    // Cleared first, so a request raised while building survives until the next sync.
    jointsDirty = false;
    for (Joint2D* j : joints)
      if (j->dirty_ || !JointMatches(j)) BuildJoint(j);
  }

  void CheckBreaks(float dt) {
    if (joints.empty()) return;
    // Works on a copy, because Destroy may take the joint out of `joints` during the loop.
    jointScratch_.assign(joints.begin(), joints.end());
    for (Joint2D* j : jointScratch_) {
      if (!j->joint_ || !std::isfinite(j->breakForce_)) continue;
      // Box2D stores impulses; dividing by the step gives a force: an impulse of 0.5 over 0.02 is
      // 25. A force equal to the limit still holds.
      float force = j->joint_->GetReactionForce(1.0f / dt).Length();
      if (force <= j->breakForce_) continue;
      world.DestroyJoint(j->joint_);
      j->joint_ = nullptr;
      // Keeps BuildJoint from making the joint again before the component is gone.
      j->broken_ = true;
      Log::Debug("[Physics] " + Who(j) + " broke (force " + std::to_string(force) + ")");
      Destroy(j);
    }
  }

  // ---- delivery ----
  static void CollectRecipients(GameObject* go, std::vector<Handle<Component>>& out) {
    // Handles, because a callback may remove a component that is still waiting for its turn.
    for (auto& c : go->components()) out.emplace_back(c.get());
  }

  void MakeCollision(const PairRecord& r, int side, bool enter, Collision2D& col) {
    // `side` is the receiver, so `collider` and `rigidbody` name the other party and the
    // `other...` fields the receiver's own.
    int other = 1 - side;
    col.contacts.clear();
    col.collider = r.col[other].Get();
    col.otherCollider = r.col[side].Get();
    col.rigidbody = r.rb[other].Get();
    col.otherRigidbody = r.rb[side].Get();
    col.gameObject = col.rigidbody ? col.rigidbody->gameObject() : col.collider->gameObject();
    // Points the normal at the receiver: normal01 runs from side 0 to side 1, so side 0 gets it
    // negated.
    float normalSign = side == 0 ? -1.0f : 1.0f;
    // Other minus receiver. With col[0] at rest and col[1] moving at (0, -3), side 0 is told (0,
    // -3) and side 1 (0, 3).
    Vec2 rv = (enter ? r.relVel01 : r.exitRelVel01) * -normalSign;
    col.relativeVelocity = rv;
    // An exit carries no contact points.
    if (enter)
      for (int i = 0; i < r.pointCount; ++i)
        col.contacts.push_back({r.points[i], r.normal01 * normalSign, r.separations[i], rv});
  }

  void Send(const PairRecord& r, bool trigger, bool enter) {
    // The older collider's side hears first. The second list is collected after those calls, so it
    // reflects what they added or removed.
    for (int side = 0; side < 2; ++side) {
      Collider2D* self = r.col[side].Get();
      if (!self || !r.col[1 - side]) return;
      std::vector<Handle<Component>>& recipients = recipients_;
      recipients.clear();
      CollectRecipients(self->gameObject(), recipients);
      Rigidbody2D* rb = r.rb[side].Get();
      if (rb && rb->gameObject() != self->gameObject()) CollectRecipients(rb->gameObject(), recipients);
      Collision2D& col = collision_;
      if (!trigger) MakeCollision(r, side, enter, col);
      for (auto& h : recipients) {
        Collider2D* other = r.col[1 - side].Get();
        // Checked again before each call, since the previous one may have destroyed either
        // collider; the rest of the pair's calls are then dropped.
        if (!other || !r.col[side]) return;
        Component* c = h.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (trigger) {
          if (enter)
            Engine::SafeCall("OnTriggerEnter2D", c, [&] { c->OnTriggerEnter2D(other); });
          else
            Engine::SafeCall("OnTriggerExit2D", c, [&] { c->OnTriggerExit2D(other); });
        } else {
          if (enter)
            Engine::SafeCall("OnCollisionEnter2D", c, [&] { c->OnCollisionEnter2D(col); });
          else
            Engine::SafeCall("OnCollisionExit2D", c, [&] { c->OnCollisionExit2D(col); });
        }
      }
    }
  }

  void Deliver() {
    // A callback that asks for delivery returns here. The list, recipients and collision in use
    // are shared scratch, and a nested run would overwrite them.
    if (changed.empty() || delivering) return;
    delivering = true;
    std::vector<PairKey>& list = delivering_;
    list.clear();
    // Contacts that callbacks begin or end go into the emptied `changed` and wait for the next
    // delivery.
    list.swap(changed);
    for (const PairKey& key : list) {
      auto it = pairs.find(key);
      if (it == pairs.end()) continue;
      PairRecord& r = it->second;
      // Reset before any callback runs, so a change made by one can queue the pair again.
      r.queued = false;
      if (!r.col[0] || !r.col[1]) {
        pairs.erase(it);
        continue;
      }
      bool wasTouching = r.deliveredTouching, wasTrigger = r.deliveredTrigger;
      bool nowTouching = r.count > 0, nowTrigger = r.trigger;
      // A pair that turned into a trigger, or back, while touching gets an exit of the old kind
      // and then an enter of the new. Touching before and after with the same kind gives neither.
      bool exit = wasTouching && (!nowTouching || nowTrigger != wasTrigger);
      bool enter = nowTouching && (!wasTouching || nowTrigger != wasTrigger);
      r.deliveredTouching = nowTouching;
      r.deliveredTrigger = nowTrigger;
      // Copied because the record may be erased on the next line and callbacks may change the map.
      PairRecord snapshot = r;
      if (!nowTouching) pairs.erase(it);
      if (exit) Send(snapshot, wasTrigger, false);
      if (enter) Send(snapshot, nowTrigger, true);
    }
    list.clear();
    delivering = false;
  }
};

// ---- PhysicsSystem ----

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>(this)) {}

PhysicsSystem::~PhysicsSystem() {
  // Components normally leave first; any still registered just forget the world.
  for (Rigidbody2D* rb : impl_->bodies) {
    // The world is freed with impl_, so these pointers would dangle. The index of -1 makes a later
    // removal call return at once.
    rb->body_ = nullptr;
    rb->axisLock_ = nullptr;
    rb->system_ = nullptr;
    rb->systemIndex_ = -1;
    rb->attached_.clear();
  }
  for (Collider2D* c : impl_->colliders) {
    c->fixtures_.clear();
    c->body_ = c->ownBody_ = nullptr;
    c->attachedRb_ = nullptr;
    c->system_ = nullptr;
    c->systemIndex_ = -1;
    c->pending_ = false;
  }
  for (Joint2D* j : impl_->joints) {
    j->joint_ = nullptr;
    j->system_ = nullptr;
    j->systemIndex_ = -1;
  }
}

PhysicsSystem* PhysicsSystem::Install(Engine& engine) {
  // An engine holds one physics system; a second call returns the first.
  if (auto* s = engine.GetSystem<PhysicsSystem>()) return s;
  return engine.AddSystem(std::make_unique<PhysicsSystem>());
}

PhysicsSystem* PhysicsSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::FixedStep(float dt) {
  // Written as a negation so that NaN is refused too. Later steps divide by dt.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  Impl& I = *impl_;
  I.lastDt = dt;
  I.Sync();
  I.ApplyMoves(dt);
  // At least one iteration of each kind, even if the settings say zero or less.
  I.world.Step(dt, std::max(1, velocityIterations), std::max(1, positionIterations));
  I.RestoreMoves();
  I.WriteBack();
  I.CheckBreaks(dt);
  // Last, with the world unlocked and transforms written, so callbacks see the new poses and may
  // create or destroy objects.
  I.Deliver();
}

// Swapping one component for another leaves the count the same, say 3 before and after, so
// Listened could not notice it without this.
void PhysicsSystem::OnComponentRemoved(Component*) { ++impl_->listenGeneration; }

Vec2 PhysicsSystem::gravity() const { return FromB2(impl_->world.GetGravity()); }

void PhysicsSystem::SetGravity(Vec2 g) {
  if (!Finite(g)) {
    Log::Warning("[Physics] non-finite gravity ignored");
    return;
  }
  impl_->world.SetGravity(ToB2(g));
  // Box2D does not apply gravity to sleeping bodies, which would keep resting under the old
  // direction.
  for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void PhysicsSystem::SyncTransforms() { impl_->Sync(); }
void PhysicsSystem::DeliverContacts() { impl_->Deliver(); }

// Includes pairs that have parted but whose record is still waiting for delivery.
size_t PhysicsSystem::trackedPairCount() const { return impl_->pairs.size(); }
b2World* PhysicsSystem::world() const { return &impl_->world; }
size_t PhysicsSystem::bodyCount() const { return impl_->bodies.size(); }

// ---- SystemAccess ----

b2World& SystemAccess::World(PhysicsSystem* s) { return s->impl_->world; }

PhysicsSystem* SystemAccess::SystemOf(const Component* c) {
  if (auto* col = dynamic_cast<const Collider2D*>(c)) return col->system_;
  if (auto* rb = dynamic_cast<const Rigidbody2D*>(c)) return rb->system_;
  if (auto* j = dynamic_cast<const Joint2D*>(c)) return j->system_;
  return nullptr;
}

namespace {
// Colliders at or below `go` (active ones) that may belong to a new body; walked without a list.
void MarkCollidersBelow(GameObject* go, PhysicsSystem* s) {
  // An inactive object ends the walk for everything below it. Colliders under a nearer body are
  // marked as well; Attach finds that same body again and rebuilds their shapes.
  if (!go->activeInHierarchy()) return;
  for (auto& comp : go->components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()))
      if (SystemAccess::SystemOf(c) == s) SystemAccess::MarkPending(c);
  for (Transform* t : go->transform().children()) MarkCollidersBelow(t->gameObject(), s);
}
}  // namespace

void SystemAccess::AddBody(PhysicsSystem* s, Rigidbody2D* rb) {
  auto& I = *s->impl_;
  if (rb->systemIndex_ >= 0) return;
  // Set before CreateBody, whose axis lock reaches the world through system_.
  rb->system_ = s;
  rb->systemIndex_ = int(I.bodies.size());
  I.bodies.push_back(rb);
  I.orderDirty = true;
  I.CreateBody(rb);
  // Colliders at or below may belong to this body now.
  MarkCollidersBelow(rb->gameObject(), s);
  I.jointsDirty = true;
}

void SystemAccess::RemoveBody(PhysicsSystem* s, Rigidbody2D* rb) {
  if (!s || rb->systemIndex_ < 0) return;
  auto& I = *s->impl_;
  // Detach erases from attached_: walk a swapped-out list, then hand its buffer back.
  std::vector<Collider2D*> attached;
  attached.swap(rb->attached_);
  for (Collider2D* c : attached) {
    // Done while the body still exists, since its fixtures are destroyed through it. Once pending,
    // the collider finds the next body up or gets its own static one.
    I.Detach(c);
    MarkPending(c);
  }
  attached.clear();
  if (rb->attached_.empty()) rb->attached_.swap(attached);
  if (b2Body* b = rb->body_) {
    rb->velocity_ = FromB2(b->GetLinearVelocity());
    rb->angularVelocity_ = b->GetAngularVelocity() * kRad2Deg;
    if (rb->axisLock_) {
      // Destroyed here so its pointer can be cleared directly; other joints on the body are
      // reported through SayGoodbye when it goes.
      I.world.DestroyJoint(rb->axisLock_);
      rb->axisLock_ = nullptr;
    }
    WakeTouching(b);
    I.world.DestroyBody(b);
    rb->body_ = nullptr;
  }
  int idx = rb->systemIndex_;
  // The last body fills the gap: removing slot 1 of 4 moves slot 3 into it. If `rb` is itself the
  // last, it is given its old index again, so -1 must be set afterwards.
  I.bodies[size_t(idx)] = I.bodies.back();
  I.bodies[size_t(idx)]->systemIndex_ = idx;
  I.bodies.pop_back();
  rb->systemIndex_ = -1;
  rb->system_ = nullptr;
  rb->hasMove_ = rb->hasTurn_ = rb->restoreVelocity_ = rb->restoreAngular_ = false;
  I.orderDirty = true;
  I.jointsDirty = true;
}

void SystemAccess::BodyTypeChanged(Rigidbody2D* rb) {
  if (!rb->body_) return;
  // Box2D destroys a body's contacts when its type changes, so neighbours have to be woken first.
  WakeTouching(rb->body_);
  Rigidbody2D::ClearDensities(rb->body_);
  rb->body_->SetType(BodyTypeOf(rb->bodyType_));
  rb->ApplyMass();
  // The lock exists for dynamic bodies alone, so it is added or dropped with the type.
  ApplyAxisLock(rb);
}

void SystemAccess::ApplyAxisLock(Rigidbody2D* rb) {
  b2Body* b = rb->body_;
  if (!b) return;
  b2World& w = World(rb->system_);
  // Starts from nothing each time. If no axis is frozen or the body is not dynamic, the old lock
  // is gone and no new one is made.
  if (rb->axisLock_) {
    w.DestroyJoint(rb->axisLock_);
    rb->axisLock_ = nullptr;
  }
  bool fx = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX);
  bool fy = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY);
  if ((!fx && !fy) || b->GetType() != b2_dynamicBody) return;
  b2Body* ground = rb->system_->impl_->ground;
  b2Vec2 at = b->GetPosition();
  b2Joint* j = nullptr;
  // Both axes frozen: a hinge at the body's position holds the point and leaves rotation free.
  if (fx && fy) {
    b2RevoluteJointDef d;
    d.Initialize(ground, b, at);
    j = w.CreateJoint(&d);
  } else {
    // The axis along which the body may still move: with x frozen that is (0, 1).
    b2Vec2 axis = fx ? b2Vec2(0, 1) : b2Vec2(1, 0);
    // A prismatic joint would also hold the angle, so it serves bodies whose rotation is fixed
    // anyway; a wheel joint leaves others free to turn.
    if (b->IsFixedRotation()) {
      b2PrismaticJointDef d;
      d.Initialize(ground, b, at, axis);
      j = w.CreateJoint(&d);
    } else {
      b2WheelJointDef d;
      d.Initialize(ground, b, at, axis);
      // No spring along the axis, so the body slides freely on it.
      d.stiffness = 0;
      d.damping = 0;
      j = w.CreateJoint(&d);
    }
  }
  rb->axisLock_ = j;
  rb->axisLockLink_.kind = 1;
  rb->axisLockLink_.owner = rb;
  j->GetUserData().pointer = reinterpret_cast<uintptr_t>(&rb->axisLockLink_);
}

void SystemAccess::WakeTouching(b2Body* body) {
  // The list also holds neighbours whose bounding boxes overlap without touching; they are woken
  // too.
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
    if (e->other->GetType() != b2_staticBody) e->other->SetAwake(true);
}

void SystemAccess::AddCollider(PhysicsSystem* s, Collider2D* c) {
  auto& I = *s->impl_;
  if (c->systemIndex_ >= 0) return;
  c->system_ = s;
  c->systemIndex_ = int(I.colliders.size());
  I.colliders.push_back(c);
  // Just queued: the fixtures appear when a sync or a query resolves pending colliders.
  MarkPending(c);
}

void SystemAccess::RemoveCollider(PhysicsSystem* s, Collider2D* c) {
  if (!s || c->systemIndex_ < 0) return;
  auto& I = *s->impl_;
  // Destroying the fixtures ends their contacts through EndContact while the collider is still
  // registered.
  I.Detach(c);
  if (c->pending_) {
    std::erase(I.pending, c);
    c->pending_ = false;
  }
  int idx = c->systemIndex_;
  I.colliders[size_t(idx)] = I.colliders.back();
  I.colliders[size_t(idx)]->systemIndex_ = idx;
  I.colliders.pop_back();
  c->systemIndex_ = -1;
  c->system_ = nullptr;
}

void SystemAccess::MarkPending(Collider2D* c) {
  // A collider that is not registered needs no mark; AddCollider makes one when it joins.
  if (c->pending_ || c->systemIndex_ < 0 || !c->system_) return;
  c->pending_ = true;
  c->system_->impl_->pending.push_back(c);
}

void SystemAccess::ResolvePending(PhysicsSystem* s) {
  if (s) s->impl_->ResolvePending();
}

void SystemAccess::AddJoint(PhysicsSystem* s, Joint2D* j) {
  auto& I = *s->impl_;
  if (j->systemIndex_ >= 0) return;
  j->system_ = s;
  j->systemIndex_ = int(I.joints.size());
  I.joints.push_back(j);
  // Built in the next Sync, after bodies and poses have settled.
  j->dirty_ = true;
  I.jointsDirty = true;
}

void SystemAccess::RemoveJoint(PhysicsSystem* s, Joint2D* j) {
  if (!s || j->systemIndex_ < 0) return;
  auto& I = *s->impl_;
  if (j->joint_) {
    I.world.DestroyJoint(j->joint_);
    j->joint_ = nullptr;
  }
  int idx = j->systemIndex_;
  I.joints[size_t(idx)] = I.joints.back();
  I.joints[size_t(idx)]->systemIndex_ = idx;
  I.joints.pop_back();
  j->systemIndex_ = -1;
  j->system_ = nullptr;
}

void SystemAccess::MarkJointDirty(Joint2D* j) {
  // Both flags are needed: jointsDirty makes the sync look at the joints, and dirty_ picks this
  // one.
  j->dirty_ = true;
  if (j->system_) j->system_->impl_->jointsDirty = true;
}

float SystemAccess::JointDt(const Joint2D* j) { return j->system_ ? j->system_->impl_->lastDt : Time::kFixedDeltaTime; }

Collider2D* SystemAccess::QueryCollider(const b2Fixture* f, uint32_t mask) {
  // The accessor is not const, hence the cast; nothing is changed.
  auto* c = reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  if (!c) return nullptr;
  if (f->IsSensor() && !Physics2D::queriesHitTriggers) return nullptr;
  // A collider on layer 5 passes a mask with bit 5 set, such as 0x20. Null tells the query to skip
  // the fixture.
  if (!((mask >> c->gameObject()->layer()) & 1u)) return nullptr;
  return c;
}

void SystemAccess::AutoSync() {
  if (!Physics2D::autoSyncTransforms) {
    // Even with syncing off, waiting colliders get their shapes, or a query would miss one that
    // was just added. Moved transforms then wait for the next step or an explicit sync.
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->impl_->ResolvePending();
    return;
  }
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->impl_->Sync();
}

}  // namespace engine
