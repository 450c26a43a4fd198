// The world tables: our own world's files round trip byte for byte, the readers' edge cases,
// the save's line form, and a missing master table ending the program.
#include <gtest/gtest.h>

#include "TestSupport.h"

#include "core/Files.h"
#include "core/Text.h"
#include "platform/Image.h"
#include "platform/System.h"
#include "world/WorldTable.h"
#include "WorldFixture.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

void LoadOurWorld() {
  LoadOurTeams();
}

using WorldTables = WorldTest;

TEST_F(WorldTables, OurWorldWritesBackByteForByte) {
  LoadOurWorld();
  ASSERT_EQ(continentlist->Count(), 6u);
  ASSERT_EQ(nationlist->Count(), 12u);
  ASSERT_EQ(clublist->Count(), 58u);
  EXPECT_NE(TNation::SelectById(62), nullptr);  // the default nation
  EXPECT_NE(Log().find("Clubs:58"), std::string::npos);

  struct Case {
    const char* file;
    void (*write)(TLineStream&);
  } cases[] = {
      {"Continents.csv", TContinent::WriteData},       {"Nations.csv", TNation::WriteData},
      {"Clubs.csv", TClub::WriteData},                 {"Mobile/Continents.txt", TContinent::WriteData},
      {"Mobile/Nations.txt", TNation::WriteDataMobile}, {"Mobile/Clubs.txt", TClub::WriteDataMobile},
  };
  for (const Case& c : cases) {
    TCapture cap;
    c.write(cap.out);
    EXPECT_EQ(cap.Bytes(), ReadBytes(OurWorld() / c.file)) << c.file;
  }
}

TEST_F(WorldTables, SaveMasterWritesTheSameFilesAndTheMobileFolder) {
  LoadOurWorld();
  const fs::path dir = test::OutputDir() / "world_savemaster";
  fs::remove_all(dir);
  fs::create_directories(dir / "GameMedia" / "Data");
  datapath = FromUtf8(dir.string() + "/");
  for (int mobile : {0, 1}) {
    TContinent::SaveMaster(0, mobile);
    TNation::SaveMaster(0, mobile);
    TClub::SaveMaster(0, mobile);
  }
  for (const char* f : {"Continents.csv", "Nations.csv", "Clubs.csv", "Mobile/Continents.txt",
                        "Mobile/Nations.txt", "Mobile/Clubs.txt"})
    EXPECT_EQ(ReadBytes(dir / "GameMedia/Data" / f), ReadBytes(OurWorld() / f)) << f;

  // Asked first, a No leaves the file alone; a Yes replaces it.
  std::vector<String> asked;
  int answer = 0;
  SetWorldMessage([&](const String& text, int style) {
    asked.push_back(text);
    EXPECT_EQ(style, 1);
    return answer;
  });
  continentlist->Clear();
  TContinent::SaveMaster(1, 0);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(ReadBytes(dir / "GameMedia/Data/Continents.csv"),
            ReadBytes(OurWorld() / "Continents.csv"));
  answer = 1;
  TContinent::SaveMaster(1, 0);
  EXPECT_EQ(ReadBytes(dir / "GameMedia/Data/Continents.csv"),
            std::string("id\tname\ttla\tcontinentality\tfederationname\tfederationshortname\t"
                        "strength\r\n//\r\n"));
  SetWorldMessage(nullptr);
}

TEST_F(WorldTables, SaveStreamHoldsTheTablesOneAfterAnother) {
  LoadOurWorld();
  auto bank = std::make_shared<TMemoryStream>();
  TMyBankStream out(bank);
  out.WriteLine(u"#VERSION:1.15");
  TContinent::WriteData(out);
  TNation::WriteData(out);
  TClub::WriteData(out);
  out.WriteLine(u"after");
  const std::vector<uint8_t> first = bank->Data();

  auto in = std::make_shared<TMyStream>(std::make_shared<TMemoryStream>(first));
  EXPECT_EQ(in->ReadLine(), u"#VERSION:1.15");
  TContinent::LoadData(in);
  TNation::LoadData(in);
  TClub::LoadData(in);
  EXPECT_EQ(in->oldversion, 0);
  EXPECT_EQ(in->ReadLine(), u"after");  // each reader stopped on its own "//"

  auto again = std::make_shared<TMemoryStream>();
  TMyBankStream out2(again);
  out2.WriteLine(u"#VERSION:1.15");
  TContinent::WriteData(out2);
  TNation::WriteData(out2);
  TClub::WriteData(out2);
  out2.WriteLine(u"after");
  EXPECT_EQ(again->Data(), first);
}

TEST_F(WorldTables, SaveLinesInBothForms) {
  // Length-prefixed: count of UTF-16 units, then the units; an empty line is just the count.
  auto bank = std::make_shared<TMemoryStream>();
  TMyBankStream out(bank);
  out.WriteLine(u"#V");
  out.WriteLine(u"");
  out.WriteLine(u"\u00e9\u20ac");
  const std::vector<uint8_t> expect = {2, 0, 0, 0, '#', 0, 'V', 0, 0, 0, 0, 0,
                                       2, 0, 0, 0, 0xe9, 0, 0xac, 0x20};
  EXPECT_EQ(bank->Data(), expect);
  TMyStream in(std::make_shared<TMemoryStream>(expect));
  EXPECT_EQ(in.ReadLine(), u"#V");
  EXPECT_EQ(in.ReadLine(), u"");
  EXPECT_EQ(in.ReadLine(), u"\u00e9\u20ac");
  EXPECT_TRUE(in.Eof());
  EXPECT_EQ(in.ReadLine(), u"");

  // Older saves: 8-bit text lines; every CR is dropped, within a line too.
  const std::string old = "#VERSION:1.15\r\n7\tName\n8\tA\rB\r\r\n";
  TMyStream text(std::make_shared<TMemoryStream>(std::vector<uint8_t>(old.begin(), old.end())));
  EXPECT_EQ(text.ReadLine(), u"#VERSION:1.15");
  EXPECT_EQ(text.oldversion, 1);
  EXPECT_EQ(text.ReadLine(), u"7\tName");
  EXPECT_EQ(text.ReadLine(), u"8\tAB");

  // A count that runs past the data, or is negative, is the end of the stream: nothing is
  // allocated for it and nothing after it is read.
  const std::vector<uint8_t> cut = {9, 0, 0, 0, '#', 0, 'x', 0};
  TMyStream damaged(std::make_shared<TMemoryStream>(cut));
  EXPECT_EQ(damaged.ReadLine(), u"");
  EXPECT_TRUE(damaged.Eof());
  const std::vector<uint8_t> negative = {1, 0, 0, 0, '#', 0, 0xFE, 0xFF, 0xFF, 0xFF, 'y', 0};
  TMyStream minus(std::make_shared<TMemoryStream>(negative));
  EXPECT_EQ(minus.ReadLine(), u"#");
  EXPECT_EQ(minus.ReadLine(), u"");
  EXPECT_TRUE(minus.Eof());
  EXPECT_EQ(minus.ReadLine(), u"");
}

TEST_F(WorldTables, ReaderEdgeCases) {
  const std::string header = "id\tname\ttla\tcontinentality\tfederationname\tfederationshortname\tstrength\n";
  TContinent::LoadData(TextStream(header + "//\n"));
  ASSERT_TRUE(continentlist);
  EXPECT_EQ(continentlist->Count(), 0u);
  EXPECT_NE(Log().find("TContinent.LoadData\r\nContinents:0\r\n"), std::string::npos);

  // No "//": every row is read and the stream is closed; id 0 and junk ids are skipped; a
  // short row leaves the rest empty or 0; extra fields are ignored.
  auto in = TextStream(header + "0\tSkipped\nabc\tJunk\n7\tShort\n3\tA\tB\tC\tD\tE\t42\textra\n");
  TContinent::LoadData(in);
  ASSERT_EQ(continentlist->Count(), 2u);
  auto c7 = TContinent::SelectById(7);
  ASSERT_TRUE(c7);
  EXPECT_EQ(c7->name, u"Short");
  EXPECT_EQ(c7->tla, u"");
  EXPECT_EQ(c7->strength, 0);
  EXPECT_EQ(TContinent::SelectById(3)->strength, 42);
  EXPECT_EQ(in->Stream(), nullptr);  // closed
  EXPECT_EQ(Log().find("Continents:2"), std::string::npos);
  EXPECT_EQ(TContinent::SelectById(0), nullptr);
}

// A club row with the given tla, kit style, first colour and formation; the rest filled in.
std::string ClubRow(int id, const std::string& tla, const std::string& style,
                    const std::string& colour, const std::string& formation) {
  std::string kit = style + "\t" + colour + "\t#FFFFFF\t#000000\t3\t";
  return std::to_string(id) + "\tFull Name\tShort\t" + tla + "\t50\t0\t0\t0\tPark\t1000\t1.5\t-2\t" +
         kit + kit + kit + kit + formation + "\tNick\t62\t1\t0\t0\n";
}

TEST_F(WorldTables, ClubRowsAreCleanedUpAsRead) {
  std::string rows = "header\n";
  rows += ClubRow(1, "abc", "CKITTYPE_STRIPES", "#C8102E", "4");
  rows += ClubRow(2, "Def", "HOOPS", "5", "0");
  const int formations[] = {11, 99, -3, 10};
  for (int i = 0; i < 4; ++i) rows += ClubRow(3 + i, "XYZ", "PLAIN", "#123456", std::to_string(formations[i]));
  TClub::LoadData(TextStream(rows + "//\n"));

  auto c1 = TClub::SelectById(1);
  EXPECT_EQ(c1->tla, u"ABC");
  EXPECT_EQ(c1->labelname, u"ABC");
  EXPECT_EQ(c1->labelshortname, u"ABC");
  EXPECT_EQ(c1->kitcolsHome->style, u"STRIPES");
  EXPECT_EQ(c1->kitcolsKeeper->shirt1, u"C8102E");
  EXPECT_EQ(c1->kitcolsAway->socks, u"00FFFF");  // old colour number 3
  EXPECT_EQ(c1->formation, 4);
  EXPECT_FLOAT_EQ(c1->stadiumlongitude, 1.5f);
  EXPECT_EQ(c1->nationid, 62);
  EXPECT_EQ(TClub::SelectById(2)->kitcolsHome->shirt1, u"FFFF00");  // old colour number 5

  // 0 and above 10 get a random preset; 1..10 and negative values stay.
  for (int id : {2, 3, 4}) {
    const int f = TClub::SelectById(id)->formation;
    EXPECT_TRUE(f >= 1 && f <= 11) << id << " " << f;
  }
  EXPECT_EQ(TClub::SelectById(5)->formation, -3);
  EXPECT_EQ(TClub::SelectById(6)->formation, 10);

  settings.fullnames = 1;
  TClub::LoadData(TextStream("header\n" + ClubRow(1, "abc", "PLAIN", "#FFFFFF", "1")));
  EXPECT_EQ(TClub::SelectById(1)->labelname, u"Full Name");
  EXPECT_EQ(TClub::SelectById(1)->labelshortname, u"Short");
}

TEST_F(WorldTables, WritersKeepRowsWhole) {
  auto c = TContinent::New();
  c->id = 1;
  c->name = u"Tab\there";
  c->tla = u"C\r\nR";
  TCapture cap;
  TContinent::WriteData(cap.out);
  EXPECT_NE(cap.Bytes().find("1\tTab here\tC  R\t\t\t\t0\r\n//\r\n"), std::string::npos);
}

TEST_F(WorldTables, ClubWriterLeavesTheListInIdOrder) {
  for (int id : {5, 2, 9}) TClub::New()->id = id;
  TCapture cap;
  TClub::WriteData(cap.out);
  std::vector<int> ids;
  for (const auto& c : *clublist) ids.push_back(c->id);
  EXPECT_EQ(ids, (std::vector<int>{2, 5, 9}));
}

TEST_F(WorldTables, NewClubIds) {
  EXPECT_EQ(TClub::NewClub()->id, 2);  // counted from a floor of 1
  TClub::New()->id = 40;
  EXPECT_EQ(TClub::NewClub()->id, 41);
  auto c = TClub::SelectById(41);
  c->Destroy();
  EXPECT_EQ(TClub::SelectById(41), nullptr);
  EXPECT_EQ(TClub::SelectById(0), nullptr);
}

TEST_F(WorldTables, MissingMasterTableEndsTheProgram) {
  const fs::path dir = test::OutputDir() / "world_empty";
  fs::remove_all(dir);
  fs::create_directories(dir);
  datapath = FromUtf8(dir.string() + "/");
  UseScriptedDialogs(true);
  CatchEndProgram();
  TakeNotices();
  struct Case {
    int (*load)(LineStream);
    const char* notice;
  } cases[] = {{TContinent::LoadData, "Could not load GameMedia/Data/Continents.csv"},
               {TNation::LoadData, "Could not load GameMedia/Data/Nations.csv"},
               {TClub::LoadData, "Could not load GameMedia/Data/Clubs.csv"}};
  for (const Case& c : cases) {
    bool ended = false;
    try {
      c.load(nullptr);
    } catch (const TProgramEnded& e) {
      ended = true;
      EXPECT_EQ(e.code, 1);
    }
    EXPECT_TRUE(ended) << c.notice;
    EXPECT_EQ(TakeNotices(), std::vector<String>{FromUtf8(c.notice)});
  }
  SetEndProgramHook(nullptr);

  // With the tables there, the same call reads the master files.
  fs::create_directories(dir / "GameMedia");
  fs::copy(OurWorld(), dir / "GameMedia" / "Data", fs::copy_options::recursive);
  TClub::LoadData(nullptr);
  EXPECT_EQ(clublist->Count(), 58u);
}

TEST_F(WorldTables, FlagsAndTheSharedDefaultFlag) {
  const fs::path dir = test::OutputDir() / "world_flags";
  fs::remove_all(dir);
  fs::create_directories(dir / "GameMedia/Images/Nations");
  datapath = FromUtf8(dir.string() + "/");
  saveloc = datapath + u"user/";  // the media path rule needs a user folder of its own
  for (int id : {0, 62}) {
    PixelBuffer px = CreatePixmap(60, 40);
    px->ClearPixels(id ? 0xFF0000C8 : 0xFF646464);
    ASSERT_TRUE(SavePixmapPNG(px, datapath + u"GameMedia/Images/Nations/NationIm_" +
                                      IntToString(id) + u".png"));
  }
  std::string rows = "header\n";
  for (int id : {62, 63, 64})
    rows += std::to_string(id) + "\tName\tShort\tTLA\t50\n";
  TNation::LoadData(TextStream(rows + "//\n"));
  auto own = TNation::SelectById(62);
  auto a = TNation::SelectById(63);
  auto b = TNation::SelectById(64);
  ASSERT_TRUE(own->imgFlag && a->imgFlag);
  EXPECT_NE(own->imgFlag, a->imgFlag);
  EXPECT_EQ(a->imgFlag, b->imgFlag);  // shared, not copied
  EXPECT_EQ(a->imgFlag, teamglobals.defaultflag);
  // The shared flag got its button face once: the bottom row 50 darker, not 100.
  EXPECT_EQ(LockImage(a->imgFlag, 0)->ReadPixel(30, 39), 0xFF323232u);
  EXPECT_EQ(LockImage(own->imgFlag, 0)->ReadPixel(30, 39), 0xFF000096u);
  for (auto& n : {own, a}) {
    EXPECT_EQ(ImageWidth(n->imgFlagSmall), 42);
    EXPECT_EQ(ImageHeight(n->imgFlagSmall), 30);
  }
  EXPECT_EQ(own->imgFlag->handlex, 30.0f);  // centred
}

}  // namespace
}  // namespace kv::test
