// The level select, opened from the home by pointer: which levels are open, current or locked, the
// rows of the recycling list, and that only a tap plays a level (a scroll, or a row refilled while
// scrolling, plays nothing and offers nothing).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/data/ResourcesControlData.h"
#include "game/data/SaverData.h"
#include "game/ui/BonusLifePopup.h"
#include "game/ui/CellViewSelectLevel.h"
#include "game/ui/DataSelectLevel.h"
#include "game/ui/ImmuneLifePopup.h"
#include "game/ui/ItemCellView.h"
#include "game/ui/SelectLevelPanel.h"
#include "MenuFixture.h"

namespace {

using game::ItemCellView;
using game::SaverData;
using game::SelectLevelPanel;
using State = ItemCellView::State;

TEST(LevelCells, AboveTheFrontierIsLockedWhateverWasPicked) {
  struct Case {
    int level, unlocked, picked;
    State expect;
  } cases[] = {
      {11, 12, -1, State::Unlocked}, {12, 12, -1, State::Current}, {13, 12, -1, State::Locked},
      {4, 12, 4, State::Current},    {12, 12, 4, State::Unlocked}, {13, 12, 4, State::Locked},
      // A pick above the frontier (the frontier went back): locked, and the frontier is current again.
      {20, 5, 20, State::Locked},    {5, 5, 20, State::Current},   {0, 0, -1, State::Current},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ItemCellView::StateOf(c.level, c.unlocked, c.picked), c.expect)
        << "level " << c.level << " frontier " << c.unlocked << " picked " << c.picked;
}

class LevelSelect : public uitest::MenuTest {
 protected:
  void SetUp() override {
    uitest::MenuTest::SetUp();
    SelectLevelPanel::lastLevelPicker = -1;
    SaverData::SetLevelUnlocked(12);
    ui()->Show<game::HomePanel>();
    h.Frames(2);
  }
  void TearDown() override {
    SelectLevelPanel::lastLevelPicker = -1;
    uitest::MenuTest::TearDown();
  }

  SelectLevelPanel* Open() {
    EXPECT_TRUE(home()->buttonSelectLevel->gameObject()->activeInHierarchy()) << "the home shows its level button";
    Tap(home()->buttonSelectLevel);
    h.Frames(2);
    SelectLevelPanel* p = SelectLevelPanel::Registered();
    EXPECT_NE(p, nullptr);
    if (p) {
      EXPECT_TRUE(p->gameObject()->activeInHierarchy());
    }
    return p;
  }
  // The live cell showing a level, or null when its row is not in view.
  ItemCellView* Cell(SelectLevelPanel* p, int level) {
    engine::GameObject* row = p->scroller->ItemAt(level / 4);
    auto* view = row ? row->GetComponent<game::CellViewSelectLevel>() : nullptr;
    return view ? view->rowCellViews[size_t(level % 4)].Get() : nullptr;
  }
  static bool Visible(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  template <class C>
  static bool Visible(const engine::Handle<C>& c) {
    if constexpr (std::is_same_v<C, engine::GameObject>)
      return c && c->activeInHierarchy();
    else
      return c && c->gameObject()->activeInHierarchy();
  }
  // A press that travels `dy` screen pixels over a few frames before it lets go.
  void Drag(engine::Vec2 from, float dy) {
    engine::Input::Inject({engine::PointerInput::Kind::Down, 0, from});
    h.Frames(1);
    for (int i = 1; i <= 6; ++i) {
      engine::Input::Inject({engine::PointerInput::Kind::Move, 0, {from.x, from.y + dy * float(i) / 6}});
      h.Frames(1);
    }
    engine::Input::Inject({engine::PointerInput::Kind::Up, 0, {from.x, from.y + dy}});
    h.Frames(2);
  }
  // The list's window cut to a row and a half, so that the shipped levels need scrolling; the panel
  // is opened again with it.
  SelectLevelPanel* OpenInAShortWindow() {
    SelectLevelPanel* p = Open();
    if (!p) return nullptr;
    p->scroller->GetComponent<engine::RectTransform>()->sizeDelta.y = -1920 + 1.5f * 254;
    Tap(p->buttonBack);
    p = Open();
    EXPECT_GT(p->scroller->MaxScroll(), 0);
    return p;
  }
  engine::Vec2 CenterOf(const ItemCellView* c) {
    return c->gameObject()->GetComponent<engine::RectTransform>()->ScreenCenter();
  }
  bool PopupUp() {
    auto* popup = ui()->GetPanel<game::BonusLifePopup>();
    return popup && popup->gameObject()->activeSelf() && ui()->Activing(popup);
  }
};

TEST_F(LevelSelect, TheFrontierIsCurrentEarlierLevelsOpenAndLaterOnesLocked) {
  SelectLevelPanel* p = Open();
  ASSERT_NE(p, nullptr);
  const int count = game::ResourcesControlData::Instance()->MaxLevel();
  ASSERT_GT(count, 14);
  EXPECT_EQ(int(p->data.size()), count);
  EXPECT_EQ(p->NumberOfRows(), (count + 3) / 4);
  EXPECT_EQ(ui()->Front(), p);
  EXPECT_TRUE(home()->gameObject()->activeSelf()) << "opened over the home";
  ItemCellView* current = Cell(p, 12);
  ASSERT_NE(current, nullptr) << "the current row is in view";
  EXPECT_EQ(current->state, State::Current);
  EXPECT_EQ(current->levelTxt->text, "013");
  EXPECT_TRUE(Visible(current->currentImg));
  EXPECT_TRUE(Visible(current->unlockImg));
  EXPECT_EQ(p->scroller->ItemAt(3)->name(), "Cell 12 to 15");
  for (int level : {11, 0}) {
    if (!Cell(p, level)) p->scroller->ScrollTo(level / 4), p->scroller->Refresh();
    ASSERT_NE(Cell(p, level), nullptr) << level;
    EXPECT_EQ(Cell(p, level)->state, State::Unlocked) << level;
    EXPECT_TRUE(Visible(Cell(p, level)->unlockImg)) << level;
    EXPECT_FALSE(Visible(Cell(p, level)->currentImg)) << level;
  }
  EXPECT_EQ(Cell(p, 0)->levelTxt->text, "001");
  p->scroller->ScrollTo(3);
  p->scroller->Refresh();
  ItemCellView* locked = Cell(p, 13);
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->state, State::Locked);
  EXPECT_FALSE(Visible(locked->unlockImg));
  EXPECT_FALSE(Visible(locked->currentImg));
  Tap(locked->btnItem);
  EXPECT_EQ(levels()->LevelGo(), nullptr) << "a locked level does nothing";
  EXPECT_EQ(SelectLevelPanel::lastLevelPicker, -1);
  // Back to the home, which stayed under it.
  Tap(p->buttonBack);
  EXPECT_FALSE(p->gameObject()->activeSelf());
  EXPECT_EQ(ui()->Front(), home());
}

TEST_F(LevelSelect, TenLevelsMakeThreeRowsAndTheLastHidesItsEmptyCells) {
  game::ResourcesControlData::Instance()->maxLevel = 10;
  ASSERT_EQ(game::ResourcesControlData::Instance()->MaxLevel(), 10);
  SaverData::SetLevelUnlocked(9);
  SelectLevelPanel* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->NumberOfRows(), 3);
  for (int i = 8; i < 12; ++i) {
    ItemCellView* c = Cell(p, i);
    ASSERT_NE(c, nullptr) << i;
    EXPECT_EQ(Visible(c->container), i < 10) << i;
  }
}

// After replaying level 5, the panel marks level 5 current and the frontier (13) open; the reload
// lands on the current row, however far down it is.
TEST_F(LevelSelect, APickedLevelIsCurrentOnReopeningAndTheListJumpsToItsRow) {
  SelectLevelPanel* p = Open();
  ASSERT_NE(p, nullptr);
  p->scroller->ScrollTo(1);
  p->scroller->Refresh();
  ASSERT_NE(Cell(p, 4), nullptr);
  Tap(Cell(p, 4)->btnItem);
  h.Seconds(0.5);
  ASSERT_NE(levels()->LevelGo(), nullptr) << "the tapped level plays";
  EXPECT_EQ(levels()->CurrentLevel(), 4);
  EXPECT_EQ(SelectLevelPanel::lastLevelPicker, 4);
  EXPECT_FALSE(p->gameObject()->activeSelf());
  ui()->HideAll();
  ui()->Show<game::HomePanel>();
  p = Open();
  ASSERT_NE(Cell(p, 4), nullptr);
  EXPECT_EQ(Cell(p, 4)->state, State::Current);
  p->scroller->ScrollTo(3);
  p->scroller->Refresh();
  EXPECT_EQ(Cell(p, 12)->state, State::Unlocked);
  // A frontier far down: opened at the top, the list then shows the frontier's row.
  Tap(p->buttonBack);
  SelectLevelPanel::lastLevelPicker = -1;
  const int last = game::ResourcesControlData::Instance()->MaxLevel() - 1;
  SaverData::SetLevelUnlocked(last);
  p = OpenInAShortWindow();
  EXPECT_GT(p->scroller->scrollOffset(), 0);
  ASSERT_NE(Cell(p, last), nullptr);
  EXPECT_EQ(Cell(p, last)->state, State::Current);
  EXPECT_EQ(Cell(p, 0), nullptr) << "the top row is out of view";
}

// Out of hearts: a tap offers the popup and plays nothing. Scrolling afterwards, even once a heart is
// back, reopens nothing and plays nothing, and a press that moves is a scroll, not a choice.
TEST_F(LevelSelect, OnlyATapActsAndScrollingOpensNoPopup) {
  SaverData::SetUnlimitedHeart(false);
  SaverData::SetHeart(0);
  SelectLevelPanel* p = OpenInAShortWindow();
  ASSERT_NE(p, nullptr);
  ItemCellView* cell = Cell(p, 12);
  ASSERT_NE(cell, nullptr);
  Tap(cell->btnItem);
  h.Seconds(0.5);
  ASSERT_TRUE(PopupUp()) << "the out-of-hearts popup";
  EXPECT_EQ(levels()->LevelGo(), nullptr);
  ui()->Hide<game::BonusLifePopup>();
  h.Seconds(0.5);
  ASSERT_FALSE(PopupUp());
  ASSERT_TRUE(p->data[12]->selected) << "the level stays selected";
  const engine::Vec2 middle = CenterOf(cell);
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) SaverData::SetHeart(3);
    Drag(middle, -500);
    h.Seconds(1.0);
    Drag(middle, 500);
    h.Seconds(1.0);
    EXPECT_FALSE(PopupUp()) << "pass " << pass;
    EXPECT_EQ(levels()->LevelGo(), nullptr) << "pass " << pass;
  }
  // A press that moves 30 pixels on an open level scrolls and chooses nothing.
  p->scroller->ScrollTo(2);
  p->scroller->Refresh();
  h.Frames(2);
  ItemCellView* open = Cell(p, 9);
  ASSERT_NE(open, nullptr);
  const float before = p->scroller->scrollOffset();
  Drag(CenterOf(open), 30);
  h.Seconds(0.5);
  EXPECT_NE(p->scroller->scrollOffset(), before) << "it scrolled";
  EXPECT_EQ(levels()->LevelGo(), nullptr);
  EXPECT_EQ(SelectLevelPanel::lastLevelPicker, 12);
  EXPECT_TRUE(p->gameObject()->activeSelf());
  // A finger that wobbles a few pixels still taps.
  h.Seconds(1.0);
  p->scroller->ScrollTo(2);
  p->scroller->Refresh();
  h.Frames(2);
  open = Cell(p, 9);
  ASSERT_NE(open, nullptr);
  Drag(CenterOf(open), 6);
  h.Seconds(0.5);
  ASSERT_NE(levels()->LevelGo(), nullptr);
  EXPECT_EQ(levels()->CurrentLevel(), 9);
}

TEST_F(LevelSelect, OutOfHeartsInTheImmunityScenarioShowsTheNotice) {
  SaverData::SetUnlimitedHeart(false);
  SaverData::SetHeart(0);
  SaverData::SetScenary("Scenary_2");
  SelectLevelPanel* p = Open();
  ASSERT_NE(p, nullptr);
  Tap(Cell(p, 12)->btnItem);
  h.Seconds(0.5);
  ASSERT_NE(ui()->Front(), nullptr);
  EXPECT_EQ(ui()->Front()->TypeName(), "ImmuneLifePopup");
  EXPECT_FALSE(PopupUp());
  EXPECT_EQ(levels()->LevelGo(), nullptr);
}

TEST_F(LevelSelect, Screenshot) {
  SaverData::SetLevelUnlocked(17);
  Open();
  h.Seconds(0.5);
  const std::string dir = std::string(PT_BINARY_DIR) + "/screenshots/levels";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(h.Screenshot(dir + "/select_540x960.png"));
}

TEST(LevelSelectLook, AtAnotherWindowSize) {
  pttest::TempFolder folder;
  ASSERT_TRUE(uitest::WriteQuickAdSettings(folder.path()));
  pttest::GameHarness h("game", 800, 1000, folder.path());
  ASSERT_TRUE(h.ok()) << h.error();
  h.Seconds(0.5);
  SaverData::SetLevelUnlocked(17);
  auto* ui = game::UIManagerSystem::Existing();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(h.TapWidget(ui->GetPanel<game::HomePanel>()->buttonSelectLevel.Get()));
  h.Seconds(0.5);
  ASSERT_NE(SelectLevelPanel::Registered(), nullptr);
  const std::string dir = std::string(PT_BINARY_DIR) + "/screenshots/levels";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(h.Screenshot(dir + "/select_800x1000.png"));
}

TEST(LevelSelectTemplates, AreClean) {
  pttest::GameHarness h("none");
  ASSERT_TRUE(h.ok()) << h.error();
  for (const char* path : {"Prefabs/UI/SelectLevelPanel/SelectLevelPanel", "Prefabs/UI/SelectLevelPanel/CellRow"}) {
    std::string all;
    for (const std::string& problem : engine::Resources::Lint(path)) all += problem + "\n";
    EXPECT_TRUE(all.empty()) << path << ":\n" << all;
  }
}

}  // namespace
