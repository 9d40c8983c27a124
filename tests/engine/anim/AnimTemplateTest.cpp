/*
 * Builds a small object tree from one JSON template and checks that the authored values reach its
 * components and already drive playback. No frame is stepped, so whatever is seen playing was
 * started during instantiation. The same JSON then goes through the linter, which must report no
 * problems.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SpriteFrameLoop.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

// The characters and menus author these components in templates; the fields must arrive before Awake.
const char* kHero = R"({
  "name": "Hero",
  "components": [
    { "type": "SkeletonAnimation", "skeletonDataAsset": "Anim/Tiny", "initialSkinName": "gold",
      "animationName": "walk", "loop": true, "timeScale": 0.5, "useUnscaledTime": true,
      "sortingLayerName": "Foreground", "sortingOrder": 3, "color": "#ffffff80" },
    { "type": "Animator", "runtimeController": "Anim/Controllers/TinyGold", "speed": 2, "track": 1,
      "useUnscaledTime": false } ],
  "children": [
    { "name": "Icon", "components": [
        { "type": "SpriteFrameLoop", "frames": ["a", "b"], "fps": 8, "loop": false, "playOnStart": false,
          "useUnscaledTime": true, "target": null } ] } ] })";

TEST(AnimTemplates, AuthoredFieldsReachTheComponents) {
  // Declared before the engine, so it is destroyed after it: the asset root still points at the
  // fixtures while the engine shuts down.
  animtest::FixtureAssets assets;
  Engine engine;
  GameObject* hero = Resources::InstantiateJson(nlohmann::json::parse(kHero), "Hero");
  ASSERT_TRUE(hero);
  auto* sa = hero->GetComponent<SkeletonAnimation>();
  ASSERT_TRUE(sa);
  EXPECT_EQ(sa->skeletonDataAsset, "Anim/Tiny");
  EXPECT_FLOAT_EQ(sa->timeScale, 0.5f);
  EXPECT_TRUE(sa->useUnscaledTime);
  EXPECT_EQ(sa->sortingOrder, 3);
  // The last two hex digits are alpha: 0x80 is 128 of 255, about 0.502.
  EXPECT_NEAR(sa->color.a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(sa->skinName(), "gold");
  // Built in Awake from the authored rig: parts exist and the authored clip is playing.
  ASSERT_TRUE(sa->FindSlotRenderer("body"));
  // The layer is authored on the SkeletonAnimation, and must be handed on to the renderers of its
  // parts.
  EXPECT_EQ(sa->FindSlotRenderer("body")->sortingLayerName, "Foreground");
  ASSERT_TRUE(sa->state().GetCurrent(0));
  EXPECT_EQ(sa->state().GetCurrent(0)->animationName(), "walk");

  auto* an = hero->GetComponent<Animator>();
  ASSERT_TRUE(an);
  EXPECT_FLOAT_EQ(an->speed, 2);
  EXPECT_EQ(an->track, 1);
  // Nothing called Play, so the controller chose this state itself. The Animator is authored on
  // track 1, which is why its idle clip sits there while walk stays current on track 0.
  EXPECT_EQ(an->GetCurrentStateName(), "idle");
  ASSERT_TRUE(sa->state().GetCurrent(1));
  EXPECT_EQ(sa->state().GetCurrent(1)->animationName(), "idle");

  auto* loop = hero->transform().Find("Icon")->gameObject()->GetComponent<SpriteFrameLoop>();
  ASSERT_TRUE(loop);
  EXPECT_EQ(loop->frames, (std::vector<std::string>{"a", "b"}));
  EXPECT_FLOAT_EQ(loop->fps, 8);
  EXPECT_FALSE(loop->loop);
  EXPECT_FALSE(loop->playOnStart);
  EXPECT_TRUE(loop->useUnscaledTime);

  auto problems = Resources::LintJson(nlohmann::json::parse(kHero), "Hero");
  EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems[0]);
  // ImageFrameLoop does not occur in the template, so only this lookup by name covers its
  // registration.
  for (const char* type : {"SkeletonAnimation", "Animator", "SpriteFrameLoop", "ImageFrameLoop"})
    EXPECT_TRUE(ComponentRegistry::Has(type)) << type;
}

}  // namespace
