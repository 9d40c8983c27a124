// The pile of gold (taken, ignored by stones, burnt, sparkling half the time) and the decorative coin
// pile (its picture odds and its scatter).
#include <map>

#include <nlohmann/json.hpp>

#include "TreasureFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/treasure/CoinPile.h"
#include "game/treasure/ObjectPileOfGold.h"

namespace treasure_test {
namespace {

using game::CoinPile;
using game::Condition;
using game::Interactive;
using game::JsonRecord;
using game::ObjectPileOfGold;

class GoldTest : public TreasureFixture {};

TEST_F(GoldTest, ATouchingTakerGetsTheGoldUnlessItIsAStone) {
  struct Case {
    const char* tag;
    std::vector<std::string> heard;
  };
  for (const Case& c : {Case{"Player", {"gold"}}, Case{"Untagged", {"gold"}}, Case{"Stone", {}}}) {
    SCOPED_TRACE(c.tag);
    ObjectPileOfGold* gold = Place<ObjectPileOfGold>("PileOfGold", {0, 0});
    ASSERT_TRUE(gold);
    // There is no floor here, so without this the pile would drop out of the taker's path.
    Body(gold)->SetGravityScale(0);
    Taker* taker = Stand<Taker>({1.5f, 0}, c.tag);
    Body(taker)->SetVelocity({-2, 0});
    Seconds(0.6);
    EXPECT_EQ(taker->log, c.heard);
    engine::DestroyImmediate(gold->gameObject());
    engine::DestroyImmediate(taker->gameObject());
  }
}

TEST_F(GoldTest, BurntGoldIsReportedLostOnceAndSwitchedOff) {
  ObjectPileOfGold* gold = Place<ObjectPileOfGold>("PileOfGold", {0, 0});
  ASSERT_TRUE(gold);
  Frames(1);
  gold->OnBurn();
  // The second burn reaches a pile that is already switched off and must not report the loss
  // again.
  gold->OnBurn();
  EXPECT_FALSE(gold->gameObject()->activeSelf());
  EXPECT_EQ(reports.all.size(), 1u);
  EXPECT_EQ(reports.Count(Condition::Coin, Interactive::Destroy), 1u);
}

TEST_F(GoldTest, AboutHalfThePilesSparkle) {
  int shown = 0;
  const int piles = 200;
  std::vector<ObjectPileOfGold*> all;
  for (int i = 0; i < piles; ++i) {
    // Lays the piles out in ten columns two units apart so that they do not pile up: i = 37 gives
    // column 7 and row 3, which is x = 4 and y = 26.
    all.push_back(Place<ObjectPileOfGold>("PileOfGold", {float(i % 10) * 2 - 10, 20.0f + float(i / 10) * 2}));
    ASSERT_TRUE(all.back());
    Body(all.back())->SetGravityScale(0);
  }
  Frames(1);
  for (ObjectPileOfGold* g : all) {
    ASSERT_TRUE(g->particle) << "the template names the sparkle";
    shown += g->particle->activeSelf() ? 1 : 0;
  }
  // Of 200 piles, more than 80 and fewer than 120 must sparkle. With even odds the standard
  // deviation is about 7, so the margin of 20 is nearly three of them.
  EXPECT_GT(shown, piles * 2 / 5);
  EXPECT_LT(shown, piles * 3 / 5);
}

TEST(CoinPictures, TheFirstPictureWeighsAsMuchAsAllOthersTogether) {
  // With n pictures, from two up, the list holds each index once and then n - 2 extra zeros. For
  // four pictures that makes three zeros against 1, 2 and 3, so an even draw gives the first
  // picture half the time. Below two there is nothing to draw and the list is empty.
  const std::map<int, std::vector<int>> cases = {
      {0, {}}, {1, {}}, {2, {0, 1}}, {3, {0, 1, 2, 0}}, {4, {0, 1, 2, 3, 0, 0}}};
  for (const auto& [pictures, want] : cases) EXPECT_EQ(CoinPile::PictureIndices(pictures), want) << pictures;
}

class CoinPileTest : public TreasureFixture {
 protected:
  // A pile of `coins` coins with `pictures` pictures named p0, p1, ...
  CoinPile* Pile(int coins, int pictures) {
    nlohmann::json tmpl = {{"name", "Pile"}, {"components", {{{"type", "CoinPile"}, {"number", coins}}}}};
    // The first push_back turns the absent entry into an array, so a pile with no pictures has no
    // such key at all.
    for (int i = 0; i < pictures; ++i) tmpl["components"][0]["sprites"].push_back("p" + std::to_string(i));
    // Each coin starts with a marker picture, which lets a test see whether loading has missed
    // one.
    for (int i = 0; i < coins; ++i)
      tmpl["children"].push_back({{"name", "Coin"}, {"components", {{{"type", "SpriteRenderer"}, {"sprite", "unset"}}}}});
    engine::GameObject* go = engine::Resources::InstantiateJson(tmpl, "test");
    return go ? go->GetComponent<CoinPile>() : nullptr;
  }
  static std::map<std::string, int> Pictures(CoinPile* pile) {
    std::map<std::string, int> seen;
    for (auto* r : pile->GetComponentsInChildren<engine::SpriteRenderer>()) ++seen[r->sprite];
    return seen;
  }
};

TEST_F(CoinPileTest, ThreePicturesShowTheFirstHalfTheTimeAndTheOthersAQuarterEach) {
  CoinPile* pile = Pile(800, 3);
  ASSERT_TRUE(pile);
  pile->LoadData(JsonRecord::parse(R"({"obn": "CoinPile", "siz": {"x": "1", "y": "1"}})"));
  auto seen = Pictures(pile);
  EXPECT_EQ(seen.count("unset"), 0u);
  // The draw list for three pictures is 0, 1, 2, 0, so 800 coins should give about 400, 200 and
  // 200. The margins are roughly four standard deviations.
  EXPECT_NEAR(seen["p0"], 400, 60);
  EXPECT_NEAR(seen["p1"], 200, 50);
  EXPECT_NEAR(seen["p2"], 200, 50);
}

TEST_F(CoinPileTest, OnePictureIsUsedForEveryCoin) {
  CoinPile* pile = Pile(20, 1);
  ASSERT_TRUE(pile);
  pile->LoadData(JsonRecord::parse(R"({"obn": "CoinPile", "siz": {"x": "1", "y": "1"}})"));
  // The draw list is empty for one picture, so this case has to be handled without a draw.
  // Comparing the whole map also proves that no coin kept its marker.
  EXPECT_EQ(Pictures(pile), (std::map<std::string, int>{{"p0", 20}}));
}

TEST_F(CoinPileTest, CoinsScatterOverTheRecordedAreaAroundTheCentre) {
  CoinPile* pile = Pile(200, 2);
  ASSERT_TRUE(pile);
  pile->LoadData(JsonRecord::parse(R"({"obn": "CoinPile", "pos": {"x": "1", "y": "2", "z": "0"},
                                       "siz": {"x": "2", "y": "0.5"}})"));
  EXPECT_FLOAT_EQ(pile->size.x, 2);
  EXPECT_FLOAT_EQ(pile->size.y, 0.5f);
  // The starting values lie outside the possible range, so the first coin replaces them all.
  float minX = 9, maxX = -9, minY = 9, maxY = -9;
  for (engine::Transform* t : pile->transform().children()) {
    const engine::Vec3 p = t->localPosition();
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // Positions are read relative to the pile, so the recorded centre of (1, 2) does not shift them:
  // a width of 2 gives -1 to 1, and a height of 0.5 gives -0.25 to 0.25.
  EXPECT_GE(minX, -1);
  EXPECT_LE(maxX, 1);
  EXPECT_GE(minY, -0.25f);
  EXPECT_LE(maxY, 0.25f);
  EXPECT_LT(minX, -0.8f) << "the whole width is used";
  EXPECT_GT(maxX, 0.8f);
  // The size must survive being written back, so that saving a loaded pile keeps its area.
  const JsonRecord written = pile->ToJsonData();
  EXPECT_FLOAT_EQ(game::ObjectInGame::GetFloat(written["siz"], "x"), 2);
  EXPECT_FLOAT_EQ(game::ObjectInGame::GetFloat(written["siz"], "y"), 0.5f);
}

}  // namespace
}  // namespace treasure_test
