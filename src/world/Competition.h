// Competitions and what a season puts into them: group tables (team pools and their rows),
// fixtures and the promotion places that link competitions. The readers and writers work on
// TLineStream, so the master tables and the career save share them.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/IdIndex.h"
#include "core/ObjectList.h"
#include "core/String.h"
#include "world/LineStream.h"

namespace kv {

struct TCompetition;
struct TTableData;
struct TTeamPool;
struct TMyDate;
struct TClub;
struct TTable;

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

  static std::shared_ptr<TFixture> CreateFixture(int sdate, int matchtype, int round, int groupno,
                                                 int leg, int hometeam, int awayteam, int level,
                                                 int compid);
  // The 15 fields in order, as WriteData writes them.
  static std::shared_ptr<TFixture> CreateFromString(String row);
  void WriteData(TLineStream& stream) const;

  // The pool row of each side; null when the competition, the pool or the row is missing.
  std::shared_ptr<TTableData> GetHomeRow() const;
  std::shared_ptr<TTableData> GetAwayRow() const;
  // Club or nation id of each side; 0 when unknown.
  int GetHomeTeamId() const;
  int GetAwayTeamId() const;
  // The first leg's score of this second leg (home side of the first leg first); the references
  // are left alone for other fixtures.
  void GetFirstLegScore(int& fl1, int& fl2) const;
  int GetWinningTeamTableId() const;
  int GetLosingTeamTableId() const;
  int GetWinningTeamId() const;
  int GetLosingTeamId() const;

  // The quick result of a match the user does not play; 1 when it created a replay.
  int PlayFixture();
  // Adds the result to two rows; with a null either side, both are looked up in the pool.
  void UpdatePoints(std::shared_ptr<TTableData> home, std::shared_ptr<TTableData> away);
  void CreateReplayFixture();
  // A goal count 0..10, weighted (see GoalsForDraw).
  static int GetRandomGoal();
  // The goal count a draw r of 1..6448 stands for.
  static int GoalsForDraw(int r);

  // The score with its extra-time, penalty or away-goals marker on the winner's side.
  String GetScoreText() const;
  String GetStringHomeTeam() const;
  String GetStringAwayTeam() const;
  std::vector<String> GetStringArray(int showgroup) const;
  std::vector<String> GetStringArrayForLeague() const;
  // The row of a team's fixture list; empty beyond next year.
  std::vector<String> GetStringArrayForTeamId(int teamid) const;
};
using FixtureList = ObjectList<TFixture>;
// Whether the fixtures at positions from..to-1 follow each other in the order of the current
// fixture sort mode.
bool FixturesInOrder(const FixtureList& fixtures, size_t from, size_t to);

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

  // By tablesortmode; ties end with creation order.
  int Compare(const TTableData& other) const;

  static std::shared_ptr<TTableData> Create(int id, int teamid, const String& teamname,
                                            int teamstrength);
  // The 11 saved columns in order.
  static std::shared_ptr<TTableData> LoadTableData(String row);
  void WriteData(TLineStream& stream) const;
  // The league table's texts: 5 when shortform is set, else 10.
  std::vector<String> GetStringArray(int position, int shortform) const;
};
using TableList = ObjectList<TTableData>;

// A group of a competition: its table rows.
struct TTeamPool : TObject {
  std::shared_ptr<TableList> list = std::make_shared<TableList>();

  // Rows up to "//" or the end of the stream.
  void LoadData(TLineStream& stream);
  void WriteData(TLineStream& stream) const;
  void AddItem(int teamid, const String& teamname, int teamstrength);
  // The same row object, renumbered for this pool (it may stay in another pool as well).
  void AddItemLeagueContinuation(const std::shared_ptr<TTableData>& row);
  void AddTableDataItem(const std::shared_ptr<TTableData>& row);
  void Clear();
  // Logs "Could not find id:" when there is none: callers treat that as a bye.
  std::shared_ptr<TTableData> GetItemById(int id) const;
  std::shared_ptr<TTableData> GetItemByTeamId(int teamid) const;
  int GetTeamPosition(int teamid);
  String GetStringTeamPosition(int teamid);
  int ShuffleIds();
  void SortTableBy(int mode);
};

// A pool's rows ranked (by the table sort mode 4, or 16 for a knockout's groups) in a copy:
// ranking a table to show or paint it never reorders the pool the world keeps and saves.
TableList RankedRows(const TTeamPool& pool, int mode);

struct TPromotionPlace : TObject, std::enable_shared_from_this<TPromotionPlace> {
  int parentid = 0;
  int place = 0;  // 1..99 a table position, 100..108 a special selection
  int promotiontoid = 0;

  int Compare(const TPromotionPlace& other) const;

  // A place from a table row, linked into its two competitions.
  static void CreatePromotionPlace(String row);
  static void NewPromotionPlace(int parentid, int place, int promotiontoid);
  // Reads the table (the master file when stream is null).
  static void LoadData(LineStream stream);
  static void WriteData(TLineStream& stream);
  static void SaveMaster(int ask, int mobile);
  // Links the place into the parent's and the target's lists; when either is missing the place
  // is linked nowhere.
  void AddToParentLists();
  String GetStringPlace() const;
};
using PromotionPlaceList = ObjectList<TPromotionPlace>;

// A stadium record; the table is readable and writable but the game does not use it.
struct TStadium : TObject {
  int id = 0;
  String name;
  int nation = 0;
  int capacity = 0;
  float longitude = 0;
  float latitude = 0;

  static std::shared_ptr<ObjectList<TStadium>> list;
  static void CreateStadium(String row);
  static void LoadData(LineStream stream);
  static void WriteData(TLineStream& stream);
  static std::shared_ptr<TStadium> SelectById(int id);
};
inline auto& stadiumlist = TStadium::list;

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
 private:
  // How many fixtures at the head of the list are played and dated no later than playedday_,
  // and the date of the next one, valid while the list keeps that order revision (see
  // PlayFixtures). Beside the list: every day asks every competition.
  std::shared_ptr<const FixtureList> playedlist_;
  uint64_t playedorder_ = 0;
  size_t playedcount_ = 0;
  int playedday_ = 0;
  int playednext_ = 0;
  bool playedsorted_ = false;  // and the list was in date order then

 public:
  std::shared_ptr<PromotionPlaceList> lpromotionplaces = std::make_shared<PromotionPlaceList>();
  std::shared_ptr<PromotionPlaceList> lplacesthatpromotetome =
      std::make_shared<PromotionPlaceList>();
  std::vector<std::shared_ptr<TTeamPool>> teampool;
  int tempNoofTeams = 0;

 private:
  // Held so that a new list can never take the indexed one's place unnoticed.
  mutable std::shared_ptr<const FixtureList> indexedlist_;
  mutable uint64_t indexedrevision_ = 0;
  mutable std::unordered_set<int> fixturedays_;
  // The competitions whose match days this one must avoid, in list order, and what they were
  // chosen by (see CheckFixtureClash).
  mutable uint64_t clashbuild_ = 0;
  mutable std::array<int, 6> clashkey_{};
  mutable std::vector<const TCompetition*> clashwith_;

  bool ClashesWith(const TCompetition& q, int continent) const;

 public:

  static std::shared_ptr<ObjectList<TCompetition>> list;

  // By competitionsortmode, then id, then creation order.
  int Compare(const TCompetition& other) const;

  // ---- Records and the table ----
  // A new competition, appended to the list.
  static std::shared_ptr<TCompetition> New();
  // Parses a row; with a stream also the season state after it.
  static void CreateCompetition(String row, const LineStream& stream);
  // masterrows: the stream holds master rows without season state (a table read from elsewhere
  // than the data folder).
  static int LoadData(LineStream stream, bool masterrows = false);
  // masteronly 0 adds each competition's season state (the career save).
  static void WriteData(TLineStream& stream, int masteronly);
  static void WriteDataMobile(TLineStream& stream, int masteronly);
  static void SaveMaster(int ask, int mobile);
  // Empties the lists and takes this competition out of the world.
  void Destroy();
  static std::shared_ptr<TCompetition> NewCompetition(int copyid);

  // ---- Lookups and sorting ----
  static std::shared_ptr<TCompetition> SelectById(int id);
  static std::shared_ptr<TCompetition> SelectByBasedAndName(int based, const String& name);
  static std::shared_ptr<TCompetition> SelectByTLA(const String& tla);
  static void SortListBy(int mode, int ascending);
  void SortFixtureList();
  void SortPromotionPlaces();
  static void SortPromotionPlacesAll();
  // Pool number n (from 1), or null.
  std::shared_ptr<TTeamPool> GetTeamPool(int groupno) const;

  // ---- The season ----
  int GetMyContinentId() const;
  int CountAllocatedContinentalClubsByNation(int nationid) const;
  std::shared_ptr<TClub> GetHighestClubNotInContinentalComp() const;
  // 1 when the competition may not play on that day.
  int CheckFixtureClash(const TMyDate& date) const;
  void CheckFixtureClashAfterClubCupRound() const {}
  // 1 when a fixture of this competition is dated that day. The days are indexed and the index
  // is built again whenever fixtures were added or removed, so clash checks over a large world
  // stay cheap.
  int HasFixtureOn(int day) const;
  int AllFixturesPopulated() const;

  // ---- Season set-up ----
  // Sets up every competition due this game year, then clears the continental places.
  static void SetUpCompetitionsAll();
  void SetUpCompetition();
  // Empties the pools, or creates max(groups, 1) of them.
  void CreateTeamPool();
  int PopulateTeamPool();
  // flag 1: complete unless part played; flag 0: complete when nothing is left to play.
  int IsComplete(int flag) const;
  // The host nation in that game year (0 when the competition has none).
  int GetBasedNationId(int year);
  // Maintenance (the editor's tools): cup rounds start at least six days after the rounds that
  // feed them; national division numbers counted again.
  static void VerifyCupDates();
  static void ResetCompStatusAll();

  // ---- Fixture generation ----
  // The next (home, away) pair of the selected pairing table, rotated by offset within 1..teams;
  // at a table's end the league table for teams starts again. 0 is a bye.
  static void GetHomeAndAwayTeam(int& home, int& away, int teams, int offset);
  void CreateFixtureListLeague();
  void CreateFixtureListKO();
  String GetStringTeamPosition(int teamid) const;

  // ---- Playing the season ----
  // Plays what is due today in every competition; 1 when a changed competition concerns the
  // user (national-team competitions always do; others as the installed hook says).
  static int PlayFixtures();
  // Ranks the groups and hands teams on through the promotion places.
  void DoPromotionPlaces();
  // Takes one team (its row in from's table) into this competition.
  void PromoteToMe(const std::shared_ptr<TTableData>& row, const TCompetition& from);
  std::shared_ptr<TMyDate> GetFixtureDate(int round) const;
  int GetNoofRounds() const;
  int GetPrevRound() const;
  int GetNextRound() const;
  int AllFixturesPlayed() const;
  int IsThisCurrentCupRound() const;
  int IsCupFinal() const;
  int IsTopDivision() const;
  // The row colours of PaintPromotionPlaces for a table of rowcount rows in table order:
  // white, promotion places blue, relegation places (beyond half the table) red, lighter when
  // the place leads out of the leagues.
  std::vector<String> GetPromotionPlaceColours(int rowcount) const;
  // The row colours of PaintPromotedClubs, pools in array order: all white unless this is a
  // national league (or continuation) whose fixtures are all played; then each pool is ranked
  // (in a copy: the pool keeps its order) and the clubs whose league is no longer this one are
  // blue in the upper half, else red.
  std::vector<String> GetPromotedClubColours() const;
  // Paint those colours on the rows of a table gadget that shows this competition's table in
  // table order; rows the gadget does not have are left alone.
  void PaintPromotionPlaces(TTable& table) const;
  void PaintPromotedClubs(TTable& table) const;

  // ---- Promotion place walks (each ends on a cycle of edited data) ----
  int CheckCupQualifyingCompetitions(int parentid) const;
  int GetNoofTeamsInRound() const;
  int GetNoofQualifiers() const;
  std::shared_ptr<TCompetition> GetCupPreviousRound();
  std::shared_ptr<TCompetition> GetCupNextRound();
  std::shared_ptr<TCompetition> GetCupFirstRound();
  std::shared_ptr<TCompetition> GetCupLastRound();

  // ---- Texts ----
  static String GetStringLocale(int locale);
  static String GetStringLevel(int level);
  static String GetStringBased(int locale, int based);
  static String GetStringCompType(int comptype);
  static String GetStringRegion(int townregion);
  // The 17 texts of the editor's competition list.
  std::vector<String> GetStringArray() const;

  // ---- Administration ----
  int ChangeId(int newid);
  static int CompressIds();
  static int InflateIds();
  static void ReorderCompetitions();
  void SetPriority();
  static void ValidatePromotionPlacesAll();
  int ValidatePromotionPlaces() const;
  static void Test_UpdateNoofTeamsInLeagues();
  static void Test_CheckNoofTeamsInLeagues();
};

inline auto& competitionlist = TCompetition::list;

// The day number of the career's date (day 1 for a fresh profile).
int CurrentDay();

// The loading screen's progress while a season is built (percent 1..100); the front end
// installs it, the headless runs leave it empty.
void SetSeasonProgressHook(void (*hook)(int percent));

// Where the host tables (venues*.txt) are read; "GameMedia/Data/" under the data folder unless a
// headless run points elsewhere.
void SetHostTableFolder(const String& folder);

// The competitions grouped by what makes them clash: national-team competitions of the world,
// national-team competitions by base, continental club competitions by base, club competitions
// by locale and base. Positions are list positions, so a check meets the clashes in list order.
struct TClashBuckets {
  std::weak_ptr<const ObjectList<TCompetition>> list;
  uint64_t order = 0;
  uint64_t nations = 0;
  uint64_t build = 0;  // new with every rebuild, never reused: what each competition chose is stale
  using Entries = std::vector<std::pair<size_t, const TCompetition*>>;
  Entries world;
  std::unordered_map<int, Entries> nationalteams, continentalclubs;
  std::map<std::pair<int, int>, Entries> clubs;
  // Two groupings are the same when built from the same lists at the same revisions: the
  // buckets follow from those (never built: no list).
  bool operator==(const TClashBuckets& o) const {
    return !list.owner_before(o.list) && !o.list.owner_before(list) && order == o.order &&
           nations == o.nations && build == o.build;
  }
};

// A chain of promotions under way. Selections run their promotion as soon as they are full, and
// that can feed another selection; edited data may chain them into a cycle, so a chain deeper
// than there are competitions stops. The draw of a cup's ties numbers its pool in a random order;
// drawn again after every club that arrived, a round of thousands of ties cost the square of its
// size, so the cup pools that took clubs wait in `pendingdraws` and are drawn once, when the
// outermost promotion ends. Both are back to empty between chains.
struct TPromotionChain {
  int depth = 0;
  std::vector<std::shared_ptr<TTeamPool>> pendingdraws;
  bool operator==(const TPromotionChain&) const = default;
};

// What the competitions share besides their lists: the keys of the Compare functions (the sort
// functions set them), the lookup by id every fixture uses, the clash buckets, the promotion
// chain under way, how deep a completeness walk has gone through the selections feeding each
// other, the host tables' folder and the season's progress hook. ResetCompetitions brings it all
// back; every use names it (`competitionglobals.fixturesortmode`).
struct TCompetitionState {
  int fixturesortmode = 0;         // 17: by date (the only order the game uses)
  int tablesortmode = 0;           // 1, 2, 4, 5, 16, 24, 25
  int promotionplacesortmode = 0;  // 18 by place, 19 by parent then place
  int competitionsortmode = 0;     // 1, 22, 23, 26
  IdIndex<TCompetition> compindex;
  TClashBuckets clash;
  TPromotionChain chain;
  int completedepth = 0;
  String hostfolder = u"GameMedia/Data/";
  void (*progresshook)(int percent) = nullptr;
  bool operator==(const TCompetitionState&) const = default;
};
extern TCompetitionState competitionglobals;

// Empties the competition list, the stadiums and everything TCompetitionState holds (tests, a
// new world).
void ResetCompetitions();

}  // namespace kv
