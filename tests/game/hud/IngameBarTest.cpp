// The in-level bar: the five-stage strip, the caption, the skip by rewarded video, replay and home.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/ads/HomeScreen.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "game/ads/SimulatedAdScreen.h"
#include "game/ads/VellBridge.h"
#include "game/ads/admanager.h"
#include "game/core/EventDispatcher.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"

namespace {

using game::SaverData;
using hudtest::HudTest;

// Plays levels with the bar of the shared fixture and checks what its widgets show and what its
// buttons do. Levels are counted in two ways: Play takes the player's number, from 1, while the
// manager, the saved data and the events count from 0, so level 3 is index 2 there. A skip runs
// from the tap through the ad network's screen to the reward, which moves the saved progress at
// once and starts the next level after a delay. Tests that wait for a new start, or for none,
// clear the recorded events first, so that the start made by Play is not counted.
enum class Look { Finished, Current, Plain };

// The strip covers a block of five levels, and the player's stage is (number - 1) % 5: level 8
// gives 7 % 5 = 2, the third stage, level 10 gives the last one, and level 11 opens a new block at
// stage 0.
TEST_F(HudTest, TheStripShowsTheStagesBehindAtAndAfterThePlayersLevel) {
  struct Case {
    int number;  // as the player counts
    std::vector<Look> looks;
  };
  const std::vector<Case> cases = {
      {1, {Look::Current, Look::Plain, Look::Plain, Look::Plain, Look::Plain}},
      {8, {Look::Finished, Look::Finished, Look::Current, Look::Plain, Look::Plain}},
      {10, {Look::Finished, Look::Finished, Look::Finished, Look::Finished, Look::Current}},
      {11, {Look::Current, Look::Plain, Look::Plain, Look::Plain, Look::Plain}},
  };
  // The cases share one bar, so going from level 10 to 11 also shows that the marks of the
  // finished stages are taken off again.
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.number));
    Play(c.number);
    for (size_t i = 0; i < c.looks.size(); ++i) {
      SCOPED_TRACE("stage " + std::to_string(i));
      game::IngameProcess* s = slot(i);
      ASSERT_NE(s, nullptr);
      const bool finished = c.looks[i] == Look::Finished;
      const bool reached = c.looks[i] != Look::Plain;
      EXPECT_EQ(Shown(s->Tick.Get()), finished);
      EXPECT_EQ(Shown(s->circle.Get()), finished);
      EXPECT_EQ(Shown(s->process.Get()), finished);
      EXPECT_EQ(Shown(s->currentLevel.Get()), reached);
      // The border is shared by finished and current stages; the tick, circle and process marks
      // are what tell the two apart.
      EXPECT_EQ(s->imgBorder->sprite == s->finishBorder, reached);
    }
  }
}

TEST_F(HudTest, EachStageShowsTheGoalIconOfItsLevel) {
  Play(8);
  // Index 7 is level 8, whose block runs from level 6 to level 10; entry i of the block belongs to
  // slot i.
  auto block = game::ResourcesControlData::Instance()->GetProcess(7);
  for (size_t i = 0; i < block.size(); ++i) {
    ASSERT_TRUE(block[i]);
    const std::string icon = game::ResourcesControlData::Instance()->GetSprite(block[i]->GetCondition());
    EXPECT_EQ(slot(i)->imgTarget->sprite, icon) << "stage " << i;
    // A goal without an icon must switch the image off, or an empty square would be drawn.
    EXPECT_EQ(slot(i)->imgTarget->enabled(), !icon.empty());
  }
}

TEST_F(HudTest, ABlockCutShortByTheLastLevelLeavesItsMissingStagesPlainAndBlank) {
  auto* data = game::ResourcesControlData::Instance();
  // Set before Play, which fills the strip.
  data->maxLevel = 17;  // levels 16 and 17 in the last block, then nothing
  Play(17);
  EXPECT_TRUE(Shown(slot(0)->Tick.Get()));
  EXPECT_TRUE(Shown(slot(1)->currentLevel.Get()));
  // These stages would be levels 18 to 20, past the last one.
  for (size_t i = 2; i < 5; ++i) {
    EXPECT_FALSE(slot(i)->imgTarget->enabled()) << "no blank square for stage " << i;
    EXPECT_FALSE(Shown(slot(i)->currentLevel.Get()));
    EXPECT_FALSE(Shown(slot(i)->Tick.Get()));
  }
}

TEST_F(HudTest, TheCaptionIsTheTranslatedWordLevelAndTheLevelNumber) {
  Play(8);
  EXPECT_EQ(top()->txtLevel->Displayed(), engine::Localization::Get("Level") + " 8");
  engine::Localization::Set("Level", "Niveau");
  Play(3);
  EXPECT_EQ(top()->txtLevel->Displayed(), "Niveau 3");
}

TEST_F(HudTest, TheSkipButtonIsHiddenOnTheLastLevelOnly) {
  const int max = game::ResourcesControlData::Instance()->MaxLevel();
  // The test plays level max - 1, and the player's numbers start at 1.
  ASSERT_GE(max, 2);
  Play(max - 1);
  EXPECT_TRUE(Shown(bottom()->btnSkip.Get()));
  Play(max);
  EXPECT_EQ(SaverData::Level(), max - 1);
  EXPECT_FALSE(Shown(bottom()->btnSkip.Get()));
  // Even a reward that arrives there skips nowhere.
  bottom()->SkipReward();
  // Longer than the skip delay, so a next level that had been scheduled would have started by now.
  h.Seconds(1);
  EXPECT_EQ(h.manager().CurrentLevel(), max - 1);
}

TEST_F(HudTest, BothBarsHideWhenTheLevelEndsAndComeBackWithTheNextLevel) {
  Play(3);
  EXPECT_TRUE(Shown(top()));
  EXPECT_TRUE(Shown(bottom()));
  // Only the event is sent, with the index of level 3; the level itself is not played to its end.
  game::EventDispatcher::Instance().Dispatch(game::EventKey::EndGame(2, true, false, 0));
  EXPECT_FALSE(Shown(top()));
  EXPECT_FALSE(Shown(bottom()));
  // The level start alone brings them back, with the strip of the new level.
  ASSERT_TRUE(h.LoadLevel(4));
  h.Frames(1);
  EXPECT_TRUE(Shown(top()));
  EXPECT_TRUE(Shown(bottom()));
  EXPECT_EQ(top()->txtLevel->Displayed(), engine::Localization::Get("Level") + " 4");
  // Level 4 is stage 3, so stage 2 is now finished; on level 3 it was the current stage and had no
  // tick.
  EXPECT_TRUE(Shown(slot(2)->Tick.Get()));
}

// The whole skip as the player makes it: tap, watch the video to the end, and half a second after the
// reward the next level starts. The skip itself is credited when the reward comes.
TEST_F(HudTest, AWatchedSkipVideoMovesToTheNextLevelHalfASecondAfterTheReward) {
  // Index 2 is level 3, so the level being played is the newest one and the skip has a frontier to
  // move, from 2 to 3.
  SaverData::SetLevelUnlocked(2);
  Play(3);
  // The fixture's network fills each request after half a second, well within these three seconds.
  ASSERT_GE(h.FramesUntil([] { return game::VellBridge::IsRewardAdsAvaialble(); }, 180), 0);
  h.events().Clear();

  Tap(bottom()->btnSkip.Get());
  auto* net = game::HomeScreen::Registered()->AdNetwork();
  ASSERT_NE(net->Screen(), nullptr) << "the video is on screen";
  // Five seconds leave room for the rewarded video, which the fixture sets to three.
  ASSERT_GE(h.FramesUntil([&] { return SaverData::LevelUnlocked() == 3; }, 60 * 5), 0);
  EXPECT_EQ(SaverData::Level(), 3) << "credited at once";
  EXPECT_EQ(h.manager().CurrentLevel(), 2) << "the level itself waits";
  EXPECT_TRUE(h.events().startNewLevel.empty());

  long frames = h.FramesUntil([&] { return !h.events().startNewLevel.empty(); }, 60);
  // Both the reward and the new start are noticed at frame ends, hence the tolerance of two
  // frames.
  EXPECT_NEAR(frames / 60.0, game::IngameBottomPanel::kSkipDelay, 2.0 / 60);
  ASSERT_EQ(h.events().startNewLevel.size(), 1u);
  EXPECT_EQ(h.events().startNewLevel[0].Level, 3);
  EXPECT_TRUE(sink.Has(game::Tracking::LevelEventName("skip", 2))) << "tracked as a skip of level 3";
  EXPECT_EQ(top()->txtLevel->Displayed(), engine::Localization::Get("Level") + " 4");
}

TEST_F(HudTest, AVideoClosedEarlySkipsNothing) {
  Play(3);
  ASSERT_GE(h.FramesUntil([] { return game::VellBridge::IsRewardAdsAvaialble(); }, 180), 0);
  const int frontier = SaverData::LevelUnlocked();
  Tap(bottom()->btnSkip.Get());
  auto* net = game::HomeScreen::Registered()->AdNetwork();
  ASSERT_NE(net->Screen(), nullptr);
  // One second into a video of three, so the reward is not due yet when the player closes it.
  h.Seconds(1);
  Tap(net->Screen()->closeButton.Get());
  h.Seconds(2);
  EXPECT_EQ(net->Screen(), nullptr);
  EXPECT_EQ(h.manager().CurrentLevel(), 2);
  EXPECT_EQ(SaverData::LevelUnlocked(), frontier);
}

TEST_F(HudTest, LeavingTheLevelBeforeTheSkipLandsKeepsTheSkipButLoadsNothing) {
  SaverData::SetLevelUnlocked(2);
  Play(3);
  h.events().Clear();
  bottom()->SkipReward();
  bottom()->SkipReward();  // a second report of the same video is not a second skip
  EXPECT_EQ(SaverData::LevelUnlocked(), 3);
  // The level goes while the start of the next one is still waiting. That start must then be
  // dropped, while the progress saved with the reward stays.
  h.manager().Clear();
  h.Seconds(1);
  EXPECT_TRUE(h.events().startNewLevel.empty());
  EXPECT_EQ(SaverData::LevelUnlocked(), 3);
  EXPECT_EQ(SaverData::Level(), 3);
}

TEST_F(HudTest, SkippingAnOldLevelLeavesTheFrontierWhereItIs) {
  SaverData::SetLevelUnlocked(9);
  Play(3);
  bottom()->SkipReward();
  h.Seconds(1);
  // The skip goes from index 2 to 3, and the saved frontier of 9 must not drop to 3.
  EXPECT_EQ(h.manager().CurrentLevel(), 3);
  EXPECT_EQ(SaverData::LevelUnlocked(), 9);
}

// The bar that registers first keeps both the instance and the reward receiver: a second one
// neither takes them over when it is created nor clears them when it is destroyed. They are
// released when the first bar itself goes. Each Destroy is followed by a frame so that it has
// taken effect before the checks.
TEST_F(HudTest, TheFirstBarCreatedReceivesTheSkipRewards) {
  engine::GameObject* second = engine::Resources::Instantiate(hudtest::kTemplate, panel->gameObject()->transform().parent()->gameObject());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(game::IngameBottomPanel::instance(), bottom());
  engine::Destroy(second);
  h.Frames(1);
  EXPECT_EQ(game::IngameBottomPanel::instance(), bottom());
  EXPECT_TRUE(game::admanager::HasRewardReceiver(game::admanager::kIngameSkipReward));
  engine::Destroy(panel->gameObject());
  h.Frames(1);
  EXPECT_EQ(game::IngameBottomPanel::instance(), nullptr);
  EXPECT_FALSE(game::admanager::HasRewardReceiver(game::admanager::kIngameSkipReward));
}

TEST_F(HudTest, ReplayStartsTheSameLevelAgain) {
  Play(4);
  h.events().Clear();
  Tap(top()->replayButton.Get());
  ASSERT_GE(h.FramesUntil([&] { return !h.events().startNewLevel.empty(); }, 60), 0);
  EXPECT_EQ(h.events().startNewLevel[0].Level, 3);
  EXPECT_EQ(h.manager().CurrentLevel(), 3);
}

TEST_F(HudTest, HomeIsOfferedOnlyWhenTheHomePanelCanBeShown) {
  // Without the panel manager's link, the button would lead nowhere.
  game::LevelManager::links().showHomePanel = nullptr;
  Play(3);
  EXPECT_FALSE(Shown(top()->homeButton.Get()));
  // Called directly because a hidden button cannot be tapped; with no home panel to show, the
  // level must not be cleared.
  top()->Home();
  EXPECT_NE(h.level(), nullptr) << "the player stays in the level";

  int shown = 0;
  game::LevelManager::links().showHomePanel = [&] { ++shown; };
  // Played again so that the bar decides anew whether to offer the button, now that the link is
  // set.
  Play(3);
  const bool hasHome = engine::Resources::Exists(game::IngameTopPanel::kHomeTemplate);
  EXPECT_EQ(Shown(top()->homeButton.Get()), hasHome);
  if (!hasHome) return;  // the home panel's template is not in this tree: nothing more to leave for

  struct TurnOffSeen {
    int count = 0;
    void On() { ++count; }
  } seen;
  game::EventDispatcher::Instance().AddListener<game::EventKey::TurnOff>(&seen, &TurnOffSeen::On);
  Tap(top()->homeButton.Get());
  // The dispatcher was given the address of a local object, so the listener is removed before that
  // object goes out of scope.
  game::EventDispatcher::Instance().RemoveListener<game::EventKey::TurnOff>(&seen, &TurnOffSeen::On);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(h.level(), nullptr) << "the level is cleared";
}

}  // namespace
