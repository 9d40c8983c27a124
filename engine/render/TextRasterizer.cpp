/*
 * Turns text into coverage bytes with SDL_ttf, then into an image or a size. Render and Measure
 * both go through Coverage, which gets its font from GetFont; that starts the library on first
 * need and keeps open fonts by style and size. Failures give an empty result and are logged once
 * per cause, since the same text tends to be asked for again the next frame.
 */
#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

struct TextRasterizer::Font {
  TTF_Font* font = nullptr;
  ~Font() {
    if (font) TTF_CloseFont(font);
  }
};

namespace {
constexpr int kMaxPixelSize = 512;
constexpr size_t kMaxOpenFonts = 48;

const char* StyleName(FontStyle s) { return s == FontStyle::Bold ? "Bold" : "Regular"; }
}  // namespace

TextRasterizer::TextRasterizer() {
  for (FontStyle s : {FontStyle::Bold, FontStyle::Regular}) paths_[int(s)] = DefaultFontPaths(s);
}

TextRasterizer::~TextRasterizer() {
  // Fonts must close while SDL_ttf is still up. Left to the member destructors, they would close
  // after TTF_Quit.
  fonts_.clear();
  if (ttfReady_) TTF_Quit();
}

std::vector<std::string> TextRasterizer::DefaultFontPaths(FontStyle style) {
  if (style == FontStyle::Bold)
    return {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

void TextRasterizer::SetFontPaths(FontStyle style, std::vector<std::string> paths) {
  paths_[int(style)] = std::move(paths);
  // What was learned from the old list goes with it: the resolved file, the open fonts and the
  // "already logged" mark, so that a failing new list is reported again.
  resolved_.erase(int(style));
  std::erase_if(fonts_, [style](const auto& kv) { return kv.first.first == int(style); });
  missingLogged_.erase(int(style));
}

// The cache owns the font it answers. A later call for a size not yet open may empty the cache,
// and SetFontPaths closes the style's fonts, so use the pointer at once and do not keep it.
TextRasterizer::Font* TextRasterizer::GetFont(FontStyle style, int pixelSize) {
  auto key = std::make_pair(int(style), pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  if (!ttfReady_) {
    if (TTF_Init() != 0) {
      // -1 marks the library itself in a set otherwise keyed by style. ttfReady_ stays false, so
      // the next call tries to start it again, without a second log line.
      if (missingLogged_.insert(-1).second)
        Log::Error(std::string("[Render] SDL_ttf does not start (") + TTF_GetError() + "); text is not drawn");
      return nullptr;
    }
    ttfReady_ = true;
  }
  // Tweened sizes open many fonts; reopening is cheap next to keeping them all.
  if (fonts_.size() >= kMaxOpenFonts) fonts_.clear();
  for (const std::string& path : paths_[int(style)]) {
    if (TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize)) {
      auto font = std::make_unique<Font>();
      font->font = f;
      // Kept when the cache is emptied for room, as it depends on the style's paths and not on
      // open fonts.
      resolved_[int(style)] = path;
      return (fonts_[key] = std::move(font)).get();
    }
  }
  if (missingLogged_.insert(int(style)).second) {
    std::string tried;
    for (auto& p : paths_[int(style)]) tried += (tried.empty() ? "" : ", ") + p;
    Log::Error(std::string("[Render] no font for ") + StyleName(style) + " (tried: " + tried +
               "); that text is not drawn");
  }
  return nullptr;
}

std::string TextRasterizer::FontPath(FontStyle style) {
  // Opening a font is what fills resolved_, so one at 16 pixels is fetched just for that.
  if (!GetFont(style, 16)) return {};
  return resolved_[int(style)];
}

bool TextRasterizer::Coverage(FontStyle style, int pixelSize, const std::string& utf8, int wrapPx, HAlign lineAlign,
                              std::vector<uint8_t>& out, int& w, int& h) {
  // Set before the first early return, because both callers pass uninitialised variables.
  w = h = 0;
  if (utf8.empty() || pixelSize <= 0) return false;
  Font* font = GetFont(style, std::min(pixelSize, kMaxPixelSize));
  if (!font) return false;
  TTF_SetFontWrappedAlign(font->font, lineAlign == HAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : lineAlign == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_LEFT);
  // The wrapped variant also honours "\n" when wrapPx is 0.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font->font, utf8.c_str(), SDL_Color{255, 255, 255, 255},
                                                  Uint32(std::max(0, wrapPx)));
  if (!s) {
    // Same text again next frame: say it once.
    std::string why = TTF_GetError();
    // The cap of 64 distinct reasons bounds the set; reasons beyond it are not logged.
    if (failLogged_.size() < 64 && failLogged_.insert(why).second)
      Log::Warning("[Render] text not rendered (" + why + ")");
    return false;
  }
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // The source is freed before the check, so a failed conversion leaks nothing.
    SDL_FreeSurface(s);
    s = c;
    if (!s) return false;
  }
  w = s->w;
  h = s->h;
  out.resize(size_t(w) * size_t(h));
  SDL_LockSurface(s);
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes.
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
    for (int x = 0; x < w; ++x) {
      uint32_t p;
      std::memcpy(&p, row + size_t(x) * 4, 4);
      // The glyphs are rendered white, so their shape is in the alpha, the top byte of an ARGB8888
      // pixel: 0x80FFFFFF gives 128.
      out[size_t(y) * size_t(w) + size_t(x)] = uint8_t(p >> 24);
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return w > 0 && h > 0;
}

PixelImage TextRasterizer::Render(FontStyle style, int pixelSize, const std::string& utf8, Color color, int wrapPx,
                                  int outlinePx, Color outline, HAlign lineAlign) {
  std::vector<uint8_t> cov;
  int w, h;
  if (!Coverage(style, pixelSize, utf8, wrapPx, lineAlign, cov, w, h)) return {};
  return PixelImage::FromCoverage(cov, w, h, color, std::max(0, outlinePx), outline);
}

Vec2 TextRasterizer::Measure(FontStyle style, int pixelSize, const std::string& utf8, int wrapPx, int outlinePx) {
  std::vector<uint8_t> cov;
  int w, h;
  // Renders the glyphs and keeps just the dimensions. Left will do, as alignment moves lines
  // inside the block without resizing it.
  if (!Coverage(style, pixelSize, utf8, wrapPx, HAlign::Left, cov, w, h)) return {0, 0};
  int o = std::clamp(outlinePx, 0, 64);
  // The outline is added on both sides: 40 x 12 with an outline of 3 measures 46 x 18.
  return {float(w + 2 * o), float(h + 2 * o)};
}

}  // namespace engine
