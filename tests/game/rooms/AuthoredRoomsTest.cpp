// The shipped room catalogue: what the home needs from it to be worth decorating.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/data/RoomsDecorationData.h"

using game::RoomsDecorationData;

namespace game_test {

TEST(AuthoredRooms, LoadsCleanWithTheIdentitiesTheFrontierNeeds) {
  engine::LogCapture log;
  auto rooms = RoomsDecorationData::Load();
  ASSERT_NE(rooms, nullptr);
  EXPECT_EQ(log.Count("[RoomsDecorationData]"), 0u);
  EXPECT_TRUE(rooms->Check().empty());
  EXPECT_EQ(RoomsDecorationData::Load(), rooms);  // parsed once per run

  ASSERT_GE(rooms->GetNumberRoom(), 3);
  for (int r = 0; r < rooms->GetNumberRoom(); ++r) {
    const auto& room = rooms->Data()[r];
    SCOPED_TRACE(room.Name());
    EXPECT_EQ(room.Identity(), r);
    EXPECT_FALSE(room.Name().empty());
    EXPECT_EQ(room.NumberDeco(), 8);
    EXPECT_TRUE(engine::Assets::Exists("Textures/Rooms/room_" + std::to_string(r) + "_bg", ".svg"));
  }
}

TEST(AuthoredRooms, EverySlotSellsSeveralSkinsAtSensiblePrices) {
  auto rooms = RoomsDecorationData::Load();
  ASSERT_NE(rooms, nullptr);
  std::set<std::string> pictures;
  for (const auto& room : rooms->Data()) {
    int videoSkins = 0;
    for (const auto& deco : room.Decorations()) {
      SCOPED_TRACE(room.Name() + " / " + deco.Name());
      EXPECT_GE(deco.NumberSkin(), 3);
      EXPECT_EQ(rooms->GetListSkin(room.Identity(), deco.Identity()), &deco);
      int previous = 0;
      for (const auto& skin : deco.Skins()) {
        EXPECT_FALSE(skin.Name().empty());
        EXPECT_GT(skin.CostCoin(), previous);  // dearer skins later in the list
        previous = skin.CostCoin();
        EXPECT_LE(skin.CostVideo(), 5);
        if (skin.CostVideo() > 0) ++videoSkins;
        EXPECT_TRUE(pictures.insert(skin.Spr()).second) << skin.Spr() << " is used twice";
      }
    }
    EXPECT_GT(videoSkins, 0) << room.Name() << " sells nothing for videos";
  }
  // The first slot opens at level 5, with a few levels of coins (30 each) saved.
  EXPECT_LE(rooms->GetSkinInfo(0, 0, 0)->CostCoin(), 150);
}

}  // namespace game_test
