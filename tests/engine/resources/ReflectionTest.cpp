/*
 * Checks how JSON fields reach a component and how problems are reported. The fixture builds a
 * component, passes parsed JSON to ComponentRegistry::Apply and collects bad fields in one list
 * and unknown names in another. Plain values are stored at once, while "@" references are queued
 * in the ReferenceResolver and bound later by ResolveAll, once the whole tree exists. Later tests
 * cover creation by name, inherited fields, repeated registration and the path rules of
 * references. The registry is reached through static calls, so what a test registers outlives its
 * fixture.
 */
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "TestComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

using namespace engine;
using namespace restest;
using nlohmann::json;

namespace {

class Registry : public ::testing::Test {
 protected:
  // A fresh component on its own object, with `fields` applied.
  TestAllFields* Applied(const std::string& fields, bool* ok = nullptr) {
    auto* go = GameObject::Create("Fields");
    auto* c = go->AddComponent<TestAllFields>();
    // Both lists are emptied so that a caller sees only the problems of its own call. The resolver
    // is not reset: references queued by one call stay pending for the next.
    errors.clear();
    unknown.clear();
    // Handing over both lists makes Apply collect problems there. Without them the same problems
    // go to the log, as WithoutListsProblemsAreLogged shows.
    bool result = ComponentRegistry::Apply(*c, json::parse(fields), refs, &unknown, &errors);
    if (ok) *ok = result;
    return c;
  }
  // Declared first, so it is built before the other members and destroyed after them. Objects are
  // created without naming an engine, so one has to exist before any Create call.
  Engine engine;
  ReferenceResolver refs;
  std::vector<std::string> errors, unknown;
};

TEST_F(Registry, AppliesEveryFieldKind) {
  struct Case {
    const char* json;
    // The lambdas take auto& so that each entry stays short; std::function gives them one common
    // type for the table.
    std::function<bool(const TestAllFields&)> check;
  };
  // Some values are picked for their edges. 9007199254740993 is 2^53 + 1, which a double cannot
  // hold, so big must be read as an integer; 4294967295 is the largest unsigned 32-bit value.
  // Vector parts left out end as 0 and a missing alpha as 1. Flags combine as bits: "A|C" is 1 + 4
  // = 5 and ["B", "C"] is 2 + 4 = 6. The viaLambda setter doubles its input, and "legacy" is
  // accepted but leaves i at its default of 7.
  const Case cases[] = {
      {R"({"i": 42})", [](auto& c) { return c.i == 42; }},
      {R"({"i": -3.0})", [](auto& c) { return c.i == -3; }},  // whole numbers written as floats
      {R"({"f": 2})", [](auto& c) { return c.f == 2.0f; }},
      {R"({"d": 0.125})", [](auto& c) { return c.d == 0.125; }},
      {R"({"b": true})", [](auto& c) { return c.b; }},
      {R"({"s": "hello"})", [](auto& c) { return c.s == "hello"; }},
      {R"({"big": 9007199254740993})", [](auto& c) { return c.big == 9007199254740993LL; }},
      {R"({"mask": 4294967295})", [](auto& c) { return c.mask == 4294967295u; }},
      {R"({"v2": [3, -4]})", [](auto& c) { return c.v2 == Vec2(3, -4); }},
      {R"({"v2": {"x": 5}})", [](auto& c) { return c.v2 == Vec2(5, 0); }},
      {R"({"v3": {"y": 2, "z": 3}})", [](auto& c) { return c.v3 == Vec3(0, 2, 3); }},
      {R"({"color": {"g": 1}})", [](auto& c) { return c.color == Color(0, 1, 0, 1); }},
      {R"({"v3": [1, 2]})", [](auto& c) { return c.v3 == Vec3(1, 2, 0); }},
      {R"({"v3": [1, 2, 3]})", [](auto& c) { return c.v3 == Vec3(1, 2, 3); }},
      {R"({"color": "#ff0000"})", [](auto& c) { return c.color == Color(1, 0, 0, 1); }},
      {R"({"color": "#00ff0080"})",
       [](auto& c) { return c.color.g == 1 && std::abs(c.color.a - 128 / 255.0f) < 1e-6f; }},
      {R"({"color": [0, 0.5, 1]})", [](auto& c) { return c.color == Color(0, 0.5f, 1, 1); }},
      {R"({"color": [0, 0, 0, 0.25]})", [](auto& c) { return c.color == Color(0, 0, 0, 0.25f); }},
      {R"({"ints": [1, 2, 3]})", [](auto& c) { return c.ints == std::vector<int>{1, 2, 3}; }},
      {R"({"floats": []})", [](auto& c) { return c.floats.empty(); }},
      {R"({"doubles": [0.5, 2]})", [](auto& c) { return c.doubles == std::vector<double>{0.5, 2}; }},
      {R"({"bools": [true, false]})", [](auto& c) { return c.bools == std::vector<bool>{true, false}; }},
      {R"({"strings": ["a", "b"]})", [](auto& c) { return c.strings == std::vector<std::string>{"a", "b"}; }},
      {R"({"bigs": [-1, 5000000000]})", [](auto& c) { return c.bigs == std::vector<int64_t>{-1, 5000000000LL}; }},
      {R"({"points": [[1, 2], {"x": 3, "y": 4}]})",
       [](auto& c) { return c.points == std::vector<Vec2>{{1, 2}, {3, 4}}; }},
      {R"({"v3s": [[1, 2], [1, 2, 3]]})", [](auto& c) { return c.v3s == std::vector<Vec3>{{1, 2, 0}, {1, 2, 3}}; }},
      {R"({"colors": ["#000000", [1, 1, 1, 0]]})",
       [](auto& c) { return c.colors == std::vector<Color>{Color::Black(), Color(1, 1, 1, 0)}; }},
      {R"({"mode": "Jump"})", [](auto& c) { return c.mode == Mode::Jump; }},
      {R"({"mode": 1})", [](auto& c) { return c.mode == Mode::Run; }},
      {R"({"flags": "A|C"})", [](auto& c) { return c.flags == 5; }},
      {R"({"flags": ["B", "C"]})", [](auto& c) { return c.flags == 6; }},
      {R"({"flags": 3})", [](auto& c) { return c.flags == 3; }},
      {R"({"product": 2})", [](auto& c) { return c.product == 2; }},
      {R"({"viaLambda": [1, 2]})", [](auto& c) { return c.viaLambda == Vec2(2, 4); }},
      {R"({"items": [{"id": "x", "count": 2}, {"id": "y"}]})",
       [](auto& c) { return c.items.size() == 2 && c.items[0].count == 2 && c.items[1].id == "y"; }},
      {R"({"legacy": {"anything": 1}})", [](auto& c) { return c.i == 7; }},
      {R"({"target": null, "markers": []})", [](auto& c) { return !c.target && c.markers.empty(); }},
  };
  // Each case gets a new component, so a value stored by one entry cannot make the check of the
  // next one pass.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    bool ok = false;
    TestAllFields* c = Applied(k.json, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
    // A field that was merely skipped as unknown would leave the error list empty, so this list is
    // checked too.
    EXPECT_TRUE(unknown.empty());
    EXPECT_TRUE(k.check(*c));
  }
}

TEST_F(Registry, WrongTypesKeepTheDefaultAndNameTheField) {
  // Text form of an untouched component. Comparing against it later shows a write to any field
  // that Dump prints, not just to the one under test.
  const std::string defaults = TestAllFields().Dump();
  // The pairs cover wrong types, values out of range and wrong shapes. 1e12 does not fit a 32-bit
  // int, 3.5 is not whole, and 7 matches no mode. A color part of 2 is too large, a Vec2 has no z,
  // and a reference such as "Child" lacks its leading "@". Numbers are not turned into bools, nor
  // bools into numbers.
  const std::pair<const char*, const char*> cases[] = {
      {"i", R"("7")"},          {"i", "3.5"},           {"i", "1e12"},          {"i", "true"},
      {"f", R"("x")"},          {"f", "null"},          {"b", "1"},             {"s", "5"},
      {"big", "1.5"},           {"mask", "-1"},         {"v2", "[1]"},          {"v2", R"([1, "a"])"},
      {"v2", R"({"z": 1})"},    {"v3", "[1, 2, 3, 4]"}, {"color", R"("red")"},  {"color", R"("#12345")"},
      {"color", "[2, 0, 0]"},   {"color", "[1, 1]"},    {"ints", R"([1, "x"])"}, {"ints", "5"},
      {"points", "[[1, 2], 3]"}, {"mode", R"("Fly")"},  {"mode", "7"},          {"mode", "true"},
      {"flags", R"("A|Z")"},    {"flags", "[1]"},       {"flags", "-2"},        {"target", R"("Child")"},
      {"target", "5"},          {"marker", "{}"},       {"targets", R"("@A")"}, {"markers", R"([1])"},
      {"items", R"([{"id": 3}])"},  // the custom reader throws: reported, not escaped
      {"items", "{}"},                // the custom reader answers false
  };
  for (auto& [field, value] : cases) {
    std::string text = std::string("{\"") + field + "\": " + value + "}";
    SCOPED_TRACE(text);
    bool ok = true;
    TestAllFields* c = Applied(text, &ok);
    EXPECT_FALSE(ok);
    // A list with several entries still yields a single message for its field. This is an ASSERT
    // because the next check reads errors[0].
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so the message has to open
    // with the field name, as in "i:".
    EXPECT_EQ(errors[0].rfind(std::string(field) + ":", 0), 0u) << errors[0];
    // Lists are all or nothing: for [1, "x"] the leading 1 must not stay behind in ints.
    EXPECT_EQ(c->Dump(), defaults);
    // A refused reference must not be queued either, or a later ResolveAll would act on a field
    // already reported as wrong.
    EXPECT_EQ(refs.pendingCount(), 0u);
  }
}

TEST_F(Registry, OneBadFieldDoesNotStopTheOthers) {
  TestAllFields* c = Applied(R"({"i": "bad", "f": 3, "s": "kept"})");
  // 7 is the default of i, so the failed field was left alone while its neighbours were set.
  EXPECT_EQ(c->i, 7);
  EXPECT_EQ(c->f, 3.0f);
  EXPECT_EQ(c->s, "kept");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"bad\""), std::string::npos) << "the message shows the value: " << errors[0];
}

TEST_F(Registry, FieldsApplyInRegistrationOrderNotJsonOrder) {
  // "product" goes through a setter that reads "factor", registered before it.
  TestAllFields* c = Applied(R"({"product": 2, "factor": 3})");
  // The setter multiplies: 2 * 3 = 6. Run before factor was stored, it would have used the default
  // factor of 1 and given 2.
  EXPECT_EQ(c->product, 6.0f);
}

TEST_F(Registry, UnknownFieldsAreListedAndEnabledIsApplied) {
  // "type" and "enabled" are not fields of the component, yet Apply must accept them: the first is
  // passed over, the second switches the component off.
  TestAllFields* c = Applied(R"({"type": "TestAllFields", "enabled": false, "i": 1, "sped": 2, "colour": "#fff"})");
  EXPECT_EQ(c->i, 1);
  EXPECT_FALSE(c->enabled());
  // Sorting keeps the check free of the order in which unknown names are found.
  std::sort(unknown.begin(), unknown.end());
  EXPECT_EQ(unknown, (std::vector<std::string>{"colour", "sped"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(Registry, WithoutListsProblemsAreLogged) {
  // The capture has to exist before Apply runs, since it is the only place where these messages
  // can be checked.
  LogCapture log;
  auto* c = GameObject::Create("x")->AddComponent<TestAllFields>();
  EXPECT_FALSE(ComponentRegistry::Apply(*c, json::parse(R"({"i": "no", "what": 1})"), refs));
  EXPECT_TRUE(log.Contains("[Reflection] TestAllFields.i: expected an integer"));
  EXPECT_TRUE(log.Contains("[Reflection] TestAllFields: unknown field 'what'"));
}

TEST_F(Registry, NotAnObjectOrNotRegistered) {
  bool ok = true;
  Applied("[1, 2]", &ok);
  EXPECT_FALSE(ok);
  // A document that is not an object is refused as a whole, with one error rather than one for
  // each element.
  EXPECT_EQ(errors.size(), 1u);

  // A component type can be attached to an object without being registered; only the calls that go
  // through the registry need its fields.
  struct Unregistered : Component {};
  auto* u = GameObject::Create("u")->AddComponent<Unregistered>();
  errors.clear();
  EXPECT_FALSE(ComponentRegistry::Apply(*u, json::parse(R"({"a": 1})"), refs, &unknown, &errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("not registered"), std::string::npos);
}

TEST_F(Registry, FactoryByName) {
  EXPECT_TRUE(ComponentRegistry::Has("TestMarker"));
  EXPECT_FALSE(ComponentRegistry::Has("NoSuchComponent"));
  EXPECT_TRUE(ComponentRegistry::Has("TestEmpty")) << "registered as restest::TestEmpty";
  // Having no fields is different from being unknown: the type is found and its field list is
  // empty.
  EXPECT_TRUE(ComponentRegistry::Fields("TestEmpty").empty());
  auto made = ComponentRegistry::Create("TestMarker");
  ASSERT_TRUE(made);
  // The cast checks the real type of the created object, which a non-null base pointer alone would
  // not show.
  EXPECT_NE(dynamic_cast<TestMarker*>(made.get()), nullptr);
  EXPECT_EQ(ComponentRegistry::NameOf(*made), "TestMarker");
  EXPECT_EQ(made->TypeName(), "TestMarker");
  // An unknown name gives null instead of throwing, so callers have to test the result.
  EXPECT_EQ(ComponentRegistry::Create("NoSuchComponent"), nullptr);
  // The abstract base is registered for its fields, not for creation.
  LogCapture log;
  EXPECT_TRUE(ComponentRegistry::Has("TestShape"));
  EXPECT_EQ(ComponentRegistry::Create("TestShape"), nullptr);
  EXPECT_TRUE(log.Contains("abstract"));
}

TEST_F(Registry, DerivedTypeInheritsAndOverridesBaseFields) {
  auto fields = ComponentRegistry::Fields("TestCircle");
  std::vector<std::string> names;
  for (auto& [name, kind] : fields) names.push_back(name);
  // radius is listed once although the derived type registers it again: the override takes the
  // place of the base entry instead of adding a second one.
  EXPECT_EQ(names, (std::vector<std::string>{"radius", "label", "filled"}));

  auto* circle = GameObject::Create("c")->AddComponent<TestCircle>();
  EXPECT_TRUE(
      ComponentRegistry::Apply(*circle, json::parse(R"({"radius": -2, "label": "o", "filled": true})"), refs,
                               &unknown, &errors));
  // The setter of the derived type turns -2 into 0. Writing straight to the base member would have
  // left -2.
  EXPECT_EQ(circle->radius, 0.0f) << "the derived setter replaced the base field";
  EXPECT_EQ(circle->label, "o");
  EXPECT_TRUE(circle->filled);
}

TEST_F(Registry, RegisteringANameAgainReplacesIt) {
  struct Temp : Component {
    int a = 0, b = 0;
  };
  LogCapture log;
  // The two registrations share a name but describe different fields, which tells replacing apart
  // from merging: after a merge both a and b would be set.
  ComponentRegistry::Register<Temp>("TestTemp", [](auto& f) { f.Field("a", &Temp::a); });
  ComponentRegistry::Register<Temp>("TestTemp", [](auto& f) { f.Field("b", &Temp::b); });
  EXPECT_TRUE(log.Contains("registered twice"));
  auto* t = GameObject::Create("t")->AddComponent<Temp>();
  ComponentRegistry::Apply(*t, json::parse(R"({"a": 1, "b": 2})"), refs, &unknown, &errors);
  EXPECT_EQ(t->a, 0);
  EXPECT_EQ(t->b, 2);
  // Once replaced, the first description is gone, so "a" counts as unknown and keeps its 0.
  EXPECT_EQ(unknown, std::vector<std::string>{"a"});
  // The registration would otherwise stay for the tests that follow, tied to a type local to this
  // one.
  ComponentRegistry::Unregister("TestTemp");
  EXPECT_FALSE(ComponentRegistry::Has("TestTemp"));
}

TEST_F(Registry, ReferencePathsFromTheRootAndTheTopLevel) {
  // Builds two trees, Root/A/B and Other/Deep, so that paths can be followed within one tree and
  // across both.
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", root);
  GameObject* b = GameObject::Create("B", a);
  GameObject* other = GameObject::Create("Other");
  GameObject* deep = GameObject::Create("Deep", other);
  // SetRoot fixes where "@name" starts. AddTopLevel lists the objects that "@/name" may begin
  // with, which is why Root is added there as well.
  refs.SetRoot(root);
  refs.AddTopLevel(root);
  refs.AddTopLevel(other);
  EXPECT_EQ(refs.Find("@"), root);
  EXPECT_EQ(refs.Find("@A"), a);
  EXPECT_EQ(refs.Find("@A/B"), b);
  // One trailing slash after a found object is tolerated, though "@/" with no name finds nothing.
  EXPECT_EQ(refs.Find("@A/B/"), b);
  EXPECT_EQ(refs.Find("@/Other"), other);
  EXPECT_EQ(refs.Find("@/Other/Deep"), deep);
  EXPECT_EQ(refs.Find("@/Root/A"), a);
  // Each path breaks one rule: no "@", a grandchild named without its parent, a missing name, an
  // empty name after the slash, or "..", which is not a step to the parent.
  for (const char* bad : {"A", "", "@B", "@A/C", "@/Nope", "@/", "@//", "@../A", "@/Other/Nope"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(refs.Find(bad), nullptr);
  }
}

TEST_F(Registry, ReferencesBindAfterResolveAndReportMisses) {
  GameObject* root = GameObject::Create("Root");
  GameObject* plain = GameObject::Create("Plain", root);
  GameObject* marked = GameObject::Create("Marked", root);
  auto* m = marked->AddComponent<TestMarker>();
  auto* c = root->AddComponent<TestAllFields>();
  refs.SetRoot(root);
  refs.SetContext("Here");
  // Apply succeeds even though "@Gone" and the marker on Plain cannot be bound. It checks only the
  // form of a reference; misses come to light in ResolveAll.
  ASSERT_TRUE(ComponentRegistry::Apply(
      *c,
      json::parse(R"({"target": "@Plain", "marker": "@Plain",
                      "targets": ["@", null, "@Gone"], "markers": ["@Marked", "@Plain", "@Marked"]})"),
      refs, &unknown, &errors));
  EXPECT_FALSE(c->target) << "nothing is bound before the tree is complete";
  // The list already has its three slots, so each queued reference can be bound to its own index.
  EXPECT_EQ(c->markers.size(), 3u);

  auto problems = refs.ResolveAll();
  EXPECT_EQ(c->target.Get(), plain);
  EXPECT_FALSE(c->marker) << "Plain has no TestMarker";
  ASSERT_EQ(c->targets.size(), 3u);
  EXPECT_EQ(c->targets[0].Get(), root);
  // null and "@Gone" both end as empty entries, but only "@Gone" is reported, because null asks
  // for no object.
  EXPECT_FALSE(c->targets[1]);
  EXPECT_FALSE(c->targets[2]);
  ASSERT_EQ(c->markers.size(), 3u) << "a list keeps its length when entries miss";
  EXPECT_EQ(c->markers[0].Get(), m);
  EXPECT_FALSE(c->markers[1]);
  EXPECT_EQ(c->markers[2].Get(), m);

  std::sort(problems.begin(), problems.end());
  EXPECT_EQ(problems, (std::vector<std::string>{"Here.marker: '@Plain' has no TestMarker",
                                                "Here.markers: '@Plain' has no TestMarker",
                                                "Here.targets: '@Gone' not found"}));
  // Misses leave the queue together with the hits, so nothing is left over to be tried again.
  EXPECT_EQ(refs.pendingCount(), 0u);
}

TEST_F(Registry, ReferenceOwnerDestroyedBeforeResolveIsSkipped) {
  GameObject* root = GameObject::Create("Root");
  GameObject* gone = GameObject::Create("Gone");
  auto* c = gone->AddComponent<TestAllFields>();
  refs.SetRoot(root);
  ComponentRegistry::Apply(*c, json::parse(R"({"target": "@"})"), refs, &unknown, &errors);
  // The queued reference points at a field of this component. With its owner gone the entry has to
  // be dropped, since binding it would write to destroyed memory; the loss is not reported as a
  // problem.
  DestroyImmediate(gone);
  EXPECT_TRUE(refs.ResolveAll().empty());
}

}  // namespace
