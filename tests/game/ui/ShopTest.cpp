// The hero and pet shop, driven by pointer from the home: coin purchases, video unlocks through the
// simulated network, equipping, the tabs' listings and the pet tab.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/HomeScreen.h"
#include "game/ads/RewardAdsRippleButton.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "game/ads/SimulatedAdScreen.h"
#include "game/ads/admanager.h"
#include "game/data/HeroesHardData.h"
#include "game/data/ListPetsHardData.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/ui/RippleButton.h"
#include "game/ui/ShopItemHero.h"
#include "game/ui/ShopItemPet.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/WindowRun.h"
#include "MenuFixture.h"

namespace {

using game::Category;
using game::SaverData;
using game::ShopItemHero;
using game::ShopItemPet;
using game::ShopPanel;

// Index of the pet tab in the panel's content, header and btnHeaderShadow, which the tests read as
// parallel arrays.
constexpr int kPetTab = 3;

// The plain cast works only while the category values match the order of the shop's tabs;
// renumbering one side makes OpenTab open the wrong listing.
int TabOf(Category c) { return int(c); }

// Creating a directory that already exists is no error, so any test can call this first or run
// alone.
std::string ShotPath(const std::string& name) {
  const std::string dir = std::string(PT_BINARY_DIR) + "/screenshots/shop";
  std::filesystem::create_directories(dir);
  return dir + "/" + name + ".png";
}

// Each test starts with the shop already opened from the home, on its first tab and with a video
// loaded. Purchases are made by tapping cells and then checked twice: in the saved state of
// SaverData and in what the cells show.
class Shop : public uitest::MenuTest {
 protected:
  void SetUp() override {
    uitest::MenuTest::SetUp();
    engine::Device::SetNetworkReachable(true);
    ASSERT_NE(home(), nullptr);
    ASSERT_TRUE(home()->buttonShop);
    ASSERT_TRUE(home()->buttonShop->gameObject()->activeInHierarchy()) << "the home shows its shop button";
    Tap(home()->buttonShop);
    // Can be read only after the tap has opened the shop. The pointer is still used after the
    // panel closes, so closing must hide the panel and not destroy it.
    shop = ShopPanel::Registered();
    ASSERT_NE(shop, nullptr);
    h.Seconds(1.0);  // the video is loaded by now
  }
  void TearDown() override {
    // Repeated here because a test that switches the network off may stop at a failed ASSERT
    // before switching it on again.
    engine::Device::SetNetworkReachable(true);
    uitest::MenuTest::TearDown();
  }

  // A failed ASSERT leaves only this helper, not the test that called it, so the failure is
  // recorded while the caller's next lines still run. The cast to size_t turns a negative index
  // into a huge one, which the range check then rejects.
  void OpenTab(int i) {
    ASSERT_LT(size_t(i), shop->btnHeaderShadow.size());
    Tap(shop->btnHeaderShadow[size_t(i)]);
    ASSERT_TRUE(shop->content[size_t(i)]->activeSelf()) << "tab " << i << " opened";
  }
  // The shown cell of that skin in its tab, or null.
  ShopItemHero* Cell(int idSkin) {
    // The true argument includes inactive children, so cells in closed tabs are found too: Cell(8)
    // works while the coin tab is open. The match is on the skin the cell holds now.
    for (ShopItemHero* c : shop->GetComponentsInChildren<ShopItemHero>(true))
      if (c->skin.id == idSkin) return c;
    return nullptr;
  }
  // The pet counterpart of Cell, with the same reach into closed tabs; the first cell holding the
  // id wins.
  ShopItemPet* PetCell(int idPet) {
    for (ShopItemPet* c : shop->GetComponentsInChildren<ShopItemPet>(true))
      if (c->idPet == idPet) return c;
    return nullptr;
  }
  static std::string Shown(const engine::Handle<engine::Text>& t) { return t ? t->Displayed() : "<none>"; }
  // An empty handle counts as not visible, so EXPECT_FALSE(Visible(...)) also passes when the
  // object is absent. A widget inside a closed tab is not visible either, because its parents must
  // be active too.
  static bool Visible(const engine::Handle<engine::GameObject>& g) { return g && g->activeInHierarchy(); }
  template <class C>
  static bool Visible(const engine::Handle<C>& c) {
    // Serves component handles; for a GameObject handle the non-template overload above is
    // preferred.
    return c && c->gameObject()->activeInHierarchy();
  }
  // Looked up afresh on each call, since the screen comes and goes with the video. Null stands for
  // no video on screen, which is how the tests check that none was started.
  game::SimulatedAdScreen* adScreen() {
    auto* adapter = game::HomeScreen::Registered();
    return adapter && adapter->AdNetwork() ? adapter->AdNetwork()->Screen() : nullptr;
  }
  // Taps the cell's watch button and sits through the video to its reward and close.
  void WatchOne(ShopItemHero* cell, bool toTheEnd = true) {
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->buyButton->interactable) << "the watch button is on";
    Tap(cell->buyButton);
    ASSERT_NE(adScreen(), nullptr) << "the rewarded video is on screen";
    // Waiting 2.2 seconds first lets the reward arrive. Without it, the next step stops at the
    // first frame that shows the close button, which is before the reward, so closing there counts
    // nothing.
    if (toTheEnd) h.Seconds(2.2);
    // A negative result means that the condition was not met within the limit, here 300 frames.
    // The screen is checked for null on each frame because it may vanish during the wait.
    ASSERT_GE(h.FramesUntil([&] { return adScreen() && adScreen()->IsCloseVisible(); }, 60 * 5), 0);
    Tap(adScreen()->closeButton);
    // Waits for the old screen to go, or a later adScreen() check would take it for a new video.
    ASSERT_GE(h.FramesUntil([&] { return adScreen() == nullptr; }, 60 * 3), 0);
    h.Seconds(0.6);  // the next video loads
  }
  // The shop drops a notice asked for while another shows, so a test that expects a new one has to
  // wait here first.
  void WaitNoticeGone() {
    ASSERT_GE(h.FramesUntil([&] { return !shop->isShowing; }, 60 * 3), 0);
  }
  // Looks up hero 0, the hero whose skins all these tests use. Callers check the result for null.
  const game::SkinInfo* Skin(int id) {
    return game::ResourcesControlData::Instance()->Heroes().GetSkinDataHero(0, id);
  }

  ShopPanel* shop = nullptr;
};

TEST_F(Shop, OpensOverTheHomeAndItsBackButtonReturns) {
  EXPECT_EQ(ui()->Front(), shop);
  EXPECT_FALSE(home()->gameObject()->activeSelf());
  // Exactly one tab body may be active, and a newly opened shop starts on the first.
  for (size_t i = 0; i < shop->content.size(); ++i) EXPECT_EQ(shop->content[i]->activeSelf(), i == 0) << i;
  OpenTab(kPetTab);
  for (size_t i = 0; i < shop->content.size(); ++i) {
    EXPECT_EQ(shop->content[i]->activeSelf(), int(i) == kPetTab) << i;
    EXPECT_EQ(shop->header[i]->activeSelf(), int(i) == kPetTab) << i;
  }
  Tap(shop->btnBack);
  h.Seconds(0.5);
  EXPECT_EQ(ui()->Front(), home());
  EXPECT_FALSE(shop->gameObject()->activeSelf());
  EXPECT_TRUE(home()->startGameButton->gameObject()->activeInHierarchy());
  // And again, now by the back key.
  Tap(home()->buttonShop);
  // Calls the menu's back handling directly, with no tap on a button, and must end in the same
  // state as btnBack.
  ui()->Back();
  h.Seconds(0.5);
  EXPECT_EQ(ui()->Front(), home());
  EXPECT_TRUE(home()->gameObject()->activeSelf());
}

// Each tab lists every skin of its category in display order, locked ones included.
TEST_F(Shop, EveryTabListsEverySkinOfItsCategory) {
  auto& heroes = game::ResourcesControlData::Instance()->Heroes();
  for (Category cate : {Category::Regular, Category::Premium, Category::PrizeBox}) {
    SCOPED_TRACE(int(cate));
    OpenTab(TabOf(cate));
    std::vector<int> want;
    // Sorting works on a local copy of the list, so the catalogue keeps its own order. The sort is
    // stable: ids 4, 5, 6 with indexShow 2, 1, 1 give 5, 6, 4, and equal keys stay in catalogue
    // order.
    auto skins = heroes.GetSkin(cate);
    std::stable_sort(skins.begin(), skins.end(), [](auto& a, auto& b) { return a.indexShow < b.indexShow; });
    for (auto& s : skins) want.push_back(s.id);
    std::vector<int> shown;
    auto* body = shop->content[size_t(TabOf(cate))].Get();
    // Spare cells are filtered out by their hidden icon. The filter needs the tab to be open, as
    // in a closed one no icon is active in the hierarchy and the list would be empty.
    for (ShopItemHero* c : body->GetComponentsInChildren<ShopItemHero>(true))
      if (c->iconShow->gameObject()->activeInHierarchy()) shown.push_back(c->skin.id);
    EXPECT_EQ(shown, want);
  }
}

TEST_F(Shop, BuyingWithCoinsNeedsThePriceAndEquipsTheSkin) {
  ShopItemHero* cell = Cell(1);
  ASSERT_NE(cell, nullptr);
  const int price = cell->skin.cost;
  // With a price of 0 the refused purchase below would start from -1 coins.
  ASSERT_GT(price, 0);
  EXPECT_EQ(Shown(cell->cost), std::to_string(price));
  EXPECT_TRUE(Visible(cell->currency));

  // One coin short is the nearest refusal; the exact price further down is the smallest amount
  // that buys and leaves 0.
  SaverData::SetCoin(price - 1);
  Tap(cell->buyButton);
  EXPECT_TRUE(Visible(shop->notifyGold)) << "not enough coins";
  auto* noticeRect = shop->notifyGold->GetComponent<engine::RectTransform>();
  h.Seconds(0.4);  // risen and fully shown
  EXPECT_NEAR(noticeRect->anchoredPosition.y, shop->startPosNotify.y + 100, 1);
  EXPECT_TRUE(h.Screenshot(ShotPath("not_enough_gold")));
  Tap(cell->buyButton);  // a second notice while one shows is dropped
  // The height is still 100 above rest, so the second tap neither restarted the rise nor stacked
  // another notice.
  EXPECT_NEAR(noticeRect->anchoredPosition.y, shop->startPosNotify.y + 100, 1);
  EXPECT_EQ(SaverData::Coin(), price - 1);
  EXPECT_FALSE(SaverData::SkinHeroOwned(0, 1));
  // The unlock notice expected after the purchase would be dropped if this one were still showing.
  WaitNoticeGone();
  EXPECT_FALSE(Visible(shop->notifyGold));
  EXPECT_NEAR(noticeRect->anchoredPosition.y, shop->startPosNotify.y, 0.01) << "back at rest";

  SaverData::SetCoin(price);
  Tap(cell->buyButton);
  EXPECT_EQ(SaverData::Coin(), 0);
  EXPECT_TRUE(SaverData::SkinHeroOwned(0, 1));
  EXPECT_EQ(SaverData::GetCurrentSkinHero(0), 1);
  EXPECT_TRUE(Visible(shop->notifyUnlocked));
  cell = Cell(1);
  EXPECT_EQ(Shown(cell->equip), "In Use");
  EXPECT_EQ(Shown(cell->cost), "");
  EXPECT_FALSE(Visible(cell->currency));
  EXPECT_FALSE(cell->buyButton->interactable);
  EXPECT_TRUE(Visible(cell->onWhenSelect[0]));
  EXPECT_EQ(Shown(Cell(0)->equip), "Equip") << "the old skin can be worn again";
}

TEST_F(Shop, EquippingAnOwnedSkinMarksOnlyItInUse) {
  SaverData::BuyHeroSkin(0, 2);
  SaverData::BuyHeroSkin(0, 3);
  // The two skins were written straight to the save, past the shop, so the cells must be told to
  // read it again. Owning a skin does not equip it, hence "Equip" and not "In Use" on skin 2.
  shop->RefreshAll();
  ShopItemHero* two = Cell(2);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(Shown(two->equip), "Equip");
  Tap(two->EquipButton);
  EXPECT_EQ(SaverData::GetCurrentSkinHero(0), 2);
  // Skin 0 was worn at the start, so the loop also proves that it gave up its "In Use" mark.
  for (int id : {0, 2, 3}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Shown(Cell(id)->equip), id == 2 ? "In Use" : "Equip");
    EXPECT_EQ(Cell(id)->buyButton->interactable, id != 2);
  }
  EXPECT_EQ(Shown(Cell(4)->equip), "") << "not owned: a price, no equip";
}

// A skin of three videos: every video counts at once, the watch button comes back after each, and the
// third unlocks and equips it.
TEST_F(Shop, AThreeVideoSkinUnlocksOnItsThirdVideo) {
  OpenTab(TabOf(Category::Premium));
  ShopItemHero* cell = Cell(8);
  ASSERT_NE(cell, nullptr);
  // For a skin of this tab the cost is a number of videos, not coins: 3 is shown as "WATCH 0/3".
  ASSERT_EQ(cell->skin.cost, 3);
  EXPECT_EQ(Shown(cell->cost), "WATCH 0/3");
  ASSERT_NE(cell->buyButton->GetComponent<game::RewardAdsRippleButton>(), nullptr);

  Tap(cell->buyButton);
  ASSERT_NE(adScreen(), nullptr);
  // The tap stores which skin the video is for, and the reward later reads it back. The default of
  // -1 cannot be mistaken for skin 8.
  EXPECT_EQ(engine::Preferences::Main().GetInt(ShopItemHero::kIdSkinKey, -1), 8);
  // Counted the frame the reward comes, not a while later.
  ASSERT_GE(h.FramesUntil([&] { return SaverData::NumberVideoWatched(8) == 1; }, 60 * 4), 0);
  // The count is already saved; one more frame lets the label follow it.
  h.Frames(1);
  EXPECT_EQ(Shown(Cell(8)->cost), "WATCH 1/3");
  Tap(adScreen()->closeButton);
  h.Seconds(0.6);
  EXPECT_TRUE(Cell(8)->buyButton->interactable) << "the second video can be asked for";

  WatchOne(Cell(8));
  EXPECT_EQ(Shown(Cell(8)->cost), "WATCH 2/3");
  EXPECT_FALSE(SaverData::SkinHeroOwned(0, 8));
  // Clears the way for the unlock notice, which the isShowing check after the third video relies
  // on.
  WaitNoticeGone();
  WatchOne(Cell(8));
  EXPECT_TRUE(SaverData::SkinHeroOwned(0, 8));
  EXPECT_EQ(SaverData::GetCurrentSkinHero(0), 8);
  EXPECT_EQ(Shown(Cell(8)->equip), "In Use");
  EXPECT_TRUE(shop->isShowing);
  h.Seconds(0.5);
  EXPECT_FALSE(Cell(8)->buyButton->interactable) << "worn: nothing more to watch";
  // Leaving and reopening the tab sets its cells up again, which must not turn the watch button of
  // a worn skin back on.
  OpenTab(TabOf(Category::Regular));
  OpenTab(TabOf(Category::Premium));
  EXPECT_FALSE(Cell(8)->buyButton->interactable) << "nor after the tab opens again";
  EXPECT_FALSE(engine::Preferences::Main().HasKey(ShopItemHero::kIdSkinKey)) << "the paid ids are cleared";
  EXPECT_EQ(Shown(Cell(7)->cost), "WATCH 0/2") << "the other video skins are untouched";
}

TEST_F(Shop, AVideoClosedEarlyRefusedOrFailedLeavesTheButtonOn) {
  OpenTab(TabOf(Category::Premium));
  ShopItemHero* cell = Cell(7);
  ASSERT_NE(cell, nullptr);
  // Closed before the reward: nothing counted, the button comes back.
  WatchOne(cell, false);
  EXPECT_EQ(SaverData::NumberVideoWatched(7), 0);
  EXPECT_EQ(Shown(Cell(7)->cost), "WATCH 0/2");
  EXPECT_TRUE(Cell(7)->buyButton->interactable);
  // No network: the notice, no video, and the button stays usable.
  engine::Device::SetNetworkReachable(false);
  Tap(Cell(7)->buyButton);
  EXPECT_EQ(adScreen(), nullptr);
  EXPECT_TRUE(Visible(shop->notifyInternet));
  h.Seconds(1.5);
  EXPECT_FALSE(shop->isShowing);
  engine::Device::SetNetworkReachable(true);
  h.Seconds(0.5);
  EXPECT_TRUE(Cell(7)->buyButton->interactable);
  // The video fails to show: nothing counted, and the button is back shortly.
  game::HomeScreen::Registered()->AdNetwork()->showFails = true;
  Tap(Cell(7)->buyButton);
  EXPECT_EQ(adScreen(), nullptr);
  // The button goes off as soon as it is tapped and comes back by itself within the 1.2 seconds,
  // although no video ever closes.
  EXPECT_FALSE(Cell(7)->buyButton->interactable);
  h.Seconds(1.2);
  EXPECT_TRUE(Cell(7)->buyButton->interactable);
  EXPECT_EQ(SaverData::NumberVideoWatched(7), 0);
}

// The reward goes through the dispatcher: it finds a live receiver even with the first cell gone, counts
// a video only for a skin that was asked for, and unlocks at the price or above.
TEST_F(Shop, TheSkinRewardCountsOnceForTheAskedSkin) {
  auto& prefs = engine::Preferences::Main();
  // Stands in for a finished video: it names the hero skin as the kind of reward and calls the
  // dispatcher directly. Which skin is paid for depends on the ids stored separately by the test.
  auto reward = [&] {
    prefs.SetInt(game::admanager::kRewardKey, game::admanager::kHeroSkin);
    game::admanager::rewardOfRewardedVideo();
  };
  {
    // The capture lives only in this block, so the message must come from the reward given with no
    // ids stored.
    engine::LogCapture log;
    reward();
    EXPECT_TRUE(log.Contains("[Shop]")) << "no skin asked for";
  }
  EXPECT_EQ(SaverData::NumberVideoWatched(7), 0);

  ShopItemHero* first = ShopItemHero::Instance();
  ASSERT_NE(first, nullptr);
  // Instance() pointed at this cell. Two frames later it is null, so the rewards below have to
  // reach another cell.
  engine::Destroy(first->gameObject());
  h.Frames(2);
  EXPECT_EQ(ShopItemHero::Instance(), nullptr);

  // Already past the price (watched elsewhere before): the next video unlocks it.
  SaverData::WatchAdsHero(7);
  SaverData::WatchAdsHero(7);
  // Stores the pair of ids that a tap on the watch button would leave behind.
  prefs.SetInt(ShopItemHero::kIdHeroKey, 0);
  prefs.SetInt(ShopItemHero::kIdSkinKey, 7);
  reward();
  EXPECT_TRUE(SaverData::SkinHeroOwned(0, 7));
  EXPECT_EQ(SaverData::NumberVideoWatched(7), 3);
  // The first payment removed the ids, so a repeated reward has no skin to count for and the total
  // stays at 3.
  reward();
  EXPECT_EQ(SaverData::NumberVideoWatched(7), 3) << "the stored ids went with the payment";
}

TEST_F(Shop, SpecialSkinsShowAsGiftsOrSilhouettes) {
  OpenTab(TabOf(Category::PrizeBox));
  // Skin 14 is left out because it is listed in the coin tab and has its own test.
  for (int id : {12, 13, 15, 16}) {
    SCOPED_TRACE(id);
    const game::SkinInfo* s = Skin(id);
    ASSERT_NE(s, nullptr);
    ShopItemHero* cell = Cell(id);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->buyButton->interactable);
    // Lock is checked first, so a skin that is both locked and a gift is expected as a silhouette.
    // The red channel stands for the whole tint: 0 is black, 1 is full colour.
    if (s->isLock) {
      EXPECT_FALSE(Visible(cell->buyButton));
      EXPECT_EQ(cell->iconShow->color.r, 0.0f) << "a black silhouette";
    } else if (s->isGift) {
      EXPECT_FALSE(Visible(cell->buyButton));
      EXPECT_EQ(Shown(cell->cost), "Gift");
    } else if (s->isUnlockByRate) {
      EXPECT_TRUE(Visible(cell->buyButton));
      EXPECT_EQ(Shown(cell->equip), "Gift");
      EXPECT_FALSE(Visible(cell->currency));
    }
    if (!s->isLock) {
      EXPECT_EQ(cell->iconShow->color.r, 1.0f);
    }
  }
}

TEST_F(Shop, PetsFillRowsOfThreeAndSellForCoins) {
  OpenTab(kPetTab);
  const int n = game::ResourcesControlData::Instance()->Pets().NumberPet();
  ASSERT_EQ(n, 5);
  auto cells = shop->content[kPetTab]->GetComponentsInChildren<ShopItemPet>(true);
  // Five pets in rows of three need two rows, which makes six cells. The sixth has no pet: the
  // cell exists but its children are all off.
  ASSERT_EQ(cells.size(), 6u) << "two rows";
  auto* sixth = cells[5]->gameObject();
  for (int i = 0; i < sixth->transform().childCount(); ++i)
    EXPECT_FALSE(sixth->transform().GetChild(i)->gameObject()->activeSelf()) << i;

  ShopItemPet* dragon = PetCell(0);
  ASSERT_NE(dragon, nullptr);
  const int price = game::ResourcesControlData::Instance()->Pets().GetSkinDataPet(0, 0)->cost;
  EXPECT_EQ(Shown(dragon->summon), std::to_string(price));
  EXPECT_TRUE(Visible(dragon->coin));
  SaverData::SetCoin(price - 1);
  Tap(dragon->buyButton);
  EXPECT_TRUE(Visible(shop->notifyGold));
  // -1 means that no pet is selected. A successful purchase below selects the pet at once, with no
  // separate equip tap.
  EXPECT_EQ(SaverData::CurrentPetSelect(), -1);
  SaverData::SetCoin(price);
  Tap(dragon->buyButton);
  EXPECT_EQ(SaverData::Coin(), 0);
  EXPECT_EQ(SaverData::CurrentPetSelect(), 0);
  EXPECT_EQ(Shown(dragon->equip), "In effect");
  EXPECT_TRUE(Visible(dragon->frameSelect));
  EXPECT_FALSE(dragon->buyButton->interactable);

  EXPECT_EQ(PetCell(3)->anim->color.r, 0.0f) << "pet 3 is a silhouette";
  EXPECT_EQ(Shown(PetCell(3)->equip), "Summoning");
  EXPECT_EQ(Shown(PetCell(4)->summon), "Summon");
  EXPECT_TRUE(Visible(PetCell(4)->video));
  EXPECT_NE(Shown(PetCell(4)->description).find('\n'), std::string::npos) << "the description's line break";
}

// Only the writing of the pictures is checked; nothing compares their content. The saved state is
// arranged so that each tab shows cells in different states.
TEST_F(Shop, Screenshots) {
  SaverData::BuyHeroSkin(0, 1);
  SaverData::SetCoin(450);
  shop->RefreshAll();
  h.Seconds(0.3);
  EXPECT_TRUE(h.Screenshot(ShotPath("hero_tab")));
  OpenTab(TabOf(Category::Premium));
  // One video of three puts a partly filled counter into the picture, and the wait after it keeps
  // the notice out.
  WatchOne(Cell(8));
  WaitNoticeGone();
  EXPECT_TRUE(h.Screenshot(ShotPath("video_tab")));
  OpenTab(TabOf(Category::PrizeBox));
  h.Seconds(0.3);
  EXPECT_TRUE(h.Screenshot(ShotPath("special_tab")));
  // Pet 2 is owned and selected while pet 0 is only owned, so both states appear together.
  SaverData::BuyPetSkin(2, 0);
  SaverData::SetCurrentPetSkin(2, 0);
  SaverData::BuyPetSkin(0, 0);
  OpenTab(kPetTab);
  shop->RefreshAll();
  h.Seconds(0.3);
  EXPECT_TRUE(h.Screenshot(ShotPath("pet_tab")));
}

// Needs no open shop, so it builds its own harness and not the Shop fixture.
TEST(ShopTemplates, AreClean) {
  pttest::GameHarness h("none");
  ASSERT_TRUE(h.ok()) << h.error();
  for (const char* path : {"Prefabs/UI/ShopPanel/ShopPanel", "Prefabs/UI/ShopPanel/HeroRow", "Prefabs/UI/ShopPanel/PetRow"}) {
    std::string all;
    // Problems are joined into one string so that a failure lists all of a template's problems at
    // once.
    for (const std::string& problem : engine::Resources::Lint(path)) all += problem + "\n";
    EXPECT_TRUE(all.empty()) << path << ":\n" << all;
  }
}

}  // namespace

namespace {

TEST_F(Shop, TheCloudStripDriftsLeftAndWraps) {
  auto* strip = shop->GetComponentInChildren<game::WindowRun>(true);
  ASSERT_NE(strip, nullptr);
  // With fewer than two parts there would be no second one to measure or to compare with after the
  // wrap.
  ASSERT_GE(strip->trans.size(), 2u);
  ASSERT_GT(strip->speed, 0);
  engine::GameObject* first = strip->trans.front().Get();
  engine::GameObject* second = strip->trans[1].Get();  // far from its wrap
  auto x = [](engine::GameObject* go) { return go->GetComponent<engine::RectTransform>()->anchoredPosition.x; };
  const float x0 = x(second);
  h.Frames(10);
  // Speed is a distance per frame, not per second: ten frames move the part by 10 times speed.
  EXPECT_NEAR(x(second), x0 - 10 * strip->speed, 0.01f);
  // Run until the first part has gone round: it is now last, right of the other.
  ASSERT_GE(h.FramesUntil([&] { return strip->trans.back().Get() == first; }, 60 * 20), 0);
  EXPECT_GT(x(first), x(strip->trans.front().Get()));
}

}  // namespace

namespace {

// A price below 0 in the catalogue: the linter names it and the shop sells nothing for it.
TEST_F(Shop, APriceBelowZeroIsFlaggedAndNotSold) {
  // Taken by reference on purpose: the edits must reach the catalogue that the shop itself reads.
  auto& heroes = game::ResourcesControlData::Instance()->Heroes();
  auto& hero = heroes.Heroes.front();
  for (auto& s : hero.skins)
    if (s.id == 1 || s.id == 9) s.cost = -5;
  // Runs after the price edits so that the split into categories works from the new prices.
  hero.SplitCategory();
  auto& pets = game::ResourcesControlData::Instance()->Pets();
  pets.Pets.front().skins.front().cost = -1;
  std::string problems;
  for (auto& p : heroes.Check()) problems += p + "\n";
  for (auto& p : pets.Check()) problems += p + "\n";
  EXPECT_NE(problems.find("hero 0 skin 1 has a price below 0"), std::string::npos) << problems;
  EXPECT_NE(problems.find("hero 0 skin 9 has a price below 0"), std::string::npos) << problems;
  EXPECT_NE(problems.find("skin 0 has a price below 0"), std::string::npos) << problems;

  SaverData::SetCoin(100);
  // The capture must exist before the refresh, which is when the shop reports the bad prices.
  engine::LogCapture log;
  shop->RefreshAll();
  EXPECT_TRUE(log.Contains("price below 0"));
  Tap(Cell(1)->buyButton);
  // A bare check of coins against cost would pass, as 100 is more than -5, and paying would raise
  // the balance to 105. An unchanged 100 rules that out.
  EXPECT_EQ(SaverData::Coin(), 100);
  EXPECT_FALSE(SaverData::SkinHeroOwned(0, 1));
  OpenTab(TabOf(Category::Premium));
  EXPECT_FALSE(Cell(9)->buyButton->interactable);
  Tap(Cell(9)->buyButton);
  EXPECT_EQ(adScreen(), nullptr) << "no video asked for";
  OpenTab(kPetTab);
  Tap(PetCell(0)->buyButton);
  EXPECT_EQ(SaverData::Coin(), 100);
  EXPECT_EQ(SaverData::CurrentPetSelect(), -1);
}

}  // namespace

namespace {

TEST_F(Shop, ThePetMarkerShowsOnlyForTheSelectedPet) {
  // The marker sits on the root and finds its icon by the name "Icon". The tick is found by
  // position, so it has to stay the first child.
  const char* tmpl = R"({"name": "Marker", "components": [{"type": "RectTransform"}, {"type": "Image"},
      {"type": "ShowIconPet", "img": "@Icon", "idPet": 2}],
      "children": [{"name": "Tick", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                   {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})";
  engine::GameObject* go = engine::Resources::InstantiateJson(nlohmann::json::parse(tmpl), "Marker", shop->gameObject());
  ASSERT_NE(go, nullptr);
  engine::GameObject* tick = go->transform().GetChild(0)->gameObject();
  EXPECT_FALSE(tick->activeSelf()) << "no pet yet";
  SaverData::BuyPetSkin(2, 0);
  SaverData::SetCurrentPetSkin(2, 0);
  // The save was changed directly, and switching the object off and on makes the marker read the
  // selected pet again.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(tick->activeSelf());
  SaverData::BuyPetSkin(1, 0);
  SaverData::SetCurrentPetSkin(1, 0);
  go->SetActive(false);
  go->SetActive(true);
  // Pet 2 is still owned here, so the tick follows the selection and not ownership.
  EXPECT_FALSE(tick->activeSelf());
}

}  // namespace

namespace {

// The rating skin is a coin skin at 0 coins: offered once the player has rated, not before.
TEST_F(Shop, TheRatingSkinIsFreeInTheCoinTabOnceRated) {
  const game::SkinInfo* s = Skin(14);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->isUnlockByRate);
  EXPECT_EQ(s->category, Category::Regular);
  EXPECT_EQ(s->cost, 0);
  // Having no coins is no obstacle at a price of 0, so the button can only be off because the
  // player has not rated yet.
  SaverData::SetCoin(0);
  ShopItemHero* cell = Cell(14);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->transform().IsChildOf(&shop->content[size_t(TabOf(Category::Regular))]->transform()));
  EXPECT_TRUE(Visible(cell->buyButton));
  EXPECT_FALSE(cell->buyButton->interactable) << "not before rating";
  EXPECT_EQ(Shown(cell->equip), "Gift");
  Tap(cell->buyButton);
  EXPECT_FALSE(SaverData::SkinHeroOwned(0, 14));

  SaverData::SetWasRate(true);
  // The rating is only saved by the line above; the cell shows it after the refresh.
  shop->RefreshAll();
  cell = Cell(14);
  EXPECT_TRUE(cell->buyButton->interactable);
  EXPECT_EQ(Shown(cell->cost), "0");
  Tap(cell->buyButton);
  EXPECT_TRUE(SaverData::SkinHeroOwned(0, 14));
  EXPECT_EQ(SaverData::GetCurrentSkinHero(0), 14);
  EXPECT_EQ(SaverData::Coin(), 0);
  EXPECT_EQ(Shown(Cell(14)->equip), "In Use");
}

// The shop's pet strip: one marker a pet, found pets in colour, the one taken along ticked at once.
TEST_F(Shop, ThePetStripTicksThePetTakenAlong) {
  auto markers = shop->GetComponentsInChildren<game::ShowIconPet>(true);
  ASSERT_EQ(int(markers.size()), game::ResourcesControlData::Instance()->Pets().NumberPet());
  // One character per marker in strip order, so a failure shows the whole strip: pet 2 of five
  // gives "--x--". Visibility in the hierarchy is used, so a hidden strip would read as unticked.
  auto ticked = [&] {
    std::string out;
    for (auto* m : markers) out += m->transform().GetChild(0)->gameObject()->activeInHierarchy() ? "x" : "-";
    return out;
  };
  // Read from the icon's red channel: "s" for a blackened icon, "c" for a coloured one.
  auto silhouettes = [&] {
    std::string out;
    for (auto* m : markers) out += m->img->color.r == 0 ? "s" : "c";
    return out;
  };
  EXPECT_EQ(ticked(), "-----");
  EXPECT_EQ(silhouettes(), "sssss");
  EXPECT_TRUE(markers[0]->gameObject()->activeInHierarchy()) << "shown on the hero tabs";
  OpenTab(kPetTab);
  const int price = game::ResourcesControlData::Instance()->Pets().GetSkinDataPet(2, 0)->cost;
  SaverData::SetCoin(price);
  Tap(PetCell(2)->buyButton);
  ASSERT_EQ(SaverData::CurrentPetSelect(), 2);
  // No refresh is called after the tap, so the purchase itself has to update the strip.
  EXPECT_EQ(ticked(), "--x--");
  EXPECT_EQ(silhouettes(), "sscss");
}

}  // namespace
