// The game's five media loaders. Each applies the data-folder rule, checks the file, loads it
// through the platform and logs every step; a missing or broken medium is logged and comes back
// as an empty reference, never as a message to the user.
#pragma once
#include <memory>
#include <string_view>
#include <utility>

#include "core/String.h"

namespace kv {

// The platform's media kinds. TImage, TPixmap and TRasterFont live in platform/Image.h and
// platform/Font.h; TSound in platform/Audio.h.
struct TImage;
struct TPixmap;
struct TRasterFont;
struct TSound;
using Image = std::shared_ptr<TImage>;
using PixelBuffer = std::shared_ptr<TPixmap>;
using SharedPixels = std::shared_ptr<const TPixmap>;
using RasterFont = std::shared_ptr<TRasterFont>;
using Sound = std::shared_ptr<TSound>;

// flags: 1 masked, 2 filtered, 4 mipmapped; -1 the automatic flags (masked and filtered).
Image LoadMyImage(const String& path, int flags);
// cellcount frames cut in rows of cellwidth x cellheight cells, starting at cell firstcell.
Image LoadMyAnimImage(const String& path, int cellwidth, int cellheight, int firstcell,
                      int cellcount, int flags);
// The same, decoded only when first drawn or read (platform/Image.h LoadImageWhenDrawn): for the
// pictures of a match's ground, which a headless match never draws.
Image LoadMyImageWhenDrawn(const String& path, int flags);
Image LoadMyAnimImageWhenDrawn(const String& path, int cellwidth, int cellheight, int firstcell,
                               int cellcount, int flags);
// The TrueType font rendered at size pixels.
RasterFont LoadMyFont(const String& path, int size, int style);
PixelBuffer LoadMyPixmap(const String& path);
// The kept pixels of the picture, shared by every load of the file and never changed.
SharedPixels LoadMySharedPixmap(const String& path);
// flags 1 makes the sound loop. Written beside the audio back end (shell/MediaSound.cpp).
Sound LoadMySound(const String& path, int flags);

// The words a loader logs with: "image" / "Image", "anim image" / "Anim Image", ...
struct TMediaKind {
  std::string_view word;   // "Cannot see <word>: ", "Loading <word>: "
  std::string_view title;  // "<title> loaded", "<title> could not be loaded: "
};

inline constexpr TMediaKind kMediaImage{"image", "Image"};
inline constexpr TMediaKind kMediaAnimImage{"anim image", "Anim Image"};
inline constexpr TMediaKind kMediaFont{"font", "Font"};
inline constexpr TMediaKind kMediaPixmap{"pixmap", "Pixmap"};
inline constexpr TMediaKind kMediaSound{"sound", "Sound"};

// The steps every loader shares, before the platform load: an embedded asset goes straight on;
// any other path gets the data-folder rule and must be an existing file ("Cannot see" warning
// and false otherwise), then "Loading <word>: " is logged. fullpath receives the path to load.
bool BeginMediaLoad(const TMediaKind& kind, const String& path, String& fullpath);
// The success line, or the error line with the path.
void EndMediaLoad(const TMediaKind& kind, const String& fullpath, bool loaded);

// The whole loader: load(fullpath) returns the medium or an empty reference.
template <class Ptr, class Load>
Ptr LoadMedia(const TMediaKind& kind, const String& path, Load&& load) {
  String fullpath;
  if (!BeginMediaLoad(kind, path, fullpath)) return Ptr();
  Ptr result = std::forward<Load>(load)(fullpath);
  EndMediaLoad(kind, fullpath, result != nullptr);
  return result;
}

}  // namespace kv
