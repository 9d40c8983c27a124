// What the panel manager does when a level starts and ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RawImage.h"
#include "game/level/PullBar.h"
#include "game/ui/NewResultPanel.h"
#include "engine/ui/InputField.h"
#include "game/core/EventDispatcher.h"
#include "game/data/SaverData.h"
#include "game/ui/HackMode.h"
#include "MenuFixture.h"

namespace {

using game::SaverData;
using game::UIManagerSystem;

// Runs every test with a level already in play: SetUp boots the menu, taps the home's start button
// and waits for the level object. A test then ends the level, by Lose() or by pulling the pin,
// lets simulated time pass, and looks at the level object, the front panel and the lock.
class LevelEnd : public uitest::MenuTest {
 protected:
  void SetUp() override {
    uitest::MenuTest::SetUp();
    Tap(home()->startGameButton);
    h.Seconds(0.5);
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests use the
    // running level without checking it again.
    ASSERT_NE(levels()->LevelGo(), nullptr);
  }
  void TearDown() override {
    // The lock is set on the class, not on one manager, so a test that ends while it is held must
    // not pass it on.
    UIManagerSystem::SetIsLock(false);
    uitest::MenuTest::TearDown();
  }
  // Dispatches the result event for the running level instead of playing to a loss; what follows
  // is up to the event's listeners.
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
  // Together with the next test this fixes the boundary: a loss at frontier 2 replays the level,
  // one at frontier 3 brings the result screen.
  SaverData::SetLevelUnlocked(2);
  engine::GameObject* before = levels()->LevelGo();
  const int level = levels()->CurrentLevel();
  Lose();
  // The two waits bracket the delay: the old level must still stand after 0.8 s and be replaced by
  // 1.3 s.
  h.Seconds(0.8);
  EXPECT_EQ(levels()->LevelGo(), before) << "not yet";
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
  // Each entry fails differently: nothing typed, no digits, digits with a tail (a prefix parse
  // would accept 3), and whole numbers below the first level, which is 1.
  for (const char* bad : {"", "abc", "3x", "0", "-2"}) {
    field->text = bad;
    // A fresh capture per input, so the message for one bad entry cannot satisfy the check for the
    // next.
    engine::LogCapture log;
    hack->LoadLevel();
    EXPECT_TRUE(log.Contains("[HackMode]")) << bad;
    EXPECT_EQ(levels()->LevelGo(), running) << bad;
  }
  field->text = "4";
  hack->LoadLevel();
  h.Seconds(0.5);
  // The field counts levels from one and the manager from zero, so typing 4 runs level 3.
  EXPECT_EQ(levels()->CurrentLevel(), 3);
  const int coins = SaverData::Coin();
  hack->AddCoin();
  EXPECT_EQ(SaverData::Coin(), coins + 1000);
}

std::string ShotPath(const std::string& name) {
  const std::string dir = std::string(PT_BINARY_DIR) + "/screenshots/results";
  std::filesystem::create_directories(dir);
  return dir + "/" + name + ".png";
}

// The brightest channel sum over a row of the frame, away from the card (the level shows there).
int BrightestAt(engine::Renderer& r, int y) {
  auto px = r.ReadPixels();
  int best = 0;
  for (int x = 0; x < r.Width(); ++x) {
    // Rows lie one after another with four bytes to a pixel; the first three are summed, giving 0
    // to 765, and the fourth is ignored.
    const uint8_t* p = &px[(size_t(y) * size_t(r.Width()) + size_t(x)) * 4];
    best = std::max(best, p[0] + p[1] + p[2]);
  }
  return best;
}

TEST_F(LevelEnd, AWonLevelsResultAnimatesInOverTheDimmedLevel) {
  levels()->alreadyShowVideo = true;  // no interstitial over the picture
  auto pins = h.engine().FindObjectsOfType<game::PullBar>();
  ASSERT_FALSE(pins.empty());
  // The middle of the pin's shaft (the collider of the pin itself, not its knob).
  auto* shaft = pins[0]->GetComponent<engine::Collider2D>();
  ASSERT_NE(shaft, nullptr);
  const engine::Vec2 mid = shaft->bounds().center();
  const engine::Vec2 screen = engine::Camera::main()->WorldToScreenPoint({mid.x, mid.y, 0});
  // Input takes screen positions, hence the conversion from world space above. The frame between
  // press and release lets the game see them as two events.
  engine::Input::Inject({engine::PointerInput::Kind::Down, 0, screen});
  h.Frames(1);
  engine::Input::Inject({engine::PointerInput::Kind::Up, 0, screen});
  ASSERT_GE(h.FramesUntil([&] { return ui()->Front() && ui()->Front()->TypeName() == "NewResultPanel"; }, 60 * 20), 0)
      << "level 1 is won by its one pin";
  auto* result = ui()->GetPanel<game::NewResultPanel>();
  ASSERT_NE(result, nullptr);
  h.Frames(12);  // the card is still popping in, the stars not yet
  EXPECT_TRUE(h.Screenshot(ShotPath("win_animating")));
  engine::RawImage* backdrop = result->backdrop.Get();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_TRUE(backdrop->gameObject()->activeInHierarchy()) << "the level is kept behind the card";
  EXPECT_NE(backdrop->texture, nullptr);
  ASSERT_EQ(result->stars.size(), 3u);
  EXPECT_LT(result->stars[2]->transform().localScale().x, 0.5f) << "the last star is still to come";

  h.Seconds(1.5);
  EXPECT_TRUE(h.Screenshot(ShotPath("win_in")));
  for (auto& star : result->stars) EXPECT_FLOAT_EQ(star->transform().localScale().x, 1.0f);
  // Below the card the level's floor reads through the dim; without the picture of it that strip is the
  // dim over an empty screen.
  engine::Renderer& r = *engine::RenderSystem::Get()->renderer();
  // Multiplying first keeps the integer division from giving zero: 960 * 86 / 100 is row 825.
  const int y = r.Height() * 86 / 100;
  const int withLevel = BrightestAt(r, y);
  // Only the backdrop changes between the two readings, so the difference in brightness is its
  // doing. A frame has to be drawn before the pixels are read again.
  backdrop->gameObject()->SetActive(false);
  h.Frames(1);
  const int without = BrightestAt(r, y);
  backdrop->gameObject()->SetActive(true);
  EXPECT_GT(withLevel, without + 40) << withLevel << " vs " << without;
}

TEST_F(LevelEnd, ALostLevelsResultHasItsOwnLookWithoutSunbeams) {
  levels()->alreadyShowVideo = true;  // no interstitial over the picture
  // At a lower frontier the loss could replay the level and never reach the result screen.
  SaverData::SetLevelUnlocked(3);
  Lose();
  ASSERT_GE(h.FramesUntil([&] { return ui()->Front() && ui()->Front()->TypeName() == "NewResultPanel"; }, 120), 0);
  h.Seconds(1.0);
  EXPECT_TRUE(h.Screenshot(ShotPath("lose_in")));
  auto* result = ui()->GetPanel<game::NewResultPanel>();
  ASSERT_NE(result, nullptr);
  engine::Transform* group = result->transform().Find("Lose/Card/IconDeadGroup");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Find("Rays"), nullptr) << "no sunbeams over a loss";
  EXPECT_NE(group->Find("Cloud"), nullptr);
  EXPECT_NE(result->transform().Find("Win/Card/IconGroup/Rays"), nullptr) << "the win keeps them";
}

}  // namespace
