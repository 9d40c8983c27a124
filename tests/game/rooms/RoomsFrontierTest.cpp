// The slot-opening rules of the saved rooms and of the catalogue, read together as the home reads them.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "game/core/EventDispatcher.h"
#include "game/data/RoomsDecorationData.h"
#include "game/data/SaverFixture.h"

using game::EventDispatcher;
using game::EventKey;
using game::RoomsDecorationData;
using game::SaverData;

namespace game_test {

namespace {

// Rooms 0-2, slots 0-7, skins 0-2.
RoomsDecorationData ThreeRooms() {
  RoomsDecorationData rooms;
  for (int r = 0; r < 3; ++r) {
    game::RoomInfo room;
    room.identity = r;
    for (int d = 0; d < 8; ++d) {
      game::DecorationInfo deco;
      deco.identity = d;
      for (int s = 0; s < 3; ++s) {
        game::SkinDecorationInfo skin;
        skin.identity = s;
        skin.costCoin = 100 * (s + 1);
        deco.skins.push_back(skin);
      }
      room.decorations.push_back(deco);
    }
    rooms.data.push_back(room);
  }
  return rooms;
}

using Slot = RoomsDecorationData::SlotRef;

class RoomsFrontier : public SaverFixture {
 protected:
  RoomsFrontier() { SaverData::LoadAll(); }
  void SetFrontier(int u) { SaverData::SetLevelUnlocked(u); }
  const RoomsDecorationData rooms = ThreeRooms();
};

}  // namespace

TEST_F(RoomsFrontier, TheSlotOpenedLastFollowsTheFrontier) {
  struct Case {
    int frontier;
    int room;                  // current room
    int opened;                // slots of it open
    std::optional<Slot> last;  // the slot opened last
  };
  const Case cases[] = {
      {0, 0, 0, std::nullopt}, {4, 0, 0, std::nullopt},  {5, 0, 1, Slot{0, 0}},
      {39, 0, 7, Slot{0, 6}},  {40, 1, 0, std::nullopt},  // room 1 opens together with the eighth slot of room 0
      {47, 1, 1, Slot{1, 0}},  {119, 2, 7, Slot{2, 6}},  {-1, 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "frontier " << c.frontier);
    SetFrontier(c.frontier);
    EXPECT_EQ(game::RoomsSoftData::CurrentRoom(c.frontier), c.room);
    EXPECT_EQ(game::RoomsSoftData::OpenedSlots(c.frontier), c.opened);
    EXPECT_EQ(rooms.LastUnlockedDecoration(c.frontier), c.last);
    // The stored rule names the same slot (slot -1 of the current room while none is open).
    const int lastDeco = c.last ? c.last->idDeco : -1;
    EXPECT_TRUE(SaverData::IsLastItemUnlock(c.room, lastDeco));
    EXPECT_FALSE(SaverData::IsLastItemUnlock(c.room, lastDeco + 1));
    EXPECT_FALSE(SaverData::IsLastItemUnlock(c.room + 1, lastDeco));
    // Nothing placed yet: only a frontier with no open slot in its room has nothing waiting.
    EXPECT_EQ(SaverData::IsUnlockLastDecoration(), !c.last.has_value());
    EXPECT_EQ(rooms.IsUnlockLastDecoration(), !c.last.has_value());
  }
}

TEST_F(RoomsFrontier, PlacingASkinInTheNewSlotClearsTheWaitingMark) {
  SetFrontier(47);
  EXPECT_FALSE(SaverData::IsUnlockLastDecoration());
  EXPECT_FALSE(rooms.IsUnlockLastDecoration());

  SaverData::ChangeRoomData(1, 1, 2);  // another slot of the room does not count
  SaverData::ChangeRoomData(0, 0, 2);  // nor the same slot of another room
  EXPECT_FALSE(SaverData::IsUnlockLastDecoration());
  EXPECT_FALSE(rooms.IsUnlockLastDecoration());

  SaverData::ChangeRoomData(1, 0, 0);  // skin 0 is a skin like any other
  EXPECT_TRUE(SaverData::IsUnlockLastDecoration());
  EXPECT_TRUE(rooms.IsUnlockLastDecoration());

  // The placement is part of the saved player record.
  ASSERT_TRUE(SaverData::SavePlayerInfo());
  SaverData::Reset();
  SaverData::SetStore(&store);
  SaverData::LoadAll();
  EXPECT_EQ(SaverData::LevelUnlocked(), 47);
  EXPECT_EQ(SaverData::GetRoomData(1).GetDecoration(0).IDSkin(), 0);
  EXPECT_TRUE(rooms.IsUnlockLastDecoration());

  SetFrontier(57);  // slot 2 opens and waits in turn (slot 1 was decorated early)
  EXPECT_FALSE(rooms.IsUnlockLastDecoration());
}

TEST_F(RoomsFrontier, AFrontierPastTheLastRoomHasNothingWaiting) {
  // Room 3 is not authored: the stored rule alone would wait for a slot nobody can decorate, for good.
  SetFrontier(127);
  EXPECT_EQ(rooms.LastUnlockedDecoration(127), std::nullopt);
  EXPECT_TRUE(rooms.IsUnlockLastDecoration());
  EXPECT_TRUE(SaverData::Player().rs.rms.empty());  // asking adds nothing to the saved rooms

  EXPECT_FALSE(SaverData::IsUnlockLastDecoration());  // the stored rule, for comparison
  EXPECT_EQ(SaverData::Player().rs.rms.size(), 1u);

  // Slots the catalogue lacks inside an authored room count the same way.
  RoomsDecorationData fewer = ThreeRooms();
  fewer.data[2].decorations.resize(3);                                     // slots 0-2 only
  EXPECT_FALSE(fewer.IsUnlockLastDecoration(SaverData::Player().rs, 95));  // slot 2 of room 2 is authored
  EXPECT_TRUE(fewer.IsUnlockLastDecoration(SaverData::Player().rs, 100));  // slot 3 is not
}

TEST_F(RoomsFrontier, UnlockLevelsOfRoomsAndSlots) {
  EXPECT_EQ(RoomsDecorationData::RoomUnlockLevel(0), 0);
  EXPECT_EQ(RoomsDecorationData::RoomUnlockLevel(2), 80);
  EXPECT_EQ(RoomsDecorationData::DecorationUnlockLevel(0, 0), 5);
  EXPECT_EQ(RoomsDecorationData::DecorationUnlockLevel(1, 2), 55);
  EXPECT_EQ(RoomsDecorationData::DecorationUnlockLevel(0, 7), 40);

  struct Case {
    int room, deco, frontier;
    bool open;
  };
  const Case cases[] = {
      {1, 2, 54, false},  {1, 2, 55, true}, {0, 0, 4, false},   {0, 0, 5, true},
      {0, 7, 39, false},  {0, 7, 40, true}, {0, 8, 999, false},  // not authored
      {3, 0, 999, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.room << "/" << c.deco << " at " << c.frontier);
    EXPECT_EQ(rooms.IsDecorationUnlocked(c.room, c.deco, c.frontier), c.open);
  }
  EXPECT_FALSE(rooms.IsRoomUnlocked(1, 39));
  EXPECT_TRUE(rooms.IsRoomUnlocked(1, 40));
  EXPECT_FALSE(rooms.IsRoomUnlocked(3, 1000));
}

TEST_F(RoomsFrontier, VideosAreCountedPerRoomSlotAndSkin) {
  EXPECT_EQ(SaverData::WatchAdsRoom(1, 2, 3), 1);
  EXPECT_EQ(SaverData::WatchAdsRoom(1, 2, 3), 2);
  EXPECT_EQ(SaverData::GetWatchAdsRoom(1, 2, 3), 2);
  EXPECT_EQ(SaverData::GetWatchAdsRoom(1, 2, 4), 0);  // another skin of the slot: its own entry
  EXPECT_EQ(SaverData::WatchAdsRoom(1, 2, 4), 1);
  EXPECT_EQ(SaverData::GetWatchAdsRoom(2, 2, 3), 0);  // the same slot and skin in another room
  EXPECT_EQ(SaverData::GetWatchAdsRoom(1, 3, 3), 0);

  const auto& watched = SaverData::Player().rs.wrd;
  ASSERT_EQ(watched.size(), 4u);
  EXPECT_EQ(watched[0].TimeWatch(), 2);
  EXPECT_EQ(watched[1].SkinID(), 4);
  EXPECT_EQ(SaverData::GetRoomData(1).Decorations().size(), 0u);  // watching places nothing
}

TEST_F(RoomsFrontier, ChangingASlotRaisesUpdateDecoration) {
  struct Listener {
    std::vector<std::array<int, 3>> seen;
    void On(const EventKey::UpdateDecoration& e) { seen.push_back({e.idRoomChange, e.idItemChange, e.idSkinChange}); }
  } listener;
  EventDispatcher::Instance().AddListener<EventKey::UpdateDecoration>(&listener, &Listener::On);

  SaverData::ChangeRoomData(2, 5, 1);
  SaverData::ChangeRoomData(2, 5, 2);  // a second choice replaces the first
  EXPECT_EQ(listener.seen, (std::vector<std::array<int, 3>>{{2, 5, 1}, {2, 5, 2}}));
  EXPECT_EQ(SaverData::GetRoomData(2).GetDecoration(5).IDSkin(), 2);
  EXPECT_EQ(SaverData::GetRoomData(2).Decorations().size(), 1u);
  EventDispatcher::Instance().OnDispose();
}

}  // namespace game_test
