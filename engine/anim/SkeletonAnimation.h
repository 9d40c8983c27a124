#pragma once
// Shows a rig on its object: one child object per bone (named after the bone, in the bone tree), under
// it one object per slot with a SpriteRenderer, drawn in slot order from `sortingOrder` up. Each frame,
// in LateUpdate, the animation state is advanced and the pose written onto those objects, so animations
// set anywhere in Update, routines or tweens show in the same frame.
//
// The rig comes from `skeletonDataAsset` (loaded when first needed) or SetSkeletonData. With no rig the
// component does nothing (and says so once).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

class SkeletonAnimation : public Component {
 public:
  // Authored.
  std::string skeletonDataAsset;  // "Anim/Hero" -> assets/Anim/Hero.json
  std::string initialSkinName;    // skin applied when the rig is built
  std::string animationName;      // played on track 0 when the rig is built
  bool loop = true;
  float timeScale = 1;
  bool useUnscaledTime = false;   // real time instead of game time (menus while the game is paused)
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;           // slot i draws at sortingOrder + i
  Color color = Color::White();   // tints every part

  ~SkeletonAnimation() override;

  // Loads the rig from the asset store and rebuilds the parts. False (logged) when it cannot be loaded.
  bool LoadSkeletonData(const std::string& assetPath);
  // Replaces the rig and rebuilds the parts (tracks are emptied without callbacks). Null removes it.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  const SkeletonData* skeletonData();
  bool valid();

  AnimationState& state();
  Skeleton* skeleton();  // null without a rig

  // False (logged) for a name the rig does not have; the current skin stays.
  bool SetSkin(const std::string& name);
  std::string skinName() const;
  // Puts bones and slots back to the set-up pose now (playing tracks pose them again next frame).
  void SetToSetupPose();

  // The part objects (null for unknown names or before the rig is built).
  Transform* FindBone(const std::string& bone);
  SpriteRenderer* FindSlotRenderer(const std::string& slot);

  // Advances by dt seconds (already scaled) and writes the pose: what LateUpdate does each frame.
  void Advance(float dt);

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void EnsureLoaded();
  void Build();
  void DestroyParts();
  void WritePose();
  bool Doomed() const;

  std::shared_ptr<const SkeletonData> data_;
  std::unique_ptr<Skeleton> skeleton_;
  AnimationState state_;
  std::string loadedAsset_;  // what skeletonDataAsset held when last loaded (or tried)
  std::vector<Handle<GameObject>> bones_;
  std::vector<Handle<SpriteRenderer>> slots_;
  bool warnedNoRig_ = false;
};

}  // namespace engine
