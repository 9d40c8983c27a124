// What an in-house picture must be before it is decoded, and where it may come from.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "game/promo/VellPicture.h"

using game::VellPicture;

namespace {

// Builds picture bytes in memory and hands them to VellPicture. SmallPng encodes a real picture
// that can be decoded, while PngHeader and JpegHeader write little more than the leading bytes
// with chosen dimensions, so huge sizes are tried without huge pixel data. Check judges the bytes
// and gives a reason, Decode turns them into pixels, and IsAllowedAddress looks at address strings
// alone.
std::string SmallPng(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 30, 40, 255));
  // The memory stream cannot grow, so these 64 KiB must hold the whole encoded picture.
  std::vector<char> buf(1 << 16);
  SDL_RWops* rw = SDL_RWFromMem(buf.data(), int(buf.size()));
  IMG_SavePNG_RW(s, rw, 0);
  // The write position is the encoded length; it must be read before the stream is closed.
  const Sint64 n = SDL_RWtell(rw);
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return std::string(buf.data(), size_t(n));
}

std::string PngHeader(uint32_t w, uint32_t h) {
  // The explicit length 16 keeps the embedded zero bytes, where a plain C string would end.
  std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // Big-endian, width first: 2049 becomes 00 00 08 01.
  for (uint32_t v : {w, h})
    for (int k = 3; k >= 0; --k) b += char((v >> (8 * k)) & 0xff);
  b += std::string(100 << 10, '\0');
  return b;
}

std::string JpegHeader(int w, int h) {
  std::string b("\xff\xd8\xff\xe0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 20);
  b += std::string("\xff\xc0\x00\x11\x08", 5);
  // A JPEG stores height before width, two bytes each: 640 x 480 gives 01 e0 02 80.
  b += char(h >> 8), b += char(h & 0xff), b += char(w >> 8), b += char(w & 0xff);
  b += std::string(12, '\x01');
  b += std::string("\xff\xd9", 2);
  return b;
}

TEST(PromoPicture, BytesAreCheckedBeforeDecoding) {
  const std::string png = SmallPng(4, 3);
  struct Case {
    const char* name;
    std::string bytes;
    bool accepted;
  };
  // Each side is limited, not just the area: 2049 x 10 has far fewer pixels than the accepted 640
  // x 480. The oversized case begins with a valid PNG, so its length is what refuses it.
  const std::vector<Case> cases = {
      {"png", png, true},
      {"jpeg header of a fitting size", JpegHeader(640, 480), true},
      {"empty", "", false},
      {"truncated png", png.substr(0, 20), false},
      {"html named .jpg", "<html><body>not found</body></html>", false},
      {"60000 x 60000 png in 100 KiB", PngHeader(60000, 60000), false},
      {"60000 x 60000 jpeg", JpegHeader(60000, 60000), false},
      {"2049 wide", PngHeader(2049, 10), false},
      {"over 4 MiB", std::string(png) + std::string(5 << 20, '\0'), false},
      {"jpeg without a frame header", std::string("\xff\xd8\xff\xd9", 4), false},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(VellPicture::Check(c.bytes, &why), c.accepted) << c.name << ": " << why;
  }
  const engine::PixelImage img = VellPicture::Decode(png);
  ASSERT_EQ(img.w, 4);
  ASSERT_EQ(img.h, 3);
  EXPECT_EQ(img.At(0, 0)[0], 200);
  // A picture cut in half must give an empty image, not a partly filled one.
  EXPECT_TRUE(VellPicture::Decode(png.substr(0, png.size() / 2)).Empty());
}

TEST(PromoPicture, OnlySecureOrLocalAddresses) {
  for (const char* ok : {"https://cdn.example.org/imgads/icons/com.a.jpg", "http://127.0.0.1:8123/x.jpg",
                         "http://localhost/x.jpg", "http://[::1]:80/x.jpg"})
    EXPECT_TRUE(VellPicture::IsAllowedAddress(ok)) << ok;
  // The host must match as a whole: in the second address the loopback number only begins a longer
  // name, and in the third it is the user part before the @.
  for (const char* bad : {"http://example.org/x.jpg", "http://127.0.0.1.evil.org/x", "http://127.0.0.1@evil.org/",
                          "file:///etc/passwd", "ftp://127.0.0.1/x", "data:image/png;base64,AAAA", "https://",
                          "https://a b/x"})
    EXPECT_FALSE(VellPicture::IsAllowedAddress(bad)) << bad;
}

}  // namespace
