// The health update after every match, and injuries with the physio's report.
#include <algorithm>

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "minigames/Horse.h"
#include "ui/Locale.h"
#include "ui/Options.h"

namespace kv {

// Runs once for each match day, from FixturePlayed. The values are first lowered freely, even
// below 0, and brought back into range together further down, before the bars show them.
void TProfile::UpdateHealth() {
  WriteLog(u"UpdateHealth");
  NRG = 0;
  if (drugs != 99) drugs = 0;  // 99 is the lasting course, not one match's boost
  gambling -= 5;
  injury -= 1;
  takenpainkillers = 0;
  if (matchskipped) {
    UpdateEnergy(40);
  } else {
    switch (options.difficulty) {
      case 1: UpdateEnergy(80); break;
      case 2: UpdateEnergy(65); break;
      case 3: UpdateEnergy(50); break;
      default: break;
    }
  }
  boughtmusic = boughtgame = boughtfilm = 0;
  NRG = std::clamp(NRG, 0, 100);
  booze = std::clamp(booze, 0, 100);
  gambling = std::clamp(gambling, 0, 100);
  // The upper limit must stay at 99 or more, or the lasting course would lose its mark here.
  drugs = std::clamp(drugs, 0, 100);
  injury = std::clamp(injury, 0, 10);
  CareerUi().SetBar(u"MatchPrep", u"prg_NRG", float(NRG));
  CareerUi().SetBar(u"MatchPrep", u"prg_Booze", float(booze));
  CareerUi().SetBar(u"MatchPrep", u"prg_Injury", float(injury * 10));
  THorse::DoHealthUpdate();
  CheckSponsorExpiry();
  CareerUi().RefreshTitle();
}

void TProfile::DoInjury() {
  WriteLog(u"DoInjury");
  injury = RandomInt(1, 3);
  if (RandomInt(1, 5) == 1) injury = RandomInt(3, 5);
  // Painkillers override both earlier draws. UpdateHealth clears them, so the injury has to be
  // drawn before it runs.
  if (takenpainkillers) injury = RandomInt(5, 7);
  if (injury == 1)
    physioreport = GetLocalisedText(u"CREPORT_PHYSIO1");
  else
    physioreport = Replace(GetLocalisedText(u"CREPORT_PHYSIO2"), u"$num", IntToString(injury));
  // An injury of 1 costs no skill, 2 or 3 costs one point, 4 or 5 two, and 6 or 7 three. The
  // report and this scale use the length before the extra match is added below.
  const int points = injury >= 6 ? 3 : injury >= 4 ? 2 : injury >= 2 ? 1 : 0;
  if (points > 0) {
    const String lost = LoseRandomSkillPoint(points);
    if (!lost.empty()) physioreport += u" " + Replace(GetLocalisedText(u"CREPORT_PHYSIO3"), u"$skillslost", lost);
  }
  // The health update after this same match takes one away again.
  injury += 1;
}

}  // namespace kv
