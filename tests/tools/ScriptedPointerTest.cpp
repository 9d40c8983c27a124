// --tap and --swipe as the game sees them: real presses at world points, timed from the level start.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/app/ScriptedPointer.h"
#include "support/LevelHarness.h"

namespace {

// Plays a scripted tap and swipe into an empty level and checks that they arrive through
// engine::Input at the right world points and times. PointerProbe samples the input each frame and
// stores presses and releases with their time since start, which the test sets once the level is
// loaded. The script is created before any level exists, must stay silent until one starts, and
// must not play again after a replay.
struct Seen {
  enum Kind { Down, Up } kind;
  engine::Vec2 world;
  double at;  // seconds since the level started
};

class PointerProbe : public engine::Component {
 public:
  double start = 0;
  std::vector<Seen> seen;
  int heldFrames = 0;
  void Update() override {
    const engine::Vec2 w = engine::Input::PointerWorld().xy();
    const double t = engine::Time::unscaledTime() - start;
    if (engine::Input::GetMouseButtonDown()) seen.push_back({Seen::Down, w, t});
    if (engine::Input::GetMouseButton()) ++heldFrames;
    if (engine::Input::GetMouseButtonUp()) seen.push_back({Seen::Up, w, t});
  }
};

TEST(ScriptedPointer, PlaysTapsAndSwipesAtWorldPointsFromTheLevelStart) {
  pttest::LevelHarness h;
  ASSERT_TRUE(h.ok()) << h.error();
  // The swipe at 0.5 s is listed before the tap at 0.1 s, yet the tap is expected first: the times
  // decide, not the list order.
  game::ScriptedPointer* script = game::ScriptedPointer::Create({
      {{-1, 1}, {1, -1}, 0.5f, true},
      {{1, 2}, {1, 2}, 0.1f, false},
  });
  auto* probe = engine::GameObject::Create("probe")->AddComponent<PointerProbe>();
  h.Seconds(0.5);
  EXPECT_TRUE(probe->seen.empty()) << "nothing plays before a level starts";
  ASSERT_TRUE(h.LoadRecord(R"({"cdw":"Princess","dat":[]})"));
  probe->start = engine::Time::unscaledTime();
  h.Seconds(1);
  ASSERT_EQ(probe->seen.size(), 4u);
  EXPECT_TRUE(script->Finished());

  const Seen& tapDown = probe->seen[0];
  const Seen& tapUp = probe->seen[1];
  EXPECT_EQ(tapDown.kind, Seen::Down);
  EXPECT_NEAR(tapDown.world.x, 1, 0.02);
  EXPECT_NEAR(tapDown.world.y, 2, 0.02);
  EXPECT_NEAR(tapDown.at, 0.1, 0.05);
  EXPECT_EQ(tapUp.kind, Seen::Up);
  // A tap is held for one frame at 60 frames a second.
  EXPECT_NEAR(tapUp.at - tapDown.at, 1.0 / 60, 1e-3);

  const Seen& swipeDown = probe->seen[2];
  const Seen& swipeUp = probe->seen[3];
  EXPECT_NEAR(swipeDown.world.x, -1, 0.02);
  EXPECT_NEAR(swipeDown.world.y, 1, 0.02);
  EXPECT_NEAR(swipeDown.at, 0.5, 0.05);
  EXPECT_NEAR(swipeUp.world.x, 1, 0.02);
  EXPECT_NEAR(swipeUp.world.y, -1, 0.02);
  EXPECT_NEAR(swipeUp.at - swipeDown.at, 0.1, 0.02);

  // A replay does not play the script again.
  h.Replay();
  h.Seconds(1);
  // Still the four events of the first run.
  EXPECT_EQ(probe->seen.size(), 4u);
}

}  // namespace
