// The rooms behind the menu, in the real game scene: where the home centres, what each slot shows, and
// how pointers and the wheel move and zoom it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../ui/MenuFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/core/EventDispatcher.h"
#include "game/data/SaverData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/home/DecorationController.h"
#include "game/home/PetLoader.h"
#include "game/home/RoomController.h"
#include "game/home/RoomManager.h"

namespace {

using game::DecorationController;
using game::RoomController;
using game::RoomManager;
using game::SaverData;

// Each test sets saved progress, opens the home on it and checks the rooms, or injects pointer
// input and runs frames so that the home reacts. RoomManager keeps its panel and touch state in
// statics, and the shared manager is reset after each test before the menu fixture is torn down.
class HomeRooms : public uitest::MenuTest {
 protected:
  void SetUp() override {
    uitest::MenuTest::SetUp();
    ASSERT_NE(rooms(), nullptr);
    ASSERT_EQ(rooms()->rooms.size(), 3u);
  }
  void TearDown() override {
    RoomManager::ResetShared();
    uitest::MenuTest::TearDown();
  }

  RoomManager* rooms() { return RoomManager::Existing(); }
  RoomController* room(int r) { return rooms()->Room(r); }
  // Gives null for a room that does not exist instead of reaching through it.
  DecorationController* slot(int r, int d) { return room(r) ? room(r)->Decoration(d) : nullptr; }

  // The player reaches the home with this frontier.
  void OpenHomeAt(int unlocked) {
    // The frontier is saved before the panel is shown because the rooms are drawn from it on
    // opening. The 0.7 s lets the opening finish before anything is measured.
    SaverData::SetLevelUnlocked(unlocked);
    ui()->Show<game::HomePanel>({}, game::ShowType::DissmissCurrent);
    h.Seconds(0.7);
  }
  // Tests the whole parent chain, so a label that is itself on but sits under a switched-off
  // parent counts as hidden. Null counts as hidden too.
  static bool Shown(engine::GameObject* go) { return go && go->activeInHierarchy(); }
  template <class T>
  static bool Shown(const engine::Handle<T>& h) {
    // A handle to a component is judged by the object that carries it, and an empty handle counts
    // as hidden.
    if constexpr (std::is_same_v<T, engine::GameObject>)
      return Shown(h.Get());
    else
      return h && Shown(h->gameObject());
  }
  engine::Vec2 Screen(engine::Vec3 world) { return engine::Camera::main()->WorldToScreenPoint(world); }
  engine::Vec3 HomePos() { return rooms()->transform().localPosition(); }

  void Press(engine::Vec2 at, int id = 0) { engine::Input::Inject({engine::PointerInput::Kind::Down, id, at}); }
  void MoveTo(engine::Vec2 at, int id = 0) { engine::Input::Inject({engine::PointerInput::Kind::Move, id, at}); }
  void Release(engine::Vec2 at, int id = 0) { engine::Input::Inject({engine::PointerInput::Kind::Up, id, at}); }
  // A one-pointer drag in small steps, a frame each.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 10) {
    // The press gets a frame of its own, so the drag is known to start at this point before the
    // pointer moves.
    Press(from);
    h.Frames(1);
    // The last step has t = 1 and lands exactly on the end point. From y = 300 to 420 in 10 steps,
    // the pointer moves 12 pixels a frame.
    for (int i = 1; i <= steps; ++i) {
      const float t = float(i) / float(steps);
      MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      h.Frames(1);
    }
    Release(to);
    h.Frames(2);
  }
};

TEST_F(HomeRooms, ThePetViewShowsThePetTakenAlongEvenOneTakenDuringALevel) {
  game::PetLoader* pet = rooms()->homePet.Get();
  ASSERT_NE(pet, nullptr);
  OpenHomeAt(10);
  EXPECT_FALSE(pet->shown()) << "no pet yet";
  // Given during a level, while the home is off.
  game::EventDispatcher::Instance().Dispatch(game::EventKey::StartNewLevel(0));
  h.Frames(1);
  EXPECT_FALSE(pet->gameObject()->activeInHierarchy());
  // The pet is bought while the home's pet object is inactive, so the next opening has to read the
  // choice from the save.
  SaverData::BuyPetSkin(2, 0);
  SaverData::SetCurrentPetSkin(2, 0);
  OpenHomeAt(10);
  EXPECT_TRUE(pet->shown());
  EXPECT_EQ(pet->petId(), 2);
  EXPECT_TRUE(Shown(pet->skeletonA));
  // The rooms panel works on the home without it.
  Tap(home()->buttonRoomShop);
  h.Seconds(0.7);
  ASSERT_TRUE(RoomManager::OnShop());
  EXPECT_FALSE(Shown(pet->skeletonA));
}

TEST_F(HomeRooms, CentresOnTheNewestUnlockedRoomThatExists) {
  struct Case {
    int unlocked;
    int room;
  };
  // The cases sit on both sides of each border: rooms open 40 levels apart, so 39 is still room 0
  // and 40 is room 1. 200 lies past the last room and stays on room 2.
  for (Case c : {Case{0, 0}, Case{39, 0}, Case{40, 1}, Case{79, 1}, Case{80, 2}, Case{200, 2}}) {
    SCOPED_TRACE("unlocked " + std::to_string(c.unlocked));
    OpenHomeAt(c.unlocked);
    EXPECT_EQ(rooms()->aimRoom, c.room);
    const engine::Vec3 centre = room(c.room)->transform().position();
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.y, 2, 1e-3);
    EXPECT_NEAR(rooms()->currentScale(), 1, 1e-4);
  }
}

TEST_F(HomeRooms, ALockedRoomIsGreyAndNamesTheLevelThatOpensIt) {
  OpenHomeAt(39);
  RoomController* second = room(1);
  ASSERT_TRUE(second->lockAtLevel);
  EXPECT_TRUE(Shown(second->lockAtLevel));
  EXPECT_EQ(second->lockAtLevel->text, "LEVEL 40");
  EXPECT_TRUE(second->bg->greyScale);
  // In a locked room the slots are hidden altogether, unlike a locked slot in an open room, which
  // stays out and names its level.
  EXPECT_FALSE(Shown(slot(1, 0)->gameObject()));
  EXPECT_EQ(room(2)->lockAtLevel->text, "LEVEL 80");
  // Room 0 is open: coloured, no lock, its slots out.
  EXPECT_FALSE(Shown(room(0)->lockAtLevel));
  EXPECT_FALSE(room(0)->bg->greyScale);
  EXPECT_TRUE(Shown(slot(0, 7)->gameObject()));

  OpenHomeAt(40);
  EXPECT_FALSE(Shown(second->lockAtLevel));
  EXPECT_FALSE(second->bg->greyScale);
  EXPECT_TRUE(Shown(slot(1, 0)->gameObject()));
}

// Slots open five levels apart, starting five levels into their room. Slot 2 of room 1 therefore
// opens at 40 + 3 * 5 = 55, and 54 and 55 are the two sides of that border.
TEST_F(HomeRooms, ASlotShowsTheLevelThatOpensItUntilThen) {
  DecorationController* d = slot(1, 2);
  ASSERT_NE(d, nullptr);
  OpenHomeAt(54);
  EXPECT_TRUE(Shown(d->txtCondition));
  EXPECT_EQ(d->txtCondition->text, "LEVEL 55");
  EXPECT_TRUE(Shown(d->lockEy));
  EXPECT_FALSE(Shown(d->txtBuy));
  EXPECT_EQ(d->btnBuy->sprite, d->def);
  // Undecorated: the first skin's outline, in black.
  EXPECT_EQ(d->renderer->color.r, 0);
  EXPECT_NE(d->gameObject()->name().find(" - Non skin"), std::string::npos);

  OpenHomeAt(55);
  EXPECT_FALSE(Shown(d->txtCondition));
  EXPECT_FALSE(Shown(d->lockEy));
  EXPECT_TRUE(Shown(d->txtBuy));
  EXPECT_EQ(d->btnBuy->sprite, d->canBuy);
}

TEST_F(HomeRooms, ASavedSkinIsDrawnInColourAndAnUnknownOneAsTheOutline) {
  // Both records are written before the home opens, so they are read on the first drawing. The
  // arguments are room, slot and skin.
  SaverData::ChangeRoomData(0, 3, 2);
  SaverData::ChangeRoomData(0, 4, 42);  // no such skin
  OpenHomeAt(47);
  DecorationController* table = slot(0, 3);
  EXPECT_EQ(table->renderer->color.r, 1);
  EXPECT_NE(table->renderer->sprite.find("_2"), std::string::npos);
  EXPECT_FALSE(Shown(table->btnBuy));
  DecorationController* throne = slot(0, 4);
  EXPECT_EQ(throne->renderer->color.r, 0);
  EXPECT_NE(throne->renderer->sprite.find("_0"), std::string::npos);
  // The record is kept as it was.
  EXPECT_EQ(SaverData::GetRoomData(0).GetDecoration(4).idS, 42);
}

TEST_F(HomeRooms, TheNewBadgeMarksTheSlotOpenedLastUntilItIsDecorated) {
  // At 45 slot 0 of room 1 has just opened. Slot 1 needs 50, and slot 7 of room 0 opened earlier,
  // at 40, so neither carries the badge.
  OpenHomeAt(45);
  EXPECT_TRUE(Shown(slot(1, 0)->newTag));
  EXPECT_FALSE(Shown(slot(1, 1)->newTag));
  EXPECT_FALSE(Shown(slot(0, 7)->newTag));
  // Buying it redraws the slot at once.
  SaverData::ChangeRoomData(1, 0, 1);
  // One frame without reopening the home: the change of the record itself has to trigger the
  // redraw.
  h.Frames(1);
  EXPECT_FALSE(Shown(slot(1, 0)->newTag));
  EXPECT_EQ(slot(1, 0)->renderer->color.r, 1);
}

TEST_F(HomeRooms, PastTheLastRoomNoBadgePointsAnywhere) {
  OpenHomeAt(125);  // slot 0 of a fourth room that does not exist
  EXPECT_TRUE(SaverData::IsUnlockLastDecoration());
  // The 24 slots are all checked, because a wrapped or clamped index would put the badge on some
  // existing slot.
  for (int r = 0; r < 3; ++r)
    for (int d = 0; d < 8; ++d) EXPECT_FALSE(Shown(slot(r, d)->newTag)) << r << "/" << d;
  EXPECT_FALSE(Shown(home()->newRoomTag));
}

TEST_F(HomeRooms, TheHomeOnlyPansWhileTheRoomsPanelIsOpen) {
  OpenHomeAt(47);
  const engine::Vec3 before = HomePos();
  // The rooms panel is closed here, so the drag must leave the home in place.
  Drag({270, 300}, {270, 420});
  EXPECT_NEAR(HomePos().y, before.y, 1e-4);

  RoomManager::SetOnShop(true);
  RoomManager::SetIsLockOnOneDecoration(true);
  Drag({270, 300}, {270, 420});
  EXPECT_NEAR(HomePos().y, before.y, 1e-4) << "a slot being decorated holds the view";

  RoomManager::SetIsLockOnOneDecoration(false);
  // The pointer goes 60 pixels down the screen. Dividing by the pixels per unit gives the world
  // distance, and the sign turns because world y runs up.
  Drag({270, 300}, {270, 360});
  const float ppu = engine::Camera::main()->PixelsPerUnit();
  EXPECT_NEAR(HomePos().y, before.y - 60 / ppu, 1e-3);  // screen y runs down
  EXPECT_EQ(RoomManager::touchTypeRoom(), game::TouchTypeRoom::None);
}

TEST_F(HomeRooms, ADragStopsAtThePanLimits) {
  OpenHomeAt(47);
  RoomManager::SetOnShop(true);
  // One drag may be too short to reach the limit. Repeating it gets there, and the further drags
  // push against the limit to show that it holds.
  for (int i = 0; i < 4; ++i) Drag({100, 200}, {500, 900});
  const engine::Vec2 limit = rooms()->positionCanMove;
  EXPECT_NEAR(limit.x, std::fabs(rooms()->sizeRoom.x - rooms()->sizeCamera.x * 0.5f), 1e-4);
  EXPECT_NEAR(HomePos().x, limit.x, 1e-4);
  EXPECT_NEAR(HomePos().y, -limit.y, 1e-4);
  // The opposite drags check the other two edges, so the limits are symmetric about zero.
  for (int i = 0; i < 4; ++i) Drag({500, 900}, {40, 40});
  EXPECT_NEAR(HomePos().x, -limit.x, 1e-4);
  EXPECT_NEAR(HomePos().y, limit.y, 1e-4);
}

TEST_F(HomeRooms, APressThatStartsOnTheInterfaceNeitherPansNorZooms) {
  OpenHomeAt(47);
  // The flag is set directly instead of opening the panel, which keeps the home panel and its
  // start button on screen to be pressed.
  RoomManager::SetOnShop(true);
  h.Frames(1);
  const engine::Vec3 before = HomePos();
  ASSERT_TRUE(home()->startGameButton);
  auto* rt = home()->startGameButton->gameObject()->GetComponent<engine::RectTransform>();
  const engine::Vec2 onButton = rt->ScreenCenter();
  // The pointer leaves the button on the way, 200 pixels up, yet the home must not follow: where
  // the press began decides.
  Drag(onButton, {onButton.x, onButton.y - 200});
  EXPECT_NEAR(HomePos().y, before.y, 1e-4);
  // The drag ended away from the button, so the pointer is put back over it before the wheel
  // turns.
  engine::Input::Inject({engine::PointerInput::Kind::Move, 0, onButton});
  engine::Input::InjectWheel(3);
  h.Frames(2);
  EXPECT_NEAR(rooms()->currentScale(), 1, 1e-4);
}

TEST_F(HomeRooms, TheWheelZoomsAboutTheCursorWithinTheScaleLimits) {
  OpenHomeAt(47);
  RoomManager::SetOnShop(true);
  h.Frames(1);
  const engine::Vec2 cursor{270, 480};  // the view's centre: the pan limits leave room here
  engine::Input::Inject({engine::PointerInput::Kind::Move, 0, cursor});
  h.Frames(1);
  const engine::Vec3 world = engine::Input::ScreenToWorld(cursor);
  // The home point under the cursor.
  const engine::Vec3 pos0 = HomePos();
  const float s0 = rooms()->currentScale();
  // A home point is drawn at position + local * scale. Solving that for the point under the cursor
  // gives a value that must still map to the same world position after the zoom.
  const engine::Vec2 local{(world.x - pos0.x) / s0, (world.y - pos0.y) / s0};

  engine::Input::InjectWheel(1);
  h.Frames(1);
  EXPECT_NEAR(rooms()->currentScale(), 1.1f, 1e-4);
  const engine::Vec3 pos1 = HomePos();
  EXPECT_NEAR(pos1.x + local.x * 1.1f, world.x, 1e-3);
  EXPECT_NEAR(pos1.y + local.y * 1.1f, world.y, 1e-3);

  // Thirty notches are more than the range from 1 to 2.8 needs, so the scale ends on its limit and
  // the surplus is ignored. The same holds on the way back down.
  for (int i = 0; i < 30; ++i) {
    engine::Input::InjectWheel(1);
    h.Frames(1);
  }
  EXPECT_NEAR(rooms()->currentScale(), 2.8f, 1e-4);
  for (int i = 0; i < 30; ++i) {
    engine::Input::InjectWheel(-1);
    h.Frames(1);
  }
  EXPECT_NEAR(rooms()->currentScale(), 1, 1e-4);
}

TEST_F(HomeRooms, APinchScalesByTheChangeInFingerDistanceAndStaysInsideTheLimits) {
  OpenHomeAt(47);
  RoomManager::SetOnShop(true);
  h.Frames(1);
  // Finger distances are given in pixels but the scale follows world units. Each finger moves a
  // quarter of a unit outwards, so the scale goes from 1 to 1 + 0.5 = 1.5.
  const float ppu = engine::Camera::main()->PixelsPerUnit();
  Press({220, 480}, 1);
  Press({320, 480}, 2);
  h.Frames(1);
  EXPECT_EQ(RoomManager::touchTypeRoom(), game::TouchTypeRoom::Scale);
  // Half a unit further apart: the scale grows by half a unit.
  MoveTo({220 - 0.25f * ppu, 480}, 1);
  MoveTo({320 + 0.25f * ppu, 480}, 2);
  h.Frames(1);
  EXPECT_NEAR(rooms()->currentScale(), 1.5f, 1e-3);
  // Far apart, then close together: clamped both ways.
  MoveTo({0, 480}, 1);
  MoveTo({540, 480}, 2);
  h.Frames(1);
  // These positions lie outside the view on purpose, to spread the fingers further than any need
  // of the upper limit.
  MoveTo({-400, 480}, 1);
  MoveTo({940, 480}, 2);
  h.Frames(1);
  EXPECT_NEAR(rooms()->currentScale(), 2.8f, 1e-4);
  MoveTo({269, 480}, 1);
  MoveTo({271, 480}, 2);
  h.Frames(1);
  EXPECT_NEAR(rooms()->currentScale(), 1, 1e-4);
  // Both fingers are lifted before the touch state is expected to be back at None.
  Release({269, 480}, 1);
  Release({271, 480}, 2);
  h.Frames(2);
  EXPECT_EQ(RoomManager::touchTypeRoom(), game::TouchTypeRoom::None);
}

TEST_F(HomeRooms, ASlotTapFromTheHomeOpensTheRoomsPanelOnThatSlot) {
  OpenHomeAt(47);
  DecorationController* d = slot(1, 0);
  // Taken after the home has opened, since the slot's place on screen depends on which room is
  // centred.
  const engine::Vec2 at = Screen(d->transform().position());
  Press(at);
  h.Frames(1);
  Release(at);
  h.Seconds(0.7);
  EXPECT_TRUE(RoomManager::OnShop());
  EXPECT_TRUE(RoomManager::IsLockOnOneDecoration());
  // Focusing on a slot goes to 3, beyond the 2.8 at which the wheel and the pinch stop.
  EXPECT_NEAR(rooms()->currentScale(), 3, 1e-4);
  EXPECT_FALSE(home()->gameObject()->activeInHierarchy());
  EXPECT_EQ(SaverData::StepTutorial(), 2);
}

TEST_F(HomeRooms, ALockedSlotTakesNoTap) {
  OpenHomeAt(47);
  DecorationController* d = slot(1, 1);  // opens at 50
  const engine::Vec2 at = Screen(d->transform().position());
  Press(at);
  h.Frames(1);
  Release(at);
  h.Seconds(0.7);
  EXPECT_FALSE(RoomManager::OnShop());
  EXPECT_NEAR(rooms()->currentScale(), 1, 1e-4);
  EXPECT_TRUE(home()->gameObject()->activeInHierarchy());
}

TEST_F(HomeRooms, ReopeningTheHomeNeverDoublesItsListeners) {
  auto& events = game::EventDispatcher::Instance();
  OpenHomeAt(47);
  // The baseline is taken after one opening. Three more openings must leave it unchanged, which
  // fails if a listener is added without the old one being removed.
  const size_t rooms = events.ListenerCount<game::EventKey::ChangeSkinHero>();
  for (int i = 0; i < 3; ++i) OpenHomeAt(47);
  EXPECT_EQ(events.ListenerCount<game::EventKey::BackRoom>(), 1u);
  EXPECT_EQ(events.ListenerCount<game::EventKey::ChangeSkinHero>(), rooms);
  // A level switches them off (the level's own hero listens too); the next home brings the three back once.
  Tap(home()->startGameButton);
  h.Seconds(1);
  EXPECT_EQ(events.ListenerCount<game::EventKey::BackRoom>(), 0u);
  // Counted with the rooms switched off, so what remains belongs to others and the next opening
  // must add exactly one listener for each of the three rooms.
  const size_t others = events.ListenerCount<game::EventKey::ChangeSkinHero>();
  OpenHomeAt(47);
  EXPECT_EQ(events.ListenerCount<game::EventKey::BackRoom>(), 1u);
  EXPECT_EQ(events.ListenerCount<game::EventKey::ChangeSkinHero>(), others + 3);
}

TEST_F(HomeRooms, AFocusWithNoRoomAimedFallsBackToTheNewestRoom) {
  OpenHomeAt(47);
  // With no aimed room the focus has to pick one itself. At level 47 the newest open room is room
  // 1.
  rooms()->aimRoom = -1;
  game::EventDispatcher::Instance().Dispatch(game::EventKey::FocusDecoToCamera({0, 0, 0}, false));
  h.Seconds(0.7);
  EXPECT_NEAR(rooms()->currentScale(), 1.3f, 1e-4);
  const engine::Vec3 p = room(1)->transform().localPosition();
  // The focus puts the room's scaled centre at height 0.5: home y + 1.3 * p.y = 0.5, solved for
  // the home.
  EXPECT_NEAR(HomePos().y, 0.5f - 1.3f * p.y, 1e-3);
}

TEST_F(HomeRooms, APanCancelsTheFocusUnderWay) {
  OpenHomeAt(47);
  RoomManager::SetOnShop(true);
  game::EventDispatcher::Instance().Dispatch(game::EventKey::FocusDecoToCamera({0, 0, 0}, false));
  // Three frames leave the focus tween partly done, so the drag interrupts it midway.
  h.Frames(3);
  Drag({270, 300}, {270, 330}, 3);
  const engine::Vec3 afterDrag = HomePos();
  const float scale = rooms()->currentScale();
  // As long as a whole focus takes to settle, so a tween that was still alive would have moved or
  // scaled the home by now.
  h.Seconds(0.7);
  EXPECT_NEAR(HomePos().y, afterDrag.y, 1e-4) << "the focus tween kept moving the home";
  EXPECT_NEAR(rooms()->currentScale(), scale, 1e-4);
}

TEST_F(HomeRooms, ALevelHidesTheRoomsAndTheHomeBringsThemBack) {
  OpenHomeAt(47);
  Tap(home()->startGameButton);
  h.Seconds(1);
  for (int r = 0; r < 3; ++r) EXPECT_FALSE(room(r)->gameObject()->activeInHierarchy());
  EXPECT_FALSE(rooms()->switchedOn());
  OpenHomeAt(47);
  // The same room objects are switched on again, and the aim is worked out anew from the frontier.
  EXPECT_TRUE(rooms()->switchedOn());
  EXPECT_TRUE(room(1)->gameObject()->activeInHierarchy());
  EXPECT_EQ(rooms()->aimRoom, 1);
}

}  // namespace
