/*
 * Finds a media file, loads it and logs the outcome. BeginMediaLoad turns the caller's path into
 * the one to open and can stop the load; EndMediaLoad reports how it went. The loaders below
 * differ only in the media kind, the result type and the lambda they hand to LoadMedia, which
 * opens the path it is given.
 */
#include "ui/Media.h"

#include "core/Files.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "platform/Font.h"
#include "platform/Image.h"

namespace kv {

bool BeginMediaLoad(const TMediaKind& kind, const String& path, String& fullpath) {
  // Embedded assets are always there: no existence check and no "Loading" line.
  if (IsEmbeddedAsset(path)) {
    // The path stays as given, without GamePath, so the loader gets the same name that
    // IsEmbeddedAsset recognised.
    fullpath = path;
    return true;
  }
  fullpath = GamePath(path);
  // fullpath is already set when this fails, so callers must go by the return value.
  if (FileType(fullpath) != 1) {
    WriteLog(S("WARNING! >>>>>>>>>>>> Cannot see ") + FromUtf8(kind.word) + S(": ") + fullpath);
    return false;
  }
  WriteLog(S("Loading ") + FromUtf8(kind.word) + S(": ") + fullpath);
  return true;
}

// fullpath appears only in the error line; for an embedded asset, which has no "Loading" line,
// that is the one place its path is logged.
void EndMediaLoad(const TMediaKind& kind, const String& fullpath, bool loaded) {
  if (loaded)
    WriteLog(FromUtf8(kind.title) + S(" loaded"));
  else
    WriteLog(S("ERROR! >>>>>>>>>>>>>> ") + FromUtf8(kind.title) + S(" could not be loaded: ") + fullpath);
}

Image LoadMyImage(const String& path, int flags) {
  return LoadMedia<Image>(kMediaImage, path, [&](const String& p) { return LoadImage(p, flags); });
}

Image LoadMyAnimImage(const String& path, int cellwidth, int cellheight, int firstcell,
                      int cellcount, int flags) {
  // The lambda holds references to this call's parameters, so it must run before the function
  // returns and must not be stored.
  return LoadMedia<Image>(kMediaAnimImage, path, [&](const String& p) {
    return LoadAnimImage(p, cellwidth, cellheight, firstcell, cellcount, flags);
  });
}

Image LoadMyImageWhenDrawn(const String& path, int flags) {
  return LoadMedia<Image>(kMediaImage, path, [&](const String& p) { return LoadImageWhenDrawn(p, flags); });
}

Image LoadMyAnimImageWhenDrawn(const String& path, int cellwidth, int cellheight, int firstcell,
                               int cellcount, int flags) {
  return LoadMedia<Image>(kMediaAnimImage, path, [&](const String& p) {
    return LoadAnimImageWhenDrawn(p, cellwidth, cellheight, firstcell, cellcount, flags);
  });
}

RasterFont LoadMyFont(const String& path, int size, int style) {
  return LoadMedia<RasterFont>(kMediaFont, path,
                               [&](const String& p) { return LoadRasterFont(p, size, style); });
}

PixelBuffer LoadMyPixmap(const String& path) {
  return LoadMedia<PixelBuffer>(kMediaPixmap, path, [](const String& p) { return LoadPixmap(p); });
}

// Shares kMediaPixmap with LoadMyPixmap, so a change to that kind affects both.
SharedPixels LoadMySharedPixmap(const String& path) {
  return LoadMedia<SharedPixels>(kMediaPixmap, path, [](const String& p) { return LoadSharedPixmap(p); });
}

}  // namespace kv
