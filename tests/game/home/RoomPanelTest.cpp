// The rooms panel over the home, driven by the player's pointer: opening it, tapping a slot, buying a
// skin with coins or videos, previews, and the views reused from one slot to the next.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../ui/MenuFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/ads/HomeScreen.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "game/ads/SimulatedAdScreen.h"
#include "game/ads/admanager.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/RoomsDecorationData.h"
#include "game/data/SaverData.h"
#include "game/data/SkinDecorationInfo.h"
#include "game/home/DecorationController.h"
#include "game/home/ItemDecorationShower.h"
#include "game/home/RoomController.h"
#include "game/home/RoomManager.h"
#include "game/home/RoomPanel.h"
#include "game/ui/CurrencyInfor.h"

namespace {

using game::DecorationController;
using game::ItemDecorationShower;
using game::RoomManager;
using game::RoomPanel;
using game::SaverData;

// Each test begins with the home at level 47 and the rooms panel already open, then acts through
// pointer events and reads the result from three places: the widgets, the RoomManager statics and
// SaverData. Rooms, slots and skins are addressed by index, and a saved skin index of -1 means
// that nothing is placed. Animations run on harness time, so a helper that starts one also lets it
// finish before it returns.
class RoomsPanel : public uitest::MenuTest {
 protected:
  void SetUp() override {
    uitest::MenuTest::SetUp();
    ASSERT_NE(RoomManager::Existing(), nullptr);
    // The level is stored before the home panel is shown again, so that showing it works from 47.
    // The rooms button asserted below has to be active or the tap that opens the panel has no
    // target.
    SaverData::SetLevelUnlocked(47);
    ui()->Show<game::HomePanel>({}, game::ShowType::DissmissCurrent);
    h.Seconds(0.7);
    ASSERT_TRUE(home()->buttonRoomShop->gameObject()->activeInHierarchy()) << "the rooms button is back";
    Tap(home()->buttonRoomShop);
    h.Seconds(0.7);
    panel = ui()->GetPanel<RoomPanel>();
    ASSERT_NE(panel, nullptr);
  }
  void TearDown() override {
    // Runs before the base teardown, in the reverse order of SetUp, so the shared room state is
    // dropped before the rest of the fixture goes.
    RoomManager::ResetShared();
    uitest::MenuTest::TearDown();
  }
  RoomManager* rooms() { return RoomManager::Existing(); }
  DecorationController* slot(int r, int d) { return rooms()->Room(r)->Decoration(d); }
  const game::SkinDecorationInfo* skin(int r, int d, int s) {
    return game::ResourcesControlData::Instance()->RoomData().GetSkinInfo(r, d, s);
  }
  // A press and release on the slot's picture, where the player sees it.
  void TapSlot(int r, int d) {
    // Worked out anew on each call, because the same slot lands on another screen point once the
    // rooms have been scaled or moved. The slot has to be in view for the tap to reach it.
    const engine::Vec2 at = engine::Camera::main()->WorldToScreenPoint(slot(r, d)->transform().position());
    engine::Input::Inject({engine::PointerInput::Kind::Down, 0, at});
    // The press gets a frame of its own before the release. The longer wait after the release
    // covers the zoom and the sliding sheet, so callers can check the settled state at once.
    h.Frames(1);
    engine::Input::Inject({engine::PointerInput::Kind::Up, 0, at});
    h.Seconds(0.7);
  }
  bool SheetOpen() { return panel->showDecoSkin; }
  game::SimulatedAdScreen* adScreen() {
    auto* adapter = game::HomeScreen::Registered();
    // Null when no adapter is registered or when it has no network yet, so callers must test the
    // result.
    return adapter && adapter->AdNetwork() ? adapter->AdNetwork()->Screen() : nullptr;
  }
  // The player closes the video once it has paid.
  void CloseVideo() {
    // With no screen or no close button this skips the tap without failing, and still waits the
    // second. A test that needs proof of the video has to check the reward itself.
    if (game::SimulatedAdScreen* screen = adScreen(); screen && screen->closeButton) h.TapWidget(screen->closeButton.Get());
    h.Seconds(1);
  }
  ItemDecorationShower* view(int i) { return panel->View(i); }
  // A null object counts as hidden, and so does an active object under an inactive parent.
  bool Shown(engine::GameObject* go) { return go && go->activeInHierarchy(); }

  RoomPanel* panel = nullptr;
};

TEST_F(RoomsPanel, OpeningFreesTheHomeAndClosingRecentresIt) {
  EXPECT_TRUE(RoomManager::OnShop());
  EXPECT_FALSE(RoomManager::IsLockOnOneDecoration());
  EXPECT_NEAR(rooms()->currentScale(), 1.3f, 1e-4);
  EXPECT_FALSE(Shown(home()->gameObject()));
  Tap(panel->back);
  h.Seconds(0.7);
  EXPECT_FALSE(RoomManager::OnShop());
  // Back to scale 1 from the 1.3 that the open panel uses; the tolerance allows for float rounding
  // at the end of the animation.
  EXPECT_NEAR(rooms()->currentScale(), 1, 1e-4);
  EXPECT_TRUE(Shown(home()->gameObject()));
  EXPECT_EQ(SaverData::StepTutorial(), 6);
}

TEST_F(RoomsPanel, TappingAnOpenSlotZoomsOnItAndListsItsSkins) {
  TapSlot(1, 0);
  ASSERT_TRUE(SheetOpen());
  EXPECT_TRUE(RoomManager::IsLockOnOneDecoration());
  EXPECT_NEAR(rooms()->currentScale(), 3, 1e-4);
  EXPECT_TRUE(Shown(panel->cancelAim->gameObject()));
  // One index serves both sides: view i must present skin i of the slot, which the coin price
  // confirms.
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(view(i), nullptr);
    EXPECT_TRUE(Shown(view(i)->gameObject()));
    EXPECT_EQ(view(i)->txtCoin->text, std::to_string(skin(1, 0, i)->CostCoin()));
    // A video price of 0 means the skin is sold for coins alone, so both the video button and the
    // word between the two prices must be hidden. With a price of 3 and nothing watched, the label
    // reads "0/3".
    const int video = skin(1, 0, i)->CostVideo();
    EXPECT_EQ(Shown(view(i)->btnVideo->gameObject()), video > 0) << i;
    EXPECT_EQ(Shown(view(i)->orText.Get()), video > 0) << i;
    if (video > 0) {
      EXPECT_EQ(view(i)->txtVideo->text, "0/" + std::to_string(video));
    }
  }
  // The second close button only closes the sheet.
  Tap(panel->cancelAim);
  h.Seconds(0.7);
  EXPECT_FALSE(SheetOpen());
  EXPECT_TRUE(RoomManager::OnShop());
  EXPECT_FALSE(RoomManager::IsLockOnOneDecoration());
  EXPECT_NEAR(rooms()->currentScale(), 1.3f, 1e-4);
}

TEST_F(RoomsPanel, CoinsBuyTheSkinOnlyWhenThereAreEnough) {
  const int cost = skin(1, 0, 0)->CostCoin();
  ASSERT_GT(cost, 0);
  TapSlot(1, 0);
  // One coin short is the nearest refusal: the coins, the saved slot and the open sheet must all
  // stay as they were. The exact price is then the smallest sum that buys, and it leaves 0.
  SaverData::SetCoin(cost - 1);
  Tap(view(0)->btnCoin);
  EXPECT_EQ(SaverData::Coin(), cost - 1);
  EXPECT_EQ(SaverData::GetRoomData(1).GetDecoration(0).idS, -1);
  EXPECT_TRUE(SheetOpen());

  SaverData::SetCoin(cost);
  Tap(view(0)->btnCoin);
  EXPECT_EQ(SaverData::Coin(), 0);
  EXPECT_EQ(SaverData::GetRoomData(1).GetDecoration(0).idS, 0);
  EXPECT_FALSE(SheetOpen());
  SaverData::LoadPlayerInfo();  // what a restart would read
  EXPECT_EQ(SaverData::Coin(), 0);
  EXPECT_EQ(SaverData::GetRoomData(1).GetDecoration(0).idS, 0);
  // A second tap while the sheet slides down pays nothing more.
  SaverData::SetCoin(cost);
  // Calls the purchase directly instead of tapping, since the sheet is already on its way down.
  // Slot 0 must keep skin 0 and the refilled coins must stay untouched.
  view(1)->BuyItem(1, 0, 1, skin(1, 0, 1)->CostCoin());
  EXPECT_EQ(SaverData::Coin(), cost);
  EXPECT_EQ(SaverData::GetRoomData(1).GetDecoration(0).idS, 0);
  h.Seconds(0.7);
  // A red channel of 1 belongs to a slot that displays a skin; an empty slot shows its outline
  // with 0, as the preview test checks.
  EXPECT_EQ(slot(1, 0)->renderer->color.r, 1);
  EXPECT_TRUE(Shown(slot(1, 0)->par.Get())) << "the sparkle plays on the new skin";
}

TEST_F(RoomsPanel, TheCoinCounterFollowsAPurchase) {
  // The pointer is kept while the panel closes and opens again, so the test relies on the panel
  // being hidden, not destroyed.
  auto* counter = panel->gameObject()->GetComponentInChildren<game::CurrencyInfor>();
  ASSERT_NE(counter, nullptr);
  // The coins are set while the panel is closed, so the counter has to pick up 1000 when it is
  // shown again. The later purchase then tests the other path, a change while it is visible.
  Tap(panel->back);
  h.Seconds(0.7);
  SaverData::SetCoin(1000);
  Tap(home()->buttonRoomShop);
  h.Seconds(0.7);
  EXPECT_TRUE(Shown(counter->gameObject()));
  EXPECT_EQ(counter->ShownValue(), 1000);
  const int cost = skin(1, 0, 0)->CostCoin();
  TapSlot(1, 0);
  Tap(view(0)->btnCoin);
  h.Seconds(0.7);
  EXPECT_EQ(counter->ShownValue(), 1000 - cost);
  EXPECT_EQ(counter->valueText->text, std::to_string(1000 - cost));
}

TEST_F(RoomsPanel, TheVideosOfAVideoSkinBuyItAndEachIsCountedAtOnce) {
  // The dearest skin of the slot opened last is sold for several videos.
  const int s = 2;
  const int cost = skin(1, 0, s)->CostVideo();
  // At least three videos gives two or more passes that must leave the slot empty before the one
  // that buys.
  ASSERT_GE(cost, 3);
  h.Seconds(1);  // the network has a video ready
  TapSlot(1, 0);
  for (int watched = 1; watched <= cost; ++watched) {
    SCOPED_TRACE(watched);
    Tap(view(s)->btnVideo);
    // Waits at most 300 frames; a negative result means the time ran out. The count is compared
    // for equality, so a reward counted twice would step over the awaited value and fail here.
    ASSERT_GE(h.FramesUntil([&] { return SaverData::GetWatchAdsRoom(1, 0, s) == watched; }, 60 * 5), 0);
    // Checked before the video is closed: the purchase must depend on the reward and not on the
    // player coming back from the ad.
    if (watched == cost) {
      // The last reward places the skin in the same frame.
      EXPECT_EQ(SaverData::GetRoomData(1).GetDecoration(0).idS, s);
      EXPECT_FALSE(panel->pending());
      // Already in the store: a game killed now comes back with the skin placed.
      SaverData::LoadPlayerInfo();
      EXPECT_EQ(SaverData::GetRoomData(1).GetDecoration(0).idS, s);
      EXPECT_EQ(SaverData::GetWatchAdsRoom(1, 0, s), cost);
    }
    h.Seconds(0.5);
    CloseVideo();
    // For a price of 3 the label reads "1/3" and then "2/3". The last pass is left out because the
    // purchase closes the sheet.
    if (watched < cost) {
      EXPECT_EQ(SaverData::GetRoomData(1).GetDecoration(0).idS, -1);
      EXPECT_EQ(view(s)->txtVideo->text, std::to_string(watched) + "/" + std::to_string(cost));
    }
  }
  EXPECT_FALSE(SheetOpen());
}

TEST_F(RoomsPanel, ARewardWithNothingPendingPaysNothing) {
  // Delivers the reward without any video button having been tapped, so no skin is waiting for it.
  // All eight slots of room 1 must stay at -1.
  panel->WatchItemReward();
  h.Seconds(0.5);
  for (int d = 0; d < 8; ++d) EXPECT_EQ(SaverData::GetRoomData(1).GetDecoration(d).idS, -1);
}

TEST_F(RoomsPanel, PreviewsHighlightOnlyTheLastAndClosingRestoresTheSlot) {
  TapSlot(1, 0);
  Tap(view(0)->btnPreview);
  Tap(view(2)->btnPreview);
  EXPECT_FALSE(view(0)->highlighted());
  EXPECT_TRUE(view(2)->highlighted());
  // The preview changes only what the renderer draws. The saved slot is still -1 at the end, which
  // is why closing the sheet has to bring the outline back.
  EXPECT_EQ(slot(1, 0)->renderer->sprite, skin(1, 0, 2)->Spr());
  EXPECT_EQ(slot(1, 0)->renderer->color.r, 1);
  Tap(panel->cancelAim);
  h.Seconds(0.7);
  EXPECT_EQ(slot(1, 0)->renderer->color.r, 0) << "nothing was bought: the outline again";
  EXPECT_EQ(SaverData::GetRoomData(1).GetDecoration(0).idS, -1);
}

TEST_F(RoomsPanel, AFewerSkinSlotHidesTheViewsLeftOver) {
  // A slot of the catalogue with four skins is not authored; the views past the count are what matter.
  TapSlot(1, 0);
  ASSERT_GE(panel->shower.size(), 3u);
  Tap(panel->cancelAim);
  h.Seconds(0.7);
  // Give the panel an extra view, as a four-skin slot would have left.
  game::EventKey::ShowDecorationOnShop four(1, 0);
  // Opens the sheet by handing the panel its event directly, without a tap or the zoom that goes
  // with one.
  panel->ShowDecoration(four);
  const size_t made = panel->shower.size();
  auto* extra = engine::Resources::Instantiate(RoomPanel::kItemTemplate, panel->items.Get());
  ASSERT_NE(extra, nullptr);
  // Added to the panel's own list, so the next opening treats it as one of the views to reuse.
  panel->shower.emplace_back(extra->GetComponent<ItemDecorationShower>());
  panel->BackButton();
  h.Seconds(0.7);
  TapSlot(1, 0);
  // The list must neither grow nor shrink on reopening. If three views had been made, four are
  // expected here, of which the first three are bound to skins and the fourth is hidden.
  ASSERT_EQ(panel->shower.size(), made + 1);
  int shown = 0;
  for (auto& v : panel->shower) shown += Shown(v->gameObject()) ? 1 : 0;
  EXPECT_EQ(shown, 3);
}

TEST_F(RoomsPanel, ADecoratedSlotOnlyKeepsThePanelOpen) {
  // The skin is placed through the save data before the tap, with a frame for the slot to take it
  // up. A decorated slot must neither open the sheet nor change the 1.3 scale.
  SaverData::ChangeRoomData(1, 0, 1);
  h.Frames(1);
  TapSlot(1, 0);
  EXPECT_FALSE(SheetOpen());
  EXPECT_FALSE(RoomManager::IsLockOnOneDecoration());
  EXPECT_NEAR(rooms()->currentScale(), 1.3f, 1e-4);
}

TEST_F(RoomsPanel, ADragThatEndsOnASlotOpensNothing) {
  DecorationController* d = slot(1, 0);
  const engine::Vec2 at = engine::Camera::main()->WorldToScreenPoint(d->transform().position());
  // The press lands 60 pixels to the right of the slot and six moves of 10 bring it back: 50, 40,
  // and so on down to 0. The release is therefore exactly on the slot, and only the distance
  // travelled tells it from a tap.
  engine::Input::Inject({engine::PointerInput::Kind::Down, 0, {at.x + 60, at.y}});
  h.Frames(1);
  for (int i = 1; i <= 6; ++i) {
    engine::Input::Inject({engine::PointerInput::Kind::Move, 0, {at.x + 60 - 10.0f * i, at.y}});
    h.Frames(1);
  }
  engine::Input::Inject({engine::PointerInput::Kind::Up, 0, at});
  h.Seconds(0.7);
  EXPECT_FALSE(SheetOpen());
  EXPECT_FALSE(RoomManager::IsLockOnOneDecoration());
}

TEST_F(RoomsPanel, AtLevelFiveTheHandShowsFiveSecondsAfterTheSheetOpens) {
  Tap(panel->back);
  h.Seconds(0.7);
  // Level and tutorial step are changed with the panel closed, and the home is shown again so that
  // the new values are in force when the rooms button is tapped.
  SaverData::SetLevelUnlocked(5);
  SaverData::SetStepTutorial(0);
  ui()->Show<game::HomePanel>({}, game::ShowType::DissmissCurrent);
  h.Seconds(0.7);
  Tap(home()->buttonRoomShop);
  h.Seconds(0.7);
  TapSlot(0, 0);
  ASSERT_TRUE(SheetOpen());
  EXPECT_EQ(SaverData::StepTutorial(), 2);
  // TapSlot has already waited 0.7 seconds, so this check falls at about 4.7 seconds after the tap
  // and the next at 5.7, on either side of the five-second mark.
  h.Seconds(4);
  EXPECT_FALSE(Shown(panel->hand.Get()));
  h.Seconds(1);
  EXPECT_TRUE(Shown(panel->hand.Get()));
}

}  // namespace

namespace {

// Not a check: writes the pictures of the home that a reviewer looks at.
//   build/tests/test_game_home --gtest_also_run_disabled_tests --gtest_filter='*Pictures*'
TEST_F(RoomsPanel, DISABLED_Pictures) {
  // PT_SHOTS names the folder for the pictures; without it they go to /tmp.
  const char* dirEnv = std::getenv("PT_SHOTS");
  const std::string dir = dirEnv ? dirEnv : "/tmp";
  Tap(panel->back);
  h.Seconds(0.7);
  // Room 0 decorated but for its rug, kept for the sheet; the dragon taken along stands by the menu.
  for (int d = 1; d < 8; ++d) SaverData::ChangeRoomData(0, d, d % 3);
  SaverData::BuyPetSkin(0, 0);
  SaverData::SetCurrentPetSkin(0, 0);
  ui()->Show<game::HomePanel>({}, game::ShowType::DissmissCurrent);
  h.Seconds(1);
  EXPECT_TRUE(h.Screenshot(dir + "/home_47.png"));
  Tap(home()->buttonRoomShop);
  h.Seconds(1);
  EXPECT_TRUE(h.Screenshot(dir + "/panel_open.png"));
  // Up to room 2, still locked.
  rooms()->SetPosition(0, -6);
  h.Frames(2);
  EXPECT_TRUE(h.Screenshot(dir + "/room2_locked.png"));
  // Down to room 0, then the rug, whose dearest skin takes three videos; one is watched.
  rooms()->SetPosition(0, 6);
  h.Frames(2);
  TapSlot(0, 0);
  ASSERT_TRUE(SheetOpen());
  // Guards the "1/3" expected further down: if the catalogue price changes, the test stops here
  // with a clear cause.
  ASSERT_EQ(skin(0, 0, 2)->CostVideo(), 3);
  h.Seconds(1);
  Tap(view(2)->btnVideo);
  ASSERT_GE(h.FramesUntil([&] { return SaverData::GetWatchAdsRoom(0, 0, 2) == 1; }, 60 * 5), 0);
  h.Seconds(0.5);
  CloseVideo();
  EXPECT_EQ(view(2)->txtVideo->text, "1/3");
  EXPECT_TRUE(h.Screenshot(dir + "/sheet.png"));
  SaverData::SetCoin(10000);
  Tap(view(0)->btnCoin);
  // Shorter than the 0.7 seconds used elsewhere to let things settle, so the picture catches the
  // purchase while it is still animating.
  h.Seconds(0.45);
  EXPECT_TRUE(h.Screenshot(dir + "/bought.png"));
  h.Seconds(1);
  rooms()->SetScale(2.8f);
  rooms()->SetPosition(0, 0);
  h.Frames(2);
  EXPECT_TRUE(h.Screenshot(dir + "/zoom_2_8.png"));
}

}  // namespace
