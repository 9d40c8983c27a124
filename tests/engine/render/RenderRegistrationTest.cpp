// Templates set the render components' fields through the registry.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;
using nlohmann::json;

namespace {

// Build puts a new component on a new GameObject and returns a plain pointer to it. The GameObject
// takes ownership, so a test must not delete the result.
class Registration : public ::testing::Test {
 protected:
  // Layer names are shared static state, so they are reset before each test. The mask checks count
  // on Default being 0, Water 4 and UI 5.
  void SetUp() override { Layers::ResetToDefaults(); }
  // Without an errors list, any error from Apply fails the test. With one, the errors go to the
  // caller, who must check them. An unknown field name fails in both cases.
  template <class T>
  T* Build(const char* type, const json& fields, std::vector<std::string>* errors = nullptr) {
    std::unique_ptr<Component> c = ComponentRegistry::Create(type);
    EXPECT_TRUE(c) << type;
    if (!c) return nullptr;
    // The typed pointer is taken before c is moved away below. The move hands over ownership but
    // leaves the component at the same address, so t still points to it.
    T* t = dynamic_cast<T*>(c.get());
    EXPECT_TRUE(t) << type;
    // As a template does it: fields first, then Awake and OnEnable.
    engine.BeginBatch();
    GameObject* go = GameObject::Create(type);
    go->AttachComponent(std::move(c));
    ReferenceResolver refs;
    std::vector<std::string> unknown, errs;
    ComponentRegistry::Apply(*t, fields, refs, &unknown, errors ? errors : &errs);
    engine.EndBatch();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(unknown.empty()) << unknown.front();
    if (!errors) {
      EXPECT_TRUE(errs.empty()) << errs.front();
    }
    return t;
  }
  Engine engine{EngineOptions{1}};
};

TEST_F(Registration, EveryRenderComponentIsRegisteredAndInheritsTheSortingFields) {
  for (const char* type : {"Camera", "SpriteRenderer", "LineRenderer", "TrailRenderer", "TextMesh", "ParticleSystem",
                           "SpriteMask"})
    EXPECT_TRUE(ComponentRegistry::Has(type)) << type;
  EXPECT_FALSE(ComponentRegistry::Create("Renderable")) << "the abstract base has fields only";
  for (const char* type : {"SpriteRenderer", "LineRenderer", "TrailRenderer", "TextMesh", "ParticleSystem"}) {
    // The list is kept in a local so that begin() and end() come from the same container.
    auto fields = ComponentRegistry::Fields(type);
    for (const char* name : {"sortingLayerName", "sortingOrder", "maskInteraction"})
      EXPECT_TRUE(std::any_of(fields.begin(), fields.end(), [&](auto& f) { return f.first == name; }))
          << type << " lacks " << name;
  }
}

TEST_F(Registration, CameraAndSpriteFields) {
  auto* cam = Build<Camera>("Camera", json::parse(R"({"orthographicSize": 5.333, "depth": 2,
      "backgroundColor": "#2a2233", "clearColor": false, "cullingMask": ["Default", "Water"],
      "viewport": [0, 0.5, 1, 0.5]})"));
  EXPECT_FLOAT_EQ(cam->orthographicSize, 5.333f);
  EXPECT_FLOAT_EQ(cam->depth, 2);
  EXPECT_FALSE(cam->clearColor);
  // Each name sets the bit of its layer number: Default gives 1 and Water gives 16, so the mask is
  // 17.
  EXPECT_EQ(cam->cullingMask, (1u << 0) | (1u << 4));
  EXPECT_EQ(cam->viewport, (Rect{0, 0.5f, 1, 0.5f}));
  // The first two hex digits are red: 0x2a is 42, about 0.165. One step of a byte is about 0.004,
  // so this tolerance would catch a value that is off by one.
  EXPECT_NEAR(cam->backgroundColor.r, 0x2a / 255.0f, 1e-3f);

  struct MaskCase {
    json value;
    bool ok;
    uint32_t mask;
  };
  // An integer is taken as the mask itself, not as a layer number: 33 is 32 + 1, bits 5 and 0, and
  // -1 sets all 32 bits. A list may hold names but not numbers, and a fraction is refused. In rows
  // with ok false the mask column is not read.
  const MaskCase masks[] = {
      {"Everything", true, 0xffffffffu}, {"Nothing", true, 0},  {"UI|Water", true, (1u << 5) | (1u << 4)},
      {-1, true, 0xffffffffu},            {33, true, 33},        {"NoSuchLayer", false, 0},
      {json::array({1}), false, 0},       {2.5, false, 0},
  };
  for (const MaskCase& m : masks) {
    SCOPED_TRACE(m.value.dump());
    std::vector<std::string> errors;
    auto* c = Build<Camera>("Camera", {{"cullingMask", m.value}}, &errors);
    EXPECT_EQ(errors.empty(), m.ok);
    // Everything and -1 equal the default, so for those rows the empty error list is what shows
    // that the value was accepted.
    EXPECT_EQ(c->cullingMask, m.ok ? m.mask : 0xffffffffu) << "a bad value keeps the default";
  }

  // Border has no check of its own below, but Build still fails if its name is unknown or its
  // value is refused.
  auto* sr = Build<SpriteRenderer>("SpriteRenderer", json::parse(R"({"sprite": "art/pin_knob", "color": "#ff000080",
      "flipX": true, "drawMode": "Sliced", "size": [2, 1], "border": 12, "greyScale": true,
      "sortingLayerName": "Foreground", "sortingOrder": -3, "maskInteraction": "VisibleOutsideMask"})"));
  EXPECT_EQ(sr->sprite, "art/pin_knob");
  EXPECT_TRUE(sr->flipX);
  EXPECT_EQ(sr->drawMode, SpriteDrawMode::Sliced);
  EXPECT_EQ(sr->size, (Vec2{2, 1}));
  EXPECT_TRUE(sr->greyScale);
  EXPECT_EQ(sr->sortingLayerName, "Foreground");
  EXPECT_EQ(sr->sortingOrder, -3);
  EXPECT_EQ(sr->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
  // The last two of eight hex digits are alpha: 0x80 is 128, about 0.502.
  EXPECT_NEAR(sr->color.a, 128 / 255.0f, 1e-3f);
}

TEST_F(Registration, ParticleRangesBurstsAndEnums) {
  auto* ps = Build<ParticleSystem>("ParticleSystem", json::parse(R"({"duration": 2, "looping": false,
      "playOnAwake": false, "startLifetime": 0.8, "startSpeed": [3, 1], "startSize": {"min": 0.05, "max": 0.1},
      "bursts": [{"time": 0.1, "count": 12, "cycles": 2, "repeatInterval": 0.2}, [0.5, 3]],
      "shape": "Circle", "simulationSpace": 1, "shapeRadius": 0.3, "colorOverLifetime": true,
      "colorOverLifetimeEnd": "#ffffff00", "sprite": "Textures/spark", "additive": true, "maxParticles": 64,
      "rateOverTime": 0})"));
  // A single number sets both ends of a range, so 0.8 gives min and max 0.8.
  EXPECT_FLOAT_EQ(ps->startLifetime.min, 0.8f);
  EXPECT_FLOAT_EQ(ps->startLifetime.max, 0.8f);
  EXPECT_FLOAT_EQ(ps->startSpeed.min, 1) << "a reversed range is put in order";
  EXPECT_FLOAT_EQ(ps->startSpeed.max, 3);
  EXPECT_FLOAT_EQ(ps->startSize.max, 0.1f);
  // This one is an ASSERT because the lines below index into the list.
  ASSERT_EQ(ps->bursts.size(), 2u);
  EXPECT_EQ(ps->bursts[0].count, 12);
  EXPECT_EQ(ps->bursts[0].cycles, 2);
  // The short form of a burst is [time, count], so [0.5, 3] means 3 particles at 0.5.
  EXPECT_FLOAT_EQ(ps->bursts[1].time, 0.5f);
  EXPECT_EQ(ps->bursts[1].count, 3);
  EXPECT_EQ(ps->shape, ParticleShape::Circle);
  EXPECT_EQ(ps->simulationSpace, ParticleSimulationSpace::World) << "enums by number too";
  EXPECT_TRUE(ps->additive);
  EXPECT_EQ(ps->maxParticles, 64);
  // This also depends on Build's batch: playOnAwake has to be set before the component wakes.
  EXPECT_FALSE(ps->isPlaying()) << "playOnAwake false from the template";

  // Each text holds exactly one mistake, so exactly one error is expected: a word for a range,
  // three numbers for a range, a negative count, a burst without a count, and an unknown enum
  // name.
  for (const char* bad : {R"({"startSpeed": "fast"})", R"({"startSpeed": [1, 2, 3]})",
                          R"({"bursts": [{"count": -1}]})", R"({"bursts": [[0.1]]})", R"({"shape": "Sphere"})"}) {
    SCOPED_TRACE(bad);
    std::vector<std::string> errors;
    auto* p = Build<ParticleSystem>("ParticleSystem", json::parse(bad), &errors);
    EXPECT_EQ(errors.size(), 1u);
    // 2 is the component's own default for startSpeed.min, so this number must follow if that
    // default changes. It also differs from the 1 that a partly applied [1, 2, 3] would leave.
    EXPECT_FLOAT_EQ(p->startSpeed.min, 2) << "the default stays";
    EXPECT_TRUE(p->bursts.empty());
  }
}

TEST_F(Registration, LineTrailTextAndMaskFields) {
  auto* lr = Build<LineRenderer>("LineRenderer", json::parse(R"({"positions": [[0, 0], [1, 2, 3]],
      "useWorldSpace": false, "loop": true, "startWidth": 0.2, "endColor": "#00ff00", "numCapVertices": 4})"));
  ASSERT_EQ(lr->positions.size(), 2u);
  // Points may have two or three numbers. The two-number point is covered by the size check and by
  // Build, which fails on any error here.
  EXPECT_EQ(lr->positions[1], (Vec3{1, 2, 3}));
  EXPECT_FALSE(lr->useWorldSpace);
  EXPECT_TRUE(lr->loop);
  EXPECT_EQ(lr->numCapVertices, 4);

  auto* tr = Build<TrailRenderer>("TrailRenderer", json::parse(R"({"time": 0.3, "minVertexDistance": 0.02,
      "emitting": false, "endWidth": 0.05})"));
  EXPECT_FLOAT_EQ(tr->time, 0.3f);
  EXPECT_FALSE(tr->emitting);

  auto* tm = Build<TextMesh>("TextMesh", json::parse(R"({"term": "Lv_Title", "fontStyle": "Regular",
      "characterSize": 0.6, "anchor": "LowerLeft", "alignment": "Right", "outlineWidth": 0.02})"));
  EXPECT_EQ(tm->term, "Lv_Title");
  EXPECT_EQ(tm->fontStyle, FontStyle::Regular);
  EXPECT_EQ(tm->anchor, TextAnchor::LowerLeft);
  EXPECT_EQ(tm->alignment, HAlign::Right);

  auto* m = Build<SpriteMask>("SpriteMask", json::parse(R"({"sprite": "ObjectIngame/wall_mask", "size": [1, 3],
      "isCustomRangeActive": true, "frontSortingLayerName": "Foreground", "frontSortingOrder": 2,
      "backSortingOrder": -1})"));
  EXPECT_TRUE(m->isCustomRangeActive);
  EXPECT_EQ(m->frontSortingLayerName, "Foreground");
  EXPECT_EQ(m->backSortingOrder, -1);
  EXPECT_EQ(m->size, (Vec2{1, 3}));
}

}  // namespace
