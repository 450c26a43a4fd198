// Quick results: how a fixture the user does not play is decided, how a result goes into the
// group table, and the replay of a drawn tie.
#include <algorithm>
#include <cstdlib>

#include "core/Log.h"
#include "core/Random.h"
#include "world/Calendar.h"
#include "world/Competition.h"

namespace kv {

namespace {

// Goal counts 0..10: four equally likely low scores, then fast-falling odds of a big one.
constexpr int kGoalWeights[11] = {1536, 1536, 1536, 1536, 256, 32, 8, 4, 2, 1, 1};
constexpr int kGoalWeightSum = 6448;

// Extra time: up to two more goals a side.
void AddExtraTime(TFixture& f) {
  f.score1 += RandomInt(0, 2);
  f.score2 += RandomInt(0, 2);
  f.resulttype = 2;
}

void AddPenalties(TFixture& f) {
  f.penscore1 = RandomInt(2, 7);
  f.penscore2 = RandomInt(2, 7);
  f.resulttype = 3;
  if (f.penscore1 == f.penscore2) {
    if (RandomInt(1, 2) == 1)
      ++f.penscore1;
    else
      ++f.penscore2;
  }
}

// One side's row: the counts of a match with goals for and against.
void AddResult(TTableData& row, int goalsfor, int goalsagainst, int pensfor, int pensagainst) {
  ++row.played;
  row.goalsf += goalsfor;
  row.goalsa += goalsagainst;
  if (goalsfor > goalsagainst || pensfor > pensagainst) {
    ++row.won;
    row.points += 3;
  } else if (goalsfor == goalsagainst) {
    ++row.drawn;
    row.points += 1;
  } else {
    ++row.lost;
  }
}

}  // namespace

int TFixture::GoalsForDraw(int r) {
  for (int k = 0; k <= 10; ++k) {
    if (kGoalWeights[k] > r) return k;
    r -= kGoalWeights[k];
  }
  return 0;
}

int TFixture::GetRandomGoal() { return GoalsForDraw(RandomInt(1, kGoalWeightSum)); }

int TFixture::PlayFixture() {
  result = 1;
  auto comp = TCompetition::SelectById(compid);
  auto pool = comp ? comp->GetTeamPool(groupno) : nullptr;
  if (!pool) {
    if (comp) comp->lfixturelist->RemoveObject(this);
    return 0;
  }
  auto home = pool->GetItemById(hometeam);
  auto away = pool->GetItemById(awayteam);
  if (!home || !away) {
    // A bye: the side that is there goes through without a random score.
    if (!home) {
      home = std::make_shared<TTableData>();
      score1 = 0;
      score2 = 1;
    }
    if (!away) {
      away = std::make_shared<TTableData>();
      score1 = 1;
      score2 = 0;
    }
  } else {
    int a = GetRandomGoal();
    int b = GetRandomGoal();
    const int hs = home->teamstrength;
    const int as = away->teamstrength;
    // Close sides never part by more than four goals.
    if (std::abs(hs - as) < 20) {
      a = std::min(a, b + 4);
      b = std::min(b, a + 4);
    }
    int upset = RandomInt(1, 5) == 1 ? 1 : 0;
    if (std::abs(a - b) > 2) upset = 0;
    const int hi = std::max(a, b);
    const int lo = std::min(a, b);
    const bool homefavoured = hs >= as;
    const bool homegetshi = homefavoured != (upset == 1);
    score1 = homegetshi ? hi : lo;
    score2 = homegetshi ? lo : hi;
  }

  int replay = 0;
  switch (matchtype) {
    case 2:
      resulttype = 1;
      if (score1 == score2) {
        CreateReplayFixture();
        replay = 1;
      }
      break;
    case 3:
      resulttype = 1;
      if (score1 == score2) {
        AddExtraTime(*this);
        if (score1 == score2) AddPenalties(*this);
      }
      break;
    case 5: {
      resulttype = 5;
      int fl1 = 0, fl2 = 0;
      GetFirstLegScore(fl1, fl2);
      if (score1 + fl2 == score2 + fl1) {
        if (score1 + 2 * fl2 != fl1 + 2 * score2) {
          resulttype = 4;
        } else {
          AddExtraTime(*this);
          if (score1 + fl2 == score2 + fl1) AddPenalties(*this);
        }
      }
      break;
    }
    default:
      resulttype = 1;
      break;
  }
  UpdatePoints(home, away);
  return replay;
}

void TFixture::UpdatePoints(std::shared_ptr<TTableData> home, std::shared_ptr<TTableData> away) {
  if (!home || !away) {
    home = GetHomeRow();
    away = GetAwayRow();
  }
  if (home) AddResult(*home, score1, score2, penscore1, penscore2);
  if (away) AddResult(*away, score2, score1, penscore2, penscore1);
}

void TFixture::CreateReplayFixture() {
  auto comp = TCompetition::SelectById(compid);
  if (!comp) return;
  TMyDate date;
  date.sdate = sdate + 1;
  while (comp->CheckFixtureClash(date)) ++date.sdate;
  auto replay = CreateFixture(date.sdate, 3, 2, groupno, 0, awayteam, hometeam, level, compid);
  WriteLog(u"CreateReplayFixture: " + comp->labelname);
  comp->lfixturelist->AddLast(replay);
}

}  // namespace kv
