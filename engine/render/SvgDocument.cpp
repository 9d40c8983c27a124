/*
 * Parses an SVG once with librsvg and rasterizes it through cairo at whatever size is asked for.
 * LoadFile reads the bytes and hands them to FromData, which settles the natural size before a
 * document exists, so Rasterize can rely on a parsed handle. Failures come back as a null pointer
 * or an empty image, with the reason in *why when the caller passed one.
 */
#include "engine/render/SvgDocument.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

struct SvgDocument::Impl {
  // Owns one GObject reference, given back on destruction.
  RsvgHandle* handle = nullptr;
  ~Impl() {
    if (handle) g_object_unref(handle);
  }
};

namespace {
std::string TakeError(GError* err, const char* fallback) {
  // The message is copied before the error that holds it is freed; the caller must not touch err
  // afterwards.
  std::string s = err && err->message ? err->message : fallback;
  if (err) g_error_free(err);
  return s;
}

// Lengths other than pixels need a DPI; 96 is what the art tools assume.
double ToPixels(const RsvgLength& l) {
  // 25.4 mm comes out as 96 pixels. The -1 for relative units reads as "no size" in FromData,
  // which then turns to the viewBox.
  switch (l.unit) {
    case RSVG_UNIT_PX: return l.length;
    case RSVG_UNIT_IN: return l.length * 96.0;
    case RSVG_UNIT_CM: return l.length * 96.0 / 2.54;
    case RSVG_UNIT_MM: return l.length * 96.0 / 25.4;
    case RSVG_UNIT_PT: return l.length * 96.0 / 72.0;
    case RSVG_UNIT_PC: return l.length * 96.0 / 6.0;
    default: return -1;  // percent, em, ex: relative to something we do not have
  }
}
}  // namespace

SvgDocument::SvgDocument(std::unique_ptr<Impl> impl, Vec2 natural) : impl_(std::move(impl)), natural_(natural) {}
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

std::unique_ptr<SvgDocument> SvgDocument::FromData(const std::string& bytes, std::string* why) {
  if (bytes.empty()) {
    if (why) *why = "empty file";
    return nullptr;
  }
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &err);
  if (!h) {
    if (why) *why = TakeError(err, "not a readable SVG");
    return nullptr;
  }
  if (err) g_error_free(err);
  auto impl = std::make_unique<Impl>();
  // From here the handle belongs to impl, so the early return below releases it.
  impl->handle = h;

  double w = -1, hgt = -1;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hgt)) {
    gboolean hasW = false, hasH = false, hasVb = false;
    RsvgLength lw{}, lh{};
    RsvgRectangle vb{};
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasVb, &vb);
    w = hasW ? ToPixels(lw) : -1;
    hgt = hasH ? ToPixels(lh) : -1;
    // One unusable side replaces both, which keeps the proportions: width 50px, height 100% and a
    // 200 x 100 viewBox give 200 x 100, not 50 x 100.
    if ((w <= 0 || hgt <= 0) && hasVb) {
      w = vb.width;
      hgt = vb.height;
    }
  }
  // The negated comparison catches NaN, the finite checks catch infinity.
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
  // cairo reports a failed creation through the surface's status, not a null pointer, and such a
  // surface is still handed to destroy.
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
    // cairo may hold back drawing, so it must be flushed before the memory is read directly. The
    // data belongs to surf, hence the conversion before surf is destroyed.
    cairo_surface_flush(surf);
    img = PixelImage::FromPremultipliedARGB32(cairo_image_surface_get_data(surf), w, h,
                                              cairo_image_surface_get_stride(surf));
  }
  cairo_surface_destroy(surf);
  return img;
}

}  // namespace engine
