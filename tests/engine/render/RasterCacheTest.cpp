/*
 * Checks the on-disk raster cache at two levels. The first test calls RasterCache directly: it
 * stores pixels, waits for the worker, reads them back, then damages the file in several ways and
 * expects a plain miss. The DiskCached tests go through a renderer's texture cache, drawing one
 * small SVG in successive renderers and comparing screen pixels. The asset root and disk folder
 * are process-wide settings, so the fixture points them at temporary folders and resets them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/render/RasterCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/RenderTestUtil.h"

using namespace engine;
using namespace rendertest;
namespace fs = std::filesystem;

namespace {

std::string TempDir(const char* tag) {
  std::string d = (fs::temp_directory_path() / (std::string("pt-raster-") + tag + "-XXXXXX")).string();
  // mkdtemp creates the folder and rewrites the XXXXXX part of d in place, so d then holds the
  // real path. On failure the result is empty, which the callers assert on.
  return mkdtemp(d.data()) ? d : std::string();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RasterCache, ReadsBackOnlyAnIntactEntryOfTheSamePicture) {
  const std::string dir = TempDir("unit");
  ASSERT_FALSE(dir.empty());
  RasterCache cache(dir);
  const std::vector<uint32_t> px = {0xff102030u, 0x80ffffffu, 0u, 0x01020304u, 0xffffffffu, 0x7f000000u};
  cache.Store(42, 3, 2, 0, px);
  RasterCache::Flush();  // written on a worker
  std::vector<uint32_t> out;
  ASSERT_TRUE(cache.Load(42, 3, 2, 0, out));
  EXPECT_EQ(out, px);
  // Another picture, size or variant of it is another entry.
  EXPECT_FALSE(cache.Load(43, 3, 2, 0, out));
  // 2 x 3 holds the same six pixels as 3 x 2, so a pixel count alone could not tell them apart.
  EXPECT_FALSE(cache.Load(42, 2, 3, 0, out));
  EXPECT_FALSE(cache.Load(42, 3, 2, 1, out));

  const std::string file = cache.PathOf(42, 3, 2, 0);
  const std::string good = ReadFile(file);
  struct Damage {
    const char* what;
    std::string bytes;
  };
  std::string flipped = good;
  // The file keeps its length and its header, so only a check over the pixel data can notice this.
  flipped[flipped.size() - 5] ^= 0x10;
  std::string otherSize = good;
  otherSize[28] = 9;  // the header's width
  const Damage damages[] = {
      {"empty", ""},
      {"truncated header", good.substr(0, 10)},
      {"truncated pixels", good.substr(0, good.size() - 4)},
      {"one pixel bit flipped", flipped},
      {"a byte too many", good + "x"},
      {"header of another size", otherSize},
      {"not ours at all", std::string(good.size(), 'A')},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    WriteFile(file, d.bytes);
    // Leftover contents make the check below meaningful: a failed Load has to empty the vector,
    // not leave it as it was.
    out.assign(3, 7);
    EXPECT_FALSE(cache.Load(42, 3, 2, 0, out));
    EXPECT_TRUE(out.empty());
  }

  // Natural sizes, and a cache with no folder does nothing.
  cache.StoreSize(42, {613.5f, 1104});
  RasterCache::Flush();
  Vec2 n;
  ASSERT_TRUE(cache.LoadSize(42, n));
  EXPECT_EQ(n, Vec2(613.5f, 1104));
  EXPECT_FALSE(cache.LoadSize(43, n));
  RasterCache off;
  off.Store(42, 3, 2, 0, px);
  EXPECT_FALSE(off.Load(42, 3, 2, 0, out));
  // A folder that cannot be made is only a miss.
  RasterCache blocked(file + "/below-a-file");
  blocked.Store(42, 3, 2, 0, px);
  RasterCache::Flush();
  EXPECT_FALSE(blocked.Load(42, 3, 2, 0, out));
  fs::remove_all(dir);
}

// Pictures through the texture cache with a disk folder: what comes back from disk must look exactly
// like what was drawn, and a stale or damaged file must never be shown.
class DiskCached : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot = Assets::Root();
    assets = TempDir("assets");
    disk = TempDir("disk");
    ASSERT_FALSE(assets.empty() || disk.empty());
    Assets::SetRoot(assets);
    TextureCache::SetDiskFolder(disk);
    WriteArt("#3050d0");
  }
  void TearDown() override {
    // Switched off before the folder is deleted, so later tests in this process do not use a path
    // that is gone.
    TextureCache::SetDiskFolder("");
    Assets::SetRoot(savedRoot);
    fs::remove_all(assets);
    fs::remove_all(disk);
  }
  // 40 x 20: a round badge (anti-aliased edge, half-transparent ring) on nothing.
  void WriteArt(const char* fill) {
    WriteFile(assets + "/art/badge.svg",
              std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)") +
                  R"(<ellipse cx="20" cy="10" rx="18" ry="8" fill=")" + fill + R"("/>)" +
                  R"(<ellipse cx="20" cy="10" rx="12" ry="5" fill="#ffffff" fill-opacity="0.5"/></svg>)");
  }
  // The picture drawn over grey by a new renderer (a new run), as screen pixels.
  std::vector<uint8_t> Drawn(bool exact = false, bool grey = false) {
    // A new renderer starts with its own texture cache, so a picture from an earlier call has to
    // come from disk or from the SVG, not from memory.
    auto r = Renderer::CreateOffscreen(64, 64);
    if (!r) return {};
    r->Clear(Color{0.5f, 0.5f, 0.5f, 1});
    const Texture* t = exact ? r->Textures().SvgExact("art/badge", 50, 30, grey) : r->Textures().Svg("art/badge", 48, 24, grey);
    // Failure gives an empty vector. Two failed runs would compare equal, so a reference picture
    // needs its own check that something was drawn.
    if (!t || t == r->Textures().Placeholder()) return {};
    r->DrawTexture(t, {0, 0, float(t->Width()), float(t->Height())});
    return r->ReadPixels();
  }
  std::vector<std::string> Files(const char* ext) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(disk))
      if (e.path().extension() == ext) out.push_back(e.path().string());
    return out;
  }
  std::string savedRoot, assets, disk;
};

TEST_F(DiskCached, APictureReadBackLooksExactlyAsDrawn) {
  for (bool exact : {false, true})
    for (bool grey : {false, true}) {
      SCOPED_TRACE(testing::Message() << "exact " << exact << " grey " << grey);
      TextureCache::SetDiskFolder("");
      const std::vector<uint8_t> fresh = Drawn(exact, grey);
      ASSERT_FALSE(fresh.empty());
      TextureCache::SetDiskFolder(disk);
      EXPECT_EQ(Drawn(exact, grey), fresh) << "the run that stores it";
      EXPECT_EQ(Drawn(exact, grey), fresh) << "a run that reads it back";
    }
  // Two sizes times two colourings make four rasters, while they all share one natural size. No
  // Flush is called here, so the files must be on disk by the time Drawn returns.
  EXPECT_EQ(Files(".px").size(), 4u);
  EXPECT_EQ(Files(".size").size(), 1u);
}

TEST_F(DiskCached, AChangedSvgIsDrawnAgainNotReadFromAnOldRaster) {
  const std::vector<uint8_t> blue = Drawn();
  // Same path and same file length, as both colours have seven characters: neither of these
  // reveals the change.
  WriteArt("#d03020");
  const std::vector<uint8_t> red = Drawn();
  ASSERT_FALSE(red.empty());
  EXPECT_NE(red, blue);
  TextureCache::SetDiskFolder("");
  EXPECT_EQ(Drawn(), red);
}

TEST_F(DiskCached, ADamagedCacheFileFallsBackToDrawingAndIsMendedForTheNextRun) {
  const std::vector<uint8_t> fresh = Drawn();
  ASSERT_EQ(Files(".px").size(), 1u);
  const std::string file = Files(".px")[0];
  const std::string good = ReadFile(file);
  for (const std::string& bad : {good.substr(0, good.size() / 2), std::string(good.size(), '\xff'), std::string()}) {
    WriteFile(file, bad);
    EXPECT_EQ(Drawn(), fresh);
    EXPECT_EQ(ReadFile(file), good) << "stored again, whole";
  }
  // A damaged natural-size entry: the SVG is parsed instead.
  const std::string size = Files(".size")[0];
  // The last pass of the loop mended the raster, so this is the only damaged entry left.
  WriteFile(size, "garbage");
  EXPECT_EQ(Drawn(), fresh);
}

TEST_F(DiskCached, ExactPicturesFillTheirSizeWhateverTheAspect) {
  TextureCache::SetDiskFolder("");
  auto r = Renderer::CreateOffscreen(64, 64);
  ASSERT_TRUE(r);
  // 40 x 20 art asked as 50 x 30: stretched, not letterboxed.
  const Texture* t = r->Textures().SvgExact("art/badge", 50, 30);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Width(), 50);
  EXPECT_EQ(t->Height(), 30);
  r->Clear(Color::Black());
  r->DrawTexture(t, {0, 0, 50, 30});
  auto px = r->ReadPixels();
  // The scale is 50/40 = 1.25 across and 30/20 = 1.5 down. The badge starts at x = 2.5 and its
  // white ring at x = 10, so x = 5 shows plain fill; likewise y = 5 lies between 3 and 7.5.
  EXPECT_TRUE(Near(PixelAt(px, 64, 5, 15), {0x30, 0x50, 0xd0, 255}, 40)) << "the badge reaches the left edge";
  EXPECT_TRUE(Near(PixelAt(px, 64, 25, 5), {0x30, 0x50, 0xd0, 255}, 40)) << "and the top";
  EXPECT_EQ(r->Textures().SvgExact("art/badge", 50, 30), t);
  EXPECT_NE(r->Textures().Svg("art/badge", 50, 30), t);
}

}  // namespace
