// The continents table, master file and save form.
#include "world/Continent.h"
#include "WorldTableFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  fuzz::RunTable(
      data, size, [](LineStream in, bool) { TContinent::LoadData(in); },
      [](TLineStream& out) { TContinent::WriteData(out); }, nullptr);
  TContinent::list.reset();
  return 0;
}
