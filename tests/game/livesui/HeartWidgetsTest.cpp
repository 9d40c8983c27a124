// The heart counter and the heart row, built from a small template on the real menu canvas and driven
// by the real countdowns and heart writer.
#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Constants.h"
#include "game/ui/BonusLifePopup.h"
#include "game/ui/LifeRemainInfor.h"
#include "game/ui/NormalLifeShower.h"
#include "game/ui/RippleButton.h"
#include "LivesUiFixture.h"

namespace livesui {
namespace {

using game::CountDownKey;
using game::SaverData;

// References starting with "@" name a node by its path from the root, so renaming a node means
// changing them too. The counter is its own button: btnBonusLife points back to the node that
// holds the NormalLifeShower. The row has six icons, one more than the five lives, so that hiding
// the surplus one can be seen, and each starts with the empty picture.
const char* kWidgets = R"({
  "name": "Widgets",
  "components": [ { "type": "Canvas", "sortingOrder": 10 }, { "type": "RectTransform" } ],
  "children": [
    { "name": "Counter",
      "components": [
        { "type": "RectTransform", "anchoredPosition": [0, 600], "sizeDelta": [300, 120] },
        { "type": "NormalLifeShower", "imgMain": "@Counter/Heart", "imgInfinity": "@Counter/Infinity",
          "showTime": "@Counter/TimeBack", "textCountDown": "@Counter/TimeBack/Time",
          "textCurrentLife": "@Counter/Count", "btnBonusLife": "@Counter", "isHome": false },
        { "type": "Image", "color": "#00000001" }, { "type": "RippleButton" } ],
      "children": [
        { "name": "Heart", "components": [ { "type": "RectTransform", "sizeDelta": [100, 95] },
            { "type": "Image", "sprite": "Prefabs/UI/BonusLifePopup/heart" } ] },
        { "name": "Infinity", "components": [ { "type": "RectTransform", "sizeDelta": [80, 44] },
            { "type": "Image", "sprite": "Prefabs/UI/BonusLifePopup/infinity" } ] },
        { "name": "Count", "components": [ { "type": "RectTransform", "sizeDelta": [100, 80] },
            { "type": "Text", "text": "" } ] },
        { "name": "TimeBack", "components": [ { "type": "RectTransform", "anchoredPosition": [0, -80],
            "sizeDelta": [200, 60] }, { "type": "Image", "color": "#5a3418" } ],
          "children": [ { "name": "Time", "components": [ { "type": "RectTransform", "sizeDelta": [200, 60] },
              { "type": "Text", "text": "" } ] } ] } ] },
    { "name": "Row",
      "components": [
        { "type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [700, 200] },
        { "type": "LifeRemainInfor", "remainHeart": "Prefabs/UI/BonusLifePopup/heart",
          "hearts": ["@Row/H0", "@Row/H1", "@Row/H2", "@Row/H3", "@Row/H4", "@Row/H5"],
          "timeRemainText": "@Row/Line" } ],
      "children": [
        { "name": "H0", "components": [ { "type": "RectTransform" }, { "type": "Image", "sprite": "Prefabs/UI/BonusLifePopup/heart_empty" } ] },
        { "name": "H1", "components": [ { "type": "RectTransform" }, { "type": "Image", "sprite": "Prefabs/UI/BonusLifePopup/heart_empty" } ] },
        { "name": "H2", "components": [ { "type": "RectTransform" }, { "type": "Image", "sprite": "Prefabs/UI/BonusLifePopup/heart_empty" } ] },
        { "name": "H3", "components": [ { "type": "RectTransform" }, { "type": "Image", "sprite": "Prefabs/UI/BonusLifePopup/heart_empty" } ] },
        { "name": "H4", "components": [ { "type": "RectTransform" }, { "type": "Image", "sprite": "Prefabs/UI/BonusLifePopup/heart_empty" } ] },
        { "name": "H5", "components": [ { "type": "RectTransform" }, { "type": "Image", "sprite": "Prefabs/UI/BonusLifePopup/heart_empty" } ] },
        { "name": "Line", "components": [ { "type": "RectTransform" }, { "type": "Text", "text": "" } ] } ] }
  ]
})";

// Builds the template anew for each test and keeps hold of its two widgets. Tests change hearts
// through SaverData, then either call UpdateUI themselves or let a tick or an event reach the
// widgets.
class HeartWidgetsTest : public LivesUiTest {
 protected:
  void SetUp() override {
    LivesUiTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function only, so without this check the
    // template would be built on a harness that did not start.
    if (HasFatalFailure()) return;
    root = engine::Resources::InstantiateJson(nlohmann::json::parse(kWidgets), "test:widgets");
    ASSERT_NE(root, nullptr);
    counter = root->GetComponentInChildren<game::NormalLifeShower>();
    row = root->GetComponentInChildren<game::LifeRemainInfor>();
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(row, nullptr);
    // Test bodies begin after one frame has run with the widgets in the scene.
    h.Frames(1);
  }

  // A tick of the next-heart countdown with `left` seconds to go.
  void TickWith(int64_t left) {
    auto& countdown = game::CountDownManager::Instance()->Get(CountDownKey::Normal_Heart);
    // Starts one second higher because Tick takes a second off before the listeners hear the
    // value: for 14:34, which is 874 s, it starts at 875. A left of -2 starts at -1, which gives
    // the widgets a negative value to show. Ticking by hand needs no frame and no clock.
    countdown.StartCountDown(left + 1, 1, true);
    countdown.Tick();
  }
  // The counter's pieces.
  std::string Count() { return Shown(counter->textCurrentLife.Get()); }
  // Reads the text alone; whether its holder showTime is visible is a separate matter that tests
  // check themselves.
  std::string Time() { return Shown(counter->textCountDown.Get()); }
  bool Grey() { return counter->imgMain->greyScale; }
  bool Infinity() { return Visible(counter->imgInfinity.Get()); }
  bool CountShown() { return Visible(counter->textCurrentLife.Get()); }

  // Plain pointers into the built tree; the fixture never deletes them.
  engine::GameObject* root = nullptr;
  game::NormalLifeShower* counter = nullptr;
  game::LifeRemainInfor* row = nullptr;
};

TEST_F(HeartWidgetsTest, TheCounterShowsTheCountGreyAtZeroAndFullAtTheMaximum) {
  struct Case {
    int hearts;
    const char* count;
    bool grey;
    // Empty below the maximum even though a countdown may be running: UpdateUI does not write the
    // clock, ticks do.
    const char* time;
  } cases[] = {{0, "0", true, ""}, {3, "3", false, ""}, {5, "5", false, "Full"}};
  // The order matters a little: 0 turns the heart grey first, so the row with 3 also shows that
  // the grey is taken off again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hearts);
    SaverData::SetHeart(c.hearts);
    counter->UpdateUI();
    EXPECT_EQ(Count(), c.count);
    EXPECT_EQ(Grey(), c.grey);
    EXPECT_EQ(Time(), c.time);
    EXPECT_TRUE(CountShown());
    EXPECT_FALSE(Infinity());
  }
}

TEST_F(HeartWidgetsTest, AFullHeartEventBelowTheMaximumWaitsForTheNextTick) {
  SaverData::SetHeart(2);
  counter->UpdateUI();
  game::EventDispatcher::Instance().Dispatch(game::EventKey::FullHeart{4});
  EXPECT_EQ(Count(), "2");
  EXPECT_EQ(Time(), "");
  game::EventDispatcher::Instance().Dispatch(game::EventKey::FullHeart{5});
  // The stored count is still 2 here, so the 5 comes with the event and not from reading the
  // records again.
  EXPECT_EQ(Count(), "5");
  EXPECT_EQ(Time(), "Full");
  EXPECT_FALSE(Grey());
}

TEST_F(HeartWidgetsTest, TicksShowOneClockOnTheCounterAndTheRow) {
  SaverData::SetHeart(2);
  ASSERT_FALSE(Visible(counter->showTime.Get()));  // hidden until the first tick
  // Both widgets listen to the same countdown, so one tick has to update both with the same
  // wording of the time.
  TickWith(14 * 60 + 34);
  EXPECT_EQ(Time(), "14:34");
  EXPECT_TRUE(Visible(counter->showTime.Get()));
  EXPECT_EQ(Shown(row->timeRemainText.Get()), "+1 in: 14:34");

  // Hours only when there are some, on both.
  TickWith(2 * 3600 + 3 * 60 + 4);
  // 7384 s: the hours stand without a leading zero, while minutes and seconds keep two digits.
  EXPECT_EQ(Time(), "2:03:04");
  EXPECT_EQ(Shown(row->timeRemainText.Get()), "+1 in: 2:03:04");

  TickWith(59);
  // Under a minute the minutes stay as 00 rather than being left out.
  EXPECT_EQ(Time(), "00:59");
  EXPECT_EQ(Shown(row->timeRemainText.Get()), "+1 in: 00:59");

  // Not counting (a negative value): the counter and the row go quiet.
  TickWith(-2);
  EXPECT_EQ(Time(), "");
  EXPECT_EQ(Shown(row->timeRemainText.Get()), "");
}

TEST_F(HeartWidgetsTest, TheRowFillsOneIconPerHeartAndHidesIconsPastTheMaximum) {
  SaverData::SetHeart(3);
  row->UpdateUI();
  EXPECT_EQ(row->liveCount, 3);
  // Goes over all six icons: 0 to 2 are filled, 3 and 4 are empty but visible, and 5 lies past the
  // maximum and is hidden.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    engine::Image* icon = row->hearts[i].Get();
    EXPECT_EQ(icon->sprite, i < 3 ? "Prefabs/UI/BonusLifePopup/heart" : "Prefabs/UI/BonusLifePopup/heart_empty");
    EXPECT_EQ(Visible(icon), i < game::Constants::MaxLives);
  }
  // A heart lost goes back to the icon's own picture; full hearts empty the line.
  SaverData::SetHeart(2);
  row->UpdateUI();
  EXPECT_EQ(row->hearts[2]->sprite, "Prefabs/UI/BonusLifePopup/heart_empty");
  // A leftover line is put in by hand, so the empty text below proves that UpdateUI clears it at
  // full hearts.
  row->timeRemainText->text = "+1 in: 00:00:01";
  SaverData::SetHeart(5);
  row->UpdateUI();
  EXPECT_EQ(Shown(row->timeRemainText.Get()), "");
}

TEST_F(HeartWidgetsTest, TheRowRefreshesShortlyAfterTheGameComesBack) {
  SaverData::SetHeart(1);
  row->UpdateUI();
  // Changed without UpdateUI, so the row still holds the old count when the game comes back.
  SaverData::SetHeart(4);
  row->OnApplicationPause(false);
  EXPECT_EQ(row->liveCount, 1);  // the records are read again first
  // The refresh runs on a delay, which must be over within these 0.3 s. Reading at once could show
  // the count from before the records were loaded.
  h.Seconds(0.3);
  EXPECT_EQ(row->liveCount, 4);
}

TEST_F(HeartWidgetsTest, UnlimitedLivesShowInfinityAndTheButtonDoesNothing) {
  SaverData::SetUnlimitedHeart(true);
  ASSERT_TRUE(counter->ShowImmune());
  EXPECT_TRUE(Infinity());
  EXPECT_FALSE(CountShown());
  EXPECT_EQ(Time(), "");  // not the home instance
  // The same display with only the flag changed: the home instance writes a word where the other
  // leaves the time empty.
  counter->isHome = true;
  counter->ShowImmune();
  EXPECT_EQ(Time(), "Life");

  Tap(counter->btnBonusLife.Get());
  // Gives a popup time to open, so that its absence means the tap was ignored.
  h.Frames(30);
  auto* popup = ui().GetPanel<game::BonusLifePopup>();
  // GetPanel may give null or a panel that is not showing; either one passes.
  EXPECT_FALSE(popup && ui().Activing(popup));
}

TEST_F(HeartWidgetsTest, ImmunityWithoutUnlimitedLivesShowsInfinityInsteadOfTheCount) {
  SaverData::SetHeart(1);
  // Shows the plain count first, so the change to infinity below is a real switch and not the
  // starting state.
  counter->UpdateUI();
  ASSERT_TRUE(CountShown());
  // Started on the countdown itself, with the unlimited flag left off, to tell the two reasons for
  // the infinity sign apart.
  game::CountDownManager::Instance()->Get(CountDownKey::Count_Down_Immune).StartCountDown(900, 1, true);
  counter->UpdateUI();
  EXPECT_TRUE(Infinity());
  EXPECT_FALSE(CountShown());
  EXPECT_FALSE(counter->ShowImmune());  // that display is for unlimited lives only

  // Its last second: the count comes back at once.
  auto& immune = game::CountDownManager::Instance()->Get(CountDownKey::Count_Down_Immune);
  immune.StartCountDown(1, 1, true);
  // One tick takes the countdown from 1 to 0. UpdateUI is not called here, so the counter has to
  // bring the count back on its own.
  immune.Tick();
  EXPECT_TRUE(CountShown());
  EXPECT_FALSE(Infinity());
  EXPECT_EQ(Count(), "1");
}

TEST_F(HeartWidgetsTest, TheCounterButtonOpensTheOutOfHeartsPopupInFront) {
  SaverData::SetHeart(0);
  // Null when no panel is open, in which case the check at the end is skipped.
  game::Panel* before = ui().Front();
  Tap(counter->btnBonusLife.Get());
  h.Seconds(0.5);
  auto* popup = ui().GetPanel<game::BonusLifePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(ui().Activing(popup));
  EXPECT_EQ(ui().Front(), popup);
  if (before) {
    EXPECT_TRUE(ui().Activing(before));  // kept under the popup
  }
}

TEST_F(HeartWidgetsTest, AWidgetTurnedOffStopsListening) {
  auto& countdown = game::CountDownManager::Instance()->Get(CountDownKey::Normal_Heart);
  SaverData::SetHeart(2);
  // Includes listeners other than the widgets, so the checks below compare against this number and
  // not against fixed counts.
  const size_t ticking = countdown.TickCount();
  root->SetActive(false);
  // One tick listener each for the counter and the row; the others stay attached.
  EXPECT_EQ(countdown.TickCount(), ticking - 2);
  counter->textCountDown->text = "kept";
  TickWith(30);
  // The counter listens to two sources, the countdown and the event, and both must be let go:
  // either one would overwrite the marker text.
  game::EventDispatcher::Instance().Dispatch(game::EventKey::FullHeart{5});
  EXPECT_EQ(counter->textCountDown->text, "kept");
  root->SetActive(true);
  // Turning it on again attaches each widget once, with no listener lost or doubled.
  EXPECT_EQ(countdown.TickCount(), ticking);
}

}  // namespace
}  // namespace livesui
