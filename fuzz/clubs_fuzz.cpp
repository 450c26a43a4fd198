// The clubs table, master file and save form, written back as master and mobile tables.
#include "WorldTableFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  fuzz::RunTable(
      data, size, [](LineStream in, bool) { TClub::LoadData(in); },
      [](TLineStream& out) { TClub::WriteData(out); },
      [](TLineStream& out) { TClub::WriteDataMobile(out); });
  return 0;
}
