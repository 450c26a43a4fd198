// Pixel buffers and drawing-layer images. An image keeps its decoded pixels on the CPU, one
// pixel buffer per frame, with a 1-bit mask of its solid texels and their bounding box, so that
// the overlap test runs alike with or without a window. Textures are made from the pixels when
// a frame is first drawn (images are loaded before the window opens, and survive a new renderer).
// A picture loaded to be decoded when drawn (LoadImageWhenDrawn) makes its pixels, mask and box
// when first read, and once drawn keeps its pixels in its texture only.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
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
  // An opaque picture's texture keeps the texels in the window's own channel order (A R G B), so
  // a plain copy at its own size is a copy of rows as they are: the ground's kept pieces. Not
  // one of the flags AUTOIMAGEFLAGS stands for.
  SCREENORDERIMAGE = 8,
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
// Pixels only read, never changed (a kept picture's, see LoadSharedPixmap).
using SharedPixels = std::shared_ptr<const TPixmap>;

PixelBuffer CreatePixmap(int width, int height, int format = PF_RGBA8888);
PixelBuffer CopyPixmap(const SharedPixels& src);
PixelBuffer ConvertPixmap(const PixelBuffer& src, int format);
// Bilinear resampling to width x height (empty for a size below 1).
PixelBuffer ResizePixmap(const PixelBuffer& src, int width, int height);

// Decodes a PNG or JPEG held in memory; empty when the data is not a picture we can read.
PixelBuffer DecodePixmap(const uint8_t* data, size_t size);
// Decodes the picture at the stream's position. A PNG is read exactly up to its end chunk, so
// the stream is left just after it (files that carry several pictures rely on that).
PixelBuffer LoadPixmap(TStream& stream);
// A buffer of the file's picture of the caller's own, to change at will (a copy of the kept
// pixels, see LoadSharedPixmap).
PixelBuffer LoadPixmap(const String& path);
// Decodes the file every time and keeps nothing.
PixelBuffer DecodePixmapFile(const String& path);
// The width and height a PNG or JPEG file's header gives; false for what is neither, or a picture
// the decoder would refuse as too large.
bool ReadPictureSize(const String& path, int& width, int& height);

// Decoded pictures are kept and shared. Every match, drill and replay loads the same stadium,
// sprite sheets and kit sheets again, and decoding them was most of a match's set-up. A plain
// file's pixels, and the frames cut from them, are kept after the first load and handed out
// again, shared, while the file is the same one, unchanged: same device and inode (a file
// replaced by a mod or written anew is another inode), size, and modification and change times.
// A file changed on disk is decoded afresh. The kept pictures stay within a budget of bytes, the
// least recently loaded dropped first; embedded assets are decoded each time.
// The kept pixels of a file's picture, shared and never to be changed.
SharedPixels LoadSharedPixmap(const String& path);
struct TPictureCacheStats {
  int64_t decodes = 0;  // files decoded for the cache (kept or not)
  int64_t reuses = 0;   // loads served from kept pixels or frames
  size_t bytes = 0;     // pixel bytes kept (a buffer shared by a picture and its frame once)
  size_t pictures = 0;  // files kept
};
TPictureCacheStats GetPictureCacheStats();
// Whether the buffer is a kept picture's pixels (handed out by LoadSharedPixmap), which nobody
// changes as long as anyone holds them: a holder may keep them instead of a copy.
bool IsKeptPixmap(const SharedPixels& pixels);
// A picture larger than the budget is never kept; 0 keeps nothing.
void SetPictureCacheBudget(size_t bytes);
size_t PictureCacheBudget();
void ClearPictureCache();
// PNG out (RGB or RGBA as the buffer is); false when it cannot be written.
bool SavePixmapPNG(const PixelBuffer& pixmap, TStream& stream);
bool SavePixmapPNG(const PixelBuffer& pixmap, const String& path);

struct TImageFrame;
// Recomputes a frame's mask and solid box from its pixels.
void UpdateFrameMask(TImageFrame& frame);

// A frame's collision mask, 1 bit per texel. Its words never change once made (a new mask is a
// new set of words), so frames of one shape share them: every footballer painted on a cut sheet
// has the cut's masks, some two hundred frames' worth each.
class TMaskBits {
 public:
  TMaskBits() = default;
  explicit TMaskBits(std::vector<uint64_t> words)
      : words_(std::make_shared<const std::vector<uint64_t>>(std::move(words))),
        bits_(words_->data()),
        size_(words_->size()) {}
  TMaskBits(const TMaskBits&) = default;
  TMaskBits& operator=(const TMaskBits&) = default;
  TMaskBits(TMaskBits&& o) noexcept { *this = std::move(o); }
  TMaskBits& operator=(TMaskBits&& o) noexcept {
    words_ = std::move(o.words_);
    bits_ = std::exchange(o.bits_, nullptr);
    size_ = std::exchange(o.size_, 0);
    return *this;
  }

  uint64_t operator[](size_t i) const { return bits_[i]; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const uint64_t* data() const { return bits_; }
  const std::vector<uint64_t>& Words() const {
    static const std::vector<uint64_t> none;
    return words_ ? *words_ : none;
  }
  operator const std::vector<uint64_t>&() const { return Words(); }
  bool operator==(const TMaskBits& o) const { return bits_ == o.bits_ || Words() == o.Words(); }
  bool operator==(const std::vector<uint64_t>& v) const { return Words() == v; }

 private:
  std::shared_ptr<const std::vector<uint64_t>> words_;
  const uint64_t* bits_ = nullptr;  // words_'s, for the overlap test's look-ups
  size_t size_ = 0;
};

// One frame of an image.
struct TImageFrame {
  PixelBuffer pixmap;           // always RGBA, the mask colour already cut out
  TMaskBits mask;               // 1 bit per texel (alpha >= 128), maskstride words per row
  int maskstride = 0;
  int boxx0 = 0, boxy0 = 0;     // box of the solid texels, [x0, x1) x [y0, y1);
  int boxx1 = 0, boxy1 = 0;     // empty when x0 >= x1

  bool Solid(int x, int y) const {
    return (mask[(size_t)y * maskstride + ((unsigned)x >> 6)] >> (x & 63)) & 1u;
  }
  bool Empty() const { return boxx0 >= boxx1 || boxy0 >= boxy1; }
  // Takes another frame's collision mask (shared, not copied) and solid box (what a frame sharing
  // its pixels needs).
  void CopyShape(const TImageFrame& o) {
    mask = o.mask;
    maskstride = o.maskstride;
    boxx0 = o.boxx0;
    boxy0 = o.boxy0;
    boxx1 = o.boxx1;
    boxy1 = o.boxy1;
  }

  // A frame may leave its pixels to be made when first drawn or read (its mask and box are made
  // at once): a painted footballer has some two hundred frames and a match draws few of them.
  // Pixels() makes them then; whoever reads or writes the pixels goes through it.
  std::function<PixelBuffer()> makepixels;
  const PixelBuffer& Pixels() {
    if (makepixels) {
      pixmap = makepixels();
      makepixels = nullptr;
      if (shapepending) {
        shapepending = false;
        MakeShape();
      }
    }
    return pixmap;
  }
  // A picture left in its file until drawn (LoadImageWhenDrawn) makes its mask and box with its
  // pixels too; whoever reads them goes through Shaped().
  bool shapepending = false;
  TImageFrame& Shaped() {
    Pixels();
    return *this;
  }
  // Pixels that can be made again (decoded from the file, painted again): the drawing layer
  // lets them go once the frame's texture holds them, and they are made again only if read
  // again, identical.
  std::function<PixelBuffer()> remakepixels;
  void LetPixelsGo() {
    if (remakepixels && !makepixels) {
      pixmap.reset();
      makepixels = remakepixels;
    }
  }
  void MakeShape();
  // The pixels are the kept picture's, shared with every image loaded from the same file, and
  // must not be written: LockImage gives the frame a copy of its own first.
  bool sharedpixels = false;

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

// How new images are made: the mask colour and where their handle goes. One instance,
// `imagesettings`; ResetImageSettings makes it fresh.
struct TImageSettings {
  int maskr = 8, maskg = 132, maskb = 107;
  bool automid = false;
  bool operator==(const TImageSettings&) const = default;
};
extern TImageSettings imagesettings;
void ResetImageSettings();

// The colour that masked images without alpha treat as empty (the game sets 8, 132, 107).
void SetMaskColour(int r, int g, int b);
void GetMaskColour(int& r, int& g, int& b);
// When on, new images get their handle at their centre; the game keeps it off.
void AutoMidHandle(bool on);

// An image of one frame from a pixel buffer (the buffer is copied).
Image MakeImage(const SharedPixels& pixmap, int flags);
// cellcount frames cut from the buffer in rows of cellwidth x cellheight cells, from cell
// firstcell on; empty when the picture does not hold them.
Image MakeAnimImage(const SharedPixels& pixmap, int cellwidth, int cellheight, int firstcell,
                    int cellcount, int flags);
// The same frames' masks and boxes without their pixels (frames whose pixels are made later,
// from elsewhere).
Image MakeAnimShapes(const SharedPixels& pixmap, int cellwidth, int cellheight, int firstcell,
                     int cellcount, int flags);
Image LoadImage(const String& path, int flags);
Image LoadAnimImage(const String& path, int cellwidth, int cellheight, int firstcell,
                    int cellcount, int flags);
// The same images, sized from the file's header and decoded only when a frame is first drawn or
// read: a headless match draws none of the ground's pictures, and a match in a window only the
// stands its ground has. Their pixels are let go once their texture is made. Not kept with the
// decoded pictures (each is loaded once a run); a picture that is not a PNG loads at once.
Image LoadImageWhenDrawn(const String& path, int flags);
Image LoadAnimImageWhenDrawn(const String& path, int cellwidth, int cellheight, int firstcell,
                             int cellcount, int flags);
// A blank image of transparent frames.
Image CreateImage(int width, int height, int frames = 1, int flags = AUTOIMAGEFLAGS);

// The CPU pixels of a frame (RGBA) for changing in place (a frame sharing a kept picture's
// pixels gets a copy of its own here); UnlockImage brings the mask, box and texture up to date
// afterwards.
PixelBuffer LockImage(const Image& image, int frame = 0);
void UnlockImage(const Image& image, int frame = 0);

void SetImageHandle(const Image& image, float x, float y);
void MidHandleImage(const Image& image);
int ImageWidth(const Image& image);   // 0 for an empty reference
int ImageHeight(const Image& image);
int ImageFrames(const Image& image);

}  // namespace kv
