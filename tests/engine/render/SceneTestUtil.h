#pragma once
// A real engine drawing into a 200 x 200 offscreen renderer through the RenderSystem, with one camera at
// the origin showing 10 x 10 world units (20 pixels a unit). Art comes from fixtures/scene: 1 x 1 unit
// squares of plain colours.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/RenderTestUtil.h"

namespace rendertest {

class SceneTest : public ::testing::Test {
 protected:
  static constexpr int kW = 200, kH = 200;
  static constexpr float kPpu = 20;

  void SetUp() override { Boot(1234); }
  void TearDown() override {
    engine.reset();
    renderer.reset();
    engine::SortingLayers::Set({"Background", "Default", "Foreground", "Effect", "UI"});
    engine::Assets::SetRoot(savedRoot);
  }

  // A fresh engine (and renderer) with this seed; installRenderer = false leaves the RenderSystem out.
  void Boot(uint64_t seed, bool installRenderer = true) {
    if (savedRoot.empty()) savedRoot = engine::Assets::Root();
    engine::Assets::SetRoot(FixtureRoot());
    engine.reset();
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{seed});
    renderer = engine::Renderer::CreateOffscreen(kW, kH);
    ASSERT_TRUE(renderer);
    if (installRenderer) system = engine::RenderSystem::Install(*engine, renderer.get());
    camGo = engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform().SetPosition({0, 0, -10});
    cam = camGo->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = engine::Color::Black();
  }

  void Frame(double dt = 1.0 / 60) {
    renderer->BeginFrame();
    engine->Step(dt);
    pixels = renderer->ReadPixels();
  }
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }

  // Pixels of the last frame.
  Px At(int x, int y) const {
    if (pixels.size() != size_t(kW) * kH * 4 || x < 0 || y < 0 || x >= kW || y >= kH) return {-1, -1, -1, -1};
    const uint8_t* p = &pixels[(size_t(y) * kW + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // The pixel under a world point, as the main camera sees it.
  Px AtWorld(float x, float y) const {
    engine::Vec2 s = cam->WorldToScreenPoint({x, y, 0});
    return At(int(s.x), int(s.y));
  }
  // Pixels on one row that are not the background.
  int LitOnRow(int y, Px background = kBlack) const {
    int n = 0;
    for (int x = 0; x < kW; ++x)
      if (!Near(At(x, y), background, 8)) ++n;
    return n;
  }
  int LitPixels(Px background = kBlack) const {
    int n = 0;
    for (int y = 0; y < kH; ++y) n += LitOnRow(y, background);
    return n;
  }

  engine::SpriteRenderer* Sprite(const std::string& art, engine::Vec3 pos, const std::string& layer = "Default",
                                 int order = 0, const std::string& name = "Sprite") {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(pos);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = "scene/" + art;
    sr->sortingLayerName = layer;
    sr->sortingOrder = order;
    return sr;
  }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::Renderer> renderer;
  engine::RenderSystem* system = nullptr;
  engine::GameObject* camGo = nullptr;
  engine::Camera* cam = nullptr;
  std::vector<uint8_t> pixels;
  std::string savedRoot;
};

}  // namespace rendertest
