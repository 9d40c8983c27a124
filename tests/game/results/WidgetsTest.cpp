// The coin counter and the skin teaser of the result screen.
#include "ResultsFixture.h"

#include "game/data/HeroHardDataInfo.h"
#include "game/data/HeroesHardData.h"
#include "game/data/ResourcesControlData.h"
#include "game/ui/CalculateHeroShow.h"
#include "game/ui/CurrencyInfor.h"

namespace resultstest {
namespace {

using game::CalculateHeroShow;
using game::CurrencyInfor;

// Checks two widgets inside the result panel against the saved player data: the coin counter,
// which follows balance changes, and the skin teaser, which picks from a candidate list. Counter
// wins level 7 and waits a second so that the payout's own count-up cannot mix with the changes a
// test makes. The teaser tests change the saved coins, skins or shop link first, then read the
// candidates or show a result.
class CounterTest : public ResultsTest {
 protected:
  CurrencyInfor* Counter() {
    game::NewResultPanel* p = Finish(7, true);
    h.Seconds(1);  // the payout's count-up is over
    return p ? p->gameObject()->GetComponentInChildren<CurrencyInfor>() : nullptr;
  }
};

TEST_F(CounterTest, OneCoinShowsAtOnceAndMoreCountUpOverHalfASecond) {
  CurrencyInfor* c = Counter();
  ASSERT_NE(c, nullptr);
  const int start = SaverData::Coin();
  EXPECT_EQ(TextOf(c->valueText.Get()), std::to_string(start));

  SaverData::SetCoin(start + 1);
  EXPECT_EQ(c->ShownValue(), start + 1);
  EXPECT_FALSE(c->Counting());

  // A rise of 300 is animated from start + 1. After 0.25 seconds the value must lie strictly
  // between the two totals, and after 0.55 it must have arrived.
  SaverData::SetCoin(start + 301);
  EXPECT_EQ(c->ShownValue(), start + 1) << "counting starts from the old total";
  h.Seconds(0.25);
  EXPECT_GT(c->ShownValue(), start + 1);
  EXPECT_LT(c->ShownValue(), start + 301);
  h.Seconds(0.3);
  EXPECT_EQ(c->ShownValue(), start + 301);
  EXPECT_EQ(TextOf(c->valueText.Get()), std::to_string(start + 301));
  EXPECT_FALSE(c->Counting());
}

TEST_F(CounterTest, AHiddenCounterIgnoresChangesAndCatchesUpWhenShown) {
  CurrencyInfor* c = Counter();
  ASSERT_NE(c, nullptr);
  c->gameObject()->SetActive(false);
  SaverData::SetCoin(SaverData::Coin() + 500);
  EXPECT_FALSE(c->Counting());
  c->gameObject()->SetActive(true);
  // No frame runs after showing it again, so the counter must jump to the new balance on
  // activation rather than count up.
  EXPECT_EQ(c->ShownValue(), SaverData::Coin());
}

TEST_F(ResultsTest, TheTeaserOffersOwnedAffordableAndGiftSkinsButNeverTheWornOne) {
  const auto* hero = game::ResourcesControlData::Instance()->Heroes().GetHeroDataID(0);
  ASSERT_NE(hero, nullptr);
  // Position 3 is read below, so at least four skins are needed.
  ASSERT_GT(hero->skins.size(), 3u);
  // With no coins, skins that have a price drop out unless they are gifts or sit at position 3. A
  // free skin that is neither is left unchecked by the loop.
  SaverData::Player().coin = 0;
  std::vector<int> c = CalculateHeroShow::Candidates();
  const int third = hero->skins[3].id;
  EXPECT_NE(std::find(c.begin(), c.end(), third), c.end()) << "position 3 is always offered";
  EXPECT_EQ(std::find(c.begin(), c.end(), hero->skins[0].id), c.end()) << "position 0 never";
  for (size_t i = 1; i < hero->skins.size(); ++i) {
    const auto& s = hero->skins[i];
    const bool listed = std::find(c.begin(), c.end(), s.id) != c.end();
    if (s.isGift || i == 3) {
      EXPECT_TRUE(listed) << "skin " << s.id;
    } else if (s.cost > 0 || !s.costIap.empty()) {
      EXPECT_FALSE(listed) << "skin " << s.id << " with no coins";
    }
  }

  // Worn, it leaves the list.
  SaverData::BuyHeroSkin(0, third);
  // The skin is bought first because owned skins are still offered; only wearing it explains why
  // it leaves the list.
  SaverData::SetCurrentHeroSkin(0, third);
  c = CalculateHeroShow::Candidates();
  EXPECT_EQ(std::find(c.begin(), c.end(), third), c.end());
}

TEST_F(ResultsTest, TheTeaserIsNotOfferedWhileNothingLeadsToTheHeroShop) {
  CalculateHeroShow::showShopPanel = nullptr;  // the shop exists, but the teaser is not connected to it
  game::NewResultPanel* p = Finish(7, true);
  // The argument includes inactive children, which is needed because the teaser is expected to be
  // switched off.
  CalculateHeroShow* teaser = p->gameObject()->GetComponentInChildren<CalculateHeroShow>(true);
  ASSERT_NE(teaser, nullptr);
  // Candidates exist, so the missing shop link is what hides the teaser, not an empty list.
  EXPECT_FALSE(CalculateHeroShow::Candidates().empty());
  EXPECT_FALSE(teaser->IsActive());
  EXPECT_FALSE(Shown(teaser->buttonClick.Get()));
  CalculateHeroShow::showShopPanel = nullptr;
}

}  // namespace
}  // namespace resultstest
