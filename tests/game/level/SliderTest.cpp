// Slider bars in the real level scene: activations and MovePlayer, move times, the push test, the bars'
// bodies while moving, locks, and records that disagree with the template about the bars.
#include <gtest/gtest.h>

#include "PinFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/SubSliderBar.h"

namespace pins_test {

namespace {

float PartX(game::SliderBar* s) { return s->subSliderBar->transform().localPosition().x; }

// Seconds until the moving part reaches local x (within 1e-4), or -1.
double SecondsToReach(pttest::LevelHarness& h, game::SliderBar* s, float x) {
  long frames = h.FramesUntil([&] { return std::fabs(PartX(s) - x) < 1e-4f; }, 600);
  return frames < 0 ? -1 : frames / 60.0;
}

}  // namespace

class SliderPlay : public PinLevel {};

TEST_F(SliderPlay, TwoRequiredSlidersRaiseMovePlayerEachTimeBothAreAtTheirActiveEnd) {
  SliderSpec first, second;
  second.pos = {-1.25f, 2.5f};
  Load(Level(2, {Slider(first), Slider(second)}));
  ASSERT_EQ(SliderAt(0)->StatusActive(), game::SliderBar::Status::End);
  auto tapTrack = [&](float y) { h.Tap(W({1.0f, y})); };  // on the track, clear of the bar

  tapTrack(1);
  EXPECT_EQ(h.events().movePlayer.size(), 0u);
  tapTrack(2.5f);
  EXPECT_EQ(h.events().movePlayer.size(), 1u);
  h.Seconds(0.6);
  tapTrack(1);  // back: takes its activation back
  EXPECT_EQ(h.events().movePlayer.size(), 1u);
  h.Seconds(0.6);
  tapTrack(1);  // and forth again
  EXPECT_EQ(h.events().movePlayer.size(), 2u);

  std::vector<bool> active;
  for (const auto& e : h.events().activeObject) active.push_back(e.Active);
  EXPECT_EQ(active, (std::vector<bool>{true, true, false, true}));
  EXPECT_EQ(h.events().activeObject[0].ObjActived.Get(), SliderAt(0)->gameObject());
}

TEST_F(SliderPlay, APressOnABarWorksLikeAPressOnTheTrack) {
  SliderSpec s;
  Load(Level(1, {Slider(s)}));
  ASSERT_EQ(SliderAt(0)->barCollider.size(), 1u);
  // The bar starts over x in [-1.25, 0]; below the track, the bar's body alone is under the pointer.
  h.Tap(W({-0.6f, 0.7f}));
  EXPECT_EQ(SliderAt(0)->status, game::SliderBar::Status::End);
  EXPECT_EQ(h.events().activeObject.size(), 1u);
}

TEST_F(SliderPlay, AMoveTakesTimeMoveOrGoesAtSpeedMove) {
  struct Case {
    const char* what;
    bool useSpeed;
    float speed, time, travel, seconds;
  };
  const Case cases[] = {
      {"speed 5 over 2 units", true, 5, 0.75f, 2, 0.4},
      {"speed 5 over 1 unit", true, 5, 0.75f, 1, 0.2},
      {"0.75 s over 2 units", false, 5, 0.75f, 2, 0.75},
      {"0.75 s over 0.5 units", false, 5, 0.75f, 0.5f, 0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SliderSpec s;
    s.useSpeed = c.useSpeed;
    s.speed = c.speed;
    s.time = c.time;
    s.length = c.travel + 2 * 0.62f;  // the stops sit 0.62 in from the ends
    Load(Level(1, {Slider(s)}));
    game::SliderBar* slider = SliderAt(0);
    slider->OnPress();
    EXPECT_NEAR(SecondsToReach(h, slider, slider->EndX()), c.seconds, 1.5 / 60);
  }
}

TEST_F(SliderPlay, APressMidMoveSendsThePartBack) {
  SliderSpec s;
  s.time = 1;
  Load(Level(1, {Slider(s)}));
  game::SliderBar* slider = SliderAt(0);
  slider->OnPress();
  h.Seconds(0.5);
  const float mid = PartX(slider);
  EXPECT_GT(mid, slider->BeginX() + 0.1f);
  EXPECT_LT(mid, slider->EndX() - 0.1f);
  slider->OnPress();
  EXPECT_EQ(slider->status, game::SliderBar::Status::Begin);
  EXPECT_GE(SecondsToReach(h, slider, slider->BeginX()), 0);
  h.Seconds(1.2);
  EXPECT_NEAR(PartX(slider), slider->BeginX(), 1e-4f);  // the first move was killed, not resumed
}

TEST_F(SliderPlay, ALockedSliderIgnoresPresses) {
  Load(Level(1, {Slider({})}));
  game::SliderBar* slider = SliderAt(0);
  slider->Lock(true);
  h.Tap(W({1.0f, 1}));
  h.Seconds(0.6);
  EXPECT_EQ(slider->status, game::SliderBar::Status::Begin);
  EXPECT_NEAR(PartX(slider), slider->BeginX(), 1e-5f);
  EXPECT_EQ(h.events().activeObject.size(), 0u);
  slider->Lock(false);
  h.Tap(W({1.0f, 1}));
  EXPECT_EQ(slider->status, game::SliderBar::Status::End);
}

TEST_F(SliderPlay, AStandingBarGrowsWhileItsSliderMoves) {
  SliderSpec standing;
  standing.bars = {{90, 1.5f}};
  SliderSpec level;
  level.pos = {-1.25f, -1.5f};
  Load(Level(1, {Slider(standing), Slider(level)}));
  game::Bar* up = SliderAt(0)->bar.at(0).Get();
  game::Bar* flat = SliderAt(1)->bar.at(0).Get();
  EXPECT_NEAR(up->boxCollision->size().y, 0.2f, 1e-5f);
  EXPECT_NEAR(flat->boxCollision->size().y, 0.75f, 1e-5f);
  EXPECT_NEAR(flat->boxCollision->offset().y, -0.275f, 1e-5f);

  SliderAt(0)->OnPress();
  SliderAt(1)->OnPress();
  h.Frames(3);
  EXPECT_NEAR(up->boxCollision->size().y, 0.6f, 1e-5f);
  EXPECT_NEAR(flat->boxCollision->size().y, 0.75f, 1e-5f);  // only standing bars grow
  h.Seconds(0.6);
  EXPECT_NEAR(up->boxCollision->size().y, 0.2f, 1e-5f);
}

class SliderPush : public PinLevel {
 protected:
  // A small body at a record point, floating (no gravity), in the way of a move towards +x when it sits
  // just past a bar's far end.
  engine::Rigidbody2D* BodyAt(Vec2 record, float mass, float friction, bool material) {
    engine::GameObject* go = engine::GameObject::Create("InTheWay");
    go->transform().SetPosition({W(record), 0});
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(mass);
    rb->SetGravityScale(0);
    auto* c = go->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(0.05f);
    if (material) c->SetSharedMaterial(std::make_shared<engine::PhysicsMaterial2D>(engine::PhysicsMaterial2D{friction, 0}));
    return rb;
  }
  static Vec2 ForceOn(const std::vector<game::SliderBar::Push>& pushes, engine::Rigidbody2D* rb) {
    Vec2 sum;
    for (const auto& p : pushes)
      if (p.body.Get() == rb) sum += p.force;
    return sum;
  }
  // The one-bar slider's bar ends at x = 0 on y = 1.
  static constexpr Vec2 kAhead{0.08f, 1};
};

TEST_F(SliderPush, LightBodiesGetAUnitPushHeavyRoughOnesAHundredTimesTheRunningFactor) {
  struct Case {
    const char* what;
    float mass, friction;
    bool material;
    float force;
  };
  const Case cases[] = {
      {"light", 0.3f, 0.4f, false, 1},
      {"heavy, no material (friction 1)", 2, 0, false, 5},
      {"heavy, friction 1.5", 2, 1.5f, true, 5},
      {"heavy, friction 2", 2, 2, true, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(Level(1, {Slider({})}));
    game::SliderBar* slider = SliderAt(0);
    engine::Rigidbody2D* rb = BodyAt(kAhead, c.mass, c.friction, c.material);
    slider->status = game::SliderBar::Status::End;  // heading for +x
    EXPECT_TRUE(Near(ForceOn(slider->CheckMove(), rb), {c.force, 0}, 1e-3f));
    // Moving the other way it is behind the bar: no push.
    slider->status = game::SliderBar::Status::Begin;
    EXPECT_TRUE(Near(ForceOn(slider->CheckMove(), rb), {0, 0}));
    engine::DestroyImmediate(rb->gameObject());
  }
}

TEST_F(SliderPush, ARoughBodyRaisesThePushOnEveryBodyAfterItInTheSameTest) {
  // The two-bar slider's second bar, turned level here, lies 0.52 lower and 0.52 further along.
  SliderSpec s;
  s.obn = "SliderBar2";
  s.bars = {{0, 1.24f}, {0, 1.24f}};
  for (bool rough : {false, true}) {
    SCOPED_TRACE(rough ? "after a rough body" : "alone");
    Load(Level(1, {Slider(s)}));
    game::SliderBar* slider = SliderAt(0);
    ASSERT_EQ(slider->bar.size(), 2u);
    engine::Rigidbody2D* first = rough ? BodyAt(kAhead, 2, 2, true) : nullptr;
    engine::Rigidbody2D* second = BodyAt({kAhead.x + 0.52f, kAhead.y - 0.52f}, 2, 1, true);
    slider->status = game::SliderBar::Status::End;
    auto pushes = slider->CheckMove();
    if (first) {
      EXPECT_TRUE(Near(ForceOn(pushes, first), {500, 0}, 1e-2f));
    }
    EXPECT_TRUE(Near(ForceOn(pushes, second), {rough ? 500.0f : 5.0f, 0}, 1e-2f));
  }
}

TEST_F(SliderPush, AMovePushesWhatIsInItsWay) {
  Load(Level(1, {Slider({})}));
  engine::Rigidbody2D* rb = BodyAt(kAhead, 0.3f, 0, false);
  SliderAt(0)->OnPress();
  h.Seconds(0.6);
  EXPECT_GT(rb->position().x, W(kAhead).x + 0.5f);
}

class SliderRecord : public PinLevel {};

TEST_F(SliderRecord, ExtraAngleEntriesAddBarsAndShortListsArePadded) {
  SliderSpec s;
  s.bars = {{0, 1}, {90, 2}, {180, 1}};
  Json record = Slider(s);
  record["ses"] = Json::array({Size(1, 0.4f)});  // shorter than the bars: padded with (1, 1.12)
  Load(Level(1, {record}));
  game::SliderBar* slider = SliderAt(0);
  ASSERT_EQ(slider->bar.size(), 3u);
  EXPECT_EQ(slider->anglePerBar, (std::vector<float>{0, 90, 180}));
  EXPECT_EQ(slider->sizeBar, (std::vector<Vec2>{{1, 0.4f}, {1, 1.12f}, {1, 1.12f}}));
  engine::Transform& part = slider->subSliderBar->transform();
  ASSERT_EQ(part.childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(part.GetChild(i)->localEulerAngles().z, slider->anglePerBar[size_t(i)], 1e-5f);
    EXPECT_EQ(part.GetChild(i)->localPosition(), part.GetChild(0)->localPosition());
  }
  EXPECT_EQ(slider->barCollider.size(), 3u);  // every copy relays presses

  // A two-bar template given one angle keeps its second bar, at angle 0.
  SliderSpec two;
  two.obn = "SliderBar2";
  two.bars = {{90, 1.5f}};
  Load(Level(1, {Slider(two)}));
  EXPECT_EQ(SliderAt(0)->anglePerBar, (std::vector<float>{90, 0}));
}

TEST_F(SliderRecord, OddRecordsStillGiveAWorkingSlider) {
  struct Case {
    const char* what;
    const char* key;
    Json value;
  };
  const Case cases[] = {
      {"aes is not a list", "aes", "12"},
      {"ses entries are not size records", "ses", Json::array({"x", 3, nullptr})},
      {"a thousand bars", "aes", Json(std::vector<std::string>(1000, "0"))},
      {"no move time", "tim", "nan"},
      {"huge move time", "tim", "1e999"},
      {"negative track", "siz", Size(-2, 0.4f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json record = Slider({});
    record[c.key] = c.value;
    Load(Level(1, {record}));
    game::SliderBar* slider = SliderAt(0);
    ASSERT_NE(slider, nullptr);
    EXPECT_LE(slider->bar.size(), 16u);
    slider->OnPress();
    h.Seconds(1);
    EXPECT_EQ(slider->status, game::SliderBar::Status::End);
    EXPECT_TRUE(std::isfinite(PartX(slider)));
  }
  // With speed on and a speed of 0 the move is immediate rather than endless.
  SliderSpec still;
  still.useSpeed = true;
  still.speed = 0;
  Load(Level(1, {Slider(still)}));
  SliderAt(0)->OnPress();
  h.Frames(2);
  EXPECT_NEAR(PartX(SliderAt(0)), SliderAt(0)->EndX(), 1e-4f);
}

}  // namespace pins_test
