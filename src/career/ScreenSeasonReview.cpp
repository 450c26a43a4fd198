#include "career/ScreenSeasonReview.h"

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenLeagues.h"
#include "core/KeptText.h"
#include "core/Log.h"
#include "core/Text.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Screen.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

TScreen_SeasonReview::TState TScreen_SeasonReview::state;

namespace {

String L(const char16_t* key) { return GetLocalisedText(key); }

// The season the review looks back on: the one before the calendar's year.
int LastSeason() { return currentprofile->date.GetYear() - 1; }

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
  screen = TScreen::CreateScreen(u"seasonreview", nullptr, nullptr, nullptr);
  const int vw = virtualwidth, vh = virtualheight;
  pan_title = TPanel::CreatePanel({.name = u"pan_title", .text = L(u"Season Review"), .w = vw, .h = 60,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1.0f, .style = 1});
  screen->AddGadget(pan_title);
  // The navigation panel with this screen's Play in place of the game menu's: here Play ends the
  // season, and the game menu's would only open this review again. The date, the opponent and
  // the other buttons are the game menu's own objects, so they show what its panel shows.
  const PanelPtr& nav = TScreen_GameMenu::pan_nav;
  auto ownnav = TPanel::CreatePanel({.name = u"pan_nav", .y = vh - 60, .w = vw, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 1.0f, .style = 1});
  if (nav)
    for (const GadgetPtr& g : nav->children)
      if (g != TScreen_GameMenu::btn_play) ownnav->AddChild(g);
  btn_play = TButton::CreateButton({.name = u"btn_play", .x = vw - 130, .y = vh - 50, .w = 120, .h = 40, .alive = 1,
                                    .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = imgTick,
                                    .hit = ButtonPlay, .alpha = 1.0f, .style = 1, .tooltip = L(u"tt_PlayButton")});
  ownnav->AddChild(btn_play);
  screen->AddGadget(ownnav);
  // The leagues viewer's own table panel, at its place on the left.
  if (TScreen_Leagues::pan_table) screen->AddGadget(TScreen_Leagues::pan_table);

  pan_SeasonStats = TPanel::CreatePanel({.name = u"pan_SeasonStats", .text = L(u"Season Stats"), .x = 410,
      .y = 70, .w = 380, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.8f,
      .style = 1, .bodyheight = 160});
  screen->AddGadget(pan_SeasonStats);
  tbl_SeasonTable = TTable::CreateTable({.name = u"tbl_SeasonTable", .x = 410, .y = 100, .rows = 7, .rowheight = 18,
                                         .alive = 1, .fontsize = 1, .highlight = u"00FF00", .alpha = 1.0f,
                                         .showheadings = 1});
  tbl_SeasonTable->AddColumn(138, String(), u"000000", u"FFFFFF", 0);
  tbl_SeasonTable->AddColumn(120, L(u"Club"), u"000000", u"EEEEEE", 1);
  tbl_SeasonTable->AddColumn(120, L(u"International"), u"000000", u"DDDDDD", 1);
  pan_SeasonStats->AddChild(tbl_SeasonTable);

  pan_SeasonTournaments = TPanel::CreatePanel({.name = u"pan_SeasonTournaments",
      .text = L(u"Tournaments and Awards"), .x = 410, .y = 280, .w = 380, .h = 30, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.8f, .style = 1, .bodyheight = 170});
  screen->AddGadget(pan_SeasonTournaments);
  tbl_SeasonTournaments =
      TTable::CreateTable({.name = u"tbl_SeasonTournaments", .x = 410, .y = 310, .rows = 7, .rowheight = 18, .alive = 1,
                           .fontsize = 1, .highlight = u"00FF00", .alpha = 1.0f});
  tbl_SeasonTournaments->AddColumn(380, L(u"Stats"), u"000000", u"FFFFFF", 0);
  pan_SeasonTournaments->AddChild(tbl_SeasonTournaments);
}

void TScreen_SeasonReview::SetUpScreen() {
  WriteLog(u"SetUpScreen:seasonreview");
  TProfile& p = *currentprofile;
  const int y = LastSeason();
  if (y == 10) p.CheckAchievement(99);
  if (y == 20) p.CheckAchievement(100);
  String news;
  // The leagues viewer chooses the user's league and fills its table; the clubs that go up or
  // down are marked on it.
  TScreen_Leagues::SetUpScreen(0);
  auto league = p.myclub ? TScreen_Leagues::selected : nullptr;
  if (league && TScreen_Leagues::tbl_table) league->PaintPromotedClubs(*TScreen_Leagues::tbl_table);
  auto pool = league ? league->GetTeamPool(1) : nullptr;
  if (league && pool) {
    auto nation = TNation::SelectById(league->based);
    const String nationname = nation ? nation->labelname : String();
    const int place = pool->GetTeamPosition(p.clubid);
    // The history's lines kept as their words and names, read in the language of the moment.
    TKeptText finish;
    if (place >= 1 && place <= 32) finish.Key(u"position_" + IntToString(place));
    else finish.Plain(pool->GetStringTeamPosition(p.clubid));
    p.history->AddLast(THistory::Create(y, p.clubid, 0, finish.Plain(u" " + league->labelname).Kept(), league->id,
                                        place == 1 ? 1 : 0));
    const float r = p.GetStat(kCareerAverageRating, 3, p.clubid, y);
    const int a = int(p.GetStat(kCareerAppearances, 3, p.clubid, y));
    // An award of the nation's league is named with the nation; the world's stands alone.
    auto award = [&](const char16_t* key, const char16_t* newskey) {
      TKeptText title;
      if (std::u16string_view(key) != u"World Player Of The Year") title.Plain(nationname + u" ");
      p.history->AddLast(THistory::Create(y, p.clubid, 0, title.Key(key).Kept(), league->id, 0));
      news = p.DoNews(GetLocalisedText(String(newskey)), p.myclub.get(), nullptr, 0, 0);
    };
    if (IsTop(*league)) {
      if (p.GetAge() < 22 && r > 8.0f && a > 15) {
        p.CheckAchievement(26);
        award(u"Young Player Of The Year", u"CNEWS_YOUNGPLAYER");
      }
      if (place == 1) {
        p.CheckAchievement(77);
        if (r > 8.0f && a > 15) {
          p.CheckAchievement(27);
          award(u"League Player Of The Year", u"CNEWS_LEAGUEPLAYER");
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
        if (any) award(u"World Player Of The Year", u"CNEWS_WORLDPLAYER");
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
  // The calendar has moved on to the new year: the navigation panel's date says so.
  CareerUi().RefreshNav();
  TScreen::SetActive(u"seasonreview", String());
  UpdateSeasonStats();
  UpdateSeasonTournaments();
  if (!news.empty()) CareerUi().ShowWebPage(news, u"seasonreview");
}

void TScreen_SeasonReview::UpdateSeasonStats() {
  if (!tbl_SeasonTable) return;
  const TProfile& p = *currentprofile;
  const int y = LastSeason();
  tbl_SeasonTable->ClearItems();
  auto value = [&](int kind, int level, int decimals) { return p.GetStringStat(kind, level, 0, y, decimals); };
  auto row = [&](const String& label, int kind, int decimals) {
    tbl_SeasonTable->AddItem({label, value(kind, 3, decimals), value(kind, 4, decimals)}, String(), String());
  };
  tbl_SeasonTable->AddItem({L(u"Appearances") + u" (" + L(u"tla_Substitute") + u")",
                            value(12, 3, 0) + u" (" + value(13, 3, 0) + u")",
                            value(12, 4, 0) + u" (" + value(13, 4, 0) + u")"},
                           String(), String());
  row(L(u"Goals"), 5, 0);
  row(L(u"Assists"), 4, 0);
  row(L(u"Passes"), 3, 0);
  row(L(u"Tackles"), 17, 0);
  row(L(u"Star Man"), 15, 0);
  row(L(u"Average Rating"), 18, 1);
}

void TScreen_SeasonReview::UpdateSeasonTournaments() {
  if (!tbl_SeasonTournaments) return;
  const int y = LastSeason();
  tbl_SeasonTournaments->ClearItems();
  for (const auto& h : *currentprofile->history)
    if (h->year == y) tbl_SeasonTournaments->AddItem({ShowKeptText(h->text)}, String(), String());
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
    // The statistics of the whole career.
    CareerUi().ShowScreen(u"CareerStats", 1);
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

void TScreen_SeasonReview::Reset() {
  state = TState();
}

}  // namespace kv
