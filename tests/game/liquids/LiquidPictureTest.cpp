// The liquids as a headless screenshot shows them: a resting tank of water, a magma column standing
// against it and a lone drop, checked on the PNG's pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unistd.h>
#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/MetaballRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/liquids/LiquidField.h"
#include "game/liquids/LiquidLook.h"
#include "support/LevelWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::MetaballCircle;
using game::LiquidKind;

struct Shot {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * w + x) * 4]; }
  // Blue-dominant and bright: the water's fill, rim, top band and ripples, not the background or magma.
  bool Water(int x, int y) const {
    const uint8_t* p = At(x, y);
    return p[2] >= 180 && p[2] > p[0] + 40 && p[2] >= p[1];
  }
  bool Background(int x, int y) const {
    const uint8_t* p = At(x, y);
    return std::abs(p[0] - 40) < 4 && std::abs(p[1] - 30) < 4 && std::abs(p[2] - 60) < 4;
  }
};

constexpr int kW = 600, kH = 800;
constexpr float kPpu = 150, kR = 0.06f;  // 9 px particles

engine::Vec2 ToScreen(engine::Vec2 w) { return {kW / 2 + w.x * kPpu, kH / 2 - w.y * kPpu}; }

struct Scene {
  std::vector<MetaballCircle> circles;
  engine::Vec2 tankMin{1e9f, 1e9f}, tankMax{-1e9f, -1e9f};  // particle centres, world
  engine::Vec2 magmaBottom, magmaTop, drop;
};

// 200 water particles resting in rows one diameter apart (every other row shifted by a radius), a magma
// column touching the tank's right side, and a drop in the air.
Scene Build() {
  Scene s;
  const float dx = 2 * kR, dy = std::sqrt(3.0f) * kR;
  for (int row = 0; row < 10; ++row)
    for (int i = 0; i < 20; ++i) {
      engine::Vec2 c{-1.8f + i * dx + (row % 2 ? kR : 0), -2.0f + row * dy};
      s.circles.push_back({c, kR, int(LiquidKind::Water)});
      s.tankMin = {std::min(s.tankMin.x, c.x), std::min(s.tankMin.y, c.y)};
      s.tankMax = {std::max(s.tankMax.x, c.x), std::max(s.tankMax.y, c.y)};
    }
  s.magmaBottom = {s.tankMax.x + 2 * kR + 0.01f, -2.0f};
  for (int i = 0; i < 16; ++i)
    s.circles.push_back({{s.magmaBottom.x, -2.0f + i * 1.5f * kR}, kR, int(LiquidKind::Magma)});
  s.magmaTop = {s.magmaBottom.x, -2.0f + 15 * 1.5f * kR};
  s.drop = {1.3f, 1.5f};
  s.circles.push_back({s.drop, kR, int(LiquidKind::Water)});
  return s;
}

Shot Render(const std::vector<MetaballCircle>& circles, const fs::path& png) {
  auto r = engine::Renderer::CreateOffscreen(kW, kH);
  EXPECT_TRUE(r);
  r->BeginFrame();
  r->Clear(engine::Color{40 / 255.0f, 30 / 255.0f, 60 / 255.0f, 1});
  engine::MetaballRenderer mb;
  mb.circles = circles;
  mb.styles = game::LiquidStyles();
  engine::RenderContext ctx;
  ctx.renderer = r.get();
  ctx.ppu = kPpu;
  ctx.screenCenter = {kW / 2.0f, kH / 2.0f};
  mb.Draw(ctx);
  r->Present();
  EXPECT_TRUE(r->Screenshot(png.string()));
  Shot shot;
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  EXPECT_TRUE(loaded) << IMG_GetError();
  if (!loaded) return shot;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  shot.w = s->w;
  shot.h = s->h;
  shot.rgba.resize(size_t(s->w) * s->h * 4);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&shot.rgba[size_t(y) * s->w * 4], static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                size_t(s->w) * 4);
  SDL_FreeSurface(s);
  return shot;
}

// Pixels of `want` colour in the box reachable from (sx, sy) through 4-neighbours.
int Flood(const Shot& shot, int x0, int y0, int x1, int y1, int sx, int sy, bool (Shot::*want)(int, int) const) {
  std::vector<uint8_t> seen(size_t(x1 - x0) * (y1 - y0), 0);
  std::vector<std::pair<int, int>> stack{{sx, sy}};
  int n = 0;
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    stack.pop_back();
    if (x < x0 || y < y0 || x >= x1 || y >= y1) continue;
    uint8_t& s = seen[size_t(y - y0) * (x1 - x0) + (x - x0)];
    if (s || !(shot.*want)(x, y)) continue;
    s = 1;
    ++n;
    stack.push_back({x + 1, y});
    stack.push_back({x - 1, y});
    stack.push_back({x, y + 1});
    stack.push_back({x, y - 1});
  }
  return n;
}

class LiquidPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pt_liquids_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    scene = Build();
    shot = Render(scene.circles, dir / "tank.png");
    ASSERT_EQ(shot.w, kW);
    ASSERT_EQ(shot.h, kH);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  Scene scene;
  Shot shot;
};

TEST_F(LiquidPicture, RestingTankIsOneFlatTopBodyOfWater) {
  // The body between the outer particles' centres, from just under the surface to the bottom row.
  const engine::Vec2 tl = ToScreen({scene.tankMin.x, scene.tankMax.y}), br = ToScreen({scene.tankMax.x, scene.tankMin.y});
  const int x0 = int(tl.x + kR * kPpu), x1 = int(br.x - kR * kPpu);
  const int surface = int(tl.y - kR * kPpu), y0 = surface + 3, y1 = int(br.y);
  int water = 0, total = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      ++total;
      water += shot.Water(x, y);
    }
  EXPECT_GE(water, total * 98 / 100) << water << " of " << total;
  EXPECT_EQ(Flood(shot, x0, y0, x1, y1, (x0 + x1) / 2, (y0 + y1) / 2, &Shot::Water), water)
      << "the water is in more than one piece";

  // The surface: the first water pixel from above in each column, a few pixels either way of the line.
  std::vector<int> top;
  for (int x = x0; x < x1; ++x) {
    int y = surface - 12;
    while (y < y1 && !shot.Water(x, y)) ++y;
    top.push_back(y);
  }
  for (size_t i = 1; i < top.size(); ++i)
    EXPECT_LE(std::abs(top[i] - top[i - 1]), 2) << "surface steps at column " << x0 + int(i);
  for (int t : top) EXPECT_NEAR(t, surface, 4);
}

TEST_F(LiquidPicture, LoneDropIsOneRoundBlobOfItsDiameter) {
  const engine::Vec2 c = ToScreen(scene.drop);
  const int pad = 30;
  int minX = kW, maxX = -1, minY = kH, maxY = -1, n = 0, other = 0;
  for (int y = int(c.y) - pad; y <= int(c.y) + pad; ++y)
    for (int x = int(c.x) - pad; x <= int(c.x) + pad; ++x) {
      if (shot.Background(x, y)) continue;
      if (!shot.Water(x, y)) {
        ++other;  // the anti-aliased edge
        continue;
      }
      ++n;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  const float d = 2 * kR * kPpu;
  EXPECT_NEAR(maxX - minX + 1, d, 2.5);
  EXPECT_NEAR(maxY - minY + 1, d, 2.5);
  EXPECT_NEAR(n, 3.14159f * d * d / 4, 0.15 * 3.14159f * d * d / 4);
  EXPECT_LT(other, n / 2);
  EXPECT_EQ(Flood(shot, int(c.x) - pad, int(c.y) - pad, int(c.x) + pad + 1, int(c.y) + pad + 1, int(c.x), int(c.y),
                  &Shot::Water),
            n)
      << "the drop is not one blob";
}

TEST_F(LiquidPicture, MagmaColumnHoldsNoWaterColour) {
  const engine::Vec2 b = ToScreen(scene.magmaBottom), t = ToScreen(scene.magmaTop);
  const int half = int(kR * kPpu * 0.9f);
  int water = 0, bright = 0;
  for (int y = int(t.y); y <= int(b.y); ++y)
    for (int x = int(b.x) - half; x <= int(b.x) + half; ++x) {
      water += shot.Water(x, y);
      const uint8_t* p = shot.At(x, y);
      bright += p[0] > 200 && p[2] < 120;  // orange to yellow
    }
  EXPECT_EQ(water, 0);
  EXPECT_GT(bright, (int(b.y) - int(t.y)) * half);  // and it is magma
}

// Drops from their templates, as the level's liquid field hands them to the renderer: no sprite of their
// own, but circles of their kind's surface.
class LiquidDropPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(world.Start(&error)) << error;
    dir = fs::temp_directory_path() / ("pt_liquid_drops_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    world.Stop();
    fs::remove_all(dir);
  }
  // A drop template held still at `at`.
  void Drop(const char* path, engine::Vec2 at) {
    engine::GameObject* go = engine::Resources::Instantiate(path, engine::Vec3{at.x, at.y, 0}, engine::Vec3{});
    ASSERT_TRUE(go) << path;
    if (auto* rb = go->GetComponent<engine::Rigidbody2D>()) rb->SetBodyType(engine::RigidbodyType2D::Static);
  }
  // What the field draws after a frame.
  std::vector<MetaballCircle> Field() {
    world.Frames(1);
    game::LiquidField* f = game::LiquidField::Ensure();
    return f && f->renderer() ? f->renderer()->circles : std::vector<MetaballCircle>{};
  }
  pttest::LevelWorld world;
  fs::path dir;
};

TEST_F(LiquidDropPicture, ALoneDropIsARoundBlobOfItsColliderDiameter) {
  const engine::Vec2 at{0.5f, 1.0f};
  Drop("ObjectIngame/Liquid/WaterDrop", at);
  const std::vector<MetaballCircle> circles = Field();
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].kind, int(LiquidKind::Water));
  const Shot shot = Render(circles, dir / "drop.png");
  ASSERT_EQ(shot.w, kW);
  const engine::Vec2 c = ToScreen(at);
  const int pad = 40;
  int minX = kW, maxX = -1, minY = kH, maxY = -1, n = 0;
  for (int y = int(c.y) - pad; y <= int(c.y) + pad; ++y)
    for (int x = int(c.x) - pad; x <= int(c.x) + pad; ++x) {
      if (!shot.Water(x, y)) continue;
      ++n;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  const float d = 2 * 0.1f * kPpu;  // the template's collider
  EXPECT_NEAR(maxX - minX + 1, d, 2.5);
  EXPECT_NEAR(maxY - minY + 1, d, 2.5);
  EXPECT_NEAR(n, 3.14159f * d * d / 4, 0.15 * 3.14159f * d * d / 4);
  EXPECT_EQ(Flood(shot, int(c.x) - pad, int(c.y) - pad, int(c.x) + pad + 1, int(c.y) + pad + 1, int(c.x), int(c.y),
                  &Shot::Water),
            n);
}

TEST_F(LiquidDropPicture, EachDropKindJoinsItsOwnSurface) {
  const struct {
    const char* path;
    LiquidKind kind;
  } kinds[] = {{"ObjectIngame/Liquid/WaterDrop", LiquidKind::Water},
               {"ObjectIngame/Liquid/MagmaDrop", LiquidKind::Magma},
               {"ObjectIngame/Liquid/GasDrop", LiquidKind::Gas},
               {"ObjectIngame/Liquid/FreezeDrop", LiquidKind::Frost}};
  for (size_t i = 0; i < std::size(kinds); ++i) Drop(kinds[i].path, {-1.5f + float(i), 0});
  const std::vector<MetaballCircle> circles = Field();
  ASSERT_EQ(circles.size(), std::size(kinds));
  for (size_t i = 0; i < std::size(kinds); ++i) {
    bool found = false;
    for (const MetaballCircle& c : circles)
      found |= c.kind == int(kinds[i].kind) && std::abs(c.center.x - (-1.5f + float(i))) < 1e-4f &&
               std::abs(c.radius - 0.1f) < 1e-4f;
    EXPECT_TRUE(found) << kinds[i].path;
  }
}

TEST_F(LiquidDropPicture, ADropTouchingAPoolMergesIntoIt) {
  // A row of water particles, and a drop resting on its top edge.
  std::vector<MetaballCircle> circles;
  for (int i = 0; i < 20; ++i) circles.push_back({{-1.2f + i * 2 * kR, 0}, kR, int(LiquidKind::Water)});
  const engine::Vec2 at{0, kR + 0.1f};
  Drop("ObjectIngame/Liquid/WaterDrop", at);
  for (const MetaballCircle& c : Field()) circles.push_back(c);
  const Shot shot = Render(circles, dir / "merge.png");
  ASSERT_EQ(shot.w, kW);
  // One body: from the drop's centre the water reaches the pool's far end.
  const engine::Vec2 drop = ToScreen(at), poolEnd = ToScreen({-1.2f, 0});
  const int x0 = int(poolEnd.x) - 20, x1 = int(drop.x) + 40, y0 = int(drop.y) - 40, y1 = int(poolEnd.y) + 20;
  const int all = Flood(shot, x0, y0, x1, y1, int(drop.x), int(drop.y), &Shot::Water);
  const int fromPool = Flood(shot, x0, y0, x1, y1, int(poolEnd.x), int(poolEnd.y), &Shot::Water);
  EXPECT_EQ(all, fromPool) << "the drop stands apart from the pool";
  // And smoothly: the neck where they meet is filled, no pinched waist narrower than the drop's radius.
  int neck = 0;
  const int neckY = int(ToScreen({0, kR}).y);
  for (int x = int(drop.x) - 30; x <= int(drop.x) + 30; ++x) neck += shot.Water(x, neckY);
  EXPECT_GE(neck, int(0.1f * kPpu));
}

TEST(LiquidPictureLook, KindsAreToldApartByMoreThanColour) {
  // Each kind's pool drawn in its own look but in one and the same colour: the pictures still differ, and
  // each one changes as time passes.
  std::vector<engine::MetaballStyle> styles = game::LiquidStyles();
  for (auto& s : styles) {
    s.fill = s.top = engine::Color{0.5f, 0.5f, 0.5f, 1};
    s.outline = engine::Color{0.3f, 0.3f, 0.3f, 1};
    s.accent = engine::Color::White();
    if (s.glow.a > 0) s.glow = engine::Color{1, 1, 1, s.glow.a};
  }
  std::vector<engine::PixelImage> pics;
  std::vector<engine::PixelImage> later;
  for (int kind = 0; kind < game::kLiquidKinds; ++kind) {
    std::vector<MetaballCircle> pool;
    for (int row = 0; row < 6; ++row)
      for (int i = 0; i < 12; ++i) pool.push_back({{30.0f + i * 16 + (row % 2) * 8, 40.0f + row * 14}, 8, kind});
    engine::MetaballRasterizer r;
    engine::PixelImage a(260, 160), b(260, 160);
    r.Draw(a, pool, styles, 0.3f);
    r.Draw(b, pool, styles, 1.1f);
    EXPECT_TRUE(a.rgba != b.rgba) << "kind " << kind << " does not move";
    pics.push_back(std::move(a));
  }
  for (size_t i = 0; i < pics.size(); ++i)
    for (size_t j = i + 1; j < pics.size(); ++j) EXPECT_TRUE(pics[i].rgba != pics[j].rgba) << i << " and " << j;
}

TEST(LiquidPictureLook, BadCirclesAreSkipped) {
  engine::MetaballRasterizer r;
  engine::PixelImage img(40, 40);
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<MetaballCircle> bad = {
      {{20, 20}, 0, 0}, {{20, 20}, -3, 0}, {{20, 20}, nan, 0}, {{nan, 20}, 5, 0}, {{20, inf}, 5, 0},
      {{20, 20}, 5, 7}, {{20, 20}, 5, -1}, {{1e30f, 1e30f}, 5, 0}, {{20, 20}, 1e30f, 99}};
  r.Draw(img, bad, game::LiquidStyles(), 0);
  for (size_t i = 3; i < img.rgba.size(); i += 4) ASSERT_EQ(img.rgba[i], 0) << "pixel " << i / 4;
}

}  // namespace
