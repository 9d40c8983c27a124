/*
 * Decides whether a picture address may be fetched and whether the bytes may be decoded, then
 * decodes them. Check relies on ReadHeader for kind and size, so oversized pictures are refused
 * before SDL_image allocates their pixels. Decode repeats Check itself, so calling it directly
 * skips no limit.
 */
#include "game/promo/VellPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>

namespace game {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

int Be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
// The casts matter: a top byte of 0x80 or more shifted by 24 would overflow a signed int.
uint32_t Be32(const unsigned char* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

}  // namespace

bool VellPicture::IsAllowedAddress(std::string_view url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  const std::string lower = Lower(url);
  if (lower.rfind("https://", 0) == 0) return lower.size() > 8 && lower[8] != '/';
  if (lower.rfind("http://", 0) != 0) return false;
  std::string rest = lower.substr(7);
  const size_t end = rest.find_first_of("/?#");
  std::string authority = rest.substr(0, end);
  if (authority.find('@') != std::string::npos) return false;
  std::string host = authority;
  if (!host.empty() && host[0] == '[') {
    // An IPv6 host contains colons, so it is cut at the bracket: "[::1]:8080" gives "[::1]".
    // Without a closing bracket, npos + 1 wraps to 0 and the empty host is refused.
    host = host.substr(0, host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

VellPicture::Header VellPicture::ReadHeader(std::string_view bytes) {
  Header h;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  static const unsigned char png[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  // 24 bytes cover the signature (8), chunk length (4), "IHDR" (4), width (4) and height (4).
  if (n >= 24 && std::equal(png, png + 8, p) && std::string_view(bytes.data() + 12, 4) == "IHDR") {
    const uint32_t w = Be32(p + 16), hh = Be32(p + 20);
    if (w == 0 || hh == 0 || w > 0x7fffffff || hh > 0x7fffffff) return h;
    h = {Kind::Png, int(w), int(hh)};
    return h;
  }
  if (n >= 4 && p[0] == 0xff && p[1] == 0xd8 && p[2] == 0xff) {
    // Walk the segments to the frame header (SOF0..SOF15 but DHT, JPG and DAC).
    size_t i = 2;
    while (i + 4 <= n) {
      if (p[i] != 0xff) return h;
      const unsigned char marker = p[i + 1];
      // Extra 0xff bytes may pad the space before a marker, so move on by one.
      if (marker == 0xff) {
        ++i;
        continue;
      }
      if (marker == 0xd9 || marker == 0xda) return h;  // end or scan before any frame header
      const int len = Be16(p + i + 2);
      // The length includes its own two bytes.
      if (len < 2) return h;
      const bool sof = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
      if (sof) {
        if (i + 9 > n || len < 7) return h;
        const int hh = Be16(p + i + 5), w = Be16(p + i + 7);
        if (w == 0 || hh == 0) return h;
        h = {Kind::Jpeg, w, hh};
        return h;
      }
      // The length leaves out the two marker bytes: a segment at 2 with length 16 leads to 20.
      i += 2 + size_t(len);
    }
  }
  return h;
}

bool VellPicture::Check(std::string_view bytes, std::string* why) {
  auto fail = [why](const char* w) {
    if (why) *why = w;
    return false;
  };
  if (bytes.empty()) return fail("empty picture");
  if (bytes.size() > kMaxBytes) return fail("picture too large");
  const Header h = ReadHeader(bytes);
  if (h.kind == Kind::None) return fail("not a JPEG or PNG picture");
  if (h.w > kMaxSide || h.h > kMaxSide) return fail("picture larger than 2048 x 2048");
  // A cut-off picture still decodes (the rest comes out grey): it must end as its format ends.
  const bool complete = h.kind == Kind::Jpeg ? bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\xff\xd9"
                                             : bytes.size() >= 12 && bytes.substr(bytes.size() - 8, 4) == "IEND";
  // IEND is a 12-byte chunk, so its name starts 8 bytes before the end. Extra bytes after either
  // ending are refused too.
  if (!complete) return fail("truncated picture");
  if (why) why->clear();
  return true;
}

engine::PixelImage VellPicture::Decode(std::string_view bytes) {
  engine::PixelImage out;
  if (!Check(bytes, nullptr)) return out;
  // Reads `bytes` in place, so they must outlive the load; the size fits an int because Check
  // capped it.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) return out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (!rgba) return out;
  if (rgba->w > 0 && rgba->h > 0 && rgba->w <= kMaxSide && rgba->h <= kMaxSide) {
    out = engine::PixelImage(rgba->w, rgba->h);
    // Copied row by row because the surface's pitch may exceed width * 4, while the output rows
    // are packed.
    for (int y = 0; y < rgba->h; ++y)
      std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch), size_t(rgba->w) * 4,
                  out.rgba.data() + size_t(y) * size_t(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace game
