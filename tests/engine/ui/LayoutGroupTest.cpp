// Horizontal layout: where each child lands for the alignment and size-control settings.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/HorizontalLayoutGroup.h"

using namespace uitest;

namespace {

// Lays out three children of different sizes in a row and compares where they land with positions
// worked out by hand. SetUp builds the row and gives each child its own pivot. Placed converts a
// child's canvas rectangle into an offset from the row's top-left corner, which is the form the
// expected values use. The first test calls LayoutNow directly, while the second changes settings
// and lets a frame apply them.
class RowLayout : public UIWorld {
 protected:
  void SetUp() override {
    UIWorld::SetUp();
    Canvas* canvas = MakeCanvas();
    row = MakeRect("Row", canvas->gameObject(), {100, 100, 600, 100});
    group = With<HorizontalLayoutGroup>(row);
    // The order is left, right, top, bottom: 600 - 10 - 20 gives 570 and 100 - 5 - 15 gives 80.
    group->padding = {10, 20, 5, 15};  // inner box 570 x 80
    group->spacing = 10;
    const Vec2 sizes[] = {{100, 40}, {50, 60}, {80, 20}};
    const Vec2 pivots[] = {{0.5f, 0.5f}, {0, 0}, {1, 1}};  // placement must not depend on the pivot
    for (int i = 0; i < 3; ++i) {
      RectTransform* k = MakeRect("Kid" + std::to_string(i), row->gameObject(), {});
      k->sizeDelta = sizes[i];
      k->pivot = pivots[i];
      kids.push_back(k);
    }
  }
  // Child i as (left, top, width, height) measured from the row's top-left corner, y down.
  Rect Placed(int i) {
    Rect r = kids[size_t(i)]->CanvasRect(), p = row->CanvasRect();
    // Canvas y points up, so the distance down is the row's top edge minus the child's top edge. A
    // child topping out at 195 in a row that ends at 200 gives 5.
    return {r.x - p.x, (p.y + p.h) - (r.y + r.h), r.w, r.h};
  }
  RectTransform* row = nullptr;
  HorizontalLayoutGroup* group = nullptr;
  std::vector<RectTransform*> kids;
};

TEST_F(RowLayout, ChildrenLandByAlignmentAndSizeControl) {
  // The widths 100 + 50 + 80 and two gaps of 10 take 250 of the 570, leaving 320 spare. Centring
  // shifts the row by 160, so the first child starts at 10 + 160 = 170; aligning right shifts it
  // by the full 320, to 330. With controlled width, the 550 left after the gaps is split into
  // three equal parts.
  struct Case {
    const char* what;
    TextAnchor align;
    bool controlW, controlH, expandW;
    Rect want[3];
  } cases[] = {
      {"upper left", TextAnchor::UpperLeft, false, false, false,
       {{10, 5, 100, 40}, {120, 5, 50, 60}, {180, 5, 80, 20}}},
      {"middle centre", TextAnchor::MiddleCenter, false, false, false,
       {{170, 25, 100, 40}, {280, 15, 50, 60}, {340, 35, 80, 20}}},
      {"lower right", TextAnchor::LowerRight, false, false, false,
       {{330, 45, 100, 40}, {440, 25, 50, 60}, {500, 65, 80, 20}}},
      {"control width", TextAnchor::UpperLeft, true, false, false,
       {{10, 5, 550.0f / 3, 40}, {20 + 550.0f / 3, 5, 550.0f / 3, 60}, {30 + 1100.0f / 3, 5, 550.0f / 3, 20}}},
      {"control height", TextAnchor::UpperLeft, false, true, false,
       {{10, 5, 100, 80}, {120, 5, 50, 80}, {180, 5, 80, 80}}},
      // Spare width 320 shared as slots of +106.67; each child centred in its slot.
      {"expand, centred", TextAnchor::MiddleCenter, false, false, true,
       {{10 + 160.0f / 3, 25, 100, 40}, {10 + 620.0f / 3 + 10 + 160.0f / 3, 15, 50, 60},
        {10 + 620.0f / 3 + 10 + 470.0f / 3 + 10 + 160.0f / 3, 35, 80, 20}}},
  };
  for (const Case& c : cases) {
    group->childAlignment = c.align;
    group->childControlWidth = c.controlW;
    group->childControlHeight = c.controlH;
    group->childForceExpandWidth = c.expandW;
    // Sizes as authored (a controlled size is written into the child).
    const Vec2 sizes[] = {{100, 40}, {50, 60}, {80, 20}};
    // All rows share the same children, so without this reset the widths written by the "control
    // width" row would carry over into the rows after it.
    for (int i = 0; i < 3; ++i) kids[size_t(i)]->sizeDelta = sizes[i];
    group->LayoutNow();
    for (int i = 0; i < 3; ++i) {
      Rect got = Placed(i), want = c.want[i];
      EXPECT_NEAR(got.x, want.x, 1e-3f) << c.what << " kid " << i;
      EXPECT_NEAR(got.y, want.y, 1e-3f) << c.what << " kid " << i;
      EXPECT_NEAR(got.w, want.w, 1e-3f) << c.what << " kid " << i;
      EXPECT_NEAR(got.h, want.h, 1e-3f) << c.what << " kid " << i;
    }
  }
}

TEST_F(RowLayout, InactiveChildrenLeaveNoGapAndChangesApplyByTheEndOfTheFrame) {
  kids[1]->gameObject()->SetActive(false);
  Frame();
  EXPECT_NEAR(Placed(0).x, 10, 1e-3f);
  // The hidden child takes its width and its gap with it: 10 + 100 + 10 = 120.
  EXPECT_NEAR(Placed(2).x, 120, 1e-3f);
  kids[1]->gameObject()->SetActive(true);
  kids[0]->sizeDelta.x = 200;
  kids[0]->transform().SetLocalScale({1.2f, 1.2f, 1});  // a pressed look does not push neighbours
  Frame();
  // Only the new width counts: 10 + 200 + 10 = 220. If the 1.2 scale were included, the neighbour
  // would start at 260.
  EXPECT_NEAR(Placed(1).x, 220, 1e-3f);
  EXPECT_NEAR(Placed(2).x, 280, 1e-3f);
  // The last child now comes first: 10, then 10 + 80 + 10 = 100, then 100 + 50 + 10 = 160.
  group->reverseArrangement = true;
  Frame();
  EXPECT_NEAR(Placed(2).x, 10, 1e-3f);
  EXPECT_NEAR(Placed(1).x, 100, 1e-3f);
  EXPECT_NEAR(Placed(0).x, 160, 1e-3f);
}

}  // namespace
