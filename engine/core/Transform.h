#pragma once
// Position, rotation (Euler degrees) and scale of a GameObject, with parent and children. Rotations about
// x or y by 180 mirror a 2D object; z is drawing depth only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Affine.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) { ++sceneChanges_; }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  // Local space.
  Vec3 localPosition() const { return localPos_; }
  Vec3 localEulerAngles() const { return localEuler_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalEulerAngles(Vec3 e);
  void SetLocalScale(Vec3 s);

  // World space.
  Affine LocalMatrix() const { return Affine::TRS(localPos_, localEuler_, localScale_); }
  Affine WorldMatrix() const;
  Vec3 position() const { return WorldMatrix().t; }
  void SetPosition(Vec3 p);
  // Sum of the Euler angles up the chain: exact for the z-only rotations and 180° flips that 2D uses.
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 e);
  // World rotation about z in degrees as drawn on screen (accounts for mirrored parents).
  float WorldAngleZ() const;
  bool IsMirrored() const { return WorldMatrix().Determinant2D() < 0; }
  Vec3 lossyScale() const;
  Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().Point(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldMatrix().Inverse().Point(world); }
  Vec3 TransformDirection(Vec3 local) const { return WorldMatrix().Vector(local); }
  Vec3 right() const { return TransformDirection({1, 0, 0}); }
  Vec3 up() const { return TransformDirection({0, 1, 0}); }
  void Translate(Vec3 delta) { SetPosition(position() + delta); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int i) const { return i >= 0 && i < childCount() ? children_[size_t(i)] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // "Knob" or "Body/Knob": a descendant by name path, including inactive ones.
  Transform* Find(const std::string& path) const;
  Transform* root();
  bool IsChildOf(const Transform* other) const;

  // Set when this transform or an ancestor changed since the flag was last cleared (physics sync).
  bool hasChanged = true;
  // Grows whenever a transform on this thread is made or changes, or an object changes layer: the physics
  // sync skips its walk over every body and collider while it stands still.
  static uint64_t SceneChanges() { return sceneChanges_; }
  static void NoteSceneChange() { ++sceneChanges_; }

 private:
  void MarkChanged();
  static inline thread_local uint64_t sceneChanges_ = 0;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPos_{0, 0, 0};
  Vec3 localEuler_{0, 0, 0};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
