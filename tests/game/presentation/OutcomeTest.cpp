// The feedback is presentation only: a level played with it and without it ends on the same frame with
// the same result and reports, leaves every body where the other run left it, and draws the same numbers
// from the shared random stream.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/presentation/FeedbackFx.h"
#include "LevelRecords.h"
#include "support/LevelHarness.h"

namespace feedback_test {
namespace {

using engine::Vec2;

struct Playthrough {
  long endFrame = -1;
  bool won = false;
  std::vector<std::pair<int, int>> reports;  // (type, interactive) in order
  std::vector<std::string> bodies;           // name, position and angle of every body, in tree order
  uint64_t nextRandom = 0;
};

struct Reports {
  std::vector<std::pair<int, int>> all;
  void On(const game::EventKey::EffectToObject& e) { all.emplace_back(int(e.Type), int(e.Interactive)); }
};

std::string Describe(engine::Rigidbody2D* b) {
  char buf[160];
  const engine::Vec2 p = b->position();
  std::snprintf(buf, sizeof buf, "%s %.5f %.5f %.4f", b->gameObject()->name().c_str(), double(p.x), double(p.y),
                double(b->rotation()));
  return buf;
}

// Plays a level record from a fresh boot: `act` drives it (taps, swipes, waiting), then the level runs
// until it ends and a second more.
Playthrough Play(const char* record, bool feedback, const std::function<void(pttest::LevelHarness&)>& act) {
  game::FeedbackFx::enabled = feedback;
  Playthrough run;
  pttest::LevelHarness h;
  EXPECT_TRUE(h.ok()) << h.error();
  Reports reports;
  game::EventDispatcher::Instance().AddListener<game::EventKey::EffectToObject>(&reports, &Reports::On);
  engine::Random::Main().Seed(1234);
  EXPECT_TRUE(h.LoadRecord(record));
  long frame = 0;
  h.Frames(2);
  act(h);
  frame = h.FramesUntil([&] { return !h.events().endGame.empty(); }, 60 * 20);
  run.endFrame = h.events().endGame.empty() ? -1 : frame;
  if (!h.events().endGame.empty()) run.won = h.events().endGame.back().isWin;
  h.Seconds(1);
  run.reports = reports.all;
  if (engine::GameObject* root = h.root())
    for (engine::Rigidbody2D* b : root->GetComponentsInChildren<engine::Rigidbody2D>()) run.bodies.push_back(Describe(b));
  run.nextRandom = engine::Random::Main().Next();
  game::EventDispatcher::Instance().RemoveListener<game::EventKey::EffectToObject>(&reports, &Reports::On);
  game::FeedbackFx::enabled = true;
  return run;
}

struct Case {
  const char* what;
  const char* record;
  std::function<void(pttest::LevelHarness&)> act;
};

TEST(FeedbackOutcome, LevelsPlayOutTheSameWithAndWithoutTheEffects) {
  const auto tap = [](Vec2 world) {
    return [world](pttest::LevelHarness& h) {
      h.Seconds(1);
      h.Tap(world);
    };
  };
  const Case cases[] = {
      // A sword dropped on a goblin (a pull, a turning weapon, a kill, the win's confetti).
      {"sword on the goblin", kSwordOverGoblin, tap({1.4f, -1.47f})},
      // The other pin: the hero walks to the goblin and fights.
      {"the hero's way", kSwordOverGoblin, tap({-0.8f, -2.0f})},
      // A cut rope drops the chest.
      {"rope cut", kChestOnARope,
       [](pttest::LevelHarness& h) {
         h.Seconds(1);
         h.Swipe({1.0f, 0.8f}, {2.0f, 0.8f});
       }},
      // The archer's arrow meets the hero.
      {"the archer's wall pulled", kArcherBetweenPins, tap({-1.2f, -2.0f})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Playthrough with = Play(c.record, true, c.act);
    const Playthrough without = Play(c.record, false, c.act);
    EXPECT_EQ(with.endFrame, without.endFrame);
    EXPECT_EQ(with.won, without.won);
    EXPECT_EQ(with.reports, without.reports);
    EXPECT_EQ(with.bodies, without.bodies);
    EXPECT_EQ(with.nextRandom, without.nextRandom) << "the shared random stream was drawn from";
    EXPECT_FALSE(with.reports.empty()) << "the case does something";
  }
}

}  // namespace
}  // namespace feedback_test
