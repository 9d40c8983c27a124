#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// A hero with a rig and an animator; the controller names the rig, so the SkeletonAnimation needs no asset.
class AnimatorObject : public ::testing::Test {
 protected:
  AnimatorObject() {
    owner = GameObject::Create("hero");
    rig = owner->AddComponent<SkeletonAnimation>();
    sprite = owner->AddComponent<SpriteRenderer>();
    animator = owner->AddComponent<Animator>();
    animator->runtimeController = "Anim/Controllers/TinyDefault";
  }
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  std::string Clip() {
    auto e = rig->state().GetCurrent(0);
    return e ? e->animationName() : "";
  }

  animtest::FixtureAssets assets;
  Engine engine;
  GameObject* owner = nullptr;
  SkeletonAnimation* rig = nullptr;
  SpriteRenderer* sprite = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorObject, StartsInTheDefaultStateAndPlaysNamedStates) {
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "idle");
  EXPECT_EQ(rig->skeletonDataAsset, "Anim/Tiny");  // loaded from the controller
  EXPECT_EQ(Clip(), "idle");

  animator->SetBool("moving", true);  // or move's own transition would lead straight back to idle
  animator->Play("move");
  EXPECT_TRUE(animator->IsPlaying("move"));
  EXPECT_FALSE(animator->IsPlaying("idle"));
  EXPECT_EQ(Clip(), "walk");
  Frames(15);  // 0.25 s at the state's speed 2: half-way through the 1 s clip
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
  animator->speed = 0.5f;
  Frames(15);
  EXPECT_NEAR(animator->normalizedTime(), 0.75f, 1e-3f);
  // Asking again for the state that plays (as per-frame code does) goes on; with a time it starts over.
  animator->Play("move");
  EXPECT_NEAR(animator->normalizedTime(), 0.75f, 1e-3f);
  animator->Play("move", 0.25f);
  EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-3f);

  LogCapture log;
  animator->Play("fly");
  EXPECT_TRUE(log.Contains("[Anim] Animator on 'hero': no state 'fly'", LogLevel::Warning));
  EXPECT_EQ(animator->GetCurrentStateName(), "move");
  EXPECT_EQ(Clip(), "walk");
}

TEST_F(AnimatorObject, ParametersDriveTransitions) {
  Frames(1);
  animator->SetBool("moving", true);
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "move");
  animator->SetBool("moving", false);
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "idle");
  EXPECT_FLOAT_EQ(rig->state().GetCurrent(0)->mixDuration, 0.2f);  // the transition's blend

  // A trigger fires from any state once, is consumed, and the clip's end leads back by exit time.
  animator->SetTrigger("attack");
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "attack");
  EXPECT_FALSE(animator->GetBool("attack"));
  Frames(25);  // 0.42 s of 0.5
  EXPECT_EQ(animator->GetCurrentStateName(), "attack");
  Frames(6);
  EXPECT_EQ(animator->GetCurrentStateName(), "idle");

  // Numeric conditions; the frame state draws on the object's SpriteRenderer.
  animator->SetFloat("speed", 4);
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "idle");
  animator->SetFloat("speed", 6);
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "cheer");
  EXPECT_EQ(sprite->sprite, "Textures/cheer_0");
  Frames(6);  // 0.1 s at 10 fps
  EXPECT_EQ(sprite->sprite, "Textures/cheer_1");
  Frames(30);
  EXPECT_EQ(sprite->sprite, "Textures/cheer_2");  // once: holds the last frame
  EXPECT_GE(animator->normalizedTime(), 1.0f);
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 6);
  animator->SetInteger("hp", 3);
  EXPECT_EQ(animator->GetInteger("hp"), 3);
}

TEST_F(AnimatorObject, ControllerSwapKeepsTheStateWhenTheNewOneHasIt) {
  Frames(1);
  animator->SetBool("moving", true);
  Frames(1);
  ASSERT_EQ(animator->GetCurrentStateName(), "move");
  auto* body = rig->FindSlotRenderer("body");
  EXPECT_EQ(body->sprite, "Anim/Tiny/body");

  // The skin's controller: same rig, gold skin, only idle and move.
  ASSERT_TRUE(animator->SetController("Anim/Controllers/TinyGold"));
  EXPECT_EQ(animator->GetCurrentStateName(), "move");
  EXPECT_EQ(Clip(), "walk");
  EXPECT_EQ(rig->skinName(), "gold");
  EXPECT_EQ(rig->FindSlotRenderer("body")->sprite, "Anim/Tiny/body_gold");
  EXPECT_TRUE(animator->GetBool("moving"));  // parameters carry over

  // Back to a controller with an attack; then to one without it: its default state plays.
  animator->runtimeController = "Anim/Controllers/TinyDefault";
  Frames(1);
  animator->Play("attack");
  animator->runtimeController = "Anim/Controllers/TinyGold";
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "idle");
  EXPECT_EQ(Clip(), "idle");

  // A broken controller is refused and the current one stays.
  LogCapture log;
  EXPECT_FALSE(animator->SetController("Anim/Controllers/Broken"));
  EXPECT_FALSE(animator->SetController("Anim/Controllers/Missing"));
  EXPECT_TRUE(log.Contains("keeps 'Anim/Controllers/TinyGold'", LogLevel::Error));
  EXPECT_EQ(animator->runtimeController, "Anim/Controllers/TinyGold");
  Frames(2);
  EXPECT_EQ(animator->GetCurrentStateName(), "idle");
}

TEST(AnimatorController, ParsesAndRejectsFaults) {
  LogCapture log;
  EXPECT_EQ(AnimatorController::Parse("{", "c"), nullptr);
  EXPECT_EQ(AnimatorController::Parse(R"({"states": {}})", "c"), nullptr);
  auto c = AnimatorController::Parse(R"({
      "parameters": {"a": "bool", "b": "colour", "n": {"type": "int", "default": 4}},
      "states": {"z": {}, "y": {"clip": "c", "speed": -1}},
      "defaultState": "nope",
      "transitions": [ {"from": "z", "to": "nowhere", "conditions": [{"param": "a"}]},
                       {"from": "z", "to": "y"},
                       {"from": "z", "to": "y", "conditions": [{"param": "a", "op": "~"}]},
                       {"from": "*", "to": "y", "conditions": [{"param": "n", "op": ">", "value": 3}]} ]})",
                                   "c");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->defaultState, "z");  // the first listed, not alphabetical
  EXPECT_EQ(c->parameters.size(), 2u);
  EXPECT_EQ(c->FindParameter("n")->defaultValue, 4);
  EXPECT_FLOAT_EQ(c->FindState("y")->speed, 1);
  ASSERT_EQ(c->transitions.size(), 1u);
  EXPECT_EQ(c->transitions[0].from, "*");
  for (const char* m : {"type must be", "unknown state", "needs conditions or an exitTime", "a condition needs",
                        "default state 'nope'", "speed must be"})
    EXPECT_TRUE(log.Contains(m)) << m;
}

TEST(AnimatorAlone, FrameStatesWithoutARigAndClipStatesWithoutOne) {
  animtest::FixtureAssets assets;
  Engine engine;
  auto* go = GameObject::Create("icon");
  auto* sr = go->AddComponent<SpriteRenderer>();
  auto* a = go->AddComponent<Animator>();
  a->SetControllerData(AnimatorController::Parse(R"({"states": {
      "run": {"frames": ["r0", "r1"], "fps": 12},
      "pose": {"clip": "idle"} }})", "inline"));
  EXPECT_EQ(sr->sprite, "r0");
  for (int i = 0; i < 5; ++i) engine.Step(kFrame);
  EXPECT_EQ(sr->sprite, "r1");
  for (int i = 0; i < 5; ++i) engine.Step(kFrame);
  EXPECT_EQ(sr->sprite, "r0");  // loops
  LogCapture log;
  a->Play("pose");
  EXPECT_TRUE(log.Contains("there is no SkeletonAnimation here"));
  EXPECT_EQ(a->GetCurrentStateName(), "pose");
  engine.Step(kFrame);
  // A rig added later is picked up and the state's clip plays on it.
  auto* rig = go->AddComponent<SkeletonAnimation>();
  rig->skeletonDataAsset = "Anim/Tiny";
  engine.Step(kFrame);
  ASSERT_TRUE(rig->state().GetCurrent(0));
  EXPECT_EQ(rig->state().GetCurrent(0)->animationName(), "idle");
  EXPECT_EQ(log.Count("there is no SkeletonAnimation here"), 1u);
}

}  // namespace
