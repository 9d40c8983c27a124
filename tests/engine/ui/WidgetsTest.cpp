// Slider (value rules, dragging, the handle, directions) and toggle.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace uitest;

namespace {

class SliderTest : public UIWorld {
 protected:
  void SetUp() override {
    UIWorld::SetUp();
    canvas = MakeCanvas();
    // Track from canvas x 100 to 900; the fill and the handle move inside full-size areas.
    RectTransform* root = MakeRect("Slider", canvas->gameObject(), {100, 100, 800, 40});
    With<Image>(root);
    slider = With<Slider>(root);
    RectTransform* fillArea = MakeRect("Fill Area", root->gameObject(), {});
    fillArea->StretchToParent();
    fill = MakeRect("Fill", fillArea->gameObject(), {});
    fill->StretchToParent();
    With<Image>(fill);
    RectTransform* slide = MakeRect("Handle Slide Area", root->gameObject(), {});
    slide->StretchToParent();
    handle = MakeRect("Handle", slide->gameObject(), {});
    handle->pivot = {0.5f, 0.5f};
    handle->sizeDelta = {40, 0};
    With<Image>(handle);
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    Frame();
  }
  Vec2 At(float t, float y = 120) { return Screen({100 + 800 * t, y}); }
  Canvas* canvas = nullptr;
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;
  std::vector<float> heard;
};

TEST_F(SliderTest, ValueIsClampedRoundedAndReportedOnlyWhenItChanges) {
  slider->SetValue(5);
  slider->SetValue(1);
  slider->SetValue(-3);
  EXPECT_EQ(heard, (std::vector<float>{1, 0}));
  slider->SetValue(NAN);  // stays at the bottom of the range
  EXPECT_EQ(slider->value, 0);

  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  heard.clear();
  slider->SetValue(3.6f);
  slider->SetValue(4.2f);  // rounds to the same 4
  slider->SetValueWithoutNotify(7);
  EXPECT_EQ(heard, (std::vector<float>{4}));
  EXPECT_EQ(slider->value, 7);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.7f);

  // A value assigned directly is brought into range at the end of the frame, silently.
  slider->value = 42;
  Frame();
  EXPECT_EQ(slider->value, 10);
  EXPECT_EQ(heard.size(), 1u);

  slider->minValue = slider->maxValue = 3;  // an empty range
  slider->SetValue(9);
  EXPECT_EQ(slider->value, 3);
  EXPECT_EQ(slider->normalizedValue(), 0);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
  slider->SetValue(0.25f);
  EXPECT_EQ(fill->anchorMin, (Vec2{0, 0}));
  EXPECT_EQ(fill->anchorMax, (Vec2{0.25f, 1}));
  EXPECT_EQ(handle->anchorMin, (Vec2{0.25f, 0}));
  EXPECT_EQ(handle->anchorMax, (Vec2{0.25f, 1}));
  EXPECT_NEAR(handle->ScreenCenter().x, At(0.25f).x, 1e-3f);
  // A filled image is filled instead of squeezed.
  auto* img = fill->GetComponent<Image>();
  img->type = ImageType::Filled;
  slider->SetValue(0.6f);
  EXPECT_FLOAT_EQ(img->fillAmount, 0.6f);
  EXPECT_EQ(fill->anchorMax, (Vec2{1, 1}));
}

TEST_F(SliderTest, PressJumpsAndDragFollowsClampedToTheEnds) {
  Down(At(0.25f));
  EXPECT_FLOAT_EQ(slider->value, 0.25f);
  Move(At(0.75f));
  EXPECT_FLOAT_EQ(slider->value, 0.75f);
  Move(At(1.5f, 600));  // far past the end and off the slider: still dragging, clamped
  EXPECT_FLOAT_EQ(slider->value, 1);
  Move(At(-0.5f));
  EXPECT_FLOAT_EQ(slider->value, 0);
  Up(At(-0.5f));
  Move(At(0.5f));  // not pressed any more
  EXPECT_FLOAT_EQ(slider->value, 0);
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1, 0}));
}

TEST_F(SliderTest, GrabbingTheHandleDoesNotJump) {
  slider->SetValue(0.5f);
  heard.clear();
  Down(At(0.51f));  // on the handle, right of its centre
  EXPECT_FLOAT_EQ(slider->value, 0.5f);
  Move(At(0.61f));
  EXPECT_NEAR(slider->value, 0.6f, 1e-4f);
  Up(At(0.61f));
  ASSERT_EQ(heard.size(), 1u);
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
  slider->interactable = false;
  Down(At(0.8f));
  Move(At(0.9f));
  Up(At(0.9f));
  EXPECT_EQ(slider->value, 0);
  EXPECT_TRUE(heard.empty());
}

TEST_F(SliderTest, DirectionDecidesWhichWayTheValueGrows) {
  // A square slider: the pointer a quarter of the way across and three quarters of the way up.
  RectTransform* root = slider->GetComponent<RectTransform>();
  root->sizeDelta = {400, 400};
  struct Case {
    SliderDirection dir;
    float want;
  } cases[] = {{SliderDirection::LeftToRight, 0.25f},
               {SliderDirection::RightToLeft, 0.75f},
               {SliderDirection::BottomToTop, 0.75f},
               {SliderDirection::TopToBottom, 0.25f}};
  for (const Case& c : cases) {
    slider->direction = c.dir;
    slider->SetValue(0.5f);
    Tap(Screen({200, 400}));
    EXPECT_NEAR(slider->value, c.want, 1e-4f) << int(c.dir);
  }
  slider->direction = SliderDirection::BottomToTop;
  slider->SetValue(0.25f);
  EXPECT_EQ(handle->anchorMin, (Vec2{0, 0.25f}));
  slider->direction = SliderDirection::RightToLeft;
  slider->SetValue(0.25f);
  EXPECT_EQ(fill->anchorMin, (Vec2{0.75f, 0}));
  EXPECT_EQ(fill->anchorMax, (Vec2{1, 1}));
}

class ToggleTest : public UIWorld {};

TEST_F(ToggleTest, ClickFlipsAndTheCheckMarkFollows) {
  Canvas* canvas = MakeCanvas();
  Image* box = MakeImage("Toggle", canvas->gameObject(), {100, 100, 100, 100});
  auto* toggle = box->gameObject()->AddComponent<Toggle>();
  Image* check = MakeImage("Check", box->gameObject(), {10, 10, 80, 80});
  toggle->graphic = check;
  std::vector<bool> heard;
  toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  Frame();
  EXPECT_TRUE(check->enabled());

  Tap(Screen({150, 150}));  // on the check mark: bubbles to the toggle
  EXPECT_FALSE(toggle->isOn);
  EXPECT_FALSE(check->enabled());
  Tap(Screen({150, 150}));  // the hidden check mark no longer takes the pointer; the box does
  EXPECT_TRUE(toggle->isOn);
  toggle->SetIsOn(true);
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(check->enabled());
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));

  toggle->interactable = false;
  Tap(Screen({150, 150}));
  EXPECT_FALSE(toggle->isOn);
  EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
