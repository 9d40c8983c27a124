#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "AnimTestSupport.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// The fixture rig with a pose and a state, stepped by hand; every callback is written to `log` as
// "Kind:animation" (events as "Event:name@animation").
class Rig : public ::testing::Test {
 protected:
  Rig() {
    state.AddListener({.start = [this](TrackEntry& e) { log.push_back("Start:" + e.animationName()); },
                       .complete = [this](TrackEntry& e) { log.push_back("Complete:" + e.animationName()); },
                       .end = [this](TrackEntry& e) { log.push_back("End:" + e.animationName()); },
                       .event = [this](TrackEntry& e, const AnimEvent& ev) {
                         log.push_back("Event:" + ev.name + "@" + e.animationName());
                       }});
  }
  void Step(float dt) {
    state.Update(dt);
    state.Apply(skeleton);
  }
  const Skeleton::BonePose& Bone(const char* n) const { return skeleton.pose().bones[size_t(data->FindBone(n))]; }
  Color SlotColor(const char* n) const { return skeleton.SlotColor(data->FindSlot(n)); }
  std::string Attachment(const char* n) const { return skeleton.AttachmentPath(data->FindSlot(n)); }
  size_t Count(const std::string& line) const { return size_t(std::count(log.begin(), log.end(), line)); }

  std::shared_ptr<const SkeletonData> data = animtest::TinyRig();
  Skeleton skeleton{data};
  AnimationState state{data};
  std::vector<std::string> log;
};

TEST_F(Rig, SetupPoseBeforeAnythingPlays) {
  Step(0.1f);
  EXPECT_EQ(Bone("body").position, (Vec2{0, 0.5f}));
  EXPECT_FLOAT_EQ(Bone("arm").rotation, 10);
  EXPECT_EQ(Bone("head").scale, (Vec2{2, 2}));
  EXPECT_EQ(Attachment("eye"), "eye_open");
  EXPECT_EQ(SlotColor("head"), (Color{1, 128 / 255.0f, 128 / 255.0f, 1}));
}

TEST_F(Rig, KeyframesInterpolateRelativeToTheSetupPose) {
  struct Case {
    const char* anim;
    bool loop;
    float time;
    Vec2 bodyPos;
    float armRot;
    Vec2 bodyScale;
  };
  // walk: body translate linear (0,0) -> (0.1,0.2) -> (0,0); arm rotate held at 0 until 0.5, then 30 -> 60.
  // idle: body scale eased 1 -> (1.1, 0.9) over 1 s. attack: arm 0 -> 90 over 0.5 s, held after.
  const Case cases[] = {
      {"walk", true, 0.0f, {0, 0.5f}, 10, {1, 1}},
      {"walk", true, 0.25f, {0.05f, 0.6f}, 10, {1, 1}},     // stepped key holds
      {"walk", true, 0.5f, {0.1f, 0.7f}, 40, {1, 1}},
      {"walk", true, 0.75f, {0.05f, 0.6f}, 55, {1, 1}},
      {"walk", true, 1.25f, {0.05f, 0.6f}, 10, {1, 1}},     // wrapped
      {"idle", true, 0.5f, {0, 0.5f}, 10, {1.05f, 0.95f}},  // easeInOut is half-way at half time
      {"idle", true, 0.25f, {0, 0.5f}, 10, {1 + 0.1f * 0.12916f, 1 - 0.1f * 0.12916f}},
      {"attack", false, 0.25f, {0, 0.5f}, 55, {1, 1}},
      {"attack", false, 0.9f, {0, 0.5f}, 100, {1, 1}},      // held at the end
  };
  for (const Case& c : cases) {
    state.ClearTracks();
    state.SetAnimation(0, c.anim, c.loop);
    Step(c.time);
    SCOPED_TRACE(std::string(c.anim) + " at " + std::to_string(c.time));
    EXPECT_NEAR(Bone("body").position.x, c.bodyPos.x, 1e-4f);
    EXPECT_NEAR(Bone("body").position.y, c.bodyPos.y, 1e-4f);
    EXPECT_NEAR(Bone("arm").rotation, c.armRot, 1e-3f);
    EXPECT_NEAR(Bone("body").scale.x, c.bodyScale.x, 1e-4f);
    EXPECT_NEAR(Bone("body").scale.y, c.bodyScale.y, 1e-4f);
  }
}

TEST_F(Rig, SlotKeysSwapPartsAndColours) {
  state.SetAnimation(0, "attack", false);
  Step(0.05f);
  EXPECT_EQ(Attachment("eye"), "eye_open");  // before the first key: set-up part
  Step(0.2f);
  EXPECT_EQ(Attachment("eye"), "eye_shut");
  EXPECT_NEAR(SlotColor("head").r, 0.5f, 1e-4f);  // white -> black, half-way
  Step(0.2f);
  EXPECT_EQ(Attachment("eye"), "");  // a null key hides the part
  // Scale keys multiply the set-up scale (head is 2 at set-up).
  state.SetAnimation(0, "wave", true);
  Step(0.1f);
  EXPECT_EQ(Bone("head").scale, (Vec2{1, 1}));
}

TEST_F(Rig, EventsFireOncePerCrossingWithPayloadsEvenInBigSteps) {
  std::vector<int> payloads;
  auto e = state.SetAnimation(0, "walk", true);
  e->Event = [&](TrackEntry&, const AnimEvent& ev) { payloads.push_back(ev.intValue); };
  Step(0.3f);   // 0.25
  Step(0.3f);   // 0.6: nothing
  Step(0.3f);   // 0.9: 0.75
  Step(0.45f);  // 1.35: loop end, then 1.25
  EXPECT_EQ(payloads, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(Count("Complete:walk"), 1u);

  // A 0.1 s clip under one 0.37 s step: four events, three loop ends, in time order.
  log.clear();
  state.SetAnimation(0, "flicker", true);
  Step(0.37f);
  std::vector<std::string> expected = {"Start:flicker", "Event:tick@flicker", "Complete:flicker", "Event:tick@flicker",
                                       "Complete:flicker", "Event:tick@flicker", "Complete:flicker",
                                       "Event:tick@flicker", "End:walk"};
  EXPECT_EQ(log, expected);
  log.clear();
  Step(0.02f);  // 0.39
  EXPECT_TRUE(log.empty());
  Step(0.02f);  // 0.41
  EXPECT_EQ(log, (std::vector<std::string>{"Complete:flicker"}));
}

TEST_F(Rig, EventsAtTimeZeroFireAtStartAndOnEveryLoop) {
  state.SetAnimation(0, "idle", true);
  Step(0.1f);
  EXPECT_EQ(Count("Event:breathe@idle"), 1u);
  Step(1.0f);
  EXPECT_EQ(Count("Event:breathe@idle"), 1u);
  Step(1.0f);  // 2.1: crossed the loop
  EXPECT_EQ(Count("Event:breathe@idle"), 2u);
  EXPECT_EQ(Count("Complete:idle"), 1u);
}

TEST_F(Rig, CompleteEachLoopOrOnceAndEndWhenReplaced) {
  auto walk = state.SetAnimation(0, "walk", true);
  for (int i = 0; i < 30; ++i) Step(0.1f);  // 3 s
  EXPECT_EQ(Count("Complete:walk"), 3u);
  EXPECT_EQ(Count("Start:walk"), 1u);

  auto attack = state.SetAnimation(0, "attack", false);
  for (int i = 0; i < 20; ++i) Step(0.1f);
  EXPECT_EQ(Count("Complete:attack"), 1u);
  EXPECT_TRUE(attack->IsComplete());
  EXPECT_EQ(Count("End:walk"), 1u);
  EXPECT_EQ(Count("End:attack"), 0u);
  EXPECT_EQ(state.GetCurrent(0), attack);  // a finished clip holds its last pose
  walk->Complete = [&](TrackEntry&) { FAIL() << "an ended entry called back"; };
  Step(1.0f);
}

TEST_F(Rig, QueuedAnimationsStartAfterTheirDelay) {
  // delay 0 after a non-looping clip: when it ends; the rest of the step goes to the next one.
  state.SetAnimation(0, "attack", false);
  auto walk = state.AddAnimation(0, "walk", true, 0);
  Step(0.4f);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "attack");
  Step(0.2f);
  ASSERT_EQ(state.GetCurrent(0), walk);
  EXPECT_NEAR(walk->trackTime(), 0.1, 1e-5);
  EXPECT_EQ(log, (std::vector<std::string>{"Start:attack", "Event:hit@attack", "Event:done@attack",
                                           "Complete:attack", "Start:walk", "End:attack"}));

  // Landing exactly on the end: the event keyed at the very end still fires before the hand-over.
  log.clear();
  state.SetAnimation(0, "attack", false);
  state.AddAnimation(0, "walk", true, 0);
  Step(0.25f);
  Step(0.25f);
  EXPECT_EQ(Count("Event:done@attack"), 1u);
  EXPECT_EQ(Count("Complete:attack"), 1u);
  walk = state.GetCurrent(0);
  ASSERT_EQ(walk->animationName(), "walk");

  // delay > 0: seconds after the previous entry started.
  auto wave = state.AddAnimation(0, "wave", true, 0.5f);  // walk has just started
  Step(0.3f);
  EXPECT_EQ(state.GetCurrent(0), walk);
  Step(0.2f);
  EXPECT_EQ(state.GetCurrent(0), wave);

  // delay <= 0 after a loop: the end of the loop under way, shifted by the delay.
  state.SetAnimation(0, "walk", true);
  Step(0.3f);
  state.AddAnimation(0, "idle", true, -0.2f);  // 1.0 - 0.2
  Step(0.45f);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "walk");
  Step(0.1f);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "idle");

  // On an empty track the delay is a wait before the first pose.
  auto late = state.AddAnimation(1, "wave", true, 0.2f);
  Step(0.1f);
  EXPECT_GT(late->delay(), 0);
  EXPECT_FLOAT_EQ(Bone("arm").rotation, 10);
  Step(0.15f);
  EXPECT_NEAR(late->trackTime(), 0.05, 1e-5);
  EXPECT_FLOAT_EQ(Bone("arm").rotation, -35);
}

TEST_F(Rig, SetAnimationDropsTheQueue) {
  state.SetAnimation(0, "walk", true);
  state.AddAnimation(0, "idle", true, 0);
  state.SetAnimation(0, "wave", true);
  for (int i = 0; i < 30; ++i) Step(0.1f);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "wave");
  EXPECT_EQ(Count("Start:idle"), 0u);
  EXPECT_EQ(Count("End:idle"), 0u);  // never started: no callbacks at all
}

TEST_F(Rig, HigherTracksOverrideTheBonesTheyKey) {
  state.SetAnimation(0, "walk", true);
  state.SetAnimation(1, "wave", true);
  Step(0.5f);
  EXPECT_FLOAT_EQ(Bone("arm").rotation, -35);             // wave's
  EXPECT_NEAR(Bone("body").position.y, 0.7f, 1e-4f);       // walk's: wave does not key the body
  state.ClearTrack(1);
  Step(0.0f);
  EXPECT_NEAR(Bone("arm").rotation, 40, 1e-3f);  // back to walk, not stuck on wave's pose
  EXPECT_EQ(Count("End:wave"), 1u);

  // A track's alpha weighs it over the ones below.
  auto half = state.SetAnimation(1, "wave", true);
  half->alpha = 0.5f;
  Step(0.0f);
  EXPECT_NEAR(Bone("arm").rotation, (40 - 35) / 2.0f, 1e-3f);
}

TEST_F(Rig, MixingBlendsFromThePreviousAnimation) {
  state.SetAnimation(0, "walk", true);
  Step(0.5f);
  auto wave = state.SetAnimation(0, "wave", true);
  wave->mixDuration = 0.4f;
  Step(0.2f);
  // Half-way: walk (still moving, now at 0.7: arm 52, body +(0.06, 0.12)) against wave (arm -35, body at
  // set-up).
  EXPECT_NEAR(wave->MixAlpha(), 0.5f, 1e-5f);
  EXPECT_NEAR(Bone("arm").rotation, (52 - 35) / 2.0f, 1e-3f);
  EXPECT_NEAR(Bone("body").position.x, 0.03f, 1e-4f);
  EXPECT_NEAR(Bone("body").position.y, 0.56f, 1e-4f);
  EXPECT_EQ(Count("End:walk"), 0u);
  Step(0.25f);
  EXPECT_FLOAT_EQ(Bone("arm").rotation, -35);
  EXPECT_EQ(Count("End:walk"), 1u);
  EXPECT_EQ(Count("Event:step@walk"), 1u);  // walk passed 0.75 while mixing out: no event
  EXPECT_EQ(wave->mixingFrom(), nullptr);

  // Pair mixes and the default apply to new entries.
  state.defaultMix = 0.1f;
  state.SetMix("wave", "idle", 0.3f);
  EXPECT_FLOAT_EQ(state.SetAnimation(0, "idle", true)->mixDuration, 0.3f);
  EXPECT_FLOAT_EQ(state.SetAnimation(0, "walk", true)->mixDuration, 0.1f);
}

TEST_F(Rig, CallbacksMaySetAnimationsOnTheirOwnTrack) {
  auto attack = state.SetAnimation(0, "attack", false);
  int completes = 0;
  attack->Complete = [&](TrackEntry& self) {
    self.Complete = nullptr;  // a handler may drop itself and go on using what it captured
    ++completes;
    auto idle = state.SetAnimation(0, "idle", true);
    idle->Start = [&](TrackEntry&) { log.push_back("idle's own Start"); };
  };
  Step(0.6f);
  ASSERT_EQ(state.GetCurrent(0)->animationName(), "idle");
  EXPECT_EQ(Count("idle's own Start"), 1u);
  for (int i = 0; i < 30; ++i) Step(0.1f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(Count("End:attack"), 1u);
  EXPECT_EQ(Count("Event:breathe@idle"), 2u);  // at 0 and after its first loop

  // Restarting the same clip from its own Complete loops it by hand.
  int restarts = 0;
  std::function<void(TrackEntry&)> again = [&](TrackEntry&) {
    if (++restarts < 5) state.SetAnimation(0, "flicker", false)->Complete = again;
  };
  state.SetAnimation(0, "flicker", false)->Complete = again;
  for (int i = 0; i < 10; ++i) Step(0.15f);
  EXPECT_EQ(restarts, 5);
}

TEST_F(Rig, ListenersMayClearTracksAndThrow) {
  // Clearing from the first of several crossings in one step: the rest are not delivered, End is.
  state.SetAnimation(0, "flicker", true);
  int id = state.AddListener({.event = [&](TrackEntry&, const AnimEvent&) { state.ClearTracks(); }});
  Step(0.37f);
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"Start:flicker", "Event:tick@flicker", "End:flicker"}));
  state.RemoveListener(id);
  log.clear();

  // A handler that throws is logged; the next ones are still delivered.
  LogCapture capture;
  auto e = state.SetAnimation(0, "flicker", true);
  e->Event = [](TrackEntry&, const AnimEvent&) { throw std::runtime_error("boom"); };
  Step(0.25f);
  EXPECT_EQ(capture.Count("callback of 'flicker' threw: boom"), 2u);
  EXPECT_EQ(Count("Event:tick@flicker"), 2u);
  EXPECT_EQ(Count("Complete:flicker"), 2u);
}

TEST_F(Rig, UnknownNamesAndTracksKeepWhatPlays) {
  auto walk = state.SetAnimation(0, "walk", true);
  LogCapture capture;
  auto bad = state.SetAnimation(0, "fly", true);
  ASSERT_TRUE(bad);
  EXPECT_TRUE(bad->IsDetached());
  bad->timeScale = 3;
  bad->Complete = [](TrackEntry&) { FAIL(); };
  EXPECT_TRUE(capture.Contains("[Anim] Anim/Tiny: no animation 'fly'; track 0 keeps 'walk'", LogLevel::Warning));
  EXPECT_TRUE(state.AddAnimation(0, "swim", true, 0)->IsDetached());
  EXPECT_TRUE(state.SetAnimation(-1, "walk", true)->IsDetached());
  EXPECT_TRUE(state.SetAnimation(AnimationState::kMaxTracks, "walk", true)->IsDetached());
  EXPECT_TRUE(capture.Contains("out of range"));
  for (int i = 0; i < 12; ++i) Step(0.1f);
  EXPECT_EQ(state.GetCurrent(0), walk);
  EXPECT_EQ(state.GetCurrent(5), nullptr);
  state.ClearTrack(7);  // never used: nothing happens

  AnimationState empty;
  EXPECT_TRUE(empty.SetAnimation(0, "walk", true)->IsDetached());
  EXPECT_TRUE(capture.Contains("(no rig)"));
}

TEST_F(Rig, ACallbackMayDestroyTheState) {
  auto owned = std::make_unique<AnimationState>(data);
  int events = 0;
  owned->SetAnimation(0, "flicker", true)->Event = [&](TrackEntry&, const AnimEvent&) {
    ++events;
    owned.reset();
  };
  owned->Update(0.37f);  // four crossings queued; the first handler destroys the state
  EXPECT_EQ(events, 1);
  EXPECT_EQ(owned, nullptr);
}

TEST_F(Rig, DispatchGuardDropsPendingCallbacks) {
  bool open = true;
  state.canDispatch = [&] { return open; };
  state.SetAnimation(0, "flicker", true)->Event = [&](TrackEntry&, const AnimEvent&) { open = false; };
  Step(0.37f);
  EXPECT_EQ(Count("Event:tick@flicker"), 1u);  // the listener of the first one, then nothing
  open = true;
  Step(0.1f);
  EXPECT_EQ(Count("Event:tick@flicker"), 2u);
}

TEST_F(Rig, TimeScaleAndSetTrackTime) {
  auto e = state.SetAnimation(0, "walk", true);
  e->timeScale = 0.5f;
  Step(1.0f);
  EXPECT_NEAR(e->trackTime(), 0.5, 1e-6);
  EXPECT_EQ(Count("Complete:walk"), 0u);
  // Jumping ahead skips the events in between.
  e->SetTrackTime(0.8);
  Step(0.2f);
  EXPECT_EQ(Count("Event:step@walk"), 1u);  // only the one at 0.25 crossed before the jump
  EXPECT_NEAR(e->AnimationTime(), 0.9f, 1e-5f);
}

}  // namespace
