// The competitions table: master rows from the table file, and rows with their season state
// (team pools and fixtures) as a career save holds them; written back as master, save and
// mobile tables.
#include "WorldTableFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  fuzz::RunTable(
      data, size, [](LineStream in, bool save) { TCompetition::LoadData(in, !save); },
      [](TLineStream& out) {
        TCompetition::WriteData(out, 1);
        TCompetition::WriteData(out, 0);
      },
      [](TLineStream& out) { TCompetition::WriteDataMobile(out, 1); });
  return 0;
}
