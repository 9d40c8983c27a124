#pragma once
// A picture on the renderer: owns one SDL_Texture and knows its pixel size. Pixels are straight
// (not premultiplied) alpha. A texture belongs to the renderer that made it; if it outlives that
// renderer it becomes an empty shell (destroying it is still safe, drawing it draws nothing).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Renderer;

class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // rgba: w*h*4 bytes, rows top to bottom, straight alpha. smooth = linear filtering when scaled
  // (off for pixel-exact art such as the placeholder checker). nullptr on bad sizes or a failed upload.
  static std::unique_ptr<Texture> FromRGBA(Renderer& renderer, const uint8_t* rgba, int w, int h,
                                           bool smooth = true);
  // argb: w*h words 0xAARRGGBB (the textures' own format), straight alpha: uploaded as they are.
  static std::unique_ptr<Texture> FromArgb(Renderer& renderer, const uint32_t* argb, int w, int h, bool smooth = true);
  // A w x h texture whose 0xAARRGGBB words (rows of w, straight alpha) `fill` writes; offscreen straight
  // into the texture's own memory. nullptr when fill answers false.
  static std::unique_ptr<Texture> FromFill(Renderer& renderer, int w, int h, const std::function<bool(uint32_t*)>& fill,
                                           bool smooth = true);
  // Copies the surface; the caller keeps ownership of it.
  static std::unique_ptr<Texture> FromSurface(Renderer& renderer, SDL_Surface* surface, bool smooth = true);
  // PNG or JPEG bytes (a downloaded picture). A broken picture logs "[Render] ..." with `what` and
  // answers nullptr.
  static std::unique_ptr<Texture> LoadImageBytes(Renderer& renderer, const void* bytes, size_t size,
                                                 const std::string& what = "picture");

  // New pixels for the whole texture (w*h*4 bytes, as FromRGBA): redrawn pictures reuse their texture.
  // False (nothing changed) for a target, a texture whose renderer is gone, or a failed upload.
  bool Update(const uint8_t* rgba);

  int Width() const { return w_; }
  int Height() const { return h_; }
  size_t Bytes() const { return size_t(w_) * size_t(h_) * 4; }
  bool IsTarget() const { return target_; }
  // nullptr once the owning renderer is gone.
  SDL_Texture* Native() const;

 private:
  friend class Renderer;
  Texture(SDL_Texture* tex, int w, int h, bool target, std::weak_ptr<void> owner);
  // words: pixels are 0xAARRGGBB words; else RGBA bytes.
  static std::unique_ptr<Texture> Make(Renderer& renderer, const void* pixels, int w, int h, bool smooth, bool words);

  SDL_Texture* tex_;
  int w_, h_;
  bool target_;
  std::weak_ptr<void> owner_;  // expires when the renderer (and with it every SDL_Texture) is destroyed
};

}  // namespace engine
