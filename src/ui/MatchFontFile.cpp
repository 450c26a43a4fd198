// Writing .fmf layer records (our font generator and the tests read them back).
#include "ui/MatchFont.h"

namespace kv {

bool WriteFmfRecord(TStream& stream, int code, StringView layer, const PixelBuffer& image,
                    int offsetx, int offsety, int width, int height, int charwidth) {
  if (layer != u"SHADOW" && layer != u"BORDER" && layer != u"FACE") return false;
  TMemoryStream png;
  if (!SavePixmapPNG(image, png)) return false;
  stream.WriteInt(code);
  stream.WriteBytes(ToUtf8(layer) + "\n");
  // The PNG's length, for tools that want to skip the picture; the game reads past it instead.
  stream.WriteInt((int32_t)png.Data().size());
  if (stream.Write(png.Data().data(), png.Data().size()) != png.Data().size()) return false;
  stream.WriteBytes("\n");
  stream.WriteInt(1);  // record version
  for (int v : {offsetx, offsety, width, height, charwidth}) stream.WriteInt(v);
  return stream.Write("\n", 1) == 1;
}

}  // namespace kv
