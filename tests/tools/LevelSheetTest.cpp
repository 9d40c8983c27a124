// The level sheet: levels drawn side by side from fresh games, and the command line that writes it.
#include <gtest/gtest.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/levelsheet/LevelSheet.h"

namespace {

// How many pixels of a cell differ from the first pixel of another (0: the same picture).
long Differing(const tools::Sheet& s, int cellW, int cellH, int gap, int a, int b) {
  // Both cells must lie in the sheet's first row: the offset below moves sideways only.
  long n = 0;
  for (int y = 0; y < cellH; ++y)
    for (int x = 0; x < cellW; ++x) {
      // Cells start gap + cell * (cellW + gap) pixels from the left: with 90 and 6, cell 2 starts
      // at 198. A pixel takes four bytes.
      auto at = [&](int cell) { return &s.rgba[(size_t(gap + y) * size_t(s.width) + size_t(gap + cell * (cellW + gap) + x)) * 4]; };
      // Three bytes are compared, so alpha plays no part; a differing pixel adds 1.
      n += std::memcmp(at(a), at(b), 3) != 0;
    }
  return n;
}

TEST(LevelSheet, EachLevelIsDrawnInItsOwnCellOnTheBackground) {
  tools::SheetOptions o;
  // Level 3 comes again after level 4, so anything left over from an earlier run would show in the
  // third cell.
  o.levels = {3, 4, 3};
  o.cellWidth = 90;
  o.cellHeight = 160;
  o.gap = 6;
  o.seconds = 0.2;
  tools::Sheet s;
  std::string error;
  ASSERT_TRUE(tools::DrawSheet(o, s, &error)) << error;
  // 294 by 172: a gap lies on both sides of every cell, which makes four across and two down.
  EXPECT_EQ(s.width, 3 * 90 + 4 * 6);
  EXPECT_EQ(s.height, 160 + 2 * 6);
  // An ASSERT, since the pixel reads below rely on this size.
  ASSERT_EQ(s.rgba.size(), size_t(s.width) * size_t(s.height) * 4);
  // The gaps are the sheet's background; the cells are levels, each from a fresh start.
  const uint8_t* corner = &s.rgba[0];
  // Row 80, column 98: inside the gap between the first two cells, which covers columns 96 to 101.
  const uint8_t* between = &s.rgba[(size_t(80) * size_t(s.width) + 6 + 90 + 2) * 4];
  EXPECT_EQ(std::memcmp(corner, between, 4), 0);
  // A cell has 14400 pixels; 500 is enough to tell two levels apart without asking how much they
  // differ.
  EXPECT_GT(Differing(s, 90, 160, 6, 0, 1), 500) << "levels 3 and 4 look alike";
  EXPECT_EQ(Differing(s, 90, 160, 6, 0, 2), 0) << "level 3 drawn twice differs: a run saw another's state";

  const std::string png = (std::filesystem::temp_directory_path() / "pt-levelsheet-test.png").string();
  ASSERT_TRUE(tools::WritePng(s, png, &error)) << error;
  SDL_Surface* back = IMG_Load(png.c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, s.width);
  EXPECT_EQ(back->h, s.height);
  SDL_FreeSurface(back);
  std::filesystem::remove(png);
}

TEST(LevelSheet, RefusesWhatItCannotDraw) {
  // `says` is a piece of the expected error. One bad level refuses the whole sheet, even beside a
  // good one.
  struct Case {
    std::vector<int> levels;
    int w, h;
    const char* says;
  } cases[] = {
      {{1, 100000}, 90, 160, "there is no level 100000"},
      {{0}, 90, 160, "there is no level 0"},
      {{}, 90, 160, "nothing to draw"},
      {{1}, 10, 10, "cell size"},
  };
  for (const Case& c : cases) {
    tools::SheetOptions o;
    o.levels = c.levels;
    o.cellWidth = c.w;
    o.cellHeight = c.h;
    tools::Sheet s;
    std::string error;
    EXPECT_FALSE(tools::DrawSheet(o, s, &error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(LevelSheet, TheCommandWritesABlockAndRefusesBadArguments) {
  const std::string tool = std::string(PT_BINARY_DIR) + "/tools/levelsheet/levelsheet";
  const std::string png = (std::filesystem::temp_directory_path() / "pt-levelsheet-block.png").string();
  auto run = [&](const std::string& args) {
    // The output is dropped; only the exit code counts, with -1 for a run that did not exit
    // normally.
    const int status = std::system((tool + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run("--block 1 --cell 90x160 --seconds 0 --out " + png), 0);
  SDL_Surface* sheet = IMG_Load(png.c_str());
  ASSERT_NE(sheet, nullptr);
  // 522 pixels: a block is five cells wide, with the command's own gap of 12 when none is given.
  EXPECT_EQ(sheet->w, 5 * 90 + 6 * 12);
  SDL_FreeSurface(sheet);
  std::filesystem::remove(png);
  // Block 0, a range running backwards, a range of 80 levels, a size without a height, a time that
  // is no number, and an unknown flag.
  for (const char* bad : {"--block 0", "--levels 5-2", "--levels 1-80", "--cell 90", "--seconds x", "--frobnicate"})
    EXPECT_EQ(run(bad), 2) << bad;
}

}  // namespace
