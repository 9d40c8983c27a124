#pragma once
// The in-house pictures from the promotion server: where they may come from, what they must be before
// they are decoded, and the decoding itself (a worker's job: large pictures take a while).
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/render/PixelImage.h"

namespace game {

class VellPicture {
 public:
  static constexpr size_t kMaxBytes = 4u << 20;
  static constexpr int kMaxSide = 2048;
  static constexpr int kMaxRedirects = 3;

  enum class Kind { None, Jpeg, Png };
  struct Header {
    Kind kind = Kind::None;
    int w = 0, h = 0;
  };

  // https anywhere; plain http only to this machine (the local stand-in).
  static bool IsAllowedAddress(std::string_view url);
  // The kind by signature and the size from the header, without decoding; Kind::None when unreadable.
  static Header ReadHeader(std::string_view bytes);
  // Empty `why` when the bytes may be decoded.
  static bool Check(std::string_view bytes, std::string* why);
  // Checked, then decoded to RGBA; an empty image for anything refused or broken. Any thread.
  static engine::PixelImage Decode(std::string_view bytes);
};

}  // namespace game
