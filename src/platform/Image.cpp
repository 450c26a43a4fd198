#include "platform/Image.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "core/Paths.h"
#include "platform/FileSystem.h"
#include "platform/GraphicsBackend.h"
#include "platform/ImageMemory.h"

namespace kv {

namespace {

bool SaneSize(int w, int h) { return w > 0 && h > 0 && w <= 16384 && h <= 16384; }
}  // namespace

// ---- pixel buffers ----

uint32_t TPixmap::ReadPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = PixelPtr(x, y);
  uint32_t a = HasAlpha() ? p[3] : 255u;
  return a << 24 | (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
}

void TPixmap::WritePixel(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = PixelPtr(x, y);
  p[0] = (uint8_t)(argb >> 16);
  p[1] = (uint8_t)(argb >> 8);
  p[2] = (uint8_t)argb;
  if (HasAlpha()) p[3] = (uint8_t)(argb >> 24);
}

void TPixmap::ClearPixels(uint32_t argb) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) WritePixel(x, y, argb);
}

PixelBuffer CreatePixmap(int width, int height, int format) {
  if (!SaneSize(width, height)) return nullptr;
  auto pm = std::make_shared<TPixmap>();
  pm->width = width;
  pm->height = height;
  pm->format = format == PF_RGB888 ? PF_RGB888 : PF_RGBA8888;
  pm->pixels.assign((size_t)pm->Pitch() * height, 0);
  return pm;
}

PixelBuffer CopyPixmap(const SharedPixels& src) {
  if (!src) return nullptr;
  return std::make_shared<TPixmap>(*src);
}

PixelBuffer ConvertPixmap(const PixelBuffer& src, int format) {
  if (!src) return nullptr;
  if (src->format == format) return CopyPixmap(src);
  PixelBuffer dst = CreatePixmap(src->width, src->height, format);
  if (!dst) return nullptr;
  for (int y = 0; y < src->height; ++y)
    for (int x = 0; x < src->width; ++x) dst->WritePixel(x, y, src->ReadPixel(x, y));
  return dst;
}

namespace {

// std::lround(v) clamped to 0..255, without the library's call: from 0 up, the whole part and
// one more where the fraction (exact in a float this small) is a half or more; below 0, 0.
uint8_t RoundToByte(float v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  const int whole = (int)v;
  return (uint8_t)(whole + (v - (float)whole >= 0.5f ? 1 : 0));
}

}  // namespace

PixelBuffer ResizePixmap(const PixelBuffer& src, int width, int height) {
  if (!src || src->width < 1 || src->height < 1) return nullptr;
  PixelBuffer dst = CreatePixmap(width, height, src->format);
  if (!dst) return nullptr;
  const int bpp = src->BytesPerPixel();
  // Bilinear between texel centres; edges clamp.
  const float fx = (float)src->width / (float)width;
  const float fy = (float)src->height / (float)height;
  for (int y = 0; y < height; ++y) {
    float sy = std::max(0.0f, (y + 0.5f) * fy - 0.5f);
    int y0 = std::min((int)sy, src->height - 1);
    int y1 = std::min(y0 + 1, src->height - 1);
    float ty = sy - (float)y0;
    for (int x = 0; x < width; ++x) {
      float sx = std::max(0.0f, (x + 0.5f) * fx - 0.5f);
      int x0 = std::min((int)sx, src->width - 1);
      int x1 = std::min(x0 + 1, src->width - 1);
      float tx = sx - (float)x0;
      const uint8_t* p00 = src->PixelPtr(x0, y0);
      const uint8_t* p10 = src->PixelPtr(x1, y0);
      const uint8_t* p01 = src->PixelPtr(x0, y1);
      const uint8_t* p11 = src->PixelPtr(x1, y1);
      uint8_t* d = dst->PixelPtr(x, y);
      for (int c = 0; c < bpp; ++c) {
        float top = p00[c] + (p10[c] - p00[c]) * tx;
        float bot = p01[c] + (p11[c] - p01[c]) * tx;
        d[c] = RoundToByte(top + (bot - top) * ty);
      }
    }
  }
  return dst;
}

// ---- images ----

TImageSettings imagesettings;

void ResetImageSettings() { imagesettings = TImageSettings(); }

void SetMaskColour(int r, int g, int b) {
  imagesettings.maskr = r & 255;
  imagesettings.maskg = g & 255;
  imagesettings.maskb = b & 255;
}

void GetMaskColour(int& r, int& g, int& b) {
  r = imagesettings.maskr;
  g = imagesettings.maskg;
  b = imagesettings.maskb;
}

void AutoMidHandle(bool on) { imagesettings.automid = on; }

void TImageFrame::MakeShape() {
  // The texture, when one is being made, is made from these very pixels: it stays good.
  const bool wasdirty = dirty;
  UpdateFrameMask(*this);
  dirty = wasdirty;
}

namespace {

// The mask and solid box of w x h RGBA texels from origin on, rows pitch bytes apart.
void ShapeOfTexels(TImageFrame& f, const uint8_t* origin, size_t pitch, int w, int h) {
  f.maskstride = (w + 63) / 64;
  std::vector<uint64_t> words((size_t)f.maskstride * h, 0);
  int x0 = w, y0 = h, x1 = 0, y1 = 0;
  for (int y = 0; y < h; ++y) {
    const uint8_t* p = origin + (size_t)y * pitch;
    uint64_t* row = words.data() + (size_t)y * f.maskstride;
    int x = 0;
#if defined(__x86_64__)
    // The top bit of a pixel's alpha byte is the top bit of its 32 bits: alpha >= 128. Sixteen
    // texels make one piece of a word, four at a time.
    auto four = [](const uint8_t* q) {
      return (uint64_t)_mm_movemask_ps(_mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q))));
    };
    for (; x + 16 <= w; x += 16, p += 64)
      row[x >> 6] |= (four(p) | four(p + 16) << 4 | four(p + 32) << 8 | four(p + 48) << 12) << (x & 63);
    for (; x + 4 <= w; x += 4, p += 16) row[x >> 6] |= four(p) << (x & 63);
#endif
    for (; x < w; ++x, p += 4)
      if (p[3] >= 128) row[x >> 6] |= uint64_t(1) << (x & 63);
    // The box round the solid texels, from the mask's words.
    for (int k = 0; k < f.maskstride; ++k) {
      if (!row[k]) continue;
      x0 = std::min(x0, k * 64 + std::countr_zero(row[k]));
      y0 = std::min(y0, y);
      y1 = y + 1;
      break;
    }
    for (int k = f.maskstride - 1; k >= 0; --k) {
      if (!row[k]) continue;
      x1 = std::max(x1, k * 64 + 64 - std::countl_zero(row[k]));
      break;
    }
  }
  if (x1 == 0) x0 = y0 = x1 = y1 = 0;
  f.mask = TMaskBits(std::move(words));
  f.boxx0 = x0;
  f.boxy0 = y0;
  f.boxx1 = x1;
  f.boxy1 = y1;
  f.dirty = true;
}

}  // namespace

void UpdateFrameMask(TImageFrame& f) {
  const TPixmap& pm = *f.Pixels();
  ShapeOfTexels(f, pm.pixels.data(), (size_t)pm.Pitch(), pm.width, pm.height);
}

namespace {

// The pixels of a region of a buffer, RGBA always; a buffer without alpha is solid, except that
// a masked image cuts out the mask colour (0xRRGGBB).
PixelBuffer CutPixels(const TPixmap& src, int sx, int sy, int w, int h, int flags, uint32_t maskrgb) {
  if (src.HasAlpha() && SaneSize(w, h)) {
    // Rows copied straight in: a cleared buffer would only be written over.
    auto pm = std::make_shared<TPixmap>();
    pm->width = w;
    pm->height = h;
    pm->format = PF_RGBA8888;
    pm->pixels.reserve((size_t)pm->Pitch() * (size_t)h);
    for (int y = 0; y < h; ++y) {
      const uint8_t* s = src.PixelPtr(sx, sy + y);
      pm->pixels.insert(pm->pixels.end(), s, s + (size_t)w * 4);
    }
    return pm;
  }
  PixelBuffer pm = CreatePixmap(w, h, PF_RGBA8888);
  if (!pm) return pm;
  const bool cut = !src.HasAlpha() && (flags & MASKEDIMAGE);
  const int mr = int(maskrgb >> 16 & 255), mg = int(maskrgb >> 8 & 255), mb = int(maskrgb & 255);
  for (int y = 0; y < h; ++y) {
    uint8_t* d = pm->PixelPtr(0, y);
    const uint8_t* s = src.PixelPtr(sx, sy + y);
    if (src.HasAlpha()) {
      std::memcpy(d, s, (size_t)w * 4);
      continue;
    }
    for (int x = 0; x < w; ++x, d += 4, s += 3) {
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      d[3] = cut && s[0] == mr && s[1] == mg && s[2] == mb ? 0 : 255;
    }
  }
  return pm;
}

uint32_t MaskRgb() { return uint32_t(imagesettings.maskr) << 16 | uint32_t(imagesettings.maskg) << 8 | uint32_t(imagesettings.maskb); }

// A frame from a region of a buffer, with its mask and box.
TImageFrame MakeFrame(const TPixmap& src, int sx, int sy, int w, int h, int flags) {
  TImageFrame f;
  f.pixmap = CutPixels(src, sx, sy, w, h, flags, MaskRgb());
  UpdateFrameMask(f);
  return f;
}

int NormalFlags(int flags) { return flags == -1 ? (MASKEDIMAGE | FILTEREDIMAGE) : flags; }

Image NewImage(int w, int h, int flags) {
  auto img = std::make_shared<TImage>();
  img->width = w;
  img->height = h;
  img->flags = NormalFlags(flags);
  if (imagesettings.automid) {
    img->handlex = w * 0.5f;
    img->handley = h * 0.5f;
  }
  return img;
}

}  // namespace

namespace {

Image CutImage(const TPixmap& pixmap, int cellwidth, int cellheight, int firstcell, int cellcount,
               int flags) {
  if (cellwidth < 1 || cellheight < 1 || firstcell < 0 || cellcount < 1) return nullptr;
  const int cols = pixmap.width / cellwidth;
  const int rows = pixmap.height / cellheight;
  if ((int64_t)firstcell + cellcount > (int64_t)cols * rows) return nullptr;
  Image img = NewImage(cellwidth, cellheight, flags);
  img->frames.reserve(cellcount);
  for (int i = 0; i < cellcount; ++i) {
    int cell = firstcell + i;
    img->frames.push_back(MakeFrame(pixmap, (cell % cols) * cellwidth, (cell / cols) * cellheight,
                                    cellwidth, cellheight, img->flags));
  }
  return img;
}

// A whole picture as an image of one frame. Pixels with alpha become the frame's as they are
// (what MakeFrame would copy row by row): the stands alone are megabytes at every kick-off.
Image WholeImage(const PixelBuffer& pm, int flags) {
  if (!pm || !SaneSize(pm->width, pm->height)) return nullptr;
  if (!pm->HasAlpha() || pm->pixels.size() != (size_t)pm->Pitch() * (size_t)pm->height)
    return CutImage(*pm, pm->width, pm->height, 0, 1, flags);
  Image img = NewImage(pm->width, pm->height, flags);
  TImageFrame f;
  f.pixmap = pm;
  UpdateFrameMask(f);
  img->frames.push_back(std::move(f));
  return img;
}

// ---- Kept pictures ----

// One way of cutting a kept picture into frames, with the frames as cut: their pixels are
// handed to every image loaded so (marked shared), their masks and boxes copied.
struct TKeptCut {
  int cellwidth = 0, cellheight = 0, firstcell = 0, cellcount = 0;  // cellwidth 0: whole
  int cut = -1;  // the mask colour cut out of a picture without alpha (0xRRGGBB), or -1
  std::vector<TImageFrame> frames;  // never drawn: no textures
};

struct TKeptPicture {
  std::string path;  // resolved native path
  TFileStamp stamp;
  int format = 0;       // the decoded picture's
  SharedPixels whole;   // the decoded picture, once asked for as pixels or whole with alpha
  std::list<TKeptCut> cuts;
  size_t bytes = 0;     // every distinct buffer once
};

// Most recently used first; the oldest go when the budget is passed. Pictures are loaded from
// more than one thread (screens built in the background), hence the lock.
struct TPictureCache {
  std::mutex lock;
  std::list<TKeptPicture> order;
  std::unordered_map<std::string, std::list<TKeptPicture>::iterator> bypath;
  // A match's own pictures (stadium, sprite and kit sheets, crowd) come to some tens of
  // megabytes; more would keep menu backgrounds nobody asks for twice.
  size_t budget = size_t(64) << 20;
  TPictureCacheStats stats;

  void Drop(std::list<TKeptPicture>::iterator it) {
    stats.bytes -= it->bytes;
    --stats.pictures;
    bypath.erase(it->path);
    order.erase(it);
  }
  void Trim() {
    while (stats.bytes > budget && !order.empty()) Drop(std::prev(order.end()));
  }
  // The entry of a file, made the most recent; a changed file's is dropped first.
  std::list<TKeptPicture>::iterator Find(const std::string& path, const TFileStamp& stamp) {
    auto it = bypath.find(path);
    if (it == bypath.end()) return order.end();
    if (!(it->second->stamp == stamp)) {
      Drop(it->second);
      return order.end();
    }
    order.splice(order.begin(), order, it->second);
    return order.begin();
  }
  std::list<TKeptPicture>::iterator Make(const std::string& path, const TFileStamp& stamp, int format) {
    order.push_front(TKeptPicture{});
    order.front().path = path;
    order.front().stamp = stamp;
    order.front().format = format;
    ++stats.pictures;
    bypath[path] = order.begin();
    return order.begin();
  }
  // Counts an entry's bytes again after it changed; an entry larger than the budget goes.
  void Recount(std::list<TKeptPicture>::iterator it) {
    std::unordered_set<const TPixmap*> seen;
    size_t bytes = 0;
    auto add = [&](const TPixmap* pm) {
      if (pm && seen.insert(pm).second) bytes += pm->pixels.size();
    };
    add(it->whole.get());
    for (const TKeptCut& c : it->cuts)
      for (const TImageFrame& f : c.frames) add(f.pixmap.get());
    stats.bytes = stats.bytes - it->bytes + bytes;
    it->bytes = bytes;
    if (bytes > budget) Drop(it);
    Trim();
  }
};

TPictureCache& PictureCache() {
  static TPictureCache cache;
  return cache;
}

// What a load of a kept picture needs to find the file's entry: its resolved path and stamp;
// false for what is not a plain file (embedded assets never change and are small: they are
// decoded each time).
bool KeepsFile(const String& path, std::string& native, TFileStamp& stamp) {
  if (IsEmbeddedAsset(path)) return false;
  native = ResolvePath(path);
  return StampFile(native, stamp);
}

int CutColour(int format, int flags) {
  return format == PF_RGB888 && (flags & MASKEDIMAGE) ? imagesettings.maskr << 16 | imagesettings.maskg << 8 | imagesettings.maskb : -1;
}

bool SameCut(const TKeptCut& c, int cellwidth, int cellheight, int firstcell, int cellcount, int cut) {
  return c.cellwidth == cellwidth && c.cellheight == cellheight && c.firstcell == firstcell &&
         c.cellcount == cellcount && c.cut == cut;
}

// An image whose frames share the kept frames' pixels.
Image ImageFromCut(const TKeptCut& c, int flags) {
  const TImageFrame& first = c.frames.front();
  Image img = NewImage(first.pixmap->width, first.pixmap->height, flags);
  img->frames.resize(c.frames.size());
  for (size_t i = 0; i < c.frames.size(); ++i) {
    const TImageFrame& a = c.frames[i];
    TImageFrame& b = img->frames[i];
    b.pixmap = a.pixmap;
    b.sharedpixels = true;
    b.CopyShape(a);
  }
  return img;
}

// Loads a file's picture as an image: whole (cellwidth 0) or cut into cells, from the kept
// frames when the file was loaded so before and is unchanged.
Image LoadKeptImage(const String& path, int cellwidth, int cellheight, int firstcell, int cellcount,
                    int flags) {
  const bool whole = cellwidth == 0;
  auto make = [&](const SharedPixels& pm) -> Image {
    if (whole) return WholeImage(std::const_pointer_cast<TPixmap>(pm), flags);
    if (!pm) return nullptr;
    return CutImage(*pm, cellwidth, cellheight, firstcell, cellcount, flags);
  };
  std::string native;
  TFileStamp stamp;
  if (!KeepsFile(path, native, stamp)) return make(DecodePixmapFile(path));
  TPictureCache& cache = PictureCache();
  SharedPixels source;
  {
    std::lock_guard<std::mutex> hold(cache.lock);
    auto it = cache.Find(native, stamp);
    if (it != cache.order.end()) {
      const int cut = CutColour(it->format, NormalFlags(flags));
      for (auto c = it->cuts.begin(); c != it->cuts.end(); ++c) {
        if (!SameCut(*c, cellwidth, cellheight, firstcell, cellcount, cut)) continue;
        ++cache.stats.reuses;
        it->cuts.splice(it->cuts.begin(), it->cuts, c);
        return ImageFromCut(it->cuts.front(), flags);
      }
      source = it->whole;
    }
  }
  // Stamped before reading: a file changed while it is read is kept under the older stamp and
  // so decoded again at the next load, never the other way round.
  const bool decoded = !source;
  if (decoded) source = DecodePixmapFile(path);
  Image img = make(source);
  std::lock_guard<std::mutex> hold(cache.lock);
  ++(decoded ? cache.stats.decodes : cache.stats.reuses);
  if (!img || img->frames.empty()) return img;
  auto it = cache.Find(native, stamp);
  if (it == cache.order.end()) it = cache.Make(native, stamp, source->format);
  if (it->format != source->format) return img;  // another thread kept another version of it
  const int cut = CutColour(source->format, img->flags);
  for (const TKeptCut& c : it->cuts)
    if (SameCut(c, cellwidth, cellheight, firstcell, cellcount, cut)) return img;  // kept meanwhile
  // A whole picture with alpha is its own frame: keeping it whole costs nothing more.
  if (whole && img->frames[0].pixmap == source && !it->whole) it->whole = source;
  TKeptCut kept;
  kept.cellwidth = cellwidth;
  kept.cellheight = cellheight;
  kept.firstcell = firstcell;
  kept.cellcount = cellcount;
  kept.cut = cut;
  kept.frames.resize(img->frames.size());
  for (size_t i = 0; i < img->frames.size(); ++i) {
    TImageFrame& f = img->frames[i];
    TImageFrame& k = kept.frames[i];
    f.sharedpixels = true;
    k.pixmap = f.pixmap;
    k.CopyShape(f);
  }
  it->cuts.push_front(std::move(kept));
  cache.Recount(it);
  return img;
}

// ---- Pictures left in their files until drawn ----

// The file of a deferred image and how it is cut. It decodes the file when a frame first needs
// its pixels and holds the decoded picture for the next frame asked of it until every frame has
// had them once (a sheet's frames are mostly drawn together) or another sheet is decoded: one
// sheet's picture is held at a time, so a sheet of which a match draws one frame (the grass, the
// mowing) keeps none. A frame whose pixels were let go after its texture was made decodes the
// file again if ever it needs them.
struct TDeferredSheet {
  String path;
  int width = 0, height = 0;  // the picture's, from the file's header
  int cellwidth = 0, cellheight = 0, firstcell = 0, cols = 1;
  int flags = 0;
  uint32_t maskrgb = 0;  // the mask colour when the image was loaded
  SharedPixels source;   // under the lock of HeldSheet
  std::vector<bool> made;
  int waiting = 0;

  // The one sheet holding its decoded picture.
  struct THeld {
    std::mutex lock;
    std::weak_ptr<TDeferredSheet> sheet;
  };
  static THeld& HeldSheet() {
    static THeld* held = new THeld;  // never destroyed: images in globals go at exit after it would
    return *held;
  }

  static PixelBuffer Frame(const std::shared_ptr<TDeferredSheet>& sheet, int i) {
    THeld& held = HeldSheet();
    SharedPixels src;
    {
      std::lock_guard<std::mutex> hold(held.lock);
      src = sheet->source;
      // Views cut from one file (a figure's poses) are images of their own: the sheet held may
      // be the same file, decoded moments ago.
      std::shared_ptr<TDeferredSheet> other = held.sheet.lock();
      if (!src && other && other != sheet && other->source && other->path == sheet->path &&
          other->width == sheet->width && other->height == sheet->height)
        src = other->source;
    }
    if (!src) src = DecodePixmapFile(sheet->path);
    {
      std::lock_guard<std::mutex> hold(held.lock);
      if (!sheet->made[(size_t)i]) {
        sheet->made[(size_t)i] = true;
        --sheet->waiting;
      }
      std::shared_ptr<TDeferredSheet> other = held.sheet.lock();
      if (other && other != sheet) other->source = nullptr;
      sheet->source = sheet->waiting > 0 ? src : nullptr;
      held.sheet = sheet;
    }
    return sheet->Cut(std::move(src), i);
  }

  PixelBuffer Cut(SharedPixels src, int i) const {
    // A file changed or damaged since its header was read shows nothing, at the size promised.
    if (!src || src->width != width || src->height != height)
      return CreatePixmap(cellwidth, cellheight, PF_RGBA8888);
    const int cell = firstcell + i;
    // A whole picture with alpha is its own frame, once nobody else holds it.
    if (src->HasAlpha() && cellwidth == width && cellheight == height && src.use_count() == 1 &&
        src->pixels.size() == (size_t)src->Pitch() * (size_t)src->height)
      return std::const_pointer_cast<TPixmap>(src);
    return CutPixels(*src, (cell % cols) * cellwidth, (cell / cols) * cellheight, cellwidth, cellheight,
                     flags, maskrgb);
  }
};

Image LoadDeferred(const String& path, int cellwidth, int cellheight, int firstcell, int cellcount,
                   int flags) {
  int w = 0, h = 0;
  // Embedded assets are small and never drawn much later; what is not a PNG we can size from
  // its header is loaded at once (and so refused at once when broken).
  if (IsEmbeddedAsset(path) || !ReadPictureSize(path, w, h))
    return LoadKeptImage(path, cellwidth, cellheight, firstcell, cellcount, flags);
  if (cellwidth == 0) {
    cellwidth = w;
    cellheight = h;
    firstcell = 0;
    cellcount = 1;
  }
  if (cellwidth < 1 || cellheight < 1 || firstcell < 0 || cellcount < 1) return nullptr;
  const int cols = w / cellwidth, rows = h / cellheight;
  if ((int64_t)firstcell + cellcount > (int64_t)cols * rows) return nullptr;
  auto sheet = std::make_shared<TDeferredSheet>();
  sheet->path = path;
  sheet->width = w;
  sheet->height = h;
  sheet->cellwidth = cellwidth;
  sheet->cellheight = cellheight;
  sheet->firstcell = firstcell;
  sheet->cols = cols;
  sheet->flags = NormalFlags(flags);
  sheet->maskrgb = MaskRgb();
  sheet->made.assign((size_t)cellcount, false);
  sheet->waiting = cellcount;
  Image img = NewImage(cellwidth, cellheight, flags);
  img->frames.resize((size_t)cellcount);
  for (int i = 0; i < cellcount; ++i) {
    TImageFrame& f = img->frames[(size_t)i];
    f.remakepixels = [sheet, i] { return TDeferredSheet::Frame(sheet, i); };
    f.makepixels = f.remakepixels;
    f.shapepending = true;
  }
  return img;
}

}  // namespace

SharedPixels LoadSharedPixmap(const String& path) {
  std::string native;
  TFileStamp stamp;
  if (!KeepsFile(path, native, stamp)) return DecodePixmapFile(path);
  TPictureCache& cache = PictureCache();
  {
    std::lock_guard<std::mutex> hold(cache.lock);
    auto it = cache.Find(native, stamp);
    if (it != cache.order.end() && it->whole) {
      ++cache.stats.reuses;
      return it->whole;
    }
  }
  SharedPixels pixels = DecodePixmapFile(path);
  std::lock_guard<std::mutex> hold(cache.lock);
  ++cache.stats.decodes;
  if (!pixels) return pixels;
  auto it = cache.Find(native, stamp);
  if (it == cache.order.end()) it = cache.Make(native, stamp, pixels->format);
  if (it->format != pixels->format || it->whole) return pixels;
  it->whole = pixels;
  cache.Recount(it);
  return pixels;
}

PixelBuffer LoadPixmap(const String& path) { return CopyPixmap(LoadSharedPixmap(path)); }

bool IsKeptPixmap(const SharedPixels& pixels) {
  if (!pixels) return false;
  TPictureCache& cache = PictureCache();
  std::lock_guard<std::mutex> hold(cache.lock);
  for (const TKeptPicture& k : cache.order)
    if (k.whole == pixels) return true;
  return false;
}

TPictureCacheStats GetPictureCacheStats() {
  TPictureCache& cache = PictureCache();
  std::lock_guard<std::mutex> hold(cache.lock);
  return cache.stats;
}

void SetPictureCacheBudget(size_t bytes) {
  TPictureCache& cache = PictureCache();
  std::lock_guard<std::mutex> hold(cache.lock);
  cache.budget = bytes;
  cache.Trim();
}

size_t PictureCacheBudget() {
  TPictureCache& cache = PictureCache();
  std::lock_guard<std::mutex> hold(cache.lock);
  return cache.budget;
}

void ClearPictureCache() {
  TPictureCache& cache = PictureCache();
  std::lock_guard<std::mutex> hold(cache.lock);
  while (!cache.order.empty()) cache.Drop(cache.order.begin());
}

Image PaintImageWhenDrawn(int width, int height, int flags, std::function<PixelBuffer()> paint) {
  if (!SaneSize(width, height) || !paint) return nullptr;
  Image img = NewImage(width, height, flags);
  img->frames.resize(1);
  TImageFrame& f = img->frames[0];
  f.remakepixels = [paint = std::move(paint), width, height, cutflags = img->flags, maskrgb = MaskRgb()] {
    PixelBuffer pm = paint();
    if (!pm || pm->width != width || pm->height != height) return CreatePixmap(width, height, PF_RGBA8888);
    // Painted with alpha, the buffer is the frame's as it is (what CutPixels would copy).
    if (pm->HasAlpha() && pm->pixels.size() == (size_t)pm->Pitch() * (size_t)pm->height) return pm;
    return CutPixels(*pm, 0, 0, width, height, cutflags, maskrgb);
  };
  f.makepixels = f.remakepixels;
  f.shapepending = true;
  return img;
}

Image MakeImage(const SharedPixels& pixmap, int flags) {
  if (!pixmap || !SaneSize(pixmap->width, pixmap->height)) return nullptr;
  return CutImage(*pixmap, pixmap->width, pixmap->height, 0, 1, flags);
}

Image MakeAnimImage(const SharedPixels& pixmap, int cellwidth, int cellheight, int firstcell,
                    int cellcount, int flags) {
  if (!pixmap) return nullptr;
  return CutImage(*pixmap, cellwidth, cellheight, firstcell, cellcount, flags);
}

Image MakeAnimShapes(const SharedPixels& pixmap, int cellwidth, int cellheight, int firstcell,
                     int cellcount, int flags) {
  if (!pixmap) return nullptr;
  const TPixmap& pm = *pixmap;
  if (!pm.HasAlpha()) {
    // The mask colour is cut out of each frame's copy first.
    Image img = CutImage(pm, cellwidth, cellheight, firstcell, cellcount, flags);
    if (img)
      for (TImageFrame& f : img->frames) f.pixmap.reset();
    return img;
  }
  if (cellwidth < 1 || cellheight < 1 || firstcell < 0 || cellcount < 1) return nullptr;
  const int cols = pm.width / cellwidth, rows = pm.height / cellheight;
  if ((int64_t)firstcell + cellcount > (int64_t)cols * rows) return nullptr;
  Image img = NewImage(cellwidth, cellheight, flags);
  img->frames.resize((size_t)cellcount);
  // A copy of a cell with alpha is its texels as they are: the shape is read in place.
  for (int i = 0; i < cellcount; ++i) {
    const int cell = firstcell + i;
    ShapeOfTexels(img->frames[(size_t)i], pm.PixelPtr((cell % cols) * cellwidth, (cell / cols) * cellheight),
                  (size_t)pm.Pitch(), cellwidth, cellheight);
  }
  return img;
}

Image LoadImage(const String& path, int flags) { return LoadKeptImage(path, 0, 0, 0, 1, flags); }

Image LoadAnimImage(const String& path, int cellwidth, int cellheight, int firstcell,
                    int cellcount, int flags) {
  // Cells of no width would read as the whole picture.
  if (cellwidth < 1) return nullptr;
  return LoadKeptImage(path, cellwidth, cellheight, firstcell, cellcount, flags);
}

Image LoadImageWhenDrawn(const String& path, int flags) { return LoadDeferred(path, 0, 0, 0, 1, flags); }

Image LoadAnimImageWhenDrawn(const String& path, int cellwidth, int cellheight, int firstcell,
                             int cellcount, int flags) {
  if (cellwidth < 1) return nullptr;
  return LoadDeferred(path, cellwidth, cellheight, firstcell, cellcount, flags);
}

Image CreateImage(int width, int height, int frames, int flags) {
  if (!SaneSize(width, height) || frames < 1) return nullptr;
  Image img = NewImage(width, height, flags);
  for (int i = 0; i < frames; ++i) {
    TImageFrame f;
    f.pixmap = CreatePixmap(width, height, PF_RGBA8888);
    UpdateFrameMask(f);
    img->frames.push_back(std::move(f));
  }
  return img;
}

PixelBuffer LockImage(const Image& image, int frame) {
  if (!image || frame < 0 || frame >= (int)image->frames.size()) return nullptr;
  TImageFrame& f = image->frames[frame];
  // Copy on write: the kept picture and the other images loaded from it keep their pixels.
  if (f.sharedpixels) {
    f.pixmap = CopyPixmap(f.Pixels());
    f.sharedpixels = false;
  }
  // Changed, the pixels are the frame's alone: never let go to be made again from the file.
  f.Pixels();
  f.remakepixels = nullptr;
  return f.pixmap;
}

void UnlockImage(const Image& image, int frame) {
  if (!image || frame < 0 || frame >= (int)image->frames.size()) return;
  UpdateFrameMask(image->frames[frame]);
}

void SetImageHandle(const Image& image, float x, float y) {
  if (!image) return;
  image->handlex = x;
  image->handley = y;
}

void MidHandleImage(const Image& image) {
  if (!image) return;
  image->handlex = image->width * 0.5f;
  image->handley = image->height * 0.5f;
}

int ImageWidth(const Image& image) { return image ? image->width : 0; }
int ImageHeight(const Image& image) { return image ? image->height : 0; }
int ImageFrames(const Image& image) { return image ? (int)image->frames.size() : 0; }

TImageFrame::TImageFrame(TImageFrame&& o) noexcept { *this = std::move(o); }

TImageFrame& TImageFrame::operator=(TImageFrame&& o) noexcept {
  if (this == &o) return *this;
  pixmap = std::move(o.pixmap);
  makepixels = std::move(o.makepixels);
  o.makepixels = nullptr;
  remakepixels = std::move(o.remakepixels);
  o.remakepixels = nullptr;
  shapepending = o.shapepending;
  sharedpixels = o.sharedpixels;
  mask = std::move(o.mask);
  maskstride = o.maskstride;
  boxx0 = o.boxx0;
  boxy0 = o.boxy0;
  boxx1 = o.boxx1;
  boxy1 = o.boxy1;
  MoveFrameTextures(*this, o);
  return *this;
}

TImageFrame::~TImageFrame() { ReleaseTextures(); }

}  // namespace kv
