// The competitions table: its rows, the season state a career save keeps after each row, and
// the editor's master and mobile files.
#include "core/Log.h"
#include "core/Text.h"
#include "core/TextLimits.h"
#include "ui/Locale.h"
#include "ui/Settings.h"
#include "world/Competition.h"
#include "world/WorldTable.h"

namespace kv {

namespace {

// The names stand in the order in which WriteData writes the fields and CreateCompetition takes
// them off a row. A column that is added or moved has to change in all three places, or later
// fields land in the wrong members.
String CompetitionsHeader() {
  return HeaderLine({"id", "name", "tla", "locale", "level", "based", "comptype", "startyear",
                     "startweek", "duration", "recurring", "primarymatchday", "secondarymatchday",
                     "groups", "rounds", "legs", "townregion", "compstatus", "minstrength",
                     "maxstrength"});
}

// Unlike the master header this has no name, minstrength or maxstrength. The order has to stay
// that of WriteDataMobile: id, tla, then the ScheduleColumns.
String CompetitionsMobileHeader() {
  return HeaderLine({"id", "tla", "locale", "level", "based", "comptype", "startyear", "startweek",
                     "duration", "recurring", "primarymatchday", "secondarymatchday", "groups",
                     "rounds", "legs", "townregion", "compstatus"});
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Pools (each a header line, rows and "//"), a "//", then fixture rows up to "//".
void ReadSeasonState(TCompetition& comp, TLineStream& in) {
  while (!in.Eof()) {
    if (!TakeTableRow()) return;
    const String header = in.ReadLine();
    // This line is either the "//" that closes the pools or the header of one more pool. Reading
    // it here means pool->LoadData starts behind the header.
    if (header == u"//") break;
    auto pool = std::make_shared<TTeamPool>();
    comp.teampool.push_back(pool);
    pool->LoadData(in);
  }
  while (!in.Eof()) {
    if (!TakeTableRow()) return;
    String line = in.ReadLine();
    if (line == u"//") break;
    comp.lfixturelist->AddLast(TFixture::CreateFromString(std::move(line)));
  }
}

// Mirrors ReadSeasonState. The first "//" has to be written even when there are no pools, because
// the reader would otherwise take the first fixture row for a pool header.
void WriteSeasonState(const TCompetition& comp, TLineStream& out) {
  for (const auto& pool : comp.teampool) pool->WriteData(out);
  out.WriteLine(u"//");
  for (const auto& f : *comp.lfixturelist) f->WriteData(out);
  out.WriteLine(u"//");
}

}  // namespace

// Fields are popped from the front of row, so the order of the calls is the column order and no
// call may be skipped. Corrections sit between the pops, once the fields they depend on are known.
// The start week of a national league loses each cut it exceeds: 37 passes 50 and 40, drops by 30
// to 7 and stays there.
void TCompetition::CreateCompetition(String row, const LineStream& stream) {
  const int id = PopFieldInt(row, u"\t");
  // Checked before New, so a rejected row leaves no blank competition behind.
  if (id < 1) return;
  auto c = New();
  c->id = id;
  c->name = PopFieldText(row, u"\t", kMaxNameText);
  c->tla = PopFieldText(row, u"\t", kMaxCodeText);
  c->labelname = settings.fullnames == 1 ? c->name : c->tla;
  c->locale = PopFieldInt(row, u"\t");
  c->level = PopFieldInt(row, u"\t");
  c->based = PopFieldInt(row, u"\t");
  c->comptype = PopFieldInt(row, u"\t");
  c->startyear = PopFieldInt(row, u"\t");
  c->startweek = PopFieldInt(row, u"\t");
  c->duration = PopFieldInt(row, u"\t");
  if (c->comptype == 1 && c->duration > 1) c->duration = 1;
  // National leagues start in the first ten weeks of the year.
  if (c->comptype == 0 && c->locale == 0 && c->level == 0)
    for (int cut : {50, 40, 30, 20, 10})
      if (c->startweek > cut) c->startweek -= cut;
  c->recurring = PopFieldInt(row, u"\t");
  c->primarymatchday = PopFieldInt(row, u"\t");
  c->secondarymatchday = PopFieldInt(row, u"\t");
  if (c->level != 0) {
    // Only competitions longer than 8 weeks get fixed days in place of 99. A shorter one keeps 99
    // as its second matchday, which NextMatchday reads at level 1 as a tournament whose groups
    // take turns by day.
    if (c->duration > 8) {
      if (c->primarymatchday == 99) c->primarymatchday = 6;
      if (c->secondarymatchday == 99) c->secondarymatchday = 3;
    }
  } else {
    // At level 0 the "any day" value does not survive: 99 becomes 7, and 0 becomes 1.
    c->primarymatchday = Clamp(c->primarymatchday, 1, 7);
    c->secondarymatchday = Clamp(c->secondarymatchday, 1, 7);
  }
  // Has to follow the matchday corrections above, since the clamp would turn these 99s into 7.
  if (c->comptype == 2 || c->comptype == 3 || c->comptype == 5) {
    c->startweek = 1;
    c->duration = 0;
    c->primarymatchday = 99;
    c->secondarymatchday = 99;
  }
  c->groups = PopFieldInt(row, u"\t");
  // The league builder counts groups from 1 up to this number, so 0 would give no fixtures.
  if (c->groups < 1) c->groups = 1;
  c->rounds = PopFieldInt(row, u"\t");
  // The column is still popped first, although its value is replaced, to keep the later fields
  // aligned.
  if (c->comptype == 1) c->rounds = 1;
  c->legs = PopFieldInt(row, u"\t");
  c->townregion = PopFieldInt(row, u"\t");
  c->compstatus = PopFieldInt(row, u"\t");
  c->minstrength = PopFieldInt(row, u"\t");
  c->maxstrength = PopFieldInt(row, u"\t");
  // Overrides the compstatus column just read. The whole code has to match, which is why spellings
  // with and without a space are both listed.
  for (const char16_t* t : {u"EURO1", u"UEFA WCQ", u"EUROQF", u"EUROSF", u"EUROF", u"EURO QF",
                            u"EURO SF", u"EURO FNL"})
    if (c->tla == t) c->compstatus = 1;
  c->SetPriority();
  // In a career save the state lines follow their row directly. They have to be consumed before
  // the next row is read, or pool headers and fixtures would be taken for competitions.
  if (stream) ReadSeasonState(*c, *stream);
  c->SortFixtureList();
}

// The old list is emptied before the file is opened, so a failed opening does not bring the old
// competitions back. The result is 0 on that path too and does not tell the caller of the failure.
int TCompetition::LoadData(LineStream stream, bool masterrows) {
  EmptyList(list);
  // Rows of a given stream (a career save) carry their season state; master rows do not.
  const LineStream state = masterrows ? nullptr : stream;
  // state was set before stream is replaced here, so it stays null for the master file and no
  // season state is looked for in it.
  if (!stream) {
    stream = OpenTableForReading(kCompetitionsMaster);
    if (!stream) {
      String text = GetLocalisedText("CMESSAGE_FILENOTCREATED");
      ReplaceAll(text, u"$filename", u"Competitions.csv");
      WorldMessage(text, 0);
      return 0;
    }
  }
  WriteLog("TCompetition.LoadData");
  ReadTableRows(
      *stream, [&state](String row) { CreateCompetition(std::move(row), state); },
      "Competitions:", [] { return list ? list->Count() : size_t(0); }, kCompetitionRowWeight);
  return 0;
}

namespace {

// The columns the master and the mobile tables share: where and when the competition is played
// and how it is laid out.
TRowWriter& ScheduleColumns(TRowWriter& row, const TCompetition& c) {
  // Hands back the same row, so that the caller can append its own columns or end the line.
  return row.Int(c.locale)
      .Int(c.level)
      .Int(c.based)
      .Int(c.comptype)
      .Int(c.startyear)
      .Int(c.startweek)
      .Int(c.duration)
      .Int(c.recurring)
      .Int(c.primarymatchday)
      .Int(c.secondarymatchday)
      .Int(c.groups)
      .Int(c.rounds)
      .Int(c.legs)
      .Int(c.townregion)
      .Int(c.compstatus);
}

}  // namespace

// With masteronly 0 each row is followed by its season state. Such output has to be loaded with
// masterrows false, or the state lines would be read as rows.
void TCompetition::WriteData(TLineStream& stream, int masteronly) {
  stream.WriteLine(CompetitionsHeader());
  if (list)
    for (const auto& c : *list) {
      TRowWriter row;
      row.Int(c->id).Text(c->name).Text(c->tla);
      stream.WriteLine(ScheduleColumns(row, *c).Int(c->minstrength).Int(c->maxstrength).Line(true));
      if (masteronly == 0) WriteSeasonState(*c, stream);
    }
  stream.WriteLine(u"//");
}

void TCompetition::WriteDataMobile(TLineStream& stream, int /*masteronly*/) {
  stream.WriteLine(CompetitionsMobileHeader());
  if (list)
    for (const auto& c : *list) {
      TRowWriter row;
      row.Int(c->id).Text(c->tla);
      stream.WriteLine(ScheduleColumns(row, *c).Line(true));
    }
  stream.WriteLine(u"//");
}

void TCompetition::SaveMaster(int ask, int mobile) {
  SaveTableFile(mobile ? kCompetitionsMobile : kCompetitionsMaster, ask, mobile != 0,
                [mobile](TLineStream& out) {
                  // Sorting is part of the callback, so it happens just before the rows are
                  // written and only if SaveTableFile calls it.
                  SortListBy(1, 1);
                  if (mobile)
                    WriteDataMobile(out, 1);
                  else
                    WriteData(out, 1);
                });
}

}  // namespace kv
