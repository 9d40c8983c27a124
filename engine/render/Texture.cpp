/*
 * Turns raw pixels, a caller's fill function, SDL surfaces or encoded image bytes into SDL
 * textures wrapped in Texture objects. The factories check their input, create and fill the SDL
 * texture, set its blending and scaling through Prepare and only then build the wrapper; a failure
 * on the way leaves no texture behind and returns null. The wrapper holds a weak reference to its
 * owner, which Native and the destructor test before using the SDL pointer.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Applies together with the total below: a 16384 x 1024 strip passes both, as it has exactly 4096
// * 4096 pixels.
constexpr int kMaxSide = 16384;
// 64 MB of pixels: a picture asked for at an absurd size must not take the memory of the whole game.
constexpr int64_t kMaxPixels = int64_t(4096) * 4096;

// Textures are kept in the output's own format: the software renderer then blends them with its
// same-format blitters instead of converting every pixel of every draw.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// Repacks R, G, B, A bytes into the words of kFormat: 10 20 30 FF in hex becomes 0xFF102030. rgba
// must hold w * h * 4 bytes with no padding between rows.
bool Upload(SDL_Texture* t, const uint8_t* rgba, int w, int h) {
  // Kept between uploads: a picture redrawn every frame (the liquids' layer) must not allocate each time.
  thread_local std::vector<uint32_t> px;
  px.resize(size_t(w) * size_t(h));
  for (size_t i = 0; i < px.size(); ++i) {
    const uint8_t* p = rgba + i * 4;
    px[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  const bool ok = SDL_UpdateTexture(t, nullptr, px.data(), w * 4) == 0;
  // The threshold is 2^22 words, 16 MB or one 2048 x 2048 picture. Swapping with an empty vector
  // releases the memory, which clear() would not.
  if (px.size() > (size_t(1) << 22)) std::vector<uint32_t>().swap(px);  // a one-off big picture is not kept
  return ok;
}

// This blend mode multiplies colour by alpha while drawing, so the pixels must carry straight
// alpha; premultiplied ones would come out too dark.
void Prepare(SDL_Texture* t, bool smooth) {
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}
}  // namespace

Texture::Texture(SDL_Texture* tex, int w, int h, bool target, std::weak_ptr<void> owner)
    : tex_(tex), w_(w), h_(h), target_(target), owner_(std::move(owner)) {}

Texture::~Texture() {
  // A dead renderer already destroyed every texture it made.
  if (tex_ && !owner_.expired()) SDL_DestroyTexture(tex_);
}

// Gives null once the renderer is gone, so ask again at each use instead of keeping the pointer.
SDL_Texture* Texture::Native() const { return owner_.expired() ? nullptr : tex_; }

// words says how pixels is laid out: true for 0xAARRGGBB words that SDL takes as they are, false
// for RGBA bytes that Upload repacks first.
std::unique_ptr<Texture> Texture::Make(Renderer& renderer, const void* pixels, int w, int h, bool smooth, bool words) {
  if (!pixels || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || int64_t(w) * h > kMaxPixels) {
    Log::Warning("[Render] no texture for a " + std::to_string(w) + "x" + std::to_string(h) + " picture");
    return nullptr;
  }
  // Offscreen, streaming: the renderer reads the pixels of upright unscaled draws itself (Blend.h).
  SDL_Texture* t = SDL_CreateTexture(renderer.Native(), kFormat,
                                     renderer.IsWindowed() ? SDL_TEXTUREACCESS_STATIC : SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!t) {
    Log::Warning(std::string("[Render] texture not created (") + SDL_GetError() + ")");
    return nullptr;
  }
  const bool filled = words ? SDL_UpdateTexture(t, nullptr, pixels, w * 4) == 0
                            : Upload(t, static_cast<const uint8_t*>(pixels), w, h);
  if (!filled) {
    Log::Warning(std::string("[Render] texture not filled (") + SDL_GetError() + ")");
    // No wrapper owns t yet, so it has to be destroyed by hand.
    SDL_DestroyTexture(t);
    return nullptr;
  }
  Prepare(t, smooth);
  return std::unique_ptr<Texture>(new Texture(t, w, h, false, renderer.Lifetime()));
}

std::unique_ptr<Texture> Texture::FromRGBA(Renderer& renderer, const uint8_t* rgba, int w, int h, bool smooth) {
  return Make(renderer, rgba, w, h, smooth, false);
}

std::unique_ptr<Texture> Texture::FromArgb(Renderer& renderer, const uint32_t* argb, int w, int h, bool smooth) {
  return Make(renderer, argb, w, h, smooth, true);
}

// Offscreen, fill writes straight into the locked texture, which saves a buffer and a copy. It
// must write all w * h words, because a locked texture does not promise its old contents or zeros.
// Returning false discards the texture.
std::unique_ptr<Texture> Texture::FromFill(Renderer& renderer, int w, int h, const std::function<bool(uint32_t*)>& fill,
                                           bool smooth) {
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || int64_t(w) * h > kMaxPixels) return nullptr;
  const bool streaming = !renderer.IsWindowed();
  SDL_Texture* t = SDL_CreateTexture(renderer.Native(), kFormat,
                                     streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  bool ok = false;
  void* pixels = nullptr;
  int pitch = 0;
  // fill is not told the pitch, so this path needs rows that lie back to back: a width of 100
  // requires a pitch of exactly 400.
  if (streaming && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0 && pixels && pitch == w * 4) {
    ok = fill(static_cast<uint32_t*>(pixels));
    SDL_UnlockTexture(t);
  } else {
    // pixels is set here only if the lock succeeded but its pitch did not fit; the texture must be
    // unlocked before SDL_UpdateTexture.
    if (pixels) SDL_UnlockTexture(t);
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    ok = fill(px.data()) && SDL_UpdateTexture(t, nullptr, px.data(), w * 4) == 0;
  }
  if (!ok) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  Prepare(t, smooth);
  return std::unique_ptr<Texture>(new Texture(t, w, h, false, renderer.Lifetime()));
}

// rgba must match the size the texture was made with, as no size is passed. Render targets are
// refused.
bool Texture::Update(const uint8_t* rgba) {
  SDL_Texture* t = Native();
  if (!t || !rgba || target_) return false;
  return Upload(t, rgba, w_, h_);
}

// SDL chooses the format from the surface here, so kFormat does not apply. The surface stays the
// caller's to free.
std::unique_ptr<Texture> Texture::FromSurface(Renderer& renderer, SDL_Surface* surface, bool smooth) {
  if (!surface || surface->w <= 0 || surface->h <= 0) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer.Native(), surface);
  if (!t) {
    Log::Warning(std::string("[Render] texture not created from a surface (") + SDL_GetError() + ")");
    return nullptr;
  }
  Prepare(t, smooth);
  return std::unique_ptr<Texture>(new Texture(t, surface->w, surface->h, false, renderer.Lifetime()));
}

std::unique_ptr<Texture> Texture::LoadImageBytes(Renderer& renderer, const void* bytes, size_t size,
                                                 const std::string& what) {
  // SDL_RWFromConstMem takes an int, so a larger size would not survive the cast.
  if (!bytes || size == 0 || size > size_t(INT32_MAX)) {
    Log::Warning("[Render] " + what + ": no image bytes");
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
  // The 1 makes IMG_Load_RW close rw even when decoding fails.
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) {
    Log::Warning("[Render] " + what + " is not a readable picture (" + IMG_GetError() + ")");
    return nullptr;
  }
  std::unique_ptr<Texture> tex;
  if (s->w > kMaxSide || s->h > kMaxSide)
    Log::Warning("[Render] " + what + " is too large (" + std::to_string(s->w) + "x" + std::to_string(s->h) + ")");
  else
    tex = FromSurface(renderer, s);
  // Reached for an oversized picture too. The texture has its own copy of the pixels, so the
  // surface can go.
  SDL_FreeSurface(s);
  return tex;
}

}  // namespace engine
