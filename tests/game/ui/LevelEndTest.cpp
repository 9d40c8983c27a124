// What the panel manager does when a level starts and ends.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "game/core/EventDispatcher.h"
#include "game/data/SaverData.h"
#include "game/ui/HackMode.h"
#include "MenuFixture.h"

namespace {

using game::SaverData;
using game::UIManagerSystem;

// Starts a level from the home panel, reports a result for it and checks what the player sees
// next. SetUp taps play and requires a running level, Lose sends a result event, and the tests
// then advance simulated time and look at the level object, the front panel and the menu lock. The
// saved level record decides which way a loss goes: a quick replay or the result screen. The last
// test leaves results aside and loads levels through the developer panel.
class LevelEnd : public uitest::MenuTest {
 protected:
  void SetUp() override {
    uitest::MenuTest::SetUp();
    Tap(home()->startGameButton);
    h.Seconds(0.5);
    ASSERT_NE(levels()->LevelGo(), nullptr);
  }
  void TearDown() override {
    // The lock is static and would outlive this test if an assertion ended it while the menu was
    // still locked.
    UIManagerSystem::SetIsLock(false);
    uitest::MenuTest::TearDown();
  }
  void Lose() {
    game::EventDispatcher::Instance().Dispatch(
        game::EventKey::ShowResult(levels()->CurrentLevel(), false, false, 0, false));
  }
};

TEST_F(LevelEnd, ALevelStartBringsUpTheInLevelBarWhenItExists) {
  if (!ui()->HasTemplate("IngamePanel")) GTEST_SKIP() << "no in-level bar template";
  ASSERT_NE(ui()->Front(), nullptr);
  EXPECT_EQ(ui()->Front()->TypeName(), "IngamePanel");
}

TEST_F(LevelEnd, AnEarlyLossReplaysAfterASecondWithNoResultScreen) {
  // Record 2 still gets the quick replay, and record 3 in the next test gets the result screen.
  // The level is already running, so this changes the record and not the level being played.
  SaverData::SetLevelUnlocked(2);
  engine::GameObject* before = levels()->LevelGo();
  const int level = levels()->CurrentLevel();
  Lose();
  h.Seconds(0.8);
  EXPECT_EQ(levels()->LevelGo(), before) << "not yet";
  // That makes 1.3 seconds since the loss, so the replay has to come between 0.8 and 1.3 seconds.
  h.Seconds(0.5);
  EXPECT_NE(levels()->LevelGo(), nullptr);
  EXPECT_NE(levels()->LevelGo(), before);
  EXPECT_EQ(levels()->CurrentLevel(), level);
  EXPECT_FALSE(UIManagerSystem::IsLock());
  ASSERT_NE(ui()->Front(), nullptr);
  EXPECT_NE(ui()->Front()->TypeName(), "NewResultPanel");
}

TEST_F(LevelEnd, ALaterLossClearsTheLevelAndShowsTheResultScreen) {
  SaverData::SetLevelUnlocked(3);
  Lose();
  // The interstitial check runs its action after a short delay (no advertisement is due here).
  h.Seconds(1.0);
  EXPECT_EQ(levels()->LevelGo(), nullptr);
  ASSERT_NE(ui()->Front(), nullptr);
  if (ui()->HasTemplate("NewResultPanel")) {
    EXPECT_EQ(ui()->Front()->TypeName(), "NewResultPanel");
  } else {
    // Nothing would lift the lock: the player is taken home instead.
    EXPECT_FALSE(UIManagerSystem::IsLock());
    EXPECT_EQ(ui()->Front(), home());
  }
}

TEST_F(LevelEnd, TheDeveloperPanelLoadsOnlyAWholeLevelNumber) {
  engine::GameObject* go = engine::GameObject::Create("Hack");
  auto* hack = go->AddComponent<game::HackMode>();
  auto* field = go->AddComponent<engine::InputField>();
  hack->input = field;
  engine::GameObject* running = levels()->LevelGo();
  for (const char* bad : {"", "abc", "3x", "0", "-2"}) {
    field->text = bad;
    // A new capture for each input, so that a message logged for an earlier one cannot satisfy the
    // check.
    engine::LogCapture log;
    hack->LoadLevel();
    EXPECT_TRUE(log.Contains("[HackMode]")) << bad;
    EXPECT_EQ(levels()->LevelGo(), running) << bad;
  }
  field->text = "4";
  hack->LoadLevel();
  h.Seconds(0.5);
  // The typed number counts from 1 and the running level from 0, so "4" gives 3.
  EXPECT_EQ(levels()->CurrentLevel(), 3);
  const int coins = SaverData::Coin();
  hack->AddCoin();
  EXPECT_EQ(SaverData::Coin(), coins + 1000);
}

}  // namespace
