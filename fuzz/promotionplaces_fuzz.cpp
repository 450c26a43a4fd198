// The promotion places table, read against a small fixed set of competitions (places name
// competitions by id), master file and save form; written back as the table.
#include "WorldTableFuzz.h"

namespace {

const char kCompetitions[] =
    "id\tname\ttla\tlocale\tlevel\tbased\tcomptype\tstartyear\tstartweek\tduration\trecurring\t"
    "primarymatchday\tsecondarymatchday\tgroups\trounds\tlegs\ttownregion\tcompstatus\t"
    "minstrength\tmaxstrength\n"
    "1\tFirst\tF1\t0\t0\t62\t0\t1\t5\t36\t1\t6\t3\t1\t2\t0\t0\t1\t60\t90\n"
    "2\tSecond\tF2\t0\t0\t62\t0\t1\t5\t36\t1\t6\t3\t1\t2\t0\t0\t2\t40\t70\n"
    "3\tCup\tCUP\t0\t1\t62\t1\t1\t8\t30\t1\t3\t3\t1\t6\t1\t0\t0\t0\t99\n"
    "17\tPlay-off\tPO\t0\t0\t62\t2\t1\t5\t36\t1\t6\t3\t1\t2\t0\t0\t1\t60\t90\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  fuzz::RunTable(
      data, size,
      [](LineStream in, bool) {
        TCompetition::LoadData(fuzz::MasterLines(reinterpret_cast<const uint8_t*>(kCompetitions),
                                                 sizeof kCompetitions - 1),
                               true);
        TPromotionPlace::LoadData(in);
      },
      [](TLineStream& out) { TPromotionPlace::WriteData(out); }, nullptr);
  return 0;
}
