/*
 * Lets tests compare single pixels with expected colours, within a tolerance. Pixels are read as
 * four bytes each, row by row, and turned into Px values; a position that cannot be read gives -1
 * in each channel, which cannot match an opaque colour at the default tolerance. The fixture swaps
 * the process-wide asset root for the test fixtures and restores it at the end.
 */
#pragma once
// Offscreen renderer fixture for the render tests: draw, then read pixels back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace rendertest {

struct Px {
  // Plain ints rather than bytes, so that -1 can mark an unreadable pixel and the values print as
  // numbers instead of characters.
  int r = 0, g = 0, b = 0, a = 0;
};

inline std::ostream& operator<<(std::ostream& os, Px p) {
  return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

// Each channel is held to the tolerance on its own, alpha included: with tol 3, 125 passes for 128
// and 124 does not.
inline ::testing::AssertionResult Near(Px got, Px want, int tol = 3) {
  auto d = [](int a, int b) { return a > b ? a - b : b - a; };
  if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol && d(got.a, want.a) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << got << " is not " << want;
}

constexpr Px kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255};

inline std::string FixtureRoot() { return (std::filesystem::path(PT_TESTS_DIR "/engine/render") / "fixtures").string(); }

inline Px PixelAt(const std::vector<uint8_t>& px, int w, int x, int y) {
  if (x < 0 || y < 0 || px.size() < size_t(w) * size_t(y + 1) * 4) return {-1, -1, -1, -1};
  // The buffer carries no width, so the caller supplies it. With w = 64, pixel (5, 15) starts at
  // byte (15 * 64 + 5) * 4 = 3860.
  const uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Screen snapshots and exact region copies, as masks use them; on any renderer at least 64 x 40.
inline void CheckSnapshotsAndRegionCopies(engine::Renderer& r) {
  using engine::Color;
  r.Clear(Color::Black());
  r.FillRect({0, 0, 8, 8}, Color{1, 0, 0, 1});
  r.FillRect({8, 0, 8, 8}, Color{0, 1, 0, 1});
  r.FillRect({0, 8, 16, 8}, Color{0, 0, 1, 0.5f});
  auto copy = r.CreateTarget(16, 16);
  ASSERT_TRUE(copy);
  ASSERT_TRUE(r.SnapshotScreen({0, 0, 16, 16}, copy.get()));

  r.Clear(Color::White());
  r.DrawTextureRegion(copy.get(), {0, 0, 16, 16}, {20, 20, 16, 16});
  r.FillRect({40, 0, 8, 8}, Color::White());
  r.FillRect({48, 0, 8, 8}, Color{1, 0, 0, 1});
  r.SetBlendMode(engine::BlendMode::Multiply);
  // The source region is the green square, so each blend mode combines green with the colour just
  // filled beneath it.
  r.DrawTextureRegion(copy.get(), {8, 0, 8, 8}, {40, 0, 8, 8});
  r.SetBlendMode(engine::BlendMode::Add);
  r.DrawTextureRegion(copy.get(), {8, 0, 8, 8}, {48, 0, 8, 8});
  r.SetBlendMode(engine::BlendMode::Normal);
  auto px = r.ReadPixels();
  int w = r.Width();
  EXPECT_TRUE(Near(PixelAt(px, w, 20, 20), kRed)) << "channels keep their order";
  EXPECT_TRUE(Near(PixelAt(px, w, 27, 27), kRed)) << "pixel-exact: the last red pixel";
  EXPECT_TRUE(Near(PixelAt(px, w, 28, 27), kGreen));
  // Half blue over black gives 128. Had the copy kept the fill's own alpha, the white behind it
  // would show through here.
  EXPECT_TRUE(Near(PixelAt(px, w, 22, 30), {0, 0, 128, 255}, 3)) << "the copy is opaque, as the screen looked";
  EXPECT_TRUE(Near(PixelAt(px, w, 37, 30), kWhite)) << "nothing past the region";
  EXPECT_TRUE(Near(PixelAt(px, w, 44, 4), kGreen)) << "white times green";
  EXPECT_TRUE(Near(PixelAt(px, w, 52, 4), {255, 255, 0, 255})) << "red plus green";

  EXPECT_FALSE(r.SnapshotScreen({-40, -40, 8, 8}, copy.get())) << "nothing of it is on the screen";
  EXPECT_FALSE(r.SnapshotScreen({0, 0, 4, 4}, nullptr));
}

class OffscreenTest : public ::testing::Test {
 protected:
  static constexpr int kSize = 64;
  void SetUp() override {
    savedRoot = engine::Assets::Root();
    engine::Assets::SetRoot(FixtureRoot());
    r = engine::Renderer::CreateOffscreen(kSize, kSize);
    ASSERT_TRUE(r);
    r->Clear(engine::Color::Black());
  }
  void TearDown() override {
    r.reset();
    engine::Assets::SetRoot(savedRoot);
  }
  // Every call reads back the whole target, so loops over many pixels do better with one
  // ReadPixels and PixelAt.
  Px At(int x, int y) {
    auto px = r->ReadPixels();
    if (px.size() != size_t(r->Width()) * size_t(r->Height()) * 4 || x < 0 || y < 0 || x >= r->Width() ||
        y >= r->Height())
      return {-1, -1, -1, -1};
    const uint8_t* p = &px[(size_t(y) * size_t(r->Width()) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  engine::Rect Full() const { return {0, 0, float(kSize), float(kSize)}; }

  std::unique_ptr<engine::Renderer> r;
  std::string savedRoot;
};

}  // namespace rendertest
