/*
 * Parses small inline JSON catalogues and checks three stages of the room data: lookups by
 * identity, what parsing drops or rejects, and what Check reports. Parse fills the object handed
 * to it and logs each entry it leaves out, while its return value tells only whether the document
 * as a whole was a catalogue. Check then runs on an already parsed catalogue and returns its
 * findings as text, since entries can be well formed and still break the numbering or picture
 * rules. The tests share no state apart from the constant catalogue text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/data/RoomsDecorationData.h"

using game::RoomsDecorationData;

namespace game_test {

namespace {

// For documents that Parse must accept, even if it drops some entries. The check is an EXPECT
// because gtest's ASSERT macros cannot be used in a function that returns a value, so a failed
// parse still hands back the object and the test goes on.
RoomsDecorationData ParseOk(const char* text) {
  RoomsDecorationData out;
  EXPECT_TRUE(RoomsDecorationData::Parse(nlohmann::ordered_json::parse(text), out));
  return out;
}

// Rooms authored out of order, a repeated room identity and a repeated skin identity: lookups go by
// identity and answer the first match in catalogue order.
const char* kCatalogue = R"({"data": [
  {"identity": 1, "name": "Library", "decorations": [
    {"identity": 0, "name": "Shelf", "skins": [
      {"identity": 0, "spr": "Textures/a", "costCoin": 10},
      {"identity": 2, "spr": "Textures/b", "costCoin": 20, "costVideo": 3},
      {"identity": 2, "spr": "Textures/c", "costCoin": 99}]},
    {"identity": 2, "name": "Globe", "skins": [{"identity": 5, "spr": "Textures/d", "costCoin": 30}]}]},
  {"identity": 0, "name": "Hall", "decorations": [
    {"identity": 0, "name": "Rug", "skins": [{"identity": 0, "spr": "Textures/e", "costCoin": 40}]}]},
  {"identity": 1, "name": "Second library", "decorations": []}
]})";

}  // namespace

TEST(RoomsCatalogue, LookupsByIdentity) {
  const RoomsDecorationData rooms = ParseOk(kCatalogue);
  ASSERT_EQ(rooms.GetNumberRoom(), 3);

  ASSERT_NE(rooms.GetRoom(1), nullptr);
  EXPECT_EQ(rooms.GetRoom(1)->Name(), "Library");  // not the second room 1
  EXPECT_EQ(rooms.GetRoom(0)->Name(), "Hall");
  EXPECT_EQ(rooms.GetRoom(1)->NumberDeco(), 2);

  ASSERT_NE(rooms.GetListSkin(1, 2), nullptr);
  EXPECT_EQ(rooms.GetListSkin(1, 2)->Name(), "Globe");  // by identity, not by position
  // The count covers every skin kept in the slot, so the repeated identity 2 counts twice: 0, 2
  // and 2 make three.
  EXPECT_EQ(rooms.GetNumberSkin(1, 0), 3);

  // Two skins of this slot have identity 2. The earlier one, at 20 coins, must hide the later one
  // at 99.
  const auto* skin = rooms.GetSkinInfo(1, 0, 2);
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->Spr(), "Textures/b");
  EXPECT_EQ(skin->CostCoin(), 20);
  EXPECT_EQ(skin->CostVideo(), 3);
  EXPECT_EQ(rooms.GetSkinInfo(1, 2, 5)->CostVideo(), 0);  // not sold for videos unless authored
}

TEST(RoomsCatalogue, UnknownIdentitiesAnswerNothing) {
  const RoomsDecorationData rooms = ParseOk(kCatalogue);
  struct Case {
    int room, deco, skin;
  };
  // Some of these numbers are valid positions but not identities. Room 1 has slots 0 and 2, so
  // slot 1 is unknown although a second slot exists, and its shelf has skins 0, 2 and 2, so skin 1
  // is unknown too. Negative numbers must answer null like any other unknown identity.
  for (const Case& c : {Case{7, 0, 0}, Case{1, 1, 0}, Case{0, -1, 0}, Case{1, 0, 1}, Case{-1, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.room << "/" << c.deco << "/" << c.skin);
    EXPECT_EQ(rooms.GetSkinInfo(c.room, c.deco, c.skin), nullptr);
  }
  EXPECT_EQ(rooms.GetRoom(5), nullptr);
  EXPECT_EQ(rooms.GetListSkin(0, 3), nullptr);
  // Counting in an unknown room or slot gives zero, so a loop over the count simply does not run.
  EXPECT_EQ(rooms.GetNumberSkin(9, 0), 0);
  EXPECT_EQ(rooms.GetNumberSkin(0, 9), 0);
}

TEST(RoomsCatalogue, BadEntriesAreLeftOutAndTheRestKept) {
  // The capture has to exist before the parse, because the messages are logged while parsing.
  engine::LogCapture log;
  const RoomsDecorationData rooms = ParseOk(R"({"data": [
    {"identity": 0, "decorations": [
      {"identity": 0, "skins": [
        {"identity": 0, "spr": "Textures/ok", "costCoin": 10},
        {"identity": 1, "spr": "Textures/free", "costCoin": -50},
        {"identity": 2, "spr": "Textures/text", "costCoin": "100"},
        {"spr": "Textures/noid", "costCoin": 10},
        {"identity": 4, "spr": "Textures/videos", "costCoin": 10, "costVideo": -1},
        {"identity": 5, "spr": "Textures/ok2", "costCoin": 12}]},
      {"name": "slot without identity", "skins": []},
      {"identity": 2, "skins": "not a list"}]},
    "not a room",
    {"identity": 1}
  ]})");

  // Only the text entry is dropped. The room that has nothing but an identity stays, with an empty
  // list of slots.
  ASSERT_EQ(rooms.GetNumberRoom(), 2);
  EXPECT_EQ(rooms.GetRoom(1)->NumberDeco(), 0);
  ASSERT_EQ(rooms.GetRoom(0)->NumberDeco(), 1);
  // Six skins are authored and four are dropped, which leaves identities 0 and 5. A bad skin does
  // not take its slot or its neighbours with it.
  EXPECT_EQ(rooms.GetNumberSkin(0, 0), 2);
  EXPECT_NE(rooms.GetSkinInfo(0, 0, 0), nullptr);
  EXPECT_NE(rooms.GetSkinInfo(0, 0, 5), nullptr);

  // The paths in the messages count authored positions, including dropped entries: the third slot
  // is still decorations[2] although the one before it was left out.
  EXPECT_TRUE(log.Contains("data[0].decorations[0].skins[1].costCoin is negative", engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("data[0].decorations[0].skins[2].costCoin"));
  EXPECT_TRUE(log.Contains("data[0].decorations[0].skins[3].identity is missing"));
  EXPECT_TRUE(log.Contains("data[0].decorations[0].skins[4].costVideo is negative"));
  EXPECT_TRUE(log.Contains("data[0].decorations[1].identity is missing"));
  EXPECT_TRUE(log.Contains("data[0].decorations[2].skins is not a list"));
  EXPECT_TRUE(log.Contains("data[1]"));
  // Four skins, two slots and one room make seven messages. The exact count also shows that the
  // missing names and the missing slot list of room 1 are not reported.
  EXPECT_EQ(log.Count("[RoomsDecorationData]"), 7u);
}

TEST(RoomsCatalogue, ADocumentThatIsNoCatalogueIsRejected) {
  for (const char* text : {R"([1, 2])", R"("rooms")", R"({"data": {"identity": 0}})"}) {
    SCOPED_TRACE(text);
    engine::LogCapture log;
    RoomsDecorationData out;
    // One room is put in beforehand to show that a rejected document leaves the caller's object as
    // it was.
    out.data.resize(1);
    EXPECT_FALSE(RoomsDecorationData::Parse(nlohmann::ordered_json::parse(text), out));
    EXPECT_EQ(out.GetNumberRoom(), 1);  // untouched
    EXPECT_TRUE(log.Contains("[RoomsDecorationData]", engine::LogLevel::Error));
  }
  // An object without a data key is accepted as an empty catalogue, unlike one whose data has the
  // wrong type.
  RoomsDecorationData empty;
  EXPECT_TRUE(RoomsDecorationData::Parse(nlohmann::ordered_json::parse("{}"), empty));
  EXPECT_EQ(empty.GetNumberRoom(), 0);
}

TEST(RoomsCatalogue, CheckNamesWhatBreaksTheFrontierRules) {
  // Each entry here is well formed, so Parse takes it. The faults lie between entries or in the
  // assets: swapped slots, a skipped room number, an empty slot, a repeated skin and two picture
  // problems.
  const RoomsDecorationData rooms = ParseOk(R"({"data": [
    {"identity": 0, "decorations": [
      {"identity": 1, "skins": [{"identity": 0, "spr": "Textures/Rooms/Room0/rug_0"}]},
      {"identity": 0, "skins": []}]},
    {"identity": 2, "decorations": [
      {"identity": 0, "skins": [
        {"identity": 3, "spr": "Textures/Rooms/Room0/rug_1"},
        {"identity": 3, "spr": "Textures/Rooms/nowhere"},
        {"identity": 4}]}]}
  ]})");
  const auto problems = rooms.Check();
  auto has = [&problems](const std::string& needle) {
    for (const auto& p : problems)
      if (p.find(needle) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("room 0: slot at position 0 has identity 1"));
  EXPECT_TRUE(has("room 0: slot at position 1 has identity 0"));
  EXPECT_TRUE(has("room 0 slot 0 has no skins"));
  EXPECT_TRUE(has("room at position 1 has identity 2"));
  EXPECT_TRUE(has("room 2 slot 0 skin 3 is listed twice"));
  EXPECT_TRUE(has("Textures/Rooms/nowhere.svg does not exist"));
  EXPECT_TRUE(has("room 2 slot 0 skin 4 has no picture"));
  // The exact count means that the two rug pictures must exist among the assets, otherwise Check
  // would report them as well.
  EXPECT_EQ(problems.size(), 7u);
}

}  // namespace game_test
