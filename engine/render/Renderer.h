#pragma once
// The low drawing layer over SDL_Renderer: a window (accelerated where possible, software otherwise) or
// an offscreen software surface that needs no display and no SDL video at all. It knows pixels,
// textures and draw calls, nothing of scenes.
//
// Coordinates: output pixels, origin top-left, y down, float precision. Quads are given as four corners
// in the order top-left, top-right, bottom-right, bottom-left (of the picture, so rotation, flips and
// skew all come from where the corners are put). Colours are straight alpha; a tint multiplies the
// texture.
//
// A frame: BeginFrame(), Clear(), draws, Present(). Textures handed out by Textures() stay valid at
// least until the next Present(); fetch them again every frame rather than keeping the pointer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class Texture;
class TextureCache;

class Renderer {
 public:
  // nullptr with *error set when there is no display (or the window or renderer cannot be made).
  static std::unique_ptr<Renderer> CreateWindowed(const std::string& title, int w, int h, bool resizable,
                                                  std::string* error, bool vsync = true);
  // Software rendering into a w x h surface.
  static std::unique_ptr<Renderer> CreateOffscreen(int w, int h);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Output size in pixels (follows window resizes; not the size of a render target that is bound).
  int Width() const;
  int Height() const;
  bool IsWindowed() const;

  // Binds the screen, drops clips, restores normal blending.
  void BeginFrame();
  // Fills the whole current target, ignoring clips.
  void Clear(Color c);
  void Present();

  // --- Drawing ---
  // tex may be nullptr (a solid quad of tint). uv nullptr = the whole texture.
  void DrawTexturedQuad(const Texture* tex, const Vec2 corners[4], const Vec2 uv[4], Color tint);
  // Axis-aligned convenience: the whole texture into dst (x, y = top-left pixel).
  void DrawTexture(const Texture* tex, Rect dst, Color tint = Color::White());
  // The texture pixels src into dst (both top-left based), pixel-exact when the sizes match: the way to
  // compose render targets.
  void DrawTextureRegion(const Texture* tex, Rect src, Rect dst, Color tint = Color::White());
  // idx nullptr: every three vertices form a triangle. Out-of-range indices or non-finite positions
  // skip the call with a log line.
  void DrawTriangles(const Texture* tex, const Vertex* v, int n, const int* idx, int ni);
  void FillQuad(const Vec2 corners[4], Color c);
  void FillRect(Rect r, Color c);  // r.x, r.y = top-left pixel
  // Thick line (triangle strip, mitred joins clipped at 4x the half width).
  void DrawPolyline(const Vec2* pts, int n, float widthPx, Color c, bool closed);
  // segments <= 0 picks a count from the radius.
  void FillCircle(Vec2 center, float radius, Color c, int segments = 0);

  // --- UI image kinds ---
  // 9-slice: corners keep their size, edges stretch one way, the middle both. texBorders are in texture
  // pixels, pxBorders in output pixels; borders wider than the quad shrink to fit.
  void DrawSliced(const Texture* tex, SliceBorders texBorders, SliceBorders pxBorders, const Vec2 corners[4],
                  Color tint);
  void DrawSliced(const Texture* tex, float texBorder, float pxBorder, const Vec2 corners[4], Color tint);
  // The part [0, amount] of the picture measured from origin (amount 0..1).
  void DrawFilled(const Texture* tex, const Vec2 corners[4], Color tint, float amount, FillOrigin origin);
  // A pie from the top centre: clockwise (as seen on screen) or counter-clockwise, amount 0..1 of a turn.
  void DrawRadialFill(const Texture* tex, const Vec2 corners[4], Color tint, float amount, bool clockwise = true);

  // Text through the texture cache, aligned in box (x, y = top-left pixel). wrap breaks lines at the box
  // width; lines are aligned within the block by h. Answers where the text went ({} if nothing drawn).
  Rect DrawText(FontStyle style, int pixelSize, const std::string& utf8, Color color, Rect box,
                HAlign h = HAlign::Left, VAlign v = VAlign::Top, bool wrap = false, int outlinePx = 0,
                Color outline = Color::Black());

  // --- State ---
  void SetBlendMode(BlendMode m) { blend_ = m; }
  BlendMode GetBlendMode() const { return blend_; }
  // True when the quad (corners in the bound target's pixels) lies wholly outside that target: nothing
  // of it can show, so callers skip it before rasterizing its art.
  bool OutsideTarget(const Vec2 corners[4]) const;

  // Pixels of the current target; a nested clip is the intersection with the one outside it.
  void PushClip(Rect pixels);
  void PopClip();
  // Render targets (for masks). A new target starts transparent. SetTarget(nullptr) = the screen. A
  // bound target starts unclipped; binding the screen again brings back the screen's clips.
  std::unique_ptr<Texture> CreateTarget(int w, int h);
  void SetTarget(Texture* target);
  Texture* Target() const { return target_; }

  // --- Reading back ---
  // The screen as it was last drawn (also after Present), as a PNG file. False with a log on failure.
  bool Screenshot(const std::string& pngPath);
  // The screen's pixels, RGBA, rows top to bottom (Width() * Height() * 4 bytes); empty on failure.
  std::vector<uint8_t> ReadPixels();
  // Copies the screen's pixels in `pixels` (whole pixels, clamped to the screen) to the top-left of a
  // render target, as drawn so far this frame, with alpha made opaque. False with a log when it cannot.
  // Costs a read-back on hardware renderers without a frame texture.
  bool SnapshotScreen(Rect pixels, Texture* into);

  TextureCache& Textures();
  SDL_Renderer* Native() const;
  SDL_Window* NativeWindow() const;  // nullptr offscreen

 private:
  friend class Texture;
  struct Impl;
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::weak_ptr<void> Lifetime() const;
  // Builds the SDL vertex list and submits it; the single door of every draw.
  void Submit(const Texture* tex, const Vertex* v, int n, const int* idx, int ni);
  void ApplyClip();

  std::unique_ptr<Impl> impl_;
  BlendMode blend_ = BlendMode::Normal;
  Texture* target_ = nullptr;
};

}  // namespace engine
