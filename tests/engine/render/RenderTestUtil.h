#pragma once
// Offscreen renderer fixture for the render tests: draw, then read pixels back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace rendertest {

struct Px {
  int r = 0, g = 0, b = 0, a = 0;
};

inline std::ostream& operator<<(std::ostream& os, Px p) {
  return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

inline ::testing::AssertionResult Near(Px got, Px want, int tol = 3) {
  auto d = [](int a, int b) { return a > b ? a - b : b - a; };
  if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol && d(got.a, want.a) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << got << " is not " << want;
}

constexpr Px kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255};

inline std::string FixtureRoot() { return (std::filesystem::path(__FILE__).parent_path() / "fixtures").string(); }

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
