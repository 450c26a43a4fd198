// The career's calendar and its match days: the day loop with the club's weekly and daily
// rules, the next fixture and opponent, the selection, the hand-over to the match and the
// return from it, and the Play button's cycle of steps.
#include <algorithm>

#include "career/CareerUi.h"
#include "career/ContractOffer.h"
#include "career/Profile.h"
#include "core/KeptText.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "ui/Locale.h"
#include "ui/Options.h"
#include "world/Competition.h"
#include "world/DayLoop.h"
#include "world/Team.h"

namespace kv {

namespace {

// The calendar is kept as a plain day number, so a date is built around it just to ask for the
// weekday. Play uses this to run the finances once a week.
bool IsMonday(int day) {
  TMyDate d;
  d.sdate = day;
  return d.GetDay() == 1;
}

String Localised(const char16_t* key) { return GetLocalisedText(String(key)); }

// The top division unless its champion goes up to a league of the same nation.
bool IsTopDivisionOfNation(const TCompetition& league) {
  // Only the entry for place 1 decides. A champion who moves on to a competition abroad, or has no
  // entry at all, leaves the league a top division; one who goes up to a league with the same
  // based value does not.
  for (const auto& place : *league.lpromotionplaces) {
    if (place->place != 1) continue;
    auto up = TCompetition::SelectById(place->promotiontoid);
    if (up && up->comptype == 0 && up->locale == 0 && up->based == league.based) return false;
  }
  return true;
}

}  // namespace

// Without a club nothing concerns him. With one, every competition of locale 1 does, whatever its
// continent, and otherwise those based in the club's nation, not in his own.
int TProfile::ConcernsUser(const TCompetition& competition) const {
  if (!myclub) return 0;
  return competition.locale == 1 || competition.based == int(myclub->nationid) ? 1 : 0;
}

void TProfile::Play(int target) {
  // hasclub is taken once, before the days run, while clubday looks at myclub afresh at each call.
  // The hook holds this profile by pointer, so the profile must stay in place until PlayDays
  // returns.
  TDayLoopHooks hooks;
  hooks.hasclub = myclub != nullptr;
  hooks.clubday = [this](int today) {
    if (!myclub) return;
    // On a Monday the week's finances are settled before the transfer rules of the same day run.
    if (IsMonday(today)) UpdateFinances();
    // A star at a small club is soon forgotten.
    if (GetFame() > float(myclub->strength + 10)) UpdateRelationship(7, -1);
    TContractOffer::CheckTransferWindow();
  };
  PlayDays(date.sdate, target, hooks);
}

// The earlier of the nation's and the club's next fixture, or whichever exists, or null.
// PressPlay, PlayNextFixture and the selection all take the match from here, so a change of the
// rule moves all of them together.
std::shared_ptr<TFixture> TProfile::GetNextFixture(int year) {
  WriteLog(u"GetNextFixture");
  auto national = mynation ? mynation->GetNextFixture(year) : nullptr;
  std::shared_ptr<TFixture> club;
  // The date must be past loanexpires; on the expiry day itself the fixture still comes from the
  // present club. An unknown parent club leaves only the nation's fixture.
  if (transferlisted == 4 && date.sdate > loanexpires) {
    // The loan has run out: his matches are his parent club's again.
    if (auto parent = TClub::SelectById(onloanfrom)) club = parent->GetNextFixture(year);
  } else if (myclub) {
    club = myclub->GetNextFixture(year);
  }
  // On equal days the club goes first: with both matches on day 120 the comparison is false and
  // the club's fixture is returned.
  if (national && club) return national->sdate < club->sdate ? national : club;
  return club ? club : national;
}

// Returns the other side of the next match and tells through home and international how to show
// it. home is written only when one side is his, so on a null result the caller must not read it.
std::shared_ptr<TBase_Team> TProfile::GetNextOpponent(int& home, int& international) {
  auto national = mynation ? mynation->GetNextFixture(0) : nullptr;
  auto club = myclub ? myclub->GetNextFixture(0) : nullptr;
  // The side of the fixture that is not his, with home set; none when neither side is his.
  auto other = [&home](const TFixture& f, int mine, auto select) -> std::shared_ptr<TBase_Team> {
    if (f.GetHomeTeamId() == mine) {
      home = 1;
      return select(f.GetAwayTeamId());
    }
    if (f.GetAwayTeamId() == mine) {
      home = 0;
      return select(f.GetHomeTeamId());
    }
    return nullptr;
  };
  // The same order as in GetNextFixture: a tie in the dates goes to the club. With neither fixture
  // this branch is taken too and gives null with international 0.
  if (!national || (club && club->sdate <= national->sdate)) {
    international = 0;
    return club ? other(*club, clubid, [](int id) { return TClub::SelectById(id); }) : nullptr;
  }
  international = 1;
  return other(*national, nationid, [](int id) { return TNation::SelectById(id); });
}

void TProfile::PlayNextFixture(int skip) {
  auto f = GetNextFixture(0);
  if (!f) return;
  auto c = TCompetition::SelectById(f->compid);
  WriteLog(u"PlayNextFixture:" + (c ? c->name : String()) + u" Date:" + IntToString(f->sdate));
  // FixturePlayed takes no argument and works from mylastfixture, so it must be set before either
  // way on, the skip here or the match itself.
  mylastfixture = f;
  matchskipped = 0;
  if (skip == 1) {
    // Left unplayed: the day loop gives it a result like any other fixture.
    matchskipped = 1;
    FixturePlayed();
    return;
  }
  CareerUi().StartMatch(f);
}

// Closes a match day, whether he played or skipped: the days up to the match, the ban, the button,
// health and save, then history and headlines. It acts on currentprofile, and without a last
// fixture it does nothing.
void TProfile::FixturePlayed() {
  TProfile& p = *currentprofile;
  const auto f = p.mylastfixture;
  if (!f) return;
  const auto c = TCompetition::SelectById(f->compid);
  WriteLog(u"FixturePlayed:" + (c ? c->name : String()));
  // The calendar has to reach the match day first. The winner, the finished tables and the
  // fixtures of a next round are all read further down and depend on the results of that day.
  p.Play(f->sdate);
  CareerUi().RefreshTitle();
  CareerUi().RefreshNav();

  // One match of a ban served, of the kind of competition just played.
  auto serve = [](int& ban) {
    if (ban > 0) --ban;
  };
  // A ban shrinks only by matches of its own kind, and skipped ones count because they pass
  // through here too. A club match in an unknown competition, or in one of another locale, serves
  // nothing.
  if (f->level == 0 && c) {
    if (c->locale == 0) serve(p.banclub);
    if (c->locale == 1) serve(p.bancontinent);
  } else if (f->level == 1) {
    serve(p.baninternational);
  }

  CareerUi().ShowGameMenu();
  p.NextPlayButton();
  // The health update belongs before the save, so that the saved match day already has the energy
  // given back and the injury one match shorter. Loading it must not run the update a second time.
  p.UpdateHealth();
  p.SaveMatchDay();
  p.prematchsaved = 0;
  if (!c) return;

  // Trophies, exits and headlines.
  const int year = p.date.GetYear();
  const int w = f->GetWinningTeamId();
  // The headline and the history's lines are kept as their words and names, to be read in the
  // language of the moment they are shown.
  auto cupwin = [&](const TBase_Team* winner) {
    // Without a known winner only the competition's name is passed on, and the headline is still
    // written.
    std::vector<std::pair<String, String>> names;
    if (winner) names.emplace_back(u"$clubname", winner->labelname);
    names.emplace_back(u"$competition", c->labelname);
    p.webheadline = TKeptText().Key(u"CNEWS_CUPWINNER", names).Kept();
  };
  auto won = [&](const String& competition) {
    return TKeptText().Key(u"Winners").Plain(u" " + competition).Kept();
  };
  auto out = [&](const String& competition) {
    return TKeptText().Plain(competition + u" ").Key(u"tournament_exit").Kept();
  };
  // A winner id of 0 means nothing is decided, so neither a trophy nor an exit is noted. The
  // branches below ask for comptype 0 and are not reached by a cup in that case either.
  if (c->comptype == 1 && w != 0 && f->matchtype != 4) {
    const bool final = c->IsCupFinal() != 0;
    if (c->level == 0) {
      // A win before the final leaves no line in the history, while a defeat does in any round,
      // the final included. The headline names the winner of the final, whoever it is.
      if (w == p.clubid) {
        if (final)
          p.history->AddLast(THistory::Create(year, p.clubid, 0, won(c->name), c->id, 1));
      } else {
        p.history->AddLast(THistory::Create(year, p.clubid, 0, out(c->name), c->id, 0));
      }
      if (final) {
        auto winner = TClub::SelectById(w);
        cupwin(winner.get());
      }
    } else if (c->level == 1 && final) {
      // A title with the nation enters his history only if he was picked for this match or has an
      // appearance for the nation this year. The headline appears regardless, and a defeat with
      // the nation leaves no line.
      const bool played = p.selectedformatch > 0 || p.GetStat(kCareerAppearances, 4, 0, year) > 0;
      if (w == p.nationid && played)
        p.history->AddLast(THistory::Create(year, 0, p.nationid, won(c->labelname), c->id, 1));
      auto winner = TNation::SelectById(w);
      cupwin(winner.get());
    }
  } else if (c->level == 0 && c->comptype == 0 && c->locale != 0 && c->AllFixturesPlayed()) {
    // A group stage abroad: out unless the club plays on in what its group winner moves on to.
    int next = 0;
    // Looks up the competition the group winner goes to. That id serves for the runner-up as well,
    // because the test below asks only whether the club has a fixture there.
    for (const auto& place : *c->lpromotionplaces)
      if (place->place == 1) {
        next = place->promotiontoid;
        break;
      }
    bool through = false;
    if (p.myclub) {
      // The fixtures of the next stage must already be drawn when this runs; otherwise a club that
      // got through would be noted as out.
      const auto fixtures = p.myclub->GetFixtureList(-1, 0);
      for (const auto& g : *fixtures)
        if (g->compid == next) {
          through = true;
          break;
        }
    }
    if (!through)
      p.history->AddLast(THistory::Create(year, p.clubid, 0, out(c->labelname), c->id, 0));
  } else if (c->comptype == 0 && c->locale == 0 && c->AllFixturesPlayed()) {
    if (auto pool = c->GetTeamPool(1)) {
      // The sort reorders the pool's own list, and First is the champion only after it. His own
      // final place is not noted here but in ReviewSeason.
      pool->SortTableBy(4);
      if (auto top = pool->list->First()) {
        std::vector<std::pair<String, String>> names;
        if (auto leader = TClub::SelectById(top->teamid)) names.emplace_back(u"$clubname", leader->labelname);
        names.emplace_back(u"$competition", c->labelname);
        p.webheadline = TKeptText().Key(u"CNEWS_LEAGUEWINNER", names).Kept();
      }
    }
  }

  CareerUi().ShowCompetition(c->locale, c->level, c->id);
  CareerUi().Focus(u"btn_play");
  // The draw stands before the question, so he is asked about one time in ten. The chance is used
  // up below whether or not the draw succeeded or he agreed.
  if (p.interviewchance && RandomInt(1, 10) == 1 && CareerUi().Ask(Localised(u"CMESSAGE_DOINTERVIEW"), 1, 1) == 1)
    CareerUi().ShowScreen(u"Interview", 1);
  p.interviewchance = 0;
}

// Leaves its verdict in selectedformatch. The outright refusals come first and the earliest one
// that applies gives the reason; after them a rating is held against two limits, and last come the
// rules that turn a starter into a substitute. With no fixture ahead the old verdict stands.
void TProfile::UpdateSelectedForMatch(float matchenergy) {
  WriteLog(u"UpdateSelectedForMatch");
  if (injury > 0) {
    selectedformatch = kNotPickedInjured;
    return;
  }
  const auto f = GetNextFixture(0);
  if (!f) return;
  const int year = date.GetYear();
  float rating = 0;
  if (f->level == 1) {
    if (baninternational > 0) {
      selectedformatch = kNotPickedBanned;
      return;
    }
    const float clubform = GetAverageForm(3, 0, 0), intform = GetAverageForm(4, 0, 0);
    const int last = GetLastMatchRating(3);
    // The nation's form loses its fraction while the club's keeps it: 7.4 at the club, 6.9 with
    // the nation and a last rating of 7 give 7.4 + 6 + 7 = 20.4.
    rating = clubform + float(int(intform)) + float(last);
    WriteLog(u"clubform:" + FloatToString(clubform));
    WriteLog(u"intform:" + FloatToString(intform));
    WriteLog(u"lastmatch:" + IntToString(last));
    WriteLog(u"rating:" + FloatToString(rating));
    // A player without a club, or with one outside the top division, is refused here before
    // experience and energy are looked at.
    auto league = myclub ? TCompetition::SelectById(int(myclub->leagueid)) : nullptr;
    if (!league || !league->IsTopDivision()) {
      selectedformatch = kNotPickedClubLevel;
      return;
    }
    const float clubapps = GetStat(kCareerAppearances, 3, 0, 0);
    // Level 1 asks for 10 club appearances and level 2 for 20. Level 3 counts none but shuts out
    // the whole first year.
    if ((options.difficulty == 1 && clubapps < 10) || (options.difficulty == 2 && clubapps < 20) || (options.difficulty == 3 && year == 1)) {
      selectedformatch = kNotPickedExperience;
      return;
    }
    if (matchenergy < 30) {
      selectedformatch = kNotPickedTired;
      return;
    }
  } else {
    const auto c = TCompetition::SelectById(f->compid);
    // A ban applies only to its own kind of competition, matching the way FixturePlayed counts it
    // down. An unknown competition, or one of another locale, is not barred.
    if (c && ((c->locale == 1 && bancontinent > 0) || (c->locale == 0 && banclub > 0))) {
      selectedformatch = kNotPickedBanned;
      return;
    }
    if (relationboss < 15) {
      selectedformatch = kNotPickedBoss;
      return;
    }
    // The club asks for less energy than the nation's 30. Between 20 and 30 he is not refused
    // here, but the last line of the method can only make him a tired substitute.
    if (matchenergy < 20) {
      selectedformatch = kNotPickedTired;
      return;
    }
    float form = GetAverageForm(3, 0, 0);
    const int last = GetLastMatchRating(3);
    const int boss = relationboss / 10;
    // A newcomer is given his chance.
    if (GetStat(kCareerAppearances, 3, clubid, year) < 5 && form < 8) form = 8;
    // On loan the form counts as at least 5 and one more is added: 3 becomes 6, and a newcomer's 8
    // becomes 9. The order matters, as the bonus goes on top of the newcomer's minimum.
    if (transferlisted == 4) form = std::max(form, 5.0f) + 1;
    rating = form + float(last) + float(boss);
    WriteLog(u"avgform:" + FloatToString(form));
    WriteLog(u"lastmatch:" + IntToString(last));
    WriteLog(u"relationship:" + IntToString(boss));
    WriteLog(u"rating:" + FloatToString(rating));
  }
  // Below low he is left out, from low up to but not including high he is a substitute, and from
  // high on he may start. These first values serve the middle difficulty.
  float low = 12, high = 19;
  if (options.difficulty == 1) low = 11, high = 18;
  if (options.difficulty == 3) low = 13, high = 20;
  if (rating < low) {
    // Even a poor rating gets him onto the bench in weeks 4, 8, 12 and so on, so a bad run cannot
    // shut him out for good.
    selectedformatch = date.GetWeek() % 4 == 0 ? kSelectedSubstitute : kNotPickedForm;
    return;
  }
  if (rating < high) {
    selectedformatch = kSelectedSubstitute;
    return;
  }
  // Appearances needed before he may start, whatever his rating. Until then he comes from the
  // bench, which lets the count grow: his first match for the nation starts there at every
  // difficulty.
  int clubmin = 0, intmin = 0;
  if (options.difficulty == 1) intmin = 1;
  if (options.difficulty == 2) intmin = 2;
  if (options.difficulty == 3) clubmin = intmin = 3;
  if ((f->level == 0 && GetStat(kCareerAppearances, 3, 0, 0) < float(clubmin)) || (f->level == 1 && GetStat(kCareerAppearances, 4, 0, 0) < float(intmin))) {
    selectedformatch = kSelectedSubstitute;
    return;
  }
  // A club more than 20 below the nation's strength keeps him on the bench until he averages 6.5
  // for the nation. With the nation at 81 a club of 60 falls under this, since 60 < 61; with the
  // nation at 80 it does not.
  if (f->level == 1 && myclub && mynation && myclub->strength < mynation->strength - 20 && GetStat(kCareerAverageRating, 4, 0, 0) < 6.5f) {
    selectedformatch = kSelectedSubstitute;
    return;
  }
  // Only club matches can end as tired here, because the nation has already refused anyone below
  // 30.
  selectedformatch = matchenergy < 30 ? kSelectedSubTired : kSelectedFirstTeam;
}

// Finds the earliest unplayed fixture before the new season in the competitions that matter to
// him: his nation's continent, his club's continent and the world. Returns its day and sets
// compid, or gives 0 for both when nothing is left.
int TProfile::SeasonLeftover(int seasonstart, int& compid) const {
  compid = 0;
  if (!competitionlist) return 0;
  const int natcontinent = mynation ? mynation->continent : -1;
  int clubcontinent = -1;
  if (myclub)
    if (auto n = TNation::SelectById(int(myclub->nationid))) clubcontinent = n->continent;
  int best = 0;
  for (const auto& c : *competitionlist) {
    // For locale 1 based is a continent, so it is compared with continents; in a league of locale
    // 0 it is a nation's id.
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

// One press does the current step of the cycle: reports, web page, incident, match, newspaper. The
// steps that open a page leave playbuttontype alone; it moves on when the page is read.
void TProfile::PressPlay() {
  WriteLog(IntToString(playbuttontype));
  if (retired != 0) {
    CareerUi().Message(Localised(u"CMESSAGE_RETIREMENT"), 0);
    return;
  }
  switch (playbuttontype) {
    case 1: CareerUi().ShowScreen(u"ReportPhysio", 1); return;
    case 2: CareerUi().ShowScreen(u"WebPage", 1); return;
    case 3:
      // The incident must come before booze is cleared, since the drinking incidents depend on it.
      // RandomIncident moves the button on by itself.
      RandomIncident();
      booze = 0;
      return;
    case 4: break;
    case 5: CareerUi().ShowScreen(u"Newspaper", 1); return;
    default: return;
  }
  // An ended loan has to be settled before the next fixture is asked for, because the loan decides
  // whose fixtures count.
  CheckLoanEnd();
  const auto f = GetNextFixture(0);
  const int seasonstart = TMyDate::Create(1, 1, date.GetYear() + 1)->sdate;
  TMyDate fday;
  if (f) fday.sdate = f->sdate;
  // No more matches for him this year means the season is over, even if other competitions still
  // have some to play.
  if (!f || fday.GetYear() > date.GetYear()) {
    WriteLog(u"SeasonReview");
    int compid = 0;
    const int day = SeasonLeftover(seasonstart, compid);
    WriteLog(u"SeasonStart:" + IntToString(seasonstart));
    WriteLog(u"compfixdate:" + IntToString(day));
    // Each press plays up to one leftover day and shows that competition. The button stays on this
    // step, so the next press searches again, and the new season opens only when nothing is left.
    if (day != 0) {
      Play(day);
      if (auto c = TCompetition::SelectById(compid)) CareerUi().ShowCompetition(c->locale, c->level, c->id);
      return;
    }
    Play(seasonstart);
    CareerUi().ShowScreen(u"SeasonReview", 1);
    return;
  }
  const int home = f->GetHomeTeamId(), away = f->GetAwayTeamId();
  // Both sides must be known teams of the fixture's level. If one is not, or the level is neither
  // 0 nor 1, the match is passed over as skipped, so that the calendar does not stick at it.
  bool sides = false;
  if (f->level == 0) sides = TClub::SelectById(home) && TClub::SelectById(away);
  if (f->level == 1) sides = TNation::SelectById(home) && TNation::SelectById(away);
  if (!sides) {
    PlayNextFixture(1);
    return;
  }
  CareerUi().ShowScreen(u"WorldMap", 1);
}

String TProfile::ReviewSeason(const std::shared_ptr<TCompetition>& league) {
  // The review runs when the calendar already stands in the new year: called in year 6, it looks
  // back at year 5.
  const int y = date.GetYear() - 1;
  if (y == 10) CheckAchievement(99);
  if (y == 20) CheckAchievement(100);
  String news;
  auto pool = league ? league->GetTeamPool(1) : nullptr;
  if (league && pool) {
    auto nation = TNation::SelectById(league->based);
    const String nationname = nation ? nation->labelname : String();
    const int place = pool->GetTeamPosition(clubid);
    // The history's lines kept as their words and names, read in the language of the moment.
    TKeptText finish;
    // Places 1 to 32 are kept as keys and can change language later; any other result is stored as
    // finished text.
    if (place >= 1 && place <= 32) finish.Key(u"position_" + IntToString(place));
    else finish.Plain(pool->GetStringTeamPosition(clubid));
    history->AddLast(THistory::Create(y, clubid, 0, finish.Plain(u" " + league->labelname).Kept(), league->id,
                                      place == 1 ? 1 : 0));
    const float r = GetStat(kCareerAverageRating, 3, clubid, y);
    const int a = int(GetStat(kCareerAppearances, 3, clubid, y));
    // An award of the nation's league is named with the nation; the world's stands alone.
    auto award = [&](const char16_t* key, const char16_t* newskey) {
      TKeptText title;
      if (std::u16string_view(key) != u"World Player Of The Year") title.Plain(nationname + u" ");
      history->AddLast(THistory::Create(y, clubid, 0, title.Key(key).Kept(), league->id, 0));
      // Each award overwrites the news, so the returned page is that of the last one given, and
      // the text is empty when there was none.
      news = DoNews(GetLocalisedText(String(newskey)), myclub.get(), nullptr, 0, 0);
    };
    if (IsTopDivisionOfNation(*league)) {
      // Both limits are strict: an average of exactly 8.0 or 15 appearances is not enough. The age
      // is that of today, in the new year.
      if (GetAge() < 22 && r > 8.0f && a > 15) {
        CheckAchievement(26);
        award(u"Young Player Of The Year", u"CNEWS_YOUNGPLAYER");
      }
      if (place == 1) {
        CheckAchievement(77);
        if (r > 8.0f && a > 15) {
          CheckAchievement(27);
          award(u"League Player Of The Year", u"CNEWS_LEAGUEPLAYER");
        }
      }
      if (r > 8.5f) {
        const float intl = GetStat(kCareerAverageRating, 4, 0, y), cont = GetStat(kCareerAverageRating, 2, 0, y);
        bool any = false;
        for (const auto& h : *history) {
          if (h->year != y || h->winner != 1) continue;
          auto c = TCompetition::SelectById(h->compid);
          if (!c) continue;
          // A world title with the nation counts on its own, given an average above 7.0 there. A
          // continental title, with nation or club, counts only together with first place in the
          // league.
          const bool success = (c->level == 1 && c->locale == 2 && intl > 7.0f) ||
                               (c->level == 1 && c->locale == 1 && place == 1 && intl > 7.0f) ||
                               (c->level == 0 && c->locale == 1 && place == 1 && cont > 7.0f);
          if (success) {
            CheckAchievement(28);
            any = true;
          }
        }
        // The award adds a line to the history, so it waits until the loop over that history has
        // ended. This also gives it once when several titles qualify.
        if (any) award(u"World Player Of The Year", u"CNEWS_WORLDPLAYER");
      }
    } else if (place == 1) {
      CheckAchievement(78);
    }
  }
  // These totals take in all clubs of the year and stand outside the league's block, so they count
  // without a league table too. Each needs one more than the number shown: 21 goals, for example.
  if (GetStat(kCareerGoals, 3, 0, y) > 20) CheckAchievement(94);
  if (GetStat(kCareerTackles, 3, 0, y) > 150) CheckAchievement(95);
  if (GetStat(kCareerPasses, 3, 0, y) > 300) CheckAchievement(96);
  if (GetStat(kCareerAssists, 3, 0, y) > 20) CheckAchievement(97);
  if (GetStat(kCareerManOfTheMatch, 3, 0, y) > 20) CheckAchievement(98);
  return news;
}

void TProfile::PlayToWeek(int week) {
  // A week that cannot be read (no fixture row picked) is no jump.
  if (week < 1) return;
  Play(TMyDate::Create(1, week, date.GetYear())->sdate);
}

void TProfile::StartNewSeason() {
  const int year = date.GetYear();
  WriteLog(u"My Age:" + IntToString(GetAge()));
  WriteLog(u"Year:" + IntToString(year));
  // The loan has to end before the new statistics below are made for clubid.
  if (transferlisted == 4) CancelLoan();
  if (year > 20) {
    String text = Localised(u"CMESSAGE_RETIREMENT");
    // The legend's farewell needs every achievement, counted against the size of the list, so a
    // new entry in the list raises the bar by itself.
    if (GetAchievements() == int(achievements.size()))
      text = Replace(Localised(u"CMESSAGE_RETIREMENTLEGEND"), u"$playername", GetOriginalName());
    CareerUi().Message(text, 0);
    // Set before the save, so that a loaded career is still over. PressPlay then answers with the
    // farewell message alone.
    retired = 1;
    SaveGame(String());
    transferlisted = 0;
    // The statistics of the whole career.
    CareerUi().ShowScreen(u"CareerStats", 1);
    return;
  }
  TCompetition::SetUpCompetitionsAll();
  CareerUi().RefreshNav();
  CreateNewClubStats(clubid);
  CreateNewInternationalStats();
  UpdateEnergy(100.0f);
  injury = 0;
  currentyellowsclub = 0;
  currentyellowscontinent = 0;
  // Bookings with the nation run over two seasons: they are cleared on entering years 3, 5, 7 and
  // so on, and carried into the even ones.
  if (year % 2 == 1) currentyellowsinternational = 0;
  if (year == 2) CareerUi().Message(Localised(u"CMESSAGE_HISTORYBUTTON"), 0);
  if (GetAge() >= 30) {
    if (GetAge() == 30) CareerUi().Message(Localised(u"CMESSAGE_GETTINGOLD"), 0);
    // From 30 on, pace and dribbling are cut down to the cap each season. A value below the cap is
    // left alone, never raised to it.
    const int cap = GetPaceCap();
    if (pace > cap) SetAbility(1, cap);
    if (dribbling > cap) SetAbility(2, cap);
  }
  if (year == 20) CareerUi().Message(Localised(u"CMESSAGE_LASTSEASON"), 0);
  CareerUi().ShowCompetition(0, 0, 0);
}

void TProfile::NextPlayButton() {
  WriteLog(u"NextPlayButton");
  // Steps with nothing to show are passed over. Steps 3 and 4 are never empty, so the loop ends:
  // from 5, with no reports and no web headline, it stops at 3.
  for (;;) {
    playbuttontype = playbuttontype >= 5 ? 1 : playbuttontype + 1;
    const bool empty = (playbuttontype == 1 && bossreport.empty() && physioreport.empty() && coachreport.empty()) ||
                       (playbuttontype == 2 && webheadline.empty()) ||
                       (playbuttontype == 5 && newsheadline.empty());
    if (!empty) break;
  }
  SetPlayButtonIcon();
}

String TProfile::TakePhysioReport() {
  String text;
  text.swap(physioreport);
  return text;
}

// Hands over the manager's and the coach's words and empties them, so a second call gives nothing.
// It also changes relationships, so it must run once for each report, not at every redraw of the
// page.
TProfile::TBossReport TProfile::TakeBossReport() {
  TBossReport r;
  if (!bossreport.empty()) {
    // The lasting course has its effect only now, when the report is read; UpdateHealth leaves 99
    // standing until then. Clearing it makes the loss happen once.
    if (drugs == 99) {
      WriteLog(u"Drugs lose friends");
      drugs = 0;
      UpdateRelationship(1, -50);
      UpdateRelationship(2, -30);
      UpdateRelationship(3, -30);
      UpdateRelationship(4, -10);
      UpdateRelationship(5, -10);
      UpdateRelationship(6, -50);
    } else {
      WriteLog(u"Drugs:" + IntToString(drugs));
    }
    r.text = bossreport;
    if (!coachreport.empty()) r.text += u" " + coachreport;
    bossreport.clear();
    coachreport.clear();
    if (!GotSponsor()) coachrep_sponsors = 0;
    if (coachrep_fame < 1) {
      // Out of the headlines, a player is forgotten the faster the smaller his club. Without a
      // club he is treated as at a club of no strength.
      const int strength = myclub ? myclub->strength : 0;
      // At strength 70 this is (55 - 35) * 0.1 = 2, so fame falls by 2. Without a club 5.5 is cut
      // to 5, and at strength 100 0.5 is raised to 1. The fraction is dropped on use.
      const float decay = std::clamp(float(55 - strength / 2) * 0.1f, 1.0f, 5.0f);
      UpdateRelationship(7, -int(decay));
    }
    r.figures = true;
    r.boss = coachrep_boss, r.team = coachrep_team, r.fans = coachrep_fans;
    r.sponsors = coachrep_sponsors, r.fame = coachrep_fame;
    coachrep_boss = coachrep_team = coachrep_fans = coachrep_sponsors = coachrep_fame = 0;
  } else if (!coachreport.empty()) {
    // A booking in a match that left no manager's report (a cup tie outside the season's
    // lines): the coach's note is read on its own, once. Kept, it would bring the Play button
    // back to an empty report every turn. The relationship figures belong to a manager's report
    // and wait for it.
    r.text.swap(coachreport);
  }
  return r;
}

// Called for the effect of taking the reports; the texts are dropped. They must be gone before
// NextPlayButton, or the cycle would stop at them again in the next round.
void TProfile::ReportsRead() {
  // The physio's page leads on to the manager's only when there is a manager's report; without a
  // physio's report the manager's page opens at once.
  if (physioreport.empty()) {
    TakeBossReport();
  } else {
    TakePhysioReport();
    if (!bossreport.empty()) TakeBossReport();
  }
  NextPlayButton();
}

void TProfile::WebPageRead() {
  webheadline.clear();
  NextPlayButton();
}

void TProfile::NewspaperOpened() {
  if (!newsmotm) return;
  CheckAchievement(14);
  // Club and national awards count together over the career, and the steps are reached at 10, 25
  // and 50. newsmotm stays set until NewspaperRead, so this has to run while the paper is still
  // unread.
  const int awards = int(GetStat(kCareerManOfTheMatch, 3, 0, 0) + GetStat(kCareerManOfTheMatch, 4, 0, 0));
  if (awards > 9) CheckAchievement(15);
  if (awards > 24) CheckAchievement(16);
  if (awards > 49) CheckAchievement(17);
}

void TProfile::NewspaperRead() {
  newsheadline.clear();
  newsmotm = newsrating = 0;
  NextPlayButton();
}

void TProfile::SetPlayButtonIcon() {
  WriteLog(u"SetPlayButtonIcon");
  String icon;
  switch (playbuttontype) {
    case 1:
      // The physio comes before the manager and the manager before the coach, the order in which
      // the reports are taken.
      if (!physioreport.empty()) icon = u"PlayPhysio.png";
      else if (!bossreport.empty()) icon = u"PlayBoss.png";
      else if (!coachreport.empty()) icon = u"PlayCoach.png";
      break;
    case 2: icon = u"PlayWeb.png"; break;
    case 3: icon = u"PlayRelations.png"; break;
    case 4: {
      icon = u"PlayBall.png";
      const auto f = GetNextFixture(0);
      // Without a fixture ahead the plain ball stays, and the press will lead to the end of the
      // season.
      const auto c = f ? TCompetition::SelectById(f->compid) : nullptr;
      if (c && c->comptype == 1) icon = u"PlayCup.png";
      break;
    }
    case 5: icon = u"PlayNewspaper.png"; break;
    default: break;
  }
  if (!icon.empty()) CareerUi().SetPlayIcon(icon);
}

}  // namespace kv
