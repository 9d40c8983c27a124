/*
 * Checks pictures going out of and into the renderer: frames saved as PNG, image bytes turned into
 * textures, and pixels read back from offscreen and windowed renderers. The Output tests draw with
 * the renderer of their base fixture and keep files in a scratch directory that is removed after
 * each test. The Windowed tests create their own renderer, since they need SDL video to be stopped
 * at the start and check that it is stopped again afterwards. The last test needs no fixture and
 * counts exact pixels around an offscreen clear.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/RenderTestUtil.h"

using namespace engine;
using namespace rendertest;
namespace fs = std::filesystem;

namespace {

class Output : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    // The process id keeps test processes running in parallel out of each other's files; tests
    // within one process can reuse the path because TearDown removes it.
    dir = fs::temp_directory_path() / ("pt_render_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload reports a filesystem failure instead of throwing, so the base
    // TearDown still runs.
    fs::remove_all(dir, ec);
    OffscreenTest::TearDown();
  }
  static std::vector<uint8_t> ReadBytes(const fs::path& p) {
    // Stream-buffer iterators copy raw bytes without skipping whitespace. A file that cannot be
    // opened gives an empty vector, not an exception.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static Px SurfacePx(SDL_Surface* s, int x, int y) {
    // RGBA32 means the byte order R, G, B, A on any endianness, which is what p[0] to p[3] rely
    // on. The conversion is a separate copy freed here; s stays with the caller. Rows are stepped
    // by pitch, which may be wider than w * 4.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const uint8_t* p = static_cast<const uint8_t*>(c->pixels) + y * c->pitch + x * 4;
    Px out{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(c);
    return out;
  }
  fs::path dir;
};

TEST_F(Output, ScreenshotWritesTheFrameAsPng) {
  r->Clear(Color{0, 0, 1, 1});
  r->FillRect({0, 0, 16, 16}, Color{1, 0, 0, 1});
  r->Present();  // still readable after being shown
  fs::path file = dir / "shot.png";
  ASSERT_TRUE(r->Screenshot(file.string()));

  auto bytes = ReadBytes(file);
  const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  // Must stop the test on a short file, since std::equal below reads eight bytes without a bound
  // of its own.
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_TRUE(std::equal(sig, sig + 8, bytes.begin()));

  SDL_Surface* s = IMG_Load(file.string().c_str());
  ASSERT_TRUE(s) << IMG_GetError();
  EXPECT_EQ(s->w, kSize);
  EXPECT_EQ(s->h, kSize);
  EXPECT_TRUE(Near(SurfacePx(s, 4, 4), kRed));
  EXPECT_TRUE(Near(SurfacePx(s, 40, 40), kBlue));
  SDL_FreeSurface(s);

  // Drawing into a target at the time does not change what the screenshot shows.
  auto target = r->CreateTarget(8, 8);
  r->SetTarget(target.get());
  ASSERT_TRUE(r->Screenshot((dir / "shot2.png").string()));
  // The screenshot must leave the caller's target bound, and the picture's width of kSize, not 8,
  // shows that the screen was saved.
  EXPECT_EQ(r->Target(), target.get());
  s = IMG_Load((dir / "shot2.png").string().c_str());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->w, kSize);
  SDL_FreeSurface(s);
  r->SetTarget(nullptr);

  LogCapture log;
  EXPECT_FALSE(r->Screenshot((dir / "no" / "such" / "dir.png").string()));
  EXPECT_TRUE(log.Contains("[Render]", LogLevel::Error));
}

TEST_F(Output, PicturesLoadFromBytesAndBrokenOnesAreRefused) {
  r->Clear(Color{0, 1, 0, 1});
  ASSERT_TRUE(r->Screenshot((dir / "pic.png").string()));
  auto png = ReadBytes(dir / "pic.png");
  SDL_Surface* s = IMG_Load((dir / "pic.png").string().c_str());
  ASSERT_TRUE(s);
  ASSERT_EQ(IMG_SaveJPG(s, (dir / "pic.jpg").string().c_str(), 90), 0) << IMG_GetError();
  SDL_FreeSurface(s);
  auto jpg = ReadBytes(dir / "pic.jpg");

  for (auto* bytes : {&png, &jpg}) {
    auto tex = Texture::LoadImageBytes(*r, bytes->data(), bytes->size(), "test picture");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->Width(), kSize);
    EXPECT_EQ(tex->Height(), kSize);
    // Wipes the green frame to black, so green at (30, 30) can only come from the decoded texture.
    // The tolerance of 6 leaves room for JPEG loss.
    r->Clear(Color::Black());
    r->DrawTexture(tex.get(), Full());
    EXPECT_TRUE(Near(At(30, 30), kGreen, 6));
  }

  // A third of the file still holds the PNG signature, so this one looks like a PNG and has to
  // fail in decoding, unlike the junk text.
  std::vector<uint8_t> truncated(png.begin(), png.begin() + long(png.size() / 3));
  const std::string junk = "<html>404 not found</html>";
  LogCapture log;
  EXPECT_FALSE(Texture::LoadImageBytes(*r, truncated.data(), truncated.size(), "cut picture"));
  EXPECT_FALSE(Texture::LoadImageBytes(*r, junk.data(), junk.size(), "junk"));
  EXPECT_FALSE(Texture::LoadImageBytes(*r, nullptr, 0, "nothing"));
  EXPECT_GE(log.Count("[Render]"), 3u);
  EXPECT_TRUE(log.Contains("junk"));
}

// The CTest environment selects SDL's dummy video driver: a window that needs no display.
class Windowed : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The tests below expect the video subsystem to be down once their renderer is gone, which
    // cannot hold if something else in this process started it.
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already started in this process";
  }
  // Takes back the override set by the no-display test, so the next test gets the environment's
  // driver again.
  void TearDown() override { SDL_ResetHint(SDL_HINT_VIDEODRIVER); }
};

TEST_F(Windowed, DrawsAndReadsBackAfterPresent) {
  std::string err;
  auto r = Renderer::CreateWindowed("render test", 80, 60, true, &err, false);
  ASSERT_TRUE(r) << err;
  EXPECT_TRUE(r->IsWindowed());
  EXPECT_EQ(r->Width(), 80);
  EXPECT_EQ(r->Height(), 60);
  r->BeginFrame();
  r->Clear(Color{0, 0, 1, 1});
  r->FillRect({0, 0, 10, 10}, Color{1, 0, 0, 1});
  r->Present();
  auto px = r->ReadPixels();
  ASSERT_EQ(px.size(), 80u * 60u * 4u);
  EXPECT_TRUE(Near({px[0], px[1], px[2], px[3]}, kRed));
  // Byte offset of pixel (40, 30): (30 * 80 + 40) * 4 = 9760, well outside the 10 x 10 red corner.
  size_t mid = (30 * 80 + 40) * 4;
  EXPECT_TRUE(Near({px[mid], px[mid + 1], px[mid + 2], px[mid + 3]}, kBlue));

  // Size follows the window.
  SDL_SetWindowSize(r->NativeWindow(), 100, 70);
  EXPECT_EQ(r->Width(), 100);
  r->BeginFrame();
  r->Clear(Color::White());
  r->Present();
  EXPECT_EQ(r->ReadPixels().size(), 100u * 70u * 4u);
  r.reset();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);  // the renderer gave its video start back
}

TEST_F(Windowed, SnapshotsCopyTheFrameTexture) {
  std::string err;
  auto r = Renderer::CreateWindowed("render test", 80, 60, false, &err, false);
  ASSERT_TRUE(r) << err;
  r->BeginFrame();
  CheckSnapshotsAndRegionCopies(*r);
}

TEST_F(Windowed, NoDisplayAnswersNullWithAReason) {
  // Override priority is needed because an SDL_VIDEODRIVER environment variable, which SetUp
  // guarantees, beats a hint of normal priority.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-display", SDL_HINT_OVERRIDE);
  std::string err;
  auto r = Renderer::CreateWindowed("render test", 80, 60, false, &err);
  EXPECT_FALSE(r);
  EXPECT_NE(err.find("display"), std::string::npos) << err;
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace

namespace {

// The offscreen clear writes the surface itself: it must still come after draws queued before it,
// before draws made after it, cover every pixel of rows whose pitch is not a multiple of 64, and leave
// a bound render target to the renderer's own clear.
TEST(OffscreenClear, CoversEveryPixelInOrderWithTheDrawsAroundIt) {
  // At four bytes a pixel the rows are 360, 268 and 256 bytes long; 256 alone is a multiple of 64.
  for (auto [w, h] : {std::pair{90, 160}, std::pair{67, 33}, std::pair{64, 64}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    auto r = Renderer::CreateOffscreen(w, h);
    ASSERT_TRUE(r);
    r->BeginFrame();
    r->FillRect({0, 0, float(w), float(h)}, Color{1, 0, 0, 1});  // queued, then wiped
    r->Clear(Color{0, 0, 1, 1});
    r->FillRect({2, 2, 4, 4}, Color{0, 1, 0, 1});
    auto px = r->ReadPixels();
    int blue = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) blue += Near(PixelAt(px, w, x, y), kBlue, 0) ? 1 : 0;
    // Zero tolerance makes this an exact count: at 90 x 160 it is 14400 - 16 = 14384.
    EXPECT_EQ(blue, w * h - 16) << "all but the green square";
    EXPECT_TRUE(Near(PixelAt(px, w, 3, 3), kGreen));

    auto target = r->CreateTarget(8, 8);
    ASSERT_TRUE(target);
    r->SetTarget(target.get());
    r->Clear(Color{1, 1, 1, 1});
    r->SetTarget(nullptr);
    // Shows the target in the bottom right corner. At 90 x 160 it starts at (82, 152), so (89,
    // 159) is white and (81, 151), one step outside, keeps the blue.
    r->DrawTextureRegion(target.get(), {0, 0, 8, 8}, {float(w - 8), float(h - 8), 8, 8});
    px = r->ReadPixels();
    EXPECT_TRUE(Near(PixelAt(px, w, w - 1, h - 1), kWhite)) << "the target's clear went to the target";
    EXPECT_TRUE(Near(PixelAt(px, w, w - 9, h - 9), kBlue)) << "and not to the screen";
  }
}

}  // namespace
