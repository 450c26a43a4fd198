// The renderer back ends of the drawing layer: SDL_Renderer on a window, and the null back end
// of the headless drivers (and of the closed layer).
#include <algorithm>
#include <cstring>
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

class TSdlBackend final : public TRenderBackend {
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

 private:
  SDL_Renderer* renderer;
  SDL_RendererInfo info{};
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
  return std::make_unique<TSdlBackend>(r, generation);
}

std::unique_ptr<TRenderBackend> OpenNullBackend(int width, int height, uint32_t generation) {
  return std::make_unique<TNullBackend>(std::max(0, width), std::max(0, height), generation);
}

}  // namespace kv
