// Pins in the real level scene: which gestures pull, the path test against other pins' strips, a pin
// pulled once for good, the immunity event and the pets' pull listeners.
#include <gtest/gtest.h>

#include "PinFixture.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Pool.h"
#include "game/level/LevelLayers.h"
#include "game/level/Wall.h"

namespace pins_test {

namespace {

// Where a pin's knob end sits after a full pull: 5 units back along its right axis.
Vec2 PulledTo(Vec2 pos, float rotZ) {
  float a = rotZ * engine::kDeg2Rad;
  return {pos.x - std::cos(a) * 5, pos.y - std::sin(a) * 5};
}

}  // namespace

class PinGesture : public PinLevel {};

TEST_F(PinGesture, ATapPullsWhateverTheDirectionADragOnlyBackwards) {
  struct Case {
    const char* what;
    float rotZ;
    Vec2 drag;
    bool pulls;
  };
  // The pin lies from its knob at (0, 1) along its right axis; the press is 1 unit along it.
  const Case cases[] = {
      {"tap", 0, {0, 0}, true},
      {"short drag forwards is still a tap", 0, {0.45f, 0}, true},
      {"drag forwards", 0, {0.6f, 0}, false},
      {"drag backwards", 0, {-0.6f, 0}, true},
      {"drag across (no x component)", 0, {0, 0.6f}, true},
      {"turned pin: drag towards +x is backwards", 180, {0.6f, 0}, true},
      {"turned pin: drag towards -x is forwards", 180, {-0.6f, 0}, false},
      {"standing pin: drag up", 270, {0, 0.6f}, true},
      {"standing pin: drag sideways either way", 270, {-0.6f, 0.1f}, true},
      {"standing pin: drag sideways the other way", 270, {0.6f, -0.1f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PinSpec spec;
    spec.rotZ = c.rotZ;
    Load(Level(1, {Pin(spec)}));
    game::PullBar* pin = PinAt(0);
    ASSERT_NE(pin, nullptr);
    const Vec2 along = c.rotZ == 0 ? Vec2{1, 0} : c.rotZ == 180 ? Vec2{-1, 0} : Vec2{0, -1};
    Gesture(spec.pos + along, c.drag);
    h.Seconds(0.7);
    if (c.pulls) {
      EXPECT_TRUE(Near(Pos(pin->gameObject()), W(PulledTo(spec.pos, c.rotZ)), 1e-2f)) << Pos(pin->gameObject()).x;
      EXPECT_EQ(Actives(), 1u);
      EXPECT_EQ(h.events().movePlayer.size(), 1u);
      EXPECT_TRUE(pin->WasOut);
    } else {
      EXPECT_TRUE(Near(Pos(pin->gameObject()), W(spec.pos)));
      EXPECT_EQ(Actives(), 0u);
      EXPECT_FALSE(pin->WasOut);
    }
    EXPECT_FALSE(pin->selected);
  }
}

// The knob sticks out of the column a side pin goes through; the press lands there first.
TEST_F(PinGesture, APressOnTheKnobIsAPressOnItsPin) {
  struct Case {
    const char* what;
    Vec2 press;  // record point
    Vec2 drag;
    bool pulls;
  };
  // A pin through the right column, pulled to the right: its knob's centre is at (2.7, 1).
  const Case cases[] = {
      {"tap on the knob", {2.7f, 1}, {0, 0}, true},
      {"tap on the knob's outer rim", {2.88f, 1}, {0, 0}, true},
      {"drag from the knob backwards", {2.7f, 1}, {0.8f, 0}, true},
      {"drag from the knob forwards", {2.7f, 1}, {-0.8f, 0}, false},
      {"tap on the column above the knob", {2.7f, 1.5f}, {0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PinSpec spec;
    spec.pos = {2.6f, 1};
    spec.rotZ = 180;
    Load(Level(1, {Json{{"obn", "TowerFrame"}, {"pos", Vec(0, 0)}}, Pin(spec)}));
    game::PullBar* pin = PinAt(0);
    ASSERT_NE(pin, nullptr);
    Gesture(c.press, c.drag);
    h.Seconds(0.7);
    EXPECT_EQ(pin->WasOut, c.pulls);
    EXPECT_EQ(Actives(), c.pulls ? 1u : 0u);
    EXPECT_FALSE(pin->selected);
    // Pulled, it has gone into the column: the stone draws over it.
    if (c.pulls)
      for (game::Wall* w : h.FindAll<game::Wall>()) {
        ASSERT_NE(w->renderer.Get(), nullptr);
        EXPECT_LT(pin->renderer->sortingOrder, w->renderer->sortingOrder) << w->name();
      }
  }
}

TEST_F(PinGesture, HoldingAPinPulsesItsPictureAndTheReleaseRestoresIt) {
  Load(Level(1, {Pin({})}));
  game::PullBar* pin = PinAt(0);
  engine::Transform& pic = pin->renderer->transform();
  const engine::Vec3 rest = pic.localScale();
  h.Press(W({1, 1}));
  float lo = 10, hi = 0;
  for (int i = 0; i < 60; ++i) {
    h.Frames(1);
    lo = std::min(lo, pic.localScale().x / rest.x);
    hi = std::max(hi, pic.localScale().x / rest.x);
  }
  EXPECT_NEAR(lo, 0.9f, 0.03f);
  EXPECT_NEAR(hi, 1.1f, 0.03f);
  h.Release(W({1.6f, 1}));  // a forward drag: no pull, but the picture is back at rest
  EXPECT_EQ(pic.localScale(), rest);
  EXPECT_FALSE(pin->WasOut);
}

class PinBlock : public PinLevel {};

TEST_F(PinBlock, APinCrossingTheWayOutBlocksUntilItIsPulled) {
  struct Case {
    const char* what;
    float rotZ;     // of the blocked pin, its knob at (0, 1)
    float crossX;   // where the standing pin crosses its way out
  };
  const Case cases[] = {{"pulled to the left", 0, -1}, {"turned to be pulled to the right", 180, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PinSpec blocked;
    blocked.rotZ = c.rotZ;
    PinSpec crossing;
    crossing.pos = {c.crossX, 2};
    crossing.rotZ = 270;  // standing, knob up, reaching down to y = 0
    Load(Level(2, {Pin(blocked), Pin(crossing)}));
    game::PullBar* pin = PinAt(0);
    game::PullBar* other = PinAt(1);
    engine::Transform& pic = pin->renderer->transform();
    const engine::Vec3 rest = pic.position();
    const size_t sparesBefore = engine::Pool::FreeCount(pin->effectImpact);
    EXPECT_EQ(sparesBefore, 1u);  // one made ahead at start

    const Vec2 along = c.rotZ == 0 ? Vec2{1, 0} : Vec2{-1, 0};
    Gesture(blocked.pos + along, {0, 0});
    // The picture slides up to the crossing strip (its near edge, 0.1 from the standing pin's axis), a
    // spark comes out of its pool ...
    const Vec2 edge = W({c.crossX - (c.crossX < 0 ? -0.1f : 0.1f), 1});
    float closest = 100;
    bool sparked = false;
    for (int i = 0; i < 50; ++i) {
      h.Frames(1);
      closest = std::min(closest, Vec2::Distance(pic.position().xy(), edge));
      sparked = sparked || engine::Pool::FreeCount(pin->effectImpact) == 0;
    }
    EXPECT_LT(closest, 0.02f);
    EXPECT_TRUE(sparked);
    // ... and back, while the pin itself never moved and reported nothing.
    h.Seconds(1.0);
    EXPECT_TRUE(Near(pic.position().xy(), rest.xy()));
    EXPECT_EQ(pin->renderer->color, engine::Color::White());
    EXPECT_EQ(engine::Pool::FreeCount(pin->effectImpact), 1u);  // back in its pool after 1 s
    EXPECT_TRUE(Near(Pos(pin->gameObject()), W(blocked.pos)));
    EXPECT_FALSE(pin->WasOut);
    EXPECT_EQ(Actives(), 0u);

    // Pull the crossing pin; now the first one comes out.
    Gesture({c.crossX, 1.5f}, {0, 0});
    h.Seconds(0.7);
    EXPECT_TRUE(other->WasOut);
    Gesture(blocked.pos + along, {0, 0});
    h.Seconds(0.7);
    EXPECT_TRUE(pin->WasOut);
    EXPECT_TRUE(Near(Pos(pin->gameObject()), W(PulledTo(blocked.pos, c.rotZ)), 1e-2f));
    EXPECT_EQ(Actives(), 2u);
    EXPECT_EQ(h.events().movePlayer.size(), 1u);
  }
}

TEST_F(PinBlock, ASliderBarInTheWayBlocksAsWell) {
  PinSpec pin;  // pulled to the left through x in [-2, 0]
  SliderSpec door;
  door.pos = {-1, -0.2f};  // its bar's strip covers y in [0, 1.24] at the start, [1.76, 3] at the end
  door.rotZ = 90;  // a rail going up, its bar standing across the pin's way out
  door.length = 3;
  door.arq = false;
  Load(Level(1, {Pin(pin), Slider(door)}));
  Gesture({1, 1}, {0, 0});
  h.Seconds(1.5);
  EXPECT_FALSE(PinAt(0)->WasOut);
  // Move the door up and out of the way, then pull.
  SliderAt(0)->OnPress();
  h.Seconds(0.7);
  Gesture({1, 1}, {0, 0});
  h.Seconds(0.7);
  EXPECT_TRUE(PinAt(0)->WasOut);
}

class PinOnce : public PinLevel {};

TEST_F(PinOnce, APinPulledTwiceReportsOnce) {
  PinSpec spec;
  spec.pos = {2, 1};
  spec.length = 1;
  Load(Level(1, {Pin(spec)}));
  game::PullBar* pin = PinAt(0);
  Gesture({2.5f, 1}, {0, 0});
  h.Seconds(0.7);
  ASSERT_TRUE(pin->WasOut);
  EXPECT_FALSE(pin->subPullBar->activeSelf());  // the knob goes when the pull ends
  const Vec2 out = Pos(pin->gameObject());
  EXPECT_TRUE(Near(out, W({-3, 1}), 1e-2f));

  // It now lies at x in [-3, -2], still on screen: tap it there.
  Gesture({-2.5f, 1}, {0, 0});
  h.Seconds(0.7);
  EXPECT_TRUE(Near(Pos(pin->gameObject()), out));
  EXPECT_EQ(Actives(), 1u);
  EXPECT_EQ(h.events().movePlayer.size(), 1u);
  // Its picture stayed with it.
  EXPECT_TRUE(Near(pin->renderer->transform().position().xy(), out));
}

TEST_F(PinOnce, AnImmunePinRaisesImmuneActiveOnItsPullOnly) {
  PinSpec immune;
  immune.immune = true;
  PinSpec crossing;
  crossing.pos = {-1, 2};
  crossing.rotZ = 270;
  crossing.arq = false;
  Load(Level(1, {Pin(immune), Pin(crossing)}));
  Gesture({1, 1}, {0, 0});
  h.Seconds(1.5);
  EXPECT_EQ(h.events().immuneActive, 0);  // blocked
  PinAt(1)->MoveOut();
  h.Seconds(0.7);
  Gesture({1, 1}, {0, 0});
  h.Seconds(0.7);
  PinAt(0)->MoveOut();
  EXPECT_EQ(h.events().immuneActive, 1);
}

TEST_F(PinOnce, PullListenersRunOnASuccessfulPullUntilUnassigned) {
  PinSpec a, b;
  b.pos = {0, 3};
  PinSpec crossing;
  crossing.pos = {-1, 2};
  crossing.rotZ = 270;
  crossing.length = 1.5f;  // crosses pin a's way out (y = 1), not pin b's (y = 3)
  Load(Level(3, {Pin(a), Pin(b), Pin(crossing)}));
  int calls = 0;
  engine::LogCapture log;
  PinAt(0)->AssignAction([&] { ++calls; });
  PinAt(0)->MoveOut();  // blocked
  EXPECT_EQ(calls, 0);
  PinAt(1)->AssignAction([&] { ++calls; });
  PinAt(1)->UnAssignAction();
  PinAt(1)->MoveOut();
  EXPECT_EQ(calls, 0);
  PinAt(2)->MoveOut();
  PinAt(0)->MoveOut();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Contains("call for: PullBar"));
}

class PinBar : public PinLevel {};

TEST_F(PinBar, TheSolidBodyFollowsThePinsAngleAndThickness) {
  struct Case {
    float rotZ;
    bool thick;
    float height, drop;
  };
  const Case cases[] = {
      {0, false, 0.75f, -0.275f},  {45, false, 0.75f, -0.275f}, {60, false, 0.75f, -0.275f},
      {90, false, 0.2f, 0},        {100, false, 0.2f, 0},       {180, false, 0.75f, 0.275f},
      {270, false, 0.2f, 0},       {330, false, 0.75f, -0.275f}, {0, true, 0.2f, 0},
      {90, true, 0.2f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rot " << c.rotZ << (c.thick ? " thick" : ""));
    PinSpec spec;
    spec.rotZ = c.rotZ;
    spec.thick = c.thick;
    spec.length = 3;
    Load(Level(1, {Pin(spec)}));
    game::Bar* bar = PinAt(0)->GetComponentInChildren<game::Bar>();
    ASSERT_NE(bar, nullptr);
    engine::BoxCollider2D* body = bar->boxCollision.Get();
    EXPECT_NEAR(body->size().x, 3, 1e-5f);
    EXPECT_NEAR(body->size().y, c.height, 1e-5f);
    EXPECT_NEAR(body->offset().x, 3 * 0.5f - 0.62f, 1e-5f);  // settled by the second sizing at start
    EXPECT_NEAR(body->offset().y, c.drop, 1e-5f);
    engine::BoxCollider2D* strip = bar->forCollision.Get();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->gameObject()->name(), "ForBlockBar");
    EXPECT_EQ(strip->gameObject()->layer(), game::LevelLayers::ForBarCollision);
    EXPECT_NEAR(strip->size().x, 3, 1e-5f);
    EXPECT_NEAR(strip->size().y, 0.2f, 1e-5f);
    EXPECT_NEAR(strip->offset().x, 3 * 0.5f - 0.42f, 1e-5f);
    // The picture is drawn a quarter turn round: (thickness, length).
    EXPECT_EQ(bar->sprRenderer->size, (Vec2{0.4f, 3}));
  }
}

TEST_F(PinBar, OddPinRecordsStillGiveAPinThatPulls) {
  struct Case {
    const char* what;
    const char* key;
    Json value;
  };
  const Case cases[] = {
      {"no size", "siz", nullptr},
      {"zero size", "siz", Size(0, 0)},
      {"negative length", "siz", Size(-2, 0.4f)},
      {"size not a record", "siz", "2"},
      {"thick flag of 2 is not thick", "itk", "2"},
      {"rotation of nan", "rot", Vec(0, 0, NAN)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json record = Pin({});
    if (c.value.is_null())
      record.erase(c.key);
    else
      record[c.key] = c.value;
    Load(Level(1, {record}));
    game::PullBar* pin = PinAt(0);
    ASSERT_NE(pin, nullptr);
    EXPECT_FALSE(pin->isThick);
    pin->MoveOut();
    h.Seconds(0.7);
    EXPECT_TRUE(pin->WasOut);
    EXPECT_TRUE(std::isfinite(Pos(pin->gameObject()).x));
  }
}

TEST_F(PinBar, APinMirroredByItsScaleIsReportedAtStart) {
  // Such a pin's path test would cast a negative length and never find what blocks it.
  engine::LogCapture log;
  PinSpec spec;
  spec.scaleX = -1;
  Load(Level(1, {Pin(spec)}));
  EXPECT_TRUE(log.Contains("[PullBar] PullBar has a negative x scale", engine::LogLevel::Warning));
}

}  // namespace pins_test
