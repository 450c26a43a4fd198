#include "world/WorldGenerator.h"

#include <algorithm>
#include <vector>

#include "core/Random.h"
#include "core/Text.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/Team.h"

namespace kv {

namespace {

struct TCompPlan {
  const char16_t* name;
  int locale, level, based, comptype;
  int startweek, duration;
  int primary, secondary;
  int groups, rounds, legs;
  int compstatus = 0;
  int townregion = 0;
};

std::shared_ptr<TCompetition> MakeComp(const String& prefix, const TCompPlan& p) {
  auto c = TCompetition::New();
  // A world is generated into empty lists and every competition comes from here: ids count
  // from 1 in the order made.
  c->id = static_cast<int>(TCompetition::list->Count());
  c->name = prefix + u" " + p.name;
  c->tla = u"G" + IntToString(c->id);
  c->labelname = c->name;
  c->locale = p.locale;
  c->level = p.level;
  c->based = p.based;
  c->comptype = p.comptype;
  c->startyear = 1;
  c->startweek = p.startweek;
  c->duration = p.duration;
  c->recurring = 1;
  c->primarymatchday = p.primary;
  c->secondarymatchday = p.secondary;
  c->groups = p.groups;
  c->rounds = p.rounds;
  c->legs = p.legs;
  c->compstatus = p.compstatus;
  c->townregion = p.townregion;
  return c;
}

// As TPromotionPlace::NewPromotionPlace links it (the ids here are unique), without looking
// the two competitions up while the list is still growing.
void Place(const std::shared_ptr<TCompetition>& from, int place,
           const std::shared_ptr<TCompetition>& to) {
  auto p = std::make_shared<TPromotionPlace>();
  p->parentid = from->id;
  p->place = place;
  p->promotiontoid = to->id;
  from->lpromotionplaces->AddLast(p);
  to->lplacesthatpromotetome->AddLast(p);
}

// A knockout chain after first: each round's winners go on; returns the last round.
std::shared_ptr<TCompetition> Chain(const String& prefix, const std::shared_ptr<TCompetition>& first,
                                    std::initializer_list<TCompPlan> rounds) {
  auto prev = first;
  for (const auto& r : rounds) {
    auto next = MakeComp(prefix, r);
    Place(prev, 103, next);
    prev = next;
  }
  return prev;
}

using CompsByContinent = std::vector<std::vector<std::shared_ptr<TCompetition>>>;

void MakeContinents(const TWorldGenSpec& spec) {
  for (int k = 1; k <= spec.continents; ++k) {
    auto c = TContinent::New();
    c->id = k;
    c->name = c->federationname = u"Continent " + IntToString(k);
    c->tla = u"C" + IntToString(k);
    c->strength = RandomInt(40, 80);
  }
}

// The nations; those with clubs get 24 clubs in two leagues, now and then a title round and a
// regional sort, and a cup. Each continent's top leagues and cup finals are kept for its club
// competitions.
void MakeNationsAndClubs(const TWorldGenSpec& spec, CompsByContinent& tops, CompsByContinent& finals) {
  int clubid = 1;
  for (int i = 1; i <= spec.nations; ++i) {
    auto n = TNation::New();
    n->id = i;
    n->name = n->labelname = n->shortname = n->labelshortname = u"Nation " + IntToString(i);
    n->tla = u"N" + IntToString(i);
    n->continent = (i - 1) % spec.continents + 1;
    n->strength = RandomInt(30, 95);
    n->stadiumcapacity = RandomInt(20000, 90000);
    if (i > spec.clubnations) continue;

    const String prefix = n->name;
    auto top = MakeComp(prefix, {u"Premier", 0, 0, i, 0, 5, 40, 6, 3, 1, 2, 0, 1});
    auto second = MakeComp(prefix, {u"Second", 0, 0, i, 0, 5, 40, 6, 3, 1, 2, 0, 2});
    for (int k = 0; k < 24; ++k) {
      auto club = TClub::New();
      club->id = clubid++;
      club->nationid = i;
      club->name = club->labelname = club->labelshortname = club->shortname =
          prefix + u" Club " + IntToString(k + 1);
      club->tla = u"K" + IntToString(club->id);
      club->strength = RandomInt(30, 95);
      club->stadiumcapacity = RandomInt(5000, 80000);
      club->stadiumlatitude = static_cast<float>(RandomReal(-60, 60));
      club->stadiumlongitude = static_cast<float>(RandomReal(-180, 180));
      club->leagueid = k < 16 ? top->id : second->id;
      club->formation = RandomInt(1, 10);
    }
    Place(top, 15, second);
    Place(top, 16, second);
    Place(second, 1, top);
    Place(second, 2, top);
    if (i % 5 == 0) {
      // A title round for the top four and a regional sort of two clubs that went close.
      auto title = MakeComp(prefix, {u"Title Round", 0, 0, i, 4, 42, 5, 6, 3, 1, 2, 0, 1});
      for (int p = 1; p <= 4; ++p) Place(top, p, title);
      auto region = MakeComp(prefix, {u"Northern Sort", 0, 0, i, 5, 1, 1, 6, 3, 1, 1, 0, 0, 1});
      Place(top, 13, region);
      Place(top, 14, region);
      Place(region, 1, top);
      Place(region, 2, second);
    }
    // The cup: replays, then extra time and penalties, two-legged semi-finals, a final.
    auto r1 = MakeComp(prefix, {u"Cup Round One", 0, 0, i, 1, 10, 1, 3, 2, 1, 1, 1});
    Place(top, 100, r1);
    auto cupfinal = Chain(prefix, r1,
                          {{u"Cup Quarter-finals", 0, 0, i, 1, 18, 1, 3, 2, 1, 1, 0},
                           {u"Cup Semi-finals", 0, 0, i, 1, 26, 1, 3, 2, 1, 1, 2},
                           {u"Cup Final", 0, 0, i, 1, 36, 1, 6, 3, 1, 1, 0}});
    tops[n->continent].push_back(top);
    finals[n->continent].push_back(cupfinal);
  }
}

// Continental club competitions: the champions of up to 16 nations in four groups, the cup
// winners of up to 16 nations in knockout rounds.
void MakeContinentalClubCups(const TWorldGenSpec& spec, const CompsByContinent& tops,
                             const CompsByContinent& finals) {
  for (int k = 1; k <= spec.continents; ++k) {
    const String prefix = u"Continent " + IntToString(k);
    const int entrants = std::min<int>(16, static_cast<int>(tops[k].size()));
    if (entrants >= 8) {
      auto groups = MakeComp(prefix, {u"Champions Groups", 1, 0, k, 0, 8, 20, 2, 3, 4, 2, 0, 1});
      for (int e = 0; e < entrants; ++e) {
        Place(tops[k][e], 1, groups);
        // Year one starts from the clubs' own places.
        if (auto club = TClub::SelectListByLeagueId(tops[k][e]->id)->First())
          club->continentalcompid = groups->id;
      }
      auto qf = MakeComp(prefix, {u"Champions Quarter-finals", 1, 0, k, 1, 32, 1, 2, 3, 1, 1, 2, 1});
      Place(groups, 1, qf);
      Place(groups, 2, qf);
      Chain(prefix, qf,
            {{u"Champions Semi-finals", 1, 0, k, 1, 38, 1, 2, 3, 1, 1, 2, 1},
             {u"Champions Final", 1, 0, k, 1, 44, 1, 2, 3, 1, 1, 0, 1}});
      auto r16 = MakeComp(prefix, {u"Winners Round of Sixteen", 1, 0, k, 1, 40, 1, 4, 2, 1, 1, 0, 2});
      for (int e = 0; e < entrants; ++e) Place(finals[k][e], 105, r16);
      Chain(prefix, r16,
            {{u"Winners Quarter-finals", 1, 0, k, 1, 42, 1, 4, 2, 1, 1, 0, 2},
             {u"Winners Semi-finals", 1, 0, k, 1, 44, 1, 4, 2, 1, 1, 0, 2},
             {u"Winners Final", 1, 0, k, 1, 46, 1, 4, 2, 1, 1, 0, 2}});
    }
  }
}

// National teams: qualifying groups per continent, a best-placed selection of runners-up,
// continental finals; third places go to a world pool that fills the world finals.
void MakeNationalTeamCompetitions(const TWorldGenSpec& spec) {
  auto worldpool = MakeComp(u"World", {u"Trophy Pool", 2, 1, 0, 3, 1, 0, 99, 99, 1, 1, 0});
  for (int k = 1; k <= spec.continents; ++k) {
    const String prefix = u"Continent " + IntToString(k);
    auto quali = MakeComp(prefix, {u"Nations Qualifying", 1, 1, k, 0, 8, 30, 6, 3, 4, 2, 0});
    auto best = MakeComp(prefix, {u"Nations Best Runners-up", 1, 1, k, 2, 1, 0, 99, 99, 1, 1, 0});
    auto fin = MakeComp(prefix, {u"Nations Finals", 1, 1, k, 0, 40, 3, 6, 99, 2, 1, 0});
    Place(quali, 1, fin);
    Place(quali, 2, best);
    Place(quali, 3, worldpool);
    for (int p = 1; p <= 4; ++p) Place(best, p, fin);
    auto sf = MakeComp(prefix, {u"Nations Semi-finals", 1, 1, k, 1, 43, 1, 6, 3, 1, 1, 0});
    Place(fin, 1, sf);
    Place(fin, 2, sf);
    Chain(prefix, sf, {{u"Nations Final", 1, 1, k, 1, 44, 1, 6, 3, 1, 1, 0}});
  }
  auto worldfinals = MakeComp(u"World", {u"Trophy Finals", 2, 1, 0, 0, 41, 3, 6, 99, 4, 1, 0});
  for (int p = 1; p <= 16; ++p) Place(worldpool, p, worldfinals);
  auto wqf = MakeComp(u"World", {u"Trophy Quarter-finals", 2, 1, 0, 1, 45, 1, 6, 3, 1, 1, 0});
  Place(worldfinals, 1, wqf);
  Place(worldfinals, 2, wqf);
  Chain(u"World", wqf,
        {{u"Trophy Semi-finals", 2, 1, 0, 1, 46, 1, 6, 3, 1, 1, 0},
         {u"Trophy Final", 2, 1, 0, 1, 47, 1, 6, 3, 1, 1, 0}});
}

}  // namespace

TWorldGenSpec ScaledWorldSpec(int nations) {
  TWorldGenSpec spec;
  spec.nations = std::max(1, nations);
  spec.clubnations = spec.nations * 170 / 210;
  spec.continents = std::max(1, spec.nations * 6 / 210);
  return spec;
}

void GenerateWorld(const TWorldGenSpec& spec) {
  ResetTeams();
  ResetCompetitions();
  TContinent::list.reset();
  MakeContinents(spec);
  CompsByContinent tops(spec.continents + 1), finals(spec.continents + 1);
  MakeNationsAndClubs(spec, tops, finals);
  MakeContinentalClubCups(spec, tops, finals);
  MakeNationalTeamCompetitions(spec);
}

}  // namespace kv
