// The renderer back ends of the drawing layer: SDL_Renderer on a window, and the null back end
// of the headless drivers (and of the closed layer).
#include <algorithm>
#include <array>
#include <climits>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numbers>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <list>
#include <unordered_map>
#include <vector>

#include "core/Log.h"
#include "platform/Div255.h"
#include "platform/GraphicsBackend.h"
#include "platform/NativePresent.h"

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

void CopyRow(const uint32_t* src, uint32_t* dst, int n, bool argb);

class TSdlBackend : public TRenderBackend {
 public:
  TSdlBackend(SDL_Renderer* r, uint32_t generation_, std::unique_ptr<native::TWindowPixels> pixels_ = nullptr)
      : TRenderBackend(generation_), pixels(std::move(pixels_)), renderer(r) {}
  // The renderer frees every texture it made; frames notice by the generation. The pixels it
  // drew into, if they are its own, go after it.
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
    return MakeTextureAs(pm, cut, flags, SDL_TEXTUREACCESS_STATIC);
  }
  // Whether a picture's texture keeps the window's channel order: asked for, and opaque, where
  // SDL's copies from either order make the same pixels (its blends of translucent texels round
  // differently).
  static bool InScreenOrder(const TPixmap& pm, int flags) {
    if (flags == AUTOIMAGEFLAGS || !(flags & SCREENORDERIMAGE) || !pm.HasAlpha()) return false;
    uint32_t all = 0xFFFFFFFFu;
    for (size_t i = 0; i + 4 <= pm.pixels.size(); i += 4) {
      uint32_t c;
      std::memcpy(&c, &pm.pixels[i], 4);
      all &= c;
    }
    return all >> 24 == 255;
  }
  SDL_Texture* MakeTextureAs(const TPixmap& pm, bool cut, int flags, int access) {
    const bool screenorder = InScreenOrder(pm, flags);
    SDL_Texture* t = SDL_CreateTexture(renderer, screenorder ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888,
                                       access, pm.width, pm.height);
    if (!t) return nullptr;
    void* texels = nullptr;
    int pitch = 0;
    if (screenorder && access == SDL_TEXTUREACCESS_STREAMING && SDL_LockTexture(t, nullptr, &texels, &pitch) == 0) {
      // Opaque, so a cut changes nothing: only the channels change places, straight into the
      // texture's own texels.
      for (int y = 0; y < pm.height; ++y)
        CopyRow(reinterpret_cast<const uint32_t*>(pm.PixelPtr(0, y)),
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(texels) + (size_t)y * (size_t)pitch), pm.width, true);
      SDL_UnlockTexture(t);
    } else if (screenorder) {
      const size_t n = (size_t)pm.width * (size_t)pm.height;
      std::unique_ptr<uint32_t[]> px(new uint32_t[n]);
      CopyRow(reinterpret_cast<const uint32_t*>(pm.pixels.data()), px.get(), (int)n, true);
      SDL_UpdateTexture(t, nullptr, px.get(), pm.width * 4);
    } else if (!cut) {
      SDL_UpdateTexture(t, nullptr, pm.pixels.data(), pm.Pitch());
    } else {
      std::vector<uint8_t> px(pm.pixels);
      // Blend mode 1 shows texels of alpha >= 128 solid and nothing else.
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
  // The window's pixels the renderer draws into, put to the window by the program itself
  // (nullptr: SDL's own window surface, or no window).
  std::unique_ptr<native::TWindowPixels> pixels;
  SDL_Renderer* renderer;

 private:
  SDL_RendererInfo info{};
};

// The sums of SDL's software blits from our ABGR8888 textures to a window surface of 32-bit
// pixels (A or unused) R G B, for the copies the software window makes itself.

// SDL's per-pixel alpha blit (no tint, no fade) works on the pixel in A R G B order, red and
// blue packed together; the pixel is untouched where the texel is clear and copied where it is
// opaque, which is most of a picture's pixels.
inline void BlendPixel(uint32_t sp, uint32_t& dst) {
  const uint32_t sa = sp >> 24;
  if (sa == 0) return;
  const uint32_t sw = (sp & 0xFF00FF00u) | (sp & 0xFFu) << 16 | (sp >> 16 & 0xFFu);
  if (sa == 255) {
    dst = sw;
    return;
  }
  const uint32_t dp = dst;
  const uint32_t rb = ((dp & 0xFF00FFu) + (((sw & 0xFF00FFu) - (dp & 0xFF00FFu)) * sa >> 8)) & 0xFF00FFu;
  const uint32_t g = ((dp & 0xFF00u) + (((sw & 0xFF00u) - (dp & 0xFF00u)) * sa >> 8)) & 0xFF00u;
  dst = rb | g | (sa + ((dp >> 24) * (sa ^ 0xFFu) >> 8)) << 24;
}

#if defined(__x86_64__) && defined(__GNUC__)
// Whether the rows below take eight pixels at a time (the processor has AVX2 and the wide way
// is not turned off, as the tests turn it to compare it with the narrow one). At file scope with
// the processor's capability it follows: both ways make the very same bytes, so no reset has
// anything to undo.
const bool kHasAvx2 = __builtin_cpu_supports("avx2");
bool wideblits = kHasAvx2;

// The channel swap of eight texels: R and B change places, G and A stay.
__attribute__((target("avx2"))) inline __m256i SwapAvx2(__m256i sp) {
  const __m256i order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15,
                                         2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
  return _mm256_shuffle_epi8(sp, order);
}

// Eight texels mixed by `mix` over the pixels under them, the clear ones leaving their pixels as
// they were and the opaque ones put down whole.
template <class Mix>
__attribute__((target("avx2"))) inline __m256i MixEightAvx2(__m256i sp, __m256i sw, __m256i dp, __m256i clear,
                                                             __m256i opaque, Mix mix) {
  const __m256i keep = _mm256_or_si256(_mm256_and_si256(clear, dp), _mm256_and_si256(opaque, sw));
  return _mm256_or_si256(keep, _mm256_andnot_si256(_mm256_or_si256(clear, opaque), mix(sp, sw, dp)));
}

// Eight texels at a time, as the blends go: a group all clear is passed over, one all opaque is
// copied whole, and any other is mixed by `mix` (given the texels, the same in the output's
// channel order and the pixels under them) with its clear and opaque texels then put back as
// they were; the row's last few too, as eight of which those past its end are left alone.
// Returns how many it went past: all of them.
template <class Mix>
__attribute__((target("avx2"))) inline int EightAtATimeAvx2(const uint32_t* src, uint32_t* dst, int n, Mix mix) {
  const __m256i alpha = _mm256_set1_epi32((int)0xFF000000u), zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i a = _mm256_and_si256(sp, alpha);
    const __m256i clear = _mm256_cmpeq_epi32(a, zero), opaque = _mm256_cmpeq_epi32(a, alpha);
    if (_mm256_movemask_epi8(clear) == -1) continue;
    const __m256i sw = SwapAvx2(sp);
    if (_mm256_movemask_epi8(opaque) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), sw);
      continue;
    }
    const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), MixEightAvx2(sp, sw, dp, clear, opaque, mix));
  }
  // The last few as eight whose lanes past the row's end are neither read nor written (a glyph's
  // rows and the narrow columns where a text's glyphs meet are mostly such few).
  if (i < n) {
    const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i sp = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), lanes);
    const __m256i a = _mm256_and_si256(sp, alpha);
    const __m256i clear = _mm256_cmpeq_epi32(a, zero), opaque = _mm256_cmpeq_epi32(a, alpha);
    if (_mm256_movemask_epi8(clear) == -1) return n;
    const __m256i sw = SwapAvx2(sp);
    const __m256i dp = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), lanes);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), lanes, MixEightAvx2(sp, sw, dp, clear, opaque, mix));
  }
  return n;
}

// BlendPixel's sums on eight texels in 32-bit lanes (the products wrap as its unsigned ones do).
struct TBlendMixAvx2 {
  __attribute__((target("avx2"))) __m256i operator()(__m256i sp, __m256i sw, __m256i dp) const {
    const __m256i rbmask = _mm256_set1_epi32(0xFF00FF), gmask = _mm256_set1_epi32(0xFF00), low = _mm256_set1_epi32(0xFF);
    const __m256i sa = _mm256_srli_epi32(sp, 24);
    const __m256i drb = _mm256_and_si256(dp, rbmask), dg = _mm256_and_si256(dp, gmask);
    const __m256i rb = _mm256_and_si256(
        _mm256_add_epi32(drb, _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(_mm256_and_si256(sw, rbmask), drb), sa), 8)),
        rbmask);
    const __m256i g = _mm256_and_si256(
        _mm256_add_epi32(dg, _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(_mm256_and_si256(sw, gmask), dg), sa), 8)),
        gmask);
    const __m256i da = _mm256_add_epi32(
        sa, _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(dp, 24), _mm256_xor_si256(sa, low)), 8));
    return _mm256_or_si256(_mm256_or_si256(rb, g), _mm256_slli_epi32(da, 24));
  }
};

// BlendRow's eight texels at a time; returns how many it went past.
__attribute__((target("avx2"))) int BlendAvx2(const uint32_t* src, uint32_t* dst, int n) {
  return EightAtATimeAvx2(src, dst, n, TBlendMixAvx2());
}

// CopyRow's eight texels at a time; returns how many it made.
__attribute__((target("avx2"))) int CopyAvx2(const uint32_t* src, uint32_t* dst, int n, uint32_t keep) {
  const __m256i k = _mm256_set1_epi32((int)keep);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_and_si256(SwapAvx2(sp), k));
  }
  return i;
}

// CopyRowAsIs's eight texels at a time; returns how many it made.
__attribute__((target("avx2"))) int MaskedCopyAvx2(const uint32_t* src, uint32_t* dst, int n, uint32_t keep) {
  const __m256i k = _mm256_set1_epi32((int)keep);
  int i = 0;
  for (; i + 8 <= n; i += 8)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), k));
  return i;
}
#endif

void BlendRow(const uint32_t* src, uint32_t* dst, int n) {
  int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
  if (wideblits) i = BlendAvx2(src, dst, n);
#endif
#if defined(__x86_64__)
  // Four texels at a time when they are all clear or all opaque.
  const __m128i alpha = _mm_set1_epi32((int)0xFF000000u), zero = _mm_setzero_si128();
  const __m128i lowbyte = _mm_set1_epi32(0xFF), ag = _mm_set1_epi32((int)0xFF00FF00u);
  for (; i + 4 <= n; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i a = _mm_and_si128(sp, alpha);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xFFFF) {
      const __m128i sw = _mm_or_si128(_mm_and_si128(sp, ag),
                                      _mm_or_si128(_mm_slli_epi32(_mm_and_si128(sp, lowbyte), 16),
                                                   _mm_and_si128(_mm_srli_epi32(sp, 16), lowbyte)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), sw);
      continue;
    }
    for (int k = 0; k < 4; ++k) BlendPixel(src[i + k], dst[i + k]);
  }
#endif
  for (; i < n; ++i) BlendPixel(src[i], dst[i]);
}

// SDL's solid blit without a tint or a fade: the channels moved to their places.
void CopyRow(const uint32_t* src, uint32_t* dst, int n, bool argb) {
  const uint32_t keep = argb ? 0xFFFFFFFFu : 0xFFFFFFu;
  int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
  if (wideblits) i = CopyAvx2(src, dst, n, keep);
#endif
#if defined(__x86_64__)
  const __m128i lowbyte = _mm_set1_epi32(0xFF), ag = _mm_set1_epi32((int)0xFF00FF00u), k = _mm_set1_epi32((int)keep);
  for (; i + 4 <= n; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i sw = _mm_or_si128(_mm_and_si128(sp, ag),
                                    _mm_or_si128(_mm_slli_epi32(_mm_and_si128(sp, lowbyte), 16),
                                                 _mm_and_si128(_mm_srli_epi32(sp, 16), lowbyte)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_and_si128(sw, k));
  }
#endif
  for (; i < n; ++i) {
    const uint32_t sp = src[i];
    dst[i] = ((sp & 0xFF00FF00u) | (sp & 0xFFu) << 16 | (sp >> 16 & 0xFFu)) & keep;
  }
}

// A row already in the output's channel order: copied as it is, keeping only the keep bits.
void CopyRowAsIs(const uint32_t* src, uint32_t* dst, int n, uint32_t keep) {
  if (keep == 0xFFFFFFFFu) {
    std::memcpy(dst, src, (size_t)n * sizeof *dst);
    return;
  }
  int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
  if (wideblits) i = MaskedCopyAvx2(src, dst, n, keep);
#endif
#if defined(__x86_64__)
  const __m128i k = _mm_set1_epi32((int)keep);
  for (; i + 4 <= n; i += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                     _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), k));
#endif
  for (; i < n; ++i) dst[i] = src[i] & keep;
}

#if defined(__x86_64__) && defined(__GNUC__)
// TexelsFromPalette's eight at a time; returns how many it made.
__attribute__((target("avx2"))) int TexelsFromPaletteAvx2(const uint8_t* index, const uint32_t* palette, uint32_t* dst,
                                                          int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i at = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(index + i)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        _mm256_i32gather_epi32(reinterpret_cast<const int*>(palette), at, 4));
  }
  return i;
}
#endif

// A paletted picture's texels, each its palette's entry.
void TexelsFromPalette(const uint8_t* index, const uint32_t* palette, uint32_t* dst, int n) {
  int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
  if (wideblits) i = TexelsFromPaletteAvx2(index, palette, dst, n);
#endif
  for (; i < n; ++i) dst[i] = palette[index[i]];
}

// SDL's generated blits with a tint, a fade or no blending: each channel times its modulation
// over 255, the colour times the alpha over 255 when blending, then the source plus the rest of
// the destination. Every product is at most 255 * 255, divided as Div255 divides.
#if defined(__x86_64__) && defined(__GNUC__)

// Two pixels per 128-bit half, as 16-bit lanes B G R A.
__attribute__((target("avx2"))) inline __m256i HalfAvx2(__m256i sp, __m256i dp, __m256i m, __m256i alphalanes,
                                                        __m256i keep, bool blend) {
  const __m256i c = Div255Words(_mm256_mullo_epi16(sp, m));
  if (!blend) return _mm256_and_si256(c, keep);
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, 0xFF), 0xFF);
  __m256i pre = Div255Words(_mm256_mullo_epi16(c, a));
  pre = _mm256_or_si256(_mm256_andnot_si256(alphalanes, pre), _mm256_and_si256(alphalanes, a));
  const __m256i out =
      _mm256_add_epi16(pre, Div255Words(_mm256_mullo_epi16(_mm256_sub_epi16(_mm256_set1_epi16(255), a), dp)));
  return _mm256_and_si256(out, keep);
}

// HalfAvx2 blending in black (a shadow): the colour times the alpha is nothing, so what is left
// is the destination times 255 minus the alpha over 255, and the alpha itself in its lane.
__attribute__((target("avx2"))) inline __m256i ShadeHalfAvx2(__m256i sp, __m256i dp, __m256i m, __m256i alphalanes,
                                                             __m256i keep) {
  const __m256i c = Div255Words(_mm256_mullo_epi16(sp, m));
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, 0xFF), 0xFF);
  const __m256i out = _mm256_add_epi16(_mm256_and_si256(alphalanes, a),
                                       Div255Words(_mm256_mullo_epi16(_mm256_sub_epi16(_mm256_set1_epi16(255), a), dp)));
  return _mm256_and_si256(out, keep);
}

// Eight texels (A B G R) tinted, faded and blended (or not) onto eight pixels.
__attribute__((target("avx2"))) inline __m256i ModulateEightAvx2(__m256i sp, __m256i dp, __m256i m, __m256i alphalanes,
                                                                 __m256i keep, bool blend, bool shade) {
  const __m256i zero = _mm256_setzero_si256();
  sp = SwapAvx2(sp);
  __m256i lo, hi;
  if (shade) {
    lo = ShadeHalfAvx2(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero), m, alphalanes, keep);
    hi = ShadeHalfAvx2(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero), m, alphalanes, keep);
  } else {
    lo = HalfAvx2(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero), m, alphalanes, keep, blend);
    hi = HalfAvx2(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero), m, alphalanes, keep, blend);
  }
  return _mm256_packus_epi16(lo, hi);
}

// The same, eight pixels at a time where the processor has AVX2, on rows rows of n pixels (each
// srcstep texels and dststep pixels below the last); returns how many of each row it made: all.
__attribute__((target("avx2"))) int ModulateAvx2(const uint32_t* src, size_t srcstep, uint32_t* dst, size_t dststep,
                                                 int n, int rows, SDL_Color mod, bool blend, bool argb) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i m = _mm256_setr_epi16(mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r, mod.a, mod.b, mod.g,
                                      mod.r, mod.a, mod.b, mod.g, mod.r, mod.a);
  const __m256i alphalanes = _mm256_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1);
  const __m256i keep = argb ? _mm256_set1_epi16(-1)
                            : _mm256_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0);
  const __m256i alpha = _mm256_set1_epi32((int)0xFF000000u);
  // Blended without a tint or a fade, an opaque texel is put down as it is (its colour times
  // 255 over 255, nothing of the pixel under it); blended in black, only the alpha counts.
  const bool plain = blend && mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
  const bool shade = blend && mod.r == 0 && mod.g == 0 && mod.b == 0;
  const __m256i keepwhole = _mm256_set1_epi32(argb ? -1 : 0xFFFFFF);
  // Eight equal texels (a gadget's face is a row of one grey between its corners) take the
  // same sums with the texel's part worked out once: what it puts down (its tinted colour
  // times its alpha, the alpha in its lane) and what it leaves of the pixel (255 less the
  // alpha), kept while the texels stay the same.
  bool flat = false;
  uint32_t flattexel = 0;
  __m256i flatpre = zero, flatleave = zero, flatsolid = zero;
  int i = 0;
  for (int row = 0; row < rows; ++row, src += srcstep, dst += dststep) {
    for (i = 0; i + 8 <= n; i += 8) {
      __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
      const __m256i a = _mm256_and_si256(sp, alpha);
      if (blend && _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) continue;
      if (plain && _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alpha)) == -1) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_and_si256(SwapAvx2(sp), keepwhole));
        continue;
      }
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sp, _mm256_set1_epi32((int)src[i]))) == -1) {
        if (!flat || src[i] != flattexel) {
          flat = true;
          flattexel = src[i];
          const __m256i t = _mm256_unpacklo_epi8(SwapAvx2(sp), zero);
          const __m256i c = Div255Words(_mm256_mullo_epi16(t, m));
          const __m256i ca = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, 0xFF), 0xFF);
          flatpre = _mm256_or_si256(_mm256_andnot_si256(alphalanes, Div255Words(_mm256_mullo_epi16(c, ca))),
                                    _mm256_and_si256(alphalanes, ca));
          flatleave = _mm256_sub_epi16(_mm256_set1_epi16(255), ca);
          const __m256i solid = _mm256_and_si256(c, keep);
          flatsolid = _mm256_packus_epi16(solid, solid);
        }
        if (!blend) {
          _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), flatsolid);
          continue;
        }
        const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i lo = _mm256_and_si256(
            _mm256_add_epi16(flatpre, Div255Words(_mm256_mullo_epi16(flatleave, _mm256_unpacklo_epi8(dp, zero)))), keep);
        const __m256i hi = _mm256_and_si256(
            _mm256_add_epi16(flatpre, Div255Words(_mm256_mullo_epi16(flatleave, _mm256_unpackhi_epi8(dp, zero)))), keep);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
        continue;
      }
      const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), ModulateEightAvx2(sp, dp, m, alphalanes, keep, blend, shade));
    }
    // The last few of the row as eight whose lanes past its end are neither read nor written.
    if (i < n) {
      const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
      const __m256i sp = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), lanes);
      if (blend && _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sp, alpha), zero)) == -1) continue;
      const __m256i dp = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), lanes);
      _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), lanes,
                             ModulateEightAvx2(sp, dp, m, alphalanes, keep, blend, shade));
    }
  }
  return n;
}
#endif

// ModulateRow from the pixel i on.
void ModulateRowFrom(int i, const uint32_t* src, uint32_t* dst, int n, SDL_Color mod, bool blend, bool argb) {
  if (i >= n) return;
#if defined(__x86_64__)
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  // Lanes B G R A of two pixels; the alpha lanes pass when the surface keeps alpha.
  const __m128i m = _mm_setr_epi16(mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r, mod.a);
  const __m128i alphalanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  const __m128i keep = argb ? _mm_set1_epi16(-1) : _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
  auto half = [&](__m128i sp, __m128i dp) {
    const __m128i c = Div255Words(_mm_mullo_epi16(sp, m));
    if (!blend) return _mm_and_si128(c, keep);
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xFF), 0xFF);
    __m128i pre = Div255Words(_mm_mullo_epi16(c, a));
    pre = _mm_or_si128(_mm_andnot_si128(alphalanes, pre), _mm_and_si128(alphalanes, a));
    const __m128i out = _mm_add_epi16(pre, Div255Words(_mm_mullo_epi16(_mm_sub_epi16(full, a), dp)));
    return _mm_and_si128(out, keep);
  };
  const __m128i lowbyte = _mm_set1_epi32(0xFF), ag = _mm_set1_epi32((int)0xFF00FF00u);
  const __m128i alpha = _mm_set1_epi32((int)0xFF000000u);
  for (; i + 4 <= n; i += 4) {
    __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    // Four clear texels blend to what is there.
    if (blend && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, alpha), zero)) == 0xFFFF) continue;
    // A B G R to A R G B.
    sp = _mm_or_si128(_mm_and_si128(sp, ag),
                      _mm_or_si128(_mm_slli_epi32(_mm_and_si128(sp, lowbyte), 16),
                                   _mm_and_si128(_mm_srli_epi32(sp, 16), lowbyte)));
    const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i lo = half(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
#endif
  const unsigned mr = mod.r, mg = mod.g, mb = mod.b, ma = mod.a;
  for (; i < n; ++i) {
    const uint32_t sp = src[i];
    unsigned sr = Div255((sp & 255) * mr), sg = Div255((sp >> 8 & 255) * mg), sb = Div255((sp >> 16 & 255) * mb);
    unsigned sa = Div255((sp >> 24) * ma);
    if (!blend) {
      dst[i] = (argb ? sa << 24 : 0) | sr << 16 | sg << 8 | sb;
      continue;
    }
    sr = Div255(sr * sa);
    sg = Div255(sg * sa);
    sb = Div255(sb * sa);
    const uint32_t dp = dst[i];
    uint32_t out = (sr + Div255((255 - sa) * (dp >> 16 & 255))) << 16 | (sg + Div255((255 - sa) * (dp >> 8 & 255))) << 8 |
                   (sb + Div255((255 - sa) * (dp & 255)));
    if (argb) out |= (sa + Div255((255 - sa) * (dp >> 24))) << 24;
    dst[i] = out;
  }
}

void ModulateRow(const uint32_t* src, uint32_t* dst, int n, SDL_Color mod, bool blend, bool argb) {
  int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
  if (wideblits) i = ModulateAvx2(src, 0, dst, 0, n, 1, mod, blend, argb);
#endif
  ModulateRowFrom(i, src, dst, n, mod, blend, argb);
}

// ModulateRow on rows rows of n pixels, each srcstep texels and dststep pixels below the last: a
// picture's rows in one call, as a panel's face of a hundred short rows is drawn.
void ModulateRows(const uint32_t* src, size_t srcstep, uint32_t* dst, size_t dststep, int n, int rows, SDL_Color mod,
                  bool blend, bool argb) {
  int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
  if (wideblits) i = ModulateAvx2(src, srcstep, dst, dststep, n, rows, mod, blend, argb);
#endif
  if (i < n)
    for (int row = 0; row < rows; ++row) ModulateRowFrom(i, src + row * srcstep, dst + row * dststep, n, mod, blend, argb);
}

// A blended copy of a picture tinted and faded beforehand: ModulateRows of it over black pixels
// of alpha 0 with all four channels kept, so each texel holds its colour times its alpha and the
// alpha (A R G B). What is left of ModulateRow's sums is each channel the texel's plus the
// pixel's times 255 less the alpha over 255, the alpha too, and it is made in the same groups:
// eight (four in the narrow way) from the row's first pixel, those whose texels are all clear
// passed over and the rest written whole, a surface without alpha losing the top byte, and in the
// narrow way a row's last few pixels one by one. (A texel faded to nothing counts as clear here;
// where its whole group is, the top byte that a surface without alpha never shows is left as it
// was rather than cleared.)
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) inline __m256i TintedEightAvx2(__m256i tp, __m256i dp, __m256i keep) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphas = _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15,
                                          3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
  // 255 less each texel's alpha, in each of its four bytes.
  const __m256i leave = _mm256_xor_si256(_mm256_shuffle_epi8(tp, alphas), _mm256_set1_epi8(-1));
  const __m256i lo = Div255Words(_mm256_mullo_epi16(_mm256_unpacklo_epi8(leave, zero), _mm256_unpacklo_epi8(dp, zero)));
  const __m256i hi = Div255Words(_mm256_mullo_epi16(_mm256_unpackhi_epi8(leave, zero), _mm256_unpackhi_epi8(dp, zero)));
  // No byte passes 255: the texel's part is at most its alpha, the pixel's at most the rest.
  return _mm256_and_si256(_mm256_add_epi8(tp, _mm256_packus_epi16(lo, hi)), keep);
}

__attribute__((target("avx2"))) void TintedAvx2(const uint32_t* tinted, size_t tintedstep, uint32_t* dst,
                                                size_t dststep, int n, int rows, bool argb) {
  const __m256i zero = _mm256_setzero_si256(), alpha = _mm256_set1_epi32((int)0xFF000000u);
  const __m256i keep = _mm256_set1_epi32(argb ? -1 : 0xFFFFFF);
  const __m256i tail = _mm256_cmpgt_epi32(_mm256_set1_epi32(n & 7), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  for (int row = 0; row < rows; ++row, tinted += tintedstep, dst += dststep) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
      const __m256i tp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tinted + i));
      const __m256i a = _mm256_and_si256(tp, alpha);
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) continue;
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alpha)) == -1) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_and_si256(tp, keep));
        continue;
      }
      const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), TintedEightAvx2(tp, dp, keep));
    }
    if (i < n) {
      const __m256i tp = _mm256_maskload_epi32(reinterpret_cast<const int*>(tinted + i), tail);
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(tp, alpha), zero)) == -1) continue;
      const __m256i dp = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), tail);
      _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), tail, TintedEightAvx2(tp, dp, keep));
    }
  }
}
#endif

// One row of TintedRows the narrow way.
void TintedRow(const uint32_t* tinted, uint32_t* dst, int n, bool argb) {
  int i = 0;
#if defined(__x86_64__)
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), alpha = _mm_set1_epi32((int)0xFF000000u);
  const __m128i keep = _mm_set1_epi32(argb ? -1 : 0xFFFFFF);
  // B G R A of two pixels, 16 bits each.
  auto half = [&](__m128i t16, __m128i d16) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t16, 0xFF), 0xFF);
    return _mm_add_epi16(t16, Div255Words(_mm_mullo_epi16(_mm_sub_epi16(full, a), d16)));
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i tp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tinted + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(tp, alpha), zero)) == 0xFFFF) continue;
    const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(tp, zero), _mm_unpacklo_epi8(dp, zero)),
                                         half(_mm_unpackhi_epi8(tp, zero), _mm_unpackhi_epi8(dp, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_and_si128(out, keep));
  }
#endif
  for (; i < n; ++i) {
    const uint32_t t = tinted[i], leave = 255 - (t >> 24), dp = dst[i];
    uint32_t out = (t & 0xFFFFFFu) + (Div255(leave * (dp >> 16 & 255)) << 16 | Div255(leave * (dp >> 8 & 255)) << 8 |
                                      Div255(leave * (dp & 255)));
    if (argb) out |= ((t >> 24) + Div255(leave * (dp >> 24))) << 24;
    dst[i] = out;
  }
}

// rows rows of n tinted texels blended onto the pixels, each tintedstep texels and dststep pixels
// below the last.
void TintedRows(const uint32_t* tinted, size_t tintedstep, uint32_t* dst, size_t dststep, int n, int rows, bool argb) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (wideblits) {
    TintedAvx2(tinted, tintedstep, dst, dststep, n, rows, argb);
    return;
  }
#endif
  for (int row = 0; row < rows; ++row) TintedRow(tinted + row * tintedstep, dst + row * dststep, n, argb);
}

// SDL's generated additive blit: each channel times its modulation over 255, the colour times
// the alpha over 255 where the alpha is not whole, added to the destination and capped at 255;
// the destination's alpha stays (and a surface without alpha keeps none).
void AddRow(const uint32_t* src, uint32_t* dst, int n, SDL_Color mod, bool argb) {
  int i = 0;
#if defined(__x86_64__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i m = _mm_setr_epi16(mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r, mod.a);
  const __m128i colourlanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
  const __m128i keepalpha = argb ? _mm_set1_epi32((int)0xFF000000u) : zero;
  auto half = [&](__m128i sp) {
    const __m128i c = Div255Words(_mm_mullo_epi16(sp, m));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xFF), 0xFF);
    // A whole alpha leaves the colour as it is: c * 255 / 255.
    return _mm_and_si128(Div255Words(_mm_mullo_epi16(c, a)), colourlanes);
  };
  const __m128i lowbyte = _mm_set1_epi32(0xFF), ag = _mm_set1_epi32((int)0xFF00FF00u);
  const __m128i alpha = _mm_set1_epi32((int)0xFF000000u);
  for (; i + 4 <= n; i += 4) {
    __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, alpha), zero)) == 0xFFFF) {
      // Nothing to add; a surface without alpha still loses the top byte, as SDL writes it.
      if (!argb) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_andnot_si128(alpha, dp));
      continue;
    }
    sp = _mm_or_si128(_mm_and_si128(sp, ag),
                      _mm_or_si128(_mm_slli_epi32(_mm_and_si128(sp, lowbyte), 16),
                                   _mm_and_si128(_mm_srli_epi32(sp, 16), lowbyte)));
    const __m128i add = _mm_packus_epi16(half(_mm_unpacklo_epi8(sp, zero)), half(_mm_unpackhi_epi8(sp, zero)));
    const __m128i sum = _mm_adds_epu8(_mm_andnot_si128(alpha, dp), add);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(sum, _mm_and_si128(dp, keepalpha)));
  }
#endif
  const unsigned mr = mod.r, mg = mod.g, mb = mod.b, ma = mod.a;
  for (; i < n; ++i) {
    const uint32_t sp = src[i];
    unsigned sr = Div255((sp & 255) * mr), sg = Div255((sp >> 8 & 255) * mg), sb = Div255((sp >> 16 & 255) * mb);
    const unsigned sa = Div255((sp >> 24) * ma);
    if (sa < 255) {
      sr = Div255(sr * sa);
      sg = Div255(sg * sa);
      sb = Div255(sb * sa);
    }
    const uint32_t dp = dst[i];
    const unsigned r = std::min(255u, sr + (dp >> 16 & 255)), g = std::min(255u, sg + (dp >> 8 & 255)),
                   b = std::min(255u, sb + (dp & 255));
    dst[i] = (argb ? dp & 0xFF000000u : 0) | r << 16 | g << 8 | b;
  }
}

// The additive blit with what each texel adds made beforehand (AddRow over a black pixel of
// alpha 0): each colour added and capped at 255, the alpha kept (none without it).
void AddLight(const uint32_t* add, uint32_t* dst, int n, bool argb) {
  int i = 0;
#if defined(__x86_64__)
  const __m128i alpha = _mm_set1_epi32((int)0xFF000000u), keepalpha = argb ? alpha : _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i sum = _mm_adds_epu8(_mm_andnot_si128(alpha, dp), _mm_loadu_si128(reinterpret_cast<const __m128i*>(add + i)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(sum, _mm_and_si128(dp, keepalpha)));
  }
#endif
  for (; i < n; ++i) {
    const uint32_t dp = dst[i], a = add[i];
    const unsigned r = std::min(255u, (a >> 16 & 255) + (dp >> 16 & 255)), g = std::min(255u, (a >> 8 & 255) + (dp >> 8 & 255)),
                   b = std::min(255u, (a & 255) + (dp & 255));
    dst[i] = (argb ? dp & 0xFF000000u : 0) | r << 16 | g << 8 | b;
  }
}

// SDL's MMX per-pixel alpha blit between surfaces of one channel order (here a picture it
// zoomed into an A R G B surface of its own on the way): each channel, the alpha too, is the
// source's times its alpha (255 for the alpha) over 256 plus the destination's times 255 minus
// the alpha over 256; clear texels leave the pixel, opaque ones are copied.
#if defined(__x86_64__) && defined(__GNUC__)
// MirroredBlendRow's eight texels at a time; returns how many it went past.
// Two pixels per 128-bit half, as 16-bit lanes B G R A: the source times its alpha (255 for the
// alpha) over 256 plus the destination times 255 minus the alpha over 256.
__attribute__((target("avx2"))) inline __m256i MirroredHalfAvx2(__m256i s16, __m256i d16) {
  const __m256i full = _mm256_set1_epi16(255);
  const __m256i alphalanes = _mm256_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1);
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
  const __m256i ms = _mm256_or_si256(_mm256_andnot_si256(alphalanes, a), _mm256_and_si256(alphalanes, full));
  return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, ms), 8),
                          _mm256_srli_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(full, a)), 8));
}

// The mirrored blend's sums on eight texels, four at a time in each 128-bit half.
struct TMirroredMixAvx2 {
  __attribute__((target("avx2"))) __m256i operator()(__m256i, __m256i sw, __m256i dp) const {
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(MirroredHalfAvx2(_mm256_unpacklo_epi8(sw, zero), _mm256_unpacklo_epi8(dp, zero)),
                               MirroredHalfAvx2(_mm256_unpackhi_epi8(sw, zero), _mm256_unpackhi_epi8(dp, zero)));
  }
};

__attribute__((target("avx2"))) int MirroredBlendAvx2(const uint32_t* src, uint32_t* dst, int n) {
  return EightAtATimeAvx2(src, dst, n, TMirroredMixAvx2());
}
#endif

void MirroredBlendRow(const uint32_t* src, uint32_t* dst, int n) {
  int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
  if (wideblits) i = MirroredBlendAvx2(src, dst, n);
#endif
#if defined(__x86_64__)
  // Four at a time in 16-bit lanes; where a texel is clear the pixel stays, where it is opaque
  // the texel is taken whole.
  const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32((int)0xFF000000u);
  const __m128i lowbyte = _mm_set1_epi32(0xFF), ag = _mm_set1_epi32((int)0xFF00FF00u);
  const __m128i full = _mm_set1_epi16(255), alphalanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  auto half = [&](__m128i s16, __m128i d16) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
    const __m128i ms = _mm_or_si128(_mm_andnot_si128(alphalanes, a), _mm_and_si128(alphalanes, full));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, ms), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a)), 8));
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i a = _mm_and_si128(sp, alpha);
    const __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, alpha);
    if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
    const __m128i sw = _mm_or_si128(_mm_and_si128(sp, ag),
                                    _mm_or_si128(_mm_slli_epi32(_mm_and_si128(sp, lowbyte), 16),
                                                 _mm_and_si128(_mm_srli_epi32(sp, 16), lowbyte)));
    if (_mm_movemask_epi8(opaque) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), sw);
      continue;
    }
    const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i mixed = _mm_packus_epi16(half(_mm_unpacklo_epi8(sw, zero), _mm_unpacklo_epi8(dp, zero)),
                                           half(_mm_unpackhi_epi8(sw, zero), _mm_unpackhi_epi8(dp, zero)));
    const __m128i keep = _mm_or_si128(_mm_and_si128(clear, dp), _mm_and_si128(opaque, sw));
    const __m128i out = _mm_or_si128(keep, _mm_andnot_si128(_mm_or_si128(clear, opaque), mixed));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
  }
#endif
  for (; i < n; ++i) {
    const uint32_t sp = src[i], a = sp >> 24;
    if (a == 0) continue;
    const uint32_t s = (sp & 0xFF00FF00u) | (sp & 0xFFu) << 16 | (sp >> 16 & 0xFFu);
    if (a == 255) {
      dst[i] = s;
      continue;
    }
    const uint32_t d = dst[i];
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const uint32_t v = ((s >> shift & 255) * (shift == 24 ? 255 : a) >> 8) + ((d >> shift & 255) * (255 - a) >> 8);
      out |= std::min(v, 255u) << shift;
    }
    dst[i] = out;
  }
}

// The software renderer on a window draws straight into the window's surface, and a menu's
// frames are mostly the frame before: the same background, panels and buttons, with only a
// pulsing focus frame, a ticker or the pointer on top. So every draw of a frame is written down
// as it comes. While a frame repeats the last one draw for draw, nothing is drawn; once it
// differs, the picture is taken up again from a copy of the surface kept where the last frame
// first differed from the one before it, and only the draws after that point are made. A frame
// that repeats the last one whole is not drawn at all. The pixels are those a full redraw gives:
// a copy is only kept after draws that between them paint every pixel of the output opaquely (a
// menu's background, or the pieces of a match's ground while the camera stands), so it does not
// depend on what the surface held before, and the draws after it run exactly as they would have.
// The copy holds only the tiles of the surface drawn on since it was taken, each saved just
// before the first draw that reaches it: a menu's ticker and focus frame are a few bands, a
// match's footballers, ball and scoreboard a scatter of small patches, not a window's worth.
class TSoftwareWindowBackend final : public TSdlBackend {
 public:
  TSoftwareWindowBackend(SDL_Window* w, SDL_Renderer* r, uint32_t generation_,
                         std::unique_ptr<native::TWindowPixels> pixels_)
      : TSdlBackend(r, generation_, std::move(pixels_)), window(w) {
    SDL_AddEventWatch(WatchWindow, this);
  }
  ~TSoftwareWindowBackend() override {
    SDL_DelEventWatch(WatchWindow, this);
    if (canvasrenderer) SDL_DestroyRenderer(canvasrenderer);
    if (canvas) SDL_FreeSurface(canvas);
  }

  // The window's size in pixels, asked of SDL once a frame: every draw's placing asks for it,
  // hundreds of times a frame, and it changes only with a window event (or between frames).
  int OutputWidth() override { return KnownOutputSize().x; }
  int OutputHeight() override { return KnownOutputSize().y; }

  void SetClip(const SDL_Rect* rect) override {
    clipset = rect != nullptr;
    clip = rect ? *rect : SDL_Rect{};
  }
  // The draws so far are made first, and none from here on in this frame counts as a repeat of
  // the last frame's: each is made as it comes, with the part wanted then (so a draw keeps no
  // part of its own, and the draws written down stay as small as they were).
  void SetWanted(const SDL_Rect* rect) override {
    if (!now.empty()) Catch(now.size());
    matching = false;
    wantedset = rect != nullptr;
    wanted = rect ? *rect : SDL_Rect{};
  }
  void Clear(Uint8 r, Uint8 g, Uint8 b) override {
    TDraw d{};
    d.kind = kClear;
    d.colour = SDL_Color{r, g, b, 255};
    Add(d);
  }
  SDL_Texture* MakeTexture(const TPixmap& pm, bool cut, int flags) override {
    // A picture of few colours, each texel clear or opaque, is held at a byte a texel with its
    // palette; its SDL texture is a stand-in of one texel until SDL itself must draw it.
    std::shared_ptr<TPaletted> paletted = nullptr;
    if (pm.HasAlpha() && !InScreenOrder(pm, flags) && (size_t)pm.width * (size_t)pm.height >= palettedtexels)
      paletted = Palettise(pm);
    // Streaming, so the quick blits can read the texels where the software renderer keeps them.
    SDL_Texture* t = paletted ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 1, 1)
                              : MakeTextureAs(pm, cut, flags, SDL_TEXTUREACCESS_STREAMING);
    if (!t) return nullptr;
    bool opaque = true;
    if (paletted)
      opaque = paletted->opaque;
    else if (pm.HasAlpha())
      for (size_t i = 3; i < pm.pixels.size() && opaque; i += 4)
        opaque = pm.pixels[i] == 255 || (cut && pm.pixels[i] >= 128);
    TTextureInfo info{++textureserial, opaque};
    info.nearest = !(flags & FILTEREDIMAGE);
    info.solid = SolidBox(pm);
    Uint32 format = 0;
    void* texels = nullptr;
    int pitch = 0;
    if (paletted) {
      paletted->flags = flags;
      info.index = paletted->index.get();
      info.palette = paletted->palettes.get();
      info.bandshift = paletted->bandshift;
      info.paletted = std::move(paletted);
      info.pitch = pm.width * 4;
      info.w = pm.width;
      info.h = pm.height;
    } else {
      info.screenorder =
          SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr) == 0 && format == SDL_PIXELFORMAT_ARGB8888;
      if (info.screenorder) info.format = format;
      if (SDL_LockTexture(t, nullptr, &texels, &pitch) == 0) {
        SDL_UnlockTexture(t);
        info.texels = static_cast<const uint32_t*>(texels);
        info.pitch = pitch;
        info.w = pm.width;
        info.h = pm.height;
      }
    }
    TTextureInfo& kept = textures[t];
    kept = std::move(info);
    // Found again from the texture itself: a frame's thousand draws would otherwise each look
    // it up in the map (the map's elements stay where they are while others come and go).
    SDL_SetTextureUserData(t, &kept);
    return t;
  }
  void SetQuickBlits(bool on) override {
    Catch(now.size());
    quick = on;
  }
  void SetPalettedPictures(bool on) override { palettedtexels = on ? kPalettedTexels : SIZE_MAX; }
  uint64_t TurnsThroughSdl() const override { return sdlturns; }
  size_t TintsKept() const override {
    return (size_t)std::count_if(tints.begin(), tints.end(), [](const TTint& e) { return e.made; });
  }
  size_t KeptFrameBytes() const override { return copybytes; }
  bool CopiesAsStretched() override {
    if (!quick) return false;
    SDL_Surface* s = Surface();
    return s && s->format->BytesPerPixel == 4 &&
           (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
  }
  bool StretchInto(SDL_Texture* t, int w, int h, uint32_t* dst) override {
    const TTextureInfo* info = Info(t);
    if (!info || !info->Readable() || w <= 0 || h <= 0 || w >= 32767 || h >= 32767) return false;
    const TTextureInfo& tex = *info;
    if (w == tex.w && h == tex.h) {
      for (int v = 0; v < h; ++v)
        std::memcpy(dst + (size_t)v * (size_t)w, TexelRow(tex, v, 0, w, sampled), (size_t)w * 4);
      return true;
    }
    // Zoomed to the nearest texel inside the output, SDL blits with its zoomed blits, not the
    // stretch and a plain blit; a filtered picture of less than two texels a side goes to SDL.
    if (tex.nearest || tex.w < 2 || tex.h < 2) return false;
    for (int v = 0; v < h; ++v) {
      StretchRow(tex, w, h, SDL_FLIP_NONE, v, 0, w);
      std::memcpy(dst + (size_t)v * (size_t)w, sampled.data(), (size_t)w * 4);
    }
    return true;
  }
  void DestroyTexture(SDL_Texture* texture) override {
    // A draw waiting to be made may still need it.
    if (!now.empty()) Catch(now.size());
    auto it = textures.find(texture);
    if (it != textures.end()) {
      ForgetStretched(it->second.serial);
      if (it->second.shape) LeaveShape(texture, it->second.shape);
      if (TPaletted* p = it->second.paletted.get(); p && p->full) {
        TSdlBackend::DestroyTexture(p->full);
        fulls.erase(std::find(fulls.begin(), fulls.end(), p));
      }
      textures.erase(it);
    }
    TSdlBackend::DestroyTexture(texture);
  }
  void CopyTexture(SDL_Texture* t, SDL_BlendMode blend, SDL_Color mod, const SDL_FRect& dst, double angle,
                   const SDL_FPoint& centre, SDL_RendererFlip flip) override {
    TDraw d{};
    d.kind = kCopy;
    d.texture = t;
    const TTextureInfo* info = Info(t);
    d.serial = info ? info->serial : 0;
    d.blend = blend;
    d.colour = mod;
    d.dst = dst;
    d.angle = angle;
    d.centre = centre;
    d.flip = flip;
    const bool opaque = !wantedset && info && angle == 0 &&
                        (blend == SDL_BLENDMODE_NONE || (blend == SDL_BLENDMODE_BLEND && mod.a == 255 && info->opaque));
    d.covers = opaque && Covers(dst);
    if (opaque) d.paints = PaintedRect(dst);
    Add(d);
  }
  void Geometry(const SDL_Vertex* v, int n, const int* idx, int nidx, SDL_BlendMode blend) override {
    if (n > 4 || nidx > 6) {
      // Larger shapes are not written down: drawn at once, and this frame is not kept.
      Catch(now.size());
      matching = false;
      untracked = true;
      ApplyClip();
      // What it reaches is not saved: the copy stops being the surface's past.
      kept = 0;
      putall = true;
      Writing();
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
  // The surface's rows in the surface's own format, ARGB8888 or RGB888 (what SDL_RenderReadPixels
  // and a texture of the read pixels give, each pixel made opaque), so that copying them back is
  // a copy of rows of bytes: every pixel opaque in ARGB8888, its unused byte clear in RGB888, as
  // SDL's copies into such a window leave it.
  SDL_Texture* TextureOfOutput(const SDL_Rect& rect) override {
    if (!now.empty()) Catch(now.size());
    SDL_Surface* s = Surface();
    if (!s || s->format->BytesPerPixel != 4 ||
        (s->format->format != SDL_PIXELFORMAT_ARGB8888 && s->format->format != SDL_PIXELFORMAT_RGB888))
      return nullptr;
    if (rect.x < 0 || rect.y < 0 || rect.w <= 0 || rect.h <= 0 || rect.x + rect.w > s->w || rect.y + rect.h > s->h)
      return nullptr;
    const Uint32 format = s->format->format;
    SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, rect.w, rect.h);
    if (!t) return nullptr;
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &texels, &pitch) != 0) {
      SDL_DestroyTexture(t);
      return nullptr;
    }
    const bool argb = format == SDL_PIXELFORMAT_ARGB8888;
    const uint32_t keep = argb ? 0xFFFFFFFFu : 0xFFFFFFu, fill = argb ? 0xFF000000u : 0u;
    const __m128i keep4 = _mm_set1_epi32((int)keep), fill4 = _mm_set1_epi32((int)fill);
    for (int y = 0; y < rect.h; ++y) {
      const uint32_t* src = Row(s, rect.y + y) + rect.x;
      uint32_t* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(texels) + (size_t)y * (size_t)pitch);
      int x = 0;
      for (; x + 4 <= rect.w; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x),
                         _mm_or_si128(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)), keep4),
                                      fill4));
      for (; x < rect.w; ++x) dst[x] = (src[x] & keep) | fill;
    }
    SDL_UnlockTexture(t);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    TTextureInfo info{++textureserial, true};
    info.screenorder = true;
    info.format = format;
    info.texels = static_cast<const uint32_t*>(texels);
    info.pitch = pitch;
    info.w = rect.w;
    info.h = rect.h;
    TTextureInfo& kept = textures[t];
    kept = info;
    SDL_SetTextureUserData(t, &kept);
    return t;
  }
  void Present() override {
    repeated = matching && !untracked && now.size() == last.size();
    bool same = false;
    if (deferring && matching && now.size() == last.size() && SurfaceAsPresented()) {
      // The last frame again: the surface holds it already.
      deferring = false;
      same = true;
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
    // The window shows that frame already: putting it to the window system again (a copy of
    // the whole picture to the X server and a wait for it, each frame) would cost an idle menu
    // most of its time. What the window system may have lost (uncovered, shown again, resized)
    // it says with a window event, and the next frame is put to it whole.
    if (!same || windowchanged) {
      if (pixels) {
        SDL_RenderFlush(renderer);
        if (putall || windowchanged) {
          pixels->Put(nullptr, 0);
          putpending = true;
        } else if (PutRects()) {
          pixels->Put(putrects.data(), (int)putrects.size());
          putpending = true;
        }
      } else {
        TSdlBackend::Present();
      }
      windowchanged = false;
      putall = false;
      std::fill(putdirty.begin(), putdirty.end(), 0);
    }
    presented = Surface();
    outputsizeknown = false;
    DropUnusedStretched();
    deferring = kept > 0 && presented && presented->w == copyw && presented->h == copyh &&
                presented->pitch == copypitch;
  }
  bool FrameRepeated() const override { return repeated; }
  void ForgetFrame() override {
    Catch(now.size());
    last.clear();
    kept = 0;
    matching = false;
  }
  void ReleaseKeptFrame() override {
    ForgetFrame();
    copy.reset();
    copybytes = copyroom = 0;
    std::vector<int32_t>().swap(copytile);
    std::vector<int32_t>().swap(changed);
    std::vector<uint8_t>().swap(putdirty);
    putall = true;
    copyw = copyh = copypitch = 0;
    copysurface = nullptr;
  }

 private:
  enum : int { kCopy = 1, kGeometry, kLine, kClear };
  struct TDraw {
    int kind;
    bool clipset;
    bool wantedset;  // only the pixels of the part wanted when it was made need be made (SetWanted)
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
    SDL_Rect paints;  // pixels it paints without reading them (none, w = 0, unless sure of every one)

    bool operator==(const TDraw& o) const {
      if (kind != o.kind || clipset != o.clipset || blend != o.blend || !SameColour(colour, o.colour)) return false;
      if (clipset && !SDL_RectEquals(&clip, &o.clip)) return false;
      if (wantedset != o.wantedset) return false;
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
  // A picture held at a byte a texel: each texel its palette entry's (ABGR8888), the full texture
  // SDL draws it from made only when SDL must draw it. One palette serves the whole picture, or
  // where that would take more than 256 values, each band of rows has its own (a stand's piece
  // with its tunnel has some three hundred colours, few of them in any band).
  struct TPaletted {
    std::unique_ptr<uint8_t[]> index;      // w x h, row after row
    std::unique_ptr<uint32_t[]> palettes;  // 256 entries a band
    int bandshift = 0;                     // row y takes band y >> bandshift's palette
    bool opaque = true;
    int flags = 0;
    SDL_Texture* full = nullptr;
    uint64_t fullused = 0;  // the frame SDL last drew the full texture in
  };
  struct TTextureInfo {
    uint64_t serial;  // never reused, unlike the address of a texture made after one is freed
    bool opaque;
    const uint32_t* texels = nullptr;  // ABGR8888 (ARGB8888 in screen order), where the software renderer keeps them
    int pitch = 0, w = 0, h = 0;
    bool nearest = true;  // zoomed to the nearest texel, not filtered
    bool screenorder = false;  // texels in the window's own order (SCREENORDERIMAGE), as format gives
    Uint32 format = 0;  // a screen-order texture's: ARGB8888, or RGB888 with the unused byte clear
    // Held paletted instead of texels (pitch then is a row of texels' bytes all the same).
    const uint8_t* index = nullptr;
    const uint32_t* palette = nullptr;
    int bandshift = 0;
    std::shared_ptr<TPaletted> paletted = nullptr;
    // The key of the pictures whose texels' alphas are all its own (0 until asked, see ShapeOf).
    mutable uint64_t shape = 0;
    // The texels that are not clear lie in here (a footballer's frame is mostly clear round him).
    SDL_Rect solid{0, 0, INT_MAX / 4, INT_MAX / 4};
    bool Readable() const { return texels || index; }
    const uint32_t* PaletteOf(int y) const { return palette + ((size_t)(y >> bandshift) << 8); }
  };

  // The least rectangle holding every texel of the picture that is not clear.
  static SDL_Rect SolidBox(const TPixmap& pm) {
    if (!pm.HasAlpha() || pm.pixels.size() < (size_t)pm.width * (size_t)pm.height * 4)
      return SDL_Rect{0, 0, pm.width, pm.height};
    int x0 = pm.width, x1 = -1, y0 = pm.height, y1 = -1;
    for (int y = 0; y < pm.height; ++y) {
      const uint8_t* row = pm.pixels.data() + (size_t)y * (size_t)pm.width * 4;
      int first = -1, last = -1;
      for (int x = 0; x < pm.width; ++x)
        if (row[(size_t)x * 4 + 3] != 0) {
          if (first < 0) first = x;
          last = x;
        }
      if (first < 0) continue;
      x0 = std::min(x0, first);
      x1 = std::max(x1, last);
      y0 = std::min(y0, y);
      y1 = y;
    }
    return x1 < 0 ? SDL_Rect{} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }

  // The part of a copy's rectangle its picture may change, as x, y, w, h from its corner: where
  // its texels are not clear when blended or added (a clear texel leaves the pixel as it was),
  // a texel more each way for a filtered stretch's reach, the whole of it otherwise.
  static void ReachedPart(const TDraw& d, double& x, double& y, double& w, double& h) {
    x = y = 0;
    w = d.dst.w;
    h = d.dst.h;
    const TTextureInfo* info = Info(d.texture);
    if (!info || info->w <= 0 || info->h <= 0 || (d.blend != SDL_BLENDMODE_BLEND && d.blend != SDL_BLENDMODE_ADD)) return;
    SDL_Rect b = info->solid;
    const SDL_Rect whole{0, 0, info->w, info->h};
    b.x -= 1;
    b.y -= 1;
    b.w += 2;
    b.h += 2;
    if (!SDL_IntersectRect(&b, &whole, &b)) b = SDL_Rect{};
    if (d.flip & SDL_FLIP_HORIZONTAL) b.x = info->w - b.x - b.w;
    if (d.flip & SDL_FLIP_VERTICAL) b.y = info->h - b.y - b.h;
    const double kx = (double)d.dst.w / info->w, ky = (double)d.dst.h / info->h;
    x = b.x * kx;
    y = b.y * ky;
    w = b.w * kx;
    h = b.h * ky;
  }

  // Pictures at least this large are held paletted where they can be: a stand's piece, a crowd's
  // figure. Smaller ones are not worth the count of their colours.
  static constexpr size_t kPalettedTexels = 4096;

  // Rows a band of its own palette takes, as a shift, where one palette will not do.
  static constexpr int kBandShift = 5;
  static constexpr int kWholeShift = 30;  // one band: every row of any picture

  // The picture's texels as indices into a palette of their values, the whole picture's or each
  // band's; null where a band takes more than 256 values, or a texel is neither clear nor opaque
  // (so the cut of blend mode 1 changes none of them).
  static std::shared_ptr<TPaletted> Palettise(const TPixmap& pm) {
    const size_t n = (size_t)pm.width * (size_t)pm.height;
    if (pm.pixels.size() < n * 4 || pm.width <= 0 || pm.height <= 0) return nullptr;
    auto out = std::make_shared<TPaletted>();
    out->index.reset(new uint8_t[n]);
    bool translucent = false;
    if (PalettiseBands(pm, kWholeShift, *out, translucent)) return out;
    if (!translucent && pm.height > (1 << kBandShift) && PalettiseBands(pm, kBandShift, *out, translucent)) return out;
    return nullptr;
  }
  static bool PalettiseBands(const TPixmap& pm, int shift, TPaletted& out, bool& translucent) {
    const int bands = ((pm.height - 1) >> shift) + 1;
    out.palettes.reset(new uint32_t[(size_t)bands * 256]());
    out.bandshift = shift;
    out.opaque = true;
    // Locals, which the stores of the indices cannot be taken to change.
    uint8_t* const index = out.index.get();
    const uint8_t* px = pm.pixels.data();
    for (int b = 0; b < bands; ++b) {
      uint32_t* const palette = out.palettes.get() + (size_t)b * 256;
      // Open addressing over twice the palette's room, keyed by the texel's value.
      uint32_t keys[512];
      int16_t slots[512];
      std::fill(std::begin(slots), std::end(slots), int16_t(-1));
      int count = 0;
      uint32_t last = 0;
      uint8_t lastslot = 0;
      const size_t from = (size_t)(b << shift) * (size_t)pm.width;
      const size_t to = (size_t)std::min(pm.height, (b + 1) << shift) * (size_t)pm.width;
      for (size_t i = from; i < to; ++i) {
        uint32_t c;
        std::memcpy(&c, px + i * 4, 4);
        if (c != last || count == 0) {
          const uint32_t a = c >> 24;
          if (a != 0 && a != 255) {
            translucent = true;
            return false;
          }
          size_t h = (size_t)(c * 0x9E3779B1u >> 23);
          while (slots[h] >= 0 && keys[h] != c) h = (h + 1) & 511;
          if (slots[h] < 0) {
            if (count == 256) return false;
            keys[h] = c;
            slots[h] = (int16_t)count;
            palette[count++] = c;
            out.opaque = out.opaque && a == 255;
          }
          last = c;
          lastslot = (uint8_t)slots[h];
        }
        index[i] = lastslot;
      }
    }
    return true;
  }

  // Every texel of a paletted picture, row after row.
  static void AllTexels(const TTextureInfo& tex, uint32_t* dst) {
    for (int y = 0; y < tex.h; ++y)
      TexelsFromPalette(tex.index + (size_t)y * (size_t)tex.w, tex.PaletteOf(y), dst + (size_t)y * (size_t)tex.w, tex.w);
  }

  // n texels of row y from column x on: the texture's own, or made from the palette into `into`.
  static const uint32_t* TexelRow(const TTextureInfo& tex, int y, int x, int n, std::vector<uint32_t>& into) {
    if (tex.texels) return tex.texels + (size_t)y * (size_t)(tex.pitch / 4) + (size_t)x;
    if (into.size() < (size_t)n) into.resize((size_t)n);
    TexelsFromPalette(tex.index + (size_t)y * (size_t)tex.w + (size_t)x, tex.PaletteOf(y), into.data(), n);
    return into.data();
  }

  // The texture SDL draws: a paletted picture's full texture, made when it is needed and let go
  // once SDL has not drawn it for a while, as the stretches are (a picture SDL drew once would
  // otherwise keep four bytes a texel for good).
  SDL_Texture* SdlTexture(SDL_Texture* t) {
    const TTextureInfo* info = Info(t);
    if (!info || !info->paletted) return t;
    TPaletted& p = *info->paletted;
    p.fullused = shownframes;
    if (!p.full) {
      TPixmap pm;
      pm.width = info->w;
      pm.height = info->h;
      pm.pixels.resize((size_t)info->w * (size_t)info->h * 4);
      AllTexels(*info, reinterpret_cast<uint32_t*>(pm.pixels.data()));
      p.full = MakeTextureAs(pm, false, p.flags & ~SCREENORDERIMAGE, SDL_TEXTUREACCESS_STATIC);
      if (p.full) fulls.push_back(&p);
    }
    return p.full ? p.full : t;
  }
  // The full textures not drawn by SDL in the last second or so go.
  void DropUnusedFull() {
    for (size_t i = 0; i < fulls.size();) {
      TPaletted& p = *fulls[i];
      if (shownframes - p.fullused <= kKeptFrames) {
        ++i;
        continue;
      }
      TSdlBackend::DestroyTexture(p.full);
      p.full = nullptr;
      fulls[i] = fulls.back();
      fulls.pop_back();
    }
  }

  // What is known of a texture this back end made; null for one it did not make.
  static const TTextureInfo* Info(SDL_Texture* t) {
    return t ? static_cast<const TTextureInfo*>(SDL_GetTextureUserData(t)) : nullptr;
  }

  // The pixels an opaque copy to r surely paints, within its clip: only a copy on whole pixels
  // counts (between them, which pixels it reaches depends on how the corner and size round).
  SDL_Rect PaintedRect(const SDL_FRect& r) {
    const float limit = 1 << 24;
    if (!(std::fabs(r.x) < limit && std::fabs(r.y) < limit && r.w > 0 && r.w < limit && r.h > 0 && r.h < limit) ||
        r.x != std::floor(r.x) || r.y != std::floor(r.y) || r.w != std::floor(r.w) || r.h != std::floor(r.h))
      return SDL_Rect{};
    SDL_Rect out{(int)r.x, (int)r.y, (int)r.w, (int)r.h};
    if (clipset && !SDL_IntersectRect(&out, &clip, &out)) return SDL_Rect{};
    return out;
  }

  // Whether the first count draws between them paint every pixel of a w x h output opaquely:
  // row band by row band, the painted rectangles across it must leave no gap. A frame of a
  // great many opaque pieces is not worth the search.
  bool PaintedWhole(size_t count, int w, int h) const {
    SDL_Rect rects[64];
    int n = 0;
    for (size_t i = 0; i < count; ++i) {
      const SDL_Rect& r = now[i].paints;
      if (r.w <= 0 || r.h <= 0 || r.x >= w || r.y >= h || r.x + r.w <= 0 || r.y + r.h <= 0) continue;
      if (n == (int)std::size(rects)) return false;
      rects[n++] = r;
    }
    std::pair<int, int> spans[std::size(rects)];
    for (int y = 0; y < h;) {
      // The band from y down to the next edge of any rectangle.
      int next = h, m = 0;
      for (int i = 0; i < n; ++i) {
        const SDL_Rect& r = rects[i];
        if (r.y > y) {
          next = std::min(next, r.y);
        } else if (r.y + r.h > y) {
          next = std::min(next, r.y + r.h);
          spans[m++] = {r.x, r.x + r.w};
        }
      }
      std::sort(spans, spans + m);
      int reached = 0;
      for (int i = 0; i < m && spans[i].first <= reached; ++i) reached = std::max(reached, spans[i].second);
      if (reached < w) return false;
      y = next;
    }
    return true;
  }

  bool Covers(const SDL_FRect& r) {
    const int w = OutputWidth(), h = OutputHeight();
    if (clipset && (clip.x > 0 || clip.y > 0 || clip.x + clip.w < w || clip.y + clip.h < h)) return false;
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= (float)w && r.y + r.h >= (float)h;
  }

  void Add(TDraw& d) {
    d.clipset = clipset;
    d.clip = clipset ? clip : SDL_Rect{};
    d.wantedset = wantedset;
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
    if (!restored) {
      Keep(upto);
    } else if (upto != kept) {
      // The copy moves on to after the draws just made: only the tiles they drew on differ
      // from what it holds, and those are saved afresh when next drawn on.
      for (const int32_t t : changed) copytile[(size_t)t] = -1;
      changed.clear();
      kept = upto;
    }
  }

  // The surface after the first count draws of this frame, when they paint every pixel of it:
  // nothing is copied yet, each tile is saved before it is first drawn on (SaveTiles).
  void Keep(size_t count) {
    kept = 0;
    bool covered = false;
    for (size_t i = 0; i < count && !covered; ++i) covered = now[i].covers;
    SDL_Surface* s = nullptr;
    if (!covered) {
      s = Surface();
      if (!s || !PaintedWhole(count, s->w, s->h)) return;
    }
    if (!s) s = Surface();
    if (!s) return;
    copybytes = 0;
    copyw = s->w;
    copyh = s->h;
    copypitch = s->pitch;
    copysurface = s;
    tilecols = (copyw + kTileW - 1) / kTileW;
    copytile.assign((size_t)tilecols * (size_t)((copyh + kTileH - 1) / kTileH), -1);
    changed.clear();
    // The surface up to here was drawn whole this frame.
    putdirty.assign(copytile.size(), 0);
    putall = true;
    kept = count;
  }

  // Only the tiles drawn on since the surface last matched the copy are put back: a menu's
  // ticker or focus frame is a band of the screen, a match's figures a scatter of patches.
  // A tile not saved was not drawn on since the copy was taken, and holds it still; a new surface
  // (the window's, made again) holds none of it, and the frame is drawn whole.
  bool Restore() {
    SDL_Surface* s = Surface();
    if (!s || s != copysurface || s->w != copyw || s->h != copyh || s->pitch != copypitch) return false;
    Writing();
    for (const int32_t t : changed) {
      putdirty[(size_t)t] = 1;
      MoveTile(s, t, false);
      copytile[(size_t)t] -= kTileChanged;
    }
    changed.clear();
    return true;
  }

  // Tile t between the surface and the copy: saved into the copy, or put back from it.
  void MoveTile(SDL_Surface* s, int32_t t, bool save) {
    const int tx = t % tilecols, ty = t / tilecols;
    const int x = tx * kTileW, y = ty * kTileH;
    const size_t bytes = (size_t)std::min(kTileW, copyw - x) * 4;
    const int rows = std::min(kTileH, copyh - y);
    uint8_t* tile = copy.get() + (size_t)(copytile[(size_t)t] & (kTileChanged - 1)) * kTileBytes;
    uint8_t* px = static_cast<uint8_t*>(s->pixels) + (size_t)y * (size_t)copypitch + (size_t)x * 4;
    for (int r = 0; r < rows; ++r, px += copypitch, tile += kTileW * 4) {
      if (save)
        std::memcpy(tile, px, bytes);
      else
        std::memcpy(px, tile, bytes);
    }
  }

  // Pixels x0 to x1 of rows y0 to y1 (exclusive) are about to be drawn on: the tiles of the kept
  // surface they reach not yet saved are saved first, as they stand (every draw before this one
  // has reached the surface). A frame that draws on more than a quarter of the window's tiles
  // after its repeated part (a fade) keeps nothing: the next one is drawn whole, and the copy
  // never grows past that quarter.
  void SaveTiles(int x0, int x1, int y0, int y1) {
    if (kept == 0) return;
    x1 = std::min(x1, copyw);
    y1 = std::min(y1, copyh);
    if (x0 >= x1 || y0 >= y1) return;
    SDL_Surface* s = nullptr;
    for (int ty = y0 / kTileH; ty <= (y1 - 1) / kTileH; ++ty)
      for (int tx = x0 / kTileW; tx <= (x1 - 1) / kTileW; ++tx) {
        const int32_t t = ty * tilecols + tx;
        putdirty[(size_t)t] = 1;
        if (copytile[(size_t)t] >= 0) {
          // Saved before: only noted as drawn on again, once, since the copy was last put back.
          if (copytile[(size_t)t] < kTileChanged) {
            copytile[(size_t)t] += kTileChanged;
            changed.push_back(t);
          }
          continue;
        }
        if (!s) {
          s = Surface();
          if (!s || s != copysurface || s->w != copyw || s->h != copyh || s->pitch != copypitch) {
            kept = 0;  // not the surface the copy was taken of: the next frame is drawn whole
            putall = true;
            return;
          }
        }
        const size_t limit = kTileBytes * (copytile.size() / kTileShare);
        if (copybytes + kTileBytes > copyroom || copyroom != limit) {
          if (copybytes + kTileBytes > limit) {
            // Full: only the tiles drawn on since the copy was last put back need it; the others
            // hold its pixels on the surface too, and are saved again when next drawn on.
            if (changed.size() + 1 > limit / kTileBytes) {
              kept = 0;
              putall = true;
              return;
            }
            DropCleanTiles();
          }
          if (copyroom != limit) {
            // Room for all at once, left as it comes: the pages never written are never taken
            // from the system.
            std::unique_ptr<uint8_t[]> room(new uint8_t[limit]);
            if (copybytes > 0) std::memcpy(room.get(), copy.get(), std::min(copybytes, limit));
            copy = std::move(room);
            copyroom = limit;
          }
        }
        copytile[(size_t)t] = (int32_t)(copybytes / kTileBytes);
        copybytes += kTileBytes;
        MoveTile(s, t, true);
        copytile[(size_t)t] += kTileChanged;
        changed.push_back(t);
      }
  }

  // Only the tiles drawn on since the copy was last put back stay in it, moved to its front.
  void DropCleanTiles() {
    for (int32_t& place : copytile)
      if (place >= 0 && place < kTileChanged) place = -1;
    // In the order they lie, so that none is moved over before it is moved itself.
    std::sort(changed.begin(), changed.end(), [this](int32_t a, int32_t b) { return copytile[(size_t)a] < copytile[(size_t)b]; });
    size_t next = 0;
    for (const int32_t t : changed) {
      int32_t& place = copytile[(size_t)t];
      const size_t from = (size_t)(place - kTileChanged);
      if (from != next) std::memmove(copy.get() + next * kTileBytes, copy.get() + from * kTileBytes, kTileBytes);
      place = (int32_t)next++ + kTileChanged;
    }
    copybytes = next * kTileBytes;
  }

  // The pixels a draw may reach, two wider on each side than its rounded extent (a turned copy's
  // turned corners' two more), within its clip.
  void Touched(const TDraw& d) {
    if (kept == 0) {
      putall = true;  // nothing kept: the frame's changes are not followed tile by tile
      return;
    }
    double x0 = 0, x1 = (double)INT_MAX, y0 = 0, y1 = (double)INT_MAX;
    switch (d.kind) {
      case kCopy: {
        double px, py, pw, ph;
        ReachedPart(d, px, py, pw, ph);
        if (pw <= 0 || ph <= 0) return;  // a clear picture blended changes nothing
        if (d.angle == 0) {
          x0 = (double)d.dst.x + px;
          x1 = x0 + pw;
          y0 = (double)d.dst.y + py;
          y1 = y0 + ph;
        } else {
          // The picture's corners turned about its turning point; SDL's turned picture is at most
          // a pixel larger each way than they reach, and lands at their rounded least corner.
          const double cx = (double)d.dst.x + d.centre.x, cy = (double)d.dst.y + d.centre.y;
          const double rad = d.angle * (std::numbers::pi / 180.0), c = std::cos(rad), sn = std::sin(rad);
          x0 = y0 = DBL_MAX;
          x1 = y1 = -DBL_MAX;
          for (const double u : {px - d.centre.x, px + pw - d.centre.x})
            for (const double v : {py - d.centre.y, py + ph - d.centre.y}) {
              const double x = cx + u * c - v * sn, y = cy + u * sn + v * c;
              x0 = std::min(x0, x);
              x1 = std::max(x1, x);
              y0 = std::min(y0, y);
              y1 = std::max(y1, y);
            }
          x0 -= 2;
          x1 += 2;
          y0 -= 2;
          y1 += 2;
        }
        break;
      }
      case kGeometry:
        x0 = x1 = d.v[0].position.x;
        y0 = y1 = d.v[0].position.y;
        for (int i = 1; i < d.n; ++i) {
          x0 = std::min(x0, (double)d.v[i].position.x);
          x1 = std::max(x1, (double)d.v[i].position.x);
          y0 = std::min(y0, (double)d.v[i].position.y);
          y1 = std::max(y1, (double)d.v[i].position.y);
        }
        break;
      case kLine:
        x0 = std::min(d.a.x, d.b.x);
        x1 = std::max(d.a.x, d.b.x);
        y0 = std::min(d.a.y, d.b.y);
        y1 = std::max(d.a.y, d.b.y);
        break;
      default:
        break;
    }
    if (!(x0 == x0) || !(x1 == x1) || !(y0 == y0) || !(y1 == y1)) {
      x0 = y0 = 0;
      x1 = y1 = (double)INT_MAX;
    }
    x0 = std::clamp(std::floor(x0) - 2, 0.0, (double)INT_MAX);
    x1 = std::clamp(std::ceil(x1) + 2, 0.0, (double)INT_MAX);
    y0 = std::clamp(std::floor(y0) - 2, 0.0, (double)INT_MAX);
    y1 = std::clamp(std::ceil(y1) + 2, 0.0, (double)INT_MAX);
    // SDL clears the whole target whatever the clip.
    if (d.clipset && d.kind != kClear) {
      x0 = std::max(x0, (double)d.clip.x);
      x1 = std::min(x1, (double)d.clip.x + d.clip.w);
      y0 = std::max(y0, (double)d.clip.y);
      y1 = std::min(y1, (double)d.clip.y + d.clip.h);
    }
    if (x0 < x1 && y0 < y1)
      SaveTiles((int)std::min(x0, (double)INT_MAX), (int)std::min(x1, (double)INT_MAX), (int)std::min(y0, (double)INT_MAX),
                (int)std::min(y1, (double)INT_MAX));
  }

  bool SurfaceAsPresented() {
    SDL_Surface* s = Surface();
    return s && s == presented && s->w == copyw && s->h == copyh && s->pitch == copypitch;
  }

  // The window's surface, which this renderer draws into, once every draw has reached it.
  SDL_Surface* Surface() {
    SDL_RenderFlush(renderer);
    SDL_Surface* s = pixels ? pixels->Surface() : SDL_GetWindowSurface(window);
    return s && s->pixels && !SDL_MUSTLOCK(s) ? s : nullptr;
  }

  void ApplyClip() { SDL_RenderSetClipRect(renderer, clipset ? &clip : nullptr); }

  // The parts of the surface changed since it was last put, as bands of tiles: each band's rows
  // from its first changed tile to its last, rows of the same span in one. False when none did.
  bool PutRects() {
    putrects.clear();
    const int rows = tilecols > 0 ? (int)(putdirty.size() / (size_t)tilecols) : 0;
    for (int ty = 0; ty < rows; ++ty) {
      const uint8_t* row = putdirty.data() + (size_t)ty * (size_t)tilecols;
      int first = 0, last = tilecols - 1;
      while (first <= last && !row[first]) ++first;
      if (first > last) continue;
      while (!row[last]) --last;
      const int x = first * kTileW, y = ty * kTileH;
      const int w = std::min((last + 1) * kTileW, copyw) - x, h = std::min(kTileH, copyh - y);
      if (!putrects.empty()) {
        SDL_Rect& above = putrects.back();
        if (above.x == x && above.w == w && above.y + above.h == y) {
          above.h += h;
          continue;
        }
      }
      putrects.push_back(SDL_Rect{x, y, w, h});
    }
    return !putrects.empty();
  }

  // The pixels are about to be written: the window system has read the frame last put by now.
  void Writing() {
    if (putpending) {
      putpending = false;
      pixels->AwaitPut();
    }
  }

  void Draw(const TDraw& d) {
    Writing();
    Touched(d);
    if (d.kind == kCopy && quick && QuickCopy(d)) return;
    SDL_RenderSetClipRect(renderer, d.clipset ? &d.clip : nullptr);
    switch (d.kind) {
      case kCopy:
        TSdlBackend::CopyTexture(SdlTexture(d.texture), d.blend, d.colour, d.dst, d.angle, d.centre, d.flip);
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

  // A zoomed or mirrored picture as SDL stretches it, kept while the same texture is drawn at the
  // same size the same way round: a match draws its grass, stands and crowd at one zoom frame
  // after frame, wherever the camera stands, and the stretch costs far more than the blit. Each
  // row is made as far as a copy has needed it so far. What was not drawn for a while goes (a new
  // zoom, a picture out of view), and what a freed texture made goes with it.
  struct TStretchKey {
    uint64_t serial;
    int w, h, flip;
    bool operator==(const TStretchKey& o) const { return serial == o.serial && w == o.w && h == o.h && flip == o.flip; }
  };
  struct TStretchHash {
    size_t operator()(const TStretchKey& k) const {
      return std::hash<uint64_t>()(k.serial * 0x9E3779B97F4A7C15ull ^ (uint64_t)k.w << 40 ^ (uint64_t)k.h << 20 ^ (uint64_t)k.flip);
    }
  };
  struct TStretched {
    const TStretchKey* key = nullptr;    // its key in the map
    std::unique_ptr<uint32_t[]> pixels;  // w x h, made row by row as needed
    std::vector<std::pair<int, int>> made;  // each row's columns made so far, [first, last)
    uint64_t lastused = 0;                  // the frame it was last drawn in
    bool lasting = false;  // last drawn while only a part was wanted: kept as the ground's pieces are
    std::list<TStretchKey>::iterator age;   // its place in stretchages or lastingstretchages
    // Added as light, what each texel adds to a pixel at the tint and fade of addedmod (the same
    // for every pixel under it: only the sum is capped), made as the pixels are.
    std::unique_ptr<uint32_t[]> added;
    std::vector<std::pair<int, int>> addedmade;
    SDL_Color addedmod{};
  };
  // A turned picture as SDL makes it, kept as the stretches are (see TurnedCopy).
  struct TTurnKey {
    uint64_t serial;
    int w, h, flip;
    double angle;
    float cx, cy;
    bool operator==(const TTurnKey& o) const {
      return serial == o.serial && w == o.w && h == o.h && flip == o.flip && angle == o.angle && cx == o.cx && cy == o.cy;
    }
  };
  struct TTurnHash {
    size_t operator()(const TTurnKey& k) const {
      uint64_t a = 0;
      uint32_t x = 0, y = 0;
      std::memcpy(&a, &k.angle, sizeof a);
      std::memcpy(&x, &k.cx, sizeof x);
      std::memcpy(&y, &k.cy, sizeof y);
      return std::hash<uint64_t>()(k.serial * 0x9E3779B97F4A7C15ull ^ a ^ (uint64_t)x << 32 ^ y ^ (uint64_t)k.w << 48 ^
                                   (uint64_t)k.h << 24 ^ (uint64_t)k.flip);
    }
  };
  struct TTurned {
    const TTurnKey* key = nullptr;  // its key in the map
    uint64_t lastused = 0;
    std::list<TTurnKey>::iterator age;  // its place in turnages
    int dx = 0, dy = 0, w = 0, h = 0;  // where it lies from the copy's truncated corner
    std::vector<uint32_t> pixels;
    // Each row's columns from its first texel that is not clear to past its last, first | past
    // << 16: a blend or an added light leaves the pixel under a clear texel as it was, and a
    // figure's turn is clear round its outline.
    std::vector<uint32_t> spans;
  };

  // A small picture blended at its own size with the same tint and fade again and again (a
  // label's text and its shadow, the scoreboard's panels, the replay's controls panel, the rain's
  // tiles over the whole pitch)
  // is kept so tinted and faded, and each copy of it is a blend of those texels (TintedRows), the
  // last step of the same sums. A tint and fade seen the first time is only noted (a label
  // fading in or out is drawn at a new fade every frame); the second copy makes it. They are kept
  // in a small table of sets of a few each, found by their key's hash, within a budget of
  // texels; one not drawn for a second or so goes, and so does every one of a picture that goes
  // (a picture changed is a texture made again, of another serial).
  struct TTint {
    uint64_t serial = 0;  // the picture's; 0: the place is free
    uint32_t mod = 0;     // the tint and fade, R G B A
    bool made = false;    // the texels are made (else it was only seen so far)
    uint64_t lastused = 0;   // the frame it was last drawn in
    std::vector<uint32_t> texels;  // w x h of the picture, A R G B: each colour times the alpha, and the alpha
  };
  static constexpr int kTintSetBits = 4, kTintWays = 4;
  static constexpr size_t kLargestTint = size_t(256) * 128, kTintBudget = size_t(256) * 1024;  // texels: 1 MB

  // The kept tinted texels of this blended copy of the picture, made now at its second sighting;
  // null where there are none (seen the first time, too large, no room left).
  const TTint* Tinted(const TTextureInfo& tex, const TDraw& d) {
    if ((size_t)tex.w * (size_t)tex.h > kLargestTint) return nullptr;
    const uint32_t mod = (uint32_t)d.colour.r << 24 | (uint32_t)d.colour.g << 16 | (uint32_t)d.colour.b << 8 | d.colour.a;
    const uint64_t hash = (tex.serial * 0x9E3779B97F4A7C15ull) ^ ((uint64_t)mod * 0xC2B2AE3D27D4EB4Full);
    TTint* const set = &tints[(size_t)(hash >> (64 - kTintSetBits)) * kTintWays];
    // Where a new one is noted: a free place, else the one only seen longest ago, else the
    // made one drawn longest ago, unless that was drawn in this frame or the last.
    TTint* place = nullptr;
    for (int k = 0; k < kTintWays; ++k) {
      TTint& e = set[k];
      if (e.serial == tex.serial && e.mod == mod) {
        e.lastused = shownframes;
        if (!e.made && !MakeTint(e, tex, d.colour)) return nullptr;
        return &e;
      }
      if (!place || TintRank(e) < TintRank(*place)) place = &e;
    }
    if (place->made && place->lastused + 1 >= shownframes) return nullptr;
    place->serial = tex.serial;
    place->mod = mod;
    place->made = false;
    place->lastused = shownframes;
    return nullptr;
  }
  // The lower, the sooner a place is given to another tint: free, then only seen, then made; by
  // the frame last drawn in.
  static uint64_t TintRank(const TTint& e) {
    if (e.serial == 0) return 0;
    return (e.made ? uint64_t(1) << 62 : uint64_t(1) << 61) + e.lastused;
  }
  bool MakeTint(TTint& e, const TTextureInfo& tex, SDL_Color mod) {
    const size_t size = (size_t)tex.w * (size_t)tex.h;
    if (e.texels.capacity() < size) {
      // Room is made by letting go of the made ones drawn longest ago, none of this frame's.
      while (tinttexels - e.texels.capacity() + size > kTintBudget) {
        TTint* oldest = nullptr;
        for (TTint& o : tints)
          if (&o != &e && o.texels.capacity() > 0 && o.lastused != shownframes &&
              (!oldest || o.lastused < oldest->lastused))
            oldest = &o;
        if (!oldest) return false;
        FreeTint(*oldest);
      }
      tinttexels -= e.texels.capacity();
      std::vector<uint32_t>().swap(e.texels);
      e.texels.reserve(size);
      tinttexels += e.texels.capacity();
    }
    // Blended over black pixels of alpha 0: a clear group is passed over, and stays 0.
    e.texels.assign(size, 0);
    ModulateRows(tex.texels, (size_t)(tex.pitch / 4), e.texels.data(), (size_t)tex.w, tex.w, tex.h, mod, true, true);
    e.made = true;
    return true;
  }
  void FreeTint(TTint& e) {
    tinttexels -= e.texels.capacity();
    e = TTint();
  }
  // Those not drawn for kKeptFrames go, and those of a picture that goes (serial: 0 for none).
  void DropTints(uint64_t serial) {
    for (TTint& e : tints)
      if (e.serial != 0 && (e.serial == serial || shownframes - e.lastused > kKeptFrames)) FreeTint(e);
  }

  // A menu's frame is mostly pictures drawn at their own size, upright, blended or solid, many
  // tinted or faded, and SDL's software blitter takes several nanoseconds a pixel for those; a
  // match's frame is mostly pictures zoomed (the grass, the stands, the crowd, the footballers),
  // some of them added as light. Here the same sums run on the same pixels, per channel as SDL's
  // blitters for these formats do them (the tests compare the two on every kind of such copy);
  // everything else (solid turned or mirrored copies, other blend modes) goes to SDL. False when this copy is
  // not one of them.
  bool QuickCopy(const TDraw& d) {
    if (d.blend != SDL_BLENDMODE_BLEND && d.blend != SDL_BLENDMODE_NONE && d.blend != SDL_BLENDMODE_ADD) return false;
    const TTextureInfo* info = Info(d.texture);
    if (!info || !info->Readable()) return false;
    const TTextureInfo& tex = *info;
    if (tex.screenorder) return ScreenOrderCopy(d, tex);
    if (d.angle != 0) {
      if (d.blend == SDL_BLENDMODE_NONE) return false;
      SDL_Surface* s = Surface();
      if (!s || s->format->BytesPerPixel != 4) return false;
      if (TurnedOutside(d, s->w, s->h)) return true;
      const bool argb = s->format->format == SDL_PIXELFORMAT_ARGB8888;
      if (!argb && s->format->format != SDL_PIXELFORMAT_RGB888) return false;
      return TurnedCopy(d, tex, s, argb);
    }
    // What goes to SDL is told before the surface is asked for, which makes SDL draw what it
    // has queued.
    const bool scaled = (int)d.dst.w != tex.w || (int)d.dst.h != tex.h;
    if (scaled && !tex.nearest && (tex.w < 2 || tex.h < 2)) return false;
    if (d.flip != SDL_FLIP_NONE ? d.blend == SDL_BLENDMODE_NONE
                                : !scaled && (d.blend == SDL_BLENDMODE_ADD || d.dst.w != (float)tex.w ||
                                              d.dst.h != (float)tex.h || !(std::fabs(d.dst.x) < 65536) ||
                                              !(std::fabs(d.dst.y) < 65536)))
      return false;
    SDL_Surface* s = Surface();
    if (!s || s->format->BytesPerPixel != 4) return false;
    const bool argb = s->format->format == SDL_PIXELFORMAT_ARGB8888;
    if (!argb && s->format->format != SDL_PIXELFORMAT_RGB888) return false;
    if (d.flip != SDL_FLIP_NONE) return MirroredCopy(d, tex, s, argb);
    if (scaled) return ScaledCopy(d, tex, s, argb);
    if (d.blend == SDL_BLENDMODE_ADD) return false;
    // SDL's software renderer places a copy at its truncated corner (toward zero, as C truncates),
    // between pixels too: a footballer at his own size wherever the camera stands.
    const int x = (int)d.dst.x, y = (int)d.dst.y;
    SDL_Rect area{x, y, tex.w, tex.h};
    const SDL_Rect whole{0, 0, s->w, s->h};
    if (!SDL_IntersectRect(&area, &whole, &area)) return true;
    if (d.clipset && !SDL_IntersectRect(&area, &d.clip, &area)) return true;
    if (!Wanted(d, area)) return true;
    const size_t texstep = (size_t)(tex.pitch / 4);
    const bool plain = d.colour.r == 255 && d.colour.g == 255 && d.colour.b == 255 && d.colour.a == 255;
    if (!plain && d.blend != SDL_BLENDMODE_ADD && tex.texels) {
      // Tinted or faded: every row in one go, blended from the picture kept so tinted and faded
      // where it is.
      const uint32_t* src = tex.texels + (size_t)(area.y - y) * texstep + (area.x - x);
      uint32_t* out = Row(s, area.y) + area.x;
      const size_t outstep = (size_t)(s->pitch / 4);
      if (const TTint* t = d.blend == SDL_BLENDMODE_BLEND ? Tinted(tex, d) : nullptr) {
        TintedRows(t->texels.data() + (size_t)(area.y - y) * (size_t)tex.w + (area.x - x), (size_t)tex.w, out, outstep,
                   area.w, area.h, argb);
        return true;
      }
      ModulateRows(src, texstep, out, outstep, area.w, area.h, d.colour, d.blend == SDL_BLENDMODE_BLEND, argb);
      return true;
    }
    for (int row = 0; row < area.h; ++row) {
      const uint32_t* src = TexelRow(tex, area.y - y + row, area.x - x, area.w, sampled);
      UnscaledRow(d, src, Row(s, area.y + row) + area.x, area.w, argb, tex.opaque);
    }
    return true;
  }

  // Whether a turned copy lands wholly outside the output of w x h pixels or its clip, where it
  // changes nothing: SDL turns the whole picture before it clips it, and the figures round the
  // pitch cast their turned shadows out of view as often as in it. What the turn writes lies
  // within the reach of the turning point from the copy's farthest corner (as MakeTurned sizes
  // its canvas), taken here with a margin of a few pixels for SDL's rounding.
  static bool TurnedOutside(const TDraw& d, int w, int h) {
    const double px = (double)d.dst.x + d.centre.x, py = (double)d.dst.y + d.centre.y;
    const double reach = TurnReach(d.dst, d.centre) + 8;
    double x0 = 0, y0 = 0, x1 = w, y1 = h;
    if (d.clipset && d.clip.w > 0 && d.clip.h > 0) {
      x0 = std::max(x0, (double)d.clip.x);
      y0 = std::max(y0, (double)d.clip.y);
      x1 = std::min(x1, (double)d.clip.x + d.clip.w);
      y1 = std::min(y1, (double)d.clip.y + d.clip.h);
    }
    return px + reach < x0 || px - reach > x1 || py + reach < y0 || py - reach > y1;
  }

  // A picture kept in the window's own order, copied at its own size with a plain solid copy
  // (or a plain blend of an opaque one, which puts every texel down whole). Texels in the
  // window's own format (the ground's pieces, made from its rows) are copied as rows of bytes,
  // as SDL copies them: an opaque ARGB8888 texel blended or not, an RGB888 one (its unused byte
  // clear) either way. An ARGB8888 picture on an RGB888 window keeps the alpha the blend keeps
  // and loses it in a solid copy, as SDL's copies do. SDL draws every other copy of it, and
  // every copy onto a window of another format.
  bool ScreenOrderCopy(const TDraw& d, const TTextureInfo& tex) {
    const bool plain = d.colour.r == 255 && d.colour.g == 255 && d.colour.b == 255 && d.colour.a == 255;
    if (d.angle != 0 || d.flip != SDL_FLIP_NONE || !plain) return false;
    if (d.blend != SDL_BLENDMODE_NONE && !(d.blend == SDL_BLENDMODE_BLEND && tex.opaque)) return false;
    if (d.dst.w != (float)tex.w || d.dst.h != (float)tex.h || !(std::fabs(d.dst.x) < 65536) ||
        !(std::fabs(d.dst.y) < 65536))
      return false;
    SDL_Surface* s = Surface();
    if (!s || s->format->BytesPerPixel != 4) return false;
    uint32_t keep = 0xFFFFFFFFu;
    if (s->format->format != tex.format) {
      if (tex.format != SDL_PIXELFORMAT_ARGB8888 || s->format->format != SDL_PIXELFORMAT_RGB888) return false;
      if (d.blend != SDL_BLENDMODE_BLEND) keep = 0xFFFFFFu;
    }
    const int x = (int)d.dst.x, y = (int)d.dst.y;
    SDL_Rect area{x, y, tex.w, tex.h};
    const SDL_Rect whole{0, 0, s->w, s->h};
    if (!SDL_IntersectRect(&area, &whole, &area)) return true;
    if (d.clipset && !SDL_IntersectRect(&area, &d.clip, &area)) return true;
    if (!Wanted(d, area)) return true;
    for (int row = 0; row < area.h; ++row) {
      const uint32_t* src = tex.texels + (size_t)(area.y - y + row) * (size_t)(tex.pitch / 4) + (area.x - x);
      CopyRowAsIs(src, Row(s, area.y + row) + area.x, area.w, keep);
    }
    return true;
  }

  // Cuts a copy's area down to the pixels wanted of it (SetWanted; such a copy is made as it
  // comes, under the part wanted then); false when none are. Each pixel left is made as it would
  // be were the copy made whole.
  bool Wanted(const TDraw& d, SDL_Rect& area) const {
    return !d.wantedset || SDL_IntersectRect(&area, &wanted, &area);
  }

  static uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + (size_t)y * (size_t)s->pitch);
  }

  // SDL's blit of a picture at its own size: its per-pixel alpha blit for a plain blend, a
  // channel swap for a plain solid copy, its generated blits for the rest. Over a picture without
  // a clear or translucent texel (the grass, the stands; a filtered stretch of one stays so) the
  // alpha blit puts every texel down whole, alpha included: a channel swap without the tests.
  static void UnscaledRow(const TDraw& d, const uint32_t* src, uint32_t* dst, int n, bool argb, bool opaque) {
    const bool plain = d.colour.r == 255 && d.colour.g == 255 && d.colour.b == 255 && d.colour.a == 255;
    if (d.blend == SDL_BLENDMODE_ADD)
      AddRow(src, dst, n, d.colour, argb);
    else if (plain && d.blend == SDL_BLENDMODE_BLEND && opaque)
      CopyRow(src, dst, n, true);
    else if (plain && d.blend == SDL_BLENDMODE_BLEND)
      BlendRow(src, dst, n);
    else if (plain)
      CopyRow(src, dst, n, argb);
    else
      ModulateRow(src, dst, n, d.colour, d.blend == SDL_BLENDMODE_BLEND, argb);
  }

  // A zoomed copy as SDL's software renderer makes it. The corner and the size are truncated
  // to whole pixels; each output pixel takes the texel that SDL's nearest-pixel stepping (16.16
  // fixed point from half a step) reaches. A copy that lies inside the output is blitted zoomed
  // with SDL's generated blits; one that reaches past an edge is first stretched whole into a
  // picture of its own and that is blitted at its own size, so its pixels are those of an
  // unzoomed copy. Only the pixels that show are made here. A copy inside the output that a
  // clip cuts is left to SDL, whose clipping of zoomed copies rounds differently.
  bool ScaledCopy(const TDraw& d, const TTextureInfo& tex, SDL_Surface* s, bool argb) {
    // SDL draws nothing that misses the output, however its pixels would truncate.
    if (!(d.dst.w > 0 && d.dst.h > 0 && d.dst.x < (float)s->w && d.dst.y < (float)s->h && d.dst.x + d.dst.w > 0 &&
          d.dst.y + d.dst.h > 0))
      return true;
    if (!(d.dst.w < 32767 && d.dst.h < 32767 && d.dst.x > -65536 && d.dst.y > -65536) || tex.w > 32767 ||
        tex.h > 32767 || tex.w <= 0 || tex.h <= 0)
      return false;
    const SDL_Rect at{(int)d.dst.x, (int)d.dst.y, (int)d.dst.w, (int)d.dst.h};
    if (at.w <= 0 || at.h <= 0) return true;
    if (at.w == tex.w && at.h == tex.h) return false;  // SDL blits this one unscaled
    const bool inside = at.x >= 0 && at.y >= 0 && at.x + at.w <= s->w && at.y + at.h <= s->h;
    SDL_Rect area = at;
    const SDL_Rect whole{0, 0, s->w, s->h};
    if (inside) {
      if (d.clipset && !(at.x >= d.clip.x && at.y >= d.clip.y && at.x + at.w <= d.clip.x + d.clip.w &&
                         at.y + at.h <= d.clip.y + d.clip.h))
        return false;
    } else {
      if (!SDL_IntersectRect(&area, &whole, &area)) return true;
      if (d.clipset && !SDL_IntersectRect(&area, &d.clip, &area)) return true;
    }
    if (!Wanted(d, area)) return true;
    // Filtered, SDL stretches it whole into a picture of its own and blits that; zoomed to the
    // nearest texel inside the output, it blits with its generated zoomed blits.
    TStretched* stretch = Stretched(tex, at.w, at.h, SDL_FLIP_NONE);
    for (int row = 0; row < area.h; ++row) {
      uint32_t* dst = Row(s, area.y + row) + area.x;
      if (d.blend == SDL_BLENDMODE_ADD && stretch) {
        AddLight(AddedRow(stretch, tex, at.w, at.h, area.y - at.y + row, area.x - at.x, area.w, d.colour), dst, area.w, argb);
        continue;
      }
      const uint32_t* src = StretchedRow(stretch, tex, at.w, at.h, SDL_FLIP_NONE, area.y - at.y + row, area.x - at.x, area.w);
      if (!tex.nearest || !inside)
        UnscaledRow(d, src, dst, area.w, argb, tex.opaque);
      else if (d.blend == SDL_BLENDMODE_ADD)
        AddRow(src, dst, area.w, d.colour, argb);
      else
        ModulateRow(src, dst, area.w, d.colour, d.blend == SDL_BLENDMODE_BLEND, argb);
    }
    return true;
  }

  // A mirrored copy as SDL's software renderer makes it: the picture zoomed whole to the
  // truncated size (into an A R G B surface of its own when the size changes), mirrored, and
  // blitted at its own size there, clipped. Only the pixels that show are made here. A solid
  // mirrored copy, which SDL makes through a mask in three blits, is left to SDL.
  bool MirroredCopy(const TDraw& d, const TTextureInfo& tex, SDL_Surface* s, bool argb) {
    if (d.blend == SDL_BLENDMODE_NONE) return false;
    if (!(d.dst.w < 32767 && d.dst.h < 32767 && d.dst.x > -65536 && d.dst.y > -65536 && d.dst.x < 65536 &&
          d.dst.y < 65536) ||
        tex.w > 32767 || tex.h > 32767 || tex.w <= 0 || tex.h <= 0)
      return false;
    const SDL_Rect at{(int)d.dst.x, (int)d.dst.y, (int)d.dst.w, (int)d.dst.h};
    if (at.w <= 0 || at.h <= 0) return true;
    const bool scaled = at.w != tex.w || at.h != tex.h;
    SDL_Rect area = at;
    const SDL_Rect whole{0, 0, s->w, s->h};
    if (!SDL_IntersectRect(&area, &whole, &area)) return true;
    if (d.clipset && !SDL_IntersectRect(&area, &d.clip, &area)) return true;
    if (!Wanted(d, area)) return true;
    const bool plain = d.colour.r == 255 && d.colour.g == 255 && d.colour.b == 255 && d.colour.a == 255;
    TStretched* stretch = Stretched(tex, at.w, at.h, d.flip);
    for (int row = 0; row < area.h; ++row) {
      const uint32_t* src = StretchedRow(stretch, tex, at.w, at.h, d.flip, area.y - at.y + row, area.x - at.x, area.w);
      uint32_t* dst = Row(s, area.y + row) + area.x;
      if (plain && d.blend == SDL_BLENDMODE_BLEND && scaled)
        MirroredBlendRow(src, dst, area.w);
      else
        UnscaledRow(d, src, dst, area.w, argb, tex.opaque);
    }
    return true;
  }

  // A turned copy as SDL's software renderer makes it: the picture zoomed to the truncated size,
  // turned (and mirrored) about its turning point into a picture of its own (A R G B when
  // zoomed, the texture's order when not), and that
  // blitted with the tint, the fade and the blend where the turn put it, clipped. The turned
  // picture is SDL's own, made once on a canvas of ours by a renderer of SDL's there (copied
  // without blending, it lands on the canvas as it stands), and kept while the same texture is
  // drawn at the same size, angle, turning point and way round: a match turns every
  // footballer's shadow by the same angle, frame after frame. Only turned copies blended or
  // added as light are made here.
  bool TurnedCopy(const TDraw& d, const TTextureInfo& tex, SDL_Surface* s, bool argb) {
    if (!(d.dst.w < 4096 && d.dst.h < 4096 && d.dst.x > -65536 && d.dst.y > -65536 && d.dst.x < 65536 &&
          d.dst.y < 65536 && std::fabs(d.centre.x) < 4096 && std::fabs(d.centre.y) < 4096 && std::isfinite(d.angle)))
      return false;
    const SDL_Rect at{(int)d.dst.x, (int)d.dst.y, (int)d.dst.w, (int)d.dst.h};
    if (at.w <= 0 || at.h <= 0) return false;
    // Blended black, a copy takes only the alpha of the turned texels: pictures of one shape
    // (every footballer's frame of one pose, whatever his kit) share their shadows' turns.
    const bool alphaonly = d.blend == SDL_BLENDMODE_BLEND && d.colour.r == 0 && d.colour.g == 0 && d.colour.b == 0;
    const TTurnKey key{alphaonly ? ShapeOf(d.texture, tex) : tex.serial, at.w, at.h, (int)d.flip, d.angle,
                       d.centre.x, d.centre.y};
    TTurned*& slot = turnslots[Slot(TTurnHash()(key))];
    if (slot && *slot->key == key) return BlitTurned(d, tex, s, argb, at, Seen(*slot, turnages));
    auto [it, fresh] = turned.try_emplace(key);
    TTurned& e = it->second;
    e.key = &it->first;
    slot = &e;
    if (fresh) {
      // Made at its first sight: SDL turns each picture once for all its sights, and a frame
      // whose figures take new poses turns each pose once.
      ++sdlturns;
      if (!MakeTurned(d, tex, at, alphaonly, e)) {
        slot = nullptr;
        turned.erase(it);
        return false;
      }
      e.lastused = shownframes;
      e.age = turnages.insert(turnages.end(), key);
      turnedtexels += e.pixels.size();
      DropOverTurnedBudget();
      return BlitTurned(d, tex, s, argb, at, e);
    }
    return BlitTurned(d, tex, s, argb, at, Seen(e, turnages));
  }

  // A turn made here, blitted where the copy puts it.
  bool BlitTurned(const TDraw& d, const TTextureInfo& tex, SDL_Surface* s, bool argb, const SDL_Rect& at,
                  const TTurned& e) {
    if (e.w == 0) return true;  // nothing of it shows
    const SDL_Rect placed{at.x + e.dx, at.y + e.dy, e.w, e.h};
    SDL_Rect area = placed;
    const SDL_Rect whole{0, 0, s->w, s->h};
    if (!SDL_IntersectRect(&area, &whole, &area)) return true;
    if (d.clipset && !SDL_IntersectRect(&area, &d.clip, &area)) return true;
    if (!Wanted(d, area)) return true;
    const bool plain = d.colour.r == 255 && d.colour.g == 255 && d.colour.b == 255 && d.colour.a == 255;
    // Turned at its own size, the picture keeps the texture's channel order (A B G R).
    const bool scaled = at.w != tex.w || at.h != tex.h;
    for (int row = 0; row < area.h; ++row) {
      const int y = area.y - placed.y + row;
      const uint32_t span = e.spans[(size_t)y];
      const int first = std::max(area.x - placed.x, (int)(span & 0xFFFFu));
      const int past = std::min(area.x - placed.x + area.w, (int)(span >> 16));
      if (first >= past) continue;
      const uint32_t* src = e.pixels.data() + (size_t)y * (size_t)e.w + (size_t)first;
      uint32_t* dst = Row(s, area.y + row) + placed.x + first;
      if (plain && d.blend == SDL_BLENDMODE_BLEND && scaled)
        MirroredBlendRow(src, dst, past - first);
      else
        UnscaledRow(d, src, dst, past - first, argb, false);
    }
    return true;
  }

  // SDL's turned picture of this copy, cut to the pixels that are not clear-and-black (the
  // others change nothing when blitted), as texels (A B G R) and its place from the copy's
  // truncated corner. With alphaonly, only the turned texels' alphas, every colour black: SDL
  // blends the turn black onto the clear canvas, which leaves each pixel the alpha of the texel
  // turned there (the very step SDL takes to lay a turn's alphas down unblended, without the
  // rest of that way's work). False when SDL could not make it here.
  bool MakeTurned(const TDraw& d, const TTextureInfo& tex, const SDL_Rect& at, bool alphaonly, TTurned& e) {
    // The turned box lies within the reach of the turning point from the farthest corner.
    const double reach =
        std::hypot(std::max(std::fabs((double)d.centre.x), std::fabs((double)at.w - d.centre.x)),
                   std::max(std::fabs((double)d.centre.y), std::fabs((double)at.h - d.centre.y))) + 4;
    const int kx = (int)std::ceil(reach - d.centre.x) + 2, ky = (int)std::ceil(reach - d.centre.y) + 2;
    const int cw = kx + (int)std::ceil(d.centre.x + reach) + 4, ch = ky + (int)std::ceil(d.centre.y + reach) + 4;
    if (kx < 0 || ky < 0 || cw <= 0 || ch <= 0 || cw > 8192 || ch > 8192) return false;
    if (!canvas || canvas->w < cw || canvas->h < ch) {
      // The new canvas holds every turn the old one did: sized from it before it is freed.
      const int w = std::max(cw, canvas ? canvas->w : 0), h = std::max(ch, canvas ? canvas->h : 0);
      if (canvasrenderer) SDL_DestroyRenderer(canvasrenderer);
      if (canvas) SDL_FreeSurface(canvas);
      canvasrenderer = nullptr;
      canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (!canvas) return false;
      canvasrenderer = SDL_CreateSoftwareRenderer(canvas);
      if (!canvasrenderer) {
        SDL_FreeSurface(canvas);
        canvas = nullptr;
        return false;
      }
    }
    SDL_Texture* t = SDL_CreateTexture(canvasrenderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, tex.w, tex.h);
    if (!t) return false;
    if (tex.texels) {
      SDL_UpdateTexture(t, nullptr, tex.texels, tex.pitch);
    } else {
      std::vector<uint32_t> texels((size_t)tex.w * (size_t)tex.h);
      AllTexels(tex, texels.data());
      SDL_UpdateTexture(t, nullptr, texels.data(), tex.w * 4);
    }
    SDL_SetTextureScaleMode(t, tex.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, alphaonly ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (alphaonly) SDL_SetTextureColorMod(t, 0, 0, 0);
    const SDL_FRect where{(float)kx, (float)ky, d.dst.w, d.dst.h};
    SDL_RenderCopyExF(canvasrenderer, t, nullptr, &where, d.angle, &d.centre, d.flip);
    SDL_RenderFlush(canvasrenderer);
    SDL_DestroyTexture(t);
    // The box of what was written, then the canvas cleared for the next.
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    for (int y = 0; y < ch; ++y) {
      const uint32_t* row = Row(canvas, y);
      for (int x = 0; x < cw; ++x)
        if (row[x] != 0) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    }
    e.w = e.h = 0;
    if (x1 >= 0) {
      e.w = x1 - x0 + 1;
      e.h = y1 - y0 + 1;
      e.dx = x0 - kx;
      e.dy = y0 - ky;
      e.pixels.resize((size_t)e.w * (size_t)e.h);
      e.spans.assign((size_t)e.h, 0);
      for (int y = 0; y < e.h; ++y) {
        uint32_t* row = Row(canvas, y0 + y) + x0;
        int first = e.w, past = 0;
        for (int x = 0; x < e.w; ++x) {
          const uint32_t p = row[x];
          e.pixels[(size_t)y * (size_t)e.w + (size_t)x] = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
          if (p >> 24) {
            first = std::min(first, x);
            past = x + 1;
          }
        }
        if (first < past) e.spans[(size_t)y] = (uint32_t)first | (uint32_t)past << 16;
        std::memset(row, 0, (size_t)e.w * sizeof(uint32_t));
      }
    }
    return true;
  }

  // SDL's filtered stretch, along one side: a source step in 16.16 fixed point, the first
  // place half a step in (rounded as SDL rounds it) less half a texel, and how many places at
  // each end fall before the first texel or past the last but one, which take the end texels.
  struct TLinearAxis {
    int x0 = 0, step = 0, before = 0, after = 0;
  };
  static TLinearAxis LinearAxis(int src, int dst) {
    TLinearAxis a;
    a.step = (int)(((uint32_t)src << 16) / (uint32_t)dst);
    a.x0 = (int)(((int64_t)a.step * 0x8000 + 0x8000) >> 16) - 0x8000;
    int fp = a.x0;
    for (int i = 0; i < dst; ++i, fp += a.step) {
      if (fp < 0)
        ++a.before;
      else if ((int)((uint32_t)fp >> 16) > src - 2)
        ++a.after;
    }
    return a;
  }
  // The left texel and the weight of the right one (of 128) at each of n output columns from
  // first, mirrored or not.
  void LinearColumns(const TLinearAxis& a, int src, int dst, int first, int n, bool mirrored) {
    columns.resize((size_t)n);
    fractions.resize((size_t)n);
    for (int i = 0; i < n; ++i) {
      const int u = mirrored ? dst - 1 - (first + i) : first + i;
      if (u < a.before) {
        columns[(size_t)i] = 0;
        fractions[(size_t)i] = 0;
      } else if (u >= dst - a.after) {
        columns[(size_t)i] = (uint32_t)(src - 2);
        fractions[(size_t)i] = 128;
      } else {
        const int fp = a.x0 + u * a.step;
        columns[(size_t)i] = (uint32_t)fp >> 16;
        fractions[(size_t)i] = (uint8_t)((uint32_t)(fp >> 9) & 127);
      }
    }
  }
  // Output row v of the stretched picture at the columns set, into sampled: each channel
  // weighted down the rows, then across, in 128ths, rounded down once at the end as SDL's SSE2
  // stretch does.
  void LinearRow(const TTextureInfo& tex, const TLinearAxis& a, int dst, int v, int n) {
    const bool inside = !(v < a.before || v > dst - 1 - a.after);
    const int fp = a.x0 + v * a.step;
    const uint32_t index = inside ? (uint32_t)fp >> 16 : (v < a.before ? 0u : (uint32_t)(tex.h - 1));
    const unsigned fh0 = inside ? (unsigned)((uint32_t)(fp >> 9) & 127) : 0u, fh1 = 128 - fh0;
    const uint8_t* s0;
    const uint8_t* s1;
    // A paletted picture's two rows are made from its palette over the columns read, from base on.
    size_t base = 0;
    if (tex.texels) {
      s0 = reinterpret_cast<const uint8_t*>(tex.texels) + (size_t)index * (size_t)tex.pitch;
      s1 = inside ? s0 + tex.pitch : s0;
    } else {
      const uint32_t lo = n > 0 ? std::min(columns[0], columns[(size_t)n - 1]) : 0;
      const uint32_t hi = n > 0 ? std::max(columns[0], columns[(size_t)n - 1]) : 0;
      const int count = (int)(hi - lo) + 2;
      base = (size_t)lo * 4;
      // Rows of the output mostly read the rows the last one read, or the lower of them as
      // their upper: those are made once.
      auto made = [&](std::vector<uint32_t>& row, TPaletteRow& key, int y) {
        const TPaletteRow want{tex.serial, y, (int)lo, count};
        if (!(key == want)) {
          TexelRow(tex, y, (int)lo, count, row);
          key = want;
        }
        return reinterpret_cast<const uint8_t*>(row.data());
      };
      if (lowerrow == TPaletteRow{tex.serial, (int)index, (int)lo, count}) {
        std::swap(upper, lower);
        std::swap(upperrow, lowerrow);
      }
      s0 = made(upper, upperrow, (int)index);
      s1 = inside ? made(lower, lowerrow, (int)index + 1) : s0;
    }
    sampled.resize((size_t)n);
    int i = 0;
#if defined(__x86_64__)
    // A texel and its right neighbour at once, their channels in 16-bit lanes.
    const __m128i zero = _mm_setzero_si128(), vh0 = _mm_set1_epi16((short)fh0), vh1 = _mm_set1_epi16((short)fh1);
    for (; i < n; ++i) {
      const size_t x = (size_t)columns[(size_t)i] * 4 - base;
      const short fw0 = fractions[(size_t)i], fw1 = (short)(128 - fw0);
      const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s0 + x)), zero);
      const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s1 + x)), zero);
      const __m128i down = _mm_add_epi16(_mm_mullo_epi16(top, vh1), _mm_mullo_epi16(bottom, vh0));
      const __m128i across = _mm_madd_epi16(_mm_unpacklo_epi16(down, _mm_srli_si128(down, 8)),
                                            _mm_setr_epi16(fw1, fw0, fw1, fw0, fw1, fw0, fw1, fw0));
      const __m128i out = _mm_packs_epi32(_mm_srli_epi32(across, 14), zero);
      sampled[(size_t)i] = (uint32_t)_mm_cvtsi128_si32(_mm_packus_epi16(out, zero));
    }
#endif
    for (; i < n; ++i) {
      const size_t x = (size_t)columns[(size_t)i] * 4 - base;
      const unsigned fw0 = fractions[(size_t)i], fw1 = 128 - fw0;
      uint32_t out = 0;
      for (int c = 0; c < 4; ++c) {
        const unsigned left = fh1 * s0[x + c] + fh0 * s1[x + c];
        const unsigned right = fh1 * s0[x + 4 + c] + fh0 * s1[x + 4 + c];
        out |= (uint32_t)std::min((fw1 * left + fw0 * right) >> 14, 255u) << (8 * c);
      }
      sampled[(size_t)i] = out;
    }
  }

  // A picture larger than this is stretched afresh each time (only what shows), and so is a
  // large one once the large ones kept reach the budget: a stand or a mowing pattern over the
  // whole pitch is drawn once a frame, a crowd's figure hundreds of times. The ground draws its
  // markings first, so they are kept (every quarter's, read either way round); the stands, drawn
  // at a match's zooms only as the ground's kept pieces are made, take what room is left.
  static constexpr size_t kLargestStretched = size_t(2048) * 2048;
  static constexpr size_t kLargeStretched = size_t(64) * 1024, kLargeBudget = size_t(3) * 512 * 1024;  // texels: 6 MB

  // The kept stretch of this texture at w x h for a copy mirrored as flip says; null when it is
  // not kept (drawn at its own size the right way round, or too large). A zoomed picture
  // mirrored is its stretch the right way round read backwards (both of SDL's stretches place a
  // mirrored column or row where the unmirrored one's mirror lies), so the pitch's markings,
  // drawn four ways round into its quarters, and a side's crowd facing either way keep one
  // stretch between them; a picture at its own size mirrored keeps its mirror image.
  TStretched* Stretched(const TTextureInfo& tex, int w, int h, int flip) {
    const size_t size = (size_t)w * (size_t)h;
    if ((w == tex.w && h == tex.h && flip == SDL_FLIP_NONE) || size > kLargestStretched) return nullptr;
    const TStretchKey key{tex.serial, w, h, w == tex.w && h == tex.h ? flip : (int)SDL_FLIP_NONE};
    TStretched*& slot = stretchslots[Slot(TStretchHash()(key))];
    if (slot && *slot->key == key) return &SeenStretch(*slot);
    auto it = stretched.find(key);
    if (it == stretched.end()) {
      if (size >= kLargeStretched && !RoomForLarge(size)) return nullptr;
      if (size >= kLargeStretched) largestretched += size;
      it = stretched.emplace(key, TStretched{}).first;
      it->second.key = &it->first;
      it->second.lastused = shownframes;
      it->second.age = stretchages.insert(stretchages.end(), key);
    }
    slot = &it->second;
    return &SeenStretch(it->second);
  }

  // A stretch drawn while only a part of the output is wanted (the ground's kept pieces, made a
  // row or a column at a time, seconds apart) stays as long as the pieces stay unseen, in a list
  // of its own; drawn otherwise, as long as any other.
  TStretched& SeenStretch(TStretched& e) {
    const bool lasting = wantedset || (e.lasting && e.lastused == shownframes);
    if (e.lastused == shownframes && e.lasting == lasting) return e;
    std::list<TStretchKey>& to = lasting ? lastingstretchages : stretchages;
    to.splice(to.end(), e.lasting ? lastingstretchages : stretchages, e.age);
    e.lastused = shownframes;
    e.lasting = lasting;
    return e;
  }
  // Whether a new large stretch of size texels fits the budget, once the lasting ones not drawn
  // in this frame have made room for it, those seen longest ago first (a new zoom's stretches
  // are wanted more than the last zoom's pieces' ones).
  bool RoomForLarge(size_t size) {
    for (auto a = lastingstretchages.begin(); largestretched + size > kLargeBudget && a != lastingstretchages.end();) {
      auto e = stretched.find(*a++);
      if (e->second.lastused != shownframes && (size_t)e->first.w * (size_t)e->first.h >= kLargeStretched)
        EraseStretched(e);
    }
    return largestretched + size <= kLargeBudget;
  }

  // Row v, columns first to first + n, of the texture stretched to w x h and mirrored as flip
  // says: from the kept stretch where there is one, made there first where it is not yet. A
  // stretch kept the other way round is read from its mirrored row, backwards across a mirrored
  // side (into sampled).
  const uint32_t* StretchedRow(TStretched* e, const TTextureInfo& tex, int w, int h, int flip, int v, int first, int n) {
    if (!e) {
      StretchRow(tex, w, h, flip, v, first, n);
      return sampled.data();
    }
    // Untouched pages of a row never made cost no memory.
    if (!e->pixels) {
      e->pixels.reset(new uint32_t[(size_t)w * (size_t)h]);
      e->made.assign((size_t)h, {0, 0});
    }
    const int kept = e->key->flip, turn = flip ^ kept;
    const bool backwards = (turn & SDL_FLIP_HORIZONTAL) != 0;
    const int kr = (turn & SDL_FLIP_VERTICAL) != 0 ? h - 1 - v : v, from = backwards ? w - first - n : first;
    uint32_t* row = e->pixels.get() + (size_t)kr * (size_t)w;
    MakeColumns(e->made[(size_t)kr], from, n, [&](int a, int count) {
      StretchRow(tex, w, h, kept, kr, a, count);
      std::memcpy(row + a, sampled.data(), (size_t)count * sizeof(uint32_t));
    });
    if (!backwards) return row + from;
    sampled.resize((size_t)n);
    std::reverse_copy(row + from, row + from + n, sampled.begin());
    return sampled.data();
  }

  // Widens a kept row's made columns [lo, hi) to take in first to first + n, making only the
  // columns not made yet (make(a, count)): a camera panning a pixel a frame adds a pixel's worth
  // to each row, not the row again. The columns between the two stay one run.
  template <class Make>
  static void MakeColumns(std::pair<int, int>& made, int first, int n, Make make) {
    auto& [lo, hi] = made;
    if (lo >= hi) {
      make(first, n);
      lo = first;
      hi = first + n;
      return;
    }
    if (first < lo) {
      make(first, lo - first);
      lo = first;
    }
    if (first + n > hi) {
      make(hi, first + n - hi);
      hi = first + n;
    }
  }

  // Row v, columns first to first + n, of what the kept stretch adds as light at the tint and fade
  // mod: SDL's additive sums over a black pixel of alpha 0.
  const uint32_t* AddedRow(TStretched* e, const TTextureInfo& tex, int w, int h, int v, int first, int n, SDL_Color mod) {
    if (!e->added || !TDraw::SameColour(mod, e->addedmod)) {
      if (!e->added) e->added.reset(new uint32_t[(size_t)w * (size_t)h]);
      e->addedmade.assign((size_t)h, {0, 0});
      e->addedmod = mod;
    }
    uint32_t* row = e->added.get() + (size_t)v * (size_t)w;
    // Only what it adds is kept: a picture added as light is seldom drawn otherwise.
    MakeColumns(e->addedmade[(size_t)v], first, n, [&](int a, int count) {
      StretchRow(tex, w, h, SDL_FLIP_NONE, v, a, count);
      std::memset(row + a, 0, (size_t)count * sizeof(uint32_t));
      AddRow(sampled.data(), row + a, count, mod, true);
    });
    return row + first;
  }

  // Into sampled: row v, columns first to first + n, of the texture as SDL stretches it to w x h
  // (filtered pictures with its filtered stretch, the rest to the nearest texel), mirrored as
  // flip says.
  void StretchRow(const TTextureInfo& tex, int w, int h, int flip, int v, int first, int n) {
    const bool flipx = (flip & SDL_FLIP_HORIZONTAL) != 0, flipy = (flip & SDL_FLIP_VERTICAL) != 0;
    const bool scaled = w != tex.w || h != tex.h;
    if (scaled && !tex.nearest) {
      // The axes of the last stretch made, which the next rows mostly share.
      if (axesfor[0] != tex.w || axesfor[1] != w) {
        axes[0] = LinearAxis(tex.w, w);
        axesfor[0] = tex.w;
        axesfor[1] = w;
      }
      if (axesfor[2] != tex.h || axesfor[3] != h) {
        axes[1] = LinearAxis(tex.h, h);
        axesfor[2] = tex.h;
        axesfor[3] = h;
      }
      LinearColumns(axes[0], tex.w, w, first, n, flipx);
      LinearRow(tex, axes[1], h, flipy ? h - 1 - v : v, n);
      return;
    }
    const uint32_t incx = ((uint32_t)tex.w << 16) / (uint32_t)w, incy = ((uint32_t)tex.h << 16) / (uint32_t)h;
    auto texel = [scaled](uint32_t i, uint32_t inc) { return scaled ? (inc / 2 + i * inc) >> 16 : i; };
    const size_t y = texel((uint32_t)(flipy ? h - 1 - v : v), incy);
    sampled.resize((size_t)n);
    if (tex.index) {
      const uint8_t* line = tex.index + y * (size_t)tex.w;
      const uint32_t* palette = tex.PaletteOf((int)y);
      for (int i = 0; i < n; ++i) {
        const int u = first + i;
        sampled[(size_t)i] = palette[line[texel((uint32_t)(flipx ? w - 1 - u : u), incx)]];
      }
      return;
    }
    const uint32_t* line = tex.texels + y * (size_t)(tex.pitch / 4);
    for (int i = 0; i < n; ++i) {
      const int u = first + i;
      sampled[(size_t)i] = line[texel((uint32_t)(flipx ? w - 1 - u : u), incx)];
    }
  }

  void ForgetStretched(uint64_t serial) {
    DropTints(serial);
    for (auto it = stretched.begin(); it != stretched.end();)
      it = it->first.serial == serial ? EraseStretched(it) : std::next(it);
    for (auto it = turned.begin(); it != turned.end();)
      it = it->first.serial == serial ? EraseTurned(it) : std::next(it);
  }
  // Stretches not drawn in the last second or so go (a new zoom, a picture gone from view); a
  // footballer's frames come round again well within that. A turn made here stays for a minute
  // unseen, within a budget: the figures round the pitch (the managers, the camera men, the
  // photographers) cast turned shadows of dozens of frames, each shown for a moment and again a
  // few seconds later, and making one again costs SDL's turn again. Past the budget the turns
  // seen longest ago go first.
  static constexpr uint64_t kKeptFrames = 60, kKeptTurnFrames = 3600, kKeptLastingFrames = 600;
  static constexpr size_t kTurnedBudget = size_t(2) * 1024 * 1024;  // texels: 8 MB
  // Each kept stretch and turn stands in a list of its kind by the frame it was last seen in,
  // the one seen longest ago first: a frame's sweep looks only at those old enough to go, not
  // at the hundreds a match keeps. Seen again, it moves to the end.
  template <class Entry, class Key>
  Entry& Seen(Entry& e, std::list<Key>& ages) {
    if (e.lastused == shownframes) return e;  // among this frame's at the end already
    e.lastused = shownframes;
    ages.splice(ages.end(), ages, e.age);
    return e;
  }
  void DropUnusedStretched() {
    ++shownframes;
    DropUnusedFull();
    DropTints(0);
    for (auto* ages : {&stretchages, &lastingstretchages}) {
      const uint64_t keep = ages == &lastingstretchages ? kKeptLastingFrames : kKeptFrames;
      while (!ages->empty()) {
        auto it = stretched.find(ages->front());
        if (shownframes - it->second.lastused <= keep) break;
        EraseStretched(it);
      }
    }
    while (!turnages.empty()) {
      auto it = turned.find(turnages.front());
      if (shownframes - it->second.lastused <= kKeptTurnFrames) break;
      EraseTurned(it);
    }
  }
  // The shape a picture shares with every other of the same size, scaling and texel alphas, as
  // the key its black turns are kept by (see TurnedCopy): found once for each picture, by a
  // hash of its alphas and then texel by texel against a picture of that shape, so that a
  // picture shares only with those whose alphas are its own. Shape keys have their top bit set,
  // so none is a picture's serial.
  struct TShape {
    uint64_t hash = 0;
    std::vector<SDL_Texture*> members;  // the pictures of the shape alive, the first compared with
  };
  static constexpr uint64_t kShapeKey = uint64_t(1) << 63;
  uint64_t AlphaHash(const TTextureInfo& tex) {
    uint64_t h = 0xCBF29CE484222325ull ^ (uint64_t)tex.w << 32 ^ (uint64_t)tex.h << 1 ^ (uint64_t)tex.nearest;
    for (int y = 0; y < tex.h; ++y) {
      const uint32_t* row = TexelRow(tex, y, 0, tex.w, sampled);
      for (int x = 0; x < tex.w; ++x) h = (h ^ (row[x] >> 24)) * 0x100000001B3ull;
    }
    return h;
  }
  bool SameAlphas(const TTextureInfo& a, const TTextureInfo& b) {
    if (a.w != b.w || a.h != b.h || a.nearest != b.nearest) return false;
    for (int y = 0; y < a.h; ++y) {
      const uint32_t* p = TexelRow(a, y, 0, a.w, sampled);
      const uint32_t* q = TexelRow(b, y, 0, b.w, shapesampled);
      for (int x = 0; x < a.w; ++x)
        if ((p[x] ^ q[x]) >> 24) return false;
    }
    return true;
  }
  uint64_t ShapeOf(SDL_Texture* t, const TTextureInfo& tex) {
    if (tex.shape) return tex.shape;
    const uint64_t hash = AlphaHash(tex);
    for (auto [at, end] = shapesbyhash.equal_range(hash); at != end; ++at) {
      TShape& shape = shapes[at->second];
      if (!SameAlphas(tex, *Info(shape.members.front()))) continue;
      shape.members.push_back(t);
      return tex.shape = at->second;
    }
    const uint64_t key = kShapeKey | ++shapeserial;
    TShape& shape = shapes[key];
    shape.hash = hash;
    shape.members.push_back(t);
    shapesbyhash.emplace(hash, key);
    return tex.shape = key;
  }
  // A picture of the shape goes; with the last one, the shape and its turns.
  void LeaveShape(SDL_Texture* t, uint64_t key) {
    auto it = shapes.find(key);
    if (it == shapes.end()) return;
    std::vector<SDL_Texture*>& members = it->second.members;
    members.erase(std::find(members.begin(), members.end(), t));
    if (!members.empty()) return;
    for (auto [at, end] = shapesbyhash.equal_range(it->second.hash); at != end; ++at)
      if (at->second == key) {
        shapesbyhash.erase(at);
        break;
      }
    shapes.erase(it);
    for (auto e = turned.begin(); e != turned.end();) e = e->first.serial == key ? EraseTurned(e) : std::next(e);
  }

  template <class It>
  It EraseTurned(It it) {
    if (TTurned*& slot = turnslots[Slot(TTurnHash()(it->first))]; slot == &it->second) slot = nullptr;
    turnedtexels -= it->second.pixels.size();
    turnages.erase(it->second.age);
    return turned.erase(it);
  }
  // The turns seen longest ago go until the rest fit the budget (those seen this frame stay,
  // the one just made among them).
  void DropOverTurnedBudget() {
    while (turnedtexels > kTurnedBudget && !turnages.empty()) {
      auto it = turned.find(turnages.front());
      if (it->second.lastused == shownframes) break;
      EraseTurned(it);
    }
  }
  template <class It>
  It EraseStretched(It it) {
    const size_t size = (size_t)it->first.w * (size_t)it->first.h;
    if (size >= kLargeStretched) largestretched -= size;
    if (TStretched*& slot = stretchslots[Slot(TStretchHash()(it->first))]; slot == &it->second) slot = nullptr;
    (it->second.lasting ? lastingstretchages : stretchages).erase(it->second.age);
    return stretched.erase(it);
  }

  // Each kept stretch and turn is found first in a small table of the last asked for, by a few
  // bits of its hash (a frame asks for the same hundred or so again and again, and the maps'
  // own look-up, a division and a walk through scattered nodes, cost more than the blits of
  // the smaller ones); an entry's slot is cleared when it goes.
  static constexpr int kSlotBits = 9;
  static size_t Slot(size_t hash) { return (size_t)((uint64_t)hash * 0x9E3779B97F4A7C15ull >> (64 - kSlotBits)); }
  std::unordered_map<TStretchKey, TStretched, TStretchHash> stretched;
  std::array<TTint, size_t(kTintWays) << kTintSetBits> tints;
  size_t tinttexels = 0;  // the kept tints' room, in texels
  std::array<TStretched*, size_t(1) << kSlotBits> stretchslots{};
  std::array<TTurned*, size_t(1) << kSlotBits> turnslots{};
  std::list<TStretchKey> stretchages, lastingstretchages;
  std::unordered_map<TTurnKey, TTurned, TTurnHash> turned;
  std::list<TTurnKey> turnages;
  std::unordered_map<uint64_t, TShape> shapes;  // by key
  std::unordered_multimap<uint64_t, uint64_t> shapesbyhash;  // the keys of the shapes of each hash
  uint64_t shapeserial = 0;
  std::vector<uint32_t> shapesampled;  // a second picture's row of texels, while two are compared
  uint64_t shownframes = 0;  // frames shown so far
  size_t turnedtexels = 0;    // texels of the turns kept
  uint64_t sdlturns = 0;      // turned copies SDL drew or made for the window
  size_t largestretched = 0;  // texels of the large stretches kept
  SDL_Surface* canvas = nullptr;          // where SDL turns pictures for us, clear between turns
  SDL_Renderer* canvasrenderer = nullptr;
  TLinearAxis axes[2];
  int axesfor[4] = {0, 0, 0, 0};  // the picture's width, the stretched width, the same for heights
  std::vector<uint8_t> fractions;
  std::vector<uint32_t> columns, sampled;  // a zoomed copy's texel columns and one row of texels
  // The two rows of a paletted picture a filtered stretch reads, made from its palette: which
  // picture's, which row and which columns each holds (pictures' serials are never reused).
  struct TPaletteRow {
    uint64_t serial = 0;
    int y = -1, first = 0, count = 0;
    bool operator==(const TPaletteRow&) const = default;
  };
  std::vector<uint32_t> upper, lower;
  TPaletteRow upperrow, lowerrow;
  std::vector<TPaletted*> fulls;  // the paletted pictures whose full texture is made
  size_t palettedtexels = kPalettedTexels;

  // Any event of this window (exposed, shown, resized, moved...) may have cost it its picture.
  static int SDLCALL WatchWindow(void* self, SDL_Event* e) {
    auto* b = static_cast<TSoftwareWindowBackend*>(self);
    if (e->type == SDL_WINDOWEVENT && SDL_GetWindowFromID(e->window.windowID) == b->window) {
      b->windowchanged = true;
      b->outputsizeknown = false;
    }
    return 1;
  }

  SDL_Point KnownOutputSize() {
    if (!outputsizeknown) {
      outputsize = SDL_Point{};
      SDL_GetRendererOutputSize(renderer, &outputsize.x, &outputsize.y);
      outputsizeknown = true;
    }
    return outputsize;
  }

  SDL_Window* window;
  bool windowchanged = true;  // the next frame is put to the window even if it repeats the last
  bool outputsizeknown = false;  // outputsize holds the window's size (until a window event or a frame's end)
  SDL_Point outputsize{};
  bool quick = true;
  std::unordered_map<SDL_Texture*, TTextureInfo> textures;
  uint64_t textureserial = 0;
  bool clipset = false;
  SDL_Rect clip{};
  bool wantedset = false;  // only the pixels of wanted are wanted of the copies (SetWanted)
  SDL_Rect wanted{};
  std::vector<TDraw> now, last;  // this frame's draws and the last frame's
  bool matching = true;          // every draw of this frame so far repeats the last frame's
  bool deferring = false;        // ... and none of them is drawn yet
  bool untracked = false;        // a draw was made that is not written down
  bool repeated = false;         // the frame last presented repeated the one before it
  size_t kept = 0;               // the copy holds the surface after this many draws (0: none)
  // The surface is kept in tiles of kTileW x kTileH pixels (a tile at the right or bottom edge
  // holds what of it lies on the surface).
  static constexpr int kTileW = 16, kTileH = 8;
  static constexpr size_t kTileBytes = (size_t)kTileW * 4 * kTileH;
  // The copy holds at most this share of the surface's tiles: a frame that draws on more after
  // its repeated part (a fade) is drawn whole.
  static constexpr size_t kTileShare = 4;
  // Added to a tile's place while it is among those drawn on since the copy was last put back.
  static constexpr int32_t kTileChanged = 1 << 30;
  std::unique_ptr<uint8_t[]> copy;  // the tiles saved, one after another, each kTileBytes
  size_t copybytes = 0, copyroom = 0;  // how much of it they take, and its size
  std::vector<int32_t> copytile;  // each tile's place among them (-1: not drawn on since), row by row
  int tilecols = 0;
  std::vector<int32_t> changed;   // the tiles drawn on since the copy was last put back
  int copyw = 0, copyh = 0, copypitch = 0;
  SDL_Surface* copysurface = nullptr;
  SDL_Surface* presented = nullptr;  // the surface the last frame was shown from
  bool putpending = false;           // our own pixels put to the window, not yet known read
  // What changed on the surface since it was last put to the window: the tiles restored or drawn
  // on after a kept copy, or all of it (a frame drawn whole, the copy given up).
  std::vector<uint8_t> putdirty;
  bool putall = true;
  std::vector<SDL_Rect> putrects;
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

double TurnReach(const SDL_FRect& dst, const SDL_FPoint& centre) {
  return std::hypot(std::max(std::fabs((double)centre.x), std::fabs((double)dst.w - centre.x)),
                    std::max(std::fabs((double)centre.y), std::fabs((double)dst.h - centre.y)));
}

bool DrawsThroughOpenGl(std::string_view driver) { return driver.substr(0, 6) == "opengl"; }

bool IsSoftwareRasteriser(std::string_view glrenderer) {
  std::string lower(glrenderer);
  for (char& c : lower) c = (char)std::tolower((unsigned char)c);
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "software renderer",
                           "gdi generic", "swr ("})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

TRendererPlan PlanRenderer(const std::vector<std::string>& drivers, bool opengl, bool headless, bool graphicsdevice) {
  auto offered = [&](std::string_view name) { return std::find(drivers.begin(), drivers.end(), name) != drivers.end(); };
  if (headless) return {"software", "the video driver has no display"};
  std::string why = "opengl=0 in the settings";
  if (opengl && graphicsdevice) {
    if (offered("opengl")) return {"opengl", "opengl=1 in the settings"};
    return {"", "opengl=1 in the settings, but OpenGL is not offered: the platform's default"};
  }
  // Making an OpenGL renderer only to find it drawing on the processor would load its libraries
  // (some 60 MB that stay) for nothing.
  if (opengl) why = "opengl=1 in the settings, but no graphics device: OpenGL would draw on the processor";
  for (const std::string& name : drivers)
    if (!DrawsThroughOpenGl(name)) return {name, why + ": the first renderer without OpenGL"};
  return {"", why + ", but every renderer offered draws through OpenGL: the platform's default"};
}

bool HasGraphicsDevice() {
#ifdef __linux__
  std::error_code ec;
  // NVIDIA's own driver, and the graphics card of Windows' Linux subsystem.
  for (const char* node : {"/dev/nvidia0", "/dev/dxg"})
    if (std::filesystem::exists(node, ec)) return true;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

namespace {

// The GL_RENDERER string of the OpenGL context current after SDL made a renderer on it; "" when
// there is none.
std::string CurrentGlRenderer() {
  using GetString = const unsigned char* (*)(unsigned int);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get || !SDL_GL_GetCurrentContext()) return "";
  const unsigned char* name = get(0x1F01);  // GL_RENDERER
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

bool SetWideBlits(bool on) {
#if defined(__x86_64__) && defined(__GNUC__)
  wideblits = on && kHasAvx2;
  return wideblits;
#else
  (void)on;
  return false;
#endif
}

std::unique_ptr<TRenderBackend> OpenSdlBackend(SDL_Window* window, bool opengl, uint32_t generation) {
  if (!window) return nullptr;
  const char* video = SDL_GetCurrentVideoDriver();
  const bool headless = video && (std::strcmp(video, "offscreen") == 0 || std::strcmp(video, "dummy") == 0);
  std::vector<std::string> drivers;
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0) drivers.emplace_back(info.name);
  }
  const TRendererPlan plan = PlanRenderer(drivers, opengl, headless, headless || !opengl || HasGraphicsDevice());
  std::string why = plan.reason;
  const int index = plan.driver.empty() ? -1 : DriverIndex(plan.driver.c_str());
  // The software renderer draws into the window's pixels; where the window system shares memory
  // with us, into pixels of our own that we put to the window ourselves.
  std::unique_ptr<native::TWindowPixels> pixels;
  std::string put;
  auto software = [&]() -> SDL_Renderer* {
    if (!headless) pixels = native::OpenWindowPixels(window, put);
    SDL_Renderer* sr = pixels ? SDL_CreateSoftwareRenderer(pixels->Surface()) : nullptr;
    if (sr) return sr;
    pixels.reset();
    return SDL_CreateRenderer(window, DriverIndex("software"), 0);
  };
  SDL_Renderer* r = plan.driver == "software" ? software() : SDL_CreateRenderer(window, index, 0);
  if (!r && index != -1) {
    why += "; " + plan.driver + " could not be made (" + SDL_GetError() + "): the platform's default";
    r = SDL_CreateRenderer(window, -1, 0);
  }
  SDL_RendererInfo info{};
  if (r && SDL_GetRendererInfo(r, &info) == 0 && DrawsThroughOpenGl(info.name)) {
    // An OpenGL that runs on the processor costs a multiple of our own software drawing.
    const std::string gl = CurrentGlRenderer();
    if (IsSoftwareRasteriser(gl) || (info.flags & SDL_RENDERER_SOFTWARE)) {
      why += "; OpenGL draws in software here (" + gl + ")";
      SDL_DestroyRenderer(r);
      r = nullptr;
    } else if (!gl.empty()) {
      why += "; OpenGL renderer " + gl;
    }
  }
  if (!r) r = software();
  if (!r || SDL_GetRendererInfo(r, &info) != 0) {
    if (r) SDL_DestroyRenderer(r);
    WriteLog(S("ERROR! Renderer could not be created: ") + FromUtf8(SDL_GetError()));
    return nullptr;
  }
  if (!put.empty() && std::strcmp(info.name, "software") == 0) why += "; frames " + put;
  WriteLog(S("Renderer: ") + FromUtf8(info.name) + S(" (") + FromUtf8(why) + S(")"));
  if (std::strcmp(info.name, "software") == 0)
    return std::make_unique<TSoftwareWindowBackend>(window, r, generation, std::move(pixels));
  return std::make_unique<TSdlBackend>(r, generation);
}

std::unique_ptr<TRenderBackend> OpenNullBackend(int width, int height, uint32_t generation) {
  return std::make_unique<TNullBackend>(std::max(0, width), std::max(0, height), generation);
}

}  // namespace kv
