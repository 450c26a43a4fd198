// The 2D drawing layer over SDL_Renderer: the drawing state, images, rectangles, lines, text in
// an image font, screen capture and presenting the frame.
//
// Coordinates are in the virtual resolution (by default the window's size); the origin is added
// to every position; rotation (degrees, clockwise on screen) and scale apply to images, text,
// rectangles and the second point of a line, about the image's handle or the drawn point.
// Without a renderer (before the window opens, or the null back end) every draw does nothing,
// while the state, images, fonts and measuring all work. Each renderer is one back-end object
// (platform/GraphicsBackend.h); closing it drops its textures and virtual resolution.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "core/String.h"
#include "platform/Font.h"
#include "platform/Image.h"

struct SDL_Window;
struct SDL_Renderer;

namespace kv {

enum TBlendMode : int {
  MASKBLEND = 1,   // texels of alpha >= 128 drawn solid, the rest not at all
  SOLIDBLEND = 2,  // copy, alpha ignored
  ALPHABLEND = 3,
  LIGHTBLEND = 4,  // additive
  SHADEBLEND = 5   // multiply
};

// Makes the renderer for the window: the "software" driver on the offscreen video driver,
// "opengl" when asked, otherwise the first renderer that does not draw through OpenGL; an OpenGL
// renderer that turns out to rasterise on the processor gives way to "software", as does one
// that cannot be made (see PlanRenderer). The choice and why are logged.
// Any earlier renderer is closed first. False when none could be made.
bool OpenRenderer(SDL_Window* window, bool opengl);
// A back end that draws nothing, for headless drivers: width x height of pretend output.
void OpenNullRenderer(int width, int height);
void CloseRenderer();
bool RendererIsOpen();      // a real renderer
SDL_Renderer* GetSDLRenderer();
const char* RendererName(); // "software", "opengl", ... or "null"
// Output size in pixels.
int GraphicsWidth();
int GraphicsHeight();

// The pen: everything a draw takes from the drawing state. ResetDrawState restores every value
// below. The virtual resolution is not part of it: it belongs to the open back end and goes
// when the renderer is closed.
struct TDrawState {
  int r = 255, g = 255, b = 255;
  float alpha = 1;
  int blend = ALPHABLEND;
  float rotation = 0, cs = 1, sn = 0;  // degrees, and its cosine and sine
  float sx = 1, sy = 1;
  float ox = 0, oy = 0;
  bool viewportset = false;
  int vpx = 0, vpy = 0, vpw = 0, vph = 0;
  int clsr = 0, clsg = 0, clsb = 0;
  float linewidth = 1;
  bool snap = false;  // pictures' corners floored to whole output pixels
  RasterFont font;
  bool operator==(const TDrawState&) const = default;
};
const TDrawState& DrawState();
// The pen set whole, as DrawState gave it.
void SetDrawState(const TDrawState& pen);

// Drawing state. The virtual resolution applies to the open back end (0 follows its size).
void SetVirtualResolution(float width, float height);
float VirtualResolutionWidth();
float VirtualResolutionHeight();
void SetColour(int r, int g, int b);
void GetColour(int& r, int& g, int& b);
void SetAlpha(float alpha);
float GetAlpha();
void SetBlend(int blend);
int GetBlend();
void SetRotation(float degrees);
float GetRotation();
void SetScale(float sx, float sy);
void GetScale(float& sx, float& sy);
void SetOrigin(float x, float y);
void GetOrigin(float& x, float& y);
// Drawing is clipped to this rectangle (virtual coordinates, origin not applied).
void SetViewport(int x, int y, int w, int h);
void GetViewport(int& x, int& y, int& w, int& h);
void SetClsColour(int r, int g, int b);
// Lines wider than 1 are drawn as filled strips centred on the line.
void SetLineWidth(float width);
float GetLineWidth();
// With snapping on, a picture's top-left corner is floored to a whole output pixel, so a
// picture moved by whole pixels lands on the same pixels moved by as much, on either side of
// the output's edge (without it the corner is truncated toward zero, as SDL places it). Off by
// default.
void SetPixelSnap(bool on);
bool GetPixelSnap();
void SetImageFont(const RasterFont& font);
const RasterFont& GetImageFont();
// Colour white, alpha 1, blend 3, rotation 0, scale 1, origin 0, clear colour black, full
// viewport, line width 1, no snapping, no font.
void ResetDrawState();

void Cls();
void DrawImage(const Image& image, float x, float y, int frame = 0);
// The frame stretched into w x h (the current scale and rotation still apply).
void DrawImageRect(const Image& image, float x, float y, float w, float h, int frame = 0);
void DrawRect(float x, float y, float w, float h);
void DrawLine(float x, float y, float x2, float y2);
// A text in the image font from the pen at the top of its line. A text drawn again in a later
// frame, upright at its own size on whole pixels and blended, is drawn as one picture of its
// glyphs (platform/Font.h, TTextRun): the same pixels as its glyphs one by one.
void DrawText(StringView text, float x, float y);
// Off draws every text glyph by glyph (to compare against); on from the start.
void SetTextRuns(bool on);

// One glyph of a text: its picture drawn as DrawImage draws a frame at (x, y), its handle at
// (hx, hy).
struct TGlyphPlace {
  const Image* image = nullptr;
  float x = 0, y = 0, hx = 0, hy = 0;
};
// Draws a text's glyphs (one pass of them, layer, in the font owner) with the pen as it is, from
// pictures of them as they land (of up to four ways of landing, as a text moving between pixels
// lands), once it has landed the same way in three frames in a row: each
// glyph stretched to its truncated size at its truncated corner,
// as the software window copies them; one picture, and one more for each further glyph whose
// texels that are not clear fall on a pixel already taken (at most three in all). Scaled texts
// and texts between pixels take this way; only blended upright texts, on a back end that copies
// so, that no clip cuts. False when the caller draws the glyphs
// itself, one by one. The glyphs' pictures must not change while they live.
bool DrawGlyphRun(const void* owner, int layer, StringView text, std::span<const TGlyphPlace> glyphs);
// The texels the runs of DrawGlyphRun hold, and how many times a run was drawn so far.
size_t GlyphRunTexels();
uint64_t GlyphRunsDrawn();
int TextWidth(StringView text);
int TextHeight(StringView text);

// Copies a rectangle of what has been drawn so far (virtual coordinates). Outside the output
// reads black. Without a renderer the copy is black.
PixelBuffer GrabPixmap(int x, int y, int w, int h);
Image GrabImage(int x, int y, int w, int h, int flags = AUTOIMAGEFLAGS);
// GrabImage(x, y, w, h, SCREENORDERIMAGE) as a picture whose pixels are in its texture only (the
// ground's kept pieces), its handle at its corner and with no collision mask: the software
// window makes the texture straight from the output's rows, no pixels read back on the way.
// Reading its pixels gives a blank picture. Where the texture cannot be made so, GrabImage's
// picture with its texture made and its pixels let go.
Image GrabOpaqueImage(int x, int y, int w, int h);

// A drawing of many layers made into one picture of w x h, to be blended at (x, y) in place of
// the layers: draw() is made there over black and over white with the pen reset, each pixel's
// cover being what the two differ by and its colour what it shows over black taken back through
// that cover. What stood there before is put back and the pen is left as it was. Blended over any
// ground the picture gives what the layers give, to three units of rounding. Null where the
// output cannot be read back as it is drawn (no renderer, a virtual resolution other than the
// output's, a rectangle not wholly on the output) or the pen would not place the picture as it is.
Image FlattenDrawing(int x, int y, int w, int h, const std::function<void()>& draw);
// Whether the pen as it is puts a picture drawn at (x, y) down as it is over that w x h box: no
// origin, scale or turn, and no viewport that cuts the box (the game leaves one over the whole
// window set, which cuts nothing). FlattenDrawing makes nothing for a pen that would not.
bool PenPlacesAsItIs(int x, int y, int w, int h);

// Until DrawWholeOutput, only the pixels inside this rectangle (virtual coordinates) are wanted
// of what is drawn: a back end may leave the output's other pixels as they were or put anything
// there, while those inside are the very pixels that drawing everything gives. For drawing what
// only a part of is read back (the ground's kept pieces); the software window then makes only
// those pixels of the copies it makes itself, and a picture drawn upright whose rectangle lies
// wholly outside the part is not drawn at all.
void DrawOnlyWithin(int x, int y, int w, int h);
void DrawWholeOutput();

// Presents the frame; sync != 0 also paces to the frame rate (the driver may ignore vsync).
// A back end may make only the draws that differ from the last frame's, or none when the
// frame repeats it; what is shown and what GrabPixmap reads are the same pixels either way.
void Flip(int sync = -1);
// Whether the last frame shown repeated the one before it draw for draw, so that nothing on view
// changed (false where the back end does not tell).
bool LastFrameRepeated();
// The next frame is drawn whole, draw for draw (the full cost of a frame, for benchmarks).
void ForgetLastFrame();
// The same, and what the back end kept of the last frame to repeat it is let go: for a stretch
// of frames that never repeat (a match), after frames that did (a menu).
void ReleaseKeptFrame();
// The bytes of earlier frames' pixels the back end has saved to repeat them from (0 where it
// keeps none).
size_t KeptFrameBytes();
// The image's textures go; they are made again when next drawn, from its pixels (decoded again
// from its file, for a picture that let its pixels go). For pictures not to be seen for a while.
void ReleaseImageTextures(const Image& image);
// Makes the image's textures now, as drawing it would (pixels that can be made again go then).
void MakeImageTextures(const Image& image);
// Whether the frame's texture is made, on the open renderer and up to date: drawing it again
// needs none of its pixels.
bool FrameTextureHeld(const TImageFrame& frame);
// The software window makes the commonest copies (a picture at its own size, upright, blended or
// solid, tinted or faded) with its own blitter, the very sums of SDL's on the same pixels; off
// leaves every pixel to SDL, to compare against. On for every new renderer.
void SetQuickBlits(bool on);
// The software window holds a picture of at most 256 texel values, each clear or opaque, and of
// 4096 texels or more (a stand's piece, a crowd's figure) at a byte a texel with its palette, and
// draws the same pixels from it; off, the textures made from then on hold every texel whole, to
// compare against. On for every new renderer.
void SetPalettedPictures(bool on);
// How many turned copies the software window has had SDL turn (drawn by SDL, or made by it to
// be kept and drawn again); what it draws from a kept turn is not counted. 0 on other renderers.
uint64_t TurnsThroughSdl();
// How many small pictures the software window keeps tinted and faded as they were drawn again and
// again (a label's text, the rain's tiles), to put down without the tint's sums; 0 on other
// renderers.
size_t TintsKept();

}  // namespace kv
