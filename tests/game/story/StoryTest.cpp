// The opening story, played from the home's play button at the very start: the boss flies in, taunts in
// the close-up, strikes the hero, carries the princess off, and level 1 follows with the story's coins.
// Leaving mid-story (home, Clear()) leaves nothing of it running. Screenshots go to
// <build>/screenshots/story/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Tween.h"
#include "engine/resources/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Pool.h"
#include "game/data/Constants.h"
#include "game/loop/LoopFixture.h"
#include "game/story/BossAnimStory.h"
#include "game/story/HeroAnimStory.h"
#include "game/story/PrincessAnimStory.h"
#include "game/story/StoryBase.h"
#include "game/story/StoryUI.h"
#include "game/ui/HeroCamera.h"
#include "game/ui/IngameBottomPanel.h"
#include "game/ui/IngamePanel.h"
#include "game/ui/IngameTopPanel.h"

namespace storytest {
namespace {

using game::BossAnimStory;
using game::SaverData;
using game::StoryBase;
using looptest::LoopGame;

constexpr const char* kBoss = "ObjectIngame/Story/GoblinBoss";
constexpr const char* kPrincess = "ObjectIngame/Story/Princess";

std::string Shot(const std::string& name) {
  const std::string dir = std::string(PT_BINARY_DIR) + "/screenshots/story";
  std::filesystem::create_directories(dir);
  return dir + "/" + name + ".png";
}

class StoryTest : public looptest::LoopTest {
 protected:
  StoryBase* director() { return g->h.engine().FindObjectOfType<StoryBase>(); }
  BossAnimStory* liveBoss() { return g->h.engine().FindObjectOfType<BossAnimStory>(); }
  game::PrincessAnimStory* livePrincess() { return g->h.engine().FindObjectOfType<game::PrincessAnimStory>(); }
  game::HeroCamera* cameras() { return g->h.engine().FindObjectOfType<game::HeroCamera>(true); }
  std::string levelName() {
    engine::GameObject* go = g->levels() ? g->levels()->LevelGo() : nullptr;
    return go ? go->name() : "";
  }
  // Steps until the director has raised `step` (or gone); false after `seconds`.
  bool WaitStep(int step, double seconds = 8) {
    return g->h.FramesUntil([&] { StoryBase* d = director(); return d && d->LastStep() >= step; },
                            long(seconds * 60)) >= 0;
  }
  void PressPlay() {
    ASSERT_EQ(g->FrontName(), "HomePanel");
    g->Tap(g->home()->startGameButton.Get());
    g->h.Frames(2);
  }
  // Every test game starts with the story seen; these start where a new player does.
  void SetUp() override {
    LoopTest::SetUp();
    Unsee();
  }
  void Unsee() { SaverData::Store().SetInt(StoryBase::kSeenKey, 0); }
  void StartStory() {
    ASSERT_NO_FATAL_FAILURE(PressPlay());
    ASSERT_EQ(levelName(), "Story") << "play at frontier 0 builds the story";
    ASSERT_NE(director(), nullptr);
  }
};

// A misspelt field or a broken reference would be skipped quietly at run time.
TEST(StoryTemplates, AreCleanAndTheirRigsHaveTheClipsTheActorsPlay) {
  pttest::GameHarness h("none");
  ASSERT_TRUE(h.ok()) << h.error();
  for (const char* path : {"ObjectIngame/StoryHero", "ObjectIngame/StoryDirector", kBoss, kPrincess,
                           "ObjectIngame/Story/Smoke", "ObjectIngame/Story/Strike"}) {
    std::string all;
    for (const std::string& problem : engine::Resources::Lint(path)) all += problem + "\n";
    EXPECT_TRUE(all.empty()) << path << ":\n" << all;
  }
  struct Case {
    const char* rig;
    std::vector<std::string> clips;
  };
  for (const Case& c : {Case{"Anim/GoblinBoss", {"move", "attack", "carry"}},
                        Case{"Anim/HeroStory", {"idle", "lookup", "angry", "lose"}},
                        Case{"Anim/PrincessStory", {"idle", "watch", "catched", "win"}}}) {
    SCOPED_TRACE(c.rig);
    engine::GameObject* go = engine::GameObject::Create("rig");
    auto* anim = go->AddComponent<engine::SkeletonAnimation>();
    ASSERT_TRUE(anim->LoadSkeletonData(c.rig));
    for (const std::string& clip : c.clips) EXPECT_NE(anim->skeletonData()->FindAnimation(clip), nullptr) << clip;
    engine::DestroyImmediate(go);
  }
  // The boss's strike is an event of its attack clip.
  engine::GameObject* go = engine::GameObject::Create("boss");
  auto* anim = go->AddComponent<engine::SkeletonAnimation>();
  ASSERT_TRUE(anim->LoadSkeletonData("Anim/GoblinBoss"));
  const engine::AnimationData* attack = anim->skeletonData()->FindAnimation("attack");
  ASSERT_NE(attack, nullptr);
  ASSERT_EQ(attack->events.size(), 1u);
  EXPECT_EQ(attack->events[0].name, "strike");
  EXPECT_GT(attack->events[0].time, 0);
  EXPECT_LT(attack->events[0].time, attack->duration);
  engine::DestroyImmediate(go);
}

TEST(StoryReveal, TheTauntShowsTheFirstCeilVCharactersCountingLettersNotBytes) {
  struct Case {
    const char* text;
    float v;
    const char* shown;
  };
  for (const Case c : {Case{"BE MY SLAVE", 0, ""}, Case{"BE MY SLAVE", -1, ""}, Case{"BE MY SLAVE", 0.1f, "B"},
                       Case{"BE MY SLAVE", 1, "B"}, Case{"BE MY SLAVE", 1.01f, "BE"}, Case{"BE MY SLAVE", 11, "BE MY SLAVE"},
                       Case{"BE MY SLAVE", 40, "BE MY SLAVE"}, Case{"\xC2\xA1S\xC3\x89 MI", 1, "\xC2\xA1"},
                       Case{"\xC2\xA1S\xC3\x89 MI", 3, "\xC2\xA1S\xC3\x89"}, Case{"", 3, ""}}) {
    SCOPED_TRACE(std::string(c.text) + " @ " + std::to_string(c.v));
    EXPECT_EQ(BossAnimStory::Reveal(c.text, c.v), c.shown);
  }
  EXPECT_EQ(BossAnimStory::CodePoints("\xC2\xA1S\xC3\x89 MI ESCLAVO!"), 15);
}

TEST_F(StoryTest, PlayAtTheStartRunsTheStoryToLevelOneWithItsCoinsOnce) {
  const int coins = SaverData::Coin();
  const int iq = SaverData::IQ();
  ASSERT_EQ(SaverData::LevelUnlocked(), 0);
  ASSERT_FALSE(StoryBase::Seen());
  ASSERT_NO_FATAL_FAILURE(StartStory());

  // Only the home button of the in-level bar shows: replay and skip belong to levels.
  auto* bar = dynamic_cast<game::IngamePanel*>(g->ui()->Front());
  ASSERT_NE(bar, nullptr);
  g->h.Frames(2);
  EXPECT_TRUE(LoopGame::Shown(bar->topPanel->homeButton.Get()));
  EXPECT_FALSE(LoopGame::Shown(bar->topPanel->replayButton.Get()));
  EXPECT_FALSE(LoopGame::Shown(bar->bottomPanel->gameObject()));

  // Set-up: the princess stands beside the story hero; step 0 waits a second.
  ASSERT_NE(livePrincess(), nullptr);
  ASSERT_NE(director()->heroSpawned.Get(), nullptr);
  const engine::Vec3 hero = director()->heroSpawned->transform().position();
  EXPECT_NEAR(livePrincess()->transform().position().x, hero.x + 1, 1e-4);
  g->h.Seconds(0.8);
  EXPECT_EQ(director()->LastStep(), -1);
  ASSERT_TRUE(WaitStep(0, 0.5));
  ASSERT_NE(liveBoss(), nullptr);

  // The boss arrives 2 units right of where it came in, then taunts; the close-up shows from step 2.
  ASSERT_TRUE(WaitStep(2, 3));
  EXPECT_NEAR(liveBoss()->transform().position().x, StoryBase::kBossStart.x + StoryBase::kBossArrive, 1e-3);
  auto* ui = g->h.engine().FindObjectOfType<game::StoryUI>();
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(ui->Shown());
  g->h.Seconds(game::BossAnimStory::kRevealSeconds + 0.1);
  ASSERT_NE(liveBoss()->text.Get(), nullptr);
  EXPECT_EQ(liveBoss()->text->text, "BE MY SLAVE");
  EXPECT_TRUE(g->h.Screenshot(Shot("be_my_slave")));

  // Step 3 closes the close-up; the strike fells the hero; the princess ends up carried, behind the boss.
  ASSERT_TRUE(WaitStep(3, 1));
  EXPECT_FALSE(ui->Shown());
  g->h.Seconds(1.5);
  EXPECT_TRUE(g->h.Screenshot(Shot("strike")));
  ASSERT_TRUE(WaitStep(4, 6));
  EXPECT_TRUE(director()->heroSpawned->IsDead());
  game::PrincessAnimStory* carried = livePrincess();
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(carried->transform().parent(), &liveBoss()->transform());
  g->h.Seconds(1.2);
  EXPECT_TRUE(g->h.Screenshot(Shot("carried_away")));

  // The win: level 1 follows by itself with the coins credited and saved; frontier and IQ stay.
  ASSERT_TRUE(g->WaitLevel(0, 8)) << "front " << g->FrontName();
  ASSERT_GE(g->h.FramesUntil([&] { return levelName() != "Story" && g->LevelRunning(); }, 60 * 6), 0);
  EXPECT_EQ(levelName(), "Lv_001");
  EXPECT_EQ(SaverData::Coin(), coins + game::Constants::CoinPerLevel);
  EXPECT_EQ(SaverData::LevelUnlocked(), 0);
  EXPECT_EQ(SaverData::IQ(), iq);
  EXPECT_TRUE(StoryBase::Seen());
  EXPECT_TRUE(LoopGame::Shown(bar->topPanel->replayButton.Get())) << "level 1 has its whole bar";
  EXPECT_TRUE(LoopGame::Shown(bar->bottomPanel->gameObject()));
  EXPECT_EQ(liveBoss(), nullptr) << "the actors went back to the pool";
  EXPECT_EQ(livePrincess(), nullptr);
  EXPECT_GE(engine::Pool::FreeCount(kBoss), 1u);
  // Saved at once: the stored record already holds the reward.
  SaverData::LoadPlayerInfo();
  EXPECT_EQ(SaverData::Coin(), coins + game::Constants::CoinPerLevel);

  // Once: home, play at frontier 0 again goes straight to level 1.
  g->TapScreen({0, 0});
  g->ShowHome();
  ASSERT_NO_FATAL_FAILURE(PressPlay());
  EXPECT_EQ(levelName(), "Lv_001");
  g->h.Seconds(3);
  EXPECT_EQ(director(), nullptr);
  EXPECT_EQ(SaverData::Coin(), coins + game::Constants::CoinPerLevel);
}

// Home and Clear() at any moment of the story: its calls and tweens stop, the boss and princess go back
// to the pool, the cameras come back to the whole view; unless it was already won, nothing is paid and
// the story stays unseen.
TEST_F(StoryTest, LeavingMidStoryLeavesNothingRunning) {
  struct Case {
    const char* what;
    int afterStep;
    double extra;
    bool byHome;
    bool won = false;  // step 5 has paid and marked the story seen
  };
  for (const Case c : {Case{"Clear() on the won story, before level 1", 5, 0.5, false, true},
                       Case{"home while the boss flies in", 0, 0.3, true},
                       Case{"home during the taunt", 2, 0.5, true}, Case{"Clear() during the taunt", 2, 1.0, false},
                       Case{"home while the princess is carried", 4, 0.5, true},
                       Case{"Clear() just before the win", 4, 2.9, false}}) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Boot());
    Unsee();
    const int coins = SaverData::Coin();
    ASSERT_NO_FATAL_FAILURE(StartStory());
    ASSERT_TRUE(WaitStep(c.afterStep, 16));
    g->h.Seconds(c.extra);
    ASSERT_NE(director(), nullptr) << "the story is still running";
    if (c.byHome) {
      auto* bar = dynamic_cast<game::IngamePanel*>(g->ui()->Front());
      ASSERT_NE(bar, nullptr);
      g->Tap(bar->topPanel->homeButton.Get());
      g->h.Frames(2);
      EXPECT_EQ(g->FrontName(), "HomePanel");
    } else {
      g->levels()->Clear();
      g->h.Frames(1);
    }
    EXPECT_EQ(director(), nullptr);
    EXPECT_EQ(liveBoss(), nullptr);
    EXPECT_EQ(livePrincess(), nullptr);
    if (c.afterStep >= 0) {
      EXPECT_GE(engine::Pool::FreeCount(kBoss), 1u);
    }
    EXPECT_GE(engine::Pool::FreeCount(kPrincess), 1u);
    g->h.Seconds(12);
    EXPECT_FALSE(g->LevelRunning()) << "no level started by a stale story call";
    EXPECT_EQ(SaverData::Coin(), coins + (c.won ? game::Constants::CoinPerLevel : 0));
    EXPECT_EQ(StoryBase::Seen(), c.won);
    game::HeroCamera* hc = cameras();
    ASSERT_NE(hc, nullptr);
    EXPECT_NEAR(hc->defaultCamera->orthographicSize, hc->defaultOrthographic, 1e-3) << "the zoom was undone";
    EXPECT_FALSE(hc->storyCamera->gameObject()->activeSelf());
  }
  // Still unseen, so play runs it again from the start.
  g->ShowHome();
  ASSERT_NO_FATAL_FAILURE(StartStory());
  ASSERT_TRUE(WaitStep(1, 3));
}

// The two pictures at a second screen shape (taller than 9:16).
TEST_F(StoryTest, TheCloseUpAndTheCarryAtATallerScreen) {
  ASSERT_NO_FATAL_FAILURE(Boot("game", 600, 1300));
  Unsee();
  ASSERT_NO_FATAL_FAILURE(StartStory());
  ASSERT_TRUE(WaitStep(2, 4));
  g->h.Seconds(game::BossAnimStory::kRevealSeconds + 0.1);
  EXPECT_TRUE(g->h.Screenshot(Shot("be_my_slave_600x1300")));
  ASSERT_TRUE(WaitStep(4, 6));
  g->h.Seconds(1.2);
  EXPECT_TRUE(g->h.Screenshot(Shot("carried_away_600x1300")));
}

}  // namespace
}  // namespace storytest
