// The back key (Escape, a phone's back button) in the menus and in a level, and one popup at a time.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/core/EventKey.h"
#include "game/data/SaverData.h"
#include "game/ui/BonusLifePopup.h"
#include "game/ui/CoinShopPanel.h"
#include "game/ui/IngamePanel.h"
#include "game/ui/NewResultPanel.h"
#include "game/ui/PopupQueue.h"
#include "MenuFixture.h"

namespace {

using game::PopupQueue;
using game::ShowType;

// Sends back presses through the engine's input into a running menu scene and judges the result by
// the panel in front, the objects still active and whether a level is loaded. Each test starts
// with the home panel shown, then stacks popups on it, loads a level or registers plain objects
// with PopupQueue. A press can end at an object marked open in that queue or at the front panel of
// the UI manager, so the tests cover both and the order between them.
class BackKey : public uitest::MenuTest {
 protected:
  void SetUp() override {
    uitest::MenuTest::SetUp();
    ASSERT_NE(home(), nullptr);
    ui()->Show<game::HomePanel>();
    h.Seconds(0.3);
  }
  // Two frames run after the injected key, so callers can check the outcome as soon as this
  // returns.
  void PressBack() {
    engine::Input::InjectBack();
    h.Frames(2);
  }
  // Gives an empty name when no panel is in front, so a comparison fails cleanly instead of
  // reading through null.
  std::string Front() { return ui()->Front() ? ui()->Front()->TypeName() : ""; }
  static bool Up(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
};

TEST_F(BackKey, OnTheHomeItDoesNothing) {
  for (int i = 0; i < 3; ++i) PressBack();
  EXPECT_EQ(Front(), "HomePanel");
  EXPECT_TRUE(Up(home()));
  EXPECT_FALSE(PopupQueue::Busy()) << "no question pops up";
  EXPECT_EQ(levels()->LevelGo(), nullptr);
}

TEST_F(BackKey, ClosesThePopupOnTopAndTheHomeComesBack) {
  game::SaverData::SetHeart(2);
  // KeepCurrent leaves the panel below in place, so the stack is home, lives, shop, and each press
  // takes one off the top.
  auto* lives = ui()->Show<game::BonusLifePopup>({}, ShowType::KeepCurrent);
  auto* shop = ui()->Show<game::CoinShopPanel>({}, ShowType::KeepCurrent);
  ASSERT_NE(lives, nullptr);
  ASSERT_NE(shop, nullptr);
  h.Seconds(0.3);
  PressBack();
  EXPECT_FALSE(Up(shop));
  EXPECT_EQ(Front(), "BonusLifePopup") << "one step at a time";
  PressBack();
  EXPECT_FALSE(Up(lives));
  EXPECT_EQ(Front(), "HomePanel");
  EXPECT_TRUE(Up(home()));
}

TEST_F(BackKey, APopupOfAnotherCanvasClosesItselfFirst) {
  auto* lives = ui()->Show<game::BonusLifePopup>({}, ShowType::KeepCurrent);
  ASSERT_NE(lives, nullptr);
  engine::GameObject* sats = engine::GameObject::Create("SatsLikePanel");
  int closed = 0;
  // The callback is what a back press runs for this object. It switches the object off, which ends
  // its turn in the queue, so the second press reaches the lives popup and closed stays at 1.
  PopupQueue::MarkOpen(sats, [&] {
    ++closed;
    sats->SetActive(false);
  });
  PressBack();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(Up(lives)) << "the panel under it stays";
  PressBack();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Up(lives));
}

TEST_F(BackKey, TheResultGoesHomeAndALevelKeepsPlaying) {
  game::LevelManager* lm = levels();
  ASSERT_NE(lm, nullptr);
  lm->LoadLevel(0, false, true);
  h.Seconds(0.5);
  ASSERT_EQ(Front(), "IngamePanel");
  PressBack();
  EXPECT_EQ(Front(), "IngamePanel") << "the in-level bar is not a popup";
  EXPECT_NE(lm->LevelGo(), nullptr);

  // The result is raised directly, without playing the level to its end. The last press has to
  // bring the home back and also leave no level loaded.
  ui()->ShowResult(game::EventKey::ShowResult(0, false, false, 0, false));
  h.Seconds(0.5);
  ASSERT_EQ(Front(), "NewResultPanel");
  game::UIManagerSystem::SetIsLock(true);
  PressBack();
  EXPECT_EQ(Front(), "NewResultPanel") << "nothing acts while the menus are locked";
  game::UIManagerSystem::SetIsLock(false);
  PressBack();
  EXPECT_EQ(Front(), "HomePanel");
  EXPECT_EQ(lm->LevelGo(), nullptr);
}

// One popup at a time, with plain objects standing for popups.
TEST_F(BackKey, PopupsThatComeUpOnTheirOwnWaitTheirTurnInOrder) {
  engine::GameObject* first = engine::GameObject::Create("First");
  std::vector<engine::GameObject*> opened;
  // The returned function may run frames later, so name, a parameter of the outer lambda, is
  // captured by value, while opened lives until the test ends. Each opener marks its own object
  // open; that is what makes B wait for A.
  auto opener = [&](const char* name) {
    return [&, name] {
      engine::GameObject* go = engine::GameObject::Create(name);
      PopupQueue::MarkOpen(go);
      opened.push_back(go);
    };
  };
  PopupQueue::MarkOpen(first);
  EXPECT_FALSE(PopupQueue::Request(opener("A")));
  EXPECT_FALSE(PopupQueue::Request(opener("B")));
  h.Frames(3);
  EXPECT_TRUE(opened.empty()) << "the first is still open";

  // Hidden by a parent for a moment (a level being played) is still open.
  engine::GameObject* parent = engine::GameObject::Create("Canvas");
  // With the parent off, first is inactive in the hierarchy but keeps its own active flag, and
  // that flag decides whether A may open.
  first->transform().SetParent(&parent->transform());
  parent->SetActive(false);
  h.Frames(3);
  EXPECT_TRUE(opened.empty());
  parent->SetActive(true);

  first->SetActive(false);
  h.Frames(1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->name(), "A");
  h.Frames(3);
  EXPECT_EQ(opened.size(), 1u) << "B waits for A";
  // Destroying a popup ends its turn just as switching it off does.
  engine::Destroy(opened[0]);
  h.Frames(2);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1]->name(), "B");
  EXPECT_EQ(PopupQueue::Waiting(), 0u);

  opened[1]->SetActive(false);
  // No frame has run since B was switched off, so Request itself must notice that nothing is open
  // and run the opener within the call.
  EXPECT_TRUE(PopupQueue::Request(opener("C"))) << "nothing open: at once";
  EXPECT_EQ(opened.size(), 3u);
}

}  // namespace
