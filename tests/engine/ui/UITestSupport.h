#pragma once
// A small UI world for the tests: an engine with input and the event system, a canvas, helpers to make
// rect elements and to drive pointers frame by frame. Without a renderer the canvas sees a 540 x 960
// screen, so with the 1080 x 1920 reference one canvas unit is half a screen pixel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;

// Records the pointer hooks it receives, as "name.Hook".
struct Probe : Component, IPointerHandler {
  std::vector<std::string>* log = nullptr;
  void Note(const char* hook) {
    if (log) log->push_back(name() + "." + hook);
  }
  void OnPointerDown(const PointerEvent&) override { Note("Down"); }
  void OnPointerUp(const PointerEvent&) override { Note("Up"); }
  void OnPointerClick(const PointerEvent&) override { Note("Click"); }
  void OnDrag(const PointerEvent&) override { Note("Drag"); }
};

class UIWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>();
    InputSystem::Install(*engine);
    EventSystem::Install();
  }
  void TearDown() override {
    engine.reset();
    renderer.reset();
    EventSystem::Reset();
  }
  // An offscreen screen of w x h pixels that the canvases draw into (call before making canvases).
  void UseRenderer(int w, int h) {
    renderer = Renderer::CreateOffscreen(w, h);
    ASSERT_TRUE(renderer);
    RenderSystem::Install(*engine, renderer.get());
  }

  Canvas* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = order;
    return c;
  }
  // A child element: lower-left corner and size in the parent's space (anchors at its lower-left).
  RectTransform* MakeRect(const std::string& name, GameObject* parent, Rect r) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {r.x, r.y};
    rt->sizeDelta = {r.w, r.h};
    return rt;
  }
  Image* MakeImage(const std::string& name, GameObject* parent, Rect r, Color c = Color::White()) {
    auto* img = MakeRect(name, parent, r)->gameObject()->AddComponent<Image>();
    img->color = c;
    return img;
  }
  template <class T>
  T* With(RectTransform* rt) {
    return rt->gameObject()->AddComponent<T>();
  }

  // The screen pixel (540 x 960 screen, no renderer) of a canvas point.
  static Vec2 Screen(Vec2 canvas) { return {canvas.x * 0.5f, 960 - canvas.y * 0.5f}; }

  void Frame() { engine->Step(1.0 / 60); }
  void Down(Vec2 screen, int id = 0) { Send(PointerInput::Kind::Down, screen, id); }
  void Move(Vec2 screen, int id = 0) { Send(PointerInput::Kind::Move, screen, id); }
  void Up(Vec2 screen, int id = 0) { Send(PointerInput::Kind::Up, screen, id); }
  void Send(PointerInput::Kind k, Vec2 screen, int id) {
    Input::Inject({k, id, screen});
    Frame();
  }
  void Tap(Vec2 screen, int id = 0) {
    Down(screen, id);
    Up(screen, id);
  }
  // A drag in `steps` moves, one frame each.
  void Drag(Vec2 from, Vec2 to, int steps = 5, int id = 0) {
    Down(from, id);
    for (int i = 1; i <= steps; ++i) Move(Vec2::Lerp(from, to, float(i) / float(steps)), id);
    Up(to, id);
  }

  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<Engine> engine;
};

}  // namespace uitest
