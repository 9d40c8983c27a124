/*
 * Checks how JSON templates become trees of objects. A build creates the objects, applies
 * component fields, binds "@" references and only then lets Awake run, so a component may rely on
 * the rest of its tree. Tests write templates to a temporary assets folder, instantiate them and
 * inspect the result together with the Trace list, where probe components record their hooks.
 * Nested templates, scene files, placement under a parent and in-memory JSON are covered too. Bad
 * input is skipped and logged piece by piece, while Lint returns the same kinds of problems as a
 * list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "TestComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"

using namespace engine;
using namespace restest;

namespace {

// Supplies the temporary assets, a live engine and the T/Knob template, which several tests nest
// or extend.
class Templates : public ::testing::Test {
 protected:
  void SetUp() override {
    // The trace is shared by all tests and is cleared before and after each one, because several
    // of them compare it as a whole.
    Trace().clear();
    // A knob with a shine; its probe points inside its own template.
    assets.Write("T/Knob", R"({
      "name": "Knob", "transform": {"pos": [0, 0, 5]},
      "components": [ {"type": "TestMarker", "id": 1}, {"type": "TestProbe", "other": "@Shine"} ],
      "children": [ {"name": "Shine", "components": [ {"type": "TestMarker", "id": 2} ]} ]
    })");
  }
  void TearDown() override { Trace().clear(); }
  // Looks for one exact entry, for tests that do not care what else was recorded.
  static bool Traced(const std::string& entry) {
    auto& t = Trace();
    return std::find(t.begin(), t.end(), entry) != t.end();
  }
  // Gives null both for a null object and for a path that is not found, so a lookup can be checked
  // without testing each step first.
  static GameObject* Child(GameObject* go, const std::string& path) {
    Transform* t = go ? go->transform().Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }

  TempAssets assets;
  // Declared after the assets, so it is destroyed first, while the temporary folder still exists.
  Engine engine;
};

TEST_F(Templates, BuildsTheTreeWithObjectKeys) {
  assets.Write("T/Bar", R"({
    "name": "PullBar", "tag": "Bar", "layer": "UI",
    "transform": {"pos": [1, 2, 3], "rot": [0, 0, 90], "scl": [2, 3]},
    "components": [ {"type": "TestMarker", "id": 4} ],
    "children": [
      {"name": "Left", "layer": 31, "active": false},
      {"components": [ {"type": "TestMarker", "id": 5, "enabled": false} ]}
    ]
  })");
  GameObject* bar = Resources::Instantiate("T/Bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->name(), "PullBar");
  EXPECT_EQ(bar->tag(), "Bar");
  // The template gives the layer by name, and "UI" is looked up as number 5. The child below shows
  // the other form, a plain number.
  EXPECT_EQ(bar->layer(), 5);
  EXPECT_EQ(bar->transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(bar->transform().localEulerAngles(), Vec3(0, 0, 90));
  EXPECT_EQ(bar->transform().localScale(), Vec3(2, 3, 1)) << "two numbers keep z";
  ASSERT_NE(bar->GetComponent<TestMarker>(), nullptr);
  EXPECT_EQ(bar->GetComponent<TestMarker>()->id, 4);
  ASSERT_EQ(bar->transform().childCount(), 2);
  GameObject* left = bar->transform().GetChild(0)->gameObject();
  EXPECT_EQ(left->layer(), 31);
  EXPECT_FALSE(left->activeSelf());
  GameObject* unnamed = bar->transform().GetChild(1)->gameObject();
  // A child without a name gets this fixed one. Only a root can fall back to the name of its file.
  EXPECT_EQ(unnamed->name(), "GameObject");
  auto* m = unnamed->GetComponent<TestMarker>();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->enabled());
  // "enabled": false does not stop the other fields from being applied.
  EXPECT_EQ(m->id, 5);
}

TEST_F(Templates, RootNameDefaultsToTheFileName) {
  assets.Write("T/Deep/Nameless", R"({"components": []})");
  GameObject* go = Resources::Instantiate("T/Deep/Nameless");
  ASSERT_NE(go, nullptr);
  // Only the last part of the path is used, not "T/Deep/Nameless".
  EXPECT_EQ(go->name(), "Nameless");
}

TEST_F(Templates, AwakeRunsOnceTheWholeTreeIsReady) {
  // The probe on the root is created first; the marker it points at is the last object built.
  assets.Write("T/Order", R"({
    "name": "Root",
    "components": [ {"type": "TestProbe", "marker": "@A/B"} ],
    "children": [ {"name": "A", "children": [ {"name": "B", "components": [ {"type": "TestMarker", "id": 9} ]} ]},
                  {"name": "C"} ]
  })");
  GameObject* root = Resources::Instantiate("T/Order");
  ASSERT_NE(root, nullptr);
  auto* probe = root->GetComponent<TestProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(probe->awakeSawMarker);
  EXPECT_EQ(probe->awakeMarkerId, 9) << "the other component's fields are applied before any Awake";
  EXPECT_EQ(probe->awakeChildCount, 2);
  // Comparing the whole list also proves that Start has not run yet; it waits for the first engine
  // step.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Root.TestProbe.Awake", "Root.TestProbe.OnEnable"}));
  EXPECT_FALSE(probe->started());
  engine.Step(1.0 / 60);
  EXPECT_TRUE(Traced("Root.TestProbe.Start"));
}

TEST_F(Templates, InactiveObjectsAndDisabledComponentsWait) {
  assets.Write("T/Sleepy", R"({
    "name": "Root",
    "components": [ {"type": "TestProbe", "enabled": false} ],
    "children": [ {"name": "Off", "active": false,
                   "components": [ {"type": "TestProbe", "marker": "@Off/M"} ],
                   "children": [ {"name": "M", "components": [ {"type": "TestMarker", "id": 3} ]} ]} ]
  })");
  GameObject* root = Resources::Instantiate("T/Sleepy");
  ASSERT_NE(root, nullptr);
  // The list holds a single entry, which also shows that the probe below the inactive Off has not
  // been woken at all.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Root.TestProbe.Awake"})) << "disabled: Awake without OnEnable";
  GameObject* off = Child(root, "Off");
  ASSERT_NE(off, nullptr);
  // Activation runs the delayed Awake at once, without an engine step. Its marker reference was
  // bound while the object was still inactive, so the id is already readable.
  off->SetActive(true);
  EXPECT_TRUE(Traced("Off.TestProbe.Awake"));
  EXPECT_EQ(off->GetComponent<TestProbe>()->awakeMarkerId, 3);
}

TEST_F(Templates, ReferencesToObjectsComponentsAndNestedTemplates) {
  assets.Write("T/Bar", R"({
    "name": "Bar",
    "components": [ {"type": "TestProbe", "other": "@", "marker": "@Left/Shine",
                     "markers": ["@Left", "@Right/Shine", "@Nope", null]} ],
    "children": [
      {"template": "T/Knob", "name": "Left", "transform": {"pos": [1, 2]}},
      {"template": "T/Knob", "name": "Right", "active": false, "components": [ {"type": "TestMarker", "id": 7} ],
       "children": [ {"name": "Extra"} ]}
    ]
  })");
  // The capture starts before the build because the miss on "@Nope" is logged while Instantiate
  // runs.
  LogCapture log;
  GameObject* bar = Resources::Instantiate("T/Bar");
  ASSERT_NE(bar, nullptr);
  GameObject* left = Child(bar, "Left");
  GameObject* right = Child(bar, "Right");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);

  // Overrides on the nested template.
  EXPECT_EQ(left->transform().localPosition(), Vec3(1, 2, 5)) << "z from the nested template";
  EXPECT_FALSE(right->activeSelf());
  // Knob brings a marker with id 1 and the entry in this file adds one with id 7. Components are
  // added to the nested ones, not merged by type.
  EXPECT_EQ(right->GetComponents<TestMarker>().size(), 2u) << "listed components are added";
  EXPECT_NE(Child(right, "Extra"), nullptr);
  // Children work the same way: the listed Extra joins Shine and does not replace it.
  EXPECT_NE(Child(right, "Shine"), nullptr);

  // Inside the nested template, "@Shine" is its own child.
  EXPECT_EQ(left->GetComponent<TestProbe>()->other.Get(), Child(left, "Shine"));
  // References are bound inside the inactive copy as well, and each copy finds its own Shine.
  EXPECT_EQ(right->GetComponent<TestProbe>()->other.Get(), Child(right, "Shine"));

  auto* probe = bar->GetComponent<TestProbe>();
  // In the outer file a bare "@" means the root of that file, here Bar.
  EXPECT_EQ(probe->other.Get(), bar);
  ASSERT_TRUE(probe->marker);
  EXPECT_EQ(probe->marker->id, 2) << "a component on the nested template's child";
  ASSERT_EQ(probe->markers.size(), 4u);
  // "@Left" finds the marker on the root of the nested Knob (id 1), while the "Shine" path goes
  // one level deeper (id 2).
  EXPECT_EQ(probe->markers[0]->id, 1);
  EXPECT_EQ(probe->markers[1]->id, 2);
  EXPECT_FALSE(probe->markers[2]);
  // The explicit null keeps its place in the list but is not logged as a miss.
  EXPECT_FALSE(probe->markers[3]);
  EXPECT_TRUE(log.Contains("T/Bar: 'Bar' TestProbe.markers: '@Nope' not found"));
}

TEST_F(Templates, AWholeFileMayBeAVariantOfAnother) {
  assets.Write("T/BigKnob", R"({"template": "T/Knob", "name": "BigKnob", "transform": {"scl": [2, 2]},
                                "components": [ {"type": "TestProbe", "marker": "@Shine"} ]})");
  GameObject* go = Resources::Instantiate("T/BigKnob");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "BigKnob");
  EXPECT_EQ(go->transform().localScale(), Vec3(2, 2, 1));
  auto probes = go->GetComponents<TestProbe>();
  // One probe comes from Knob and one from this file. The nested one is built first, so the
  // variant's own is at index 1.
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[1]->marker->id, 2) << "the variant's own references start at the shared root";
}

TEST_F(Templates, UnknownTypesAreSkippedAndTheRestIsBuilt) {
  assets.Write("T/Odd", R"({
    "name": "Odd",
    "components": [ {"type": "NoSuchThing", "x": 1}, {"type": "TestMarker", "id": 3}, {"id": 4} ],
    "children": [ {"name": "Kid"}, {"template": "T/Missing"}, {"name": "Kid2"} ]
  })");
  LogCapture log;
  GameObject* go = Resources::Instantiate("T/Odd");
  ASSERT_NE(go, nullptr);
  // Three components are listed and one is built: the unknown type and the entry without a type
  // are left out.
  EXPECT_EQ(go->components().size(), 1u);
  EXPECT_EQ(go->GetComponent<TestMarker>()->id, 3);
  // The child with the missing template leaves no empty placeholder; its siblings on both sides
  // are still built.
  EXPECT_EQ(go->transform().childCount(), 2);
  EXPECT_TRUE(log.Contains("T/Odd: 'Odd': unknown component type 'NoSuchThing'; skipped", LogLevel::Error));
  EXPECT_TRUE(log.Contains("without a \"type\""));
  EXPECT_TRUE(log.Contains("missing nested template 'T/Missing'"));
}

TEST_F(Templates, WrongFieldTypesAreLoggedWithTheirPlace) {
  assets.Write("T/Bad", R"({
    "name": "Bad",
    "children": [ {"name": "Child", "components": [ {"type": "TestMarker", "id": "one"} ]} ]
  })");
  LogCapture log;
  GameObject* go = Resources::Instantiate("T/Bad");
  ASSERT_NE(go, nullptr);
  // The bad value is skipped, so id keeps its default 0 while the component itself stays.
  EXPECT_EQ(Child(go, "Child")->GetComponent<TestMarker>()->id, 0);
  EXPECT_TRUE(log.Contains("[Resources] T/Bad: 'Bad/Child' TestMarker.id: expected an integer, got string"));
}

TEST_F(Templates, UnknownFieldsAreLoggedOncePerRun) {
  assets.Write("T/Typo", R"({"name": "Typo", "colour": 1,
                             "components": [ {"type": "TestMarker", "idd": 3} ]})");
  LogCapture log;
  Resources::Instantiate("T/Typo");
  Resources::Instantiate("T/Typo");
  // Two builds give one message, so the record of reported fields outlives a single Instantiate
  // call.
  EXPECT_EQ(log.Count("TestMarker: unknown field 'idd'"), 1u);
  EXPECT_EQ(log.Count("unknown key 'colour'"), 1u);
}

TEST_F(Templates, NestedTemplateCyclesStop) {
  assets.Write("T/A", R"({"name": "A", "children": [ {"template": "T/B"} ]})");
  assets.Write("T/B", R"({"name": "B", "children": [ {"template": "T/A"} ]})");
  LogCapture log;
  GameObject* a = Resources::Instantiate("T/A");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(Child(a, "B"), nullptr);
  // A contains B, and B asks for A again. The repeat is stopped while B itself is kept, so the
  // tree ends at A/B.
  EXPECT_EQ(Child(a, "B/A"), nullptr);
  EXPECT_TRUE(log.Contains("template 'T/A' includes itself"));
}

TEST_F(Templates, ParentPositionAndRotation) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  assets.Write("T/Placed", R"({"name": "P", "transform": {"pos": [1, 2, 0]},
                               "components": [ {"type": "TestProbe"} ]})");

  GameObject* local = Resources::Instantiate("T/Placed", parent);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->transform().parent(), &parent->transform());
  // Without a placement argument the template position is local to the parent: 10 + 1 = 11.
  EXPECT_EQ(local->transform().position(), Vec3(11, 2, 0));
  EXPECT_EQ(local->GetComponent<TestProbe>()->awakePosition, Vec3(11, 2, 0)) << "parented before Awake";

  // Passing true makes the template position count in world space, so the local x becomes 1 - 10 =
  // -9.
  GameObject* world = Resources::Instantiate("T/Placed", parent, true);
  EXPECT_EQ(world->transform().position(), Vec3(1, 2, 0));
  EXPECT_EQ(world->transform().localPosition(), Vec3(-9, 2, 0));

  // This overload takes a world position and Euler angles, which replace those of the template;
  // the parent's offset is not added.
  GameObject* placed = Resources::Instantiate("T/Placed", Vec3(4, 5, 0), Vec3(0, 0, 30), parent);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->transform().position(), Vec3(4, 5, 0));
  // Compared with a tolerance because the angle is converted on the way and may not come back as
  // exactly 30.
  EXPECT_NEAR(placed->transform().eulerAngles().z, 30, 1e-4);
  EXPECT_EQ(placed->GetComponent<TestProbe>()->awakePosition, Vec3(4, 5, 0)) << "placed before Awake";
}

TEST_F(Templates, SceneFilesBuildEveryRootInOnePass) {
  assets.Write("Scenes/Test", R"({"objects": [
    {"name": "First", "components": [ {"type": "TestProbe", "marker": "@/Second/M", "other": "@/Second"} ]},
    {"name": "Second", "children": [ {"name": "M", "components": [ {"type": "TestMarker", "id": 8} ]} ]}
  ]})");
  std::vector<GameObject*> roots;
  // Here the result is only success or failure; the roots are delivered through the optional list,
  // in file order.
  ASSERT_TRUE(Resources::InstantiateAll("Scenes/Test", &roots));
  ASSERT_EQ(roots.size(), 2u);
  auto* probe = roots[0]->GetComponent<TestProbe>();
  EXPECT_EQ(probe->awakeMarkerId, 8) << "a later root exists before the first Awake";
  EXPECT_EQ(probe->other.Get(), roots[1]);
  // Every entry of "objects" ends up as a root of the active scene; M is not counted because it is
  // a child.
  EXPECT_EQ(engine.RootObjects(engine.activeScene).size(), 2u);

  LogCapture log;
  assets.Write("Scenes/NotAScene", R"({"name": "x"})");
  // This file is valid JSON but has no "objects" list, which a scene file needs.
  EXPECT_FALSE(Resources::InstantiateAll("Scenes/NotAScene"));
  EXPECT_FALSE(Resources::InstantiateAll("Scenes/Missing"));
  EXPECT_TRUE(log.Contains("not a scene file"));
}

TEST_F(Templates, InMemoryTemplates) {
  auto tmpl = nlohmann::json::parse(R"({"components": [ {"type": "TestMarker", "id": 6} ]})");
  // The second argument is a label and no file has to exist under it. With no "name" in the JSON,
  // the part after the last slash becomes the root's name.
  GameObject* go = Resources::InstantiateJson(tmpl, "Levels/Lv_001#pin");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "Lv_001#pin");
  EXPECT_EQ(go->GetComponent<TestMarker>()->id, 6);
}

TEST_F(Templates, LintReportsEveryProblemWithoutTouchingTheScene) {
  assets.Write("T/Messy", R"({
    "name": "Messy", "colour": "red", "layer": "NoSuchLayer",
    "transform": {"pos": "here", "size": 1},
    "components": [
      {"type": "NoSuchThing"},
      {"type": "TestMarker", "idd": 1},
      {"type": "TestMarker", "id": "x"},
      {"type": "TestProbe", "marker": "@Gone", "other": "@Kid"}
    ],
    "children": [ {"name": "Kid", "template": "T/Missing"}, {"name": "Kid"} ]
  })");
  // Taken before linting, so that any object left behind in the fixture's engine shows up as a
  // difference.
  const size_t objectsBefore = engine.ObjectCount();
  auto problems = Resources::Lint("T/Messy");
  EXPECT_EQ(engine.ObjectCount(), objectsBefore);
  // Creating objects depends on the current engine, so after linting it has to be the fixture's
  // own again.
  EXPECT_EQ(Engine::Current(), &engine);
  EXPECT_TRUE(Trace().empty()) << "no component hook runs while linting";

  // Searches for a part of each message, so the checks do not depend on the order of the problems
  // or on their full wording.
  auto has = [&](const std::string& needle) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(needle) != std::string::npos; });
  };
  EXPECT_TRUE(has("T/Messy: 'Messy': unknown key 'colour'"));
  EXPECT_TRUE(has("layer: no layer is named \"NoSuchLayer\""));
  EXPECT_TRUE(has("transform.pos: expected"));
  EXPECT_TRUE(has("transform: unknown key 'size'"));
  EXPECT_TRUE(has("unknown component type 'NoSuchThing'"));
  EXPECT_TRUE(has("TestMarker: unknown field 'idd'"));
  EXPECT_TRUE(has("TestMarker.id: expected an integer"));
  EXPECT_TRUE(has("TestProbe.marker: '@Gone' not found"));
  EXPECT_TRUE(has("missing nested template 'T/Missing'"));
  EXPECT_FALSE(has("@Kid")) << "the plain child named Kid is found";
  // There is one problem for each of the nine checks that expect a match, so an extra or repeated
  // message fails here.
  EXPECT_EQ(problems.size(), 9u) << ::testing::PrintToString(problems);

  // T/Knob comes from SetUp and shows the other side: a correct template gives an empty list.
  EXPECT_TRUE(Resources::Lint("T/Knob").empty()) << ::testing::PrintToString(Resources::Lint("T/Knob"));
  // A missing file is itself returned as the one problem, so an empty list does not hide it.
  auto missing = Resources::Lint("T/Nothing");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].find("not found"), std::string::npos);
}

TEST_F(Templates, LintChecksSceneFiles) {
  assets.Write("Scenes/Lint", R"({"objects": [ {"name": "A", "components": [ {"type": "TestProbe",
                                  "other": "@/B", "marker": "@/B/Nope"} ]}, {"name": "B"} ], "extra": 1})");
  auto problems = Resources::Lint("Scenes/Lint");
  // The two problems are the path "@/B/Nope" and the key "extra". "@/B" is fine, although B comes
  // later in the file than the probe that names it.
  EXPECT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
}

TEST_F(Templates, HostileTemplatesNeverCrash) {
  // Text, and whether a root object comes out (a file that is only a broken template reference does not).
  const std::pair<const char*, bool> inputs[] = {
      {"[]", false}, {"42", false}, {"null", false}, {R"("text")", false}, {"{}", true},
      {R"({"name": 5, "tag": [], "layer": 99, "active": "yes"})", true},
      {R"({"layer": -1, "transform": [1, 2]})", true},
      {R"({"transform": {"pos": [1], "rot": [1, 2, 3, 4], "scl": ["a", 1], "foo": 1}})", true},
      {R"({"components": "x", "children": {}})", true},
      {R"({"components": [1, null, [], {"type": 5}, {"type": ""}, {"type": "TestMarker", "enabled": "no"}]})", true},
      {R"({"children": [1, [], null, {"children": [{"children": "x"}]}]})", true},
      {R"({"template": 5})", false}, {R"({"template": ""})", false},
      {R"({"template": "../../etc/passwd"})", false}, {R"({"template": "/etc/passwd"})", false},
      {R"({"children": [{"template": "../../etc/passwd"}, {"template": "T/Hostile"}]})", true},
      {R"({"components": [ {"type": "TestProbe", "other": {"a": 1}, "markers": [1, 2], "value": []},
                           {"type": "TestProbe", "markers": "@x", "marker": "@../.."},
                           {"type": "TestProbe", "other": "@//", "marker": "@/", "value": 1e300} ]})", true},
      {R"({"components": [ {"type": "TestAllFields", "items": [null], "colors": [[]], "v3s": [[1, 2, 3, 4]],
                            "mask": 1e30, "i": -1e30, "big": 1e30, "mode": -1e30} ]})", true},
  };
  // Its lifetime also covers the deep template below, whose message is checked at the end.
  LogCapture log;  // keep the console quiet
  for (auto& [text, built] : inputs) {
    SCOPED_TRACE(text);
    assets.Write("T/Hostile", text);
    // All inputs share one path. Without this call the cached document of an earlier input would
    // answer in place of the text just written.
    Resources::Unload("T/Hostile");
    GameObject* go = nullptr;
    EXPECT_NO_THROW(go = Resources::Instantiate("T/Hostile"));
    // Broken fields, components and children are dropped and the root survives. No root comes out
    // when the file is not an object or when its own template reference fails.
    EXPECT_EQ(go != nullptr, built);
    // Lint reads the same text by its own entry point, so it has to cope with each input as well.
    EXPECT_NO_THROW(Resources::Lint("T/Hostile"));
  }
  // Nested far deeper than any real template.
  std::string deep;
  // Builds 500 levels with one child each, then closes them in the same number, so the text stays
  // valid JSON and only its depth is unusual.
  for (int i = 0; i < 500; ++i) deep += R"({"children": [)";
  deep += "{}";
  for (int i = 0; i < 500; ++i) deep += "]}";
  assets.Write("T/Deep", deep);
  // Reaching the depth limit cuts the tree short but does not fail the build, so the root is still
  // returned.
  EXPECT_NE(Resources::Instantiate("T/Deep"), nullptr);
  EXPECT_TRUE(log.Contains("nested deeper"));
  // Runs one frame over everything built above, since a half-filled component could also fail
  // later, in Start or during an update.
  engine.Step(1.0 / 60);
}

TEST_F(Templates, MissingOrMalformedTemplatesAnswerNull) {
  assets.Write("T/Broken", R"({"name": "x", )");
  LogCapture log;
  EXPECT_EQ(Resources::Instantiate("T/Nope"), nullptr);
  EXPECT_EQ(Resources::Instantiate("T/Broken"), nullptr);
  // Leaves the assets folder, so the path is refused even though T/Knob itself exists.
  EXPECT_EQ(Resources::Instantiate("../T/Knob"), nullptr);
  // Two messages are expected for one failure: which template could not be built, and why its file
  // could not be read.
  EXPECT_TRUE(log.Contains("could not instantiate 'T/Broken'"));
  EXPECT_TRUE(log.Contains("malformed JSON"));
}

}  // namespace
