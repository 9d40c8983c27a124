// The bar in the real game scene: the panel manager shows it when a level starts from the home, and its
// home button brings the player back to the home panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/SaverData.h"
#include "game/level/LevelManager.h"
#include "game/ui/IngamePanel.h"
#include "game/ui/IngameTopPanel.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"
#include "support/GameHarness.h"

namespace {

// Drives the game from start-up to the home panel, into a level and back again, telling where the
// player is by the type name of the front panel. FrontName looks the manager up afresh on each
// call and gives an empty string while there is no manager or no front panel, so a wait can poll
// it from the first frame. The steps depend on their order, as each wait confirms the panel that
// the next step acts on.
game::UIManagerSystem* Manager(pttest::GameHarness& h) {
  return h.engine().FindObjectOfType<game::UIManagerSystem>(true);
}

std::string FrontName(pttest::GameHarness& h) {
  game::UIManagerSystem* ui = Manager(h);
  game::Panel* p = ui ? ui->Front() : nullptr;
  return p ? p->TypeName() : "";
}

TEST(GameSceneBar, ALevelStartedFromHomeShowsTheBarAndItsHomeButtonLeadsBack) {
  pttest::GameHarness h;
  ASSERT_TRUE(h.ok()) << h.error();
  ASSERT_GE(h.FramesUntil([&] { return FrontName(h) == "HomePanel"; }, 60 * 20), 0) << "the home after the logo";

  // The level index counts from zero: the caption expected below reads 1, so the unlocked level
  // here must be 0.
  game::LevelManager::Instance()->LoadLevel(game::SaverData::LevelUnlocked(), false, false);
  ASSERT_GE(h.FramesUntil([&] { return FrontName(h) == "IngamePanel"; }, 60), 0);
  h.Frames(2);
  auto* bar = dynamic_cast<game::IngamePanel*>(Manager(h)->Front());
  ASSERT_NE(bar, nullptr);
  game::IngameTopPanel* top = bar->topPanel.Get();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->txtLevel->Displayed(), engine::Localization::Get("Level") + " 1");
  EXPECT_TRUE(h.Screenshot(std::string(PT_BINARY_DIR) + "/hud_game_level1.png"));

  game::RippleButton* home = top->homeButton.Get();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(home->gameObject()->activeInHierarchy()) << "the home panel exists, so the way back is offered";
  const engine::Vec2 at = home->gameObject()->GetComponent<engine::RectTransform>()->ScreenCenter();
  // Down and up go in a frame apart, at one point, so that the button sees a press and then its
  // release.
  engine::Input::Inject({engine::PointerInput::Kind::Down, 0, at});
  h.Frames(1);
  engine::Input::Inject({engine::PointerInput::Kind::Up, 0, at});
  ASSERT_GE(h.FramesUntil([&] { return FrontName(h) == "HomePanel"; }, 120), 0);
  EXPECT_EQ(game::LevelManager::Instance()->curLvlGO.Get(), nullptr) << "the level is gone";
  EXPECT_FALSE(bar->gameObject()->activeInHierarchy());
}

}  // namespace
