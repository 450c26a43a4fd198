/*
 * Steps through numbered tips, reads career totals and trims profile names. GetNewTip advances
 * tipcount, while GetCurrentTip shows the same tip again.
 */
#include "shell/Neighbours.h"

#include "core/Text.h"
#include "shell/Locale.h"

namespace kv {

std::shared_ptr<TProfile> currentprofile;

String TProfile::GetNewTip() {
  ++tipcount;
  if (tipcount > 50) tipcount = 1;
  String tip = GetLocalisedText(u"CTIP_" + IntToString(tipcount));
  // A text with "@" ends the round early: tip 1 is shown and counted instead.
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
  // "#" is looked for first, wherever "@" stands: "a@b#c" gives "a@b".
  int cut = Find(name, u"#");
  if (cut < 0) cut = Find(name, u"@");
  return cut < 0 ? name : Left(name, cut);
}

void TScreen_Controls::RefreshButtons() {}

}  // namespace kv
