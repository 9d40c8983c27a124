/*
 * Writes through the static SaverData store and checks what comes out: the value read back, the
 * in-memory player record, the text saved under a preference key, and the events and callbacks
 * raised. The fixture first has a Recorder listening on the event bus, then loads the records,
 * then hooks the heart-timer and gift-list callbacks, so a test's own writes are observed.
 * Recorder counts add up over a whole test unless cleared, so expected totals depend on the calls
 * made before them.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "SaverFixture.h"
#include "engine/core/Log.h"
#include "game/core/EventDispatcher.h"

using game::EventDispatcher;
using game::EventKey;
using game::SaverData;

namespace game_test {

namespace {

// Records what SaverData raises.
struct Recorder {
  std::vector<int> coins, hearts;
  int uiHeart = 0, uiAds = 0, uiCoin = 0, skinHero = 0, skinPet = 0;
  std::vector<std::array<int, 3>> decorations;

  void OnCoin(const EventKey::CoinChanged& e) { coins.push_back(e.Value); }
  void OnHeart(const EventKey::FullHeart& e) { hearts.push_back(e.currentHeart); }
  void OnUIHeart() { ++uiHeart; }
  void OnUIAds() { ++uiAds; }
  void OnUICoin() { ++uiCoin; }
  void OnSkinHero() { ++skinHero; }
  void OnSkinPet() { ++skinPet; }
  void OnDecoration(const EventKey::UpdateDecoration& e) {
    decorations.push_back({e.idRoomChange, e.idItemChange, e.idSkinChange});
  }

  Recorder() {
    auto& bus = EventDispatcher::Instance();
    bus.AddListener<EventKey::CoinChanged>(this, &Recorder::OnCoin);
    bus.AddListener<EventKey::FullHeart>(this, &Recorder::OnHeart);
    bus.AddListener<EventKey::UpdateUIHeart>(this, &Recorder::OnUIHeart);
    bus.AddListener<EventKey::UpdateUIRemoveAds>(this, &Recorder::OnUIAds);
    bus.AddListener<EventKey::UpdateUIDoubleCoin>(this, &Recorder::OnUICoin);
    bus.AddListener<EventKey::ChangeSkinHero>(this, &Recorder::OnSkinHero);
    bus.AddListener<EventKey::ChangeSkinPet>(this, &Recorder::OnSkinPet);
    bus.AddListener<EventKey::UpdateDecoration>(this, &Recorder::OnDecoration);
  }
  ~Recorder() { EventDispatcher::Instance().OnDispose(); }
};

class Saver : public SaverFixture {
 protected:
  // Members are constructed before this body runs: events is already listening while LoadAll
  // works, and timer and resyncs exist before the callbacks that capture this can fire.
  Saver() {
    SaverData::LoadAll();
    SaverData::onHeartTimerChange = [this](bool start) { timer.push_back(start); };
    SaverData::onGiftListResync = [this] { ++resyncs; };
  }
  Recorder events;
  std::vector<bool> timer;
  int resyncs = 0;
};

}  // namespace

TEST_F(Saver, CoinWriteRaisesTheDifference) {
  SaverData::SetCoin(120);
  SaverData::SetCoin(90);
  SaverData::SetCoin(90);
  // From an opening balance of 0 the steps are 120 - 0, 90 - 120 = -30 and 90 - 90 = 0: writing
  // the same amount again still raises an event.
  EXPECT_EQ(events.coins, (std::vector<int>{120, -30, 0}));
  EXPECT_FALSE(store.HasKey("PD"));  // not saved at once
}

// The cap is 5 and a clock of -1 means no stamp. The stamp follows the stored value: cleared at 5,
// set to now if it was -1, kept otherwise. Unlimited with 0 written is the odd row: 0 is stored
// and no stamp is set, yet the read gives 5.
TEST_F(Saver, HeartWriterRules) {
  struct Case {
    const char* name;
    bool unlimited;
    int64_t immune;
    int64_t clockBefore;
    int write;
    int stored;
    int64_t clockAfter;
    int read;
    // The argument of the one timer callback per write. It follows the stored value and not the
    // one read: true in just the rows that store less than 5, including unlimited with 0 stored.
    bool timerStarts;
  };
  constexpr int64_t kOld = 1600000000;
  const Case cases[] = {
      {"unlimited, write 0", true, 0, -1, 0, 0, -1, 5, true},
      {"unlimited, write 3", true, 0, -1, 3, 5, -1, 5, false},
      {"immune, write 2", false, 30, -1, 2, 5, -1, 5, false},
      {"write 7 caps", false, 0, kOld, 7, 5, -1, 5, false},
      {"write 5 stops the clock", false, 0, kOld, 5, 5, -1, 5, false},
      {"write 4 starts the clock", false, 0, -1, 4, 4, kNow, 4, true},
      {"write 3 keeps the stamp", false, 0, kOld, 3, 3, kOld, 3, true},
      {"write -3 stores 0", false, 0, -1, -3, 0, kNow, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaverData::Player().uh = c.unlimited;
    SaverData::SetTimeImmune(c.immune);
    SaverData::SetUpdateHeartTime(c.clockBefore);
    // Cleared after the set-up calls, so the lists hold just what SetHeart raises.
    timer.clear();
    events.hearts.clear();
    SaverData::SetHeart(c.write);
    EXPECT_EQ(SaverData::Player().heart, c.stored);
    EXPECT_EQ(SaverData::UpdateHeartTime(), c.clockAfter);
    EXPECT_EQ(SaverData::Heart(), c.read);
    EXPECT_EQ(timer, std::vector<bool>{c.timerStarts});
    // Braces make a list of one element with this value; parentheses would make c.stored zeros
    // instead.
    EXPECT_EQ(events.hearts, std::vector<int>{c.stored});
  }
}

TEST_F(Saver, HeartClockKeepsTheFirstStampAcrossWrites) {
  SaverData::SetHeart(4);
  engine::Device::SetClockOverride(kNow + 500);
  SaverData::SetHeart(3);
  // The write of 4 set the stamp at kNow; going on to 3 at kNow + 500 leaves it, so time already
  // waited is not lost.
  EXPECT_EQ(SaverData::UpdateHeartTime(), kNow);
  SaverData::SetHeart(5);
  SaverData::SetHeart(4);
  EXPECT_EQ(SaverData::UpdateHeartTime(), kNow + 500);
}

// Each flag saves the player record at once (the others stay unsaved) and raises its own UI event.
TEST_F(Saver, FlagSettersSaveThePlayerRecordAndRaiseTheirEvent) {
  struct Case {
    const char* name;
    void (*set)(bool);
    const char* jsonPart;
    int Recorder::*counter;
  };
  const Case cases[] = {
      {"unlimited hearts", &SaverData::SetUnlimitedHeart, R"("uh":true)", &Recorder::uiHeart},
      {"remove ads", &SaverData::SetAdsRemove, R"("ra":true)", &Recorder::uiAds},
      {"double coin", &SaverData::SetDoubleCoin, R"("dc":true)", &Recorder::uiCoin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With the store emptied, a "PD" found below must come from this row's setter.
    store.DeleteAll();
    // SetCoin leaves the store alone, so finding 77 in the saved text shows that the flag setter
    // wrote more of the player record than its own flag.
    SaverData::SetCoin(77);
    c.set(true);
    const std::string saved = store.GetString("PD");
    EXPECT_NE(saved.find(c.jsonPart), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("coin":77)"), std::string::npos);
    EXPECT_FALSE(store.HasKey("SD"));
    EXPECT_FALSE(store.HasKey("CG"));
    EXPECT_EQ(events.*c.counter, 1);
  }
  EXPECT_TRUE(SaverData::UnlimitedHeart() && SaverData::AdsRemove() && SaverData::DoubleCoin());
  EXPECT_EQ(SaverData::Heart(), 5);
}

TEST_F(Saver, HeroRules) {
  engine::LogCapture capture;
  // Unknown hero: neutral answers with the error.
  EXPECT_EQ(SaverData::GetCurrentSkinHero(5), -1);
  EXPECT_FALSE(SaverData::SkinHeroOwned(5, 0));
  EXPECT_EQ(SaverData::GetAllSkin(5), std::nullopt);
  EXPECT_EQ(SaverData::GetHero(5), nullptr);
  EXPECT_EQ(capture.Count("Hero Not Owned"), 3u);

  // Buying twice: the skin once, the reward id once, the gift list re-synchronised each time.
  EXPECT_TRUE(SaverData::BuyHeroSkin(0, 3));
  EXPECT_FALSE(SaverData::BuyHeroSkin(0, 3));
  EXPECT_EQ(SaverData::GetAllSkin(0), (std::vector<int>{0, 3}));
  // The id is "h" followed by hero 0 and skin 3; pets use "p" in the same way, so pet 3 with skin
  // 2 gives "p32".
  EXPECT_EQ(SaverData::GiftSkipID(), (std::vector<std::string>{"h03"}));
  EXPECT_EQ(resyncs, 2);
  EXPECT_FALSE(SaverData::BuyHeroSkin(4, 1));  // heroes are never added
  EXPECT_EQ(SaverData::GetHero(4), nullptr);

  // Selecting: only owned skins; the current hero stays.
  EXPECT_FALSE(SaverData::SetCurrentHeroSkin(0, 8));
  EXPECT_EQ(SaverData::CurrentSkinHeroSelect(), 0);
  EXPECT_TRUE(SaverData::SetCurrentHeroSkin(0, 3));
  EXPECT_EQ(SaverData::CurrentSkinHeroSelect(), 3);
  EXPECT_EQ(SaverData::CurrentHeroSelect(), 0);
  EXPECT_GE(events.skinHero, 1);

  // The remote switch shows skin 12 without touching the record.
  SaverData::remoteSwitch = [] { return true; };
  EXPECT_EQ(SaverData::CurrentSkinHeroSelect(), 12);
  EXPECT_EQ(SaverData::GetCurrentSkinHero(0), 3);
  // The hook is static: while it is set, CurrentSkinHeroSelect answers 12 whatever skin is
  // selected.
  SaverData::remoteSwitch = nullptr;

  // Videos: one entry per skin id.
  EXPECT_EQ(SaverData::NumberVideoWatched(7), 0);
  EXPECT_EQ(SaverData::WatchAdsHero(7), 1);
  EXPECT_EQ(SaverData::WatchAdsHero(7), 2);
  EXPECT_EQ(SaverData::WatchAdsHero(2), 1);
  // Three watches over skins 7 and 2 leave two entries in order of first watch, so index 0 is skin
  // 7 with a count of 2.
  ASSERT_EQ(SaverData::Player().hr.hrw.size(), 2u);
  EXPECT_EQ(SaverData::Player().hr.hrw[0].SkinIndex(), 7);
  EXPECT_EQ(SaverData::Player().hr.hrw[0].TimeWatched(), 2);
  EXPECT_EQ(SaverData::NumberVideoWatched(7), 2);
}

TEST_F(Saver, PetRules) {
  engine::LogCapture capture;
  EXPECT_EQ(SaverData::GetCurrentSkinPet(3), -1);
  EXPECT_FALSE(SaverData::SkinPetOwned(3, 0));
  EXPECT_EQ(capture.Lines().size(), 0u);  // pet queries answer silently

  EXPECT_FALSE(SaverData::SetCurrentPetSkin(3, 0));
  EXPECT_TRUE(capture.Contains("Pet Not Owned", engine::LogLevel::Error));
  EXPECT_EQ(SaverData::CurrentPetSelect(), -1);

  EXPECT_TRUE(SaverData::BuyPetSkin(3, 2));  // the new entry owns skin 0 as well
  EXPECT_EQ(SaverData::GetPet(3)->lss, (std::vector<int>{0, 2}));
  EXPECT_FALSE(SaverData::BuyPetSkin(4, 0));  // entry made, skin 0 already in it
  EXPECT_EQ(SaverData::GetPet(4)->lss, (std::vector<int>{0}));
  // p40 is listed although that purchase returned false: the id and the resync do not depend on
  // the answer.
  EXPECT_EQ(SaverData::GiftSkipID(), (std::vector<std::string>{"p32", "p40"}));
  EXPECT_EQ(resyncs, 2);

  // Selecting a skin not owned fails but still makes the pet current.
  EXPECT_FALSE(SaverData::SetCurrentPetSkin(3, 5));
  EXPECT_EQ(SaverData::CurrentPetSelect(), 3);
  EXPECT_EQ(SaverData::CurrentSkinPetSelect(), 0);
  EXPECT_TRUE(SaverData::SetCurrentPetSkin(3, 2));
  EXPECT_EQ(SaverData::CurrentSkinPetSelect(), 2);
  EXPECT_EQ(events.skinPet, 3);
}

TEST_F(Saver, RewardSkipListAnswersWhetherTheIdWasThere) {
  EXPECT_FALSE(SaverData::AddNewIDRewardSkip("h05"));
  EXPECT_TRUE(SaverData::AddNewIDRewardSkip("h05"));
  EXPECT_EQ(SaverData::GiftSkipID().size(), 1u);
}

TEST_F(Saver, RoomSlotsOpenWithTheFrontier) {
  struct Case {
    int frontier;
    int room;
    int lastSlot;  // -1: none of the room's slots is open yet
  };
  // The rows fit 40 levels to a room and 5 to a slot: room = frontier / 40 and last slot =
  // frontier % 40 / 5 - 1. At 39 that gives room 0, slot 7 - 1 = 6; at 47 the remainder is 7, so
  // room 1, slot 1 - 1 = 0; at 40 the new room starts with -1.
  const Case cases[] = {{0, 0, -1}, {4, 0, -1}, {5, 0, 0}, {39, 0, 6}, {40, 1, -1}, {47, 1, 0}, {85, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frontier);
    SaverData::SetLevelUnlocked(c.frontier);
    EXPECT_TRUE(SaverData::IsLastItemUnlock(c.room, c.lastSlot));
    EXPECT_FALSE(SaverData::IsLastItemUnlock(c.room, c.lastSlot + 1));
    EXPECT_FALSE(SaverData::IsLastItemUnlock(c.room + 1, c.lastSlot));
    // Nothing placed yet: only "no slot open" counts as done.
    EXPECT_EQ(SaverData::IsUnlockLastDecoration(), c.lastSlot == -1);
  }
  SaverData::SetLevelUnlocked(47);
  // Slot 0 is the last open one of room 1 at frontier 47, so placing a skin there turns the answer
  // from false to true.
  SaverData::ChangeRoomData(1, 0, 2);
  EXPECT_TRUE(SaverData::IsUnlockLastDecoration());
  EXPECT_EQ(events.decorations, (std::vector<std::array<int, 3>>{{1, 0, 2}}));
  EXPECT_EQ(SaverData::GetRoomData(1).GetDecoration(0).IDSkin(), 2);
}

TEST_F(Saver, RoomEntriesAreCreatedOnFirstUseAndStayPut) {
  // Both references are held while many more rooms and slots are added. Storage that moved its
  // elements as it grew would leave them dangling, and the write through slot would miss the
  // record.
  game::RoomDecorations& room = SaverData::GetRoomData(2);
  game::DataDecoration& slot = room.GetDecoration(1);
  EXPECT_EQ(slot.Identity(), 1);
  EXPECT_EQ(slot.IDSkin(), -1);
  for (int i = 3; i < 40; ++i) SaverData::GetRoomData(i).GetDecoration(0);
  for (int i = 2; i < 40; ++i) room.GetDecoration(i);
  slot.idS = 4;  // still the stored entry after many more were added
  EXPECT_EQ(SaverData::GetRoomData(2).GetDecoration(1).IDSkin(), 4);
  EXPECT_EQ(SaverData::Player().rs.rms.size(), 38u);

  EXPECT_EQ(SaverData::GetWatchAdsRoom(1, 2, 3), 0);
  EXPECT_EQ(SaverData::WatchAdsRoom(1, 2, 3), 1);
  EXPECT_EQ(SaverData::WatchAdsRoom(1, 2, 3), 2);
  EXPECT_EQ(SaverData::WatchAdsRoom(1, 2, 4), 1);  // another skin of the slot has its own entry
  EXPECT_EQ(SaverData::Player().rs.wrd.size(), 2u);
  EXPECT_EQ(SaverData::GetWatchAdsRoom(1, 2, 3), 2);
}

}  // namespace game_test
