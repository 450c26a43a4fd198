// The renderer back ends of the drawing layer: SDL_Renderer on a window, and the null back end
// of the headless drivers (and of the closed layer).
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "core/Log.h"
#include "platform/GraphicsBackend.h"

namespace kv {

namespace {

int DriverIndex(const char* name) {
  int n = SDL_GetNumRenderDrivers();
  for (int i = 0; i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

class TSdlBackend : public TRenderBackend {
 public:
  TSdlBackend(SDL_Renderer* r, uint32_t generation_) : TRenderBackend(generation_), renderer(r) {}
  // The renderer frees every texture it made; frames notice by the generation.
  ~TSdlBackend() override { SDL_DestroyRenderer(renderer); }

  const char* Name() override {
    return SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "null";
  }
  SDL_Renderer* Sdl() override { return renderer; }
  int OutputWidth() override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
  }
  int OutputHeight() override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
  }
  void SetClip(const SDL_Rect* rect) override { SDL_RenderSetClipRect(renderer, rect); }
  void Clear(Uint8 r, Uint8 g, Uint8 b) override {
    SDL_SetRenderDrawColor(renderer, r, g, b, 255);
    SDL_RenderClear(renderer);
  }
  SDL_Texture* MakeTexture(const TPixmap& pm, bool cut, int flags) override {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                       pm.width, pm.height);
    if (!t) return nullptr;
    if (!cut) {
      SDL_UpdateTexture(t, nullptr, pm.pixels.data(), pm.Pitch());
    } else {
      // Blend mode 1 shows texels of alpha >= 128 solid and nothing else.
      std::vector<uint8_t> px(pm.pixels);
      for (size_t i = 3; i < px.size(); i += 4) px[i] = px[i] >= 128 ? 255 : 0;
      SDL_UpdateTexture(t, nullptr, px.data(), pm.Pitch());
    }
    SDL_SetTextureScaleMode(t, (flags & FILTEREDIMAGE) ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
  }
  void DestroyTexture(SDL_Texture* texture) override { SDL_DestroyTexture(texture); }
  void CopyTexture(SDL_Texture* t, SDL_BlendMode blend, SDL_Color mod, const SDL_FRect& dst, double angle,
                   const SDL_FPoint& centre, SDL_RendererFlip flip) override {
    SDL_SetTextureBlendMode(t, blend);
    SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(t, mod.a);
    SDL_RenderCopyExF(renderer, t, nullptr, &dst, angle, &centre, flip);
  }
  void Geometry(const SDL_Vertex* v, int n, const int* idx, int nidx, SDL_BlendMode blend) override {
    SDL_SetRenderDrawBlendMode(renderer, blend);
    SDL_RenderGeometry(renderer, nullptr, v, n, idx, nidx);
  }
  void Line(SDL_FPoint a, SDL_FPoint b, SDL_Color c, SDL_BlendMode blend) override {
    SDL_SetRenderDrawBlendMode(renderer, blend);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLineF(renderer, a.x, a.y, b.x, b.y);
  }
  void ReadPixels(const SDL_Rect& rect, void* dst, int pitch) override {
    SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ABGR8888, dst, pitch);
  }
  void Present() override { SDL_RenderPresent(renderer); }

 protected:
  SDL_Renderer* renderer;

 private:
  SDL_RendererInfo info{};
};

// The software renderer on a window draws straight into the window's surface, and a menu's
// frames are mostly the frame before: the same background, panels and buttons, with only a
// pulsing focus frame, a ticker or the pointer on top. So every draw of a frame is written down
// as it comes. While a frame repeats the last one draw for draw, nothing is drawn; once it
// differs, the picture is taken up again from a copy of the surface kept where the last frame
// first differed from the one before it, and only the draws after that point are made. A frame
// that repeats the last one whole is not drawn at all. The pixels are those a full redraw gives:
// a copy is only kept after a draw that covers the whole output opaquely, so it does not depend
// on what the surface held before, and the draws after it run exactly as they would have.
class TSoftwareWindowBackend final : public TSdlBackend {
 public:
  TSoftwareWindowBackend(SDL_Window* w, SDL_Renderer* r, uint32_t generation_)
      : TSdlBackend(r, generation_), window(w) {}

  void SetClip(const SDL_Rect* rect) override {
    clipset = rect != nullptr;
    clip = rect ? *rect : SDL_Rect{};
  }
  void Clear(Uint8 r, Uint8 g, Uint8 b) override {
    TDraw d{};
    d.kind = kClear;
    d.colour = SDL_Color{r, g, b, 255};
    Add(d);
  }
  SDL_Texture* MakeTexture(const TPixmap& pm, bool cut, int flags) override {
    SDL_Texture* t = TSdlBackend::MakeTexture(pm, cut, flags);
    if (!t) return nullptr;
    bool opaque = true;
    if (pm.HasAlpha())
      for (size_t i = 3; i < pm.pixels.size() && opaque; i += 4)
        opaque = pm.pixels[i] == 255 || (cut && pm.pixels[i] >= 128);
    textures[t] = TTextureInfo{++textureserial, opaque};
    return t;
  }
  void DestroyTexture(SDL_Texture* texture) override {
    // A draw waiting to be made may still need it.
    if (!now.empty()) Catch(now.size());
    textures.erase(texture);
    TSdlBackend::DestroyTexture(texture);
  }
  void CopyTexture(SDL_Texture* t, SDL_BlendMode blend, SDL_Color mod, const SDL_FRect& dst, double angle,
                   const SDL_FPoint& centre, SDL_RendererFlip flip) override {
    TDraw d{};
    d.kind = kCopy;
    d.texture = t;
    auto it = textures.find(t);
    d.serial = it != textures.end() ? it->second.serial : 0;
    d.blend = blend;
    d.colour = mod;
    d.dst = dst;
    d.angle = angle;
    d.centre = centre;
    d.flip = flip;
    d.covers = it != textures.end() && angle == 0 &&
               (blend == SDL_BLENDMODE_NONE || (blend == SDL_BLENDMODE_BLEND && mod.a == 255 && it->second.opaque)) &&
               Covers(dst);
    Add(d);
  }
  void Geometry(const SDL_Vertex* v, int n, const int* idx, int nidx, SDL_BlendMode blend) override {
    if (n > 4 || nidx > 6) {
      // Larger shapes are not written down: drawn at once, and this frame is not kept.
      Catch(now.size());
      matching = false;
      untracked = true;
      ApplyClip();
      TSdlBackend::Geometry(v, n, idx, nidx, blend);
      return;
    }
    TDraw d{};
    d.kind = kGeometry;
    d.blend = blend;
    d.n = n;
    d.nidx = nidx;
    std::copy(v, v + n, d.v);
    std::copy(idx, idx + nidx, d.idx);
    Add(d);
  }
  void Line(SDL_FPoint a, SDL_FPoint b, SDL_Color c, SDL_BlendMode blend) override {
    TDraw d{};
    d.kind = kLine;
    d.a = a;
    d.b = b;
    d.colour = c;
    d.blend = blend;
    Add(d);
  }
  void ReadPixels(const SDL_Rect& rect, void* dst, int pitch) override {
    // Before this frame's first draw the surface holds the last frame, as it would anyway.
    if (!now.empty()) Catch(now.size());
    ApplyClip();
    TSdlBackend::ReadPixels(rect, dst, pitch);
  }
  void Present() override {
    if (deferring && matching && now.size() == last.size() && SurfaceAsPresented()) {
      // The last frame again: the surface holds it already.
      deferring = false;
    } else {
      Catch(now.size());
      // Drawn as they came, and every one a repeat of the last frame's: kept here for the next.
      if (matching && !untracked && kept != now.size()) Keep(now.size());
    }
    if (untracked) {
      last.clear();
      kept = 0;
    } else {
      std::swap(now, last);
    }
    now.clear();
    untracked = false;
    matching = true;
    TSdlBackend::Present();
    presented = Surface();
    deferring = kept > 0 && presented && presented->w == copyw && presented->h == copyh &&
                presented->pitch == copypitch;
  }
  void ForgetFrame() override {
    Catch(now.size());
    last.clear();
    kept = 0;
    matching = false;
  }

 private:
  enum : int { kCopy = 1, kGeometry, kLine, kClear };
  struct TDraw {
    int kind;
    bool clipset;
    SDL_Rect clip;
    SDL_Texture* texture;
    uint64_t serial;
    SDL_BlendMode blend;
    SDL_Color colour;
    SDL_FRect dst;
    double angle;
    SDL_FPoint centre;
    SDL_RendererFlip flip;
    SDL_FPoint a, b;
    int n, nidx;
    SDL_Vertex v[4];
    int idx[6];
    bool covers;  // paints every pixel of the output without reading it

    bool operator==(const TDraw& o) const {
      if (kind != o.kind || clipset != o.clipset || blend != o.blend || !SameColour(colour, o.colour)) return false;
      if (clipset && !SDL_RectEquals(&clip, &o.clip)) return false;
      switch (kind) {
        case kCopy:
          return serial == o.serial && texture == o.texture && SamePoint(dst.x, dst.y, o.dst.x, o.dst.y) &&
                 SamePoint(dst.w, dst.h, o.dst.w, o.dst.h) && angle == o.angle &&
                 SamePoint(centre.x, centre.y, o.centre.x, o.centre.y) && flip == o.flip;
        case kGeometry:
          if (n != o.n || nidx != o.nidx) return false;
          for (int i = 0; i < n; ++i)
            if (!SamePoint(v[i].position.x, v[i].position.y, o.v[i].position.x, o.v[i].position.y) ||
                !SameColour(v[i].color, o.v[i].color) ||
                !SamePoint(v[i].tex_coord.x, v[i].tex_coord.y, o.v[i].tex_coord.x, o.v[i].tex_coord.y))
              return false;
          return std::equal(idx, idx + nidx, o.idx);
        case kLine:
          return SamePoint(a.x, a.y, o.a.x, o.a.y) && SamePoint(b.x, b.y, o.b.x, o.b.y);
        default:
          return true;
      }
    }
    static bool SameColour(SDL_Color p, SDL_Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }
    static bool SamePoint(float x, float y, float x2, float y2) { return x == x2 && y == y2; }
  };
  struct TTextureInfo {
    uint64_t serial;  // never reused, unlike the address of a texture made after one is freed
    bool opaque;
  };

  bool Covers(const SDL_FRect& r) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (clipset && (clip.x > 0 || clip.y > 0 || clip.x + clip.w < w || clip.y + clip.h < h)) return false;
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= (float)w && r.y + r.h >= (float)h;
  }

  void Add(TDraw& d) {
    d.clipset = clipset;
    d.clip = clipset ? clip : SDL_Rect{};
    // The drawing layer takes the clip away before it clears.
    if (d.kind == kClear) d.covers = !clipset;
    const size_t i = now.size();
    now.push_back(d);
    if (matching) {
      if (i < last.size() && now[i] == last[i]) {
        if (deferring) return;  // as last time: not drawn yet
      } else {
        matching = false;
        if (deferring) {
          Catch(i);
        } else if (i != kept) {
          // Drawn as they came: the surface holds the repeated draws now.
          Keep(i);
        }
      }
    }
    Draw(now.back());
  }

  // Brings the surface up to the first upto draws of this frame (each a repeat of the last
  // frame's), from the kept copy where it can; from here on the draws are made as they come.
  void Catch(size_t upto) {
    if (!deferring) return;
    deferring = false;
    size_t from = 0;
    const bool restored = kept > 0 && upto >= kept && Restore();
    if (restored) from = kept;
    for (size_t i = from; i < upto; ++i) Draw(now[i]);
    if (!restored || upto != kept) Keep(upto);
  }

  // The surface after the first count draws of this frame, when they hold one that covers it.
  void Keep(size_t count) {
    kept = 0;
    bool covered = false;
    for (size_t i = 0; i < count && !covered; ++i) covered = now[i].covers;
    if (!covered) return;
    SDL_Surface* s = Surface();
    if (!s) return;
    copy.resize((size_t)s->pitch * (size_t)s->h);
    std::memcpy(copy.data(), s->pixels, copy.size());
    copyw = s->w;
    copyh = s->h;
    copypitch = s->pitch;
    kept = count;
  }

  bool Restore() {
    SDL_Surface* s = Surface();
    if (!s || s->w != copyw || s->h != copyh || s->pitch != copypitch) return false;
    std::memcpy(s->pixels, copy.data(), copy.size());
    return true;
  }

  bool SurfaceAsPresented() {
    SDL_Surface* s = Surface();
    return s && s == presented && s->w == copyw && s->h == copyh && s->pitch == copypitch;
  }

  // The window's surface, which this renderer draws into, once every draw has reached it.
  SDL_Surface* Surface() {
    SDL_RenderFlush(renderer);
    SDL_Surface* s = SDL_GetWindowSurface(window);
    return s && s->pixels && !SDL_MUSTLOCK(s) ? s : nullptr;
  }

  void ApplyClip() { SDL_RenderSetClipRect(renderer, clipset ? &clip : nullptr); }

  void Draw(const TDraw& d) {
    SDL_RenderSetClipRect(renderer, d.clipset ? &d.clip : nullptr);
    switch (d.kind) {
      case kCopy:
        TSdlBackend::CopyTexture(d.texture, d.blend, d.colour, d.dst, d.angle, d.centre, d.flip);
        break;
      case kGeometry:
        TSdlBackend::Geometry(d.v, d.n, d.idx, d.nidx, d.blend);
        break;
      case kLine:
        TSdlBackend::Line(d.a, d.b, d.colour, d.blend);
        break;
      case kClear:
        TSdlBackend::Clear(d.colour.r, d.colour.g, d.colour.b);
        break;
    }
  }

  SDL_Window* window;
  std::unordered_map<SDL_Texture*, TTextureInfo> textures;
  uint64_t textureserial = 0;
  bool clipset = false;
  SDL_Rect clip{};
  std::vector<TDraw> now, last;  // this frame's draws and the last frame's
  bool matching = true;          // every draw of this frame so far repeats the last frame's
  bool deferring = false;        // ... and none of them is drawn yet
  bool untracked = false;        // a draw was made that is not written down
  size_t kept = 0;               // the copy holds the surface after this many draws (0: none)
  std::vector<uint8_t> copy;
  int copyw = 0, copyh = 0, copypitch = 0;
  SDL_Surface* presented = nullptr;  // the surface the last frame was shown from
};


class TNullBackend final : public TRenderBackend {
 public:
  TNullBackend(int w, int h, uint32_t generation_) : TRenderBackend(generation_), width(w), height(h) {}
  const char* Name() override { return "null"; }
  int OutputWidth() override { return width; }
  int OutputHeight() override { return height; }

 private:
  int width, height;
};

}  // namespace

std::unique_ptr<TRenderBackend> OpenSdlBackend(SDL_Window* window, bool opengl, uint32_t generation) {
  if (!window) return nullptr;
  const char* video = SDL_GetCurrentVideoDriver();
  const bool headless = video && (std::strcmp(video, "offscreen") == 0 || std::strcmp(video, "dummy") == 0);
  int index = headless ? DriverIndex("software") : opengl ? DriverIndex("opengl") : -1;
  SDL_Renderer* r = SDL_CreateRenderer(window, index, 0);
  if (!r && index != -1) r = SDL_CreateRenderer(window, -1, 0);
  if (!r) r = SDL_CreateRenderer(window, DriverIndex("software"), 0);
  if (!r) {
    WriteLog(S("ERROR! Renderer could not be created: ") + FromUtf8(SDL_GetError()));
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) == 0 && std::strcmp(info.name, "software") == 0)
    return std::make_unique<TSoftwareWindowBackend>(window, r, generation);
  return std::make_unique<TSdlBackend>(r, generation);
}

std::unique_ptr<TRenderBackend> OpenNullBackend(int width, int height, uint32_t generation) {
  return std::make_unique<TNullBackend>(std::max(0, width), std::max(0, height), generation);
}

}  // namespace kv
