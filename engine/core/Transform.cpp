/*
 * Stores each transform relative to its parent and works out world values on demand by walking up
 * the parent chain, with no cached matrix to keep in step. Changing a local value or the parent
 * runs MarkChanged, which flags the whole subtree, since descendants move too, and advances the
 * thread's change counter.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

void Transform::MarkChanged() {
  ++sceneChanges_;
  hasChanged = true;
  for (Transform* c : children_) c->MarkChanged();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPos_ = p;
  MarkChanged();
}

void Transform::SetLocalEulerAngles(Vec3 e) {
  localEuler_ = e;
  MarkChanged();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkChanged();
}

Affine Transform::WorldMatrix() const {
  Affine m = LocalMatrix();
  // Each ancestor multiplies from the left, so a point goes through the nearest local matrix
  // first.
  for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

void Transform::SetPosition(Vec3 p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  // With an unrotated, unscaled parent at (10,0,0), world (12,3,0) is stored as local (2,3,0).
  SetLocalPosition(parent_->WorldMatrix().Inverse().Point(p));
}

Vec3 Transform::eulerAngles() const {
  Vec3 e = localEuler_;
  for (const Transform* p = parent_; p; p = p->parent_) e += p->localEuler_;
  return e;
}

void Transform::SetEulerAngles(Vec3 e) {
  Vec3 parentE = parent_ ? parent_->eulerAngles() : Vec3{};
  SetLocalEulerAngles(e - parentE);
}

float Transform::WorldAngleZ() const {
  Affine m = WorldMatrix();
  // The image of the x axis gives the angle; a mirrored frame flips the x axis first.
  float ax = m.m[0][0], ay = m.m[1][0];
  // With x scale -1 and no rotation the x axis maps to (-1,0); negating it gives 0 degrees instead
  // of 180.
  if (m.Determinant2D() < 0) {
    ax = -ax;
    ay = -ay;
  }
  return std::atan2(ay, ax) * kRad2Deg;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
  return s;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // World values must be read before relinking, as they depend on the old parent chain.
  Affine world = WorldMatrix();
  Vec3 worldE = eulerAngles();
  Vec3 worldS = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    Vec3 pe = parent_ ? parent_->eulerAngles() : Vec3{};
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // World scale 3 under parent scale 2 gives local 1.5. A parent scale near zero keeps the world
    // value rather than dividing by it.
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
    localPos_ = parent_ ? parent_->WorldMatrix().Inverse().Point(world.t) : world.t;
    localEuler_ = worldE - pe;
    localScale_ = {safeDiv(worldS.x, ps.x), safeDiv(worldS.y, ps.y), safeDiv(worldS.z, ps.z)};
  }
  MarkChanged();
  if (owner_) owner_->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // Clamped after removal, so the index counts the other siblings: moving A to 2 in A,B,C gives
  // B,C,A.
  index = std::clamp(index, 0, int(sib.size()));
  sib.insert(sib.begin() + index, this);
}

Transform* Transform::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_ && c->owner_->name() == head) {
      if (slash == std::string::npos) return c;
      // Names may repeat among siblings: if this match lacks the rest of the path, the next one is
      // tried.
      if (Transform* r = c->Find(path.substr(slash + 1))) return r;
    }
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as its own child here, and null gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace engine
