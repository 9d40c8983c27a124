// The recycling list: how many items exist, which index each shows after scrolling, dragging with
// inertia and clamping, grids, and buttons inside items.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "UITestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"

using namespace uitest;

namespace {

class ListTest : public UIWorld {
 protected:
  void SetUp() override {
    UIWorld::SetUp();
    canvas = MakeCanvas();
    RectTransform* viewport = MakeRect("List", canvas->gameObject(), {0, 200, 600, 1000});  // top at y 1200
    list = With<ScrollList>(viewport);
    list->itemSize = {0, 100};
    list->itemFactory = [this](GameObject* parent) {
      GameObject* go = GameObject::Create("Item", parent);
      go->AddComponent<RectTransform>();
      go->AddComponent<Image>();
      ++made;
      return go;
    };
    list->bind = [this](GameObject* item, int index) {
      bound[item] = index;
      ++binds;
    };
  }
  // Indices shown by active items.
  std::set<int> Shown() {
    std::set<int> out;
    for (GameObject* go : list->ItemObjects())
      if (go->activeSelf()) out.insert(bound[go]);
    return out;
  }
  static std::set<int> Range(int a, int b) {
    std::set<int> s;
    for (int i = a; i <= b; ++i) s.insert(i);
    return s;
  }
  float TopOf(int index) {
    GameObject* go = list->ItemAt(index);
    if (!go) return NAN;
    Rect r = go->GetComponent<RectTransform>()->CanvasRect();
    return r.y + r.h;
  }

  Canvas* canvas = nullptr;
  ScrollList* list = nullptr;
  std::map<GameObject*, int> bound;
  int made = 0, binds = 0;
};

TEST_F(ListTest, MakesOnlyTheVisibleRowsPlusOne) {
  list->SetItemCount(100);
  EXPECT_EQ(made, 11);  // 1000 / 100 visible, plus one
  EXPECT_EQ(Shown(), Range(0, 10));
  EXPECT_NEAR(TopOf(0), 1200, 1e-3f);
  EXPECT_NEAR(TopOf(3), 900, 1e-3f);
  EXPECT_EQ(list->ItemAt(20), nullptr);
  // Items are as wide as the list when no width is given.
  EXPECT_NEAR(list->ItemAt(0)->GetComponent<RectTransform>()->size().x, 600, 1e-3f);

  list->SetItemCount(3);  // fewer than fit: no more items, the rest parked
  EXPECT_EQ(made, 11);
  EXPECT_EQ(Shown(), Range(0, 2));
  EXPECT_EQ(list->MaxScroll(), 0);
}

TEST_F(ListTest, ScrollingRebindsOnlyTheRowsThatChangeHands) {
  list->SetItemCount(100);
  binds = 0;
  list->SetScrollOffset(250);  // rows 2.5 .. 12.5 in view
  EXPECT_EQ(Shown(), Range(2, 12));
  EXPECT_EQ(binds, 2);  // rows 0 and 1 became 11 and 12
  EXPECT_EQ(made, 11);
  EXPECT_NEAR(TopOf(3), 1200 + 250 - 300, 1e-3f);
  for (int i = 2; i <= 12; ++i) {
    GameObject* go = list->ItemAt(i);
    ASSERT_NE(go, nullptr) << i;
    EXPECT_EQ(bound[go], i);
    EXPECT_EQ(list->IndexOf(go), i);
  }

  list->ScrollTo(95);  // as far as it goes: the last row at the bottom
  EXPECT_FLOAT_EQ(list->scrollOffset(), list->MaxScroll());
  EXPECT_FLOAT_EQ(list->MaxScroll(), 100 * 100 - 1000);
  EXPECT_EQ(Shown(), Range(89, 99));
  EXPECT_NEAR(TopOf(99) - 100, 200, 1e-3f);  // bottom of the last item at the bottom of the list
  list->ScrollTo(-5);
  EXPECT_EQ(list->scrollOffset(), 0);
  EXPECT_EQ(Shown(), Range(0, 10));

  binds = 0;
  list->Reload();  // data changed: every item binds again
  EXPECT_EQ(binds, 11);
}

TEST_F(ListTest, GridHidesTheUnusedCellsOfTheLastRow) {
  list->columns = 4;
  list->spacing = {10, 20};
  list->padding = {5, 5, 30, 30};
  list->SetItemCount(10);
  EXPECT_EQ(list->rowCount(), 3);
  EXPECT_EQ(made, 12);
  EXPECT_EQ(Shown(), Range(0, 9));
  EXPECT_EQ(list->ItemAt(10), nullptr);
  // Cell width: (600 - 10 padding - 30 spacing) / 4 = 140; row 1 starts 30 + 120 below the top.
  Rect r = list->ItemAt(5)->GetComponent<RectTransform>()->CanvasRect();
  EXPECT_NEAR(r.x, 5 + 150, 1e-3f);
  EXPECT_NEAR(r.w, 140, 1e-3f);
  EXPECT_NEAR(r.y + r.h, 1200 - 150, 1e-3f);
  EXPECT_FLOAT_EQ(list->ContentHeight(), 30 + 3 * 100 + 2 * 20 + 30);
}

TEST_F(ListTest, DragScrollsCoastsAndStopsAtTheEnds) {
  list->SetItemCount(30);  // max scroll 2000
  Vec2 start = Screen({300, 700});
  Down(start);
  for (int i = 1; i <= 10; ++i) Move(start - Vec2{0, 20.0f * float(i)});  // finger up 200 px = 400 units
  EXPECT_NEAR(list->scrollOffset(), 400, 1e-3f);
  EXPECT_TRUE(list->dragging());
  Up(start - Vec2{0, 200});
  float atRelease = list->scrollOffset();
  EXPECT_GT(list->velocity(), 0);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_GT(list->scrollOffset(), atRelease);  // coasting
  for (int i = 0; i < 600 && list->velocity() != 0; ++i) Frame();
  EXPECT_EQ(list->velocity(), 0);
  float rest = list->scrollOffset();
  Frame();
  EXPECT_EQ(list->scrollOffset(), rest);
  EXPECT_LE(rest, list->MaxScroll());
  EXPECT_EQ(Shown().count(int(rest / 100)), 1u);

  // Dragging down at the top goes nowhere.
  list->SetScrollOffset(0);
  Drag(start, start + Vec2{0, 300}, 6);
  EXPECT_EQ(list->scrollOffset(), 0);
  // A hard fling towards the end stops exactly there.
  Drag(start, start - Vec2{0, 600}, 2);
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_FLOAT_EQ(list->scrollOffset(), list->MaxScroll());
  EXPECT_EQ(Shown(), Range(19, 29));

  // A touch stops the coasting.
  list->SetScrollOffset(0);
  Drag(start, start - Vec2{0, 300}, 3);
  Down(start);
  float held = list->scrollOffset();
  Frame();
  Frame();
  EXPECT_EQ(list->scrollOffset(), held);
  Up(start);
}

TEST_F(ListTest, ButtonsInItemsClickOnATapButNotOnADrag) {
  int clicks = 0;
  list->bind = [&](GameObject* item, int) {
    auto* b = item->GetComponent<Button>();
    if (!b) b = item->AddComponent<Button>();
    b->RemoveAllListeners();
    b->AddListener([&] { ++clicks; });
  };
  list->SetItemCount(30);
  Tap(Screen({300, 1150}));  // on item 0
  EXPECT_EQ(clicks, 1);
  Drag(Screen({300, 1150}), Screen({300, 1300}), 5);
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(list->scrollOffset(), 0);
  // Items scrolled out of the viewport cannot be hit above it.
  list->SetScrollOffset(50);
  EXPECT_EQ(EventSystem::RaycastUI(Screen({300, 1220})), nullptr);
  EXPECT_NE(EventSystem::RaycastUI(Screen({300, 1190})), nullptr);
}

TEST_F(ListTest, GapsBetweenItemsStillBelongToTheList) {
  list->spacing = {0, 50};
  list->SetItemCount(10);
  bool world = false;
  EventSystem::SetWorldPicker([&](Vec2) {
    world = true;
    return nullptr;
  });
  Tap(Screen({300, 1200 - 125}));  // between item 0 and item 1
  EXPECT_FALSE(world);
}

TEST_F(ListTest, NoWayToMakeItemsIsReportedOnce) {
  LogCapture logs;
  list->itemFactory = nullptr;
  list->itemTemplate = "Prefabs/UI/Cell";  // no template factory installed
  list->SetItemCount(5);
  Frame();
  Frame();
  EXPECT_EQ(logs.Count("[UI] ScrollList"), 1u);
  EXPECT_TRUE(list->ItemObjects().empty());

  ScrollList::SetTemplateFactory([&](const std::string& path, GameObject* parent) {
    EXPECT_EQ(path, "Prefabs/UI/Cell");
    GameObject* go = GameObject::Create("Cell", parent);
    go->AddComponent<RectTransform>();
    return go;
  });
  list->Reload();
  EXPECT_EQ(list->ItemObjects().size(), 5u);
  ScrollList::SetTemplateFactory(nullptr);
}

}  // namespace
