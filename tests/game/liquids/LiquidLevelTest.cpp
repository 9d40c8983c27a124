// A level record with water poured over magma, played headless: the water turns the magma to stone, the
// frame shows the three, and replaying the level mid-reaction leaves nothing behind.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/resources/Pool.h"
#include "game/liquids/MetaballParticle.h"
#include "support/LevelHarness.h"
#include "support/MagmaTank.h"

namespace {

namespace fs = std::filesystem;

const char* const kRecord = pttest::kMagmaTank;

struct Counts {
  int water = 0, magma = 0, stone = 0;
};

Counts Classify(const fs::path& png) {
  Counts c;
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  if (!loaded) return c;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const uint8_t* p = static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch + size_t(x) * 4;
      const int r = p[0], g = p[1], b = p[2];
      c.water += b >= 180 && b > r + 40 && b >= g;
      c.magma += r > 200 && g > 60 && g < 150 && b < 80;
      c.stone += std::abs(r - 0x6f) < 10 && std::abs(g - 0x6a) < 10 && std::abs(b - 0x66) < 10;
    }
  SDL_FreeSurface(s);
  return c;
}

TEST(LiquidLevel, WaterPouredOnMagmaMakesStoneAndShowsIt) {
  pttest::LevelHarness h;
  ASSERT_TRUE(h.ok()) << h.error();
  const fs::path dir = fs::temp_directory_path() / ("pt_liquid_level_" + std::to_string(::getpid()));
  fs::create_directories(dir);

  ASSERT_TRUE(h.LoadRecord(kRecord));
  h.Frames(10);
  ASSERT_TRUE(h.Screenshot((dir / "before.png").string()));
  const Counts before = Classify(dir / "before.png");
  EXPECT_GT(before.water, 1000);
  EXPECT_GT(before.magma, 1000);

  const size_t warm = engine::Pool::FreeCount("ObjectIngame/Liquid/StoneParticle");
  h.Seconds(2.5);
  EXPECT_LT(engine::Pool::FreeCount("ObjectIngame/Liquid/StoneParticle"), warm) << "no stone was made";
  ASSERT_TRUE(h.Screenshot((dir / "after.png").string()));
  const Counts after = Classify(dir / "after.png");
  EXPECT_GT(after.stone, before.stone + 200);
  EXPECT_LT(after.magma, before.magma);

  // Replayed in the middle of it all: the old level's particles, stones and delays go with it.
  h.Replay();
  h.Seconds(1);
  engine::Transform* root = &h.root()->transform();
  int active = 0;
  for (game::MetaballParticle* p : game::MetaballParticle::Active()) {
    const engine::Transform* t = &p->transform();
    while (t && t != root) t = t->parent();
    EXPECT_EQ(t, root) << "a particle of the old level is still out";
    ++active;
  }
  EXPECT_GT(active, 60);
  EXPECT_LE(active, 120);  // just the new level's own
  fs::remove_all(dir);
}

}  // namespace
