// Who gets the pointer: hit order across and inside canvases, bubbling to handlers, the press/up/click
// contract, the click lock, drags taking over presses, and the world behind the UI.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"

using namespace uitest;

namespace {

class HitOrder : public UIWorld {};

TEST_F(HitOrder, TopCanvasFirstThenLaterEnabledAmongEquals) {
  Canvas* low = MakeCanvas("Low", 0);
  Canvas* high = MakeCanvas("High", 5);
  Canvas* lowLater = MakeCanvas("LowLater", 0);
  Image* a = MakeImage("A", low->gameObject(), {0, 0, 400, 400});
  Image* b = MakeImage("B", high->gameObject(), {200, 200, 400, 400});
  Image* c = MakeImage("C", lowLater->gameObject(), {0, 0, 400, 400});

  EXPECT_EQ(EventSystem::RaycastUI(Screen({300, 300})), b);  // higher sortingOrder wins
  EXPECT_EQ(EventSystem::RaycastUI(Screen({100, 100})), c);  // same order: the one drawn later
  EXPECT_EQ(EventSystem::RaycastUI(Screen({700, 700})), nullptr);

  high->sortingOrder = -1;  // now under both
  EXPECT_EQ(EventSystem::RaycastUI(Screen({300, 300})), c);
  lowLater->SetEnabled(false);
  EXPECT_EQ(EventSystem::RaycastUI(Screen({300, 300})), a);
}

TEST_F(HitOrder, LastDrawnChildFirstAndChildrenOverParents) {
  Canvas* canvas = MakeCanvas();
  Image* panel = MakeImage("Panel", canvas->gameObject(), {0, 0, 1000, 1000});
  Image* first = MakeImage("First", panel->gameObject(), {100, 100, 300, 300});
  Image* second = MakeImage("Second", panel->gameObject(), {200, 200, 300, 300});
  Image* inner = MakeImage("Inner", first->gameObject(), {0, 0, 50, 50});  // inside First's space

  EXPECT_EQ(EventSystem::RaycastUI(Screen({250, 250})), second);  // overlap: the later sibling
  EXPECT_EQ(EventSystem::RaycastUI(Screen({160, 160})), first);
  EXPECT_EQ(EventSystem::RaycastUI(Screen({120, 120})), inner);   // a child over its parent
  EXPECT_EQ(EventSystem::RaycastUI(Screen({900, 900})), panel);

  second->transform().SetSiblingIndex(0);  // now drawn first
  EXPECT_EQ(EventSystem::RaycastUI(Screen({250, 250})), first);
}

TEST_F(HitOrder, RaycastTargetOffAndHiddenThingsLetThePointerThrough) {
  Canvas* canvas = MakeCanvas();
  Image* back = MakeImage("Back", canvas->gameObject(), {0, 0, 1000, 1000});
  Image* front = MakeImage("Front", canvas->gameObject(), {0, 0, 500, 500});
  Vec2 p = Screen({100, 100});
  ASSERT_EQ(EventSystem::RaycastUI(p), front);

  front->raycastTarget = false;
  EXPECT_EQ(EventSystem::RaycastUI(p), back);
  front->raycastTarget = true;
  front->SetEnabled(false);
  EXPECT_EQ(EventSystem::RaycastUI(p), back);
  front->SetEnabled(true);
  front->gameObject()->SetActive(false);
  EXPECT_EQ(EventSystem::RaycastUI(p), back);
  front->gameObject()->SetActive(true);
  // An invisible element still takes the pointer (alpha is not a hit test).
  front->color.a = 0;
  EXPECT_EQ(EventSystem::RaycastUI(p), front);
}

TEST_F(HitOrder, CanvasGroupBlocksRaycastsGovernsTheWholeSubtree) {
  Canvas* canvas = MakeCanvas();
  Image* back = MakeImage("Back", canvas->gameObject(), {0, 0, 1000, 1000});
  Image* popup = MakeImage("Popup", canvas->gameObject(), {0, 0, 600, 600});
  Image* icon = MakeImage("Icon", popup->gameObject(), {0, 0, 100, 100});
  auto* group = popup->gameObject()->AddComponent<CanvasGroup>();

  EXPECT_EQ(EventSystem::RaycastUI(Screen({50, 50})), icon);
  group->alpha = 0;  // faded out but still blocking
  EXPECT_EQ(EventSystem::RaycastUI(Screen({50, 50})), icon);
  group->blocksRaycasts = false;
  EXPECT_EQ(EventSystem::RaycastUI(Screen({50, 50})), back);
  EXPECT_EQ(EventSystem::RaycastUI(Screen({300, 300})), back);
  group->SetEnabled(false);  // a disabled group has no say
  EXPECT_EQ(EventSystem::RaycastUI(Screen({50, 50})), icon);
}

TEST_F(HitOrder, MaskClipsHitsOfItsChildren) {
  Canvas* canvas = MakeCanvas();
  Image* back = MakeImage("Back", canvas->gameObject(), {0, 0, 1000, 1000});
  RectTransform* viewport = MakeRect("Viewport", canvas->gameObject(), {100, 100, 200, 200});
  With<RectMask2D>(viewport);
  Image* item = MakeImage("Item", viewport->gameObject(), {0, 150, 200, 200});  // sticks out at the top

  EXPECT_EQ(EventSystem::RaycastUI(Screen({150, 280})), item);  // inside the viewport
  EXPECT_EQ(EventSystem::RaycastUI(Screen({150, 400})), back);  // the part outside it is clipped
}

TEST_F(HitOrder, ScaledAndRotatedElementsAreHitWhereTheyAreDrawn) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("R", canvas->gameObject(), {400, 400, 200, 100});
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = {500, 450};  // centre (500, 450)
  Image* img = With<Image>(rt);
  rt->transform().SetLocalEulerAngles({0, 0, 90});  // now 100 wide, 200 tall
  EXPECT_EQ(EventSystem::RaycastUI(Screen({500, 540})), img);
  EXPECT_EQ(EventSystem::RaycastUI(Screen({590, 450})), nullptr);
  rt->transform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(EventSystem::RaycastUI(Screen({590, 450})), img);
}

class Routing : public UIWorld {
 protected:
  void SetUp() override {
    UIWorld::SetUp();
    canvas = MakeCanvas();
  }
  Probe* MakeProbe(const std::string& name, Rect r, GameObject* parent = nullptr) {
    Image* img = MakeImage(name, parent ? parent : canvas->gameObject(), r);
    auto* p = img->gameObject()->AddComponent<Probe>();
    p->log = &log;
    return p;
  }
  Canvas* canvas = nullptr;
  std::vector<std::string> log;
};

TEST_F(Routing, PressOnAChildImageBubblesToTheNearestHandler) {
  Probe* button = MakeProbe("Button", {100, 100, 400, 200});
  MakeImage("Icon", button->gameObject(), {10, 10, 50, 50});
  Tap(Screen({120, 120}));  // on the icon
  EXPECT_EQ(log, (std::vector<std::string>{"Button.Down", "Button.Up", "Button.Click"}));
}

TEST_F(Routing, UpGoesToThePressedTargetAndClickNeedsTheReleaseOverIt) {
  Probe* a = MakeProbe("A", {0, 0, 400, 400});
  MakeProbe("B", {600, 600, 400, 400});
  (void)a;

  Down(Screen({100, 100}));
  Move(Screen({700, 700}));
  Up(Screen({700, 700}));  // released over B
  EXPECT_EQ(log, (std::vector<std::string>{"A.Down", "A.Drag", "A.Up"}));

  log.clear();
  Down(Screen({100, 100}));
  Move(Screen({700, 700}));
  Move(Screen({150, 150}));
  Up(Screen({150, 150}));  // came back before letting go
  EXPECT_EQ(log, (std::vector<std::string>{"A.Down", "A.Drag", "A.Drag", "A.Up", "A.Click"}));

  log.clear();
  Up(Screen({150, 150}));  // an up with no press reaches nobody
  EXPECT_TRUE(log.empty());
}

TEST_F(Routing, ElementWithoutHandlerBlocksButTakesNothing) {
  Probe* under = MakeProbe("Under", {0, 0, 1000, 1000});
  MakeImage("Cover", canvas->gameObject(), {0, 0, 500, 500});
  bool worldPicked = false;
  EventSystem::SetWorldPicker([&](Vec2) {
    worldPicked = true;
    return under->gameObject();
  });
  Tap(Screen({100, 100}));
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(worldPicked);
  Tap(Screen({800, 800}));
  EXPECT_EQ(log, (std::vector<std::string>{"Under.Down", "Under.Up", "Under.Click"}));
}

TEST_F(Routing, DisabledHandlerLetsThePressBubbleFurther) {
  Probe* outer = MakeProbe("Outer", {0, 0, 1000, 1000});
  Probe* inner = MakeProbe("Inner", {100, 100, 200, 200}, outer->gameObject());
  inner->SetEnabled(false);
  Tap(Screen({150, 150}));
  EXPECT_EQ(log, (std::vector<std::string>{"Outer.Down", "Outer.Up", "Outer.Click"}));
}

TEST_F(Routing, WorldGetsWhatTheUIDoesNotTake) {
  GameObject* pin = GameObject::Create("Pin");
  auto* probe = pin->AddComponent<Probe>();
  probe->log = &log;
  MakeImage("Hud", canvas->gameObject(), {0, 1700, 1080, 220});
  EventSystem::SetWorldPicker([&](Vec2) { return pin; });

  Tap(Screen({500, 1800}));  // over the HUD
  EXPECT_TRUE(log.empty());
  Down(Screen({500, 500}));
  Move(Screen({520, 500}));
  Up(Screen({600, 1800}));  // released over the HUD: the up still comes, the click does not
  EXPECT_EQ(log, (std::vector<std::string>{"Pin.Down", "Pin.Drag", "Pin.Up"}));

  log.clear();
  EventSystem::SetWorldPicker(nullptr);
  Tap(Screen({500, 500}));
  EXPECT_TRUE(log.empty());
}

TEST_F(Routing, LockCountStopsNewPressesAndClicks) {
  Probe* a = MakeProbe("A", {0, 0, 400, 400});
  (void)a;
  EventSystem::lockCount = 1;
  Tap(Screen({100, 100}));
  EXPECT_TRUE(log.empty());

  EventSystem::lockCount = 0;
  Down(Screen({100, 100}));
  EventSystem::lockCount = 2;  // locked mid-press: the up arrives, the click does not
  Up(Screen({100, 100}));
  EXPECT_EQ(log, (std::vector<std::string>{"A.Down", "A.Up"}));

  log.clear();
  EventSystem::lockCount = 0;
  Tap(Screen({100, 100}));
  EXPECT_EQ(log, (std::vector<std::string>{"A.Down", "A.Up", "A.Click"}));
}

TEST_F(Routing, EachPointerKeepsItsOwnTarget) {
  MakeProbe("A", {0, 0, 400, 400});
  MakeProbe("B", {600, 600, 400, 400});
  Down(Screen({100, 100}), 1);
  Down(Screen({700, 700}), 2);
  Up(Screen({100, 100}), 2);  // finger 2 lets go over A: B's up, no click
  Up(Screen({110, 110}), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"A.Down", "B.Down", "B.Up", "A.Up", "A.Click"}));
}

TEST_F(Routing, SecondDownOnTheSamePointerEndsTheFirstPress) {
  MakeProbe("A", {0, 0, 400, 400});
  MakeProbe("B", {600, 600, 400, 400});
  Down(Screen({100, 100}));
  Down(Screen({700, 700}));  // the release of the first was lost
  Up(Screen({700, 700}));
  EXPECT_EQ(log, (std::vector<std::string>{"A.Down", "A.Up", "B.Down", "B.Up", "B.Click"}));
}

TEST_F(Routing, TargetDestroyedMidPressIsForgotten) {
  Probe* a = MakeProbe("A", {0, 0, 400, 400});
  Down(Screen({100, 100}));
  Destroy(a->gameObject());
  Frame();
  Up(Screen({100, 100}));
  EXPECT_EQ(log, (std::vector<std::string>{"A.Down"}));
}

// A drag target over a press target: the scroll list and its buttons.
struct DragProbe : Probe, IDragHandler {
  bool threshold = true;
  void OnInitializePotentialDrag(const PointerEvent&) override { Note("Init"); }
  void OnBeginDrag(const PointerEvent&) override { Note("Begin"); }
  void OnEndDrag(const PointerEvent&) override { Note("End"); }
  bool UseDragThreshold() const override { return threshold; }
};

TEST_F(Routing, DragPastTheThresholdTakesThePressFromTheButton) {
  Image* listImg = MakeImage("List", canvas->gameObject(), {0, 0, 1000, 1000});
  auto* list = listImg->gameObject()->AddComponent<DragProbe>();
  list->log = &log;
  MakeProbe("Item", {100, 100, 300, 300}, listImg->gameObject());

  // A small wobble stays a click on the item.
  Down(Screen({200, 200}));
  Move(Screen({204, 200}));
  Up(Screen({204, 200}));
  EXPECT_EQ(log, (std::vector<std::string>{"Item.Down", "List.Init", "Item.Up", "Item.Click"}));

  // A real drag: the item lets go at once and never clicks; the list drags.
  log.clear();
  Down(Screen({200, 200}));
  Move(Screen({200, 170}));  // 30 px > threshold
  Move(Screen({200, 160}));
  Up(Screen({200, 160}));
  EXPECT_EQ(log, (std::vector<std::string>{"Item.Down", "List.Init", "List.Begin", "Item.Up", "List.Drag",
                                           "List.Drag", "List.End"}));
}

TEST_F(Routing, DragWithoutThresholdBeginsAtTheFirstMove) {
  Image* img = MakeImage("Slider", canvas->gameObject(), {0, 0, 1000, 100});
  auto* s = img->gameObject()->AddComponent<DragProbe>();
  s->log = &log;
  s->threshold = false;
  Down(Screen({100, 50}));
  Move(Screen({101, 50}));
  Up(Screen({101, 50}));
  // Press and drag target are one: it keeps the press and still clicks.
  EXPECT_EQ(log, (std::vector<std::string>{"Slider.Down", "Slider.Init", "Slider.Begin", "Slider.Drag",
                                           "Slider.Up", "Slider.Click", "Slider.End"}));
}

TEST_F(Routing, ButtonGrowsWhilePressedAndIgnoresClicksWhenNotInteractable) {
  Image* img = MakeImage("Play", canvas->gameObject(), {100, 100, 400, 200});
  auto* button = img->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });

  Down(Screen({200, 200}));
  EXPECT_TRUE(button->pressed());
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.2f);
  Up(Screen({200, 200}));
  EXPECT_FALSE(button->pressed());
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
  EXPECT_EQ(clicks, 1);

  // Two fingers on one button: it stays pressed until the last lets go.
  Down(Screen({200, 200}), 1);
  Down(Screen({220, 200}), 2);
  Up(Screen({200, 200}), 1);
  EXPECT_TRUE(button->pressed());
  Up(Screen({220, 200}), 2);
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(clicks, 3);

  button->interactable = false;
  Frame();
  Tap(Screen({200, 200}));
  EXPECT_EQ(clicks, 3);
  EXPECT_FALSE(button->pressed());
  EXPECT_LT(img->stateTint().a, 1.0f);  // dimmed

  // A non-interactable group above has the same effect, and still blocks what is behind.
  button->interactable = true;
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap(Screen({200, 200}));
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(EventSystem::RaycastUI(Screen({200, 200})), img);
  group->interactable = true;
  Tap(Screen({200, 200}));
  EXPECT_EQ(clicks, 4);
  EXPECT_FLOAT_EQ(img->stateTint().a, 1.0f);
}

}  // namespace

namespace {

class PillarboxedCanvas : public UIWorld {};

// A window wider than the view's shape: the canvas fills only the centred view, its points land there,
// and hits are read in window pixels.
TEST_F(PillarboxedCanvas, LaysOutAndTakesThePointerInsideTheView) {
  UseRenderer(800, 600);
  RenderSystem::Get()->maxAspect = 9.0f / 16;  // a 338 x 600 view from x = 231
  Canvas* canvas = MakeCanvas();
  canvas->matchWidthOrHeight = 1;  // 600 / 1920 pixels per canvas unit
  const float k = 600.0f / 1920;
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), k);
  EXPECT_FLOAT_EQ(canvas->CanvasSize().x, 338 / k);
  const Vec2 origin = canvas->CanvasToScreen({0, 0});
  EXPECT_FLOAT_EQ(origin.x, 231);
  EXPECT_FLOAT_EQ(origin.y, 600);
  const Vec2 back = canvas->ScreenToCanvas({231 + 100 * k, 600 - 200 * k});
  EXPECT_NEAR(back.x, 100, 1e-3);
  EXPECT_NEAR(back.y, 200, 1e-3);

  Image* corner = MakeImage("Corner", canvas->gameObject(), {0, 0, 200, 200});
  EXPECT_EQ(EventSystem::RaycastUI({231 + 30 * k, 600 - 30 * k}), corner);
  EXPECT_EQ(EventSystem::RaycastUI({30 * k, 600 - 30 * k}), nullptr) << "the bar at the left is no canvas";
}

}  // namespace
