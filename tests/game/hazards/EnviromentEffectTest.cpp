// The environment effect: background per block of five levels, kept across reloads; the finger trail
// fresh on each stroke; the win burst; and the brick background's grid.
#include <nlohmann/json.hpp>

#include "HazardFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/hazards/EnviromentEffect.h"
#include "game/hazards/TowerBackground.h"

namespace hazards_test {
namespace {

using game::EnviromentEffect;
using game::EventKey;

// Drives the effect with dispatched level events and injected pointer input, then reads its public
// fields back. SetUp takes the instance that exists once the base fixture is ready, so the cases
// that use fx work on the harness's own effect. Start sends a level start and returns the index
// then held, while Shown counts the backgrounds switched on; together they tell a changed index
// from two pictures left on at once. The brick case uses neither and builds its own wall.
class Enviroment : public HazardFixture {
 protected:
  void SetUp() override {
    HazardFixture::SetUp();
    fx = EnviromentEffect::Instance();
    ASSERT_NE(fx, nullptr);
    ASSERT_EQ(fx->backgrounds.size(), 6u);
  }
  int Start(int level) {
    game::EventDispatcher::Instance().Dispatch(EventKey::StartNewLevel(level));
    return fx->currentBackground;
  }
  int Shown() const {
    int shown = 0;
    for (auto& b : fx->backgrounds) shown += b && b->activeSelf() ? 1 : 0;
    return shown;
  }
  EnviromentEffect* fx = nullptr;
};

TEST_F(Enviroment, FloorDivisionRoundsDownForNegativeNumbers) {
  struct Case {
    int a, want;
  } cases[] = {{-1, -1}, {-5, -1}, {-6, -2}, {0, 0}, {4, 0}, {5, 1}, {9, 1}};
  // C++ division truncates toward zero: -1 / 5 is 0 and -6 / 5 is -1. Rounding down gives -1 and
  // -2, so negative numbers never share block 0 with levels 0 to 4.
  for (Case c : cases) EXPECT_EQ(EnviromentEffect::FloorDiv(c.a, 5), c.want) << c.a;
}

TEST_F(Enviroment, BackgroundChangesOnTheFirstStartAndOnANewBlockOnly) {
  // Back to nothing shown. By the floor division above -1 lies in block -1, so level 3, in block
  // 0, cannot pass for the same block.
  fx->oldLevel = -1;
  fx->currentBackground = -1;
  const int first = Start(3);
  EXPECT_GE(first, 0) << "the first level started shows a background";
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(Start(4), first);
  EXPECT_EQ(Start(4), first) << "replaying never changes it";
  const int next = Start(5);
  EXPECT_NE(next, first) << "a new block of five shows another";
  EXPECT_EQ(Shown(), 1);
  for (int level = 6; level < 10; ++level) EXPECT_EQ(Start(level), next);
}

TEST_F(Enviroment, BackgroundSurvivesTheGameScenesReload) {
  Start(12);
  const int shown = fx->currentBackground;
  h.engine().scenes().LoadScene(1);
  Frames(3);
  EXPECT_EQ(EnviromentEffect::Instance(), fx);
  EXPECT_EQ(fx->oldLevel, 12);
  // 12 and 13 both divide down to block 2, so a changed picture here would mean the reload lost
  // the old level.
  EXPECT_EQ(Start(13), shown) << "no change in the middle of a block";
}

TEST_F(Enviroment, TrailStartsFreshOnEachStroke) {
  ASSERT_TRUE(fx->trail);
  auto* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  // Pointer events carry screen positions; the strokes are written in world units and go through
  // the camera.
  auto at = [&](Vec2 w) { return cam->WorldToScreenPoint({w.x, w.y, 0}); };
  engine::Input::Inject({engine::PointerInput::Kind::Down, 0, at({-2, 0})});
  Frames(1);
  for (int i = 1; i <= 5; ++i) {
    engine::Input::Inject({engine::PointerInput::Kind::Move, 0, at({-2 + 0.3f * i, 0})});
    Frames(1);
  }
  engine::Input::Inject({engine::PointerInput::Kind::Up, 0, at({-0.5f, 0})});
  Frames(1);
  EXPECT_GT(fx->trail->positionCount(), 2);
  engine::Input::Inject({engine::PointerInput::Kind::Down, 0, at({2, 3})});
  Frames(1);
  // The first stroke ran from x -2 to -0.5 and this one starts at 2, so a point left over from it
  // falls below 1.5.
  for (int i = 0; i < fx->trail->positionCount(); ++i)
    EXPECT_GT(fx->trail->GetPosition(i).x, 1.5f) << "no streak back to where the last stroke ended";
  engine::Input::Inject({engine::PointerInput::Kind::Up, 0, at({2, 3})});
  Frames(1);
}

TEST_F(Enviroment, WinPlaysTheBurstAndAMissingOneIsLogged) {
  ASSERT_TRUE(fx->win);
  game::EventDispatcher::Instance().Dispatch(EventKey::EndGame(3, true, false, 0));
  Frames(2);
  EXPECT_TRUE(fx->win->isPlaying());
  engine::LogCapture logs;
  auto keep = fx->win;
  fx->win = nullptr;
  game::EventDispatcher::Instance().Dispatch(EventKey::EndGame(3, true, false, 0));
  EXPECT_TRUE(logs.Contains("Missing particle"));
  // Put back because the effect is shared state that the test only borrowed.
  fx->win = keep;
}

TEST_F(Enviroment, BricksStepColumnsByWidthAndRowsByHeight) {
  engine::GameObject* go = engine::GameObject::Create("Wall");
  auto* tb = go->AddComponent<game::TowerBackground>();
  tb->bg = {"Textures/Hazards/brick_1_0"};
  tb->Size = {3, 2};
  tb->brickSize = {1, 0.5f};
  tb->CreateBackground();
  auto kids = go->transform().children();
  auto active = [&] {
    int n = 0;
    for (auto* k : go->transform().children()) n += k->gameObject()->activeSelf() ? 1 : 0;
    return n;
  };
  ASSERT_EQ(active(), 6) << "bricks laid at start-up are reused, the rest switched off";
  // Child i * Y + a is column i, row a.
  EXPECT_EQ(kids[3]->gameObject()->name(), "Brick 2-2");
  // Three columns one unit wide, centred on the wall, lie at x -1, 0 and 1; two rows half a unit
  // high lie at -0.25 and 0.25. Child 3 is 1 * 2 + 1, so column 1, row 1, and its name counts from
  // one. Child 4 is 2 * 2 + 0, the last column's lower brick.
  EXPECT_NEAR(kids[3]->localPosition().x, 0, 1e-5);
  EXPECT_NEAR(kids[3]->localPosition().y, 0.25f, 1e-5);
  EXPECT_NEAR(kids[4]->localPosition().x, 1, 1e-5);
  EXPECT_NEAR(kids[4]->localPosition().y, -0.25f, 1e-5);
  tb->Size = {1, 2};
  tb->CreateBackground();
  EXPECT_EQ(active(), 2);
}

}  // namespace
}  // namespace hazards_test
