// Drawing cost: one offscreen frame at 1080 x 1920 with 300 sprites (six SVGs from the render test
// fixtures, sized like level objects, a fifth of them tinted, a third turned), through the real engine
// and RenderSystem. The camera matches the game's (orthographic size 5.333, 6 units across).
// BM_EmptyFrame is the same frame with no sprites (clear and present only), the baseline of the run;
// BM_Frame300UprightSprites turns none, which shows what turned quads cost: SDL's software renderer fills
// them triangle by triangle, while upright ones go through its much faster copy blitters.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

struct Scene {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Renderer> renderer;

  Scene(int sprites, bool turnSome) {
    Assets::SetRoot((std::filesystem::path(PT_SOURCE_DIR) / "tests/engine/render/fixtures").string());
    engine = std::make_unique<Engine>(EngineOptions{42});
    renderer = Renderer::CreateOffscreen(kWidth, kHeight);
    RenderSystem::Install(*engine, renderer.get());
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform().SetPosition({0, 0, -10});
    camGo->AddComponent<Camera>()->orthographicSize = 5.333f;

    const char* art[] = {"ui/panel", "ui/glass", "ui/button_wide", "ui/badge_viewbox", "scene/split", "scene/disc"};
    Random& rnd = engine->random();
    for (int i = 0; i < sprites; ++i) {
      GameObject* go = GameObject::Create("Sprite");
      go->transform().SetPosition({rnd.Range(-3.0f, 3.0f), rnd.Range(-5.3f, 5.3f), 0});
      float s = rnd.Range(0.4f, 1.2f);
      go->transform().SetLocalScale({s, s, 1});
      if (turnSome && i % 3 == 0) go->transform().SetLocalEulerAngles({0, 0, rnd.Range(0.0f, 360.0f)});
      auto* sr = go->AddComponent<SpriteRenderer>();
      sr->sprite = art[i % 6];
      sr->size = {1, 1};
      sr->sortingOrder = i % 7;
      if (i % 5 == 0) sr->color = Color{1, 0.8f, 0.6f, 0.9f};
    }
    Frame();  // rasterizes the art once
  }
  void Frame() {
    renderer->BeginFrame();
    engine->Step(1.0 / 60);
    renderer->Present();
  }
};

void BM_EmptyFrame(benchmark::State& state) {
  Scene scene(0, false);
  for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_Frame300Sprites(benchmark::State& state) {
  Scene scene(300, true);
  for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_Frame300Sprites)->Unit(benchmark::kMillisecond);

void BM_Frame300UprightSprites(benchmark::State& state) {
  Scene scene(300, false);
  for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_Frame300UprightSprites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
