#include "tools/levelsheet/LevelSheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/platform/Device.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "game/app/GameApp.h"
#include "game/level/LevelManager.h"

namespace tools {

namespace {

constexpr int64_t kFixedDate = 1767225600;  // nothing on the picture depends on the day
constexpr uint8_t kBack[4] = {0x1c, 0x14, 0x10, 0xff};

// One level's frame, cellWidth x cellHeight RGBA.
bool DrawLevel(const SheetOptions& o, int level, const std::string& dataDir, std::vector<uint8_t>& pixels,
               std::string* error) {
  engine::Device::SetClockOverride(kFixedDate);
  engine::RuntimeOptions ro;
  ro.headless = true;
  ro.audio = false;
  ro.seed = o.seed;
  ro.width = o.cellWidth;
  ro.height = o.cellHeight;
  engine::Runtime runtime;
  std::string why;
  bool ok = runtime.Init(ro, &why);
  if (ok) {
    game::GameOptions go;
    go.dataDir = dataDir;
    go.assetsDir = o.assetsDir;
    go.onlineServices = false;
    go.level = level;
    ok = game::GameApp::Start(runtime, go, &why);
  }
  if (ok) {
    runtime.StepFrames(5);
    game::LevelManager* m = game::LevelManager::Instance();
    if (!m || !m->curLvlGO) {
      why = "level " + std::to_string(level) + " did not start";
      ok = false;
    }
  }
  if (ok) {
    runtime.StepFrames(std::max(1L, long(o.seconds / engine::Runtime::kHeadlessFrame + 0.5)));
    pixels = runtime.renderer() ? runtime.renderer()->ReadPixels() : std::vector<uint8_t>{};
    if (pixels.size() != size_t(o.cellWidth) * size_t(o.cellHeight) * 4) {
      why = "level " + std::to_string(level) + ": the frame could not be read";
      ok = false;
    }
  }
  runtime.Shutdown();
  game::GameApp::Forget();
  engine::Device::SetClockOverride(std::nullopt);
  if (!ok && error) *error = why;
  return ok;
}

}  // namespace

bool DrawSheet(const SheetOptions& o, Sheet& out, std::string* error) {
  if (o.levels.empty() || o.columns < 1 || o.cellWidth < 45 || o.cellHeight < 80 || o.cellWidth > 2160 ||
      o.cellHeight > 3840 || o.gap < 0 || o.gap > 200) {
    if (error) *error = "nothing to draw, or a cell size out of 45x80 .. 2160x3840";
    return false;
  }
  const std::string root = o.assetsDir.empty() ? engine::Assets::Root() : o.assetsDir;
  for (int level : o.levels) {
    char name[64];
    std::snprintf(name, sizeof name, "/LevelsHardData/Lv_%03d.json", level);
    std::error_code ec;
    if (level < 1 || !std::filesystem::is_regular_file(root + name, ec)) {
      if (error) *error = "there is no level " + std::to_string(level) + " in " + root;
      return false;
    }
  }
  const int columns = std::min<int>(o.columns, int(o.levels.size()));
  const int rows = int((o.levels.size() + size_t(columns) - 1) / size_t(columns));
  out.width = columns * o.cellWidth + (columns + 1) * o.gap;
  out.height = rows * o.cellHeight + (rows + 1) * o.gap;
  out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 0);
  for (size_t i = 0; i < out.rgba.size(); i += 4) std::memcpy(&out.rgba[i], kBack, 4);

  // Each level's own throwaway store: no run sees another's progress.
  std::string pattern = (std::filesystem::temp_directory_path() / "pt-levelsheet-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    if (error) *error = "cannot make a scratch folder";
    return false;
  }
  bool ok = true;
  for (size_t i = 0; i < o.levels.size() && ok; ++i) {
    const std::string dataDir = pattern + "/" + std::to_string(i);
    std::filesystem::create_directories(dataDir);
    std::vector<uint8_t> cell;
    ok = DrawLevel(o, o.levels[i], dataDir, cell, error);
    if (!ok) break;
    const int x0 = o.gap + int(i % size_t(columns)) * (o.cellWidth + o.gap);
    const int y0 = o.gap + int(i / size_t(columns)) * (o.cellHeight + o.gap);
    for (int y = 0; y < o.cellHeight; ++y)
      std::memcpy(&out.rgba[(size_t(y0 + y) * size_t(out.width) + size_t(x0)) * 4], &cell[size_t(y) * size_t(o.cellWidth) * 4],
                  size_t(o.cellWidth) * 4);
  }
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
  return ok;
}

bool WritePng(const Sheet& sheet, const std::string& path, std::string* error) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(sheet.rgba.data()), sheet.width,
                                                      sheet.height, 32, sheet.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok && error) *error = "cannot write " + path + ": " + IMG_GetError();
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace tools
