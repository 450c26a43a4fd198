// The languages table (Languages.csv): read as the start-up reads it, then every language chosen
// in turn and the key names built from it.
#include "core/Stream.h"
#include "ui/Locale.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  TLocale::Reset();
  TMemoryStream in(std::vector<uint8_t>(data, data + size));
  TLocale::ReadTable(in);
  for (const char16_t* code : {u"en", u"es", u"de", u"xx"}) {
    TLocale::SetCurrentLanguage(code);
    (void)GetLocalisedText(u"CMESSAGE_COULDNOTLOADFILE");
  }
  TLocale::Reset();
  return 0;
}
