// The bar in the real game scene: the panel manager shows it when a level starts from the home, and its
// home button brings the player back to the home panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/characters/hero/HeroBase.h"
#include "game/characters/princess/PrincessBase.h"
#include "game/data/SaverData.h"
#include "game/level/PullBar.h"
#include "game/ui/IngameBottomPanel.h"
#include "game/level/LevelManager.h"
#include "game/ui/IngamePanel.h"
#include "game/ui/IngameTopPanel.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"
#include "support/GameHarness.h"

namespace {

// Looked up again on each call instead of being kept, since the tests begin polling at start-up,
// before the home is there. The result may be null.
game::UIManagerSystem* Manager(pttest::GameHarness& h) {
  return h.engine().FindObjectOfType<game::UIManagerSystem>(true);
}

// Gives an empty string while there is no manager or no front panel, so it can be polled from the
// first frame without a null check. Both tests steer by it, waiting for "HomePanel" before loading
// a level and for "IngamePanel" before touching the bar.
std::string FrontName(pttest::GameHarness& h) {
  game::UIManagerSystem* ui = Manager(h);
  game::Panel* p = ui ? ui->Front() : nullptr;
  return p ? p->TypeName() : "";
}

TEST(GameSceneBar, ALevelStartedFromHomeShowsTheBarAndItsHomeButtonLeadsBack) {
  pttest::GameHarness h;
  ASSERT_TRUE(h.ok()) << h.error();
  // Allows up to 1200 frames for start-up; FramesUntil gives a negative number when the condition
  // is never met.
  ASSERT_GE(h.FramesUntil([&] { return FrontName(h) == "HomePanel"; }, 60 * 20), 0) << "the home after the logo";

  game::LevelManager::Instance()->LoadLevel(game::SaverData::LevelUnlocked(), false, false);
  ASSERT_GE(h.FramesUntil([&] { return FrontName(h) == "IngamePanel"; }, 60), 0);
  h.Frames(2);
  auto* bar = dynamic_cast<game::IngamePanel*>(Manager(h)->Front());
  ASSERT_NE(bar, nullptr);
  game::IngameTopPanel* top = bar->topPanel.Get();
  ASSERT_NE(top, nullptr);
  // The word comes from the same localization table as the label, so the check does not depend on
  // the language in use.
  EXPECT_EQ(top->txtLevel->Displayed(), engine::Localization::Get("Level") + " 1");
  EXPECT_TRUE(h.Screenshot(std::string(PT_BINARY_DIR) + "/hud_game_level1.png"));

  game::RippleButton* home = top->homeButton.Get();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(home->gameObject()->activeInHierarchy()) << "the home panel exists, so the way back is offered";
  // Input takes screen coordinates, so the centre is read from the laid-out rectangle. The two
  // frames run earlier give the bar time for that layout.
  const engine::Vec2 at = home->gameObject()->GetComponent<engine::RectTransform>()->ScreenCenter();
  engine::Input::Inject({engine::PointerInput::Kind::Down, 0, at});
  h.Frames(1);
  engine::Input::Inject({engine::PointerInput::Kind::Up, 0, at});
  ASSERT_GE(h.FramesUntil([&] { return FrontName(h) == "HomePanel"; }, 120), 0);
  // The handle is read through Get, which must give null once the level object is destroyed. The
  // bar, by contrast, is still dereferenced on the next line: it is expected to be inactive but
  // alive.
  EXPECT_EQ(game::LevelManager::Instance()->curLvlGO.Get(), nullptr) << "the level is gone";
  EXPECT_FALSE(bar->gameObject()->activeInHierarchy());
}

TEST(GameSceneBar, ALandscapeWindowShowsTheWholeLevelAndTheBarsStayOffThePins) {
  pttest::GameHarness h("", 800, 600);
  ASSERT_TRUE(h.ok()) << h.error();
  ASSERT_GE(h.FramesUntil([&] { return FrontName(h) == "HomePanel"; }, 60 * 20), 0);
  game::LevelManager::Instance()->LoadLevel(game::SaverData::LevelUnlocked(), false, false);
  ASSERT_GE(h.FramesUntil([&] { return FrontName(h) == "IngamePanel"; }, 60), 0);
  h.Frames(30);
  EXPECT_TRUE(h.Screenshot(std::string(PT_BINARY_DIR) + "/hud_game_800x600.png"));

  const engine::Rect view = engine::RenderSystem::Get()->ViewRect();
  // The view is held to 9:16 of the window height: 600 * 9 / 16 = 337.5, rounded to 338. The rest
  // of the 800 pixels lies outside the view.
  ASSERT_EQ(view.w, 338);
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  // Projects a world point and tests it against the view rectangle, edges included. Testing
  // against the window would be too weak, as a point beside the 338-pixel view could still lie
  // within the 800.
  auto onView = [&](engine::Vec2 world) {
    engine::Vec2 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    return s.x >= view.x && s.x <= view.x + view.w && s.y >= view.y && s.y <= view.y + view.h;
  };
  auto* hero = h.engine().FindObjectOfType<game::HeroBase>();
  auto* princess = h.engine().FindObjectOfType<game::PrincessBase>();
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(princess, nullptr);
  const engine::Vec3 hp = hero->transform().position(), pp = princess->transform().position();
  EXPECT_TRUE(onView({hp.x, hp.y})) << "hero";
  EXPECT_TRUE(onView({pp.x, pp.y})) << "princess";
  EXPECT_TRUE(onView({hp.x, hp.y - 1})) << "the floor under the hero";

  auto* bottom = dynamic_cast<game::IngamePanel*>(Manager(h)->Front())->bottomPanel.Get();
  ASSERT_NE(bottom, nullptr);
  ASSERT_NE(bottom->btnSkip.Get(), nullptr);
  engine::Vec2 c[4];
  bottom->btnSkip->gameObject()->GetComponent<engine::RectTransform>()->ScreenCorners(c);
  EXPECT_GE(c[0].x, view.x) << "the UI lays out in the view too";
  EXPECT_LE(c[1].x, view.x + view.w);
  auto pins = h.engine().FindObjectsOfType<game::PullBar>();
  // Without a pin the loop below would check nothing and the test would pass.
  ASSERT_FALSE(pins.empty());
  for (game::PullBar* pin : pins)
    for (auto* col : pin->gameObject()->GetComponentsInChildren<engine::Collider2D>()) {
      engine::Bounds2D b = col->bounds();
      // World y grows upwards and screen y downwards, so the top left corner on screen comes from
      // min.x with max.y, and the bottom right from max.x with min.y.
      engine::Vec2 a = cam->WorldToScreenPoint({b.min.x, b.max.y, 0}), z = cam->WorldToScreenPoint({b.max.x, b.min.y, 0});
      // The boxes overlap only if they do so on both axes. The comparisons are strict, so a pin
      // that begins at x = 60 beside a button that ends at x = 60 does not count as covered.
      const bool overlaps = a.x < c[1].x && z.x > c[0].x && a.y < c[2].y && z.y > c[0].y;
      EXPECT_FALSE(overlaps) << "Skip covers pin " << pin->gameObject()->name();
    }
}

}  // namespace
