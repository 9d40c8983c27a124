// Engine frame costs that must not depend on what is drawn or parked:
// - BM_Clear: one offscreen clear at the game's three usual sizes, against BM_Memset of the same bytes
//   (the floor any clear can reach). SDL's own software clear is many times slower when a row's byte
//   pitch is not a multiple of 64.
// - BM_FullScreenPicture: a 540 x 960 picture drawn as a quad and as a region copy, opaque, translucent
//   or opaque and faded to half (a tint's alpha, as a fading panel draws).
// - BM_FrameWithInactive: one headless frame with 100 running components and N inactive ones that never
//   start; the frame must cost the same for every N.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

const int kSizes[][2] = {{90, 160}, {540, 960}, {1080, 1920}};

void BM_Clear(benchmark::State& state) {
  const int w = kSizes[state.range(0)][0], h = kSizes[state.range(0)][1];
  auto r = Renderer::CreateOffscreen(w, h);
  for (auto _ : state) {
    r->BeginFrame();
    r->Clear(Color{0.2f, 0.3f, 0.4f, 1});
    r->Present();
  }
  state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK(BM_Clear)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_Memset(benchmark::State& state) {
  const int w = kSizes[state.range(0)][0], h = kSizes[state.range(0)][1];
  std::vector<uint32_t> px(size_t(w) * h);
  for (auto _ : state) {
    std::memset(px.data(), 0x40, px.size() * 4);
    benchmark::DoNotOptimize(px.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK(BM_Memset)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// A full-screen picture at 540 x 960, drawn as a quad (the way images and sprites draw) and as a region
// copy: what a background costs each frame.
void BM_FullScreenPicture(benchmark::State& state) {
  auto r = Renderer::CreateOffscreen(540, 960);
  std::vector<uint8_t> px(size_t(540) * 960 * 4);
  const int look = int(state.range(1));  // 0 translucent, 1 opaque, 2 opaque and faded
  for (size_t i = 0; i < px.size(); ++i) px[i] = (i % 4 == 3) ? uint8_t(look ? 255 : 200) : uint8_t(i * 7);
  auto tex = Texture::FromRGBA(*r, px.data(), 540, 960);
  const Color tint{1, 1, 1, look == 2 ? 0.5f : 1.0f};
  for (auto _ : state) {
    r->BeginFrame();
    if (state.range(0) == 0)
      r->DrawTexture(tex.get(), {0, 0, 540, 960}, tint);
    else
      r->DrawTextureRegion(tex.get(), {0, 0, 540, 960}, {0, 0, 540, 960}, tint);
    r->Present();
  }
  const char* looks[] = {", translucent", ", opaque", ", faded"};
  state.SetLabel(std::string(state.range(0) ? "region copy" : "quad") + looks[look]);
}
BENCHMARK(BM_FullScreenPicture)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

struct Ticker : Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

void BM_FrameWithInactive(benchmark::State& state) {
  Engine engine(EngineOptions{1});
  for (int i = 0; i < 100; ++i) GameObject::Create("Running")->AddComponent<Ticker>();
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* go = GameObject::Create("Parked");
    go->SetActive(false);
    go->AddComponent<Ticker>();
  }
  engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
  state.counters["inactive"] = double(state.range(0));
}
BENCHMARK(BM_FrameWithInactive)->Arg(0)->Arg(400)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
