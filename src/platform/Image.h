// Pixel buffers and drawing-layer images. Every image keeps its decoded pixels on the CPU, one
// pixel buffer per frame, with a 1-bit mask of its solid texels and their bounding box, so that
// the overlap test runs alike with or without a window. Textures are made from the pixels when
// a frame is first drawn (images are loaded before the window opens, and survive a new renderer).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/Stream.h"
#include "core/String.h"

struct SDL_Texture;

namespace kv {

// Pixel formats of a buffer: 3 bytes R, G, B, or 4 bytes R, G, B, A.
enum TPixelFormat { PF_RGB888 = 1, PF_RGBA8888 = 2 };

// Image flags.
enum : int {
  MASKEDIMAGE = 1,    // texels of the mask colour become empty (images without alpha)
  FILTEREDIMAGE = 2,  // smooth scaling
  MIPMAPPEDIMAGE = 4, // accepted; the renderer scales without mip levels
  AUTOIMAGEFLAGS = -1 // masked and filtered
};

struct TPixmap {
  int width = 0;
  int height = 0;
  int format = PF_RGBA8888;
  std::vector<uint8_t> pixels;  // rows top to bottom, Pitch() bytes each

  int BytesPerPixel() const { return format == PF_RGB888 ? 3 : 4; }
  int Pitch() const { return width * BytesPerPixel(); }
  bool HasAlpha() const { return format == PF_RGBA8888; }
  uint8_t* PixelPtr(int x, int y) { return pixels.data() + (size_t)y * Pitch() + (size_t)x * BytesPerPixel(); }
  const uint8_t* PixelPtr(int x, int y) const {
    return pixels.data() + (size_t)y * Pitch() + (size_t)x * BytesPerPixel();
  }
  // Packed A<<24 | R<<16 | G<<8 | B; alpha reads 255 in a buffer without alpha. Outside the
  // buffer reads 0 and writes nothing.
  uint32_t ReadPixel(int x, int y) const;
  void WritePixel(int x, int y, uint32_t argb);
  void ClearPixels(uint32_t argb);
};

using PixelBuffer = std::shared_ptr<TPixmap>;

PixelBuffer CreatePixmap(int width, int height, int format = PF_RGBA8888);
PixelBuffer CopyPixmap(const PixelBuffer& src);
PixelBuffer ConvertPixmap(const PixelBuffer& src, int format);
// Bilinear resampling to width x height (empty for a size below 1).
PixelBuffer ResizePixmap(const PixelBuffer& src, int width, int height);

// Decodes a PNG or JPEG held in memory; empty when the data is not a picture we can read.
PixelBuffer DecodePixmap(const uint8_t* data, size_t size);
// Decodes the picture at the stream's position. A PNG is read exactly up to its end chunk, so
// the stream is left just after it (files that carry several pictures rely on that).
PixelBuffer LoadPixmap(TStream& stream);
PixelBuffer LoadPixmap(const String& path);
// PNG out (RGB or RGBA as the buffer is); false when it cannot be written.
bool SavePixmapPNG(const PixelBuffer& pixmap, TStream& stream);
bool SavePixmapPNG(const PixelBuffer& pixmap, const String& path);

// One frame of an image.
struct TImageFrame {
  PixelBuffer pixmap;           // always RGBA, the mask colour already cut out
  std::vector<uint64_t> mask;   // 1 bit per texel (alpha >= 128), maskstride words per row
  int maskstride = 0;
  int boxx0 = 0, boxy0 = 0;     // box of the solid texels, [x0, x1) x [y0, y1);
  int boxx1 = 0, boxy1 = 0;     // empty when x0 >= x1

  bool Solid(int x, int y) const {
    return (mask[(size_t)y * maskstride + ((unsigned)x >> 6)] >> (x & 63)) & 1u;
  }
  bool Empty() const { return boxx0 >= boxx1 || boxy0 >= boxy1; }

  // A frame may leave its pixels to be made when first drawn or read (its mask and box are made
  // at once): a painted footballer has some two hundred frames and a match draws few of them.
  // Pixels() makes them then; whoever reads or writes the pixels goes through it.
  std::function<PixelBuffer()> makepixels;
  const PixelBuffer& Pixels() {
    if (makepixels) {
      pixmap = makepixels();
      makepixels = nullptr;
    }
    return pixmap;
  }

  // Made by the drawing layer on first use; tied to one renderer generation.
  SDL_Texture* texture = nullptr;
  SDL_Texture* masktexture = nullptr;  // for blend mode 1: alpha cut at 128
  uint32_t generation = 0;
  bool dirty = true;

  TImageFrame() = default;
  TImageFrame(TImageFrame&& o) noexcept;
  TImageFrame& operator=(TImageFrame&& o) noexcept;
  TImageFrame(const TImageFrame&) = delete;
  TImageFrame& operator=(const TImageFrame&) = delete;
  ~TImageFrame();
  void ReleaseTextures();
};

struct TImage {
  int width = 0;
  int height = 0;
  int flags = 0;
  float handlex = 0;
  float handley = 0;
  std::vector<TImageFrame> frames;
};
using Image = std::shared_ptr<TImage>;

// The colour that masked images without alpha treat as empty (the game sets 8, 132, 107).
void SetMaskColour(int r, int g, int b);
void GetMaskColour(int& r, int& g, int& b);
// When on, new images get their handle at their centre; the game keeps it off.
void AutoMidHandle(bool on);

// An image of one frame from a pixel buffer (the buffer is copied).
Image MakeImage(const PixelBuffer& pixmap, int flags);
// cellcount frames cut from the buffer in rows of cellwidth x cellheight cells, from cell
// firstcell on; empty when the picture does not hold them.
Image MakeAnimImage(const PixelBuffer& pixmap, int cellwidth, int cellheight, int firstcell,
                    int cellcount, int flags);
Image LoadImage(const String& path, int flags);
Image LoadAnimImage(const String& path, int cellwidth, int cellheight, int firstcell,
                    int cellcount, int flags);
// A blank image of transparent frames.
Image CreateImage(int width, int height, int frames = 1, int flags = AUTOIMAGEFLAGS);

// The CPU pixels of a frame (RGBA) for changing in place; UnlockImage brings the mask, box and
// texture up to date afterwards.
PixelBuffer LockImage(const Image& image, int frame = 0);
void UnlockImage(const Image& image, int frame = 0);

void SetImageHandle(const Image& image, float x, float y);
void MidHandleImage(const Image& image);
int ImageWidth(const Image& image);   // 0 for an empty reference
int ImageHeight(const Image& image);
int ImageFrames(const Image& image);

// Recomputes a frame's mask and solid box from its pixels.
void UpdateFrameMask(TImageFrame& frame);

}  // namespace kv
