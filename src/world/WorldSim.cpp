/*
 * Builds a world in the global lists, either read from five table files or generated from a seed,
 * then plays it season by season and appends a plain-text report of each to a string. A season is
 * 364 days, and the day loop moves the profile's own date through them. Reports read the fixtures,
 * tables and clubs' leagues as they stand on a season's last day, so each is made before the next
 * day is played. The resulting world can be written back as the same five tables.
 */
#include "world/WorldSim.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "core/Files.h"
#include "core/Printf.h"
#include "core/Random.h"
#include "core/Text.h"
#include "platform/System.h"
#include "ui/GameGlobals.h"
#include "world/Calendar.h"
#include "world/CareerFacts.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/DayLoop.h"
#include "world/Team.h"
#include "world/WorldGenerator.h"

namespace kv {

namespace {

// ReadTables picks its streams by position in this array, so the order here and the indexes there
// must change together. The writing loop goes by name instead.
const char* const kTables[] = {"Continents.csv", "Nations.csv", "Clubs.csv", "Competitions.csv",
                               "PromotionPlaces.csv"};

// An empty name gives the folder with its closing separator, which ReadTables relies on; an empty
// folder gives the bare file name.
String InFolder(const String& folder, const char* name) {
  String path = folder;
  if (!path.empty() && path.back() != u'/' && path.back() != u'\\') path += u'/';
  return path + FromUtf8(name);
}

// Competitions in id order, without touching the order the season plays them in.
std::vector<std::shared_ptr<TCompetition>> ById() {
  std::vector<std::shared_ptr<TCompetition>> v;
  if (competitionlist)
    for (const auto& c : *competitionlist) v.push_back(c);
  std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
  return v;
}

std::string TeamName(int level, int id) {
  if (level == 1) {
    auto n = TNation::SelectById(id);
    return n ? ToUtf8(n->name) : "?";
  }
  auto c = TClub::SelectById(id);
  return c ? ToUtf8(c->name) : "?";
}

// A competition whose every fixture is dated within the season that ends on lastday.
bool PlayedThisSeason(const TCompetition& c, int lastday) {
  // Without this test a competition with no fixtures would pass the date loop below and be
  // reported as played.
  if (c.lfixturelist->IsEmpty() || !c.AllFixturesPlayed()) return false;
  // For season 2 lastday is 728, so dates 365 to 728 pass while 364 and 729 fail.
  for (const auto& f : *c.lfixturelist)
    if (f->sdate > lastday || f->sdate <= lastday - 364) return false;
  return true;
}

void ReportSeason(int year, const std::map<int, int>& leaguebefore, std::string& out) {
  const int lastday = year * 364;
  out += Printf("== Season %d\n", year);
  const auto comps = ById();
  for (const auto& c : comps) {
    if ((c->comptype != 0 && c->comptype != 4) || !PlayedThisSeason(*c, lastday)) continue;
    for (size_t g = 0; g < c->teampool.size(); ++g) {
      auto& pool = *c->teampool[g];
      if (pool.list->IsEmpty()) continue;
      // Mode 4 ranks by points, goal difference, goals scored, then wins. It reorders the pool
      // itself, so the position printed is simply the count of rows so far.
      pool.SortTableBy(4);
      if (c->teampool.size() > 1)
        out += Printf("-- %s, group %d\n", ToUtf8(c->name).c_str(), static_cast<int>(g) + 1);
      else
        out += Printf("-- %s\n", ToUtf8(c->name).c_str());
      int pos = 0;
      for (const auto& r : *pool.list)
        out += Printf("%3d %-32s %3d %3d %3d %3d %4d %4d %4d\n", ++pos, TeamName(c->level, r->teamid).c_str(),
                    r->played, r->won, r->drawn, r->lost, r->goalsf, r->goalsa, r->points);
    }
  }
  out += "-- Cup winners\n";
  for (const auto& c : comps) {
    if (c->comptype != 1 || !c->IsCupFinal() || !PlayedThisSeason(*c, lastday)) continue;
    // In a two-legged final only the second leg is asked for the winner. Otherwise the last
    // fixture naming one counts, and a result of 0 leaves an earlier winner standing.
    int winner = 0;
    for (const auto& f : *c->lfixturelist)
      if (c->legs < 2 || f->leg == 2)
        if (int w = f->GetWinningTeamId()) winner = w;
    out += Printf("%s: %s\n", ToUtf8(c->name).c_str(), winner ? TeamName(c->level, winner).c_str() : "none");
  }
  out += "-- Moved\n";
  if (clublist)
    for (const auto& club : *clublist) {
      // Clubs absent from the snapshot or still in the same league are passed over. A lower
      // compstatus is the higher division, so going from 2 to 1 reads "up" and from 1 to 2 "down".
      auto it = leaguebefore.find(club->id);
      if (it == leaguebefore.end() || it->second == club->leagueid) continue;
      auto from = TCompetition::SelectById(it->second);
      auto to = TCompetition::SelectById(club->leagueid);
      const char* way = from && to && to->compstatus < from->compstatus ? "up" : "down";
      out += Printf("%s: %s -> %s (%s)\n", ToUtf8(club->name).c_str(),
                  from ? ToUtf8(from->name).c_str() : "?", to ? ToUtf8(to->name).c_str() : "?", way);
    }
}

// Copies the ids out because play changes leagueid on the club objects themselves; ReportSeason
// needs the values from before the season.
std::map<int, int> Leagues() {
  std::map<int, int> m;
  if (clublist)
    for (const auto& club : *clublist) m[club->id] = club->leagueid;
  return m;
}

}  // namespace

namespace {

// The five tables of folder, opened; empty with the reason in error when one cannot be read.
std::vector<LineStream> OpenTables(const String& folder, std::string& error) {
  std::vector<LineStream> in;
  for (const char* name : kTables) {
    StreamPtr file = OpenFile(InFolder(folder, name), FileMode::Read);
    if (!file) {
      error = "cannot read " + ToUtf8(InFolder(folder, name));
      // An empty vector can only mean failure, since kTables has entries; callers test for just
      // that.
      return {};
    }
    in.push_back(std::make_shared<TUtf8LineStream>(std::move(file)));
  }
  return in;
}

// Expects emptied lists and one open stream for each entry of kTables, in that order.
void ReadTables(const String& folder, const std::vector<LineStream>& in) {
  SetHostTableFolder(InFolder(folder, ""));
  TContinent::LoadData(in[0]);
  TNation::LoadData(in[1]);
  TClub::LoadData(in[2]);
  TCompetition::LoadData(in[3], true);
  TPromotionPlace::LoadData(in[4]);
}

void ForgetWorld() {
  ResetTeams();
  ResetCompetitions();
  TContinent::list.reset();
}

}  // namespace

int LoadWorldFolder(const String& folder, std::string& error) {
  UseScriptedDialogs(true);
  const std::vector<LineStream> in = OpenTables(folder, error);
  if (in.empty()) return 1;
  // Reached only once every table has been opened, so a missing file leaves the present world
  // untouched.
  ForgetWorld();
  ReadTables(folder, in);
  return 0;
}

int RunWorldSim(const TWorldSimArgs& args, std::string& out, std::string& error) {
  // A place that promotes into a missing competition is a notice, never a blocking box.
  UseScriptedDialogs(true);
  std::vector<LineStream> in;
  if (!args.generate) {
    in = OpenTables(args.data, error);
    if (in.empty()) return 1;
  }
  ForgetWorld();
  // Fixed clock: every reseed "from the clock" gives the same state.
  frameclock.currenttime = 0;
  // Seeding must precede generation, which draws strengths, capacities and coordinates from this
  // generator.
  SeedRandom(args.seed);
  if (args.generate)
    GenerateWorld(ScaledWorldSpec(args.nations));
  else
    ReadTables(args.data, in);

  if (args.years > 0) {
    // The run plays the seasons on the profile's date, as the career does, and puts it back.
    int& today = CareerFacts().Date().sdate;
    const int kept = today;
    today = 1;
    TCompetition::SetUpCompetitionsAll();
    for (int year = 1; year <= args.years; ++year) {
      const auto before = Leagues();
      // Season 1 ends on day 364 and season 2 on day 728. The final season gets no turn of the
      // year, so the tables written below show the world as that season left it.
      const int last = year * 364;
      while (today < last) PlayDays(today, last);
      ReportSeason(year, before, out);
      // The turn of the year builds the next season.
      if (year < args.years) PlayDays(today, today + 1);
    }
    today = kept;
  }

  if (!args.write.empty()) {
    for (const char* name : kTables) {
      StreamPtr file = OpenFile(InFolder(args.write, name), FileMode::Write);
      if (!file) {
        // Tables earlier in kTables have already been written by this point, and the season
        // reports stay in out.
        error = "cannot write " + ToUtf8(InFolder(args.write, name));
        return 1;
      }
      TUtf8LineStream o(file);
      // Held as a std::string so that the tests below compare text, not pointers.
      const std::string n = name;
      // The same orders as the editor's save of each master table.
      if (n == "Continents.csv") TContinent::WriteData(o);
      if (n == "Nations.csv") {
        TNation::SortListBy(1, 1);
        TNation::WriteData(o);
      }
      if (n == "Clubs.csv") TClub::WriteData(o);
      if (n == "Competitions.csv") {
        // Sorting changes the list's own order, which is the order a season plays in, so this has
        // to wait until play is over.
        TCompetition::SortListBy(1, 1);
        TCompetition::WriteData(o, 1);
      }
      if (n == "PromotionPlaces.csv") {
        TCompetition::SortPromotionPlacesAll();
        TPromotionPlace::WriteData(o);
      }
    }
  }
  return 0;
}

}  // namespace kv
