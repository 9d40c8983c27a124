#pragma once
// One instance of a rig: the current local pose of every bone and slot, and the active skin. The
// animation state writes the pose; SkeletonAnimation copies it onto the part objects.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

class Skeleton {
 public:
  struct BonePose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
  };
  struct SlotPose {
    const std::string* attachment = nullptr;  // into the rig's data; null: nothing shown
    Color color = Color::White();
  };
  struct Pose {
    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;
  };

  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }
  Pose& pose() { return pose_; }
  const Pose& pose() const { return pose_; }

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();

  // Skins only change how attachments resolve and how slots are tinted, not the pose. "" (or "default"
  // when the rig has no skin of that name) goes back to the set-up parts. Unknown names: false, kept.
  bool SetSkin(const std::string& name);
  const SkinData* skin() const { return skin_; }
  std::string skinName() const { return skin_ ? skin_->name : std::string(); }

  // Sprite path the slot shows now, through the skin ("" when hidden or out of range).
  const std::string& AttachmentPath(int slot) const;
  // The slot's colour now, times the skin's colour for it.
  Color SlotColor(int slot) const;

 private:
  std::shared_ptr<const SkeletonData> data_;
  const SkinData* skin_ = nullptr;
  Pose pose_;
};

}  // namespace engine
