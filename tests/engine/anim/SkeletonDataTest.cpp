/*
 * Checks how rig text becomes a SkeletonData: a good rig is read field by field, a broken document
 * gives null and an error, and one bad entry is logged as a warning while the rest of the rig is
 * kept. Parse takes the text and a name that prefixes its log lines; Load goes by asset path and
 * gives the same object for the same path. The curve tests then check how a key's curve bends the
 * way to a value. A LogCapture is made before the call it watches, so that the messages land in
 * it.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(SkeletonDataLoad, ReadsTheFixtureRig) {
  auto d = animtest::TinyRig();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->name, "Anim/Tiny");
  ASSERT_EQ(d->bones.size(), 4u);
  // FindBone gives an index into bones, and parent holds the same kind of index, so the two
  // compare directly. A root has -1 there.
  EXPECT_EQ(d->bones[size_t(d->FindBone("arm"))].parent, d->FindBone("body"));
  EXPECT_EQ(d->bones[0].parent, -1);
  EXPECT_FLOAT_EQ(d->bones[size_t(d->FindBone("arm"))].rotation, 10);
  EXPECT_EQ(d->bones[size_t(d->FindBone("head"))].scale, (Vec2{2, 2}));

  ASSERT_EQ(d->slots.size(), 4u);
  const SlotData& arm = d->slots[size_t(d->FindSlot("arm"))];
  EXPECT_EQ(arm.pivot, (Vec2{0, 0.5f}));
  EXPECT_EQ(arm.size, (Vec2{0.3f, 0.1f}));
  EXPECT_EQ(arm.offset, (Vec2{0.1f, 0}));

  const SkinData* gold = d->FindSkin("gold");
  ASSERT_TRUE(gold);
  // The short form maps the slot's set-up attachment; the long form maps by attachment name.
  EXPECT_EQ(gold->attachments.at(d->FindSlot("body")).at("Anim/Tiny/body"), "Anim/Tiny/body_gold");
  EXPECT_EQ(gold->attachments.at(d->FindSlot("eye")).at("eye_shut"), "Anim/Tiny/eye_gold_shut");

  const AnimationData* walk = d->FindAnimation("walk");
  ASSERT_TRUE(walk);
  ASSERT_EQ(walk->events.size(), 2u);
  EXPECT_FLOAT_EQ(walk->events[0].time, 0.25f);  // listed second, sorted by time
  EXPECT_EQ(walk->events[0].stringValue, "left");
  EXPECT_FLOAT_EQ(walk->events[0].floatValue, 0.5f);
  EXPECT_EQ(walk->events[1].intValue, 2);
  EXPECT_FLOAT_EQ(d->FindAnimation("flicker")->duration, 0.1f);
  EXPECT_EQ(d->FindAnimation("nope"), nullptr);
}

TEST(SkeletonDataLoad, CachesByPathAndReportsMissingFiles) {
  animtest::FixtureAssets assets;
  auto a = SkeletonData::Load("Anim/Tiny");
  // Equal pointers show that the second call did not build a second rig. The first result stays in
  // scope throughout, so this says nothing about a rig that nobody holds any more.
  EXPECT_EQ(a, SkeletonData::Load("Anim/Tiny"));
  LogCapture log;
  EXPECT_EQ(SkeletonData::Load("Anim/Missing"), nullptr);
  EXPECT_TRUE(log.Contains("[Anim] rig 'Anim/Missing' not found", LogLevel::Error));
}

TEST(SkeletonDataParse, MalformedDocumentsAreRefused) {
  // After the first text come an array at the top, an unclosed object, an empty bone list, bones
  // that are no list, and no bones key. A document without a single bone is refused as a whole,
  // unlike the smaller faults below.
  for (const char* text : {"", "[]", "{", "{\"bones\": []}", "{\"bones\": 5}", "{\"slots\": []}"}) {
    LogCapture log;
    EXPECT_EQ(SkeletonData::Parse(text, "bad"), nullptr) << text;
    EXPECT_TRUE(log.Contains("[Anim] bad:", LogLevel::Error)) << text;
  }
}

// One faulty piece among good ones: the fault is logged, the piece left out (or repaired), the rest kept.
TEST(SkeletonDataParse, FaultyPiecesAreLoggedAndLeftOut) {
  // Has no outer braces, so that a case can add further keys behind it and close the object
  // itself.
  const std::string good = R"("bones": [ {"name": "a"}, {"name": "b", "parent": "a"} ],
                              "slots": [ {"name": "s", "bone": "b", "attachment": "x"} ])";
  struct Case {
    const char* what;
    std::string doc;
    const char* logged;
  };
  // Each document ends up with two bones, so one size check fits all: a bone with an unknown
  // parent stays, a second "a" is dropped. The cases with an animation set the fault beside a
  // rotate timeline for "b" whose last key is angle 5 at time 1.
  const Case cases[] = {
      {"bone with unknown parent",
       R"({"bones": [ {"name": "a"}, {"name": "b", "parent": "zz"} ]})", "parent 'zz'"},
      {"duplicate bone", R"({"bones": [ {"name": "a"}, {"name": "b", "parent": "a"}, {"name": "a", "x": 3} ]})", "listed twice"},
      {"slot on unknown bone", "{" + good + R"(, "slots": [ {"name": "t", "bone": "zz"} ]})", "unknown bone 'zz'"},
      {"timeline for unknown bone",
       "{" + good + R"(, "animations": {"m": {"bones": {"zz": {"rotate": [{"time": 0}]},
                                                        "b": {"rotate": [{"time": 0}, {"time": 1, "angle": 5}]}}}}})",
       "unknown bone 'zz'"},
      {"key without time",
       "{" + good + R"(, "animations": {"m": {"bones": {"b": {"rotate": [{"angle": 1}, {"time": 1, "angle": 5}]}}}}})",
       "key without a time"},
      {"negative key time",
       "{" + good + R"(, "animations": {"m": {"bones": {"b": {"rotate": [{"time": -1}, {"time": 1, "angle": 5}]}}}}})",
       "key time must be"},
      {"unknown curve",
       "{" + good + R"(, "animations": {"m": {"bones": {"b": {"rotate": [{"time": 0, "curve": "wobbly"}, {"time": 1, "angle": 5}]}}}}})",
       "unknown curve 'wobbly'"},
      {"bad duration",
       "{" + good + R"(, "animations": {"m": {"duration": -2, "bones": {"b": {"rotate": [{"time": 0}, {"time": 1, "angle": 5}]}}}}})",
       "duration must be"},
      {"skin on unknown slot", "{" + good + R"(, "skins": {"k": {"colors": {"zz": "#ffffff"}}}})", "unknown slot 'zz'"},
      {"bad colour", "{" + good + R"(, "skins": {"k": {"colors": {"s": "red"}}}})", "bad colour"},
      {"event without a name",
       "{" + good + R"(, "animations": {"m": {"events": [{"time": 0.5}], "bones": {"b": {"rotate": [{"time": 0}, {"time": 1, "angle": 5}]}}}}})",
       "event without a name"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    auto d = SkeletonData::Parse(c.doc, "rig");
    // Must be an ASSERT, because d is dereferenced below.
    ASSERT_TRUE(d) << c.what;
    EXPECT_TRUE(log.Contains(c.logged, LogLevel::Warning)) << c.what;
    EXPECT_TRUE(log.Contains("[Anim] rig:")) << c.what;
    EXPECT_EQ(d->bones.size(), 2u) << c.what;
    if (const AnimationData* m = d->FindAnimation("m")) {
      // The good timeline survives with its good keys; the length comes from them.
      ASSERT_EQ(m->bones.size(), 1u) << c.what;
      // A rotate key keeps its angle in value.x.
      EXPECT_FLOAT_EQ(m->bones[0].keys.back().value.x, 5) << c.what;
      // With the refused duration of -2 the length falls back to the last key time, 1.
      EXPECT_FLOAT_EQ(m->duration, 1) << c.what;
      EXPECT_TRUE(m->events.empty()) << c.what;
    }
  }
  // Repairs rather than removals.
  auto orphan = SkeletonData::Parse(R"({"bones": [ {"name": "a"}, {"name": "b", "parent": "zz"} ]})", "rig");
  // The bone keeps its place at index 1 and becomes a root, so indices of other bones do not
  // shift.
  EXPECT_EQ(orphan->bones[1].parent, -1);
}

TEST(Curves, ShapeTheWayBetweenKeys) {
  struct Case {
    Curve curve;
    float u;
    float expected;
  };
  // For a Bezier, u is the x of the curve, so the curve parameter has to be found before y can be
  // read: easeInOut at u = 0.25 has its parameter near 0.225, which gives y = 0.129. Stepped stays
  // at 0 even at 0.99, holding the earlier key's value.
  const Case cases[] = {
      {{Curve::Type::Linear}, 0.25f, 0.25f},
      {{Curve::Type::Stepped}, 0.99f, 0},
      {{Curve::Type::Bezier, 0.42f, 0, 0.58f, 1}, 0.25f, 0.12916f},  // easeInOut
      {{Curve::Type::Bezier, 0.42f, 0, 0.58f, 1}, 0.5f, 0.5f},
      {{Curve::Type::Bezier, 0, 0, 1, 1}, 0.3f, 0.3f},  // straight Bézier is linear
      {{Curve::Type::Bezier, 0.42f, 0, 1, 1}, 1.0f, 1.0f},
      {{Curve::Type::Linear}, 1.5f, 1.0f},  // clamped
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Apply(c.u), c.expected, 1e-3f) << c.u;
  // A curve can be given by name or as four numbers in the order cx1, cy1, cx2, cy2, which is why
  // cy2 of the second key is 0.4.
  auto d = SkeletonData::Parse(R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"translate": [
      {"time": 0, "curve": "easeIn"}, {"time": 1, "curve": [0.1, 0.2, 0.3, 0.4]}, {"time": 2}]}}}}})", "rig");
  const auto& keys = d->FindAnimation("m")->bones[0].keys;
  EXPECT_EQ(keys[0].curve.type, Curve::Type::Bezier);
  EXPECT_FLOAT_EQ(keys[0].curve.cx1, 0.42f);
  EXPECT_FLOAT_EQ(keys[1].curve.cy2, 0.4f);
}

}  // namespace
