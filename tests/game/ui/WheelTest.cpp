// The fortune wheel on the home's sats header, against the account and world-time stand-ins and the
// simulated ad network, driven by pointer: the free spin of the day, the video that pays a further
// spin (and nothing else), the prize paid once when the wheel stops, and the wheel's authored rules.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/HomeScreen.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "game/ads/SimulatedAdScreen.h"
#include "game/ads/VellBridge.h"
#include "game/data/SaverData.h"
#include "game/online/PlayfabGameController.h"
#include "game/online/fetchBalance.h"
#include "game/ui/DayChecker.h"
#include "game/ui/GameController.h"
#include "game/ui/HomePanel.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"
#include "support/GameHarness.h"
#include "tools/DevServersFixture.h"

namespace {

using game::GameController;
using game::PieceFeatures;
using game::RewardEnum;
using game::SaverData;

PieceFeatures Piece(int chance, RewardEnum cat = RewardEnum::Gold, int amount = 10) {
  PieceFeatures p;
  p.rewardCategory = cat;
  p.rewardAmount = amount;
  p.rewardChance = chance;
  return p;
}

TEST(WheelRules, TheDrawTakesTheFirstPieceThatReachesIt) {
  std::vector<PieceFeatures> pieces;
  for (int c : {10, 30, 50, 70, 90, 100, 100, 100}) pieces.push_back(Piece(c));
  struct Case {
    int r, previous, expect;
  } cases[] = {{40, 0, 2}, {0, 3, 0}, {10, 3, 0}, {11, 0, 1}, {99, 0, 5}};
  for (const Case& c : cases) EXPECT_EQ(GameController::PickPiece(pieces, c.r, c.previous), c.expect) << c.r;
  // None reaches the draw: the previous choice stands.
  std::vector<PieceFeatures> low(8, Piece(5));
  EXPECT_EQ(GameController::PickPiece(low, 50, 4), 4);
}

TEST(WheelRules, RestingAnglesNameTheirPieces) {
  struct Case {
    float angle;
    int piece;
  } cases[] = {{-90, 0}, {-135, 1}, {-180, 2}, {-225, 3}, {-270, 4}, {-315, 5}, {-360, 6}, {0, 6}, {-0.0f, 6},
               {-45, 7}, {-90.6f, 0}, {-100, -1}, {90, -1}, {45, -1}};
  for (const Case& c : cases) EXPECT_EQ(GameController::PieceForAngle(c.angle), c.piece) << c.angle;
  // Both easings start at rest and end on the target.
  for (int change : {0, 1, 2}) {
    EXPECT_FLOAT_EQ(GameController::Ease(change, 0), 0) << change;
    EXPECT_FLOAT_EQ(GameController::Ease(change, 1), 1) << change;
  }
}

// The shipped wheel: eight pieces of coins 50-500 and sats 1-5, the jackpot of 10 sats in piece 6 won
// by exactly one draw in a hundred, and chances that rise around the wheel.
TEST(WheelRules, TheShippedWheelIsEightCoinAndSatsPiecesWithAOneInAHundredJackpot) {
  pttest::GameHarness h("none");
  ASSERT_TRUE(h.ok()) << h.error();
  engine::GameObject* panel = engine::Resources::Instantiate("Prefabs/UI/LuckyWheelPanel/LuckyWheelPanel");
  ASSERT_NE(panel, nullptr);
  auto* wheel = panel->GetComponent<GameController>();
  ASSERT_NE(wheel, nullptr);
  const auto& pieces = wheel->PiecesOfWheel;
  ASSERT_EQ(pieces.size(), 8u);
  EXPECT_TRUE(GameController::Check(pieces).empty());
  EXPECT_TRUE(wheel->controlResultReward);
  int wins[8] = {};
  for (int r = 0; r < 100; ++r) ++wins[GameController::PickPiece(pieces, r, -1)];
  EXPECT_EQ(wins[6], 1);
  for (size_t i = 0; i < 8; ++i) {
    const PieceFeatures& p = pieces[i];
    EXPECT_GT(wins[i], 0) << "piece " << i << " can be won";
    if (i > 0) {
      EXPECT_GT(p.rewardChance, pieces[i - 1].rewardChance) << i;
    }
    if (i == 6) {
      EXPECT_EQ(p.rewardCategory, RewardEnum::Money);
      EXPECT_EQ(p.rewardAmount, 10);
    } else if (p.rewardCategory == RewardEnum::Gold) {
      EXPECT_GE(p.rewardAmount, 50) << i;
      EXPECT_LE(p.rewardAmount, 500) << i;
    } else {
      EXPECT_EQ(p.rewardCategory, RewardEnum::Money) << i;
      EXPECT_GE(p.rewardAmount, 1) << i;
      EXPECT_LE(p.rewardAmount, 5) << i;
    }
  }
  // Eight pieces built, named and turned in steps of 45 degrees; the header shows the jackpot.
  engine::GameObject* parent = wheel->wheelParent.Get();
  ASSERT_NE(parent, nullptr);
  ASSERT_EQ(parent->transform().children().size(), 8u);
  EXPECT_EQ(parent->transform().children()[2]->gameObject()->name(), "Piece 3");
  EXPECT_FLOAT_EQ(parent->transform().children()[2]->localEulerAngles().z, 90);
  EXPECT_EQ(wheel->rewardTextHeader->text, "10");
  for (const char* path : {"Prefabs/UI/LuckyWheelPanel/LuckyWheelPanel", "Prefabs/UI/LuckyWheelPanel/Piece",
                           "Prefabs/UI/SatsServices/SatsServices", "Prefabs/UI/SatsWithdrawPanel/SatsWithdrawPanel"}) {
    std::string all;
    for (const std::string& problem : engine::Resources::Lint(path)) all += problem + "\n";
    EXPECT_TRUE(all.empty()) << path << ":\n" << all;
  }
}

// A wheel of seven pieces, or with a chance outside 0-100, is flagged by the linter, logged when built,
// and a short wheel does not spin.
TEST(WheelRules, ABadWheelIsFlaggedLoggedAndAShortOneDoesNotSpin) {
  pttest::GameHarness h("none");
  ASSERT_TRUE(h.ok()) << h.error();
  auto doc = engine::Resources::LoadJson("Prefabs/UI/LuckyWheelPanel/LuckyWheelPanel");
  ASSERT_TRUE(doc);
  auto withPieces = [&](auto edit) {
    nlohmann::json t = nlohmann::json::parse(doc->dump());
    for (auto& c : t["components"])
      if (c["type"] == "GameController") edit(c["PiecesOfWheel"]);
    return t;
  };
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
    const char* logged;
    bool spins;
  } cases[] = {
      {"seven pieces", [](nlohmann::json& p) { p.erase(p.size() - 1); }, "has 7 pieces, not 8", false},
      {"a chance of 120", [](nlohmann::json& p) { p[3]["rewardChance"] = 120; }, "outside 0-100", true},
      {"a chance of -1", [](nlohmann::json& p) { p[0]["rewardChance"] = -1; }, "outside 0-100", true},
  };
  for (const Case& c : cases) {
    nlohmann::json t = withPieces(c.edit);
    std::string all;
    for (const std::string& problem : engine::Resources::LintJson(t, "bad wheel")) all += problem + "\n";
    EXPECT_NE(all.find("PiecesOfWheel"), std::string::npos) << c.what << ":\n" << all;
    engine::Preferences::Main().DeleteKey(GameController::kFreeSpinDayKey);
    engine::LogCapture log;
    engine::GameObject* panel = engine::Resources::InstantiateJson(t, "bad wheel");
    ASSERT_NE(panel, nullptr) << c.what;
    auto* wheel = panel->GetComponent<GameController>();
    EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    EXPECT_EQ(wheel->broken, !c.spins) << c.what;
    wheel->timeChecked = true;
    const int coins = SaverData::Coin();
    wheel->TurnWheel();
    EXPECT_EQ(wheel->isSpinning, c.spins) << c.what;
    if (!c.spins) {
      EXPECT_EQ(SaverData::Coin(), coins) << c.what;
    }
    engine::Destroy(panel);
    h.Frames(1);
  }
}

// The booted game on the stand-ins (account, world time) and a quick simulated ad network.
class Wheel : public devtest::DevServersTest {
 protected:
  static void SetUpTestSuite() {
    setenv("TZ", "UTC", 1);
    tzset();
    devtest::DevServersTest::SetUpTestSuite();
  }
  static std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

  void SetUp() override {
    devtest::DevServersTest::SetUp();
    ASSERT_TRUE(pttest::WriteSettingsOverride(
        folder_.path(), {{"ads.network.loadDelaySeconds", "0.2"},
                         {"ads.network.fillRate", "1"},
                         {"ads.network.interstitialCloseSeconds", "1"},
                         {"ads.network.rewardedSeconds", "2"},
                         {"ads.delayInAds", "1000"},
                         {"online.account.url", Quoted(servers_->AccountUrl())},
                         {"online.account.titleId", Quoted("PT000")},
                         {"online.payout.url", Quoted(servers_->PayoutUrl())},
                         {"online.database.url", Quoted(servers_->DatabaseUrl())},
                         {"online.worldTime.url", Quoted(servers_->WorldTimeUrl())}}));
    // This device's account, named beforehand so that the name panel stays away.
    {
      std::ofstream id(folder_.path() + "/device-id");
      id << kDeviceId;
    }
    me = Login(kDeviceId);
    ASSERT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", "Pip"}}, me.ticket).status, 200);
    h = std::make_unique<pttest::GameHarness>("game", width_, height_, folder_.path());
    ASSERT_TRUE(h->ok()) << h->error();
    ASSERT_EQ(engine::Device::DeviceId(), kDeviceId);
    ASSERT_TRUE(Until([&] { return Account() && Account()->IsLoggedIn(); })) << "login did not finish";
    Settle();
    // The run's welcome panel is not what these tests are about.
    ASSERT_TRUE(Until([&] { return Visible(Account()->EarnSatPanel); }));
    Account()->EarnSatPanel->SetActive(false);
    h->Frames(2);
  }
  void TearDown() override {
    h.reset();
    devtest::DevServersTest::TearDown();
  }

  template <class Pred>
  bool Until(Pred pred, double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine::WebRequests::WaitIdle(0.01);
      h->Frames(1);
    }
    return true;
  }
  void Settle() {
    for (int i = 0; i < 3; ++i) {
      engine::WebRequests::WaitIdle(10);
      h->Frames(2);
    }
  }

  game::PlayfabGameController* Account() { return game::PlayfabGameController::Instance(); }
  game::HomePanel* Home() {
    auto* ui = game::UIManagerSystem::Existing();
    return ui ? ui->GetPanel<game::HomePanel>() : nullptr;
  }

  void Tap(engine::GameObject* go) {
    ASSERT_NE(go, nullptr);
    ASSERT_TRUE(go->activeInHierarchy()) << go->name() << " is on screen";
    ASSERT_TRUE(h->TapWidget(go->GetComponent<engine::RectTransform>()));
  }
  template <class C>
  void Tap(const engine::Handle<C>& c) {
    ASSERT_TRUE(c);
    Tap(c->gameObject());
  }

  // Opens the wheel from the home's sats header and waits for its world time.
  GameController* Open() {
    game::fetchBalance* header = Home() ? Home()->SatsHeader() : nullptr;
    EXPECT_NE(header, nullptr);
    if (!header) return nullptr;
    Tap(header->luckyWheelButton);
    GameController* w = GameController::instance();
    EXPECT_NE(w, nullptr);
    if (!w) return nullptr;
    EXPECT_TRUE(w->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Until([&] { return w->timeChecked; })) << "the world time answered";
    h->Seconds(0.3);  // the pop-in
    return w;
  }
  // Taps spin and lets the wheel stop (5 s) and its popup come up.
  void SpinToTheEnd(GameController* w) {
    Tap(w->turnButton);
    ASSERT_TRUE(w->isSpinning);
    h->Seconds(5.3);
    ASSERT_FALSE(w->isSpinning);
    Settle();  // a sats prize reaches the stand-in
  }
  // Makes piece `only` the one every draw lands on.
  static void Rig(GameController* w, int only, int amount = -1) {
    for (size_t i = 0; i < w->PiecesOfWheel.size(); ++i) w->PiecesOfWheel[i].rewardChance = int(i) == only ? 100 : -1;
    if (amount >= 0) w->PiecesOfWheel[size_t(only)].rewardAmount = amount;
  }
  game::SimulatedAdScreen* AdScreen() {
    auto* adapter = game::HomeScreen::Registered();
    return adapter && adapter->AdNetwork() ? adapter->AdNetwork()->Screen() : nullptr;
  }
  void SitThroughTheVideo() {
    ASSERT_NE(AdScreen(), nullptr) << "a rewarded video is on screen";
    h->Seconds(2.2);
    ASSERT_GE(h->FramesUntil([&] { return AdScreen() && AdScreen()->IsCloseVisible(); }, 60 * 5), 0);
    Tap(AdScreen()->closeButton);
    ASSERT_GE(h->FramesUntil([&] { return AdScreen() == nullptr; }, 60 * 3), 0);
    h->Seconds(0.6);  // the next video loads
  }
  static std::string Shown(const engine::Handle<engine::Text>& t) { return t ? t->Displayed() : "<none>"; }
  static bool Visible(const engine::Handle<engine::GameObject>& g) { return g && g->activeInHierarchy(); }

  void Shot(const std::string& name) {
    const std::string dir = std::string(PT_BINARY_DIR) + "/screenshots/wheel";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(h->Screenshot(dir + "/" + name + ".png"));
  }

  static constexpr const char* kDeviceId = "0123456789abcdef0123456789abcdef";
  int width_ = 540, height_ = 960;
  pttest::TempFolder folder_;
  std::unique_ptr<pttest::GameHarness> h;
  Player me;
};

TEST_F(Wheel, TheFreeSpinPaysItsPieceOnceWhenTheWheelStops) {
  engine::Random::Main().Seed(19);
  GameController* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Shown(w->spinLabel), "FREE SPIN");
  EXPECT_FALSE(Visible(w->videoIcon));
  const int64_t sats = Points(me);
  const int coins = SaverData::Coin();
  SpinToTheEnd(w);
  ASSERT_GE(w->rewardIndex, 0);
  const PieceFeatures won = w->PiecesOfWheel[size_t(w->rewardIndex)];
  EXPECT_EQ(GameController::PieceForAngle(w->wheelParent->transform().localEulerAngles().z), w->rewardIndex);
  auto paid = [&] {
    return won.rewardCategory == RewardEnum::Gold ? int64_t(SaverData::Coin() - coins) : Points(me) - sats;
  };
  EXPECT_EQ(paid(), won.rewardAmount) << "paid as the wheel stopped, before any claim";
  EXPECT_TRUE(Visible(w->popupPanel));
  EXPECT_EQ(Shown(w->rewardTextPopup), "+" + std::to_string(won.rewardAmount) +
                                          (won.rewardCategory == RewardEnum::Money ? " sats" : ""));
  EXPECT_FALSE(w->turnButton->interactable) << "no spin under the popup";
  Tap(w->claimButton);
  Settle();
  EXPECT_FALSE(Visible(w->popupPanel));
  EXPECT_TRUE(Visible(w->confetiEffect));
  EXPECT_EQ(paid(), won.rewardAmount) << "the claim only shows it";
  EXPECT_EQ(w->prizesPaid, 1);
  // The day's free spin is used: the button now asks for a video.
  EXPECT_TRUE(w->turnButton->interactable);
  EXPECT_TRUE(Visible(w->videoIcon));
  EXPECT_EQ(Shown(w->spinLabel), "SPIN AGAIN");
}

// A second spin the same day asks for a video; the video pays one spin through the wheel's own action
// (no heart, and no earlier stored action runs), and that spin needs no second video.
TEST_F(Wheel, ASecondSpinTheSameDayAsksForAVideoThatPaysOneSpinAndNoHeart) {
  GameController* w = Open();
  ASSERT_NE(w, nullptr);
  Rig(w, 0, 50);
  SpinToTheEnd(w);
  Tap(w->claimButton);
  h->Seconds(1.0);  // the ad network has a video ready
  SaverData::SetHeart(2);
  int earlier = 0;
  game::VellBridge::callBack = [&] { ++earlier; };  // what an earlier video left stored
  const int coins = SaverData::Coin();
  Tap(w->turnButton);
  EXPECT_FALSE(w->isSpinning) << "no spin before the video";
  SitThroughTheVideo();
  EXPECT_EQ(SaverData::Heart(), 2) << "the wheel's video pays no heart";
  EXPECT_EQ(earlier, 0) << "the earlier stored action did not run";
  EXPECT_EQ(w->EarnedSpins(), 1);
  EXPECT_EQ(Shown(w->spinLabel), "SPIN");
  EXPECT_FALSE(Visible(w->videoIcon));
  // A reward reported again without a new request pays nothing more.
  game::VellBridge::CallBackRewarded();
  EXPECT_EQ(w->EarnedSpins(), 1);
  SpinToTheEnd(w);
  EXPECT_EQ(SaverData::Coin(), coins + 50);
  EXPECT_EQ(w->EarnedSpins(), 0);
  Tap(w->claimButton);
  Tap(w->turnButton);
  EXPECT_FALSE(w->isSpinning) << "the next spin asks for a video again";
  EXPECT_NE(AdScreen(), nullptr);
}

// With no video to show (here: ads removed), the button says so and nothing spins.
TEST_F(Wheel, NoVideoToShowTellsThePlayerAndSpinsNothing) {
  GameController* w = Open();
  ASSERT_NE(w, nullptr);
  Rig(w, 0, 50);
  SpinToTheEnd(w);
  Tap(w->claimButton);
  game::VellBridge::SetRemoveAds(true);
  Tap(w->turnButton);
  EXPECT_FALSE(w->isSpinning);
  EXPECT_EQ(AdScreen(), nullptr);
  ASSERT_TRUE(w->noticeText);
  EXPECT_TRUE(w->noticeText->gameObject()->activeInHierarchy());
  EXPECT_EQ(w->noticeText->Displayed(), "No video right now. Try again soon.");
}

// The jackpot: a spin to piece 6 rests on a whole turn and pays 10 sats on the account; closing on its
// popup keeps them, and the panel is hidden, not destroyed.
TEST_F(Wheel, TheJackpotRestsOnAWholeTurnAndClosingOnThePopupKeepsIt) {
  GameController* w = Open();
  ASSERT_NE(w, nullptr);
  Rig(w, 6);
  const int64_t sats = Points(me);
  SpinToTheEnd(w);
  EXPECT_EQ(w->rewardIndex, 6);
  EXPECT_NEAR(std::fmod(w->wheelParent->transform().localEulerAngles().z, 360.0f), 0.0f, 1e-3);
  EXPECT_EQ(Points(me), sats + 10);
  EXPECT_EQ(Account()->Totalsats, sats + 10);
  ASSERT_TRUE(Visible(w->popupPanel));
  EXPECT_EQ(Shown(w->rewardTextPopup), "+10 sats");
  h->Seconds(0.3);
  Tap(w->popupCloseButton);
  Settle();
  EXPECT_EQ(Points(me), sats + 10) << "kept, and paid once";
  EXPECT_EQ(GameController::instance(), w) << "hidden, not destroyed";
  EXPECT_FALSE(w->gameObject()->activeSelf());
  // Opened again: no popup left over, and the day's free spin is gone.
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Visible(w->popupPanel));
  EXPECT_TRUE(w->turnButton->interactable);
  EXPECT_TRUE(w->NextSpinNeedsVideo());
}

// Closed while it turns, the wheel stops where it was going and pays then, once.
TEST_F(Wheel, ClosingMidSpinPaysThePrizeOnce) {
  GameController* w = Open();
  ASSERT_NE(w, nullptr);
  Rig(w, 2, 100);
  const int coins = SaverData::Coin();
  Tap(w->turnButton);
  h->Seconds(1.5);
  ASSERT_TRUE(w->isSpinning);
  Tap(w->closeButton);
  EXPECT_FALSE(w->isSpinning);
  EXPECT_EQ(SaverData::Coin(), coins + 100);
  w = Open();
  h->Seconds(6);
  EXPECT_EQ(SaverData::Coin(), coins + 100);
  EXPECT_FALSE(Visible(w->popupPanel));
}

// The day is world time: a new day on the stand-in's clock brings the free spin back; winding the
// device clock a day on does not.
TEST_F(Wheel, TheFreeSpinComesBackOnTheNextWorldDayOnly) {
  GameController* w = Open();
  ASSERT_NE(w, nullptr);
  Rig(w, 0, 50);
  SpinToTheEnd(w);
  Tap(w->claimButton);
  Tap(w->closeButton);
  engine::Device::SetClockOverride(engine::Device::UnixTimeSeconds() + 86400);
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->NextSpinNeedsVideo()) << "the device clock does not make a new day";
  Tap(w->closeButton);
  engine::Device::SetClockOverride(std::nullopt);
  servers_->clock().AddSeconds(86400);
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->NextSpinNeedsVideo());
  EXPECT_EQ(Shown(w->spinLabel), "FREE SPIN");
  const int coins = SaverData::Coin();
  SpinToTheEnd(w);
  EXPECT_EQ(SaverData::Coin(), coins + 50);
}

// A piece worth nothing pays nothing and gives the button back at once; an angle outside the table
// pays nothing and leaves the wheel stopped until it is closed.
TEST_F(Wheel, APieceOfNothingAndAnAngleOutsideTheTablePayNothing) {
  GameController* w = Open();
  ASSERT_NE(w, nullptr);
  Rig(w, 1, 0);
  const int coins = SaverData::Coin();
  const int64_t sats = Points(me);
  SpinToTheEnd(w);
  EXPECT_FALSE(Visible(w->popupPanel));
  EXPECT_TRUE(w->turnButton->interactable);
  EXPECT_EQ(w->prizesPaid, 0);
  // An earned spin, onto an angle no piece has.
  engine::Preferences::Main().SetInt(GameController::kEarnedSpinsKey, 1);
  Rig(w, 3, 200);
  w->sectorsAngles[3] = -100;
  engine::LogCapture log;
  SpinToTheEnd(w);
  EXPECT_TRUE(log.Contains(GameController::kNoRewardForAngle));
  EXPECT_FALSE(w->turnButton->interactable);
  EXPECT_FALSE(Visible(w->popupPanel));
  EXPECT_EQ(SaverData::Coin(), coins);
  EXPECT_EQ(Points(me), sats);
}

// The daily cash-out line sits on the withdraw panel and counts down a wait stored before.
TEST_F(Wheel, TheWithdrawPanelShowsTheDailyLine) {
  const int64_t now = servers_->clock().UnixSeconds();
  engine::Preferences::Main().SetString(game::DayChecker::kTargetKey, game::DayChecker::FormatIso(now + 5 * 3600));
  engine::Preferences::Main().SetInt(game::DayChecker::kStartKey, 1);
  game::fetchBalance* header = Home()->SatsHeader();
  ASSERT_NE(header, nullptr);
  Tap(header->withdrawButton);
  ASSERT_TRUE(Until([] { return game::DayChecker::instance() && game::DayChecker::instance()->synced; }));
  h->Seconds(0.5);
  game::DayChecker* day = game::DayChecker::instance();
  ASSERT_TRUE(day->remainingTimeText);
  EXPECT_TRUE(day->remainingTimeText->gameObject()->activeInHierarchy());
  const std::string line = day->remainingTimeText->Displayed();
  EXPECT_TRUE(line == "Next day in: 04:59:59" || line == "Next day in: 04:59:58") << line;
  Shot("timer_line");
}

TEST_F(Wheel, Screenshots) {
  engine::Random::Main().Seed(5);
  Shot("home_header");
  GameController* w = Open();
  ASSERT_NE(w, nullptr);
  Shot("wheel");
  Rig(w, 4);
  SpinToTheEnd(w);
  h->Seconds(0.4);
  Shot("wheel_prize");
  Tap(w->claimButton);
  h->Seconds(0.2);
  Shot("wheel_confetti");
}

// The same panel in a wider window (the 9:16 view centred).
class WheelWide : public Wheel {
 protected:
  WheelWide() {
    width_ = 800;
    height_ = 1000;
  }
};

TEST_F(WheelWide, Screenshot) {
  Rig(Open(), 6);
  SpinToTheEnd(GameController::instance());
  h->Seconds(0.4);
  Shot("wheel_prize_800x1000");
}

}  // namespace
