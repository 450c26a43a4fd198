#include "career/ScreenGameMenu.h"

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "core/Log.h"
#include "core/Text.h"
#include "ui/Locale.h"
#include "ui/Music.h"
#include "ui/Screen.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

void TScreen_GameMenu::CreateScreen() {
  TScreen::CreateScreen(u"gamemenu", nullptr, nullptr, nullptr);
}
void TScreen_GameMenu::SetUpScreen() { TScreen::SetActive(u"gamemenu", u""); }
void TScreen_GameMenu::UpdateTitlePanel() {}
void TScreen_GameMenu::UpdateNavPanel() {}

int TScreen_GameMenu::SeasonLeftover(int seasonstart, int& compid) {
  const TProfile& p = *currentprofile;
  compid = 0;
  if (!competitionlist) return 0;
  const int natcontinent = p.mynation ? p.mynation->continent : -1;
  int clubcontinent = -1;
  if (p.myclub)
    if (auto n = TNation::SelectById(int(p.myclub->nationid))) clubcontinent = n->continent;
  int best = 0;
  for (const auto& c : *competitionlist) {
    const bool matters = (c->locale == 1 && c->level == 1 && c->based == natcontinent) ||
                         (c->locale == 1 && c->level == 0 && c->based == clubcontinent) || c->locale == 2;
    if (!matters) continue;
    for (const auto& f : *c->lfixturelist) {
      // On equal days the first one found stays.
      if (f->result == 0 && f->sdate < seasonstart && (best == 0 || f->sdate < best)) {
        best = f->sdate;
        compid = c->id;
      }
    }
  }
  return best;
}

void TScreen_GameMenu::ButtonPlay() {
  WriteLog(u"Play");
  TProfile& p = *currentprofile;
  PlayMusic(2);
  WriteLog(IntToString(p.playbuttontype));
  if (p.retired != 0) {
    CareerUi().Message(GetLocalisedText(u"CMESSAGE_RETIREMENT"), 0);
    return;
  }
  switch (p.playbuttontype) {
    case 1: CareerUi().ShowScreen(u"ReportPhysio", 1); return;
    case 2: CareerUi().ShowScreen(u"WebPage", 1); return;
    case 3:
      p.RandomIncident();
      p.booze = 0;
      return;
    case 4: break;
    case 5: CareerUi().ShowScreen(u"Newspaper", 1); return;
    default: return;
  }
  p.CheckLoanEnd();
  const auto f = p.GetNextFixture(0);
  const int seasonstart = TMyDate::Create(1, 1, p.date.GetYear() + 1)->sdate;
  TMyDate fday;
  if (f) fday.sdate = f->sdate;
  if (!f || fday.GetYear() > p.date.GetYear()) {
    WriteLog(u"SeasonReview");
    int compid = 0;
    const int day = SeasonLeftover(seasonstart, compid);
    WriteLog(u"SeasonStart:" + IntToString(seasonstart));
    WriteLog(u"compfixdate:" + IntToString(day));
    if (day != 0) {
      p.Play(day);
      if (auto c = TCompetition::SelectById(compid)) CareerUi().ShowCompetition(c->locale, c->level, c->id);
      return;
    }
    p.Play(seasonstart);
    CareerUi().ShowScreen(u"SeasonReview", 1);
    return;
  }
  const int home = f->GetHomeTeamId(), away = f->GetAwayTeamId();
  bool sides = false;
  if (f->level == 0) sides = TClub::SelectById(home) && TClub::SelectById(away);
  if (f->level == 1) sides = TNation::SelectById(home) && TNation::SelectById(away);
  if (!sides) {
    p.PlayNextFixture(1);
    return;
  }
  CareerUi().ShowScreen(u"WorldMap", 1);
}

}  // namespace kv
