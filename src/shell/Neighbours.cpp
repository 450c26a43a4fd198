#include "shell/Neighbours.h"

#include "core/Text.h"
#include "shell/Locale.h"

namespace kv {

std::shared_ptr<TProfile> currentprofile;

String TProfile::GetNewTip() {
  ++tipcount;
  if (tipcount > 50) tipcount = 1;
  String tip = GetLocalisedText(u"CTIP_" + IntToString(tipcount));
  if (tip.find(u'@') != String::npos) {
    tipcount = 1;
    tip = GetLocalisedText(u"CTIP_1");
  }
  return tip;
}

String TProfile::GetCurrentTip() {
  if (tipcount < 1 || tipcount > 50) tipcount = 1;
  return GetLocalisedText(u"CTIP_" + IntToString(tipcount));
}

float TProfile::GetStat(int stat, int level, int team, int year) const {
  (void)level;
  (void)team;
  (void)year;
  return stat >= 0 && stat < int(stattotals.size()) ? stattotals[size_t(stat)] : 0.0f;
}

String TProfile::GetOriginalName() const {
  int cut = Find(name, u"#");
  if (cut < 0) cut = Find(name, u"@");
  return cut < 0 ? name : Left(name, cut);
}

int GetBootsBonus(int model, int skill) {
  // dribbling / passing / shooting per model
  static constexpr int kBonus[10][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1},
                                        {0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {2, 2, 1}, {2, 2, 2}};
  if (model < 1 || model > 10) return 0;
  const int col = skill == 2 ? 0 : skill == 4 ? 1 : skill == 6 ? 2 : -1;
  return col < 0 ? 0 : kBonus[model - 1][col];
}

void TScreen_Controls::RefreshButtons() {}

}  // namespace kv
