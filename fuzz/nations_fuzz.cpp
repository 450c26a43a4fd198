// The nations table, master file and save form, written back as master and mobile tables.
#include "WorldTableFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  fuzz::RunTable(
      data, size, [](LineStream in, bool) { TNation::LoadData(in); },
      [](TLineStream& out) { TNation::WriteData(out); },
      [](TLineStream& out) { TNation::WriteDataMobile(out); });
  return 0;
}
