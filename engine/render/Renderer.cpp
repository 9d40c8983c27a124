#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/Blend.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
SDL_Color ToSdl(Color c) {
  // Non-finite channels become 0 before the clamp, since NaN passes through std::clamp and has no
  // byte value. Rounding is to nearest: 0.5 * 255 = 127.5 gives 128.
  auto b = [](float v) { return Uint8(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Point (s, t) of a quad given TL, TR, BR, BL: s runs left to right, t top to bottom.
Vec2 QuadPoint(const Vec2 c[4], float s, float t) {
  // Bilinear: walk s along the top and bottom edges, then t between the two points. It works for
  // rotated or skewed quads too, and (0.5, 0.5) gives the average of the four corners.
  Vec2 top = Vec2::Lerp(c[0], c[1], s), bottom = Vec2::Lerp(c[3], c[2], s);
  return Vec2::Lerp(top, bottom, t);
}

SDL_BlendMode SdlBlend(BlendMode m) {
  switch (m) {
    case BlendMode::Add: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
    case BlendMode::Normal: break;
  }
  return SDL_BLENDMODE_BLEND;
}

constexpr Vec2 kFullUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
constexpr int kQuadIdx[6] = {0, 1, 2, 0, 2, 3};
}  // namespace

struct Renderer::Impl {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // offscreen output
  SDL_Renderer* sdl = nullptr;
  bool videoInit = false;
  // Windowed frames are drawn into this texture and copied to the window on Present, so that the last
  // frame can still be read back after it was shown. nullptr = drawing straight into the back buffer.
  SDL_Texture* frame = nullptr;
  int frameW = 0, frameH = 0;
  bool frameFailed = false;
  std::shared_ptr<int> lifetime = std::make_shared<int>(0);
  std::unique_ptr<TextureCache> cache;
  std::vector<SDL_Rect> screenClips, targetClips;
  bool clipEmpty = false;
  std::vector<SDL_Vertex> sdlVerts;
  std::vector<Vertex> pieces, cut;  // a draw's triangles as cut for the rasterizer
  std::vector<Vertex> verts;
  std::vector<int> idx;
  std::vector<uint32_t> snapshot;
  std::set<std::string> logged;
  // Plain white, for untextured additive or multiplied draws: SDL's software renderer turns an untextured
  // quad into a rectangle fill that loses those blends.
  SDL_Texture* white = nullptr;

  ~Impl() {
    // Order matters: SDL textures go before the renderer that made them, and the renderer goes
    // before the window or surface it draws on. The cache goes first, while the lifetime token
    // still exists and its textures may still use SDL.
    cache.reset();
    if (white) SDL_DestroyTexture(white);
    if (frame) SDL_DestroyTexture(frame);
    lifetime.reset();  // textures still held elsewhere stop touching SDL from here on
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void LogOnce(const std::string& line) {
    // The size test comes first, so the set stops growing at 256 distinct lines and later new ones
    // are dropped.
    if (logged.size() < 256 && logged.insert(line).second) Log::Warning(line);
  }

  void OutputSize(int& w, int& h) const {
    w = h = 0;
    if (surface) {
      w = surface->w;
      h = surface->h;
    } else if (window) {
      SDL_GetWindowSizeInPixels(window, &w, &h);
    }
  }

  SDL_Texture* ScreenTarget() const { return frame; }

  // The offscreen clear, written straight into the surface: SDL's software clear is many times slower
  // than a plain fill when a row's byte pitch is not a multiple of 64 (90 x 160, 540 x 960, 1080 x 1920).
  bool FillSurface(SDL_Color s) {
    if (SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4 || !surface->pixels) return false;
    SDL_RenderFlush(sdl);  // draws still queued belong before the clear
    const Uint32 px = SDL_MapRGBA(surface->format, s.r, s.g, s.b, s.a);
    // Copies of one small block of the colour: memcpy runs at memset speed where a 32-bit fill loop
    // does not.
    if (fillBlock.empty() || fillBlock[0] != px) fillBlock.assign(kFillBlock, px);
    auto fillBytes = [this](Uint8* dst, size_t bytes) {
      const size_t block = kFillBlock * 4;
      for (; bytes >= block; bytes -= block, dst += block) std::memcpy(dst, fillBlock.data(), block);
      if (bytes) std::memcpy(dst, fillBlock.data(), bytes);
    };
    auto* base = static_cast<Uint8*>(surface->pixels);
    const size_t row = size_t(surface->w) * 4;
    if (size_t(surface->pitch) == row) {
      fillBytes(base, row * size_t(surface->h));
    } else {
      for (int y = 0; y < surface->h; ++y) fillBytes(base + size_t(y) * size_t(surface->pitch), row);
    }
    return true;
  }
  static constexpr size_t kFillBlock = 1024;  // pixels

  // A picture drawn upright at its own size, or an upright fill, over the offscreen frame is blended here
  // (Blend.h), many times faster than SDL's blitter. False when the draw is not that case: SDL draws it.
  bool BlendUpright(const Texture* tex, const Vec2 c[4], const Vec2 uv[4], Color tint, BlendMode mode, bool toTarget) {
    if (!surface || toTarget || mode != BlendMode::Normal || (tex && (tex->IsTarget() || !tex->Native()))) return false;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface) || !surface->pixels) return false;
    if (tex)
      for (int i = 0; i < 4; ++i)
        if (uv[i].x != kFullUv[i].x || uv[i].y != kFullUv[i].y) return false;
    const float x0 = c[0].x, y0 = c[0].y, x1 = c[1].x, y1 = c[3].y;
    if (c[1].y != y0 || c[3].x != x0 || c[2].x != x1 || c[2].y != y1) return false;
    auto whole = [](float v) { return std::floor(v) == v && std::fabs(v) < 1e6f; };
    if (!whole(x0) || !whole(y0) || !whole(x1) || !whole(y1) || !(x1 > x0) || !(y1 > y0)) return false;
    if (tex && (x1 - x0 != float(tex->Width()) || y1 - y0 != float(tex->Height()))) return false;
    SDL_Rect clip{0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(sdl)) {
      SDL_Rect r;
      SDL_RenderGetClipRect(sdl, &r);
      if (!SDL_IntersectRect(&clip, &r, &clip)) return true;  // clipped away
    }
    const SDL_Rect dst{int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&dst, &clip, &shown)) return true;
    SDL_RenderFlush(sdl);  // draws still queued belong underneath
    const SDL_Color t = ToSdl(tint);
    if (!tex) {
      FillOver(static_cast<uint32_t*>(surface->pixels) + long(shown.y) * (surface->pitch / 4) + shown.x,
               surface->pitch / 4, shown.w, shown.h, BlendTint{t.r, t.g, t.b, t.a});
      return true;
    }
    Uint32 format = 0;
    int access = 0;
    if (SDL_QueryTexture(tex->Native(), &format, &access, nullptr, nullptr) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING)
      return false;  // a picture made another way (a downloaded one): SDL reads it
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex->Native(), nullptr, &pixels, &pitch) != 0 || !pixels) return false;
    BlendOver(static_cast<uint32_t*>(surface->pixels) + long(shown.y) * (surface->pitch / 4) + shown.x, surface->pitch / 4,
              static_cast<const uint32_t*>(pixels) + long(shown.y - dst.y) * (pitch / 4) + (shown.x - dst.x), pitch / 4,
              shown.w, shown.h, BlendTint{t.r, t.g, t.b, t.a});
    SDL_UnlockTexture(tex->Native());
    return true;
  }
  std::vector<Uint32> fillBlock;

  // Keeps the frame texture at the output size. Answers true when it was (re)made.
  bool EnsureFrame() {
    if (!window || frameFailed) return false;
    int w, h;
    OutputSize(w, h);
    if (w <= 0 || h <= 0 || (frame && frameW == w && frameH == h)) return false;
    SDL_Texture* t = nullptr;
    if (SDL_RenderTargetSupported(sdl))
      t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) {
      // Failing with no earlier texture is final: frameFailed stops further tries and drawing goes
      // to the back buffer. If an older texture exists, it stays in use at its old size and the
      // next call tries again.
      if (!frame) {
        frameFailed = true;
        LogOnce(std::string("[Render] drawing straight to the window; screenshots read the back buffer (") +
                SDL_GetError() + ")");
      }
      return false;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    if (frame) SDL_DestroyTexture(frame);
    frame = t;
    frameW = w;
    frameH = h;
    return true;
  }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateWindowed(const std::string& title, int w, int h, bool resizable,
                                                   std::string* error, bool vsync) {
  auto fail = [error](const std::string& why) -> std::unique_ptr<Renderer> {
    if (error) *error = why;
    return nullptr;
  };
  if (w <= 0 || h <= 0) return fail("bad window size " + std::to_string(w) + "x" + std::to_string(h));
  auto impl = std::make_unique<Impl>();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display: ") + SDL_GetError());
  // Set only after the init succeeded, so that the destructor's SDL_QuitSubSystem matches it. A
  // failure after this returns with impl still owned here, and its destructor undoes the steps
  // done so far.
  impl->videoInit = true;
  Uint32 flags = SDL_WINDOW_SHOWN | (resizable ? SDL_WINDOW_RESIZABLE : 0);
  impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!impl->window) return fail(std::string("no window: ") + SDL_GetError());
  Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  impl->sdl = SDL_CreateRenderer(impl->window, -1, rflags);
  if (!impl->sdl) impl->sdl = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl->sdl) return fail(std::string("no renderer for the window: ") + SDL_GetError());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(impl->sdl, &info);
  Log::Info(std::string("[Render] window ") + std::to_string(w) + "x" + std::to_string(h) + " on " +
            (info.name ? info.name : "?"));
  std::unique_ptr<Renderer> r(new Renderer(std::move(impl)));
  r->impl_->cache = std::make_unique<TextureCache>(*r);
  r->BeginFrame();
  return r;
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int w, int h) {
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
    Log::Error("[Render] bad offscreen size " + std::to_string(w) + "x" + std::to_string(h));
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // The software renderer draws straight into the surface, so no frame texture is needed and
  // ReadPixels reads from it. If the surface failed, sdl stays null and the next test covers both
  // cases.
  if (impl->surface) impl->sdl = SDL_CreateSoftwareRenderer(impl->surface);
  if (!impl->sdl) {
    Log::Error(std::string("[Render] no offscreen renderer (") + SDL_GetError() + ")");
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer(std::move(impl)));
  r->impl_->cache = std::make_unique<TextureCache>(*r);
  r->BeginFrame();
  return r;
}

int Renderer::Width() const {
  int w, h;
  impl_->OutputSize(w, h);
  return w;
}

int Renderer::Height() const {
  int w, h;
  impl_->OutputSize(w, h);
  return h;
}

bool Renderer::IsWindowed() const { return impl_->window != nullptr; }
SDL_Renderer* Renderer::Native() const { return impl_->sdl; }
SDL_Window* Renderer::NativeWindow() const { return impl_->window; }
TextureCache& Renderer::Textures() { return *impl_->cache; }
std::weak_ptr<void> Renderer::Lifetime() const { return impl_->lifetime; }

void Renderer::BeginFrame() {
  // Resizes are picked up here, before the target is bound, since EnsureFrame may destroy the
  // texture that was bound. A target or clip left over from the last frame is dropped.
  impl_->EnsureFrame();
  target_ = nullptr;
  SDL_SetRenderTarget(impl_->sdl, impl_->ScreenTarget());
  impl_->screenClips.clear();
  impl_->targetClips.clear();
  ApplyClip();
  blend_ = BlendMode::Normal;
}

void Renderer::Clear(Color c) {
  if (!target_ && impl_->EnsureFrame()) {
    SDL_SetRenderTarget(impl_->sdl, impl_->ScreenTarget());
    ApplyClip();
  }
  SDL_Color s = ToSdl(c);
  SDL_SetRenderDrawColor(impl_->sdl, s.r, s.g, s.b, s.a);
  if (!target_ && impl_->surface && impl_->FillSurface(s)) return;
  SDL_RenderClear(impl_->sdl);
}

void Renderer::Present() {
  if (impl_->frame) {
    // The window's back buffer becomes the target for the copy, without the clip that belongs to
    // the frame. Its content is undefined after a present, hence the clear. Afterwards the earlier
    // target and clip come back, so drawing can go on.
    SDL_SetRenderTarget(impl_->sdl, nullptr);
    SDL_RenderSetClipRect(impl_->sdl, nullptr);
    SDL_SetRenderDrawColor(impl_->sdl, 0, 0, 0, 255);
    SDL_RenderClear(impl_->sdl);
    SDL_RenderCopy(impl_->sdl, impl_->frame, nullptr, nullptr);
    SDL_RenderPresent(impl_->sdl);
    SDL_SetRenderTarget(impl_->sdl, target_ ? target_->Native() : impl_->frame);
    ApplyClip();
  } else {
    SDL_RenderPresent(impl_->sdl);
  }
  impl_->cache->EndFrame();
}

// ---------------------------------------------------------------------------------------------------
// Drawing

namespace {

Vertex LerpVertex(const Vertex& a, const Vertex& b, float t) {
  return {a.pos + (b.pos - a.pos) * t, Color::Lerp(a.color, b.color, t), a.uv + (b.uv - a.uv) * t};
}

// One triangle cut to the rectangle [x0, x1] x [y0, y1] (Sutherland-Hodgman), fanned out into `out`.
void ClipTriangle(const Vertex* tri, float x0, float y0, float x1, float y1, std::vector<Vertex>& out) {
  Vertex a[12], b[12];
  int n = 3;
  for (int i = 0; i < 3; ++i) a[i] = tri[i];
  // Inside of each edge: x >= x0, x <= x1, y >= y0, y <= y1.
  auto dist = [&](const Vertex& v, int edge) {
    switch (edge) {
      case 0: return v.pos.x - x0;
      case 1: return x1 - v.pos.x;
      case 2: return v.pos.y - y0;
      default: return y1 - v.pos.y;
    }
  };
  Vertex* in = a;
  Vertex* res = b;
  for (int edge = 0; edge < 4 && n > 0; ++edge) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const Vertex& p = in[i];
      const Vertex& q = in[(i + 1) % n];
      const float dp = dist(p, edge), dq = dist(q, edge);
      if (dp >= 0) res[m++] = p;
      if ((dp >= 0) != (dq >= 0)) res[m++] = LerpVertex(p, q, dp / (dp - dq));
    }
    n = m;
    std::swap(in, res);
  }
  // Cut points keep their texture coordinates within the original triangle's (rounding may push them
  // out, and the software blitter reads the texture there unchecked).
  float u0 = tri[0].uv.x, u1 = u0, v0 = tri[0].uv.y, v1 = v0;
  for (int i = 1; i < 3; ++i) {
    u0 = std::min(u0, tri[i].uv.x), u1 = std::max(u1, tri[i].uv.x);
    v0 = std::min(v0, tri[i].uv.y), v1 = std::max(v1, tri[i].uv.y);
  }
  for (int i = 0; i < n; ++i) in[i].uv = {std::clamp(in[i].uv.x, u0, u1), std::clamp(in[i].uv.y, v0, v1)};
  for (int i = 1; i + 1 < n; ++i) {
    const Vec2 e1 = in[i].pos - in[0].pos, e2 = in[i + 1].pos - in[0].pos;
    if (std::fabs(e1.x * e2.y - e1.y * e2.x) < 1.0f) continue;  // a sliver left on a cut edge
    out.push_back(in[0]);
    out.push_back(in[i]);
    out.push_back(in[i + 1]);
  }
}

// SDL's software rasterizer keeps a textured triangle's fixed-point area (eight times its pixel area)
// times the texel coordinates of its third corner in a 32-bit int. Past that range the products wrap
// and the texel lookups land outside the texture (a crash, or garbage). Half the range is kept as the
// bound: the rasterizer moves each corner to a whole pixel first.
constexpr double kRasterRange = double(1 << 30);

double RasterArea(const Vertex& a, const Vertex& b, const Vertex& c) {
  const double cross = double(b.pos.x - a.pos.x) * double(c.pos.y - a.pos.y) -
                       double(b.pos.y - a.pos.y) * double(c.pos.x - a.pos.x);
  return 4.0 * std::fabs(cross);
}

double TexelReach(const Vertex& v, float texW, float texH) {
  return std::max(std::fabs(double(v.uv.x) * texW), std::fabs(double(v.uv.y) * texH)) + 1.0;
}

// Whether the rasterizer takes this triangle as it stands, given which corner comes third.
bool RasterSafe(const Vertex& a, const Vertex& b, const Vertex& third, float texW, float texH) {
  const double area = RasterArea(a, b, third);
  return area < kRasterRange && area * TexelReach(third, texW, texH) < kRasterRange;
}

// One textured triangle into `out` as triangles the rasterizer keeps in range: the corner with the
// smallest texel coordinates goes third (a sprite's top-left texel is 0, 0), and what is still too big
// is halved across its longest edge.
void RasterPieces(const Vertex& a, const Vertex& b, const Vertex& c, float texW, float texH, std::vector<Vertex>& out,
                  int depth = 0) {
  const Vertex* t[3] = {&a, &b, &c};
  int low = 0;
  for (int k = 1; k < 3; ++k)
    if (TexelReach(*t[k], texW, texH) < TexelReach(*t[low], texW, texH)) low = k;
  const Vertex& p = *t[(low + 1) % 3];
  const Vertex& q = *t[(low + 2) % 3];
  const Vertex& r = *t[low];
  if (depth >= 40 || RasterSafe(p, q, r, texW, texH)) {
    out.push_back(p);
    out.push_back(q);
    out.push_back(r);
    return;
  }
  auto length2 = [](const Vertex& u, const Vertex& w) { return (w.pos - u.pos).SqrLength(); };
  const float pq = length2(p, q), qr = length2(q, r), rp = length2(r, p);
  if (pq >= qr && pq >= rp) {
    const Vertex m = LerpVertex(p, q, 0.5f);
    RasterPieces(p, m, r, texW, texH, out, depth + 1);
    RasterPieces(m, q, r, texW, texH, out, depth + 1);
  } else if (qr >= rp) {
    const Vertex m = LerpVertex(q, r, 0.5f);
    RasterPieces(q, m, p, texW, texH, out, depth + 1);
    RasterPieces(m, r, p, texW, texH, out, depth + 1);
  } else {
    const Vertex m = LerpVertex(r, p, 0.5f);
    RasterPieces(r, m, q, texW, texH, out, depth + 1);
    RasterPieces(m, p, q, texW, texH, out, depth + 1);
  }
}

// An upright quad of one colour, corners clockwise from the top-left, its picture upright too: SDL's
// software renderer draws that as a plain rectangle copy, not as triangles, so it needs no cutting
// however large. (Mirrored corners go to its triangles.)
bool DrawnAsRect(const Vertex* v, int n, const int* idx, int ni) {
  if (n != 4 || !idx || ni != 6 || !std::equal(idx, idx + 6, kQuadIdx)) return false;
  if (!(v[0].pos.x < v[2].pos.x && v[0].pos.y < v[2].pos.y)) return false;
  for (int i = 0; i < 4; ++i) {
    const Vertex& a = v[i];
    const Vertex& b = v[(i + 1) % 4];
    // Edges alternate horizontal and vertical, in the picture as on the screen.
    const bool horizontal = i % 2 == 0;
    if (horizontal ? a.pos.y != b.pos.y || a.uv.y != b.uv.y : a.pos.x != b.pos.x || a.uv.x != b.uv.x) return false;
    if (!(a.uv.x >= 0 && a.uv.x <= 1 && a.uv.y >= 0 && a.uv.y <= 1)) return false;
    const SDL_Color ca = ToSdl(a.color), c0 = ToSdl(v[0].color);
    if (ca.r != c0.r || ca.g != c0.g || ca.b != c0.b || ca.a != c0.a) return false;
  }
  return true;
}

}  // namespace

void Renderer::Submit(const Texture* tex, const Vertex* v, int n, const int* idx, int ni) {
  if (!v || n <= 0 || impl_->clipEmpty) return;
  if (idx) {
    ni -= ni % 3;
    if (ni <= 0) return;
    for (int i = 0; i < ni; ++i)
      if (idx[i] < 0 || idx[i] >= n) {
        impl_->LogOnce("[Render] triangles with an index out of range were skipped");
        return;
      }
  } else {
    n -= n % 3;
    if (n <= 0) return;
  }
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i].pos.x) || !std::isfinite(v[i].pos.y)) {
      impl_->LogOnce("[Render] triangles with a non-finite position were skipped");
      return;
    }
  SDL_Texture* t = nullptr;
  float texW = 0, texH = 0;
  if (tex) {
    t = tex->Native();
    if (!t) return;  // its renderer is gone
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    texW = float(w), texH = float(h);
  }
  const int count = idx ? ni : n;
  auto corner = [&](int k) -> const Vertex& { return v[idx ? idx[k] : k]; };

  // Triangles reaching far beyond the target are cut to it first: the software rasterizer works over a
  // triangle's whole bounding box, so a sprite a million pixels wide would take seconds and gigabytes.
  SDL_Rect view{0, 0, 0, 0};
  SDL_RenderGetViewport(impl_->sdl, &view);
  bool far = false;
  if (view.w > 0 && view.h > 0) {
    const float margin = float(std::max(view.w, view.h));
    const float x0 = -margin, y0 = -margin, x1 = float(view.w) + margin, y1 = float(view.h) + margin;
    for (int i = 0; i < n && !far; ++i) far = v[i].pos.x < x0 || v[i].pos.x > x1 || v[i].pos.y < y0 || v[i].pos.y > y1;
  }
  // Textured triangles the rasterizer cannot take as they stand are rearranged or halved.
  bool outOfRange = false;
  if (t && !far && !DrawnAsRect(v, n, idx, ni))
    for (int k = 0; k + 2 < count && !outOfRange; k += 3) {
      const Vertex &a = corner(k), &b = corner(k + 1), &c = corner(k + 2);
      outOfRange = !RasterSafe(a, b, c, texW, texH);
    }
  if (far || outOfRange) {
    auto& pieces = impl_->pieces;
    pieces.clear();
    auto keep = [&](const Vertex& a, const Vertex& b, const Vertex& c) {
      if (t) {
        RasterPieces(a, b, c, texW, texH, pieces);
      } else {
        pieces.push_back(a);
        pieces.push_back(b);
        pieces.push_back(c);
      }
    };
    for (int k = 0; k + 2 < count; k += 3) {
      const Vertex tri[3] = {corner(k), corner(k + 1), corner(k + 2)};
      if (!far) {
        keep(tri[0], tri[1], tri[2]);
        continue;
      }
      // Cut to the target itself, a pixel wider so that no edge pixel's centre is cut.
      auto& cut = impl_->cut;
      cut.clear();
      ClipTriangle(tri, -1, -1, float(view.w) + 1, float(view.h) + 1, cut);
      for (size_t i = 0; i + 2 < cut.size(); i += 3) keep(cut[i], cut[i + 1], cut[i + 2]);
    }
    if (pieces.empty()) return;
    v = pieces.data();
    n = int(pieces.size());
    idx = nullptr;
    ni = 0;
  }

  auto& out = impl_->sdlVerts;
  out.resize(size_t(n));
  for (int i = 0; i < n; ++i) {
    out[size_t(i)].position = {v[i].pos.x, v[i].pos.y};
    out[size_t(i)].color = ToSdl(v[i].color);
    out[size_t(i)].tex_coord = {v[i].uv.x, v[i].uv.y};
  }
  SDL_BlendMode mode = SdlBlend(blend_);
  if (!t && blend_ != BlendMode::Normal) {
    if (!impl_->white) {
      const uint32_t px[16] = {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu,
                               0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu,
                               0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu};
      impl_->white = SDL_CreateTexture(impl_->sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 4, 4);
      if (impl_->white) SDL_UpdateTexture(impl_->white, nullptr, px, 16);
    }
    t = impl_->white;
    // Spread the uvs over the bounding box: the software blitter mishandles triangles whose uvs coincide.
    float x0 = out[0].position.x, y0 = out[0].position.y, x1 = x0, y1 = y0;
    for (auto& sv : out) {
      x0 = std::min(x0, sv.position.x), x1 = std::max(x1, sv.position.x);
      y0 = std::min(y0, sv.position.y), y1 = std::max(y1, sv.position.y);
    }
    for (auto& sv : out)
      sv.tex_coord = {(sv.position.x - x0) / std::max(x1 - x0, 1e-3f), (sv.position.y - y0) / std::max(y1 - y0, 1e-3f)};
  }
  if (t)
    SDL_SetTextureBlendMode(t, mode);
  else
    SDL_SetRenderDrawBlendMode(impl_->sdl, mode);
  if (SDL_RenderGeometry(impl_->sdl, t, out.data(), n, idx, idx ? ni : 0) != 0)
    impl_->LogOnce(std::string("[Render] a draw failed (") + SDL_GetError() + ")");
}

void Renderer::DrawTriangles(const Texture* tex, const Vertex* v, int n, const int* idx, int ni) {
  Submit(tex, v, n, idx, ni);
}

void Renderer::DrawTexturedQuad(const Texture* tex, const Vec2 corners[4], const Vec2 uv[4], Color tint) {
  if (!corners) return;
  if (!uv) uv = kFullUv;
  if (impl_->clipEmpty) return;
  if (impl_->BlendUpright(tex, corners, uv, tint, blend_, target_ != nullptr)) return;
  Vertex q[4];
  for (int i = 0; i < 4; ++i) q[i] = {corners[i], tint, uv[i]};
  Submit(tex, q, 4, kQuadIdx, 6);
}

void Renderer::DrawTexture(const Texture* tex, Rect d, Color tint) {
  Vec2 c[4] = {{d.x, d.y}, {d.x + d.w, d.y}, {d.x + d.w, d.y + d.h}, {d.x, d.y + d.h}};
  DrawTexturedQuad(tex, c, kFullUv, tint);
}

void Renderer::DrawTextureRegion(const Texture* tex, Rect src, Rect dst, Color tint) {
  if (!tex || impl_->clipEmpty) return;
  SDL_Texture* t = tex->Native();
  if (!t || !(src.w > 0) || !(src.h > 0) || !(dst.w > 0) || !(dst.h > 0)) return;
  if (!std::isfinite(dst.x) || !std::isfinite(dst.y) || !std::isfinite(dst.w) || !std::isfinite(dst.h)) return;
  SDL_Rect s{int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.w)), int(std::lround(src.h))};
  if (s.x == 0 && s.y == 0 && s.w == tex->Width() && s.h == tex->Height()) {
    const Vec2 c[4] = {{dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}};
    if (impl_->BlendUpright(tex, c, kFullUv, tint, blend_, target_ != nullptr)) return;
  }
  SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  SDL_Color c = ToSdl(tint);
  SDL_SetTextureBlendMode(t, SdlBlend(blend_));
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  if (SDL_RenderCopyF(impl_->sdl, t, &s, &d) != 0)
    impl_->LogOnce(std::string("[Render] a copy failed (") + SDL_GetError() + ")");
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
}

bool Renderer::OutsideTarget(const Vec2 c[4]) const {
  const float w = float(target_ ? target_->Width() : Width()), h = float(target_ ? target_->Height() : Height());
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
  }
  return x1 < 0 || y1 < 0 || x0 > w || y0 > h;  // a NaN corner is not outside: drawn as before
}

void Renderer::FillQuad(const Vec2 corners[4], Color c) { DrawTexturedQuad(nullptr, corners, kFullUv, c); }

void Renderer::FillRect(Rect r, Color c) { DrawTexture(nullptr, r, c); }

void Renderer::FillCircle(Vec2 center, float radius, Color c, int segments) {
  if (!(radius > 0)) return;
  // One segment for about 6 pixels of outline: radius 50 gives ceil(314.2 / 6) = 53, while radius
  // 10 would give 11 and is raised to 12. A caller's own count is held to 3..1024.
  if (segments <= 0) segments = std::clamp(int(std::ceil(2 * kPi * radius / 6)), 12, 128);
  segments = std::clamp(segments, 3, 1024);
  auto& v = impl_->verts;
  auto& idx = impl_->idx;
  v.assign(1, Vertex{center, c, {0.5f, 0.5f}});
  idx.clear();
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * float(i) / float(segments);
    Vec2 d{std::cos(a), std::sin(a)};
    v.push_back({center + d * radius, c, {0.5f + d.x * 0.5f, 0.5f + d.y * 0.5f}});
    // A fan around vertex 0. The modulo makes the last triangle end at vertex 1, which closes the
    // circle without a duplicate rim point.
    idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % segments});
  }
  Submit(nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void Renderer::DrawPolyline(const Vec2* pts, int n, float widthPx, Color c, bool closed) {
  if (!pts || n < 2 || !(widthPx > 0)) return;
  // Repeated points have no direction: drop them.
  std::vector<Vec2> p;
  p.reserve(size_t(n));
  for (int i = 0; i < n; ++i)
    if (p.empty() || (pts[i] - p.back()).SqrLength() > 1e-8f) p.push_back(pts[i]);
  // A closed line that repeats its first point at the end would have a closing segment without a
  // direction.
  if (closed && p.size() > 2 && (p.front() - p.back()).SqrLength() <= 1e-8f) p.pop_back();
  if (p.size() < 2) return;
  if (p.size() < 3) closed = false;
  int m = int(p.size());
  float hw = widthPx / 2;
  auto& v = impl_->verts;
  auto& idx = impl_->idx;
  v.clear();
  idx.clear();
  auto perp = [](Vec2 d) { return Vec2{-d.y, d.x}; };
  for (int i = 0; i < m; ++i) {
    bool hasPrev = closed || i > 0, hasNext = closed || i < m - 1;
    // Direction into and out of the point, with the index wrapping for closed lines. An open end
    // has one neighbour, so it borrows the other direction and gets a square end.
    Vec2 dIn = hasPrev ? (p[size_t(i)] - p[size_t((i - 1 + m) % m)]).Normalized() : Vec2{};
    Vec2 dOut = hasNext ? (p[size_t((i + 1) % m)] - p[size_t(i)]).Normalized() : Vec2{};
    if (!hasPrev) dIn = dOut;
    if (!hasNext) dOut = dIn;
    Vec2 nIn = perp(dIn), nOut = perp(dOut);
    Vec2 miter = (nIn + nOut).Normalized();
    float cosHalf = Vec2::Dot(miter, nOut);
    if (miter.SqrLength() < 1e-6f) {  // a full turn back: square it off
      miter = nOut;
      cosHalf = 1;
    }
    // The offset runs along the miter, so it is lengthened to keep the full width on both sides:
    // at a right angle cosHalf is 0.707 and a half width of 5 becomes 7.07. The 0.25 floor caps
    // spikes at four half widths.
    float len = hw / std::max(cosHalf, 0.25f);
    v.push_back({p[size_t(i)] + miter * len, c, {}});
    v.push_back({p[size_t(i)] - miter * len, c, {}});
  }
  int segs = closed ? m : m - 1;
  for (int i = 0; i < segs; ++i) {
    // Point i owns vertices 2i and 2i + 1, one on each side, so neighbouring segments share them
    // and joints have no gap.
    int a = 2 * i, b = 2 * ((i + 1) % m);
    idx.insert(idx.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
  Submit(nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

// ---------------------------------------------------------------------------------------------------
// UI image kinds

void Renderer::DrawSliced(const Texture* tex, float texBorder, float pxBorder, const Vec2 corners[4], Color tint) {
  DrawSliced(tex, SliceBorders::All(texBorder), SliceBorders::All(pxBorder), corners, tint);
}

void Renderer::DrawSliced(const Texture* tex, SliceBorders tb, SliceBorders pb, const Vec2 corners[4], Color tint) {
  if (!corners) return;
  float w = Vec2::Distance(corners[0], corners[1]), h = Vec2::Distance(corners[0], corners[3]);
  if (!(w > 0) || !(h > 0)) return;
  float tw = tex ? float(tex->Width()) : 1, th = tex ? float(tex->Height()) : 1;
  // Both borders of an axis shrink together when they do not fit.
  auto fit = [](float& a, float& b, float room) {
    a = std::max(0.0f, std::isfinite(a) ? a : 0.0f);
    b = std::max(0.0f, std::isfinite(b) ? b : 0.0f);
    if (a + b > room) {
      float k = room / (a + b);
      a *= k;
      b *= k;
    }
  };
  fit(pb.left, pb.right, w);
  fit(pb.top, pb.bottom, h);
  fit(tb.left, tb.right, tw);
  fit(tb.top, tb.bottom, th);
  float s[4] = {0, pb.left / w, 1 - pb.right / w, 1};
  float t[4] = {0, pb.top / h, 1 - pb.bottom / h, 1};
  float u[4] = {0, tb.left / tw, 1 - tb.right / tw, 1};
  float vv[4] = {0, tb.top / th, 1 - tb.bottom / th, 1};
  Vertex grid[16];
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) grid[j * 4 + i] = {QuadPoint(corners, s[i], t[j]), tint, {u[i], vv[j]}};
  // An upright quad is drawn as nine rectangles, and a renderer may place each at whole pixels on its
  // own: rounding down both the place and the size leaves a one-pixel gap between pieces at fractional
  // scales. Snapping the shared grid lines to whole pixels makes the pieces meet exactly.
  auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
  if (same(corners[0].y, corners[1].y) && same(corners[3].y, corners[2].y) && same(corners[0].x, corners[3].x) &&
      same(corners[1].x, corners[2].x)) {
    for (int k = 0; k < 16; ++k) grid[k].pos = {std::round(grid[k].pos.x), std::round(grid[k].pos.y)};
  }
  int idx[54];
  int k = 0;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      int a = j * 4 + i;
      for (int e : {a, a + 1, a + 5, a, a + 5, a + 4}) idx[k++] = e;
    }
  Submit(tex, grid, 16, idx, 54);
}

void Renderer::DrawFilled(const Texture* tex, const Vec2 corners[4], Color tint, float amount, FillOrigin origin) {
  if (!corners || !(amount > 0)) return;
  amount = std::min(amount, 1.0f);
  float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
  switch (origin) {
    case FillOrigin::Left: s1 = amount; break;
    case FillOrigin::Right: s0 = 1 - amount; break;
    case FillOrigin::Top: t1 = amount; break;
    case FillOrigin::Bottom: t0 = 1 - amount; break;
  }
  // Position and uv use the same fractions, so the image is cropped and not squeezed: 0.25 from
  // Bottom sets t0 to 0.75 and shows the lowest quarter.
  Vec2 c[4] = {QuadPoint(corners, s0, t0), QuadPoint(corners, s1, t0), QuadPoint(corners, s1, t1),
               QuadPoint(corners, s0, t1)};
  Vec2 uv[4] = {{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}};
  DrawTexturedQuad(tex, c, uv, tint);
}

void Renderer::DrawRadialFill(const Texture* tex, const Vec2 corners[4], Color tint, float amount, bool clockwise) {
  if (!corners || !(amount > 0)) return;
  if (amount >= 1) {
    DrawTexturedQuad(tex, corners, kFullUv, tint);
    return;
  }
  // In quad space (s right, t down) the sweep starts at the top centre. Corners in sweep order and the
  // angle (from the start) at which the sweep passes them.
  const float sx = clockwise ? 1.0f : -1.0f;
  Vec2 square[4] = {{0.5f + 0.5f * sx, 0}, {0.5f + 0.5f * sx, 1}, {0.5f - 0.5f * sx, 1}, {0.5f - 0.5f * sx, 0}};
  const float cornerTurn[4] = {0.125f, 0.375f, 0.625f, 0.875f};
  std::vector<Vec2> poly = {{0.5f, 0.5f}, {0.5f, 0}};
  for (int i = 0; i < 4; ++i)
    if (cornerTurn[i] < amount) poly.push_back(square[i]);
  // The end point is where the ray at the final angle meets the square. Clockwise 0.3 has passed
  // only the corner at 0.125; the angle is 108 degrees, d is (0.951, 0.309), reach is 0.526, and
  // the ray ends at (1, 0.66).
  float a = amount * 2 * kPi;
  Vec2 d{sx * std::sin(a), -std::cos(a)};
  float reach = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
  poly.push_back(Vec2{0.5f, 0.5f} + d * reach);

  auto& v = impl_->verts;
  auto& idx = impl_->idx;
  v.clear();
  idx.clear();
  // The point doubles as its uv, which keeps the image in place while the sweep uncovers it. The
  // triangles then fan out from the centre in sweep order.
  for (Vec2 q : poly) v.push_back({QuadPoint(corners, q.x, q.y), tint, q});
  for (int i = 1; i + 1 < int(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  Submit(tex, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

Rect Renderer::DrawText(FontStyle style, int pixelSize, const std::string& utf8, Color color, Rect box, HAlign h,
                        VAlign va, bool wrap, int outlinePx, Color outline) {
  // 0 turns wrapping off, so a wrapped box narrower than one pixel is raised to 1.
  int wrapPx = wrap ? std::max(1, int(box.w)) : 0;
  const Texture* tex = Textures().Text(style, pixelSize, utf8, color, wrapPx, outlinePx, outline, h);
  if (!tex) return {};
  float w = float(tex->Width()), ht = float(tex->Height());
  float x = box.x, y = box.y;
  if (h == HAlign::Center) x += (box.w - w) / 2;
  if (h == HAlign::Right) x += box.w - w;
  if (va == VAlign::Middle) y += (box.h - ht) / 2;
  if (va == VAlign::Bottom) y += box.h - ht;
  // Whole pixels keep glyphs crisp.
  Rect dst{std::round(x), std::round(y), w, ht};
  DrawTexture(tex, dst);
  return dst;
}

// ---------------------------------------------------------------------------------------------------
// Clips and targets

void Renderer::ApplyClip() {
  // Must run after a change of target or clip stack: it brings both clipEmpty and SDL's clip
  // rectangle in line with the stack of the bound target.
  auto& clips = target_ ? impl_->targetClips : impl_->screenClips;
  impl_->clipEmpty = !clips.empty() && (clips.back().w <= 0 || clips.back().h <= 0);
  if (clips.empty())
    SDL_RenderSetClipRect(impl_->sdl, nullptr);
  else if (!impl_->clipEmpty)
    SDL_RenderSetClipRect(impl_->sdl, &clips.back());
}

void Renderer::PushClip(Rect r) {
  auto& clips = target_ ? impl_->targetClips : impl_->screenClips;
  auto edge = [](float v) { return int(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, -1e7f, 1e7f))); };
  // Edges are rounded, not widths, so neighbouring clips meet exactly: x 10.4 with width 5.2
  // covers 10 to 16, and the next one, from 15.6, starts at 16. The clamp keeps the values and
  // their differences within int.
  int x0 = edge(r.x), y0 = edge(r.y), x1 = edge(r.x + r.w), y1 = edge(r.y + r.h);
  SDL_Rect c{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  // A nested clip can only shrink. Disjoint ones end with size 0, which ApplyClip turns into
  // clipEmpty; they are pushed all the same so that PopClip stays paired.
  if (!clips.empty()) {
    const SDL_Rect& o = clips.back();
    int ix0 = std::max(c.x, o.x), iy0 = std::max(c.y, o.y);
    int ix1 = std::min(c.x + c.w, o.x + o.w), iy1 = std::min(c.y + c.h, o.y + o.h);
    c = {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
  }
  clips.push_back(c);
  ApplyClip();
}

void Renderer::PopClip() {
  auto& clips = target_ ? impl_->targetClips : impl_->screenClips;
  if (clips.empty()) {
    impl_->LogOnce("[Render] PopClip without a PushClip was ignored");
    return;
  }
  clips.pop_back();
  ApplyClip();
}

std::unique_ptr<Texture> Renderer::CreateTarget(int w, int h) {
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
    impl_->LogOnce("[Render] bad render target size " + std::to_string(w) + "x" + std::to_string(h));
    return nullptr;
  }
  SDL_Texture* t = SDL_CreateTexture(impl_->sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) {
    impl_->LogOnce(std::string("[Render] no render target (") + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Start transparent, then give the current target back.
  SDL_SetRenderTarget(impl_->sdl, t);
  SDL_SetRenderDrawColor(impl_->sdl, 0, 0, 0, 0);
  SDL_RenderClear(impl_->sdl);
  SDL_SetRenderTarget(impl_->sdl, target_ ? target_->Native() : impl_->ScreenTarget());
  ApplyClip();
  return std::unique_ptr<Texture>(new Texture(t, w, h, true, impl_->lifetime));
}

void Renderer::SetTarget(Texture* target) {
  if (target && (!target->IsTarget() || !target->Native())) {
    impl_->LogOnce("[Render] SetTarget on a texture that is not a live render target was ignored");
    return;
  }
  if (target == target_) return;
  target_ = target;
  // Target clips last for one binding, while the screen's stack is kept and takes effect again on
  // return to a null target.
  impl_->targetClips.clear();
  SDL_SetRenderTarget(impl_->sdl, target ? target->Native() : impl_->ScreenTarget());
  ApplyClip();
}

// ---------------------------------------------------------------------------------------------------
// Reading back

std::vector<uint8_t> Renderer::ReadPixels() {
  int w = 0, h = 0;
  // The frame's own size is used, not the output's: the window may have been resized since the
  // frame was made, and the pixels come from the frame.
  if (impl_->frame) {
    w = impl_->frameW;
    h = impl_->frameH;
  } else {
    impl_->OutputSize(w, h);
  }
  if (w <= 0 || h <= 0) return {};
  if (target_) SDL_SetRenderTarget(impl_->sdl, impl_->ScreenTarget());
  std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
  // The viewport is the whole screen target, so a null rect reads all of it.
  int rc = SDL_RenderReadPixels(impl_->sdl, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
  if (target_) {
    SDL_SetRenderTarget(impl_->sdl, target_->Native());
    ApplyClip();
  }
  if (rc != 0) {
    impl_->LogOnce(std::string("[Render] could not read the screen back (") + SDL_GetError() + ")");
    return {};
  }
  return px;
}

bool Renderer::SnapshotScreen(Rect pixels, Texture* into) {
  if (!into || !into->IsTarget() || !into->Native()) {
    impl_->LogOnce("[Render] a screen snapshot needs a live render target");
    return false;
  }
  int sw = impl_->frame ? impl_->frameW : Width(), sh = impl_->frame ? impl_->frameH : Height();
  auto edge = [](float v, int hi) { return std::clamp(int(std::lround(std::isfinite(v) ? v : 0.0f)), 0, hi); };
  int x0 = edge(pixels.x, sw), y0 = edge(pixels.y, sh), x1 = edge(pixels.x + pixels.w, sw),
      y1 = edge(pixels.y + pixels.h, sh);
  // The area is cropped to the destination, not scaled. Edges were clamped first, so a box from
  // -10 to 40 becomes 0 to 40, and screen pixel 0 lands at the target's left edge.
  int w = std::min(x1 - x0, into->Width()), h = std::min(y1 - y0, into->Height());
  if (w <= 0 || h <= 0) return false;
  SDL_Rect src{x0, y0, w, h}, dst{0, 0, w, h};
  SDL_Texture* back = target_ ? target_->Native() : impl_->ScreenTarget();
  bool ok = false;
  if (impl_->frame) {
    // The frame is a texture: copy it on the renderer, no read-back.
    SDL_SetRenderTarget(impl_->sdl, into->Native());
    SDL_RenderSetClipRect(impl_->sdl, nullptr);
    SDL_SetTextureBlendMode(impl_->frame, SDL_BLENDMODE_NONE);
    ok = SDL_RenderCopy(impl_->sdl, impl_->frame, &src, &dst) == 0;
  } else {
    if (target_) SDL_SetRenderTarget(impl_->sdl, impl_->ScreenTarget());
    // Read straight into the target's own pixel format: SDL_UpdateTexture does not convert.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(into->Native(), &format, nullptr, nullptr, nullptr);
    int bpp = 0;
    Uint32 rm = 0, gm = 0, bm = 0, am = 0;
    SDL_PixelFormatEnumToMasks(format, &bpp, &rm, &gm, &bm, &am);
    if (bpp != 32) format = SDL_PIXELFORMAT_ARGB8888, am = 0xff000000u;
    auto& px = impl_->snapshot;
    px.resize(size_t(w) * size_t(h));
    ok = SDL_RenderReadPixels(impl_->sdl, &src, format, px.data(), w * 4) == 0;
    if (ok) {
      // Forces the pixels opaque, whatever alpha the read-back delivered.
      for (uint32_t& p : px) p |= am;
      ok = SDL_UpdateTexture(into->Native(), &dst, px.data(), w * 4) == 0;
    }
  }
  SDL_SetRenderTarget(impl_->sdl, back);
  ApplyClip();
  if (!ok) impl_->LogOnce(std::string("[Render] could not copy the screen (") + SDL_GetError() + ")");
  return ok;
}

bool Renderer::Screenshot(const std::string& pngPath) {
  std::vector<uint8_t> px = ReadPixels();
  if (px.empty()) return false;
  int w = impl_->frame ? impl_->frameW : Width(), h = impl_->frame ? impl_->frameH : Height();
  // The surface only borrows px, so the vector has to outlive it. Width and height follow the same
  // choice as in ReadPixels, or the rows would not match the buffer.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error(std::string("[Render] screenshot not written (") + SDL_GetError() + ")");
    return false;
  }
  bool ok = IMG_SavePNG(s, pngPath.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) Log::Error("[Render] screenshot not written to " + pngPath + " (" + IMG_GetError() + ")");
  return ok;
}

}  // namespace engine
