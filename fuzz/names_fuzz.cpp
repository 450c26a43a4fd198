// The names table (Names.csv): the first two bytes pick the nationality, the rest is the file,
// read as a new footballer's name is drawn from it (a nationality without columns falls back to
// the default pool).
#include "ui/Locale.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  static bool once = (fuzz::UseSandboxPaths(), true);
  (void)once;
  if (size < 2) return 0;
  const int nationality = data[0] | (data[1] << 8);
  fuzz::ServeFile(datapath + u"GameMedia/Data/Names.csv", data + 2, size - 2);
  TLocale::Reset();
  TNames::SetUp(nationality);
  TNames::SetUp(62);
  TLocale::Reset();
  return 0;
}
