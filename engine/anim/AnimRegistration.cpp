// Authored fields of the animation components, for templates.
#include "engine/anim/Animator.h"
#include "engine/anim/FrameLoopBase.h"
#include "engine/anim/ImageFrameLoop.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SpriteFrameLoop.h"
#include "engine/core/Reflection.h"

namespace engine {

// Each string is the name a field is registered under, and the member pointer says where its value
// lives. The two are tied together just by this list: renaming a member does not rename the
// registered field, and a new member stays unregistered until it gets a line here.
PT_REGISTER_COMPONENT(SkeletonAnimation, [](auto& f) {
  f.Field("skeletonDataAsset", &SkeletonAnimation::skeletonDataAsset);
  f.Field("initialSkinName", &SkeletonAnimation::initialSkinName);
  f.Field("animationName", &SkeletonAnimation::animationName);
  f.Field("loop", &SkeletonAnimation::loop);
  f.Field("timeScale", &SkeletonAnimation::timeScale);
  f.Field("useUnscaledTime", &SkeletonAnimation::useUnscaledTime);
  f.Field("sortingLayerName", &SkeletonAnimation::sortingLayerName);
  f.Field("sortingOrder", &SkeletonAnimation::sortingOrder);
  f.Field("color", &SkeletonAnimation::color);
});

PT_REGISTER_COMPONENT(Animator, [](auto& f) {
  f.Field("runtimeController", &Animator::runtimeController);
  f.Field("speed", &Animator::speed);
  f.Field("useUnscaledTime", &Animator::useUnscaledTime);
  f.Field("track", &Animator::track);
});

// Lists the playback fields once for both frame loops below.
PT_REGISTER_COMPONENT(FrameLoopBase, [](auto& f) {
  f.Field("frames", &FrameLoopBase::frames);
  f.Field("fps", &FrameLoopBase::fps);
  f.Field("loop", &FrameLoopBase::loop);
  f.Field("playOnStart", &FrameLoopBase::playOnStart);
  f.Field("useUnscaledTime", &FrameLoopBase::useUnscaledTime);
});

PT_REGISTER_COMPONENT(SpriteFrameLoop, [](auto& f) {
  // Names the base by type instead of repeating its five fields, so this list adds just the
  // target.
  f.Inherit(TypeTag<FrameLoopBase>{});
  f.Field("target", &SpriteFrameLoop::target);
});

PT_REGISTER_COMPONENT(ImageFrameLoop, [](auto& f) {
  f.Inherit(TypeTag<FrameLoopBase>{});
  f.Field("target", &ImageFrameLoop::target);
});

}  // namespace engine
