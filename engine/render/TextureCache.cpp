#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <list>
#include <set>
#include <unordered_map>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/SvgDocument.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
struct Entry {
  std::string key;
  std::unique_ptr<Texture> tex;
  size_t bytes = 0;
  uint64_t frame = 0;  // last frame it was handed out
  uint64_t use = 0;    // recency across both lists
};
using EntryList = std::list<Entry>;  // front = most recent

struct SvgSource {
  std::unique_ptr<SvgDocument> doc;  // nullptr = missing or broken
};

std::string ColorKey(Color c) {
  auto b = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
  return buf;
}
}  // namespace

struct TextureCache::Impl {
  Renderer& renderer;
  explicit Impl(Renderer& r) : renderer(r) {}

  EntryList svgs, texts;
  std::unordered_map<std::string, EntryList::iterator> svgIndex, textIndex;
  std::unordered_map<std::string, SvgSource> sources;
  std::set<std::string> failedLogged;
  std::unordered_map<std::string, Vec2> measured;
  std::unique_ptr<Texture> placeholder;
  TextRasterizer fonts;
  size_t bytes = 0, byteLimit = size_t(256) << 20, textLimit = 1024;
  uint64_t frame = 0, useCounter = 0;

  const Texture* Touch(EntryList& list, EntryList::iterator it) {
    it->frame = frame;
    it->use = ++useCounter;
    list.splice(list.begin(), list, it);
    return it->tex.get();
  }

  const Texture* Insert(EntryList& list, std::unordered_map<std::string, EntryList::iterator>& index,
                        std::string key, std::unique_ptr<Texture> tex) {
    Entry e;
    e.key = std::move(key);
    e.bytes = tex->Bytes();
    e.tex = std::move(tex);
    e.frame = frame;
    e.use = ++useCounter;
    bytes += e.bytes;
    list.push_front(std::move(e));
    index[list.front().key] = list.begin();
    const Texture* out = list.front().tex.get();
    Trim(true);
    return out;
  }

  void Evict(EntryList& list, std::unordered_map<std::string, EntryList::iterator>& index) {
    bytes -= list.back().bytes;
    index.erase(list.back().key);
    list.pop_back();
  }

  // protectFrame: keep everything handed out this frame (its pointer may still be in use).
  void Trim(bool protectFrame) {
    auto evictable = [&](EntryList& l) { return !l.empty() && !(protectFrame && l.back().frame == frame); };
    while (texts.size() > textLimit && evictable(texts)) Evict(texts, textIndex);
    while (bytes > byteLimit) {
      bool s = evictable(svgs), t = evictable(texts);
      if (!s && !t) break;
      if (s && (!t || svgs.back().use < texts.back().use))
        Evict(svgs, svgIndex);
      else
        Evict(texts, textIndex);
    }
  }

  const SvgSource& Source(const std::string& path) {
    auto it = sources.find(path);
    if (it != sources.end()) return it->second;
    SvgSource src;
    std::string file = Assets::Resolve(path, ".svg");
    std::string why;
    if (file.empty())
      why = "not a path inside the assets";
    else
      src.doc = SvgDocument::LoadFile(file, &why);
    if (!src.doc) LogOnce(path, "[Render] SVG '" + path + "' not drawn: " + why + "; showing the placeholder");
    return sources.emplace(path, std::move(src)).first->second;
  }

  void LogOnce(const std::string& what, const std::string& line) {
    if (failedLogged.insert(what).second) Log::Error(line);
  }
};

TextureCache::TextureCache(Renderer& renderer) : impl_(std::make_unique<Impl>(renderer)) {}
TextureCache::~TextureCache() = default;

int TextureCache::SizeBucket(int px) {
  px = std::clamp(px, 1, kMaxTextureSide);
  auto ceil8 = [](int v) { return (v + 7) / 8 * 8; };
  if (px <= 128) return ceil8(px);
  int b = 128;
  while (b < px) b = ceil8(int(std::ceil(b * 1.125)));
  return std::min(b, kMaxTextureSide);
}

const Texture* TextureCache::Placeholder() {
  if (!impl_->placeholder) {
    PixelImage img = PixelImage::Checker(4, 4);
    impl_->placeholder = Texture::FromRGBA(impl_->renderer, img.rgba.data(), img.w, img.h, false);
  }
  return impl_->placeholder.get();
}

Vec2 TextureCache::SvgNaturalSize(const std::string& assetPath) {
  const SvgSource& src = impl_->Source(assetPath);
  return src.doc ? src.doc->NaturalSize() : kPlaceholderSize;
}

const Texture* TextureCache::Svg(const std::string& assetPath, int pixelW, int pixelH, bool grey, bool white) {
  const SvgSource& src = impl_->Source(assetPath);
  if (!src.doc) return Placeholder();
  Vec2 nat = src.doc->NaturalSize();
  float scale = 1;
  if (pixelW > 0 && pixelH > 0)
    scale = std::min(pixelW / nat.x, pixelH / nat.y);
  else if (pixelW > 0)
    scale = pixelW / nat.x;
  else if (pixelH > 0)
    scale = pixelH / nat.y;
  float longSide = std::max(nat.x, nat.y);
  int bucket = SizeBucket(int(std::ceil(longSide * scale - 1e-3f)));

  std::string key = assetPath;
  key += '\x1f';
  key += std::to_string(bucket);
  if (white) key += "\x1fw";
  else if (grey) key += "\x1fg";
  if (auto it = impl_->svgIndex.find(key); it != impl_->svgIndex.end()) return impl_->Touch(impl_->svgs, it->second);

  float s = bucket / longSide;
  int tw = std::clamp(int(std::lround(nat.x * s)), 1, kMaxTextureSide);
  int th = std::clamp(int(std::lround(nat.y * s)), 1, kMaxTextureSide);
  std::string why;
  PixelImage img = src.doc->Rasterize(tw, th, &why);
  std::unique_ptr<Texture> tex;
  if (!img.Empty()) {
    if (white) img.ToWhite();
    else if (grey) img.ToGrey();
    tex = Texture::FromRGBA(impl_->renderer, img.rgba.data(), img.w, img.h);
    if (!tex) why = "the texture could not be made";
  }
  if (!tex) {
    impl_->LogOnce(assetPath, "[Render] SVG '" + assetPath + "' not drawn at " + std::to_string(tw) + "x" +
                                  std::to_string(th) + ": " + why + "; showing the placeholder");
    return Placeholder();
  }
  return impl_->Insert(impl_->svgs, impl_->svgIndex, std::move(key), std::move(tex));
}

const Texture* TextureCache::Text(FontStyle style, int pixelSize, const std::string& utf8, Color color,
                                  int wrapWidthPx, int outlinePx, Color outline, HAlign lineAlign) {
  if (utf8.empty() || pixelSize <= 0) return nullptr;
  wrapWidthPx = std::max(0, wrapWidthPx);
  outlinePx = std::max(0, outlinePx);
  std::string key = std::to_string(int(style)) + ',' + std::to_string(pixelSize) + ',' + std::to_string(wrapWidthPx) +
                    ',' + std::to_string(outlinePx) + ',' + std::to_string(int(lineAlign)) + ',' + ColorKey(color);
  if (outlinePx > 0) key += ',' + ColorKey(outline);
  key += '\x1f';
  key += utf8;
  if (auto it = impl_->textIndex.find(key); it != impl_->textIndex.end()) return impl_->Touch(impl_->texts, it->second);

  PixelImage img = impl_->fonts.Render(style, pixelSize, utf8, color, wrapWidthPx, outlinePx, outline, lineAlign);
  if (img.Empty()) return nullptr;
  std::unique_ptr<Texture> tex = Texture::FromRGBA(impl_->renderer, img.rgba.data(), img.w, img.h);
  if (!tex) {
    impl_->LogOnce("text " + std::to_string(img.w) + "x" + std::to_string(img.h),
                   "[Render] a text of " + std::to_string(img.w) + "x" + std::to_string(img.h) +
                       " pixels could not be made into a texture; not drawn");
    return nullptr;
  }
  return impl_->Insert(impl_->texts, impl_->textIndex, std::move(key), std::move(tex));
}

Vec2 TextureCache::MeasureText(FontStyle style, int pixelSize, const std::string& utf8, int wrapWidthPx,
                               int outlinePx) {
  if (utf8.empty() || pixelSize <= 0) return {0, 0};
  wrapWidthPx = std::max(0, wrapWidthPx);
  outlinePx = std::max(0, outlinePx);
  std::string key = std::to_string(int(style)) + ',' + std::to_string(pixelSize) + ',' + std::to_string(wrapWidthPx) +
                    ',' + std::to_string(outlinePx) + '\x1f' + utf8;
  if (auto it = impl_->measured.find(key); it != impl_->measured.end()) return it->second;
  Vec2 size = impl_->fonts.Measure(style, pixelSize, utf8, wrapWidthPx, outlinePx);
  if (impl_->measured.size() >= 4096) impl_->measured.clear();
  impl_->measured.emplace(std::move(key), size);
  return size;
}

void TextureCache::SetFontPaths(FontStyle style, std::vector<std::string> paths) {
  impl_->fonts.SetFontPaths(style, std::move(paths));
  impl_->texts.clear();
  impl_->textIndex.clear();
  impl_->measured.clear();
  impl_->bytes = 0;
  for (auto& e : impl_->svgs) impl_->bytes += e.bytes;
}

std::string TextureCache::FontPath(FontStyle style) { return impl_->fonts.FontPath(style); }

void TextureCache::SetByteLimit(size_t b) {
  impl_->byteLimit = b;
  impl_->Trim(true);
}
size_t TextureCache::ByteLimit() const { return impl_->byteLimit; }
void TextureCache::SetTextLimit(size_t count) {
  impl_->textLimit = count;
  impl_->Trim(true);
}
size_t TextureCache::Bytes() const { return impl_->bytes; }
size_t TextureCache::Count() const { return impl_->svgs.size() + impl_->texts.size(); }

void TextureCache::Clear() {
  impl_->svgs.clear();
  impl_->texts.clear();
  impl_->svgIndex.clear();
  impl_->textIndex.clear();
  impl_->sources.clear();
  impl_->failedLogged.clear();
  impl_->measured.clear();
  impl_->bytes = 0;
}

void TextureCache::EndFrame() {
  ++impl_->frame;
  impl_->Trim(false);
}

}  // namespace engine
