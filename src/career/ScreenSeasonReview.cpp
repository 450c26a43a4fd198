#include "career/ScreenSeasonReview.h"

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "core/Log.h"
#include "core/Text.h"
#include "ui/Locale.h"
#include "ui/Screen.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

namespace {

// The top division unless its champion goes up to a league of the same nation.
bool IsTop(const TCompetition& league) {
  for (const auto& place : *league.lpromotionplaces) {
    if (place->place != 1) continue;
    auto up = TCompetition::SelectById(place->promotiontoid);
    if (up && up->comptype == 0 && up->locale == 0 && up->based == league.based) return false;
  }
  return true;
}

}  // namespace

void TScreen_SeasonReview::CreateScreen() {
  TScreen::CreateScreen(u"seasonreview", nullptr, nullptr, nullptr);
}

void TScreen_SeasonReview::SetUpScreen() {
  WriteLog(u"SetUpScreen:seasonreview");
  TProfile& p = *currentprofile;
  const int y = p.date.GetYear() - 1;
  if (y == 10) p.CheckAchievement(99);
  if (y == 20) p.CheckAchievement(100);
  String news;
  auto league = p.myclub ? TCompetition::SelectById(p.myclub->GetActualLeagueId()) : nullptr;
  auto pool = league ? league->GetTeamPool(1) : nullptr;
  if (league && pool) {
    auto nation = TNation::SelectById(league->based);
    const String nationname = nation ? nation->labelname : String();
    const int place = pool->GetTeamPosition(p.clubid);
    p.history->AddLast(THistory::Create(y, p.clubid, 0, pool->GetStringTeamPosition(p.clubid) + u" " + league->labelname,
                                        league->id, place == 1 ? 1 : 0));
    const float r = p.GetStat(kCareerAverageRating, 3, p.clubid, y);
    const int a = int(p.GetStat(kCareerAppearances, 3, p.clubid, y));
    auto award = [&](const String& text, const char16_t* newskey) {
      p.history->AddLast(THistory::Create(y, p.clubid, 0, text, league->id, 0));
      news = p.DoNews(GetLocalisedText(String(newskey)), p.myclub.get(), nullptr, 0, 0);
    };
    if (IsTop(*league)) {
      if (p.GetAge() < 22 && r > 8.0f && a > 15) {
        p.CheckAchievement(26);
        award(nationname + u" " + GetLocalisedText(u"Young Player Of The Year"), u"CNEWS_YOUNGPLAYER");
      }
      if (place == 1) {
        p.CheckAchievement(77);
        if (r > 8.0f && a > 15) {
          p.CheckAchievement(27);
          award(nationname + u" " + GetLocalisedText(u"League Player Of The Year"), u"CNEWS_LEAGUEPLAYER");
        }
      }
      if (r > 8.5f) {
        const float intl = p.GetStat(kCareerAverageRating, 4, 0, y), cont = p.GetStat(kCareerAverageRating, 2, 0, y);
        bool any = false;
        for (const auto& h : *p.history) {
          if (h->year != y || h->winner != 1) continue;
          auto c = TCompetition::SelectById(h->compid);
          if (!c) continue;
          const bool success = (c->level == 1 && c->locale == 2 && intl > 7.0f) ||
                               (c->level == 1 && c->locale == 1 && place == 1 && intl > 7.0f) ||
                               (c->level == 0 && c->locale == 1 && place == 1 && cont > 7.0f);
          if (success) {
            p.CheckAchievement(28);
            any = true;
          }
        }
        if (any) award(GetLocalisedText(u"World Player Of The Year"), u"CNEWS_WORLDPLAYER");
      }
    } else if (place == 1) {
      p.CheckAchievement(78);
    }
  }
  if (p.GetStat(kCareerGoals, 3, 0, y) > 20) p.CheckAchievement(94);
  if (p.GetStat(kCareerTackles, 3, 0, y) > 150) p.CheckAchievement(95);
  if (p.GetStat(kCareerPasses, 3, 0, y) > 300) p.CheckAchievement(96);
  if (p.GetStat(kCareerAssists, 3, 0, y) > 20) p.CheckAchievement(97);
  if (p.GetStat(kCareerManOfTheMatch, 3, 0, y) > 20) p.CheckAchievement(98);
  TScreen::SetActive(u"seasonreview", String());
  if (!news.empty()) CareerUi().ShowWebPage(news, u"seasonreview");
}

void TScreen_SeasonReview::ButtonPlay() {
  TProfile& p = *currentprofile;
  const int year = p.date.GetYear();
  WriteLog(u"TScreen_SeasonReview.ButtonPlay");
  WriteLog(u"My Age:" + IntToString(p.GetAge()));
  WriteLog(u"Year:" + IntToString(year));
  if (p.transferlisted == 4) p.CancelLoan();
  if (year > 20) {
    String text = GetLocalisedText(u"CMESSAGE_RETIREMENT");
    if (p.GetAchievements() == int(p.achievements.size()))
      text = Replace(GetLocalisedText(u"CMESSAGE_RETIREMENTLEGEND"), u"$playername", p.GetOriginalName());
    CareerUi().Message(text, 0);
    p.retired = 1;
    p.SaveGame(String());
    p.transferlisted = 0;
    CareerUi().ShowScreen(u"Stats", 1);
    return;
  }
  TCompetition::SetUpCompetitionsAll();
  CareerUi().RefreshNav();
  p.CreateNewClubStats(p.clubid);
  p.CreateNewInternationalStats();
  p.UpdateEnergy(100.0f);
  p.injury = 0;
  p.currentyellowsclub = 0;
  p.currentyellowscontinent = 0;
  if (year % 2 == 1) p.currentyellowsinternational = 0;
  if (year == 2) CareerUi().Message(GetLocalisedText(u"CMESSAGE_HISTORYBUTTON"), 0);
  if (p.GetAge() >= 30) {
    if (p.GetAge() == 30) CareerUi().Message(GetLocalisedText(u"CMESSAGE_GETTINGOLD"), 0);
    const int cap = p.GetPaceCap();
    if (p.pace > cap) p.SetAbility(1, cap);
    if (p.dribbling > cap) p.SetAbility(2, cap);
  }
  if (year == 20) CareerUi().Message(GetLocalisedText(u"CMESSAGE_LASTSEASON"), 0);
  CareerUi().ShowCompetition(0, 0, 0);
}

}  // namespace kv
