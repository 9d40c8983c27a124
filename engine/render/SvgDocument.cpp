/*
 * Parses SVG text once through librsvg and rasterizes the kept handle through cairo at whatever
 * pixel size is asked for. LoadFile hands its bytes to FromData, which may first rewrite the
 * markup with FoldShapeOpacity, then parses it and settles a natural size; a document object
 * exists only when both succeed. Rasterize and RasterizeArgb draw from that handle and differ in
 * the pixel form they return and in whether the drawing can be stretched. Failures come back as
 * null or empty results, with the reason in *why when the caller passed one.
 */
#include "engine/render/SvgDocument.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>
#include <fstream>
#include <sstream>

namespace engine {

// Owns one reference to the librsvg handle, so once FromData has stored it here an early return
// releases it.
struct SvgDocument::Impl {
  RsvgHandle* handle = nullptr;
  ~Impl() {
    if (handle) g_object_unref(handle);
  }
};

namespace {
// Copies the message and then frees the error, so err must not be used afterwards. A null err, or
// one without a message, gives the fallback.
std::string TakeError(GError* err, const char* fallback) {
  std::string s = err && err->message ? err->message : fallback;
  if (err) g_error_free(err);
  return s;
}

// Lengths other than pixels need a DPI; 96 is what the art tools assume.
double ToPixels(const RsvgLength& l) {
  // Everything goes through inches: 2.54 cm is 2.54 * 96 / 2.54 = 96 pixels, and so is 72 pt.
  switch (l.unit) {
    case RSVG_UNIT_PX: return l.length;
    case RSVG_UNIT_IN: return l.length * 96.0;
    case RSVG_UNIT_CM: return l.length * 96.0 / 2.54;
    case RSVG_UNIT_MM: return l.length * 96.0 / 25.4;
    case RSVG_UNIT_PT: return l.length * 96.0 / 72.0;
    case RSVG_UNIT_PC: return l.length * 96.0 / 6.0;
    // A negative result fails the caller's size test, which sends it to the viewBox.
    default: return -1;  // percent, em, ex: relative to something we do not have
  }
}
}  // namespace

SvgDocument::SvgDocument(std::unique_ptr<Impl> impl, Vec2 natural) : impl_(std::move(impl)), natural_(natural) {}
// Defined here because unique_ptr can only delete Impl where the struct is complete.
SvgDocument::~SvgDocument() = default;

std::unique_ptr<SvgDocument> SvgDocument::LoadFile(const std::string& path, std::string* why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (why) *why = "file not found: " + path;
    return nullptr;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return FromData(ss.str(), why);
}

namespace {

// Where attribute `name` starts in a tag's text (npos when absent): ` name="`, not part of a longer name.
size_t AttrPos(const std::string& tag, const char* name) {
  // The equals sign and quote in the key rule out longer names that merely begin with this one,
  // and the whitespace test rules out those that end with it: looking for opacity in
  // fill-opacity="0.5" hits after a '-', so the search moves on.
  const std::string key = std::string(name) + "=\"";
  for (size_t at = tag.find(key); at != std::string::npos; at = tag.find(key, at + 1))
    if (at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]))) return at;
  return std::string::npos;
}

// at must come from AttrPos. The first quote after it opens the value and the next one closes it,
// so fill="none" gives none.
std::string AttrValue(const std::string& tag, size_t at) {
  const size_t open = tag.find('"', at), close = tag.find('"', open + 1);
  return tag.substr(open + 1, close - open - 1);
}

bool IsShape(const std::string& n) {
  return n == "path" || n == "rect" || n == "circle" || n == "ellipse" || n == "line" || n == "polyline" ||
         n == "polygon";
}

// Content used by reference, drawn in another context.
bool IsReferenced(const std::string& n) {
  return n == "defs" || n == "symbol" || n == "pattern" || n == "clipPath" || n == "mask" || n == "marker";
}

}  // namespace

// Walks the markup once from tag to tag, copying it to out and renaming at most one attribute per
// self-closing shape. Two stacks move together with the open elements: the paint a child inherits,
// and whether it sits under referenced content. Markup the scan does not handle, such as single
// quotes or an unclosed tag, returns s whole, so no half-rewritten text gets out.
std::string SvgDocument::FoldShapeOpacity(const std::string& s) {
  // With these, a shape's paint can depend on more than its own tag and ancestors, which is all
  // the stacks follow. It is a plain substring search: the word style anywhere, even in a title,
  // turns folding off.
  if (s.find("<use") != std::string::npos || s.find("style") != std::string::npos ||
      s.find("<!ENTITY") != std::string::npos)
    return s;
  struct Paint {
    bool fill = true, stroke = false;  // SVG's defaults: black fill, no stroke
    bool alpha = false;                // fill-opacity or stroke-opacity inherited
  };
  // The bottom entries stand for the document itself and are never popped, so back() is valid at
  // every tag.
  std::vector<Paint> stack{Paint{}};
  std::vector<bool> referenced{false};
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const size_t lt = s.find('<', i);
    if (lt == std::string::npos) {
      out.append(s, i, std::string::npos);
      break;
    }
    out.append(s, i, lt - i);
    if (s.compare(lt, 4, "<!--") == 0) {
      // Comments are skipped whole, since tags inside them must not move the stacks.
      const size_t e = s.find("-->", lt);
      if (e == std::string::npos) return s;
      out.append(s, lt, e + 3 - lt);
      i = e + 3;
      continue;
    }
    const size_t gt = s.find('>', lt);
    if (gt == std::string::npos) return s;
    std::string tag = s.substr(lt, gt - lt + 1);
    i = gt + 1;
    if (tag.compare(0, 2, "<!") == 0 || tag.compare(0, 2, "<?") == 0) {
      out += tag;
      continue;
    }
    // Only the plain form: double-quoted values without '>' in them.
    if (tag.find('\'') != std::string::npos || std::count(tag.begin(), tag.end(), '"') % 2 != 0) return s;
    if (tag[1] == '/') {
      // An end tag with nothing open means the nesting was misread, so the paint state cannot be
      // relied on.
      if (stack.size() <= 1) return s;
      stack.pop_back();
      referenced.pop_back();
      out += tag;
      continue;
    }
    size_t nameEnd = 1;
    while (nameEnd < tag.size() && !std::isspace(static_cast<unsigned char>(tag[nameEnd])) && tag[nameEnd] != '/' &&
           tag[nameEnd] != '>')
      ++nameEnd;
    const std::string name = tag.substr(1, nameEnd - 1);
    const bool selfClosing = tag.size() >= 2 && tag[tag.size() - 2] == '/';
    // Starts from the parent's paint and lets the tag override it: inside a group with
    // fill="none", a path with stroke="red" ends up with fill false and stroke true.
    Paint p = stack.back();
    if (size_t at = AttrPos(tag, "fill"); at != std::string::npos) p.fill = AttrValue(tag, at) != "none";
    if (size_t at = AttrPos(tag, "stroke"); at != std::string::npos) p.stroke = AttrValue(tag, at) != "none";
    const bool ownAlpha = AttrPos(tag, "fill-opacity") != std::string::npos ||
                          AttrPos(tag, "stroke-opacity") != std::string::npos;
    // An opening tag is copied unchanged, even for a shape with a separate end tag; it only passes
    // its state to its children.
    if (!selfClosing) {
      p.alpha = p.alpha || ownAlpha;
      stack.push_back(p);
      referenced.push_back(referenced.back() || IsReferenced(name));
      out += tag;
      continue;
    }
    const size_t op = AttrPos(tag, "opacity");
    // An own fill-opacity would leave the tag with the same attribute twice, which XML forbids. An
    // inherited one would be replaced instead of multiplied: 0.5 inherited with opacity 0.5 paints
    // at 0.25, but after a rename it would paint at 0.5.
    const bool plain = IsShape(name) && !referenced.back() && op != std::string::npos && !ownAlpha && !p.alpha &&
                       AttrPos(tag, "filter") == std::string::npos && AttrPos(tag, "mask") == std::string::npos &&
                       AttrPos(tag, "clip-path") == std::string::npos && tag.find("marker") == std::string::npos;
    // The inequality holds when exactly one paint is on. Only the 7 letters of the name are
    // replaced, so opacity="0.4" becomes fill-opacity="0.4".
    if (plain && p.fill != p.stroke) tag.replace(op, 7, p.fill ? "fill-opacity" : "stroke-opacity");
    out += tag;
  }
  return out;
}

std::unique_ptr<SvgDocument> SvgDocument::FromData(const std::string& raw, std::string* why, bool foldOpacity) {
  if (raw.empty()) {
    if (why) *why = "empty file";
    return nullptr;
  }
  const std::string folded = foldOpacity ? FoldShapeOpacity(raw) : std::string();
  // The reference avoids copying raw when folding is off.
  const std::string& bytes = foldOpacity ? folded : raw;
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &err);
  if (!h) {
    if (why) *why = TakeError(err, "not a readable SVG");
    return nullptr;
  }
  if (err) g_error_free(err);
  auto impl = std::make_unique<Impl>();
  impl->handle = h;

  double w = -1, hgt = -1;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hgt)) {
    gboolean hasW = false, hasH = false, hasVb = false;
    RsvgLength lw{}, lh{};
    RsvgRectangle vb{};
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasVb, &vb);
    w = hasW ? ToPixels(lw) : -1;
    hgt = hasH ? ToPixels(lh) : -1;
    // Both sides are taken from the viewBox when either is unusable, which keeps them in
    // proportion: width="100%" height="50" with a viewBox of 200 x 80 gives 200 x 80.
    if ((w <= 0 || hgt <= 0) && hasVb) {
      w = vb.width;
      hgt = vb.height;
    }
  }
  // The negated form also refuses NaN, for which every comparison is false. Later stretching
  // divides by this size.
  if (!(w > 0 && hgt > 0) || !std::isfinite(w) || !std::isfinite(hgt)) {
    if (why) *why = "the SVG has no width/height or viewBox";
    return nullptr;
  }
  return std::unique_ptr<SvgDocument>(new SvgDocument(std::move(impl), Vec2{float(w), float(hgt)}));
}

PixelImage SvgDocument::Rasterize(int w, int h, std::string* why) const {
  if (w <= 0 || h <= 0) {
    if (why) *why = "empty size";
    return {};
  }
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // cairo reports failure through an error surface, not a null pointer, so the status is asked and
  // the surface is still destroyed.
  if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
    if (why) *why = cairo_status_to_string(cairo_surface_status(surf));
    cairo_surface_destroy(surf);
    return {};
  }
  cairo_t* cr = cairo_create(surf);
  RsvgRectangle viewport{0, 0, double(w), double(h)};
  GError* err = nullptr;
  bool ok = rsvg_handle_render_document(impl_->handle, cr, &viewport, &err);
  cairo_destroy(cr);
  PixelImage img;
  if (!ok) {
    if (why) *why = TakeError(err, "rendering failed");
  } else {
    if (err) g_error_free(err);
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surf);
    img = PixelImage::FromPremultipliedARGB32(cairo_image_surface_get_data(surf), w, h,
                                              cairo_image_surface_get_stride(surf));
  }
  cairo_surface_destroy(surf);
  return img;
}

std::vector<uint32_t> SvgDocument::RasterizeArgb(int w, int h, bool stretch, std::string* why) const {
  std::vector<uint32_t> px;
  // Widening before the multiplication keeps the product from overflowing int. The limit of 2^26
  // pixels is 256 MB, so 8192 x 8192 just passes.
  if (w <= 0 || h <= 0 || int64_t(w) * h > (int64_t(1) << 26)) {
    if (why) *why = "bad size";
    return px;
  }
  // cairo draws straight into the words: its ARGB32 is native-endian premultiplied 0xAARRGGBB.
  px.resize(size_t(w) * size_t(h));
  // The surface borrows px, which must not be resized while the surface lives. resize has zeroed
  // the words, so drawing starts on transparent black.
  cairo_surface_t* surf = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(px.data()),
                                                              CAIRO_FORMAT_ARGB32, w, h, w * 4);
  if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
    if (why) *why = cairo_status_to_string(cairo_surface_status(surf));
    cairo_surface_destroy(surf);
    return {};
  }
  cairo_t* cr = cairo_create(surf);
  RsvgRectangle viewport{0, 0, double(w), double(h)};
  if (stretch) {
    // Each axis gets its own scale while librsvg fits the drawing to its natural size: 100 x 50
    // drawn at 200 x 200 is scaled by 2 across and 4 down.
    cairo_scale(cr, w / double(natural_.x), h / double(natural_.y));
    viewport = {0, 0, double(natural_.x), double(natural_.y)};
  }
  GError* err = nullptr;
  const bool ok = rsvg_handle_render_document(impl_->handle, cr, &viewport, &err);
  cairo_destroy(cr);
  // All drawing has to be finished in px before the loop below rewrites it.
  cairo_surface_flush(surf);
  cairo_surface_destroy(surf);
  if (!ok) {
    if (why) *why = TakeError(err, "rendering failed");
    return {};
  }
  if (err) g_error_free(err);
  for (uint32_t& p : px) {
    const uint32_t a = p >> 24;
    if (a == 0 || a == 255) continue;  // transparent black already, or nothing to divide
    // Adding a / 2 rounds to nearest: c = 64 at a = 128 gives (16320 + 64) / 128 = 128. The cap
    // keeps a result above 255 from spilling into the next channel.
    auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    p = a << 24 | un((p >> 16) & 0xff) << 16 | un((p >> 8) & 0xff) << 8 | un(p & 0xff);
  }
  return px;
}

}  // namespace engine
