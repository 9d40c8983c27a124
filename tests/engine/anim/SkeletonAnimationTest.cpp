#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

class SkeletonObject : public ::testing::Test {
 protected:
  SkeletonObject() {
    owner = GameObject::Create("hero");
    anim = owner->AddComponent<SkeletonAnimation>();
    anim->skeletonDataAsset = "Anim/Tiny";
  }
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  Transform& Bone(const char* n) { return *anim->FindBone(n); }
  SpriteRenderer& Slot(const char* n) { return *anim->FindSlotRenderer(n); }

  animtest::FixtureAssets assets;
  Engine engine;
  GameObject* owner = nullptr;
  SkeletonAnimation* anim = nullptr;
};

TEST_F(SkeletonObject, BuildsThePartTreeInTheSetupPose) {
  anim->sortingOrder = 5;
  ASSERT_TRUE(anim->valid());
  Frames(1);
  // hero / root / body / {arm, head, body slot}; the head carries the head and eye slots.
  ASSERT_EQ(owner->transform().childCount(), 1);
  Transform* body = owner->transform().Find("root/body");
  ASSERT_TRUE(body);
  EXPECT_EQ(body, &Bone("body"));
  EXPECT_EQ(Bone("head").parent(), body);
  EXPECT_NEAR(Bone("head").position().y, 0.9f, 1e-5f);
  EXPECT_FLOAT_EQ(Bone("arm").localEulerAngles().z, 10);
  EXPECT_EQ(Bone("head").localScale(), (Vec3{2, 2, 1}));

  EXPECT_EQ(Slot("body").sprite, "Anim/Tiny/body");
  EXPECT_EQ(Slot("eye").sprite, "eye_open");
  EXPECT_EQ(Slot("head").color, (Color{1, 128 / 255.0f, 128 / 255.0f, 1}));
  EXPECT_EQ(Slot("arm").pivot, (Vec2{0, 0.5f}));
  EXPECT_EQ(Slot("arm").transform().localPosition(), (Vec3{0.1f, 0, 0}));
  // Drawing order follows the slot list from the base order up.
  EXPECT_EQ(Slot("body").sortingOrder, 5);
  EXPECT_EQ(Slot("eye").sortingOrder, 8);
  anim->sortingOrder = -3;
  anim->sortingLayerName = "Foreground";
  Frames(1);
  EXPECT_EQ(Slot("body").sortingOrder, -3);
  EXPECT_EQ(Slot("arm").sortingLayerName, "Foreground");

  // Rebuilding replaces the parts instead of adding a second set.
  anim->LoadSkeletonData("Anim/Tiny");
  Frames(1);
  EXPECT_EQ(owner->transform().childCount(), 1);
  anim->SetSkeletonData(nullptr);
  Frames(1);
  EXPECT_EQ(owner->transform().childCount(), 0);
  EXPECT_EQ(anim->FindBone("body"), nullptr);
}

TEST_F(SkeletonObject, PlaysTheAuthoredAnimationFrameByFrame) {
  anim->animationName = "walk";
  Frames(30);  // 0.5 s
  EXPECT_NEAR(Bone("body").localPosition().x, 0.1f, 1e-4f);
  EXPECT_NEAR(Bone("body").localPosition().y, 0.7f, 1e-4f);
  EXPECT_NEAR(Bone("arm").localEulerAngles().z, 40, 1e-2f);
  // Pose changes show in the frame they were made.
  anim->state().SetAnimation(0, "wave", true);
  Frames(1);
  EXPECT_FLOAT_EQ(Bone("arm").localEulerAngles().z, -35);
}

TEST_F(SkeletonObject, EventsSurviveLongFramesAndLoops) {
  int steps = 0, completes = 0;
  anim->state().AddListener({.complete = [&](TrackEntry&) { ++completes; },
                             .event = [&](TrackEntry&, const AnimEvent& e) { steps += e.name == "step"; }});
  anim->state().SetAnimation(0, "walk", true);
  Frames(4, 0.3);  // 1.2 s in four long frames
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(completes, 1);
  // Longer than the longest game step: the engine slows it down rather than jumping.
  Frames(1, 2.0);
  EXPECT_NEAR(anim->state().GetCurrent(0)->trackTime(), 1.2 + Time::kMaximumDeltaTime, 1e-4);
  EXPECT_EQ(steps, 3);  // crossed 1.25 once
}

TEST_F(SkeletonObject, GameTimeByDefaultRealTimeOnRequest) {
  auto e = anim->state().SetAnimation(0, "walk", true);
  anim->timeScale = 2;
  Frames(6);
  EXPECT_NEAR(e->trackTime(), 0.2, 1e-5);
  Time::SetTimeScale(0);
  Frames(6);
  EXPECT_NEAR(e->trackTime(), 0.2, 1e-5);
  anim->useUnscaledTime = true;
  anim->timeScale = 1;
  Frames(6);
  EXPECT_NEAR(e->trackTime(), 0.3, 1e-5);
  Time::SetTimeScale(1);
}

TEST_F(SkeletonObject, SkinsSwapPartsAndColours) {
  anim->initialSkinName = "gold";
  Frames(1);
  const float half = 128 / 255.0f;
  EXPECT_EQ(anim->skinName(), "gold");
  EXPECT_EQ(Slot("body").sprite, "Anim/Tiny/body_gold");
  EXPECT_EQ(Slot("body").color, (Color{half, half, half, 1}));               // the skin's tint
  EXPECT_EQ(Slot("head").color, (Color{half, half * half, half, 1}));        // its own colour for the head
  EXPECT_EQ(Slot("eye").sprite, "eye_open");                                 // not mapped by the skin
  anim->state().SetAnimation(0, "attack", false);
  Frames(12);  // 0.2 s: the animation shuts the eye, the skin draws its own shut eye
  EXPECT_EQ(Slot("eye").sprite, "Anim/Tiny/eye_gold_shut");

  LogCapture log;
  EXPECT_FALSE(anim->SetSkin("silver"));
  EXPECT_TRUE(log.Contains("[Anim] Anim/Tiny: no skin 'silver'; keeps 'gold'", LogLevel::Warning));
  EXPECT_EQ(anim->skinName(), "gold");
  // Back to the set-up parts, at once (no frame needed).
  EXPECT_TRUE(anim->SetSkin(""));
  EXPECT_EQ(Slot("body").sprite, "Anim/Tiny/body");
  EXPECT_EQ(Slot("eye").sprite, "eye_shut");
  // A whole-skeleton tint multiplies on top.
  anim->color = {1, 1, 1, 0.5f};
  Frames(1);
  EXPECT_FLOAT_EQ(Slot("body").color.a, 0.5f);
}

TEST_F(SkeletonObject, SetToSetupPoseResetsNowAndTracksTakeOverNextFrame) {
  anim->state().SetAnimation(0, "attack", false);
  anim->state().SetAnimation(1, "wave", true);
  Frames(20);
  ASSERT_NE(Bone("head").localScale().x, 2);
  anim->SetToSetupPose();
  EXPECT_EQ(Bone("head").localScale(), (Vec3{2, 2, 1}));
  EXPECT_FLOAT_EQ(Bone("arm").localEulerAngles().z, 10);
  // The story beat: clear the upper track, play a clip once; nothing of the cleared track remains.
  anim->state().ClearTrack(1);
  anim->state().SetAnimation(0, "attack", false);
  Frames(1);
  EXPECT_EQ(Bone("head").localScale(), (Vec3{2, 2, 1}));
  EXPECT_NEAR(Bone("arm").localEulerAngles().z, 10 + 90 * (kFrame / 0.5), 1e-3);
}

TEST_F(SkeletonObject, DestroyingTheObjectStopsEveryCallback) {
  int calls = 0;
  anim->state().AddListener({.start = [&](TrackEntry&) { ++calls; },
                             .complete = [&](TrackEntry&) { ++calls; },
                             .end = [&](TrackEntry&) { ++calls; },
                             .event = [&](TrackEntry&, const AnimEvent&) { ++calls; }});
  anim->state().SetAnimation(0, "flicker", true);
  Frames(3);
  int before = calls;
  ASSERT_GT(before, 0);
  Destroy(owner);
  Frames(10);
  EXPECT_EQ(calls, before);  // no End either: the game object is gone
  EXPECT_EQ(engine.Find("hero"), nullptr);
}

TEST_F(SkeletonObject, ACallbackThatDestroysItsObjectHearsNothingMore) {
  auto parent = GameObject::Create("level");
  owner->transform().SetParent(&parent->transform());
  int ticks = 0;
  anim->state().SetAnimation(0, "flicker", true)->Event = [&](TrackEntry&, const AnimEvent&) {
    ++ticks;
    Destroy(parent);  // the level goes, and the rig with it
  };
  Frames(1, 0.3);  // three crossings in one frame
  EXPECT_EQ(ticks, 1);
  Frames(3);
  EXPECT_EQ(ticks, 1);
}

TEST_F(SkeletonObject, MissingRigIsReportedOnceAndHarmless) {
  LogCapture log;
  anim->skeletonDataAsset = "Anim/Missing";
  EXPECT_FALSE(anim->valid());
  EXPECT_TRUE(anim->state().SetAnimation(0, "walk", true)->IsDetached());
  EXPECT_FALSE(anim->SetSkin("gold"));
  Frames(5);
  EXPECT_EQ(log.Count("rig 'Anim/Missing' could not be loaded"), 1u);
  EXPECT_EQ(log.Count("has no rig"), 1u);
  EXPECT_EQ(anim->FindBone("body"), nullptr);
  EXPECT_EQ(anim->FindSlotRenderer("body"), nullptr);
  // A good asset named later is picked up.
  anim->skeletonDataAsset = "Anim/Tiny";
  Frames(1);
  EXPECT_TRUE(anim->valid());
  EXPECT_EQ(anim->skinName(), "gold");  // the skin asked for before the rig arrived
}

}  // namespace
