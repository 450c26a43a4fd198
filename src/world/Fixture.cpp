// Fixtures: the record, its save row, and who its sides are and who won.
#include "core/Text.h"
#include "world/Competition.h"
#include "world/WorldTable.h"

namespace kv {

// hometeam and awayteam are ids within the group's team pool, not team ids; GetHomeTeamId and
// GetAwayTeamId translate them. The result and scores keep their defaults.
std::shared_ptr<TFixture> TFixture::CreateFixture(int sdate, int matchtype, int round,
                                                  int groupno, int leg, int hometeam,
                                                  int awayteam, int level, int compid) {
  auto f = std::make_shared<TFixture>();
  f->sdate = sdate;
  f->matchtype = matchtype;
  f->round = round;
  f->groupno = groupno;
  f->leg = leg;
  f->hometeam = hometeam;
  f->awayteam = awayteam;
  f->level = level;
  f->compid = compid;
  return f;
}

// The field order is the save format and has to match WriteData.
std::shared_ptr<TFixture> TFixture::CreateFromString(String row) {
  auto f = std::make_shared<TFixture>();
  for (int* field : {&f->sdate, &f->matchtype, &f->round, &f->groupno, &f->leg, &f->hometeam,
                     &f->awayteam, &f->result, &f->resulttype, &f->score1, &f->score2,
                     &f->penscore1, &f->penscore2, &f->level, &f->compid})
    *field = PopFieldInt(row, u"\t");
  return f;
}

void TFixture::WriteData(TLineStream& stream) const {
  TRowWriter w;
  for (int v : {sdate, matchtype, round, groupno, leg, hometeam, awayteam, result, resulttype,
                score1, score2, penscore1, penscore2, level, compid})
    w.Int(v);
  stream.WriteLine(w.Line(true));
}

// Goes from compid to the competition, from groupno to its pool and from hometeam to the row. A
// miss at any step gives null, which GetHomeTeamId turns into 0.
std::shared_ptr<TTableData> TFixture::GetHomeRow() const {
  auto comp = TCompetition::SelectById(compid);
  auto pool = comp ? comp->GetTeamPool(groupno) : nullptr;
  return pool ? pool->GetItemById(hometeam) : nullptr;
}

std::shared_ptr<TTableData> TFixture::GetAwayRow() const {
  auto comp = TCompetition::SelectById(compid);
  auto pool = comp ? comp->GetTeamPool(groupno) : nullptr;
  return pool ? pool->GetItemById(awayteam) : nullptr;
}

int TFixture::GetHomeTeamId() const {
  auto row = GetHomeRow();
  return row ? row->teamid : 0;
}

int TFixture::GetAwayTeamId() const {
  auto row = GetAwayRow();
  return row ? row->teamid : 0;
}

// Leaves fl1 and fl2 untouched unless this is a second leg whose first leg is found, so callers
// set them beforehand. The first leg is the one with the sides swapped, so fl1 belongs to this
// match's away side.
void TFixture::GetFirstLegScore(int& fl1, int& fl2) const {
  if (leg != 2) return;
  auto comp = TCompetition::SelectById(compid);
  if (!comp) return;
  std::shared_ptr<TFixture> first;
  for (const auto& f : *comp->lfixturelist)
    if (f->round == round && f->leg == 1 && f->hometeam == awayteam && f->awayteam == hometeam)
      first = f;
  if (first) {
    fl1 = first->score1;
    fl2 = first->score2;
  }
}

// Returns a pool id, not a team id; 0 means a draw or an unknown matchtype.
int TFixture::GetWinningTeamTableId() const {
  switch (matchtype) {
    case 1:
    case 2:
    case 4:
      if (score1 > score2) return hometeam;
      if (score2 > score1) return awayteam;
      return 0;
    case 3:
      // A single knockout match has to send someone through, so this case does not return 0.
      if (score1 > score2 || (score1 == score2 && penscore1 > penscore2)) return hometeam;
      return awayteam;
    case 5: {
      // A shoot-out settles the tie before any goals are added up.
      if (penscore1 != penscore2) return penscore1 > penscore2 ? hometeam : awayteam;
      int fl1 = 0, fl2 = 0;
      GetFirstLegScore(fl1, fl2);
      // The scores are crossed because the sides swapped grounds. After a first leg of 2-1, a 1-0
      // win here gives 1 + 1 = 2 against 0 + 2 = 2, so the aggregate is level.
      const int agghome = score1 + fl2;
      const int aggaway = score2 + fl1;
      if (agghome != aggaway) return agghome > aggaway ? hometeam : awayteam;
      // On a level aggregate away goals count double. In that example it is 1 + 2 * 1 = 3 against
      // 2 + 2 * 0 = 2, and the home side goes through. If this is level too, the home side wins.
      return score1 + 2 * fl2 >= fl1 + 2 * score2 ? hometeam : awayteam;
    }
    default:
      return 0;
  }
}

// Derived from the winner, so a draw has no loser either.
int TFixture::GetLosingTeamTableId() const {
  const int w = GetWinningTeamTableId();
  if (w == 0) return 0;
  if (w == hometeam) return awayteam;
  if (w == awayteam) return hometeam;
  return 0;
}

int TFixture::GetWinningTeamId() const {
  const int w = GetWinningTeamTableId();
  // A draw has to leave here, or the line below would name the away team as winner.
  if (w == 0) return 0;
  return w == hometeam ? GetHomeTeamId() : GetAwayTeamId();
}

int TFixture::GetLosingTeamId() const {
  const int l = GetLosingTeamTableId();
  if (l == 0) return 0;
  return l == hometeam ? GetHomeTeamId() : GetAwayTeamId();
}

}  // namespace kv
