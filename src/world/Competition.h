// Competitions and what a season puts into them: group tables (team pools and their rows),
// fixtures and the promotion places that link competitions. These are the records the rest of
// the world reads; loading, season set-up, fixture generation and quick results build on them.
#pragma once
#include <memory>
#include <vector>

#include "core/ObjectList.h"
#include "core/String.h"

namespace kv {

// The key of TFixture::Compare; 17 sorts by date (the only order the game uses).
extern int fixturesortmode;

// One match of a competition. Sides are table ids within pool `groupno`.
struct TFixture : TObject {
  int sdate = 0;       // day of the game calendar
  int matchtype = 0;   // 0 plain, 1 league, 2 replayed after a draw, 3 extra time and penalties,
                       // 4 first leg, 5 second leg
  int round = 0;
  int groupno = 0;     // pool number, from 1
  int leg = 0;         // 0 single match, 1 first leg, 2 second leg
  int hometeam = 0;
  int awayteam = 0;
  int result = 0;      // 0 not played, -1 played in the match engine, 1 done
  int resulttype = 0;  // 1 normal time, 2 extra time, 3 penalties, 4 away goals, 5 aggregate
  int score1 = 0, score2 = 0;
  int penscore1 = 0, penscore2 = 0;
  int level = 0;       // 0 clubs, 1 national teams
  int compid = 0;

  // Mode 17: date, national teams first, round, played first, then creation order.
  int Compare(const TFixture& other) const;
};
using FixtureList = ObjectList<TFixture>;

// One row of a group table.
struct TTableData : TObject {
  TTableData();
  int id = 0;  // table id within the pool, from 1
  int teamid = 0;
  String teamname;
  int teamstrength = 0;
  int played = 0, won = 0, drawn = 0, lost = 0;
  int goalsf = 0, goalsa = 0;
  int points = 0;
  int randno = 0;
  float longlat = 0;
};

struct TTeamPool : TObject {
  std::shared_ptr<ObjectList<TTableData>> list = std::make_shared<ObjectList<TTableData>>();
};

struct TPromotionPlace : TObject {
  int parentid = 0;
  int place = 0;  // 1..99 a table position, 100..108 a special selection
  int promotiontoid = 0;
};

struct TCompetition : TObject {
  int id = 0;
  String name;
  String tla;
  String labelname;
  int locale = 0;     // 0 national, 1 continental, 2 world
  int level = 0;      // 0 clubs, 1 national teams
  int based = 0;      // nation (locale 0) or continent (locale 1)
  int comptype = 0;   // 0 league, 1 knockout round, 2 best placed, 3 pool, 4 league
                      // continuation, 5 regional sort
  int startyear = 0;
  int startweek = 0;
  int duration = 0;
  int recurring = 0;
  int primarymatchday = 0;
  int secondarymatchday = 0;
  int groups = 0;
  int rounds = 0;
  int legs = 0;
  int townregion = 0;
  int compstatus = 0;
  int priority = 0;
  int minstrength = 0;
  int maxstrength = 0;
  std::shared_ptr<FixtureList> lfixturelist = std::make_shared<FixtureList>();
  std::shared_ptr<ObjectList<TPromotionPlace>> lpromotionplaces =
      std::make_shared<ObjectList<TPromotionPlace>>();
  std::shared_ptr<ObjectList<TPromotionPlace>> lplacesthatpromotetome =
      std::make_shared<ObjectList<TPromotionPlace>>();
  std::vector<std::shared_ptr<TTeamPool>> teampool;
  int tempNoofTeams = 0;

  static std::shared_ptr<ObjectList<TCompetition>> list;

  // A new competition, appended to the list.
  static std::shared_ptr<TCompetition> New();
  static std::shared_ptr<TCompetition> SelectById(int id);
};

inline auto& competitionlist = TCompetition::list;

// Empties the competition list (tests).
void ResetCompetitions();

}  // namespace kv
