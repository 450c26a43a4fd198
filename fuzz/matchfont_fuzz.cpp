// A match font file (.fmf): loaded from a stream with the game's image flags, then measured and
// drawn (headless) with the glyphs it kept.
#include "ui/MatchFont.h"
#include "platform/Image.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  static bool once = (fuzz::UseSandboxPaths(), InitBitmapFonts(), true);
  (void)once;
  TMemoryStream in(std::vector<uint8_t>(data, data + size));
  TBitmapFont font;
  font.Load(in, FILTEREDIMAGE);
  const char16_t text[] = {u'A', u'g', u' ', 0x20AC, 0xFFFF, u'0', 0};
  (void)font.GetTxtWidth(text);
  (void)font.GetFontHeight();
  for (int code : {0, 65, 255, 256, 65535}) {
    (void)font.GetFaceInfo(code);
    (void)font.GetCharOffset(code);
    (void)font.GetCharShadowOffset(code);
  }
  return 0;
}
