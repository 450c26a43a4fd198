// Inside the drawing layer: what every renderer back end provides. Game code uses
// platform/Graphics.h only. The layer works in output pixels here; virtual coordinates, the pen
// and the texture cache stay in Graphics.cpp.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "platform/Image.h"

namespace kv {

class TRenderBackend {
 public:
  explicit TRenderBackend(uint32_t generation_) : generation(generation_) {}
  virtual ~TRenderBackend() = default;
  virtual const char* Name() = 0;
  virtual SDL_Renderer* Sdl() { return nullptr; }
  virtual int OutputWidth() = 0;
  virtual int OutputHeight() = 0;
  // Null clips nothing.
  virtual void SetClip(const SDL_Rect* /*rect*/) {}
  virtual void Clear(Uint8 /*r*/, Uint8 /*g*/, Uint8 /*b*/) {}
  // Null when this back end keeps no textures.
  virtual SDL_Texture* MakeTexture(const TPixmap& /*pixmap*/, bool /*cut*/, int /*flags*/) { return nullptr; }
  virtual void DestroyTexture(SDL_Texture* /*texture*/) {}
  virtual void CopyTexture(SDL_Texture* /*texture*/, SDL_BlendMode /*blend*/, SDL_Color /*mod*/,
                           const SDL_FRect& /*dst*/, double /*angle*/, const SDL_FPoint& /*centre*/,
                           SDL_RendererFlip /*flip*/) {}
  virtual void Geometry(const SDL_Vertex* /*v*/, int /*n*/, const int* /*idx*/, int /*nidx*/,
                        SDL_BlendMode /*blend*/) {}
  virtual void Line(SDL_FPoint /*a*/, SDL_FPoint /*b*/, SDL_Color /*c*/, SDL_BlendMode /*blend*/) {}
  // Reads a rectangle inside the output as ABGR8888; the null back end leaves dst alone.
  virtual void ReadPixels(const SDL_Rect& /*rect*/, void* /*dst*/, int /*pitch*/) {}
  // A texture of a rectangle inside the output, opaque and in the window's own order: the very
  // texture MakeTexture makes of those pixels read back (ReadPixels), made opaque, for an
  // SCREENORDERIMAGE picture. Null where the back end does not make one straight from the output.
  virtual SDL_Texture* TextureOfOutput(const SDL_Rect& /*rect*/) { return nullptr; }
  virtual void Present() {}
  // Whether the frame last presented repeated the one before it draw for draw: nothing on view
  // changed. False where the back end does not compare its frames.
  virtual bool FrameRepeated() const { return false; }
  // The next frame is drawn whole, whatever the back end kept of the last one.
  virtual void ForgetFrame() {}
  // The same, and the copy kept of the last frame to repeat it goes too: a match's frames never
  // repeat, and the copy of the menu's rows is up to half the window.
  virtual void ReleaseKeptFrame() { ForgetFrame(); }
  // The bytes of the surface saved to repeat the last frame from.
  virtual size_t KeptFrameBytes() const { return 0; }
  // Only the output's pixels inside rect are wanted of the copies from here on (null: all of
  // them): a back end may leave the rest as they were or put anything there, as long as the
  // wanted ones are those of the copies made whole.
  virtual void SetWanted(const SDL_Rect* /*rect*/) {}
  // Whether the back end may make plain copies itself rather than through SDL (same pixels).
  virtual void SetQuickBlits(bool /*on*/) {}
  // Whether pictures made from now on may be held paletted (see SetPalettedPictures).
  virtual void SetPalettedPictures(bool /*on*/) {}
  // How many turned copies went through SDL's turning so far (drawn by it, or made by it to be
  // kept); 0 for a back end that keeps no turns.
  virtual uint64_t TurnsThroughSdl() const { return 0; }
  // How many pictures are kept tinted and faded, ready to put down; 0 for a back end that keeps
  // none.
  virtual size_t TintsKept() const { return 0; }
  // Whether an upright blended copy of a texture at a whole-pixel corner and a truncated size
  // puts down the very pixels of its StretchInto picture copied there at its own size: the
  // software window making its own copies. Text runs of scaled fonts are kept only then.
  virtual bool CopiesAsStretched() { return false; }
  // The texture as such a copy to w x h stretches it, ABGR8888 row after row into dst (w x h);
  // false where the copy would not be made that way.
  virtual bool StretchInto(SDL_Texture* /*texture*/, int /*w*/, int /*h*/, uint32_t* /*dst*/) { return false; }

  // Textures carry the generation of the back end that made them: frames made under another one
  // are remade.
  const uint32_t generation;
  // The virtual resolution maps onto this output, so it goes with it; 0 follows the output size.
  float vw = 0, vh = 0;
};

// Hands a frame's textures to the frame it moves into (the other's go first), keeping the drawing
// layer's list of the frames that hold textures true.
void MoveFrameTextures(TImageFrame& to, TImageFrame& from);

// Whether the software window's own copies and blends go eight pixels at a time where the
// processor can (on from the start); off, the narrower ways make the very same bytes. Returns
// whether the wide way is now taken.
bool SetWideBlits(bool on);

// Null when no renderer could be made for the window. The choice and its reason are logged.
std::unique_ptr<TRenderBackend> OpenSdlBackend(SDL_Window* window, bool opengl, uint32_t generation);

// The renderer to ask SDL for first, of the drivers SDL offers (in SDL's order): "software" on a
// headless video driver; with opengl, "opengl" where offered, else SDL's own first choice ("");
// without it, the first driver that does not draw through OpenGL (Direct3D or Metal where there
// is one, else "software"). Without a graphics device (graphicsdevice false) OpenGL could only
// draw on the processor, so the setting is answered as without it, and the OpenGL libraries are
// never loaded. The reason is written to the log with the choice.
struct TRendererPlan {
  std::string driver;
  std::string reason;
};
TRendererPlan PlanRenderer(const std::vector<std::string>& drivers, bool opengl, bool headless,
                           bool graphicsdevice = true);
// Whether the machine has a device that OpenGL could draw on (Linux: a node of /dev/dri,
// NVIDIA's /dev/nvidia0 or /dev/dxg of Windows' Linux subsystem); true where that cannot be told.
bool HasGraphicsDevice();
// Whether SDL's driver of that name draws through OpenGL or OpenGL ES.
bool DrawsThroughOpenGl(std::string_view driver);
// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the processor,
// such as Mesa's llvmpipe or softpipe: our own software renderer is cheaper than that.
bool IsSoftwareRasteriser(std::string_view glrenderer);
// How far a copy to dst turned about centre (from dst's corner) reaches from its turning point:
// the distance of its farthest corner, whatever the angle.
double TurnReach(const SDL_FRect& dst, const SDL_FPoint& centre);
// Draws nothing: width x height of pretend output (0 x 0 while the layer is closed).
std::unique_ptr<TRenderBackend> OpenNullBackend(int width, int height, uint32_t generation);

}  // namespace kv
