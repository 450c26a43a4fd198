// The texts a fixture shows: in a competition's fixture list, in a league's rounds and in a
// team's own fixture list.
#include "core/Text.h"
#include "ui/Locale.h"
#include "ui/Settings.h"
#include "world/Calendar.h"
#include "world/Competition.h"

namespace kv {

namespace {

String Localised(const char* key) { return GetLocalisedText(key); }

int YearOf(int sdate) {
  TMyDate d;
  d.sdate = sdate;
  return d.GetYear();
}

// The sides by table id: the row's name when the row exists; emptyifmissing gives "" when the
// pool exists but the row does not (a bye in a league's round list).
String SideName(const TFixture& f, int tableid, bool emptyifmissing) {
  // The number shown drops the sign, so table id -3 reads as team 3, while the row lookup below
  // still uses the signed id.
  String text = Localised("Team") + u" " + IntToString(tableid < 0 ? -tableid : tableid);
  auto comp = TCompetition::SelectById(f.compid);
  auto pool = comp ? comp->GetTeamPool(f.groupno) : nullptr;
  if (!pool) return text;
  auto row = pool->GetItemById(tableid);
  if (row) return row->teamname;
  return emptyifmissing ? String() : text;
}

// Did the home side win by the away-goals rule of the score text?
bool HomeWonOnAwayGoals(const TFixture& f) {
  int fl1 = 0, fl2 = 0;
  f.GetFirstLegScore(fl1, fl2);
  // The sides swap grounds between legs, so fl2 and score2 are the goals scored away, and doubling
  // them gives those goals extra weight. After a first leg of 1-2 and a second of 0-1 both sides
  // total 2, but 0 + 2 * 2 = 4 beats 1 + 2 * 1 = 3, so the home side wins. The answer has meaning
  // only when the totals are level.
  return f.score1 + 2 * fl2 > fl1 + 2 * f.score2;
}

// "(aggregate) score (aggregate)" for a second leg, the plain score text otherwise.
String LegScoreText(const TFixture& f) {
  if (f.leg != 2) return f.GetScoreText();
  int fl1 = 0, fl2 = 0;
  f.GetFirstLegScore(fl1, fl2);
  // Each total crosses over to the other side of the first leg: 0-1 followed by 2-1 gives "(3) 2 -
  // 1 (1)".
  return u"(" + IntToString(f.score1 + fl2) + u") " + f.GetScoreText() + u" (" +
         IntToString(f.score2 + fl1) + u")";
}

String UnplayedNote(const TFixture& f) {
  if (f.matchtype == 3 && f.round == 2) return Localised("Replay");
  if (f.leg > 0) return Localised("Leg") + u" " + IntToString(f.leg);
  return String();
}

}  // namespace

// The marker goes to the left of the score when homewon is set and to the right otherwise. Result
// types without a marker, such as 1 and 5, return the bare score.
String TFixture::GetScoreText() const {
  const String s = IntToString(score1) + u" - " + IntToString(score2);
  String marker;
  bool homewon = false;
  switch (resulttype) {
    case 2:
      marker = Localised("sla_extratime");
      homewon = score1 > score2;
      break;
    case 3:
      marker = Localised("sla_penalty");
      // AddPenalties leaves the goals level, so the winner can be read only from the penalty
      // counts.
      homewon = penscore1 > penscore2;
      break;
    case 4:
      marker = Localised("sla_awaygoals");
      homewon = HomeWonOnAwayGoals(*this);
      break;
    default:
      return s;
  }
  return homewon ? marker + s : s + marker;
}

String TFixture::GetStringHomeTeam() const { return SideName(*this, hometeam, false); }

String TFixture::GetStringAwayTeam() const { return SideName(*this, awayteam, false); }

std::vector<String> TFixture::GetStringArray(int showgroup) const {
  TMyDate date;
  date.sdate = sdate;
  String note;
  // The first matching case wins: a played second leg shows its aggregate, while an unplayed one
  // falls through to its leg number.
  if (leg == 2 && result != 0) {
    int fl1 = 0, fl2 = 0;
    GetFirstLegScore(fl1, fl2);
    note = Localised("tla_Aggregate") + u" " + IntToString(score1 + fl2) + u"-" +
           IntToString(score2 + fl1);
  } else if (matchtype == 3 && round == 2) {
    note = Localised("Replay");
  } else if (leg > 0) {
    note = Localised("Leg") + u" " + IntToString(leg);
  } else if (groupno > 0 && showgroup) {
    note = Localised("Group") + u" " + IntToString(groupno);
  }
  return {date.GetString(u"YY-WW-DDD"), GetStringHomeTeam(),
          result == 0 ? Localised("sla_versus") : GetScoreText(), GetStringAwayTeam(), note};
}

std::vector<String> TFixture::GetStringArrayForLeague() const {
  std::vector<String> out(3);
  out[0] = SideName(*this, hometeam, true);
  out[2] = SideName(*this, awayteam, true);
  // This test must come before the bye test, so an unplayed fixture with an empty side still reads
  // as versus.
  if (result == 0)
    out[1] = Localised("sla_versus");
  else if (out[0].empty() || out[2].empty())
    out[1] = Localised("fixture_Bye");
  else
    out[1] = LegScoreText(*this);
  return out;
}

std::vector<String> TFixture::GetStringArrayForTeamId(int teamid) const {
  const int thisyear = YearOf(CurrentDay());
  const int year = YearOf(sdate);
  // A fixture more than one year ahead gives an empty vector, not six empty fields, so check the
  // size before indexing.
  if (year > thisyear + 1) return {};
  TMyDate date;
  date.sdate = sdate;
  std::vector<String> out(6);
  out[0] = date.GetString(year == thisyear ? u"W" : u"YY");
  if (settings.debuglevel == 2) out[0] += u" d" + IntToString(date.GetDay());

  auto comp = TCompetition::SelectById(compid);
  if (comp) out[1] = comp->tla;

  auto home = GetHomeRow();
  auto away = GetAwayRow();
  // The dash also works as a flag: it stays when no row of another team is found, and the played
  // branch below reads it as a bye.
  out[2] = u"-";
  auto opponent = [&out](const std::shared_ptr<TTableData>& row) {
    out[2] = row->teamname;
    if (settings.debuglevel == 2) out[2] += u" :" + IntToString(row->id);
  };
  if (home && home->teamid != teamid) opponent(home);
  if (away && away->teamid != teamid) opponent(away);
  // A cup round whose draw is not made yet shows no opponent.
  if (comp && comp->comptype == 1 && comp->AllFixturesPopulated() == 0) out[2].clear();

  const bool athome = home && home->teamid == teamid;
  if (result != 0)
    out[3] = out[2] == u"-" ? Localised("fixture_Bye") : LegScoreText(*this);
  else
    out[3] = UnplayedNote(*this);
  out[4] = Localised(athome ? "sla_Home" : "sla_Away");

  if (result != 0) {
    const int mine = athome ? score1 : score2;
    const int theirs = athome ? score2 : score1;
    bool won = false;
    bool drawn = false;
    switch (resulttype) {
      case 2:
        won = mine > theirs;
        break;
      case 3:
        won = athome ? penscore1 > penscore2 : penscore2 > penscore1;
        break;
      case 4:
        // Equality turns the home side's outcome into this team's: if the home side lost (false)
        // and the team was away (false), the two match and the team won.
        won = HomeWonOnAwayGoals(*this) == athome;
        break;
      default:
        won = mine > theirs;
        drawn = mine == theirs;
        break;
    }
    out[5] = Localised(won ? "sla_Won" : (drawn ? "sla_Drawn" : "sla_Lost"));
  }
  return out;
}

}  // namespace kv
