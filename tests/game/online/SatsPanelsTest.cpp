// The sats panels as built from their templates, on the services object boot makes, against the
// stand-ins: what they show of the account, the overlay that covers only them while the account is out
// of reach, and pictures of the withdraw panel and the leaderboard for a person to look at.
#include <filesystem>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/online/OnlineServices.h"
#include "game/online/SatsPanel.h"
#include "game/ui/IngamePanel.h"
#include "game/ui/NewResultPanel.h"
#include "game/ui/PopupQueue.h"
#include "game/ui/RippleButton.h"
#include "game/ui/UIManagerSystem.h"
#include "tests/game/online/OnlineFixture.h"

namespace onlinetest {
namespace {

using game::OnlineServices;
using game::PlayfabGameController;

class SatsPanelsTest : public OnlineTest {
 protected:
  void TearDown() override {
    game::NewResultPanel::links() = {};
    OnlineTest::TearDown();
  }

  // The services as boot makes them, over the menus (the panel manager stands for the menu scene).
  OnlineServices* Build() {
    game::UIManagerSystem::Instance();
    OnlineServices* s = OnlineServices::Create();
    EXPECT_NE(s, nullptr);
    h.Frames(2);
    return s;
  }
  PlayfabGameController* Account() { return PlayfabGameController::Instance(); }
  OnlineServices* BuiltAndLoggedIn() {
    OnlineServices* s = Build();
    EXPECT_TRUE(Until([&] { return Account() && Account()->IsLoggedIn(); })) << "login did not finish";
    Settle();
    return s;
  }
  // The device's account with a name, so the name panel stays away.
  Player NamedDevicePlayer(const std::string& name = "Pip") {
    Player p = DevicePlayer();
    EXPECT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", name}}, p.ticket).status, 200);
    return p;
  }
  void Score(const Player& p, int value) {
    ASSERT_EQ(Call("UpdatePlayerStatistics",
                   {{"Statistics", json::array({{{"StatisticName", "PlayerScore"}, {"Value", value}}})}}, p.ticket)
                  .status,
              200);
  }
  void Rival(const std::string& name, int score) {
    Player p = Login("rival-" + name);
    ASSERT_EQ(Call("UpdateUserTitleDisplayName", {{"DisplayName", name}}, p.ticket).status, 200);
    Score(p, score);
  }

  template <class C>
  static C* Find(engine::GameObject* root, const std::string& path) {
    engine::Transform* t = root ? root->transform().Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<C>() : nullptr;
  }
  static std::string TextAt(engine::GameObject* root, const std::string& path) {
    auto* t = Find<engine::Text>(root, path);
    return t ? t->Displayed() : "<missing " + path + ">";
  }
  static bool Visible(const engine::Handle<engine::GameObject>& h) { return h && h->activeInHierarchy(); }

  void Shot(const std::string& name) {
    const std::string dir = std::string(PT_BINARY_DIR) + "/screenshots/sats";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/" + name + ".png";
    ASSERT_TRUE(h.Screenshot(path)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
  }

  // An outage of the stand-ins; the returned call brings them back on the same addresses and store.
  std::function<void()> TakeStandInsDown() {
    EXPECT_TRUE(servers_->Pause());
    return [this] {
      std::string error;
      ASSERT_TRUE(servers_->Resume(&error)) << error;
    };
  }
};

TEST_F(SatsPanelsTest, BuiltOnceWithEveryServiceAndWelcomedAfterLogin) {
  NamedDevicePlayer();
  OnlineServices* s = BuiltAndLoggedIn();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(OnlineServices::Create(), s);  // boot runs once; a second call makes nothing new
  EXPECT_NE(game::TimeManger::sharedInstance(), nullptr);
  EXPECT_NE(game::ZBDLoginController::Instance(), nullptr);
  EXPECT_NE(game::FireBaseDatabaseController::Instance(), nullptr);
  EXPECT_NE(game::LeaderboardManager::instance(), nullptr);
  PlayfabGameController* c = Account();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(Visible(c->EarnSatPanel));
  EXPECT_FALSE(Visible(c->UserNamePanel));  // the account has a name
  EXPECT_FALSE(Visible(s->cover));
  // Its start button closes it.
  auto* start = Find<game::RippleButton>(c->EarnSatPanel.Get(), "Body/Start");
  ASSERT_NE(start, nullptr);
  start->Click();
  EXPECT_FALSE(Visible(c->EarnSatPanel));
}

TEST_F(SatsPanelsTest, PanelsStayAwayFromALevelBeingPlayed) {
  NamedDevicePlayer();
  OnlineServices* s = BuiltAndLoggedIn();
  PlayfabGameController* c = Account();
  ASSERT_TRUE(Visible(c->EarnSatPanel));
  game::UIManagerSystem* ui = game::UIManagerSystem::Instance();
  ASSERT_NE(ui->Show<game::IngamePanel>({}, game::ShowType::DissmissCurrent), nullptr);
  h.Frames(2);
  EXPECT_FALSE(Visible(s->panels));
  EXPECT_FALSE(Visible(c->EarnSatPanel));
  ui->Hide<game::IngamePanel>();
  h.Seconds(0.5);
  EXPECT_TRUE(Visible(c->EarnSatPanel));  // back at the menus, it is still waiting to be read
}

TEST_F(SatsPanelsTest, TheNamePanelWaitsForTheWelcomeToClose) {
  OnlineServices* s = BuiltAndLoggedIn();
  ASSERT_NE(s, nullptr);
  PlayfabGameController* c = Account();
  ASSERT_TRUE(Visible(c->EarnSatPanel));
  EXPECT_FALSE(Visible(c->UserNamePanel)) << "one popup at a time";
  EXPECT_EQ(game::PopupQueue::Waiting(), 1u);
  Find<game::RippleButton>(c->EarnSatPanel.Get(), "Body/Start")->Click();
  h.Frames(2);
  EXPECT_FALSE(Visible(c->EarnSatPanel));
  EXPECT_TRUE(Visible(c->UserNamePanel)) << "its turn came";
}

TEST_F(SatsPanelsTest, NamePanelAsksForANameAndShowsATakenOne) {
  Rival("Alice", 5);
  OnlineServices* s = BuiltAndLoggedIn();
  PlayfabGameController* c = Account();
  ASSERT_TRUE(Visible(c->EarnSatPanel));
  Find<game::RippleButton>(c->EarnSatPanel.Get(), "Body/Start")->Click();
  h.Frames(2);
  ASSERT_TRUE(Visible(c->UserNamePanel));
  EXPECT_FALSE(Visible(c->loding_canva));  // logged in: nothing covers it
  c->UserNameField->SetText("alice");
  s->nameConfirm->Click();
  Settle();
  EXPECT_EQ(TextAt(c->UserNamePanel.Get(), "Body/Notice"), PlayfabGameController::kNameTaken);
  EXPECT_TRUE(Visible(c->UserNamePanel));
  c->UserNameField->SetText("Bobby");
  s->nameConfirm->Click();
  Settle();
  EXPECT_FALSE(Visible(c->UserNamePanel));
}

// What the withdraw panel shows before and after its button is pressed.
struct WithdrawShown {
  const char* name;
  int64_t balance, withdrawnToday;
  const char* barBefore;
  const char* balanceBefore;
  const char* notice;  // the start of the message box's text
  const char* barAfter;
  bool buttonAfter;  // interactable
};
// The case's name stands for it in test listings (not the bytes of the record).
void PrintTo(const WithdrawShown& c, std::ostream* os) { *os << c.name; }

class WithdrawPanelTest : public SatsPanelsTest, public ::testing::WithParamInterface<WithdrawShown> {};

TEST_P(WithdrawPanelTest, ShowsTheBarTheResultAndTheCooldown) {
  const WithdrawShown& w = GetParam();
  Player p = NamedDevicePlayer();
  Link(p);
  SetBalances(p, w.balance, w.withdrawnToday);
  BuiltAndLoggedIn();
  PlayfabGameController* c = Account();
  game::ZBDLoginController::Instance()->LoggedIn = true;  // linked above, as the browser login would
  c->OpenWithdrawPanel();
  Settle();
  engine::GameObject* panel = c->WithdrawPanel.Get();
  ASSERT_TRUE(Visible(c->WithdrawPanel));
  EXPECT_FALSE(Visible(c->loding_canva));
  EXPECT_EQ(TextAt(panel, "Body/Bar/Count"), w.barBefore);
  EXPECT_EQ(TextAt(panel, "Body/Balance/Text"), w.balanceBefore);
  EXPECT_NEAR(c->FillSlider->value, float(w.withdrawnToday) / 200.0f, 1e-4);
  auto* button = Find<engine::Button>(panel, "Body/Withdraw");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->interactable);
  EXPECT_EQ(TextAt(panel, "Body/Cooldown/Label"), game::TimeCashOutMnager::kAllowedLabel);

  button->Click();
  Settle();
  ASSERT_TRUE(Visible(c->NoticeBox));
  EXPECT_EQ(TextAt(c->NoticeBox.Get(), "Body/Message").rfind(w.notice, 0), 0u) << TextAt(c->NoticeBox.Get(), "Body/Message");
  EXPECT_EQ(TextAt(panel, "Body/Bar/Count"), w.barAfter);
  EXPECT_EQ(TextAt(panel, "Body/Balance/Text"), std::to_string(Points(p)) + " sats");
  EXPECT_EQ(button->interactable, w.buttonAfter);
  if (!w.buttonAfter) {
    EXPECT_EQ(TextAt(panel, "Body/Cooldown/Label").rfind("Come back in ", 0), 0u) << TextAt(panel, "Body/Cooldown/Label");
    EXPECT_GT(Find<engine::Image>(panel, "Body/Cooldown/Clock/Fill")->fillAmount, 0.9f);
  }
  // The box's button closes only the box.
  Find<game::RippleButton>(c->NoticeBox.Get(), "Body/Ok")->Click();
  EXPECT_FALSE(Visible(c->NoticeBox));
  EXPECT_TRUE(Visible(c->WithdrawPanel));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WithdrawPanelTest,
    ::testing::Values(
        WithdrawShown{"ZeroBalance", 0, 0, "0/200", "0 sats", "NOT ENOUGH BALANCE!", "0/200", true},
        WithdrawShown{"CappedAt200", 350, 0, "0/200", "350 sats", "WITHDRAW SUCCESSFUL!", "200/200", false},
        WithdrawShown{"RestOfTheDay", 50, 170, "170/200", "50 sats", "WITHDRAW SUCCESSFUL! 30 sats", "200/200", false},
        WithdrawShown{"UnderTheCap", 40, 10, "10/200", "40 sats", "WITHDRAW SUCCESSFUL! 40 sats", "50/200", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SatsPanelsTest, LeaderboardPanelFillsThreeRowsAndKeepsTheRest) {
  Rival("Carol", 30);
  Rival("Alice", 20);
  Rival("Bob", 10);
  NamedDevicePlayer();
  BuiltAndLoggedIn();
  PlayfabGameController* c = Account();
  c->OpenLeaderboardPanel();
  h.Seconds(0.5);  // the panel reloads the board once it is in
  Settle();
  engine::GameObject* panel = c->LeaderboardPanel.Get();
  ASSERT_TRUE(Visible(c->LeaderboardPanel));
  const char* names[] = {"Carol", "Alice", "Bob"};
  const char* scores[] = {"30", "20", "10"};
  for (int i = 0; i < 3; ++i) {
    const std::string row = "Body/Rows/Row" + std::to_string(i) + "/";
    EXPECT_EQ(TextAt(panel, row + "Rank"), std::to_string(i + 1) + ".");
    EXPECT_EQ(TextAt(panel, row + "Name"), names[i]);
    EXPECT_EQ(TextAt(panel, row + "Score"), scores[i]);
  }
  for (int i = 3; i < 10; ++i) {
    const std::string row = "Body/Rows/Row" + std::to_string(i) + "/";
    EXPECT_EQ(TextAt(panel, row + "Rank"), std::to_string(i + 1) + ".");
    EXPECT_EQ(TextAt(panel, row + "Name"), "---");
    EXPECT_EQ(TextAt(panel, row + "Score"), "-");
  }
  EXPECT_EQ(TextAt(panel, "Body/Winner/Name"), "Carol");
  // No score of its own yet: the player's row stays as authored.
  EXPECT_EQ(TextAt(panel, "Body/Me/Score"), "0");
}

TEST_F(SatsPanelsTest, AnEmptyBoardSaysSoAndAWinPutsThePlayerOnIt) {
  NamedDevicePlayer("Pip");
  BuiltAndLoggedIn();
  PlayfabGameController* c = Account();
  c->OpenLeaderboardPanel();
  h.Seconds(0.5);
  Settle();
  engine::GameObject* panel = c->LeaderboardPanel.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Visible(Find<engine::Text>(panel, "Body/Empty/Text")->gameObject()));
  EXPECT_FALSE(panel->transform().Find("Body/Rows")->gameObject()->activeSelf()) << "no rows of dashes";
  c->LeaderboardPanel->SetActive(false);

  // A won level's point: the board lists the player, with the rank of the own row.
  game::NewResultPanel::links().addPoint(1);
  Settle();
  c->OpenLeaderboardPanel();
  h.Seconds(0.5);
  Settle();
  EXPECT_FALSE(panel->transform().Find("Body/Empty")->gameObject()->activeSelf());
  EXPECT_EQ(TextAt(panel, "Body/Rows/Row0/Name"), "Pip");
  EXPECT_EQ(TextAt(panel, "Body/Rows/Row0/Score"), "1");
  EXPECT_EQ(TextAt(panel, "Body/Me/Rank"), "1.");
  EXPECT_EQ(TextAt(panel, "Body/Me/Score"), "1");
}

TEST_F(SatsPanelsTest, OfflineOnlyTheSatsPanelsWaitAndRetryRecovers) {
  Player p = NamedDevicePlayer();
  std::function<void()> bringBack = TakeStandInsDown();
  engine::LogCapture log;
  OnlineServices* s = Build();
  PlayfabGameController* c = Account();
  ASSERT_TRUE(Until([&] { return c->loginFailed; }));
  h.Seconds(3);
  // Nothing pops up and nothing covers the menus; the failure is logged once, not retried in a loop.
  EXPECT_FALSE(Visible(s->cover));
  EXPECT_FALSE(Visible(c->EarnSatPanel));
  EXPECT_EQ(log.Count("Failed to log in to PlayFab."), 1u);
  // A won level's sat waits for the account.
  game::NewResultPanel::links().addPoint(1);
  EXPECT_EQ(s->PendingPoints(), 1);

  // Opening the withdraw panel tries once more, and the overlay covers it with the retry.
  c->OpenWithdrawPanel();
  ASSERT_TRUE(Until([&] { return !c->loggingIn && Visible(s->failed); }));
  EXPECT_TRUE(Visible(c->loding_canva));
  EXPECT_FALSE(Visible(s->connecting));
  EXPECT_EQ(log.Count("Failed to log in to PlayFab."), 2u);
  h.Seconds(0.5);
  Shot("offline_overlay");
  // "Later" closes the panel and the overlay with it.
  s->laterButton->Click();
  h.Frames(2);
  EXPECT_FALSE(Visible(c->WithdrawPanel));
  EXPECT_FALSE(Visible(s->cover));

  // The stand-in is back: the retry logs in, the overlay goes and the waiting sat reaches the account.
  bringBack();
  c->OpenWithdrawPanel();
  ASSERT_TRUE(Until([&] { return c->loginFailed && !c->loggingIn; })) << "reopening retried while down";
  s->retryButton->Click();
  ASSERT_TRUE(Until([&] { return c->IsLoggedIn(); }));
  Settle();
  EXPECT_FALSE(c->loginFailed);
  EXPECT_FALSE(Visible(c->loding_canva));
  EXPECT_TRUE(Visible(c->WithdrawPanel));
  EXPECT_EQ(s->PendingPoints(), 0);
  EXPECT_EQ(Points(p), 1);
  EXPECT_EQ(c->Totalsats, 1);
}

TEST_F(SatsPanelsTest, BootBuildsTheServicesAndAWinAddsASat) {
  // Boot made them (the fixture then dropped them, as they pointed at the default addresses).
  EXPECT_TRUE(bootMadeServices);
  ASSERT_TRUE(game::NewResultPanel::links().addPoint);
  Player p = NamedDevicePlayer();
  BuiltAndLoggedIn();
  game::NewResultPanel::links().addPoint(1);
  Settle();
  EXPECT_EQ(Points(p), 1);
  EXPECT_EQ(Account()->Totalsats, 1);
}

TEST_F(SatsPanelsTest, PicturesOfTheWithdrawPanelAndTheLeaderboard) {
  Rival("Carol", 310);
  Rival("Alice", 240);
  Rival("Bob", 120);
  Rival("Dmitri", 95);
  Player p = NamedDevicePlayer("Pip");
  Score(p, 42);
  Link(p);
  SetBalances(p, 125, 120);
  BuiltAndLoggedIn();
  PlayfabGameController* c = Account();
  h.Seconds(0.5);
  Shot("welcome");
  c->EarnSatPanel->SetActive(false);
  // On to the home, whose header shows the stand-in's balance.
  ASSERT_GE(h.FramesUntil([&] { return h.activeScene() == 1; }, 60 * 14), 0) << "the menu scene never loaded";
  h.Seconds(1.5);
  Shot("header");

  game::ZBDLoginController* zbd = game::ZBDLoginController::Instance();
  zbd->LoggedIn = true;
  // As the browser login would have shown the stand-in's payout identity.
  zbd->zbdTag = "devplayer";
  if (zbd->GamerTagText) zbd->GamerTagText->text = "devplayer";
  if (zbd->emailText) zbd->emailText->text = "devplayer@pintower.test";
  c->OpenWithdrawPanel();
  h.Seconds(0.5);
  Shot("withdraw");
  c->WithdrawAll();
  Settle();
  h.Seconds(0.5);
  Shot("withdraw_result");
  c->NoticeBox->SetActive(false);
  h.Seconds(1.2);
  Shot("withdraw_cooldown");
  c->WithdrawPanel->SetActive(false);

  c->OpenLeaderboardPanel();
  h.Seconds(0.5);
  Settle();
  Shot("leaderboard");
  c->LeaderboardPanel->SetActive(false);
  c->TournamentPanel->SetActive(true);
  h.Seconds(0.5);
  Shot("tournament");
  c->TournamentPanel->SetActive(false);
  c->UserNamePanel->SetActive(true);
  h.Seconds(0.5);
  Shot("name");
}

}  // namespace
}  // namespace onlinetest
