#include "platform/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/Audio.h"
#include "platform/GraphicsBackend.h"
#include "platform/ImageMemory.h"
#include "platform/Window.h"

namespace kv {

namespace {

// Every back end ever opened has its own generation, so textures of a gone one are never used.
// At file scope, never reset: a generation must never go back.
uint32_t g_generation = 1;
// Frames presented so far, and whether texts drawn again are drawn from their kept runs: a clock
// and a switch for the text runs, never reset either (the runs' pixels are the glyphs' either way).
uint64_t g_framesshown = 0;
bool g_textruns = true;

struct TGraphics {
  TDrawState pen;
  // Never null: while no renderer is open, a null back end of no size stands in.
  std::unique_ptr<TRenderBackend> backend = OpenNullBackend(0, 0, g_generation);
};

// Never destroyed: images held in globals release their textures during exit, in no set
// order against this file's own globals.
TGraphics& gfx = *new TGraphics;
TDrawState& g = gfx.pen;
TRenderBackend* out() { return gfx.backend.get(); }

// The frames that hold a texture, each with the count of textures made before its first:
// ReleaseTexturesMadeBefore finds the old ones here. Frames move and die on any thread (screens
// are built in the background); textures are made on the drawing thread.
struct TTextureHolders {
  std::mutex lock;
  std::unordered_map<const TImageFrame*, uint64_t> frames;
  uint64_t made = 0;
};
TTextureHolders& holders = *new TTextureHolders;

void HoldsTexture(const TImageFrame& f) {
  std::lock_guard<std::mutex> hold(holders.lock);
  holders.frames.try_emplace(&f, holders.made++);
}

int OutputWidth() { return out()->OutputWidth(); }
int OutputHeight() { return out()->OutputHeight(); }

float VirtualW() { return out()->vw > 0 ? out()->vw : (float)OutputWidth(); }
float VirtualH() { return out()->vh > 0 ? out()->vh : (float)OutputHeight(); }
// Virtual units to output pixels.
float ScaleX() { float v = VirtualW(); return v > 0 ? OutputWidth() / v : 1.0f; }
float ScaleY() { float v = VirtualH(); return v > 0 ? OutputHeight() / v : 1.0f; }

void ApplyClip() {
  if (!g.viewportset) {
    out()->SetClip(nullptr);
    return;
  }
  float kx = ScaleX(), ky = ScaleY();
  int x0 = (int)std::lround(g.vpx * kx), y0 = (int)std::lround(g.vpy * ky);
  int x1 = (int)std::lround((g.vpx + g.vpw) * kx), y1 = (int)std::lround((g.vpy + g.vph) * ky);
  SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (r.w == 0 || r.h == 0) r = SDL_Rect{-2, -2, 1, 1};  // clip everything (an empty rect means none)
  out()->SetClip(&r);
}

Uint8 Alpha8() { return (Uint8)std::clamp((int)std::lround(g.alpha * 255.0f), 0, 255); }

SDL_BlendMode SdlBlend(int blend) {
  switch (blend) {
    case SOLIDBLEND: return SDL_BLENDMODE_NONE;
    case LIGHTBLEND: return SDL_BLENDMODE_ADD;
    case SHADEBLEND: return SDL_BLENDMODE_MOD;
    default: return SDL_BLENDMODE_BLEND;  // mask (on the cut texture) and alpha
  }
}

SDL_Texture* FrameTexture(TImageFrame& f, int flags, bool cut) {
  if (f.generation != out()->generation) {
    // Made by a back end that is gone (it freed them).
    f.texture = f.masktexture = nullptr;
    f.generation = out()->generation;
    f.dirty = false;
  } else if (f.dirty) {
    f.ReleaseTextures();
    f.generation = out()->generation;
    f.dirty = false;
  }
  SDL_Texture*& t = cut ? f.masktexture : f.texture;
  if (!t) {
    t = out()->MakeTexture(*f.Pixels(), cut, flags);
    // The texture holds them now; pixels that can be made again from their file go.
    if (t) {
      HoldsTexture(f);
      f.LetPixelsGo();
    }
  }
  return t;
}

// Draws a frame so that texel (u, v) lands at (x, y) + origin + R * (sx (u - hx), sy (v - hy)).
void DrawFrame(TImage& img, TImageFrame& f, float x, float y, float hx, float hy, float sx,
               float sy) {
  if (sx == 0 || sy == 0) return;
  const bool cut = g.blend == MASKBLEND;
  // Blend mode 1 tests texel alpha times the drawing alpha against one half: below an alpha of
  // one half not even a solid texel passes.
  if (cut && g.alpha < 0.5f) return;
  SDL_Texture* t = FrameTexture(f, img.flags, cut);
  if (!t) return;
  const SDL_Color mod{(Uint8)g.r, (Uint8)g.g, (Uint8)g.b,
                      (g.blend == ALPHABLEND || g.blend == LIGHTBLEND) ? Alpha8() : (Uint8)255};

  const float kx = ScaleX(), ky = ScaleY();
  const float ax = (x + g.ox) * kx, ay = (y + g.oy) * ky;
  const float w = (float)img.width, h = (float)img.height;
  const float asx = std::fabs(sx) * kx, asy = std::fabs(sy) * ky;
  // Before rotation the handle sits at the anchor; a mirrored axis puts it at w - hx.
  const float cx = (sx < 0 ? w - hx : hx) * asx;
  const float cy = (sy < 0 ? h - hy : hy) * asy;
  SDL_FRect dst{ax - cx, ay - cy, w * asx, h * asy};
  if (g.snap) {
    dst.x = std::floor(dst.x);
    dst.y = std::floor(dst.y);
  }
  SDL_FPoint centre{cx, cy};
  int flip = (sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (sy < 0 ? SDL_FLIP_VERTICAL : 0);
  out()->CopyTexture(t, SdlBlend(g.blend), mod, dst, g.rotation, centre, (SDL_RendererFlip)flip);
}

// Rectangles and lines: blend mode 1 draws solid where the alpha passes the cut, else nothing.
bool PrepareShape(SDL_Color& c, SDL_BlendMode& blend) {
  if (g.blend == MASKBLEND && g.alpha < 0.5f) return false;
  c = SDL_Color{(Uint8)g.r, (Uint8)g.g, (Uint8)g.b,
                (g.blend == MASKBLEND || g.blend == SOLIDBLEND) ? (Uint8)255 : Alpha8()};
  blend = g.blend == MASKBLEND ? SDL_BLENDMODE_NONE : SdlBlend(g.blend);
  return true;
}

// A point relative to (x, y) through rotation and scale, then to output pixels.
SDL_FPoint Place(float x, float y, float dx, float dy) {
  float px = x + g.ox + g.cs * g.sx * dx - g.sn * g.sy * dy;
  float py = y + g.oy + g.sn * g.sx * dx + g.cs * g.sy * dy;
  return SDL_FPoint{px * ScaleX(), py * ScaleY()};
}

void UseBackend(std::unique_ptr<TRenderBackend> backend) {
  // The old back end goes first: a renderer must be gone before the next one is made for the
  // same window, and with it go its textures and its virtual resolution.
  {
    std::lock_guard<std::mutex> hold(holders.lock);
    holders.frames.clear();
  }
  gfx.backend.reset();
  gfx.backend = std::move(backend);
  ApplyClip();
}

}  // namespace

namespace {

// The frame's textures go, made by the open back end or gone with an earlier one.
void DropTextures(TImageFrame& f) {
  if (f.generation == out()->generation) {
    if (f.texture) out()->DestroyTexture(f.texture);
    if (f.masktexture) out()->DestroyTexture(f.masktexture);
  }
  f.texture = f.masktexture = nullptr;
}

}  // namespace

void TImageFrame::ReleaseTextures() {
  if (!texture && !masktexture) return;
  std::lock_guard<std::mutex> hold(holders.lock);
  holders.frames.erase(this);
  DropTextures(*this);
}

void MoveFrameTextures(TImageFrame& to, TImageFrame& from) {
  to.ReleaseTextures();
  to.texture = from.texture;
  to.masktexture = from.masktexture;
  to.generation = from.generation;
  to.dirty = from.dirty;
  from.texture = from.masktexture = nullptr;
  if (!to.texture && !to.masktexture) return;
  std::lock_guard<std::mutex> hold(holders.lock);
  auto it = holders.frames.find(&from);
  if (it == holders.frames.end()) return;
  const uint64_t made = it->second;
  holders.frames.erase(it);
  holders.frames[&to] = made;
}

uint64_t TexturesMade() {
  std::lock_guard<std::mutex> hold(holders.lock);
  return holders.made;
}

namespace {

// The textures made while the count was within [from, to).
void ReleaseTexturesMadeBetween(uint64_t from, uint64_t to) {
  std::lock_guard<std::mutex> hold(holders.lock);
  for (auto it = holders.frames.begin(); it != holders.frames.end();) {
    if (it->second < from || it->second >= to) {
      ++it;
      continue;
    }
    DropTextures(*const_cast<TImageFrame*>(it->first));
    it = holders.frames.erase(it);
  }
}

}  // namespace

void ReleaseTexturesMadeBefore(uint64_t made) { ReleaseTexturesMadeBetween(0, made); }

void ReleaseTexturesMadeSince(uint64_t made) { ReleaseTexturesMadeBetween(made, UINT64_MAX); }

// ---- back ends ----

bool OpenRenderer(SDL_Window* window, bool opengl) {
  CloseRenderer();
  if (!window) return false;
  auto backend = OpenSdlBackend(window, opengl, ++g_generation);
  // Shown only now: making an OpenGL renderer replaces the window that OpenWindow made.
  SDL_ShowWindow(window);
  if (!backend) return false;
  UseBackend(std::move(backend));
  // The renderer must go before its window does.
  SetBeforeWindowClose([] { CloseRenderer(); });
  return true;
}

void OpenNullRenderer(int width, int height) {
  CloseRenderer();
  UseBackend(OpenNullBackend(width, height, ++g_generation));
}

void CloseRenderer() { UseBackend(OpenNullBackend(0, 0, ++g_generation)); }

bool RendererIsOpen() { return out()->Sdl() != nullptr; }
SDL_Renderer* GetSDLRenderer() { return out()->Sdl(); }
const char* RendererName() { return out()->Name(); }

int GraphicsWidth() { return OutputWidth(); }
int GraphicsHeight() { return OutputHeight(); }

// ---- state ----

const TDrawState& DrawState() { return g; }

void SetVirtualResolution(float width, float height) {
  out()->vw = std::max(0.0f, width);
  out()->vh = std::max(0.0f, height);
  ApplyClip();
}
float VirtualResolutionWidth() { return VirtualW(); }
float VirtualResolutionHeight() { return VirtualH(); }

void SetColour(int r, int g_, int b) {
  g.r = std::clamp(r, 0, 255);
  g.g = std::clamp(g_, 0, 255);
  g.b = std::clamp(b, 0, 255);
}
void GetColour(int& r, int& g_, int& b) {
  r = g.r;
  g_ = g.g;
  b = g.b;
}
void SetAlpha(float alpha) { g.alpha = alpha; }
float GetAlpha() { return g.alpha; }
void SetBlend(int blend) { g.blend = (blend >= MASKBLEND && blend <= SHADEBLEND) ? blend : ALPHABLEND; }
int GetBlend() { return g.blend; }
void SetRotation(float degrees) {
  g.rotation = degrees;
  double rad = (double)degrees * 3.14159265358979323846 / 180.0;
  g.cs = (float)std::cos(rad);
  g.sn = (float)std::sin(rad);
}
float GetRotation() { return g.rotation; }
void SetScale(float sx, float sy) {
  g.sx = sx;
  g.sy = sy;
}
void GetScale(float& sx, float& sy) {
  sx = g.sx;
  sy = g.sy;
}
void SetOrigin(float x, float y) {
  g.ox = x;
  g.oy = y;
}
void GetOrigin(float& x, float& y) {
  x = g.ox;
  y = g.oy;
}
void SetViewport(int x, int y, int w, int h) {
  g.viewportset = true;
  g.vpx = x;
  g.vpy = y;
  g.vpw = std::max(0, w);
  g.vph = std::max(0, h);
  ApplyClip();
}
void GetViewport(int& x, int& y, int& w, int& h) {
  if (g.viewportset) {
    x = g.vpx;
    y = g.vpy;
    w = g.vpw;
    h = g.vph;
  } else {
    x = y = 0;
    w = (int)VirtualW();
    h = (int)VirtualH();
  }
}
void SetClsColour(int r, int g_, int b) {
  g.clsr = std::clamp(r, 0, 255);
  g.clsg = std::clamp(g_, 0, 255);
  g.clsb = std::clamp(b, 0, 255);
}
void SetLineWidth(float width) { g.linewidth = width; }
float GetLineWidth() { return g.linewidth; }
void SetPixelSnap(bool on) { g.snap = on; }
bool GetPixelSnap() { return g.snap; }
void SetImageFont(const RasterFont& font) { g.font = font; }
const RasterFont& GetImageFont() { return g.font; }

void ResetDrawState() {
  g = TDrawState{};
  ApplyClip();
}

// ---- drawing ----

void Cls() {
  out()->SetClip(nullptr);
  out()->Clear((Uint8)g.clsr, (Uint8)g.clsg, (Uint8)g.clsb);
  ApplyClip();
}

void DrawImage(const Image& image, float x, float y, int frame) {
  if (!image || frame < 0 || frame >= (int)image->frames.size()) return;
  DrawFrame(*image, image->frames[frame], x, y, image->handlex, image->handley, g.sx, g.sy);
}

void DrawImageRect(const Image& image, float x, float y, float w, float h, int frame) {
  if (!image || frame < 0 || frame >= (int)image->frames.size()) return;
  float fx = w / (float)image->width, fy = h / (float)image->height;
  DrawFrame(*image, image->frames[frame], x, y, image->handlex, image->handley, g.sx * fx, g.sy * fy);
}

void DrawRect(float x, float y, float w, float h) {
  SDL_Color c;
  SDL_BlendMode blend;
  if (!PrepareShape(c, blend)) return;
  SDL_Vertex v[4];
  const float cx[4] = {0, w, w, 0}, cy[4] = {0, 0, h, h};
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{Place(x, y, cx[i], cy[i]), c, SDL_FPoint{0, 0}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  out()->Geometry(v, 4, idx, 6, blend);
}

void DrawLine(float x, float y, float x2, float y2) {
  SDL_Color c;
  SDL_BlendMode blend;
  if (!PrepareShape(c, blend)) return;
  SDL_FPoint a = Place(x, y, 0, 0), b = Place(x, y, x2 - x, y2 - y);
  const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
  if (g.linewidth <= 1 || len == 0) {
    out()->Line(a, b, c, blend);
    return;
  }
  // A strip of the width across the line, in output pixels.
  const float k = std::sqrt(ScaleX() * ScaleY());
  const float nx = -dy / len * g.linewidth * k * 0.5f, ny = dx / len * g.linewidth * k * 0.5f;
  SDL_Vertex v[4] = {{{a.x + nx, a.y + ny}, c, {0, 0}},
                     {{b.x + nx, b.y + ny}, c, {0, 0}},
                     {{b.x - nx, b.y - ny}, c, {0, 0}},
                     {{a.x - nx, a.y - ny}, c, {0, 0}}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  out()->Geometry(v, 4, idx, 6, blend);
}

namespace {

// Whether a text drawn at (x, y) with the pen as it is lays each glyph upright at its own size on
// whole output pixels, blended: then a run of its glyphs lands on the very same pixels, on any
// renderer.
bool RunLandsWhole(float x, float y) {
  if (g.blend != ALPHABLEND || g.rotation != 0 || !(g.sx > 0) || !(g.sy > 0)) return false;
  const float kx = ScaleX(), ky = ScaleY();
  if (std::fabs(g.sx) * kx != 1.0f || std::fabs(g.sy) * ky != 1.0f) return false;
  const float ax = (x + g.ox) * kx, ay = (y + g.oy) * ky;
  return std::fabs(ax) < 65536 && std::fabs(ay) < 65536 && ax == std::floor(ax) && ay == std::floor(ay);
}

}  // namespace

void DrawText(StringView text, float x, float y) {
  if (!g.font) return;
  TRasterFont& font = *g.font;
  if (g_textruns && RendererIsOpen() && RunLandsWhole(x, y)) {
    if (const TTextRun* run = font.Run(text, g_framesshown)) {
      if (run->image)
        DrawFrame(*run->image, run->image->frames[0], x, y, (float)-run->left, (float)-run->top, g.sx, g.sy);
      return;
    }
  }
  int pen = 0;
  for (size_t i = 0; i < text.size();) {
    const TGlyph& gl = font.Glyph(NextCodePoint(text, i));
    if (gl.image)
      // The glyph's handle reaches back to the start of the text, so rotation and scale turn
      // the whole line about (x, y).
      DrawFrame(*gl.image, gl.image->frames[0], x, y, (float)-(pen + gl.left), (float)-gl.top, g.sx,
                g.sy);
    pen += gl.advance;
  }
}

int TextWidth(StringView text) { return g.font ? g.font->TextWidth(text) : 0; }
int TextHeight(StringView) { return g.font ? g.font->TextHeight() : 0; }

namespace {

// The screen's pixels of (x, y, w, h) in virtual units, RGBA (the alpha as the output holds it),
// resized to w x h where the output is scaled; black beyond the output.
PixelBuffer ReadScreen(int x, int y, int w, int h) {
  const float kx = ScaleX(), ky = ScaleY();
  const int px = (int)std::lround(x * kx), py = (int)std::lround(y * ky);
  const int pw = std::max(1, (int)std::lround(w * kx)), ph = std::max(1, (int)std::lround(h * ky));
  PixelBuffer raw = CreatePixmap(pw, ph, PF_RGBA8888);
  if (!raw) return raw;
  SDL_Rect want{px, py, pw, ph}, all{0, 0, OutputWidth(), OutputHeight()}, part;
  if (SDL_IntersectRect(&want, &all, &part)) {
    // The clip rect limits reading on some drivers.
    out()->SetClip(nullptr);
    out()->ReadPixels(part, raw->PixelPtr(part.x - px, part.y - py), raw->Pitch());
    ApplyClip();
  }
  if (pw != w || ph != h) raw = ResizePixmap(raw, w, h);
  return raw;
}

}  // namespace

PixelBuffer GrabPixmap(int x, int y, int w, int h) {
  PixelBuffer grab = CreatePixmap(w, h, PF_RGB888);
  if (!grab) return grab;
  PixelBuffer raw = ReadScreen(x, y, w, h);
  if (!raw) return grab;
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) {
      const uint8_t* s = raw->PixelPtr(xx, yy);
      uint8_t* d = grab->PixelPtr(xx, yy);
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
    }
  return grab;
}

Image GrabImage(int x, int y, int w, int h, int flags) {
  // Without a mask colour to cut out, the screen's pixels become the picture's as they are,
  // made opaque, with no stop in a buffer without alpha on the way. Resized, the colours are
  // the ones read without alpha, so that way stays.
  const float kx = ScaleX(), ky = ScaleY();
  const bool unscaled = std::max(1, (int)std::lround(w * kx)) == w && std::max(1, (int)std::lround(h * ky)) == h;
  if (flags != -1 && !(flags & MASKEDIMAGE) && unscaled && w > 0 && h > 0) {
    PixelBuffer raw = ReadScreen(x, y, w, h);
    if (!raw) return nullptr;
    uint8_t* p = raw->pixels.data();
    for (size_t i = 3; i < raw->pixels.size(); i += 4) p[i] = 255;
    return MakeImage(raw, flags);
  }
  return MakeImage(GrabPixmap(x, y, w, h), flags);
}

void SetTextRuns(bool on) { g_textruns = on; }

void Flip(int sync) {
  ++g_framesshown;
  out()->Present();
  RestAudioWhileSilent();
  if (sync != 0) FrameLimiter().Wait();
}

void ForgetLastFrame() { out()->ForgetFrame(); }
void ReleaseKeptFrame() { out()->ReleaseKeptFrame(); }

void ReleaseImageTextures(const Image& image) {
  if (!image) return;
  for (TImageFrame& f : image->frames) f.ReleaseTextures();
}
void MakeImageTextures(const Image& image) {
  if (!image) return;
  for (TImageFrame& f : image->frames) FrameTexture(f, image->flags, false);
}
bool FrameTextureHeld(const TImageFrame& frame) {
  return (frame.texture || frame.masktexture) && frame.generation == out()->generation && !frame.dirty;
}
void SetQuickBlits(bool on) { out()->SetQuickBlits(on); }
uint64_t TurnsThroughSdl() { return out()->TurnsThroughSdl(); }

}  // namespace kv
