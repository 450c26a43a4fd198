// The competitions and promotion places tables: our world's files round trip, the whole world
// with its season state round trips through a save stream, and the row clean-ups of the reader.
#include <gtest/gtest.h>

#include "TestSupport.h"

#include "core/Files.h"
#include "core/Text.h"
#include "platform/System.h"
#include "ui/Locale.h"
#include "world/WorldTable.h"
#include "WorldFixture.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Loads the competitions and promotion places on top of the teams, writes them out in master,
// mobile and save form, and compares the bytes or reads them back. The loaders fill shared lists,
// and the tests then reach the objects through SelectById. Competitions have to be loaded before
// promotion places, because a place is linked to two competitions that must already exist. A null
// stream makes a loader read its file under datapath, while a given stream also brings the pools
// and fixtures of the season. The last tests feed hand-written rows and an empty folder to the
// same loaders.
void LoadOurWorld() {
  LoadOurTeams();
  // As the game reads them: a master competitions row carries no season state.
  datapath = FromUtf8((fs::path(KV_SOURCE_DIR) / "media").string() + "/");
  TCompetition::LoadData(nullptr);
  TPromotionPlace::LoadData(nullptr);
}

void WriteWorld(TLineStream& out) {
  // The tables follow one another in a single stream with no index, so this order has to match the
  // order of the LoadData calls in the round trip test. The 0 passed for competitions includes the
  // season state, which the master form, written with 1, leaves out.
  TContinent::WriteData(out);
  TNation::WriteData(out);
  TClub::WriteData(out);
  TCompetition::WriteData(out, 0);
  TPromotionPlace::WriteData(out);
}

using CompetitionTables = WorldTest;

TEST_F(CompetitionTables, OurWorldWritesBackByteForByte) {
  LoadOurWorld();
  ASSERT_EQ(competitionlist->Count(), 29u);
  EXPECT_NE(Log().find("Competitions:29"), std::string::npos);
  EXPECT_EQ(TCompetition::SelectById(3)->lplacesthatpromotetome->Count(), 2u);
  EXPECT_EQ(TCompetition::SelectById(17)->lplacesthatpromotetome->Count(), 8u);

  struct Case {
    const char* file;
    // A plain function pointer is enough because the lambdas capture nothing. Both promotion files
    // share one writer, whereas the mobile competitions file needs its own.
    void (*write)(TLineStream&);
  } cases[] = {
      {"Competitions.csv", [](TLineStream& o) { TCompetition::WriteData(o, 1); }},
      {"Mobile/Competitions.txt", [](TLineStream& o) { TCompetition::WriteDataMobile(o, 1); }},
      {"PromotionPlaces.csv", [](TLineStream& o) { TPromotionPlace::WriteData(o); }},
      {"Mobile/PromotionPlaces.txt", [](TLineStream& o) { TPromotionPlace::WriteData(o); }},
  };
  for (const Case& c : cases) {
    TCapture cap;
    c.write(cap.out);
    EXPECT_EQ(cap.Bytes(), ReadBytes(OurWorld() / c.file)) << c.file;
  }

  // The editor's save sorts by id first and writes the same files.
  const fs::path dir = test::OutputDir() / "world_comp_savemaster";
  // Files left by an earlier run would let the comparison pass without a new save, so the folder
  // is emptied first.
  fs::remove_all(dir);
  fs::create_directories(dir / "GameMedia" / "Data");
  // Redirects the save to the output folder; with the path set by LoadOurWorld it would go to the
  // source media.
  datapath = FromUtf8(dir.string() + "/");
  // Puts the list out of id order, so the files can match only if SaveMaster sorts it.
  competitionlist->Reverse();
  for (int mobile : {0, 1}) {
    TCompetition::SaveMaster(0, mobile);
    TPromotionPlace::SaveMaster(0, mobile);
  }
  for (const char* f : {"Competitions.csv", "PromotionPlaces.csv", "Mobile/Competitions.txt",
                        "Mobile/PromotionPlaces.txt"})
    EXPECT_EQ(ReadBytes(dir / "GameMedia/Data" / f), ReadBytes(OurWorld() / f)) << f;
}

TEST_F(CompetitionTables, SaveStreamWithSeasonStateRoundTrips) {
  LoadOurWorld();
  // A season in progress: pools in a league, two groups in a cup round, fixtures played and not,
  // and competitions with pools but no fixtures.
  auto league = TCompetition::SelectById(1);
  league->teampool.push_back(std::make_shared<TTeamPool>());
  league->teampool[0]->AddItem(1, u"Arvenna Athletic", 80);
  league->teampool[0]->AddItem(2, u"Name with spaces", 75);
  auto row = league->teampool[0]->GetItemById(2);
  // The negative goals against here, and the negative score below, check that a minus sign
  // survives being written and read as text.
  row->played = 3, row->won = 2, row->drawn = 1, row->goalsf = 7, row->goalsa = -2, row->points = 7;
  auto f = TFixture::CreateFixture(40, 1, 1, 1, 0, 1, 2, 0, 1);
  f->result = 1, f->resulttype = 1, f->score1 = 2, f->score2 = -1;
  league->lfixturelist->AddLast(f);
  league->lfixturelist->AddLast(TFixture::CreateFixture(47, 1, 2, 1, 0, 2, 1, 0, 1));
  auto cup = TCompetition::SelectById(17);
  for (int g = 0; g < 2; ++g) {
    cup->teampool.push_back(std::make_shared<TTeamPool>());
    cup->teampool[g]->AddItem(10 + g, u"Club", 60);
  }
  // A pool without rows still has to be written as a pool, so that it stays distinct from a
  // competition that has none.
  TCompetition::SelectById(22)->teampool.push_back(std::make_shared<TTeamPool>());

  auto bank = std::make_shared<TMemoryStream>();
  TMyBankStream out(bank);
  out.WriteLine(u"#VERSION:1.15");
  WriteWorld(out);
  // Marks the end of the tables. If a loader read one line too many or too few, the matching
  // ReadLine further down would not return this text.
  out.WriteLine(u"after");
  const std::vector<uint8_t> first = bank->Data();

  auto in = std::make_shared<TMyStream>(std::make_shared<TMemoryStream>(first));
  EXPECT_EQ(in->ReadLine(), u"#VERSION:1.15");
  TContinent::LoadData(in);
  TNation::LoadData(in);
  TClub::LoadData(in);
  TCompetition::LoadData(in);
  TPromotionPlace::LoadData(in);
  EXPECT_EQ(in->ReadLine(), u"after");

  // The old pointer still holds the object filled in above and would pass these checks without any
  // load, so the competition is looked up again.
  league = TCompetition::SelectById(1);
  ASSERT_EQ(league->teampool.size(), 1u);
  EXPECT_EQ(league->teampool[0]->GetItemById(2)->teamname, u"Name with spaces");
  EXPECT_EQ(league->teampool[0]->GetItemById(2)->goalsa, -2);
  ASSERT_EQ(league->lfixturelist->Count(), 2u);
  EXPECT_EQ(league->lfixturelist->First()->score2, -1);
  EXPECT_EQ(TCompetition::SelectById(17)->teampool.size(), 2u);
  EXPECT_EQ(TCompetition::SelectById(17)->lplacesthatpromotetome->Count(), 8u);

  auto again = std::make_shared<TMemoryStream>();
  TMyBankStream out2(again);
  out2.WriteLine(u"#VERSION:1.15");
  WriteWorld(out2);
  out2.WriteLine(u"after");
  // Comparing the second save with the first covers the fields that have no check of their own
  // above.
  EXPECT_EQ(again->Data(), first);
}

TEST_F(CompetitionTables, SeasonStateLayout) {
  auto c = TCompetition::New();
  c->id = 4;
  c->teampool.push_back(std::make_shared<TTeamPool>());
  c->teampool[0]->AddItem(7, u"Seven", 50);
  TCapture cap;
  TCompetition::WriteData(cap.out, 0);
  const std::string bytes = cap.Bytes();
  const std::string pool =
      "id\tteamid\tteamname\tteamstrength\tplayed\twon\tdrawn\tlost\tgoalsf\tgoalsa\tpoints\r\n"
      "1\t7\tSeven\t50\t0\t0\t0\t0\t0\t0\t0\r\n//\r\n";
  // Pools, the end of the pools, no fixtures, the end of the fixtures, the end of the table.
  EXPECT_NE(bytes.find("\t0\t\r\n" + pool + "//\r\n//\r\n//\r\n"), std::string::npos) << bytes;

  // A fixture row is the 15 fields, each followed by a tab.
  const String rowtext = u"400\t5\t1\t1\t2\t3\t4\t1\t4\t2\t1\t0\t0\t0\t17\t";
  TCapture fcap;
  TFixture::CreateFromString(rowtext)->WriteData(fcap.out);
  EXPECT_EQ(fcap.Bytes(), ToUtf8(rowtext) + "\r\n");

  // A save that ends inside the season state loads what is there.
  ResetCompetitions();
  // The 4 characters cut off are the two slashes and the line break that close the rows. The
  // competition row stops after its fourth field as well, so short rows are covered too.
  const std::string cut = "header\n4\tName\tTLA\t0\n" +
                          pool.substr(0, pool.size() - 4);  // no "//" after the rows
  TCompetition::LoadData(TextStream(cut));
  auto loaded = TCompetition::SelectById(4);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->teampool.size(), 1u);
  EXPECT_EQ(loaded->teampool[0]->list->Count(), 1u);
}

// The row a table test gives: the first fields, the rest 0.
std::string CompRow(int id, int locale, int level, int comptype, int startweek, int duration,
                    int md1, int md2, int groups = 1, int rounds = 1, const char* tla = "T") {
  // The type lands at index 6, counted from 0, the same place where GetStringArray shows it. The
  // closing 20 is the field read back as maxstrength.
  return std::to_string(id) + "\tName\t" + tla + "\t" + std::to_string(locale) + "\t" +
         std::to_string(level) + "\t1\t" + std::to_string(comptype) + "\t1\t" +
         std::to_string(startweek) + "\t" + std::to_string(duration) + "\t1\t" +
         std::to_string(md1) + "\t" + std::to_string(md2) + "\t" + std::to_string(groups) + "\t" +
         std::to_string(rounds) + "\t0\t0\t3\t10\t20\t\n";
}

TEST_F(CompetitionTables, RowsAreCleanedUpAsRead) {
  struct Case {
    std::string row;
    // These are the values expected after reading. League weeks fold into 1 to 10: 35 gives 5, 50
    // gives 10 and 51 gives 1. The stored day 99 survives a duration of 4 but becomes days 6 and 3
    // at a duration of 12, while 0 and 9 are clamped to 1 and 7. A knockout row is cut to one
    // week, one group and one round.
    int startweek, duration, md1, md2, groups, rounds, compstatus, priority;
  } cases[] = {
      {CompRow(1, 0, 0, 0, 35, 30, 3, 4), 5, 30, 3, 4, 1, 1, 3, 4},     // league week folded
      {CompRow(2, 0, 0, 0, 50, 30, 3, 4), 10, 30, 3, 4, 1, 1, 3, 4},
      {CompRow(3, 0, 0, 0, 51, 30, 3, 4), 1, 30, 3, 4, 1, 1, 3, 4},
      {CompRow(4, 1, 1, 0, 35, 12, 99, 99), 35, 12, 6, 3, 1, 1, 3, 1},  // tournament days
      {CompRow(5, 1, 1, 0, 35, 4, 99, 99), 35, 4, 99, 99, 1, 1, 3, 1},
      {CompRow(6, 1, 0, 0, 35, 4, 0, 9), 35, 4, 1, 7, 1, 1, 3, 2},      // club days clamped
      {CompRow(7, 0, 0, 5, 35, 4, 2, 3), 1, 0, 99, 99, 1, 1, 3, 5},     // selection type
      {CompRow(8, 0, 0, 1, 35, 4, 2, 3, 0, 3), 35, 1, 2, 3, 1, 1, 3, 3},  // knockout round
      {CompRow(9, 1, 1, 1, 20, 1, 6, 99, 1, 1, "EURO QF"), 20, 1, 6, 99, 1, 1, 1, 1},
  };
  // A row with id 0 is ignored, so the count below stays at 9.
  TCompetition::CreateCompetition(u"0\tSkipped", nullptr);
  for (const Case& c : cases) TCompetition::CreateCompetition(FromUtf8(c.row), nullptr);
  ASSERT_EQ(competitionlist->Count(), 9u);
  int id = 0;
  for (const Case& c : cases) {
    // Relies on the rows above having the ids 1 to 9 in order.
    auto comp = TCompetition::SelectById(++id);
    ASSERT_TRUE(comp) << id;
    EXPECT_EQ(comp->startweek, c.startweek) << id;
    EXPECT_EQ(comp->duration, c.duration) << id;
    EXPECT_EQ(comp->primarymatchday, c.md1) << id;
    EXPECT_EQ(comp->secondarymatchday, c.md2) << id;
    EXPECT_EQ(comp->groups, c.groups) << id;
    EXPECT_EQ(comp->rounds, c.rounds) << id;
    EXPECT_EQ(comp->compstatus, c.compstatus) << id;
    EXPECT_EQ(comp->priority, c.priority) << id;
    EXPECT_EQ(comp->labelname, comp->tla) << id;
    EXPECT_EQ(comp->maxstrength, 20) << id;
  }
  EXPECT_EQ(TCompetition::SelectById(8)->GetStringArray()[6], u"KO");
}

TEST_F(CompetitionTables, PromotionPlacesReadOrderAndDroppedPlaces) {
  TCompetition::CreateCompetition(FromUtf8(CompRow(1, 0, 0, 0, 1, 30, 1, 2)), nullptr);
  TCompetition::CreateCompetition(FromUtf8(CompRow(2, 0, 0, 0, 1, 30, 1, 2)), nullptr);
  // Two of the five rows must be dropped: one promotes to competition 9 and one belongs to
  // competition 5, and neither exists. The other three all lead from competition 1 to competition
  // 2.
  const std::string rows = "h\n1\t8\t2\t\n1\t100\t2\t\n1\t7\t2\t\n1\t3\t9\t\n5\t1\t2\t\n";
  auto places = [](const TCompetition& c) {
    std::vector<int> out;
    for (const auto& p : *c.lpromotionplaces) out.push_back(p->place);
    return out;
  };
  TPromotionPlace::LoadData(TextStream(rows + "//\n"));
  EXPECT_EQ(places(*TCompetition::SelectById(1)), (std::vector<int>{8, 100, 7}));  // file order
  EXPECT_EQ(TCompetition::SelectById(2)->lplacesthatpromotetome->Count(), 3u);

  for (const auto& c : *competitionlist) {
    // Both ends of the links are cleared, so the second load starts without places and its order
    // and count can be checked alone.
    c->lpromotionplaces->Clear();
    c->lplacesthatpromotetome->Clear();
  }
  TPromotionPlace::LoadData(TextStream(rows));  // no "//": sorted at the end of the file
  // The order is numeric; sorted as text, 100 would come before 7.
  EXPECT_EQ(places(*TCompetition::SelectById(1)), (std::vector<int>{7, 8, 100}));
  TCapture cap;
  TPromotionPlace::WriteData(cap.out);
  EXPECT_EQ(cap.Bytes(), "parentid\tplace\tpromotiontoid\r\n1\t7\t2\t\r\n1\t8\t2\t\r\n"
                         "1\t100\t2\t\r\n//\r\n");
}

TEST_F(CompetitionTables, MissingCompetitionsTableIsReportedAndTheGameGoesOn) {
  const fs::path dir = test::OutputDir() / "world_comp_empty";
  fs::remove_all(dir);
  fs::create_directories(dir);
  datapath = FromUtf8(dir.string() + "/");
  localestate.languages[u"en"][u"CMESSAGE_FILENOTCREATED"] = u"Could not open $filename";
  std::vector<String> messages;
  SetWorldMessage([&](const String& text, int style) {
    messages.push_back(text);
    EXPECT_EQ(style, 0);
    return 1;
  });
  // This competition must be gone afterwards: a failed load leaves an existing but empty list, not
  // the old rows.
  TCompetition::New()->id = 3;
  TCompetition::LoadData(nullptr);
  ASSERT_TRUE(competitionlist);
  EXPECT_EQ(competitionlist->Count(), 0u);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], u"Could not open Competitions.csv");
  // The handler refers to the local messages vector, so it must not stay installed after this test
  // returns.
  SetWorldMessage(nullptr);
  TLocale::Reset();

  UseScriptedDialogs(true);
  CatchEndProgram();
  // Discards notices collected earlier, so the comparison below sees just the one from this load.
  TakeNotices();
  // Unlike the competitions table, an unreadable promotion places file ends the program.
  // CatchEndProgram lets the test observe that as an exception.
  EXPECT_THROW(TPromotionPlace::LoadData(nullptr), TProgramEnded);
  EXPECT_EQ(TakeNotices(),
            std::vector<String>{u"Could not load GameMedia/Data/PromotionPlaces.csv"});
  SetEndProgramHook(nullptr);
}

}  // namespace
}  // namespace kv::test
