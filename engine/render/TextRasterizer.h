#pragma once
// Turns UTF-8 text into pixels with SDL_ttf. Fonts are looked up at known Debian paths (first that
// opens wins) and opened once per (style, size). A missing font logs once and draws nothing.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class TextRasterizer {
 public:
  TextRasterizer();
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // Replaces the candidate files for a style (tried in order); closes fonts already open for it.
  void SetFontPaths(FontStyle style, std::vector<std::string> paths);
  static std::vector<std::string> DefaultFontPaths(FontStyle style);
  // The file a style resolves to, empty when none opens.
  std::string FontPath(FontStyle style);

  // wrapPx > 0 breaks lines at that width; "\n" always breaks. lineAlign places each line in the block.
  // The image grows by outlinePx on every side. Empty text or a missing font: empty image.
  PixelImage Render(FontStyle style, int pixelSize, const std::string& utf8, Color color, int wrapPx,
                    int outlinePx, Color outline, HAlign lineAlign);
  // The size Render would answer, without building the colours.
  Vec2 Measure(FontStyle style, int pixelSize, const std::string& utf8, int wrapPx, int outlinePx);

 private:
  struct Font;
  Font* GetFont(FontStyle style, int pixelSize);
  // One-byte-per-pixel coverage of the glyphs.
  bool Coverage(FontStyle style, int pixelSize, const std::string& utf8, int wrapPx, HAlign lineAlign,
                std::vector<uint8_t>& out, int& w, int& h);

  bool ttfReady_ = false;
  std::map<int, std::vector<std::string>> paths_;  // by style
  std::map<std::pair<int, int>, std::unique_ptr<Font>> fonts_;  // (style, size)
  std::map<int, std::string> resolved_;  // by style: the file that opened
  std::set<int> missingLogged_;
  std::set<std::string> failLogged_;
};

}  // namespace engine
