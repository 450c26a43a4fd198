/*
 * Turns tab-separated table rows into nation and club records, writes them back as full or mobile
 * tables, and answers lookups on them. A load empties the list and hands each row to CreateNation
 * or CreateClub, which take the columns off the front one after another. The writers put the
 * columns out in that same order, so parser, writer and header line have to change together.
 * Records live in one shared list per kind, which New makes on demand. Lookups by id and by club
 * group go through the indexes in teamglobals; the others walk a list.
 */
#include "world/Team.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/IdIndex.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "core/TextLimits.h"
#include "ui/Settings.h"
#include "world/Competition.h"
#include "world/WorldTable.h"

namespace kv {

// Both lists start as null and are made by the first New, so code that walks them tests the
// pointer first.
std::shared_ptr<ObjectList<TNation>> TNation::list;
std::shared_ptr<ObjectList<TClub>> TClub::list;
TTeamState teamglobals;

namespace {

const StringView kTab = u"\t";

// The four kits of a table row: each its style (without the old "CKITTYPE_" prefix) and four
// colours, then every colour cleaned up ("#" dropped, old colour numbers converted).
void ReadKits(TBase_Team& t, String& row) {
  // Each kit takes five columns, so the four fill columns 13 to 32 in the order home, away, third,
  // keeper. WriteTeamHead goes through the kits in the same order; changing one loop alone would
  // swap kits on the next load.
  for (KitStrings* kit : {&t.kitcolsHome, &t.kitcolsAway, &t.kitcolsThird, &t.kitcolsKeeper}) {
    TKitStrings& k = **kit;
    // Text without the prefix passes through unchanged, so both old tables and those written by
    // WriteTeamHead, which puts out the bare style, can be read.
    k.style = Replace(PopFieldText(row, kTab, kMaxCodeText), u"CKITTYPE_", u"");
    k.shirt1 = PopFieldText(row, kTab, kMaxCodeText);
    k.shirt2 = PopFieldText(row, kTab, kMaxCodeText);
    k.shorts = PopFieldText(row, kTab, kMaxCodeText);
    k.socks = PopFieldText(row, kTab, kMaxCodeText);
  }
  for (KitStrings* kit : {&t.kitcolsHome, &t.kitcolsAway, &t.kitcolsThird, &t.kitcolsKeeper})
    (*kit)->CheckKitColours();
}

// Columns 2-12: names, strength, rivals, stadium.
void ReadTeamHead(TBase_Team& t, String& row) {
  // Every pop removes one column from the caller's row, so the order of these statements is the
  // column order. The caller has already taken the id, and ReadKits goes on from where this stops.
  t.name = PopFieldText(row, kTab, kMaxNameText);
  t.shortname = PopFieldText(row, kTab, kMaxNameText);
  t.tla = PopFieldText(row, kTab, kMaxCodeText);
  t.strength = PopFieldInt(row, kTab);
  t.rivalid1 = PopFieldInt(row, kTab);
  t.rivalid2 = PopFieldInt(row, kTab);
  t.rivalid3 = PopFieldInt(row, kTab);
  t.stadiumname = PopFieldText(row, kTab, kMaxNameText);
  t.stadiumcapacity = PopFieldInt(row, kTab);
  t.stadiumlongitude = TextToFloat(PopField(row, kTab));
  t.stadiumlatitude = TextToFloat(PopField(row, kTab));
}

// Formations outside the presets 1..10 of the tables get a random one (negative values stay).
int CheckFormation(int formation) {
  // A 0, as in a table with no formation chosen, or a 12 is replaced by a random preset, while a 7
  // is kept. The pick is made at load time, so two loads of the same row can differ.
  if (formation == 0 || formation > 10) return TBase_Team::PickRandomFormation();
  return formation;
}

// Writes columns 1 to 33: the id, the eleven that ReadTeamHead takes, twenty for the kits and the
// formation. The caller adds the columns of its own kind to the same row writer and then takes the
// finished line.
void WriteTeamHead(TRowWriter& w, const TBase_Team& t) {
  w.Int(t.id)
      .Text(t.name)
      .Text(t.shortname)
      .Text(t.tla)
      .Int(t.strength)
      .Int(t.rivalid1)
      .Int(t.rivalid2)
      .Int(t.rivalid3)
      .Text(t.stadiumname)
      .Int(t.stadiumcapacity)
      .Float(t.stadiumlongitude)
      .Float(t.stadiumlatitude);
  for (const KitStrings* kit : {&t.kitcolsHome, &t.kitcolsAway, &t.kitcolsThird, &t.kitcolsKeeper})
    w.Text((*kit)->style)
        .Colour((*kit)->shirt1)
        .Colour((*kit)->shirt2)
        .Colour((*kit)->shorts)
        .Colour((*kit)->socks);
  w.Int(t.formation);
}

// The mobile export's columns 1-12 (id to the away shorts).
void WriteMobileHead(TRowWriter& w, const TBase_Team& t) {
  // The home style goes out as a number from GetStyleId_Mobile rather than as the style text of
  // the full table. Third and keeper kits, socks, rivals and the stadium's name and capacity are
  // left out, so the row parsers here can't read this layout.
  w.Int(t.id)
      .Text(t.shortname)
      .Text(t.tla)
      .Int(t.strength)
      .Float(t.stadiumlongitude)
      .Float(t.stadiumlatitude)
      .Int(t.kitcolsHome->GetStyleId_Mobile())
      .Colour(t.kitcolsHome->shirt1)
      .Colour(t.kitcolsHome->shirt2)
      .Colour(t.kitcolsHome->shorts)
      .Colour(t.kitcolsAway->shirt1)
      .Colour(t.kitcolsAway->shorts);
}

// Names 38 columns: the 33 of WriteTeamHead, then the five that TNation::WriteData adds. The row
// parsers go by position and never look at these names, so a renamed column does no harm there but
// a moved one does.
String NationsHeader() {
  return HeaderLine({"id", "name", "shortname", "tla", "strength", "rivalid1", "rivalid2",
                     "rivalid3", "stadiumname", "stadiumcapacity", "stadiumlongitude",
                     "stadiumlatitude", "homekittype", "homekitshirtcol1", "homekitshirtcol2",
                     "homekitshortscol", "homekitsockscol", "awaykittype", "awaykitshirtcol1",
                     "awaykitshirtcol2", "awaykitshortscol", "awaykitsockscol", "thirdkittype",
                     "thirdkitshirtcol1", "thirdkitshirtcol2", "thirdkitshortscol",
                     "thirdkitsockscol", "keeperkittype", "keeperkitshirtcol1",
                     "keeperkitshirtcol2", "keeperkitshortscol", "keeperkitsockscol",
                     "formation", "nationality", "continent", "climate", "primaryskin",
                     "secondaryskin"});
}

// Same first 33 positions as for nations, though some names differ, such as homestyle for
// homekittype. The last five match what TClub::WriteData adds.
String ClubsHeader() {
  return HeaderLine({"id", "name", "shortname", "tla", "strength", "rivalclub1", "rivalclub2",
                     "rivalclub3", "stadiumname", "stadiumcapacity", "stadiumlongitude",
                     "stadiumlatitude", "homestyle", "homekitshirtcol1", "homekitshirtcol2",
                     "homekitshortscol", "homekitsockscol", "awaystyle", "awaykitshirtcol1",
                     "awaykitshirtcol2", "awaykitshortscol", "awaykitsockscol", "thirdstyle",
                     "thirdkitshirtcol1", "thirdkitshirtcol2", "thirdkitshortscol",
                     "thirdkitsockscol", "keeperstyle", "keeperkitshirtcol1",
                     "keeperkitshirtcol2", "keeperkitshortscol", "keeperkitsockscol",
                     "formation", "nickname", "nationid", "leagueid", "continentalcompid",
                     "bteamof"});
}

}  // namespace

// ---- Records ---------------------------------------------------------------------------------

int TBase_Team::PickRandomFormation() { return RandomInt(1, 11); }

// Each team gets four kit objects of its own, so the readers, writers and GetPrimaryColour can
// follow the kit pointers without a null test. Code that replaces a kit must keep the pointer set.
TBase_Team::TBase_Team()
    : randno(RandomInt(1, 9999)),
      kitcolsHome(std::make_shared<TKitStrings>()),
      kitcolsAway(std::make_shared<TKitStrings>()),
      kitcolsThird(std::make_shared<TKitStrings>()),
      kitcolsKeeper(std::make_shared<TKitStrings>()) {}

String TBase_Team::GetPrimaryColour() const {
  String col = kitcolsHome->shirt1;
  // The two tests run in this order so that a black second colour is caught as well: a FFFFFF
  // shirt with 000000 as its second colour gives 666666. When both colours are white the result
  // stays white. The comparison is by exact text, so it needs six capital hex digits without a
  // "#".
  if (col == u"FFFFFF") col = kitcolsHome->shirt2;
  if (col == u"000000") col = u"666666";
  return col;
}

std::shared_ptr<TNation> TNation::New() {
  if (!list) list = std::make_shared<ObjectList<TNation>>();
  auto n = std::make_shared<TNation>();
  // The record joins the list while its id is still 0; the caller sets the id straight afterwards.
  list->AddLast(n);
  return n;
}

std::shared_ptr<TClub> TClub::New() {
  if (!list) list = std::make_shared<ObjectList<TClub>>();
  auto c = std::make_shared<TClub>();
  list->AddLast(c);
  return c;
}

void TClub::Destroy() {
  // The list shares ownership of the club, so a caller that goes on using it after this call needs
  // a pointer of its own.
  if (list) list->RemoveObject(this);
}

std::shared_ptr<TClub> TClub::NewClub() {
  // Ids 3, 8 and 5 give the new club 9: gaps are not filled, so a new club can't take an id that
  // another club in the list holds.
  int highest = 1;
  if (list)
    for (const auto& c : *list)
      if (c->id > highest) highest = c->id;
  auto club = New();
  club->id = highest + 1;
  return club;
}

// ---- Row parsers -----------------------------------------------------------------------------

void TNation::CreateNation(String row) {
  const int id = PopFieldInt(row, kTab);
  // Tested before New, so a row with a missing, zero or negative id leaves no half-filled record
  // in the list.
  if (id < 1) return;
  auto n = New();
  n->id = id;
  ReadTeamHead(*n, row);
  n->labelname = n->name;
  n->labelshortname = n->shortname;
  ReadKits(*n, row);
  n->formation = CheckFormation(PopFieldInt(row, kTab));
  n->nationality = PopFieldText(row, kTab, kMaxNameText);
  n->continent = PopFieldInt(row, kTab);
  n->climate = PopFieldInt(row, kTab);
  n->primaryskin = PopFieldInt(row, kTab);
  n->secondaryskin = PopFieldInt(row, kTab);
  n->LoadFlag();
}

void TClub::CreateClub(String row) {
  const int id = PopFieldInt(row, kTab);
  if (id < 1) return;
  auto c = New();
  c->id = id;
  ReadTeamHead(*c, row);
  // Has to come before the labels are set, because they may be copies of this code. Nations keep
  // theirs as the table has it.
  c->tla = ToUpper(c->tla);
  // The setting is read only here, while the row is parsed, so changing it later doesn't touch the
  // labels of clubs already loaded.
  if (settings.fullnames == 1) {
    c->labelname = c->name;
    c->labelshortname = c->shortname;
  } else {
    c->labelname = c->tla;
    c->labelshortname = c->tla;
  }
  ReadKits(*c, row);
  c->formation = CheckFormation(PopFieldInt(row, kTab));
  c->nickname = PopFieldText(row, kTab, kMaxNameText);
  c->nationid = PopFieldInt(row, kTab);
  c->leagueid = PopFieldInt(row, kTab);
  c->continentalcompid = PopFieldInt(row, kTab);
  c->bteamofid = PopFieldInt(row, kTab);
}

// ---- Tables ----------------------------------------------------------------------------------

int TNation::LoadData(LineStream stream) {
  // Emptied before reading, so that a second load replaces the nations instead of adding them
  // again. A null stream means the master table; a caller with its own source, such as a save,
  // passes that stream.
  EmptyList(list);
  if (!stream) stream = OpenMasterTable(kNationsMaster);
  WriteLog("TNation.LoadData");
  // The counter must allow for a null list, since a table without one valid row never calls New.
  ReadTableRows(*stream, CreateNation, "Nations:",
                [] { return list ? list->Count() : size_t(0); }, kTeamRowWeight);
  return 0;
}

int TClub::LoadData(LineStream stream) {
  EmptyList(list);
  if (!stream) stream = OpenMasterTable(kClubsMaster);
  WriteLog("TClub.LoadData");
  ReadTableRows(*stream, CreateClub, "Clubs:", [] { return list ? list->Count() : size_t(0); },
                kTeamRowWeight);
  return 0;
}

void TNation::WriteData(TLineStream& stream) {
  stream.WriteLine(NationsHeader());
  if (list) {
    for (const auto& n : *list) {
      TRowWriter w;
      WriteTeamHead(w, *n);
      w.Text(n->nationality)
          .Int(n->continent)
          .Int(n->climate)
          .Int(n->primaryskin)
          .Int(n->secondaryskin);
      stream.WriteLine(w.Line());
    }
  }
  stream.WriteLine(u"//");
}

void TNation::WriteDataMobile(TLineStream& stream) {
  stream.WriteLine(HeaderLine({"id", "shortname", "tla", "strength", "stadiumlongitude",
                               "stadiumlatitude", "homekittype", "homekitshirtcol1",
                               "homekitshirtcol2", "homekitshortscol", "awaykitshirtcol1",
                               "awaykitshortscol", "nationality", "continent"}));
  if (list) {
    for (const auto& n : *list) {
      TRowWriter w;
      WriteMobileHead(w, *n);
      w.Text(n->nationality).Int(n->continent);
      stream.WriteLine(w.Line());
    }
  }
  stream.WriteLine(u"//");
}

void TClub::WriteData(TLineStream& stream) {
  SortListBy(1, 1);  // the save and the master table always hold the clubs in id order
  stream.WriteLine(ClubsHeader());
  if (list) {
    for (const auto& c : *list) {
      TRowWriter w;
      WriteTeamHead(w, *c);
      w.Text(c->nickname)
          .Int(c->nationid)
          .Int(c->leagueid)
          .Int(c->continentalcompid)
          .Int(c->bteamofid);
      stream.WriteLine(w.Line());
    }
  }
  stream.WriteLine(u"//");
}

void TClub::WriteDataMobile(TLineStream& stream) {
  // This reorders the shared list itself, not a copy, so list positions noted before the call no
  // longer hold afterwards.
  SortListBy(1, 1);
  stream.WriteLine(HeaderLine({"id", "shortname", "tla", "strength", "stadiumlongitude",
                               "stadiumlatitude", "homestyle", "homekitshirtcol1",
                               "homekitshirtcol2", "homekitshortscol", "awaykitshirtcol1",
                               "awaykitshortscol", "nationid", "leagueid", "continentalcompid",
                               "bteamof"}));
  if (list) {
    for (const auto& c : *list) {
      TRowWriter w;
      WriteMobileHead(w, *c);
      w.Int(c->nationid).Int(c->leagueid).Int(c->continentalcompid).Int(c->bteamofid);
      stream.WriteLine(w.Line());
    }
  }
  stream.WriteLine(u"//");
}

void TNation::SaveMaster(int ask, int mobile) {
  SaveTableFile(mobile ? kNationsMobile : kNationsMaster, ask, mobile != 0,
                [mobile](TLineStream& out) {
                  // The nation writers, unlike the club ones, don't sort by themselves, so the id
                  // order of the file comes from here. A direct call to TNation::WriteData writes
                  // the list in whatever order it has at that moment.
                  SortListBy(1, 1);
                  if (mobile)
                    WriteDataMobile(out);
                  else
                    WriteData(out);
                });
}

void TClub::SaveMaster(int ask, int mobile) {
  SaveTableFile(mobile ? kClubsMobile : kClubsMaster, ask, mobile != 0,
                [mobile](TLineStream& out) {
                  if (mobile)
                    WriteDataMobile(out);
                  else
                    WriteData(out);
                });
}

// ---- Lookups ---------------------------------------------------------------------------------

std::shared_ptr<TNation> TNation::SelectById(int id) { return teamglobals.nationindex.Find(list, id); }

std::shared_ptr<TNation> TNation::SelectByTLA(const String& tla) {
  if (!list) return nullptr;
  // The match is exact, including upper and lower case, and the first nation in list order wins if
  // two share a code.
  for (const auto& n : *list)
    if (n->tla == tla) return n;
  return nullptr;
}

std::shared_ptr<ObjectList<TNation>> TNation::SelectListByContinent(int continent) {
  auto out = std::make_shared<ObjectList<TNation>>();
  if (list)
    for (const auto& n : *list)
      if (n->continent == continent) out->AddLast(n);
  return out;
}

std::shared_ptr<ObjectList<TNation>> TNation::SelectListByStartLetter(const String& letter) {
  auto out = std::make_shared<ObjectList<TNation>>();
  if (!list) return out;
  // Only the first character counts, so "En" finds the same nations as "E". An empty text finds
  // nothing; without the test below it would match nations whose name is empty.
  const String first = letter.substr(0, 1);
  for (const auto& n : *list)
    if (!first.empty() && n->name.compare(0, 1, first) == 0) out->AddLast(n);
  return out;
}

int TNation::HasLeagues() const {
  if (!competitionlist) return 0;
  // A league here is a competition with locale 0, based in this nation, whose duration is above 1;
  // a shorter one doesn't count.
  for (const auto& c : *competitionlist)
    if (c->locale == 0 && c->based == id && c->duration > 1) return 1;
  return 0;
}

std::shared_ptr<TClub> TClub::SelectById(int id) { return teamglobals.clubindex.Find(list, id); }

int TClub::GetActualLeagueId() const {
  // The club's own field is only the fallback, for when no competition's pools contain the club.
  // With leagueid 12 and the club in a pool of competition 15, the result is 15.
  int found = leagueid;
  if (!competitionlist) return found;
  for (const auto& comp : *competitionlist) {
    // Only competitions of locale 0 with comptype 0 or 4 are considered, so a place in some other
    // competition can't be taken for the league.
    if (comp->locale != 0 || (comp->comptype != 0 && comp->comptype != 4)) continue;
    for (const auto& pool : comp->teampool) {
      bool here = false;
      for (const auto& row : *pool->list)
        if (row->teamid == id) {
          here = true;
          break;
        }
      if (here) {
        found = comp->id;  // the last such league wins
        break;
      }
    }
  }
  return found;
}

std::shared_ptr<ObjectList<TClub>> TClub::SelectListByLeagueId(int leagueid) {
  // Gives a new list on each call, so the caller may sort or cut it without disturbing the
  // grouping. The clubs in it are the shared records. Key 0 is a group like the others: the clubs
  // whose field is 0.
  return teamglobals.clubsbyleague.ListOf(leagueid);
}

std::shared_ptr<ObjectList<TClub>> TClub::SelectListByNationId(int nationid) {
  return teamglobals.clubsbynation.ListOf(nationid);
}

std::shared_ptr<ObjectList<TClub>> TClub::SelectListByContinentalCompId(int compid) {
  return teamglobals.clubsbycontinentalcomp.ListOf(compid);
}

int TClub::CountTeamsInDivision(int leagueid) {
  return static_cast<int>(teamglobals.clubsbyleague.Of(leagueid).size());
}

int TClub::CountTeamsInContinentalComps(int leagueid) {
  int n = 0;
  // The loop walks the grouping's own vector, which the next Of on the same grouping may change or
  // rebuild. The body therefore uses only At and must not change the list or call another lookup
  // by league.
  for (size_t pos : teamglobals.clubsbyleague.Of(leagueid))
    if (teamglobals.clubsbyleague.At(pos).continentalcompid > 0) ++n;
  return n;
}

int TClub::CountTeamsNotInContinentalComps(int leagueid) {
  // With 20 clubs in the league and 7 of them placed in a continental competition, this gives 13.
  return CountTeamsInDivision(leagueid) - CountTeamsInContinentalComps(leagueid);
}

std::vector<String> TClub::GetStringArray() const {
  // An id of 0 means no club, and an id that isn't found is shown the same way, as an empty text.
  // The B team's parent goes through this too, since it is also a club id.
  auto rival = [](int rid) {
    if (rid == 0) return String();
    auto r = SelectById(rid);
    return r ? r->labelshortname : String();
  };
  auto compname = [](int cid) {
    if (cid == 0) return String();
    auto c = TCompetition::SelectById(cid);
    return c ? c->labelname : String();
  };
  std::vector<String> out;
  out.reserve(17);
  // The order of these pushes is the order of the table's columns, and empty values are still
  // pushed so that later ones don't shift.
  out.push_back(IntToString(id));
  out.push_back(name);
  out.push_back(shortname);
  out.push_back(tla);
  out.push_back(nickname);
  out.push_back(IntToString(strength));
  out.push_back(rival(rivalid1));
  out.push_back(rival(rivalid2));
  out.push_back(rival(rivalid3));
  auto nation = nationid ? TNation::SelectById(nationid) : nullptr;
  out.push_back(nation ? nation->tla : String());
  out.push_back(compname(leagueid));
  out.push_back(compname(continentalcompid));
  out.push_back(rival(bteamofid));
  out.push_back(stadiumname);
  out.push_back(IntToString(stadiumcapacity));
  out.push_back(FloatToText(stadiumlongitude, 2));
  out.push_back(FloatToText(stadiumlatitude, 2));
  return out;
}

}  // namespace kv
