// The menu button: press animation, the global lock, and one-shot buttons.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/RippleButton.h"
#include "MenuFixture.h"

namespace {

using game::RippleButton;
using game::UIManagerSystem;

// Fixture with one 300 by 150 button on a canvas of its own, built after the menus are hidden. Its
// listener adds to `clicks`, so each test drives the pointer and then reads that count.
class Ripple : public uitest::MenuTest {
 protected:
  void SetUp() override {
    uitest::MenuTest::SetUp();
    ui()->HideAll();
    engine::GameObject* canvas = engine::GameObject::Create("TestCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 50;
    canvas->AddComponent<engine::RectTransform>();
    engine::GameObject* go = engine::GameObject::Create("Button", canvas);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->sizeDelta = {300, 150};
    go->AddComponent<engine::Image>();
    button = go->AddComponent<RippleButton>();
    button->AddListener([this] { ++clicks; });
    h.Frames(2);
  }
  void TearDown() override {
    // The lock is set through a static call and is not tied to this button, so it is released here
    // whatever state a test left it in.
    UIManagerSystem::SetIsLock(false);
    uitest::MenuTest::TearDown();
  }
  RippleButton* button = nullptr;
  int clicks = 0;
};

TEST_F(Ripple, GrowsWhilePressedAndSnapsBackOnRelease) {
  auto at = button->GetComponent<engine::RectTransform>()->ScreenCenter();
  engine::Input::Inject({engine::PointerInput::Kind::Down, 0, at});
  h.Seconds(0.3);
  EXPECT_NEAR(button->transform().localScale().x, 1.2f, 1e-3);
  engine::Input::Inject({engine::PointerInput::Kind::Up, 0, at});
  // A single frame after the release must both bring the scale back to exactly 1.0 and deliver the
  // click; a gradual shrink would fail here.
  h.Frames(1);
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Ripple, NoClickWhileLockedOrNotInteractable) {
  UIManagerSystem::SetIsLock(true);
  Tap(button->gameObject());
  EXPECT_EQ(clicks, 0);
  // The lock is lifted before `interactable` is cleared, so each block is tested alone. The last
  // tap, with neither in force, shows that the earlier zeros came from them.
  UIManagerSystem::SetIsLock(false);
  button->interactable = false;
  Tap(button->gameObject());
  EXPECT_EQ(clicks, 0);
  button->interactable = true;
  Tap(button->gameObject());
  EXPECT_EQ(clicks, 1);
}

TEST_F(Ripple, AOneShotButtonActsOncePerEnabling) {
  button->invokeOnce = true;
  Tap(button->gameObject());
  Tap(button->gameObject());
  EXPECT_EQ(clicks, 1);
  // Switching the object off and on arms the button again. The two taps that follow add one click,
  // not two, which takes the count from 1 to 2.
  button->gameObject()->SetActive(false);
  button->gameObject()->SetActive(true);
  h.Frames(1);
  Tap(button->gameObject());
  Tap(button->gameObject());
  EXPECT_EQ(clicks, 2);
}

}  // namespace
