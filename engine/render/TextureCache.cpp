/*
 * Makes textures from SVG assets and text on demand and keeps them in two recency lists, each with
 * a map from key to list node. An SVG request goes through Source, which remembers the file, and
 * then Picture, which tries memory, the disk raster and finally drawing. Text goes from its key
 * straight to the font rasterizer. Both kinds share one byte total, one frame number and one use
 * counter, which Insert, Touch and Trim keep in step. EndFrame must run once per frame, because
 * Trim spares what was handed out under the current frame number.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <list>
#include <mutex>
#include <set>
#include <unordered_map>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RasterCache.h"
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

// An SVG known by its bytes. Parsed only when a picture of it must be drawn: with the disk cache a
// picture drawn in an earlier run needs neither a parse nor a rasterization.
struct SvgSource {
  bool ok = false;  // readable, with a natural size
  Vec2 natural;
  // Identifies the stored size and rasters on disk, so changed file contents are looked up under
  // their own hash.
  uint64_t hash = 0;               // of the file's bytes
  std::string bytes;               // kept until parsed
  // Stays null until Parse runs, and after a parse that failed.
  std::unique_ptr<SvgDocument> doc;
  bool parsed = false;
};

// Bits that go to the disk cache with the size, so each look is stored apart. Grey and white are
// alternatives, with white winning; kStretch combines with either.
enum Variant : uint32_t { kGrey = 1, kWhite = 2, kStretch = 4 };

// Guards the folder string, which all caches share.
std::mutex g_diskMutex;
std::string& DiskFolder() {
  static std::string folder;
  return folder;
}

// The weights add up to 256, so white stays 255: (255 * 256 + 128) >> 8 = 255. Pure red gives (77
// * 255 + 128) >> 8 = 77. Alpha is kept.
void ToGrey(std::vector<uint32_t>& px) {
  for (uint32_t& p : px) {
    // Rec. 601 weights in 8.8 fixed point.
    const uint32_t y = (77u * ((p >> 16) & 0xff) + 150u * ((p >> 8) & 0xff) + 29u * (p & 0xff) + 128u) >> 8;
    p = (p & 0xff000000u) | y << 16 | y << 8 | y;
  }
}

// Sets only the colour bits. Alpha is straight, so soft edges keep their coverage without
// rescaling the colour.
void ToWhite(std::vector<uint32_t>& px) {
  for (uint32_t& p : px) p |= 0x00ffffffu;
}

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
  // Point into the lists above. List iterators survive splices and the removal of other nodes, so
  // an entry needs its index set only once.
  std::unordered_map<std::string, EntryList::iterator> svgIndex, textIndex;
  std::unordered_map<std::string, SvgSource> sources;
  std::set<std::string> failedLogged;
  std::unordered_map<std::string, Vec2> measured;
  std::unique_ptr<Texture> placeholder;
  TextRasterizer fonts;
  // One 2048 x 2048 texture takes 16 MB, so sixteen of them fill the default byte limit.
  size_t bytes = 0, byteLimit = size_t(256) << 20, textLimit = 1024;
  uint64_t frame = 0, useCounter = 0;

  // Marks an entry as used in this frame and moves it to the front. The splice relinks the node
  // itself, so the iterator in the index stays valid.
  const Texture* Touch(EntryList& list, EntryList::iterator it) {
    it->frame = frame;
    it->use = ++useCounter;
    list.splice(list.begin(), list, it);
    return it->tex.get();
  }

  // Expects a key that is not in the index yet; the callers look it up first. The entry carries
  // the current frame number before Trim(true) runs, so the texture being returned cannot be
  // evicted by its own arrival.
  const Texture* Insert(EntryList& list, std::unordered_map<std::string, EntryList::iterator>& index,
                        std::string key, std::unique_ptr<Texture> tex) {
    Entry e;
    e.key = std::move(key);
    // Read before the pointer is moved away on the next line.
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

  // Needs a non-empty list. The byte count and the key are read from the last node, so the node
  // must go last.
  void Evict(EntryList& list, std::unordered_map<std::string, EntryList::iterator>& index) {
    bytes -= list.back().bytes;
    index.erase(list.back().key);
    list.pop_back();
  }

  // protectFrame: keep everything handed out this frame (its pointer may still be in use).
  void Trim(bool protectFrame) {
    // Looking at the last entry is enough: lists are in order of use and the frame number only
    // grows, so if the last one belongs to this frame, the ones before it do too.
    auto evictable = [&](EntryList& l) { return !l.empty() && !(protectFrame && l.back().frame == frame); };
    while (texts.size() > textLimit && evictable(texts)) Evict(texts, textIndex);
    while (bytes > byteLimit) {
      bool s = evictable(svgs), t = evictable(texts);
      // What is left was handed out this frame, so the total may stay above the limit until a
      // later trim.
      if (!s && !t) break;
      // The use counter runs across both lists, so the smaller number is the older texture,
      // whichever kind it is.
      if (s && (!t || svgs.back().use < texts.back().use))
        Evict(svgs, svgIndex);
      else
        Evict(texts, textIndex);
    }
  }

  // Failures are remembered as well, so a missing file is not looked for again until Clear(). The
  // returned reference survives later insertions, since an unordered_map does not move its
  // elements.
  SvgSource& Source(const std::string& path) {
    auto it = sources.find(path);
    if (it != sources.end()) return it->second;
    SvgSource src;
    std::string why;
    if (Assets::Resolve(path, ".svg").empty())
      why = "not a path inside the assets";
    else if (!Assets::ReadText(path, ".svg", src.bytes))
      why = "file not found: " + Assets::Resolve(path, ".svg");
    else {
      // Must come before Parse, which gives the bytes away.
      src.hash = RasterCache::Hash(src.bytes.data(), src.bytes.size());
      // A size stored by an earlier run makes the parse unnecessary here; Picture parses later if
      // it has to draw.
      src.ok = Disk().LoadSize(src.hash, src.natural);
      if (!src.ok) {
        Parse(src, &why);
        if (src.ok) Disk().StoreSize(src.hash, src.natural);
      }
    }
    if (!src.ok) LogOnce(path, "[Render] SVG '" + path + "' not drawn: " + why + "; showing the placeholder");
    return sources.emplace(path, std::move(src)).first->second;
  }

  // Runs at most once per source, whatever the result. A failure here also clears an ok that came
  // from a stored size, so later requests get the placeholder straight away.
  static void Parse(SvgSource& src, std::string* why) {
    if (src.parsed) return;
    src.parsed = true;
    src.doc = SvgDocument::FromData(src.bytes, why);
    // Swapping with a temporary releases the buffer, which clear() need not do.
    std::string().swap(src.bytes);
    src.ok = src.doc != nullptr;
    if (src.doc) src.natural = src.doc->NaturalSize();
  }

  // Read when asked, so a folder set after the renderer was made still counts.
  RasterCache Disk() const {
    std::lock_guard lock(g_diskMutex);
    return RasterCache(DiskFolder());
  }

  // A picture of the source at exactly tw x th: from memory, else the disk cache, else drawn (and
  // stored on disk for the next run).
  const Texture* Picture(const std::string& assetPath, SvgSource& src, std::string key, int tw, int th,
                         uint32_t variant) {
    // The key must cover the size and the variant, as a hit returns without comparing either.
    if (auto it = svgIndex.find(key); it != svgIndex.end()) return Touch(svgs, it->second);
    const RasterCache disk = Disk();
    std::string why;
    // Read back from disk straight into the texture, with no buffer between.
    std::unique_ptr<Texture> cached;
    if (disk.On())
      cached = Texture::FromFill(renderer, tw, th,
                                 [&](uint32_t* px) { return disk.LoadInto(src.hash, tw, th, variant, px); });
    // A null texture means the disk had nothing usable, and the picture is drawn below.
    if (cached) return Insert(svgs, svgIndex, std::move(key), std::move(cached));
    std::vector<uint32_t> px;
    {
      Parse(src, &why);
      if (src.doc) px = src.doc->RasterizeArgb(tw, th, (variant & kStretch) != 0, &why);
      if (!px.empty()) {
        // Tinted before storing, so a raster read back from disk needs no further work.
        if (variant & kWhite)
          ToWhite(px);
        else if (variant & kGrey)
          ToGrey(px);
      }
    }
    std::unique_ptr<Texture> tex;
    if (!px.empty()) {
      // Uploaded first, because Store takes the pixels over. They are stored even if the upload
      // failed.
      tex = Texture::FromArgb(renderer, px.data(), tw, th);
      if (!tex) why = "the texture could not be made";
      disk.Store(src.hash, tw, th, variant, std::move(px));
    }
    if (!tex) {
      // Logged by path, so one drawing failing at several sizes gives one line. Nothing is
      // inserted under the key, so a failed upload can be tried again on a later request.
      LogOnce(assetPath, "[Render] SVG '" + assetPath + "' not drawn at " + std::to_string(tw) + "x" +
                             std::to_string(th) + ": " + why + "; showing the placeholder");
      return Placeholder();
    }
    return Insert(svgs, svgIndex, std::move(key), std::move(tex));
  }

  // Lives outside both lists, so Trim never evicts it. If making it fails, the result is null and
  // the next call tries again.
  const Texture* Placeholder() {
    if (!placeholder) {
      PixelImage img = PixelImage::Checker(4, 4);
      placeholder = Texture::FromRGBA(renderer, img.rgba.data(), img.w, img.h, false);
    }
    return placeholder.get();
  }

  // insert() reports true only for a new entry, so a repeated failure stays quiet until Clear().
  void LogOnce(const std::string& what, const std::string& line) {
    if (failedLogged.insert(what).second) Log::Error(line);
  }
};

TextureCache::TextureCache(Renderer& renderer) : impl_(std::make_unique<Impl>(renderer)) {}
// Rasters still on their way to disk are written before the renderer goes (a run that ends at once
// leaves them for the next).
TextureCache::~TextureCache() { RasterCache::Flush(); }

// Examples: 100 gives 104; 200 steps through 144, 168 and 192 to 216. Values below 1 count as 1
// and give 8.
int TextureCache::SizeBucket(int px) {
  px = std::clamp(px, 1, kMaxTextureSide);
  auto ceil8 = [](int v) { return (v + 7) / 8 * 8; };
  if (px <= 128) return ceil8(px);
  int b = 128;
  while (b < px) b = ceil8(int(std::ceil(b * 1.125)));
  return std::min(b, kMaxTextureSide);
}

const Texture* TextureCache::Placeholder() { return impl_->Placeholder(); }

void TextureCache::SetDiskFolder(const std::string& folder) {
  std::lock_guard lock(g_diskMutex);
  DiskFolder() = folder;
}

std::string TextureCache::DiskFolderInUse() {
  std::lock_guard lock(g_diskMutex);
  return DiskFolder();
}

Vec2 TextureCache::SvgNaturalSize(const std::string& assetPath) {
  const SvgSource& src = impl_->Source(assetPath);
  return src.ok ? src.natural : kPlaceholderSize;
}

// A 200 x 100 drawing asked for at 50 x 50 gets scale 0.25 and a long side of 50, which goes up to
// bucket 56, so the texture is 56 x 28. It can therefore be larger than the box asked for.
const Texture* TextureCache::Svg(const std::string& assetPath, int pixelW, int pixelH, bool grey, bool white) {
  SvgSource& src = impl_->Source(assetPath);
  if (!src.ok) return Placeholder();
  Vec2 nat = src.natural;
  float scale = 1;
  if (pixelW > 0 && pixelH > 0)
    scale = std::min(pixelW / nat.x, pixelH / nat.y);
  else if (pixelW > 0)
    scale = pixelW / nat.x;
  else if (pixelH > 0)
    scale = pixelH / nat.y;
  float longSide = std::max(nat.x, nat.y);
  // The small subtraction absorbs float noise: 64.00001 would otherwise round up to 65 and land in
  // bucket 72 instead of 64.
  int bucket = SizeBucket(int(std::ceil(longSide * scale - 1e-3f)));

  // The bucket alone stands for the size, since both sides follow from it and the natural size.
  std::string key = assetPath;
  key += '\x1f';
  key += std::to_string(bucket);
  if (white) key += "\x1fw";
  else if (grey) key += "\x1fg";

  float s = bucket / longSide;
  // The lower bound matters for thin art: 1000 x 1 at bucket 64 would round to a height of 0.
  int tw = std::clamp(int(std::lround(nat.x * s)), 1, kMaxTextureSide);
  int th = std::clamp(int(std::lround(nat.y * s)), 1, kMaxTextureSide);
  return impl_->Picture(assetPath, src, std::move(key), tw, th, white ? kWhite : grey ? kGrey : 0u);
}

// Sizes are not bucketed, so each distinct size makes its own texture.
const Texture* TextureCache::SvgExact(const std::string& assetPath, int pixelW, int pixelH, bool grey, bool white) {
  SvgSource& src = impl_->Source(assetPath);
  if (!src.ok) return Placeholder();
  const int tw = std::clamp(pixelW, 1, kMaxTextureSide), th = std::clamp(pixelH, 1, kMaxTextureSide);
  std::string key = assetPath;
  // The "x" keeps these keys apart from those of Svg(), where a digit follows the separator.
  key += "\x1fx";
  key += std::to_string(tw) + 'x' + std::to_string(th);
  if (white) key += "\x1fw";
  else if (grey) key += "\x1fg";
  return impl_->Picture(assetPath, src, std::move(key), tw, th, kStretch | (white ? kWhite : grey ? kGrey : 0u));
}

const Texture* TextureCache::Text(FontStyle style, int pixelSize, const std::string& utf8, Color color,
                                  int wrapWidthPx, int outlinePx, Color outline, HAlign lineAlign) {
  if (utf8.empty() || pixelSize <= 0) return nullptr;
  // Negative values mean the same as 0, so they are folded together before the key is built.
  wrapWidthPx = std::max(0, wrapWidthPx);
  outlinePx = std::max(0, outlinePx);
  std::string key = std::to_string(int(style)) + ',' + std::to_string(pixelSize) + ',' + std::to_string(wrapWidthPx) +
                    ',' + std::to_string(outlinePx) + ',' + std::to_string(int(lineAlign)) + ',' + ColorKey(color);
  // Without an outline its colour changes nothing, so it is left out and such calls share a
  // texture.
  if (outlinePx > 0) key += ',' + ColorKey(outline);
  key += '\x1f';
  // The text comes last, after the separator, so commas inside it cannot be mistaken for fields.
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

// Colour and alignment are absent from the key because Measure does not take them.
Vec2 TextureCache::MeasureText(FontStyle style, int pixelSize, const std::string& utf8, int wrapWidthPx,
                               int outlinePx) {
  if (utf8.empty() || pixelSize <= 0) return {0, 0};
  wrapWidthPx = std::max(0, wrapWidthPx);
  outlinePx = std::max(0, outlinePx);
  std::string key = std::to_string(int(style)) + ',' + std::to_string(pixelSize) + ',' + std::to_string(wrapWidthPx) +
                    ',' + std::to_string(outlinePx) + '\x1f' + utf8;
  if (auto it = impl_->measured.find(key); it != impl_->measured.end()) return it->second;
  Vec2 size = impl_->fonts.Measure(style, pixelSize, utf8, wrapWidthPx, outlinePx);
  // Bounds the map by dropping it whole; a lost size is simply measured again.
  if (impl_->measured.size() >= 4096) impl_->measured.clear();
  impl_->measured.emplace(std::move(key), size);
  return size;
}

void TextureCache::SetFontPaths(FontStyle style, std::vector<std::string> paths) {
  impl_->fonts.SetFontPaths(style, std::move(paths));
  // Texts of all styles go, not just this one, and text pointers fetched earlier become invalid.
  impl_->texts.clear();
  impl_->textIndex.clear();
  impl_->measured.clear();
  // The texts were cleared without Evict, so the total is rebuilt from the SVG textures that
  // remain.
  impl_->bytes = 0;
  for (auto& e : impl_->svgs) impl_->bytes += e.bytes;
}

std::string TextureCache::FontPath(FontStyle style) { return impl_->fonts.FontPath(style); }

// Entries used this frame are spared, so a lower limit may be reached only at EndFrame().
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

// Lists and indexes must be emptied together, as the indexes hold iterators into the lists.
// Dropping the sources makes the files be read again, and failures are logged anew.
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
  // The frame is over, so even its own textures may go if a limit is exceeded.
  impl_->Trim(false);
}

}  // namespace engine
