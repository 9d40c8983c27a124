/*
 * Holds one rig instance's pose and resolves what each slot shows. The constructor sizes the pose
 * to the rig and fills it from the set-up data. The active skin is consulted only when a path or
 * colour is asked for, so SetSkin just swaps a pointer.
 */
#include "engine/anim/Skeleton.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // An empty rig replaces null, so the other methods need not test data_.
  if (!data_) data_ = std::make_shared<SkeletonData>();
  pose_.bones.resize(data_->bones.size());
  pose_.slots.resize(data_->slots.size());
  SetToSetupPose();
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (size_t i = 0; i < data_->bones.size(); ++i) {
    const BoneData& b = data_->bones[i];
    pose_.bones[i] = {b.position, b.rotation, b.scale};
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (size_t i = 0; i < data_->slots.size(); ++i) {
    const SlotData& s = data_->slots[i];
    // Points at the string inside the shared rig, which data_ keeps alive; an empty name becomes
    // null, meaning hidden.
    pose_.slots[i] = {s.attachment.empty() ? nullptr : &s.attachment, s.color};
  }
}

bool Skeleton::SetSkin(const std::string& name) {
  if (const SkinData* s = data_->FindSkin(name)) {
    skin_ = s;
    return true;
  }
  if (name.empty() || name == "default") {
    skin_ = nullptr;
    return true;
  }
  return false;
}

const std::string& Skeleton::AttachmentPath(int slot) const {
  static const std::string kNone;
  if (slot < 0 || size_t(slot) >= pose_.slots.size() || !pose_.slots[size_t(slot)].attachment) return kNone;
  const std::string& name = *pose_.slots[size_t(slot)].attachment;
  if (skin_) {
    auto it = skin_->attachments.find(slot);
    if (it != skin_->attachments.end()) {
      auto a = it->second.find(name);
      if (a != it->second.end()) return a->second;
    }
  }
  return name;
}

Color Skeleton::SlotColor(int slot) const {
  if (slot < 0 || size_t(slot) >= pose_.slots.size()) return Color::White();
  Color c = pose_.slots[size_t(slot)].color;
  if (skin_) {
    // A colour for this slot takes the place of the skin's tint; the two are not multiplied
    // together.
    auto it = skin_->colors.find(slot);
    if (it != skin_->colors.end())
      c = c * it->second;
    else if (skin_->tint)
      c = c * *skin_->tint;
  }
  return c;
}

}  // namespace engine
