// Polled pointer state (held / down / up this frame, touches with ids, multi-touch), window event
// translation, and text focus.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

using Kind = PointerInput::Kind;

// Injected and window events wait in the input system until the next frame turns them into state,
// so the tests send first, step a frame and then read. Everything passed on to the router is kept
// in routed, in order.
class Pointers : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>();
    input = InputSystem::Install(*engine);
    // The router captures this, so the fixture has to outlive the engine; TearDown sees to that by
    // dropping the engine first.
    input->SetRouter([this](const PointerInput& ev) { routed.push_back(ev); });
  }
  // Does nothing if a test has already dropped the engine itself.
  void TearDown() override { engine.reset(); }
  void Frame() { engine->Step(1.0 / 60); }
  void Send(Kind k, Vec2 p, int id = 0) { Input::Inject({k, id, p}); }
  struct Buttons {
    bool held, down, up;
    // Lets a test compare all three flags in one check.
    bool operator==(const Buttons&) const = default;
  };
  static Buttons Mouse() { return {Input::GetMouseButton(), Input::GetMouseButtonDown(), Input::GetMouseButtonUp()}; }

  std::unique_ptr<Engine> engine;
  InputSystem* input = nullptr;
  std::vector<PointerInput> routed;
};

TEST_F(Pointers, ButtonStateByFrame) {
  // The rows form one continuous session: each starts from the state the row before left behind,
  // so their order matters. In the last two rows pointer 3 is the only one down, and it drives the
  // button although its id is not 0.
  struct Step {
    std::vector<PointerInput> events;  // injected before the frame
    Buttons want;
  } steps[] = {
      {{}, {false, false, false}},
      {{{Kind::Down, 0, {10, 10}}}, {true, true, false}},
      {{}, {true, false, false}},
      {{{Kind::Move, 0, {20, 10}}}, {true, false, false}},
      {{{Kind::Up, 0, {20, 10}}}, {false, false, true}},
      {{}, {false, false, false}},
      // A press and its release inside one frame report both edges.
      {{{Kind::Down, 0, {5, 5}}, {Kind::Up, 0, {5, 5}}}, {false, true, true}},
      {{}, {false, false, false}},
      // Cancelled: released without a click, but released all the same.
      {{{Kind::Down, 3, {5, 5}}}, {true, true, false}},
      {{{Kind::Cancel, 3, {5, 5}}}, {false, false, true}},
  };
  int i = 0;
  for (const Step& s : steps) {
    // All events of a row go in before the single frame, which is how a press and its release come
    // to share one.
    for (const auto& ev : s.events) Input::Inject(ev);
    Frame();
    EXPECT_EQ(Mouse(), s.want) << "step " << i;
    ++i;
  }
  EXPECT_FALSE(Input::GetMouseButton(1));  // only button 0 exists
}

TEST_F(Pointers, TouchesKeepIdsAndPhasesAcrossFrames) {
  Send(Kind::Down, {100, 100}, 1);
  Frame();
  Send(Kind::Down, {300, 300}, 2);
  // Finger 1 goes from x 100 to 110, hence the delta of 10, 0 below. Finger 2 lands in the same
  // frame and reads as Began, not Moved.
  Send(Kind::Move, {110, 100}, 1);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).phase, PointerPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10, 0}));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, PointerPhase::Began);

  // From 300, 300 through 320, 300 to 330, 310: the frame reports the whole way of 30, 10 and the
  // last position.
  Send(Kind::Move, {320, 300}, 2);
  Send(Kind::Move, {330, 310}, 2);  // moves within a frame add up
  Frame();
  // Finger 1 sent nothing this frame, so its delta must fall back to zero and not repeat the 10 of
  // the frame before.
  EXPECT_EQ(Input::FindTouch(1)->phase, PointerPhase::Stationary);
  EXPECT_EQ(Input::FindTouch(1)->deltaPosition, (Vec2{0, 0}));
  EXPECT_EQ(Input::FindTouch(2)->phase, PointerPhase::Moved);
  EXPECT_EQ(Input::FindTouch(2)->deltaPosition, (Vec2{30, 10}));
  EXPECT_EQ(Input::FindTouch(2)->position, (Vec2{330, 310}));

  Send(Kind::Up, {110, 100}, 1);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);  // an ended touch is seen for the frame it ended in
  EXPECT_EQ(Input::FindTouch(1)->phase, PointerPhase::Ended);
  // The ended touch is dropped one frame later, and finger 2 moves up to index 0. Code that
  // follows a finger over several frames has to go by id, not by index.
  Frame();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::FindTouch(1), nullptr);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch
}

// The pointer that goes down first owns the mouse position and button until it is released,
// whatever other fingers do.
TEST_F(Pointers, FirstPointerDrivesTheMouseUntilReleased) {
  Send(Kind::Move, {50, 60}, 0);  // hovering mouse
  Frame();
  EXPECT_EQ(Input::mousePosition(), (Vec2{50, 60}));
  EXPECT_EQ(Input::touchCount(), 0);  // hovering is not a touch

  Send(Kind::Down, {100, 100}, 1);
  Send(Kind::Down, {300, 300}, 2);
  Frame();
  EXPECT_EQ(Input::mousePosition(), (Vec2{100, 100}));
  Send(Kind::Move, {400, 400}, 2);  // the second finger does not move the mouse
  Frame();
  EXPECT_EQ(Input::mousePosition(), (Vec2{100, 100}));
  // The release also carries a position, and the mouse takes it over: x ends at 120, not 100.
  Send(Kind::Up, {120, 100}, 1);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp());
  EXPECT_EQ(Input::mousePosition(), (Vec2{120, 100}));
  Frame();
  // Finger 2 is still down but does not take the mouse over mid-press.
  EXPECT_FALSE(Input::GetMouseButton());
  EXPECT_EQ(Input::touchCount(), 1);
  // Finger 2 never owned the mouse, so lifting it gives no button-up and leaves the position where
  // finger 1 let go.
  Send(Kind::Up, {400, 400}, 2);
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonUp());
  EXPECT_EQ(Input::mousePosition(), (Vec2{120, 100}));
}

TEST_F(Pointers, InjectedTapSpansTwoFramesAndEventsAreRoutedInOrder) {
  // Queues press and release in one call but holds the release back a frame, so code that polls
  // sees the button held in between. Events injected one by one get no such gap.
  Input::InjectTap({7, 8});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_FALSE(Input::GetMouseButtonUp());
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp());
  ASSERT_EQ(routed.size(), 2u);
  EXPECT_EQ(routed[0].kind, Kind::Down);
  EXPECT_EQ(routed[1].kind, Kind::Up);
  // The press is discarded whole, so no touch begins at a position that is not a number.
  Send(Kind::Down, {NAN, 1}, 4);  // garbage positions change nothing
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Pointers, PointerInWorldUnitsThroughTheMainCamera) {
  auto renderer = Renderer::CreateOffscreen(540, 960);
  ASSERT_TRUE(renderer);
  RenderSystem::Install(*engine, renderer.get());
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  auto* cam = camGo->AddComponent<Camera>();
  // Half the view height in world units: 10 units over 960 pixels make 96 pixels a unit.
  cam->orthographicSize = 5;
  // The middle of the top edge. Screen y grows downwards and world y upwards, so pixel row 0 lands
  // at world y 5.
  Send(Kind::Move, {270, 0});
  Frame();
  Vec3 w = Input::PointerWorld();
  EXPECT_NEAR(w.x, 0, 1e-4f);
  EXPECT_NEAR(w.y, 5, 1e-4f);
  // No frame is stepped after the move, so the conversion must use the camera's present position:
  // 96 pixels right of centre is one unit, and 1 + 1 gives x 2.
  camGo->transform().SetPosition({1, 2, -10});
  w = Input::ScreenToWorld({270 + 96, 480});  // 96 px per unit
  EXPECT_NEAR(w.x, 2, 1e-4f);
  EXPECT_NEAR(w.y, 2, 1e-4f);
  // The render system was given a plain pointer to the local renderer, so the engine has to go
  // before the renderer leaves scope.
  engine.reset();
}

// SDL reports finger positions as fractions of the window, so 0.5, 0.25 in a 540 by 960 window is
// pixel 270, 240.
SDL_Event Finger(uint32_t type, int64_t finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
// Mouse events carry pixels already. The default for which stands for a real mouse, as opposed to
// the copies SDL makes of touches.
SDL_Event MouseButton(uint32_t type, int x, int y, uint8_t button = SDL_BUTTON_LEFT, uint32_t which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

TEST_F(Pointers, WindowEventsBecomePointers) {
  // Big SDL finger ids map to small pointer ids, lowest free first; the mouse keeps 0.
  input->OnSdlEvent(Finger(SDL_FINGERDOWN, 900000000001, 0.5f, 0.25f), 540, 960);
  input->OnSdlEvent(Finger(SDL_FINGERDOWN, 900000000002, 0.1f, 0.1f), 540, 960);
  // Lifting the first finger frees id 1 while the second keeps 2, so the next finger down gets 1
  // again and not 3.
  input->OnSdlEvent(Finger(SDL_FINGERUP, 900000000001, 0.5f, 0.25f), 540, 960);
  input->OnSdlEvent(Finger(SDL_FINGERDOWN, 900000000003, 0.2f, 0.2f), 540, 960);
  input->OnSdlEvent(Finger(SDL_FINGERMOTION, 123, 0.2f, 0.2f), 540, 960);  // never went down: dropped
  // SDL's mouse copies of touches and other buttons are dropped.
  input->OnSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), 540, 960);
  input->OnSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), 540, 960);
  input->OnSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 30, 40), 540, 960);
  Frame();
  // Comparing the full list also proves that the dropped events never reached the router.
  std::vector<std::pair<int, Kind>> got;
  for (auto& ev : routed) got.push_back({ev.id, ev.kind});
  EXPECT_EQ(got, (std::vector<std::pair<int, Kind>>{
                     {1, Kind::Down}, {2, Kind::Down}, {1, Kind::Up}, {1, Kind::Down}, {0, Kind::Down}}));
  ASSERT_GE(routed.size(), 1u);
  EXPECT_EQ(routed[0].screen, (Vec2{270, 240}));
  EXPECT_EQ(routed.back().screen, (Vec2{30, 40}));
}

// Writes down what reaches it, prefixed with the name of its object. The log pointer has to be set
// before any event arrives.
struct Field : Component, ITextReceiver {
  std::vector<std::string>* log = nullptr;
  void OnTextInput(const std::string& s) override { log->push_back(name() + ":" + s); }
  void OnKey(TextKey k) override { log->push_back(name() + ":key" + std::to_string(int(k))); }
  void OnFocusLost() override { log->push_back(name() + ":lost"); }
};

TEST_F(Pointers, TextGoesToTheFocusedReceiverOnly) {
  std::vector<std::string> log;
  auto* a = GameObject::Create("A")->AddComponent<Field>();
  auto* b = GameObject::Create("B")->AddComponent<Field>();
  a->log = b->log = &log;

  // Text without a receiver is dropped, not saved up: A must not get it when it takes the focus
  // below.
  Input::InjectText("lost");  // nobody has the focus
  Frame();
  EXPECT_TRUE(log.empty());

  input->SetTextFocus(a);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The second letter takes two bytes in UTF-8, so this also checks that text arrives whole and
  // not byte by byte.
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "hé");
  input->OnSdlEvent(text, 540, 960);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKSPACE;
  input->OnSdlEvent(key, 540, 960);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"A:hé", "A:key0"}));

  log.clear();
  // A is told before the queued key is delivered, and the key goes to whoever has the focus by
  // then.
  input->SetTextFocus(b);  // the old one hears it lost the focus
  Input::InjectKey(TextKey::Enter);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"A:lost", "B:key1"}));

  log.clear();
  input->ClearTextFocus(a);  // not a's to clear
  EXPECT_EQ(input->textFocus(), b);
  // The focus is let go along with the destroyed object, without an OnFocusLost call to it, and
  // the text sent afterwards reaches nobody.
  Destroy(b->gameObject());
  Frame();
  Input::InjectText("x");
  Frame();
  EXPECT_EQ(input->textFocus(), nullptr);
  EXPECT_TRUE(log.empty());

  LogCapture logs;
  // A bare component cannot receive text, so the request is refused with an error and the focus
  // stays empty.
  auto* plain = GameObject::Create("Plain")->AddComponent<Component>();
  input->SetTextFocus(plain);
  EXPECT_EQ(input->textFocus(), nullptr);
  EXPECT_TRUE(logs.Contains("[Input]", LogLevel::Error));
}

// SDL sets repeat on the extra key-down events it sends while a key is held.
SDL_Event Key(SDL_Keycode sym, SDL_Scancode code = SDL_SCANCODE_UNKNOWN, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

TEST_F(Pointers, EscapeAndThePhoneBackButtonAreTheBackActionForOneFrame) {
  std::vector<std::string> log;
  auto* field = GameObject::Create("F")->AddComponent<Field>();
  field->log = &log;
  // The cases share one field and run in order, so focus carries over from one to the next and the
  // final log covers all of them.
  struct Case {
    const char* name;
    SDL_Event ev;
    bool focused, back;
  };
  const Case cases[] = {
      {"escape", Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), false, true},
      {"phone back", Key(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK), false, true},
      {"phone back while typing", Key(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK), true, true},
      {"escape while typing stays the field's", Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), true, false},
      {"a held key repeating", Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true), false, false},
      {"another key", Key(SDLK_a, SDL_SCANCODE_A), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.focused)
      input->SetTextFocus(field);
    else
      input->ClearTextFocus(field);
    // With the field focused, Escape goes to the field and is not a back action, while the phone's
    // back button is one in either case and the field is not told of it.
    input->OnSdlEvent(c.ev, 540, 960);
    Frame();
    EXPECT_EQ(Input::GetBackDown(), c.back);
    Frame();
    EXPECT_FALSE(Input::GetBackDown()) << "one frame only";
  }
  // The two focused cases follow each other, so the focus is lost only once, when the
  // repeating-key case clears it. Clearing it when nobody has it adds nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"F:key2", "F:lost"})) << "the field heard its escape once";
}

}  // namespace
