// What a finished match leaves in the career: statistics, man of the match, bonuses, bookings
// and bans, relationships, the coach's and manager's reports, the headlines, achievements and
// the skill ratings' update, all read from the match's result. Runs once per match, before the
// engine shuts down.
#include "career/MatchHandover.h"

#include "career/Profile.h"
#include "career/StatsTeam.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "core/Text.h"
#include "match/Pitch.h"
#include "match/StatsMatch.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "ui/Locale.h"
#include "ui/Options.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

namespace {

// One finished match seen from the career player's side, shared by the steps that turn it into
// career consequences.
struct TMatchEnd {
  TProfile& p;
  TPlayer& me;
  TStats_Match& m;
  std::shared_ptr<TBase_Team> own, opp;     // the clubs or nations behind the two sides
  std::shared_ptr<TTeam> ownside, oppside;  // the sides on the pitch
  const TMatchResult& result;
  int scored = 0, conceded = 0;
  int complevel = 0;  // 0 clubs, 1 national teams
  int statlevel = 0;  // 0 league, 1 cup, 2 continental, 4 international
  int playtime = 0, assists = 0, passes = 0, shots = 0, goals = 0, fouls = 0, tackles = 0;
  int yellows = 0, reds = 0;

  bool Won() const { return scored > conceded; }
  bool Lost() const { return scored < conceded; }
  bool Derby() const {
    return own && opp &&
           (opp->id == own->rivalid1 || opp->id == own->rivalid2 || opp->id == own->rivalid3);
  }

  // Every change of a relationship is also summed for the coach's report.
  void Relation(int kind, int change) {
    p.UpdateRelationship(kind, change);
    NoteForCoach(p, kind, change);
  }
  // A headline waits for the web page: kept as its words and names (see core/KeptText.h).
  String News(const String& key) const { return p.KeepNews(key, own.get(), opp.get(), 0, 0); }
};

// A text key with one of its numbered variants.
String Numbered(const char* key, int low, int high) {
  return FromUtf8(key) + IntToString(RandomInt(low, high));
}

// Where a competition's matches count in the career statistics.
int StatisticsLevel(const TCompetition* comp, int fixturelevel) {
  if (!comp) return fixturelevel == 1 ? 4 : 0;
  if (comp->level == 1) return 4;
  if (comp->locale == 1) return 2;
  return comp->comptype == 1 ? 1 : 0;
}

// The kind of match a booking or a ban belongs to, with its warning and ban counts.
struct TBookingKind {
  int TProfile::*counter;
  int TProfile::*ban;
  int warning, threshold;
  const char* matchtype;
};
constexpr TBookingKind kInternational{&TProfile::currentyellowsinternational,
                                      &TProfile::baninternational, 1, 5, "matchtype_international"};
constexpr TBookingKind kContinental{&TProfile::currentyellowscontinent, &TProfile::bancontinent, 1,
                                    3, "matchtype_continental"};
constexpr TBookingKind kClub{&TProfile::currentyellowsclub, &TProfile::banclub, 4, 5,
                             "matchtype_club"};

const TBookingKind& KindOfMatch(const TMatchEnd& e) {
  if (e.complevel == 1) return kInternational;
  return e.statlevel == 2 ? kContinental : kClub;
}

// The coach's ban sentence. The ban counts this match's own day too, which the career serves at
// once, so the matches still to miss are one fewer.
String BanText(const TBookingKind& k, int ban) {
  String kind = GetLocalisedText(k.matchtype);
  ReplaceAll(kind, u"$num", IntToString(ban - 1));
  String text = GetLocalisedText(ban == 2 ? u"CREPORT_COACHBAN1" : u"CREPORT_COACHBAN2");
  ReplaceAll(text, u"$matchtype", kind);
  return text;
}

// Cards of this match into the running count: a sending-off bans at once, a full count bans
// and starts again, the card that leaves him one short of a ban brings a warning.
void Book(TMatchEnd& e, const TBookingKind& k) {
  TProfile& p = e.p;
  int& count = p.*(k.counter);
  int& ban = p.*(k.ban);
  count += e.m.yellows;
  if (e.m.yellows == 2 || e.m.reds > 0) {
    ban += 3;
    count = 0;
    p.coachreport += u" " + BanText(k, ban);
  }
  if (count >= k.threshold) {
    ban += 2;
    count = 0;
    p.coachreport += u" " + BanText(k, ban);
  } else if (e.m.yellows == 1 && count == k.warning) {
    // The match-type words count the matches a ban would cost: the one the next card brings.
    String kind = GetLocalisedText(k.matchtype);
    ReplaceAll(kind, u"$num", u"1");
    String warning = GetLocalisedText(u"CREPORT_COACHBANIMMINENT");
    ReplaceAll(warning, u"$matchtype", kind);
    p.coachreport += u" " + warning;
  }
}

// The coach's word on his cards; without one it keeps what it said before.
void CoachOnCards(TMatchEnd& e) {
  TProfile& p = e.p;
  if (e.m.reds > 0)
    p.coachreport = GetLocalisedText(u"CREPORT_COACHRED");
  else if (e.m.yellows == 1)
    p.coachreport = GetLocalisedText(p.GotSponsor() ? u"CREPORT_COACHYELLOWSPONSORS"
                                                    : u"CREPORT_COACHYELLOW");
  else if (e.m.yellows == 2)
    p.coachreport = GetLocalisedText(u"CREPORT_COACHYELLOWS");
}

// Statistics lines, match bonuses and bookings; false when a club match has no season line to
// record into (nothing later may run then).
bool Record(TMatchEnd& e) {
  TProfile& p = e.p;
  if (e.complevel == 1) {
    if (auto s = p.GetCurrentStats(4)) s->UpdateStats(e.m);
    Book(e, kInternational);
    return true;
  }
  if (e.complevel != 0) return true;
  const std::shared_ptr<TStats_Team> line = p.GetCurrentStats(e.statlevel);
  if (!line) {
    WriteLog(u"No stats:" + IntToString(e.statlevel));
    return false;
  }
  line->UpdateStats(e.m);
  if (auto all = p.GetCurrentStats(3)) all->UpdateStats(e.m);
  p.thisweeksassistbonus += e.m.CountStat(kStatAssist) * p.contractassistbonus;
  p.thisweeksgoalbonus += e.m.CountStat(kStatGoal) * p.contractgoalbonus;
  // A clean sheet is a match without a goal let in.
  if (e.conceded == 0) p.thisweekscleanbonus += p.contractcleanbonus;
  Book(e, KindOfMatch(e));
  return true;
}

// The supporters judge work rate, the result and above all a derby.
void FansVerdict(TMatchEnd& e, int v) {
  v = v + 2 * (e.tackles + e.fouls) - 6;
  ClampInt(v, e.playtime < 45 ? -3 : -5, 5);
  const bool derby = e.Derby();
  if (derby && (e.goals > 0 || e.assists > 0)) v += 1;
  if (e.Won()) v += derby ? 2 : 1;
  if (e.Lost()) {
    v -= e.own && e.result.home && e.own->id == e.result.home->id ? 2 : 1;
    if (derby) v -= 1;
  }
  if (e.m.motm && v < 1) v = 1;
  ClampInt(v, -5, 5);
  e.Relation(3, v);
}

// Relationships and the web's verdict on what he did.
void Reactions(TMatchEnd& e) {
  TProfile& p = e.p;
  if (e.statlevel == 4 && e.Won()) e.Relation(6, 3);
  if (e.m.motm) {
    e.Relation(6, 3);
    const bool young = p.GetAge() == 16 && RandomInt(1, 4) == 1;
    p.webheadline = e.News(young ? Numbered("CNEWS_MATCHSTARMANYOUNG", 1, 5)
                                 : Numbered("CNEWS_MATCHSTARMAN", 1, 15));
    p.coachrep_fame += p.UpdateRelationship(7, 3);
  } else if (e.m.rating < 65) {
    e.Relation(6, -2);
  }
  // A man who neither fouled nor tackled showed no fight.
  if (e.fouls + e.tackles == 0)
    e.me.AddPlayerRating(7, -5, u"");
  else if (e.fouls == 0)
    e.me.AddPlayerRating(7, -2, u"");
  else if (e.fouls + e.tackles < 4)
    e.me.AddPlayerRating(7, -1, u"");
  const int v = e.m.rating / 10 - 6;
  e.Relation(1, v);
  FansVerdict(e, v);
  int team = 2 * e.assists + 2 * e.goals + e.passes - 5;
  ClampInt(team, e.playtime < 45 ? -3 : -5, 5);
  e.Relation(2, team);
  if (e.m.rating < 80 && e.shots > 5 && e.goals == 0) {
    e.Relation(2, -2);
    e.Relation(3, -2);
    p.webheadline = e.News(Numbered("CNEWS_MATCHSHOTS", 1, 5));
  }
  if (e.fouls > e.tackles / 2) {
    e.Relation(6, -2);
    if (e.fouls > 5) p.webheadline = e.News(Numbered("CNEWS_MATCHFOULS", 1, 5));
  }
  if (e.reds >= 1) {
    e.Relation(6, -10);
    e.Relation(1, -10);
    e.Relation(2, -10);
    p.webheadline = e.News(Numbered("CNEWS_MATCHREDCARD", 1, 5));
  } else if (e.yellows >= 1) {
    e.Relation(6, -5);
    e.Relation(1, -3);
    e.Relation(2, -1);
  }
}

// The first cap, or the first match for a club, makes the web.
void DebutNews(TMatchEnd& e) {
  TProfile& p = e.p;
  const bool international = e.statlevel == 4;
  const float apps = international ? p.GetStat(kCareerAppearances, 4, 0, 0)
                                   : p.GetStat(kCareerAppearances, 3, p.clubid, 0);
  if (apps != 1) return;
  const int r = e.m.rating;
  String key;
  if (international)
    key = e.m.motm     ? u"CNEWS_INTDEBUT_MOTM"
          : e.reds > 0 ? u"CNEWS_INTDEBUT_REDCARD"
          : r > 80     ? u"CNEWS_INTDEBUT_GOOD"
          : r >= 56    ? u"CNEWS_INTDEBUT_AVERAGE"
                       : u"CNEWS_INTDEBUT_POOR";
  else
    key = e.m.motm     ? Numbered("CNEWS_DEBUT_MOTM", 1, 4)
          : e.reds > 0 ? String(u"CNEWS_DEBUT_REDCARD")
          : r > 80     ? Numbered("CNEWS_DEBUT_GOOD", 1, 2)
          : r >= 56    ? Numbered("CNEWS_DEBUT_AVERAGE", 1, 2)
                       : Numbered("CNEWS_DEBUT_POOR", 1, 2);
  p.webheadline = e.News(key);
}

void Achievements(TMatchEnd& e) {
  TProfile& p = e.p;
  const bool international = e.statlevel == 4;
  const auto unlock = [&p](bool reached, int id) {
    if (reached) p.CheckAchievement(id);
  };
  if (!international) {
    const float clubgoals = p.GetStat(kCareerGoals, 3, 0, 0);
    unlock(e.goals > 0, 1);
    unlock(e.goals > 2, 2);
    unlock(clubgoals > 49, 3);
    unlock(clubgoals > 99, 4);
  }
  for (const TStat& s : e.m.list) {
    if (s.stype != kStatGoal) continue;
    unlock(s.distance > TPitch::MetresToPixels(20), 92);
    unlock(s.distance > TPitch::MetresToPixels(30), 93);
  }
  unlock(e.conceded == 0, 5);
  unlock(e.assists > 0, 6);
  unlock(e.assists > 2, 7);
  unlock(e.tackles > 4, 8);
  unlock(e.tackles > 9, 9);
  unlock(e.tackles > 14, 10);
  unlock(e.passes > 9, 11);
  unlock(e.passes > 19, 12);
  unlock(e.passes > 29, 13);
  unlock(e.Won() && e.statlevel == 0, 18);
  unlock(e.Won() && e.statlevel == 1, 19);
  unlock(e.Won() && e.statlevel == 2, 20);
  unlock(e.Won() && e.statlevel == 4, 21);
  unlock(e.scored - e.conceded >= 5, 22);
  const TFixture& f = *e.result.fixture;
  const int winner = f.GetWinningTeamId();
  const int mine = f.level == 1 ? p.nationid : p.clubid;
  WriteLog(u"WinningTeam:" + IntToString(winner));
  WriteLog(u"MyTeam:" + IntToString(mine));
  const std::shared_ptr<TCompetition> comp = TCompetition::SelectById(f.compid);
  // The first leg of a two-legged final wins nothing yet.
  if (winner == mine && comp && comp->IsCupFinal() && f.matchtype != 4) {
    WriteLog(u"CupFinal");
    unlock(comp->locale == 0, 23);
    unlock(comp->locale == 1 && f.level == 0, 24);
    unlock(comp->locale == 1 && f.level == 1, 25);
    unlock(comp->locale == 2, 25);
    unlock(comp->locale == 2, 86);
  }
  if (international) {
    const float caps = p.GetStat(kCareerAppearances, 4, 0, 0);
    const float intgoals = p.GetStat(kCareerGoals, 4, 0, 0);
    unlock(true, 29);
    unlock(caps > 49, 30);
    unlock(caps > 99, 31);
    unlock(e.goals > 0, 32);
    unlock(e.goals > 2, 33);
    unlock(intgoals > 49, 34);
    unlock(intgoals > 99, 35);
    unlock(p.GetAverageForm(4, 0, 0) >= 10, 85);
  } else {
    const float apps = p.GetStat(kCareerAppearances, 3, p.clubid, 0);
    unlock(apps > 99, 87);
    unlock(apps > 199, 88);
    unlock(p.GetAverageForm(3, 0, 0) >= 10, 85);
  }
}

// The manager's verdict, his remark on what stood out, and the mood around the club.
void BossReport(TMatchEnd& e) {
  TProfile& p = e.p;
  const int r = e.m.rating;
  if (e.reds == 0 && !p.injury) {
    const char* key = e.m.motm ? "CREPORT_BOSSMOTM"
                      : r >= 86 ? "CREPORT_BOSSGOOD"
                      : r >= 66 ? "CREPORT_BOSSOK"
                                : "CREPORT_BOSSPOOR";
    // Read on the report screen right after the match, and added to below: written out now.
    p.bossreport = p.DoNews(GetLocalisedText(Numbered(key, 1, 5)), e.own.get(), e.opp.get(), 0, 0);
  } else {
    const String kind = e.reds == 0 ? u"CREPORT_BOSSINJURY" : u"CREPORT_BOSSREDCARD";
    p.bossreport = GetLocalisedText(kind + (r >= 86 ? u"GOOD" : r >= 66 ? u"OK" : u"BAD"));
  }
  const char16_t* remark = e.m.CountStat(kStatHeader) >= 7 ? u"CREPORT_GOODHEADING"
                           : e.tackles >= 10               ? u"CREPORT_GOODTACKLING"
                           : e.passes >= 15                ? u"CREPORT_GOODPASSING"
                                                           : nullptr;
  if (remark) p.bossreport += u" " + GetLocalisedText(String(remark) + (r < 66 ? u"HOWEVER" : u""));
  struct TImpression {
    int TProfile::*value;
    const char16_t* key;
  };
  static constexpr TImpression kScan[] = {
      {&TProfile::temp_positioning, u"CREPORT_GOODPOSITIONING"},
      {&TProfile::temp_shortpassing, u"CREPORT_GOODSHORTPASSING"},
      {&TProfile::temp_longpassing, u"CREPORT_GOODLONGPASSING"},
      {&TProfile::temp_aggression, u"CREPORT_GOODAGGRESSION"},
      {&TProfile::temp_longshots, u"CREPORT_GOODLONGSHOTS"},
      {&TProfile::temp_finishing, u"CREPORT_GOODFINISHING"},
      {&TProfile::temp_crossing, u"CREPORT_GOODCROSSING"},
      {&TProfile::temp_freekicks, u"CREPORT_GOODFREEKICKS"},
      {&TProfile::temp_corners, u"CREPORT_GOODCORNERS"},
      {&TProfile::temp_penalties, u"CREPORT_GOODPENALTIES"},
  };
  const TImpression* best = nullptr;
  for (const TImpression& i : kScan)
    if (p.*(i.value) > 0 && (!best || p.*(i.value) > p.*(best->value))) best = &i;
  if (best && p.*(best->value) > 5) p.bossreport += u" " + GetLocalisedText(String(best->key));
  if (e.Derby()) {
    const char* key = nullptr;
    if (e.Won()) key = p.coachrep_fans < 1 ? "CREPORT_RIVALSWEWONBAD" : "CREPORT_RIVALSWEWONGOOD";
    if (e.Lost()) key = p.coachrep_fans < 1 ? "CREPORT_RIVALSWELOSTBAD" : "CREPORT_RIVALSWELOSTGOOD";
    if (key) p.bossreport += u" " + GetLocalisedText(Numbered(key, 1, 2));
  } else if (p.coachrep_fans < -1 && RandomInt(1, 3) == 1 && e.goals == 0) {
    p.bossreport += u" " + GetLocalisedText(Numbered("CREPORT_FANSLOW", 1, 2));
  } else if (p.coachrep_team < -1 && RandomInt(1, 3) == 1) {
    p.bossreport += u" " + GetLocalisedText(Numbered("CREPORT_TEAMLOW", 1, 2));
  }
}

// A player on something may be tested; failing costs him a long ban and most of his friends.
void DopingTest(TMatchEnd& e) {
  TProfile& p = e.p;
  if (p.drugs <= 0 || p.physioreport.empty() || RandomInt(1, 50) != 1) return;
  p.drugs = 99;
  p.physioreport = GetLocalisedText(u"CREPORT_PHYSIODRUGSTESTBAD");
  p.coachrep_boss -= 50;
  p.coachrep_team -= 30;
  p.coachrep_fans -= 30;
  p.coachrep_sponsors -= 50;
  const TBookingKind& k = KindOfMatch(e);
  int& ban = p.*(k.ban);
  ban += 5;
  p.bossreport = GetLocalisedText(u"CREPORT_BOSSDRUGSTESTBAD");
  String text = GetLocalisedText(u"CREPORT_COACHBAN2");
  String kind = GetLocalisedText(k.matchtype);
  ReplaceAll(kind, u"$num", IntToString(ban - 1));
  ReplaceAll(text, u"$matchtype", kind);
  p.coachreport = text;
  p.webheadline = p.KeepNews(u"CNEWS_DRUGTESTFAIL", e.own.get(), nullptr, 0, ban - 1);
}

}  // namespace

void ApplyMatchResult(TMatchResult& result) {
  if (!result.fixture || !currentprofile) return;
  TProfile& p = *currentprofile;
  const TFixture& f = *result.fixture;
  std::shared_ptr<TBase_Team> home, away;
  if (f.level == 0) {
    home = TClub::SelectById(f.GetHomeTeamId());
    away = TClub::SelectById(f.GetAwayTeamId());
  } else if (f.level == 1) {
    home = TNation::SelectById(f.GetHomeTeamId());
    away = TNation::SelectById(f.GetAwayTeamId());
  }
  const std::shared_ptr<TCompetition> comp = TCompetition::SelectById(f.compid);
  const std::shared_ptr<TPlayer> me = result.user;
  if (me && me->matchstats) {
    WriteLog(u"Player Found: " + me->name);
    const bool awayside = result.away && me->teamid == result.away->id;
    TMatchEnd e{p,
                *me,
                *me->matchstats,
                awayside ? away : home,
                awayside ? home : away,
                awayside ? result.away : result.home,
                awayside ? result.home : result.away,
                result};
    e.scored = awayside ? f.score2 : f.score1;
    e.conceded = awayside ? f.score1 : f.score2;
    e.complevel = comp ? comp->level : f.level;
    e.statlevel = StatisticsLevel(comp.get(), f.level);
    TStats_Match& m = e.m;
    if (options.difficulty == 1) ++careerglobals.easymatches;
    if (options.difficulty == 3) ++careerglobals.hardmatches;
    // Nobody is named man of the match in a side that was outclassed and did not win.
    const int ownrating = e.ownside ? e.ownside->rating : 0;
    const int opprating = e.oppside ? e.oppside->rating : 0;
    if (m.rating < 80 || (ownrating < opprating - 15 && e.scored == e.conceded) ||
        (ownrating < opprating - 5 && e.Lost()))
      m.motm = 0;
    if (m.rating > 80 && e.Won()) p.interviewchance = 1;
    if (m.distance > 0) p.WearBoots();
    const auto head = [](const std::shared_ptr<TTeam>& t) {
      return t ? ToUpper(t->name).substr(0, 9) : String();
    };
    p.newsheadline = head(result.home) + u" " + IntToString(f.score1) + u" - " +
                     IntToString(f.score2) + u" " + head(result.away);
    p.newsrating = m.rating;
    p.newsmotm = m.motm;
    CoachOnCards(e);
    if (!Record(e)) return;
    e.playtime = m.GetPlayTime(result.minutes);
    e.assists = m.CountStat(kStatAssist);
    e.passes = m.CountStat(kStatPass);
    e.shots = m.CountStat(kStatShot);
    e.goals = m.CountStat(kStatGoal);
    e.fouls = m.CountStat(kStatFoul);
    e.tackles = m.CountStat(kStatSlide) + m.CountStat(kStatBlock);
    e.yellows = m.CountStat(kStatYellow);
    e.reds = m.CountStat(kStatRed);
    Reactions(e);
    DebutNews(e);
    Achievements(e);
    BossReport(e);
    DopingTest(e);
  }
  p.ShowRatingChanges();
  p.UpdateMyRatings();
}

}  // namespace kv
