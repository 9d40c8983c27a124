/*
 * Builds a tree of child objects from a rig and copies the animated pose onto it. Build creates
 * the parts in rig order, so index i in bones_ and slots_ matches index i in the rig and the pose.
 * Each frame runs from LateUpdate through Advance, which updates the animation state, applies it
 * to the skeleton and calls WritePose. EnsureLoaded also runs at the start of calls such as state
 * and FindBone, so the rig may be built before Awake.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

SkeletonAnimation::~SkeletonAnimation() = default;

// Destroying an ancestor takes this object along, so the whole parent chain is checked as well as
// the component itself.
bool SkeletonAnimation::Doomed() const {
  if (IsDestroying()) return true;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (t->gameObject()->IsDestroying()) return true;
  return false;
}

void SkeletonAnimation::Awake() {
  // Callbacks stop as soon as this object is on its way out.
  state_.canDispatch = [this] { return !Doomed(); };
  EnsureLoaded();
}

void SkeletonAnimation::EnsureLoaded() {
  // Comparing with the last path tried means a changed field loads the new rig on the next call,
  // while a cleared field leaves the current rig in place.
  if (skeletonDataAsset.empty() || skeletonDataAsset == loadedAsset_) return;
  LoadSkeletonData(skeletonDataAsset);
}

bool SkeletonAnimation::LoadSkeletonData(const std::string& assetPath) {
  skeletonDataAsset = assetPath;
  loadedAsset_ = assetPath;  // a failed load is not retried every frame
  auto d = SkeletonData::Load(assetPath);
  if (!d) {
    Log::Error("[Anim] SkeletonAnimation on '" + name() + "': rig '" + assetPath + "' could not be loaded");
    return false;
  }
  SetSkeletonData(std::move(d));
  return true;
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  data_ = std::move(data);
  loadedAsset_ = skeletonDataAsset;  // a rig set directly is not replaced by a later load of the field
  Build();
}

const SkeletonData* SkeletonAnimation::skeletonData() {
  EnsureLoaded();
  return data_.get();
}

bool SkeletonAnimation::valid() {
  EnsureLoaded();
  return skeleton_ != nullptr;
}

AnimationState& SkeletonAnimation::state() {
  EnsureLoaded();
  return state_;
}

Skeleton* SkeletonAnimation::skeleton() {
  EnsureLoaded();
  return skeleton_.get();
}

void SkeletonAnimation::DestroyParts() {
  // Root bones take their children (and anything parented under them) along.
  for (auto& h : bones_)
    if (GameObject* go = h.Get())
      if (go->transform().parent() == &transform()) DestroyImmediate(go);
  // A bone that other code moved elsewhere in the scene survives the first pass and is removed
  // here; handles of bones already gone answer null.
  for (auto& h : bones_)
    if (GameObject* go = h.Get()) DestroyImmediate(go);
  bones_.clear();
  slots_.clear();
}

void SkeletonAnimation::Build() {
  DestroyParts();
  skeleton_.reset();
  state_.SetData(data_);
  if (!data_) return;
  skeleton_ = std::make_unique<Skeleton>(data_);
  if (!initialSkinName.empty() && !skeleton_->SetSkin(initialSkinName))
    Log::Warning("[Anim] " + data_->name + ": no skin '" + initialSkinName + "'; set-up parts shown");

  const int layer = gameObject()->layer();
  bones_.reserve(data_->bones.size());
  for (const BoneData& b : data_->bones) {
    // Parents precede their children in the list, so the parent's object already exists. A root,
    // or an index not yet built, goes directly under this object.
    GameObject* parent = b.parent >= 0 && size_t(b.parent) < bones_.size() ? bones_[size_t(b.parent)].Get() : gameObject();
    GameObject* go = GameObject::Create(b.name, parent);
    go->SetLayer(layer);
    bones_.emplace_back(go);
  }
  slots_.reserve(data_->slots.size());
  for (const SlotData& s : data_->slots) {
    GameObject* go = GameObject::Create(s.name, bones_[size_t(s.bone)].Get());
    go->SetLayer(layer);
    // Offset, rotation, pivot and size are set only here; WritePose moves the bones and leaves the
    // slot transforms alone.
    go->transform().SetLocalPosition({s.offset, 0});
    go->transform().SetLocalEulerAngles({0, 0, s.rotation});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->pivot = s.pivot;
    sr->size = s.size;
    slots_.emplace_back(sr);
  }
  if (!animationName.empty()) state_.SetAnimation(0, animationName, loop);
  // Applied at once, so the parts start in the animation's pose and not in the set-up pose until
  // the next LateUpdate.
  state_.Apply(*skeleton_);
  WritePose();
}

void SkeletonAnimation::WritePose() {
  if (!skeleton_) return;
  const Skeleton::Pose& pose = skeleton_->pose();
  for (size_t i = 0; i < bones_.size() && i < pose.bones.size(); ++i) {
    GameObject* go = bones_[i].Get();
    if (!go) continue;
    Transform& t = go->transform();
    const Skeleton::BonePose& b = pose.bones[i];
    Vec3 p = t.localPosition();
    // Only x and y come from the rig: a z set by other code is kept, and an unchanged bone is not
    // written.
    if (p.x != b.position.x || p.y != b.position.y) t.SetLocalPosition({b.position, p.z});
    Vec3 e = t.localEulerAngles();
    if (e.z != b.rotation) t.SetLocalEulerAngles({e.x, e.y, b.rotation});
    Vec3 s = t.localScale();
    if (s.x != b.scale.x || s.y != b.scale.y) t.SetLocalScale({b.scale, s.z});
  }
  for (size_t i = 0; i < slots_.size(); ++i) {
    SpriteRenderer* sr = slots_[i].Get();
    if (!sr) continue;
    const std::string& path = skeleton_->AttachmentPath(int(i));
    if (sr->sprite != path) sr->sprite = path;
    // Written on every pass, so a change to the component's colour or sorting order shows the next
    // time the pose is written.
    sr->color = skeleton_->SlotColor(int(i)) * color;
    sr->sortingOrder = sortingOrder + int(i);
    if (sr->sortingLayerName != sortingLayerName) sr->sortingLayerName = sortingLayerName;
  }
}

bool SkeletonAnimation::SetSkin(const std::string& skin) {
  EnsureLoaded();
  if (!skeleton_) {
    initialSkinName = skin;  // applied when a rig arrives
    return false;
  }
  if (!skeleton_->SetSkin(skin)) {
    Log::Warning("[Anim] " + data_->name + ": no skin '" + skin + "'; keeps '" + skeleton_->skinName() + "'");
    return false;
  }
  // Remembered so that a later rebuild starts with the same skin.
  initialSkinName = skin;
  WritePose();
  return true;
}

// Does not trigger a load; before a rig is built it answers the skin that will be tried.
std::string SkeletonAnimation::skinName() const { return skeleton_ ? skeleton_->skinName() : initialSkinName; }

void SkeletonAnimation::SetToSetupPose() {
  EnsureLoaded();
  if (!skeleton_) return;
  skeleton_->SetToSetupPose();
  WritePose();
}

Transform* SkeletonAnimation::FindBone(const std::string& bone) {
  EnsureLoaded();
  if (!data_) return nullptr;
  int i = data_->FindBone(bone);
  if (i < 0 || size_t(i) >= bones_.size()) return nullptr;
  GameObject* go = bones_[size_t(i)].Get();
  return go ? &go->transform() : nullptr;
}

SpriteRenderer* SkeletonAnimation::FindSlotRenderer(const std::string& slot) {
  EnsureLoaded();
  if (!data_) return nullptr;
  int i = data_->FindSlot(slot);
  if (i < 0 || size_t(i) >= slots_.size()) return nullptr;
  return slots_[size_t(i)].Get();
}

void SkeletonAnimation::Advance(float dt) {
  if (!skeleton_) return;
  // A callback run by Update may destroy this component. The token is tested before skeleton_,
  // because reading any member after that would touch freed memory.
  std::weak_ptr<void> self = LifeToken();
  state_.Update(dt);
  if (self.expired() || !skeleton_) return;  // a callback destroyed this component or removed the rig
  state_.Apply(*skeleton_);
  WritePose();
}

void SkeletonAnimation::LateUpdate() {
  if (Doomed()) return;
  EnsureLoaded();
  if (!skeleton_) {
    if (!warnedNoRig_) {
      warnedNoRig_ = true;
      Log::Warning("[Anim] SkeletonAnimation on '" + name() + "' has no rig; nothing to animate");
    }
    return;
  }
  float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  // A negative timeScale counts as 0, so it pauses and does not play backwards; 0.5 turns a 0.02 s
  // frame into 0.01 s.
  Advance(dt * std::max(0.0f, timeScale));
}

void SkeletonAnimation::OnDestroy() {
  // Replaced first, so the check refuses callbacks from here on without looking at this object.
  state_.canDispatch = [] { return false; };
  state_.SetData(nullptr);
  // The component can be removed while its object lives on, so the root bones are destroyed
  // explicitly and take their children with them.
  for (auto& h : bones_)
    if (GameObject* go = h.Get())
      if (go->transform().parent() == &transform()) Destroy(go);
  bones_.clear();
  slots_.clear();
}

}  // namespace engine
