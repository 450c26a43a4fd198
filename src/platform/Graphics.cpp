#include "platform/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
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
  // The part of the output wanted (DrawOnlyWithin), in output pixels, while one is.
  bool partwanted = false;
  SDL_Rect part{};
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

// The viewport in output pixels.
SDL_Rect ClipRect() {
  float kx = ScaleX(), ky = ScaleY();
  int x0 = (int)std::lround(g.vpx * kx), y0 = (int)std::lround(g.vpy * ky);
  int x1 = (int)std::lround((g.vpx + g.vpw) * kx), y1 = (int)std::lround((g.vpy + g.vph) * ky);
  SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (r.w == 0 || r.h == 0) r = SDL_Rect{-2, -2, 1, 1};  // clip everything (an empty rect means none)
  return r;
}

void ApplyClip() {
  if (!g.viewportset) {
    out()->SetClip(nullptr);
    return;
  }
  const SDL_Rect r = ClipRect();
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

// The tint and fade a frame is drawn with.
SDL_Color FrameColour() {
  return SDL_Color{(Uint8)g.r, (Uint8)g.g, (Uint8)g.b,
                   (g.blend == ALPHABLEND || g.blend == LIGHTBLEND) ? Alpha8() : (Uint8)255};
}

// Where DrawFrame puts the picture before it turns it (about centre), in output pixels.
SDL_FRect FrameRect(const TImage& img, float x, float y, float hx, float hy, float sx, float sy, SDL_FPoint& centre) {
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
  centre = SDL_FPoint{cx, cy};
  return dst;
}

// Whether an upright copy to dst lands wholly outside the part of the output wanted: it would
// change none of the wanted pixels, so it is not made at all, nor its picture readied (the crowd
// and stands round a missing piece of the kept ground). Every copy puts its pixels within its
// rectangle's truncated or rounded corners, inside a pixel of it; two are allowed.
bool MissesWantedPart(const SDL_FRect& dst) {
  if (!gfx.partwanted || g.rotation != 0) return false;
  const SDL_Rect& p = gfx.part;
  return !(dst.x - 2 < (float)(p.x + p.w) && dst.x + dst.w + 2 > (float)p.x && dst.y - 2 < (float)(p.y + p.h) &&
           dst.y + dst.h + 2 > (float)p.y);
}

// A copy that lands wholly off the output, more than two pixels clear of it (turned, as far as
// its farthest corner from its turning point reaches): a match draws every figure, stand and
// shadow of the ground wherever the camera stands, most of them out of view.
bool MissesOutput(const SDL_FRect& dst, const SDL_FPoint& centre) {
  float x0 = dst.x, x1 = dst.x + dst.w, y0 = dst.y, y1 = dst.y + dst.h;
  if (g.rotation != 0) {
    const float cx = dst.x + centre.x, cy = dst.y + centre.y;
    const float reach = (float)TurnReach(dst, centre);
    x0 = cx - reach;
    x1 = cx + reach;
    y0 = cy - reach;
    y1 = cy + reach;
  }
  // Written so that a rectangle of no number (NaN) is not taken to miss.
  if (!(x1 < -2.0f || y1 < -2.0f)) {
    const float w = (float)out()->OutputWidth(), h = (float)out()->OutputHeight();
    return x0 > w + 2.0f || y0 > h + 2.0f;
  }
  return true;
}

// Draws a frame so that texel (u, v) lands at (x, y) + origin + R * (sx (u - hx), sy (v - hy)).
void DrawFrame(TImage& img, TImageFrame& f, float x, float y, float hx, float hy, float sx,
               float sy) {
  if (sx == 0 || sy == 0) return;
  const bool cut = g.blend == MASKBLEND;
  // Blend mode 1 tests texel alpha times the drawing alpha against one half: below an alpha of
  // one half not even a solid texel passes.
  if (cut && g.alpha < 0.5f) return;
  SDL_FPoint centre;
  const SDL_FRect dst = FrameRect(img, x, y, hx, hy, sx, sy, centre);
  if (MissesWantedPart(dst) || MissesOutput(dst, centre)) return;
  SDL_Texture* t = FrameTexture(f, img.flags, cut);
  if (!t) return;
  int flip = (sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (sy < 0 ? SDL_FLIP_VERTICAL : 0);
  out()->CopyTexture(t, SdlBlend(g.blend), FrameColour(), dst, g.rotation, centre, (SDL_RendererFlip)flip);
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
  gfx.partwanted = false;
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

void SetDrawState(const TDrawState& pen) {
  g = pen;
  ApplyClip();
}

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

std::vector<TGlyphPlace>& RasterPlaces() {
  static std::vector<TGlyphPlace> places;
  return places;
}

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

// Texts drawn scaled, or between pixels, as pictures of their glyphs as the back end puts them
// down: each glyph stretched to its truncated size, at its truncated corner. Kept by their font,
// pass, text and scale, with where each glyph landed from the first one's corner. A pixel takes
// each glyph's texel that is not clear there in turn (a clear texel leaves a blended pixel as it
// was): the first picture holds the first such texel of every pixel, the next the second where
// glyphs meet (a match font's soft borders and shadows reach over their neighbours'), and so on,
// so the pictures blended in order at that corner make the pixels the glyphs make one by one.
struct TRunPicture {
  Image image;
  int left = 0, top = 0;  // its top-left from the first glyph's corner
};
struct TGlyphLayout {
  std::vector<Image> images;    // each glyph's picture, held so no other takes its place
  std::vector<SDL_Rect> rects;  // where each landed, from the first one's corner
};

// One layout of a text made into pictures.
struct TRunLayout {
  TGlyphLayout layout;
  std::vector<TRunPicture> pictures;  // none where no glyph shows
  uint64_t drawnframe = 0;            // the frame its pictures were last drawn in
  size_t texels = 0;
};

// A text keeps the pictures of up to kRunLayouts layouts, and the last other layout it was drawn
// in: a text that moves between pixels (a name over a footballer) lands in one of a few layouts
// from frame to frame, as its glyphs' corners truncate, and a layout is made into pictures only
// once drawn so in kGlyphRunSteady frames in a row, in a free place or in that of the layout
// drawn longest ago, once that one is not in use.
constexpr size_t kRunLayouts = 4;
struct TGlyphRun {
  const void* owner = nullptr;
  int layer = 0;
  float sx = 0, sy = 0;
  String text;
  size_t hash = 0;  // of all of those, found before them
  std::vector<TRunLayout> made;
  TGlyphLayout seen;          // the last other layout, the last frame it was drawn in, and
  uint64_t seenframe = 0;     // in how many frames in a row
  int seenrun = 0;
  uint64_t DrawnFrame() const {
    uint64_t last = seenframe;
    for (const TRunLayout& l : made) last = std::max(last, l.drawnframe);
    return last;
  }
};

// A scaled text hidden for a while (a blinking label) keeps its run; all the runs hold at most
// kGlyphRunBudget texels, and at most kMostGlyphRuns texts are remembered, made into runs or not.
// A picture not drawn for kGlyphRunInUse frames gives way to another layout of its text.
constexpr uint64_t kGlyphRunFrames = 150;
constexpr uint64_t kGlyphRunInUse = 30;
constexpr int kGlyphRunSteady = 3;
constexpr size_t kGlyphRunBudget = 128 * 1024;
constexpr size_t kMostGlyphRuns = 160;

struct TGlyphRuns {
  std::vector<std::unique_ptr<TGlyphRun>> runs;
  // Each run's hash, in the runs' order: a text is looked for among these side by side, not
  // through every run's own memory (a match draws some seventy passes of names a frame).
  std::vector<size_t> hashes;
  size_t texels = 0;
  uint64_t swept = 0;
  uint64_t drawn = 0;
  uint32_t generation = 0;  // of the back end the runs were made for
  std::vector<SDL_Rect> placed;    // this text's glyphs as they land
  std::vector<uint32_t> stretch;  // one glyph stretched, while a run is made
};
TGlyphRuns& glyphruns = *new TGlyphRuns;

void DropPictures(TRunLayout& l) {
  glyphruns.texels -= l.texels;
  l.texels = 0;
  l.pictures.clear();
}
void DropPictures(TGlyphRun& run) {
  for (TRunLayout& l : run.made) DropPictures(l);
  run.made.clear();
}

size_t RunHash(const void* owner, int layer, float sx, float sy, StringView text) {
  uint32_t x = 0, y = 0;
  std::memcpy(&x, &sx, sizeof x);
  std::memcpy(&y, &sy, sizeof y);
  return std::hash<StringView>()(text) ^ std::hash<const void*>()(owner) * 0x9E3779B97F4A7C15ull ^
         ((uint64_t)x << 32 | y) * 0xC2B2AE3D27D4EB4Full ^ (size_t)layer;
}

// A layout's pictures, from its glyphs' stretches by the open back end; none where more than
// kRunDepth glyphs' texels meet or a glyph is not stretched so (it is drawn glyph by glyph).
// False (not made, tried again) while the budget is spent.
constexpr int kRunDepth = 3;

bool MakeGlyphRun(TRunLayout& run) {
  DropPictures(run);
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  for (const SDL_Rect& r : run.layout.rects) {
    if (r.w <= 0 || r.h <= 0) continue;
    x0 = std::min(x0, r.x);
    y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.x + r.w);
    y1 = std::max(y1, r.y + r.h);
  }
  const size_t area = x0 < x1 && y0 < y1 ? (size_t)(x1 - x0) * (size_t)(y1 - y0) : 0;
  if (glyphruns.texels + area > kGlyphRunBudget) return false;
  if (area == 0) return true;
  const int w = x1 - x0, h = y1 - y0;
  PixelBuffer depth[kRunDepth];
  int used = 0;
  for (size_t i = 0; i < run.layout.rects.size(); ++i) {
    const SDL_Rect& r = run.layout.rects[i];
    if (r.w <= 0 || r.h <= 0) continue;
    TImage& img = *run.layout.images[i];
    SDL_Texture* t = FrameTexture(img.frames[0], img.flags, false);
    glyphruns.stretch.resize((size_t)r.w * (size_t)r.h);
    if (!t || !out()->StretchInto(t, r.w, r.h, glyphruns.stretch.data())) return true;
    const uint32_t* s = glyphruns.stretch.data();
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x, ++s) {
        if ((*s >> 24) == 0) continue;
        int k = 0;
        for (; k < used; ++k) {
          uint32_t& d = *reinterpret_cast<uint32_t*>(depth[k]->PixelPtr(r.x - x0 + x, r.y - y0 + y));
          if ((d >> 24) == 0) {
            d = *s;
            break;
          }
        }
        if (k < used) continue;
        if (used == kRunDepth) return true;
        depth[used] = CreatePixmap(w, h, PF_RGBA8888);
        if (!depth[used]) return true;
        *reinterpret_cast<uint32_t*>(depth[used++]->PixelPtr(r.x - x0 + x, r.y - y0 + y)) = *s;
      }
  }
  // Each picture as large as its texels reach: the meeting places are a few narrow columns.
  size_t texels = 0;
  std::vector<TRunPicture> pictures;
  for (int k = 0; k < used; ++k) {
    const TPixmap& pm = *depth[k];
    int bx0 = w, by0 = h, bx1 = 0, by1 = 0;
    for (int y = 0; y < h; ++y) {
      const uint32_t* row = reinterpret_cast<const uint32_t*>(pm.PixelPtr(0, y));
      for (int x = 0; x < w; ++x)
        if (row[x] >> 24) {
          bx0 = std::min(bx0, x);
          bx1 = std::max(bx1, x + 1);
          by0 = std::min(by0, y);
          by1 = std::max(by1, y + 1);
        }
    }
    PixelBuffer part = depth[k];
    if (bx0 != 0 || by0 != 0 || bx1 != w || by1 != h) {
      part = CreatePixmap(bx1 - bx0, by1 - by0, PF_RGBA8888);
      if (!part) return true;
      for (int y = by0; y < by1; ++y)
        std::memcpy(part->PixelPtr(0, y - by0), pm.PixelPtr(bx0, y), (size_t)(bx1 - bx0) * 4);
    }
    TRunPicture pic{MakeImage(part, 0), x0 + bx0, y0 + by0};
    if (!pic.image) return true;
    texels += (size_t)part->width * (size_t)part->height;
    pictures.push_back(std::move(pic));
  }
  run.pictures = std::move(pictures);
  run.texels = texels;
  glyphruns.texels += texels;
  return true;
}

// Whether a layout is the one the glyphs landed in now, at (cx, cy).
bool SameLayout(const TGlyphLayout& l, std::span<const TGlyphPlace> glyphs, int cx, int cy) {
  if (l.images.size() != glyphs.size()) return false;
  const auto& placed = glyphruns.placed;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const SDL_Rect& a = l.rects[i];
    const SDL_Rect& b = placed[i];
    if (l.images[i] != *glyphs[i].image || a.x != b.x - cx || a.y != b.y - cy || a.w != b.w || a.h != b.h)
      return false;
  }
  return true;
}

void SetLayout(TGlyphLayout& l, std::span<const TGlyphPlace> glyphs, int cx, int cy) {
  l.images.clear();
  l.rects.clear();
  for (size_t i = 0; i < glyphs.size(); ++i) {
    l.images.push_back(*glyphs[i].image);
    const SDL_Rect& b = glyphruns.placed[i];
    l.rects.push_back(SDL_Rect{b.x - cx, b.y - cy, b.w, b.h});
  }
}

}  // namespace

size_t GlyphRunTexels() { return glyphruns.texels; }
uint64_t GlyphRunsDrawn() { return glyphruns.drawn; }

bool DrawGlyphRun(const void* owner, int layer, StringView text, std::span<const TGlyphPlace> glyphs) {
  if (!g_textruns || glyphs.empty() || g.blend != ALPHABLEND || g.rotation != 0 || !(g.sx > 0) || !(g.sy > 0))
    return false;
  if (!RendererIsOpen() || !out()->CopiesAsStretched()) return false;
  const uint64_t frame = g_framesshown;
  auto& runs = glyphruns.runs;
  // The runs hold pictures of the open renderer's stretches: a new renderer starts without the
  // last one's (left, they would fill the budget until they aged out).
  if (glyphruns.generation != out()->generation) {
    glyphruns.generation = out()->generation;
    for (const std::unique_ptr<TGlyphRun>& r : runs) DropPictures(*r);
    runs.clear();
    glyphruns.hashes.clear();
  }
  if (frame >= glyphruns.swept + 30 || frame < glyphruns.swept) {
    glyphruns.swept = frame;
    std::erase_if(runs, [frame](const std::unique_ptr<TGlyphRun>& r) {
      if (r->DrawnFrame() + kGlyphRunFrames >= frame) return false;
      DropPictures(*r);
      return true;
    });
    glyphruns.hashes.clear();
    for (const std::unique_ptr<TGlyphRun>& r : runs) glyphruns.hashes.push_back(r->hash);
  }
  // Where each glyph lands. One the back end would not draw as its stretch put down whole (its
  // size truncates to its own but is not, or it lies far out) keeps the text glyph by glyph, and
  // so does one a clip cuts.
  auto& placed = glyphruns.placed;
  placed.clear();
  const bool clipped = g.viewportset;
  const SDL_Rect clip = clipped ? ClipRect() : SDL_Rect{};
  for (const TGlyphPlace& p : glyphs) {
    const TImage& img = **p.image;
    SDL_FPoint centre;
    const SDL_FRect r = FrameRect(img, p.x, p.y, p.hx, p.hy, g.sx, g.sy, centre);
    if (!(std::fabs(r.x) < 32767 && std::fabs(r.y) < 32767 && r.w < 32767 && r.h < 32767)) return false;
    const SDL_Rect at{(int)r.x, (int)r.y, (int)r.w, (int)r.h};
    if (at.w == img.width && at.h == img.height && (r.w != (float)img.width || r.h != (float)img.height)) return false;
    if (clipped && at.w > 0 && at.h > 0 &&
        (at.x < clip.x || at.y < clip.y || at.x + at.w > clip.x + clip.w || at.y + at.h > clip.y + clip.h))
      return false;
    placed.push_back(at);
  }
  const int cx = placed[0].x, cy = placed[0].y;
  const size_t hash = RunHash(owner, layer, g.sx, g.sy, text);
  auto it = runs.end();
  const std::vector<size_t>& hashes = glyphruns.hashes;
  for (size_t i = 0; i < hashes.size(); ++i) {
    if (hashes[i] != hash) continue;
    const TGlyphRun& r = *runs[i];
    if (r.owner == owner && r.layer == layer && r.sx == g.sx && r.sy == g.sy && r.text == text) {
      it = runs.begin() + std::ptrdiff_t(i);
      break;
    }
  }
  if (it == runs.end()) {
    if (runs.size() >= kMostGlyphRuns) return false;
    TGlyphRun& run = *runs.emplace_back(std::make_unique<TGlyphRun>());
    glyphruns.hashes.push_back(hash);
    run.owner = owner;
    run.layer = layer;
    run.sx = g.sx;
    run.sy = g.sy;
    run.text = String(text);
    run.hash = hash;
    SetLayout(run.seen, glyphs, cx, cy);
    run.seenframe = frame;
    run.seenrun = 1;
    return false;
  }
  TGlyphRun& run = **it;
  auto layout = std::find_if(run.made.begin(), run.made.end(),
                             [&](const TRunLayout& l) { return SameLayout(l.layout, glyphs, cx, cy); });
  if (layout == run.made.end()) {
    if (!SameLayout(run.seen, glyphs, cx, cy)) {
      SetLayout(run.seen, glyphs, cx, cy);
      run.seenframe = frame;
      run.seenrun = 1;
      return false;
    }
    if (run.seenframe != frame) run.seenrun = run.seenframe + 1 == frame ? run.seenrun + 1 : 1;
    run.seenframe = frame;
    if (run.seenrun < kGlyphRunSteady) return false;
    // Steady: made into pictures in a free place, or in that of the layout drawn longest ago
    // unless it is in use.
    if (run.made.size() < kRunLayouts) {
      layout = run.made.emplace(run.made.end());
    } else {
      layout = std::min_element(run.made.begin(), run.made.end(),
                                [](const TRunLayout& a, const TRunLayout& b) { return a.drawnframe < b.drawnframe; });
      if (layout->drawnframe + kGlyphRunInUse >= frame) return false;
    }
    std::swap(layout->layout, run.seen);
    run.seenrun = 0;
    if (!MakeGlyphRun(*layout)) {
      run.made.erase(layout);
      return false;
    }
  }
  TRunLayout& made = *layout;
  made.drawnframe = frame;
  if (made.pictures.empty()) {
    // No glyph shows: nothing to draw either way.
    for (const SDL_Rect& r : made.layout.rects)
      if (r.w > 0 && r.h > 0) return false;
    return true;
  }
  SDL_Texture* textures[kRunDepth];
  for (size_t k = 0; k < made.pictures.size(); ++k) {
    TImage& pic = *made.pictures[k].image;
    textures[k] = FrameTexture(pic.frames[0], pic.flags, false);
    if (!textures[k]) return false;
  }
  const SDL_Color colour = FrameColour();
  for (size_t k = 0; k < made.pictures.size(); ++k) {
    const TRunPicture& p = made.pictures[k];
    const SDL_FRect dst{(float)(cx + p.left), (float)(cy + p.top), (float)p.image->width, (float)p.image->height};
    out()->CopyTexture(textures[k], SDL_BLENDMODE_BLEND, colour, dst, 0, SDL_FPoint{0, 0}, SDL_FLIP_NONE);
  }
  ++glyphruns.drawn;
  return true;
}

void DrawText(StringView text, float x, float y) {
  if (!g.font) return;
  TRasterFont& font = *g.font;
  if (g_textruns && RendererIsOpen() && RunLandsWhole(x, y)) {
    if (const TTextRun* run = font.Run(text, g_framesshown)) {
      if (run->image)
        DrawFrame(*run->image, run->image->frames[0], x, y, (float)-run->left, (float)-run->top, g.sx, g.sy);
      return;
    }
  } else if (g_textruns && !text.empty()) {
    // Scaled, or between pixels: one picture of the glyphs as they land, where that can be.
    auto& places = RasterPlaces();
    places.clear();
    int pen = 0;
    for (size_t i = 0; i < text.size();) {
      const TGlyph& gl = font.Glyph(NextCodePoint(text, i));
      if (gl.image) places.push_back(TGlyphPlace{&gl.image, x, y, (float)-(pen + gl.left), (float)-gl.top});
      pen += gl.advance;
    }
    if (places.empty() || DrawGlyphRun(&font, 0, text, places)) return;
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

bool PenPlacesAsItIs(int x, int y, int w, int h) {
  const bool cuts = g.viewportset && (g.vpx > x || g.vpy > y || g.vpx + g.vpw < x + w || g.vpy + g.vph < y + h);
  return !cuts && g.ox == 0 && g.oy == 0 && g.sx == 1 && g.sy == 1 && g.rotation == 0;
}

Image FlattenDrawing(int x, int y, int w, int h, const std::function<void()>& draw) {
  const int ow = OutputWidth(), oh = OutputHeight();
  if (!RendererIsOpen() || w <= 0 || h <= 0 || VirtualW() != (float)ow || VirtualH() != (float)oh || x < 0 ||
      y < 0 || x + w > ow || y + h > oh || !PenPlacesAsItIs(x, y, w, h))
    return nullptr;
  const TDrawState pen = g;
  Image ground = GrabImage(x, y, w, h, 0);
  PixelBuffer over[2];
  for (int i = 0; i < 2; ++i) {
    ResetDrawState();
    SetBlend(SOLIDBLEND);
    SetColour(i * 255, i * 255, i * 255);
    DrawRect((float)x, (float)y, (float)w, (float)h);
    ResetDrawState();
    draw();
    over[i] = GrabPixmap(x, y, w, h);
  }
  ResetDrawState();
  SetBlend(SOLIDBLEND);
  if (ground) DrawImage(ground, (float)x, (float)y);
  SetDrawState(pen);
  if (!ground || !over[0] || !over[1]) return nullptr;
  PixelBuffer pm = CreatePixmap(w, h, PF_RGBA8888);
  if (!pm) return nullptr;
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      const uint8_t* b = over[0]->PixelPtr(px, py);
      const uint8_t* l = over[1]->PixelPtr(px, py);
      const int seen = ((l[0] - b[0]) + (l[1] - b[1]) + (l[2] - b[2]) + 1) / 3;
      const int a = std::clamp(255 - seen, 0, 255);
      uint32_t argb = 0;
      if (a > 0) {
        argb = (uint32_t)a << 24;
        for (int c = 0; c < 3; ++c) argb |= (uint32_t)std::min(255, (b[c] * 255 + a / 2) / a) << (16 - 8 * c);
      }
      pm->WritePixel(px, py, argb);
    }
  return MakeImage(pm, 0);
}

Image GrabOpaqueImage(int x, int y, int w, int h) {
  auto blank = [w, h] { return CreatePixmap(w, h); };
  const SDL_Rect r{x, y, w, h};
  SDL_Texture* t = ScaleX() == 1 && ScaleY() == 1 ? out()->TextureOfOutput(r) : nullptr;
  Image img;
  if (t) {
    img = std::make_shared<TImage>();
    img->width = w;
    img->height = h;
    img->flags = SCREENORDERIMAGE;
    img->frames.emplace_back();
    TImageFrame& f = img->frames[0];
    f.boxx1 = w;
    f.boxy1 = h;
    f.texture = t;
    f.generation = out()->generation;
    f.dirty = false;
    HoldsTexture(f);
    f.makepixels = f.remakepixels = blank;
  } else {
    img = GrabImage(x, y, w, h, SCREENORDERIMAGE);
    if (!img) return nullptr;
    TImageFrame& f = img->frames[0];
    f.mask = TMaskBits();
    f.maskstride = 0;
    f.remakepixels = blank;
    MakeImageTextures(img);
  }
  img->handlex = img->handley = 0;
  return img;
}

void SetTextRuns(bool on) { g_textruns = on; }

void Flip(int sync) {
  ++g_framesshown;
  out()->Present();
  RestAudioWhileSilent();
  if (sync != 0) FrameLimiter().Wait();
}

void ForgetLastFrame() { out()->ForgetFrame(); }

bool LastFrameRepeated() { return out() && out()->FrameRepeated(); }
void ReleaseKeptFrame() { out()->ReleaseKeptFrame(); }
size_t KeptFrameBytes() { return out()->KeptFrameBytes(); }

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
void DrawOnlyWithin(int x, int y, int w, int h) {
  // Widened to whole output pixels, so that no wanted pixel falls outside.
  const float kx = ScaleX(), ky = ScaleY();
  const int x0 = (int)std::floor(x * kx), y0 = (int)std::floor(y * ky);
  const SDL_Rect r{x0, y0, (int)std::ceil((x + w) * kx) - x0, (int)std::ceil((y + h) * ky) - y0};
  gfx.partwanted = true;
  gfx.part = r;
  out()->SetWanted(&r);
}
void DrawWholeOutput() {
  gfx.partwanted = false;
  out()->SetWanted(nullptr);
}
void SetPalettedPictures(bool on) { out()->SetPalettedPictures(on); }
uint64_t TurnsThroughSdl() { return out()->TurnsThroughSdl(); }
size_t TintsKept() { return out()->TintsKept(); }

}  // namespace kv
