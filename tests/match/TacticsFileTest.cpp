/*
 * Checks how a formation is read from and written to a .tac file, one line per grid cell, and what
 * is derived from the grid: counts per line, slot numbers and labels. A load looks in the program
 * folder, then the user folder, then for the fallback 4-4-2, and leaves the formation as it was if
 * none can be used. The fixture points the global paths at a scratch folder and keeps the log in
 * memory, so return value, grid and log text show which route was taken.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "match/Formation.h"
#include "platform/FileSystem.h"
#include "ui/Locale.h"

using namespace kv;
namespace fs = std::filesystem;

namespace {

// The grid is five lines of seven cells: 0-6 defenders, 7-13 defensive midfield, 14-20 midfield,
// 21-27 attacking midfield, 28-34 forwards. Indexes are not checked and must be below 35.
std::vector<int> Cells(std::initializer_list<int> set) {
  std::vector<int> v(35, 0);
  for (int c : set) v[c] = 1;
  return v;
}

// Binary mode keeps the line ends exactly as written; text mode on Windows would add a second
// carriage return. The number of lines is free, so files shorter or longer than the grid can be
// made.
void WriteTac(const fs::path& file, const std::vector<int>& lines) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  for (int v : lines) out << v << "\r\n";
}

std::vector<int> Grid(const TFormation& f) { return {f.m_TacPos.begin(), f.m_TacPos.end()}; }

// A program folder and a user folder of our own, and the log kept in memory.
class TacticsFileTest : public ::testing::Test {
 protected:
  fs::path root;
  std::shared_ptr<TMemoryStream> log;

  void SetUp() override {
    // Each test its own folder: ctest runs the cases side by side.
    root = test::ScratchDir("match");
    fs::create_directories(root / "program" / "EngineMedia" / "Tactics");
    fs::create_directories(root / "user");
    InstallFileSystem();
    datapath = FromUtf8((root / "program").string() + "/");
    saveloc = FromUtf8((root / "user").string() + "/");
    log = OpenMemoryLog();
    TLocale::Reset();
    TFormation::SetUp();
  }
  // The paths are global and some tests redirect them again, so they are reset here for whatever
  // runs next in the process.
  void TearDown() override {
    CloseLog();
    ResetPaths();
    fs::remove_all(root);
  }
  fs::path ProgramTac(const std::string& name) {
    return root / "program" / "EngineMedia" / "Tactics" / (name + ".tac");
  }
  fs::path UserTac(const std::string& name) { return root / "user" / "Tactics" / (name + ".tac"); }
  std::string LogText() const {
    return std::string(log->Data().begin(), log->Data().end());
  }
};

// A 3-4-3 of our own, to tell a file that was read from the built-in 4-4-2.
const std::vector<int> k343 = Cells({1, 3, 5, 14, 16, 18, 20, 29, 31, 33});

}  // namespace

TEST_F(TacticsFileTest, ProgramFolderFirstThenUserFolder) {
  WriteTac(UserTac("Custom 1"), k343);
  TFormation f;
  EXPECT_EQ(f.LoadTactics(u"Custom 1"), 1);
  EXPECT_EQ(Grid(f), k343);
  EXPECT_EQ(f.name, u"Custom 1");
  EXPECT_EQ(f.m_Defenders, 3);
  EXPECT_EQ(f.m_Midfielders, 4);
  EXPECT_EQ(f.m_Attackers, 3);
  // The program folder's copy wins over the user's.
  WriteTac(ProgramTac("Custom 1"), Cells({0, 2, 4, 6, 15, 17, 19, 29, 31, 33}));
  TFormation g;
  g.LoadTactics(u"Custom 1");
  EXPECT_EQ(Grid(g), Cells({0, 2, 4, 6, 15, 17, 19, 29, 31, 33}));
  EXPECT_NE(LogText().find("Loading Tactics:Custom 1.tac"), std::string::npos);
}

TEST_F(TacticsFileTest, MissingTacticLoadsTheFallbackButKeepsItsName) {
  // With a 3-4-3 in the fallback file, its grid cannot be mistaken for the built-in 4-4-2.
  WriteTac(ProgramTac("4-4-2"), k343);
  TFormation f;
  EXPECT_EQ(f.LoadTactics(u"Custom 2"), 1);
  EXPECT_EQ(f.name, u"Custom 2");
  EXPECT_EQ(Grid(f), k343);
  auto made = TFormation::Create(13);
  EXPECT_EQ(made->name, u"Custom 2");
  EXPECT_EQ(Grid(*made), k343);
}

TEST_F(TacticsFileTest, NoFallbackEitherLeavesTheTacticUnchanged) {
  TFormation f;
  f.name = u"before";
  EXPECT_EQ(f.LoadTactics(u"Custom 3"), 0);
  EXPECT_EQ(f.name, u"before");
  EXPECT_EQ(Grid(f), Cells({0, 2, 4, 6, 14, 16, 18, 20, 30, 32}));
  EXPECT_NE(LogText().find("Cannot find tactics: Custom 3.tac"), std::string::npos);
}

TEST_F(TacticsFileTest, ReadingStopsAtTheEleventhSetCell) {
  WriteTac(ProgramTac("Custom 1"), std::vector<int>(12, 1));
  TFormation f;  // the built-in 4-4-2 underneath
  f.LoadTactics(u"Custom 1");
  std::vector<int> want = Cells({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 16, 18, 20, 30, 32});
  EXPECT_EQ(Grid(f), want);  // cell 11 kept its 0; later cells their old values
  // Slots are numbered by counting set cells from 1, so cell 10, the eleventh, is slot 11.
  EXPECT_EQ(f.GetSelectionNoFromSeg(10, 1), 11);
}

TEST_F(TacticsFileTest, ShortFileKeepsTheRemainingCells) {
  // Five lines: cells 0..4 are read, the rest stay as they were.
  WriteTac(ProgramTac("Custom 1"), {1, 1, 0, 1, 0});
  TFormation f;
  EXPECT_EQ(f.LoadTactics(u"Custom 1"), 1);
  // The file clears cells 2 and 4 and sets 1 and 3, so the grid still has ten set cells and the
  // load is accepted.
  EXPECT_EQ(Grid(f), Cells({0, 1, 3, 6, 14, 16, 18, 20, 30, 32}));
}

TEST_F(TacticsFileTest, FilesThatWouldLeaveSlotsWithoutACellAreRefused) {
  WriteTac(ProgramTac("4-4-2"), k343);
  struct Case { const char* what; std::vector<int> lines; };
  std::vector<int> longfile(40, 0);
  for (int i = 35; i < 40; ++i) longfile[i] = 1;  // only lines past the grid are set
  std::vector<int> few = Cells({0, 6, 30});
  const Case cases[] = {{"lines past the grid", longfile}, {"three players", few},
                        {"empty", {}}};
  for (const auto& c : cases) {
    WriteTac(ProgramTac("Custom 1"), c.lines);
    TFormation f;
    // Over the built-in 4-4-2 an empty file could keep those ten cells and pass, as the short file
    // above does.
    f.m_TacPos.fill(0);  // nothing underneath that could make up the ten
    EXPECT_EQ(f.LoadTactics(u"Custom 1"), 1) << c.what;
    EXPECT_EQ(Grid(f), k343) << c.what;
    EXPECT_EQ(f.name, u"Custom 1") << c.what;
    for (int n = 1; n <= 10; ++n) EXPECT_GE(f.GetRowFromSelectionNo(n), 0) << c.what << " slot " << n;
  }
  // When the fallback is unusable too, the tactic stays as it was.
  WriteTac(ProgramTac("4-4-2"), few);
  WriteTac(ProgramTac("Custom 1"), few);
  // These files have all 35 lines, so the 4-4-2 underneath cannot fill them up to ten. The grid
  // must come through the refused reads whole, not half overwritten.
  TFormation g;
  EXPECT_EQ(g.LoadTactics(u"Custom 1"), 0);
  EXPECT_EQ(Grid(g), Cells({0, 2, 4, 6, 14, 16, 18, 20, 30, 32}));
}

TEST_F(TacticsFileTest, AnyValueOtherThanOneIsEmpty) {
  fs::create_directories(ProgramTac("x").parent_path());
  std::ofstream out(ProgramTac("Custom 1"), std::ios::binary);
  // The number at the start of a line decides, not its exact text: " 1", "01" and "1x" count as 1,
  // while "2", "-1", "yes" and an empty line do not.
  const char* lines[] = {"1", "2", " 1", "yes", "-1", "01", "1x", "", "1"};
  for (const char* l : lines) out << l << "\r\n";
  // Ones at 12, 16, 20, 24, 28 and 32 join the five above to make eleven, so the file is not
  // refused for too few players.
  for (int i = 9; i < 35; ++i) out << (i % 4 == 0 ? "1" : "0") << "\r\n";
  out.close();
  TFormation f;
  f.LoadTactics(u"Custom 1");
  std::vector<int> head(f.m_TacPos.begin(), f.m_TacPos.begin() + 9);
  EXPECT_EQ(head, (std::vector<int>{1, 0, 1, 0, 0, 1, 1, 0, 1}));
}

TEST_F(TacticsFileTest, SaveWritesUpToTheEleventhSetCell) {
  // Saving does not create the folder; the end of this test shows it failing without one.
  fs::create_directories(root / "user" / "Tactics");
  TFormation f;
  f.name = u"Custom 3";
  EXPECT_EQ(f.SaveTactics(), 1);
  TFormation g;
  g.m_TacPos.fill(0);
  EXPECT_EQ(g.LoadTactics(u"Custom 3"), 1);
  EXPECT_EQ(Grid(g), Grid(f));
  // Eleven set cells: the file ends with the eleventh.
  f.m_TacPos.fill(1);
  f.SaveTactics();
  std::ifstream in(UserTac("Custom 3"), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string eleven;
  for (int i = 0; i < 11; ++i) eleven += "1\r\n";
  EXPECT_EQ(text, eleven);
  // A folder that does not exist cannot take the file.
  saveloc = FromUtf8((root / "nowhere").string() + "/");
  EXPECT_EQ(f.SaveTactics(), 0);
  EXPECT_NE(LogText().find("Cannot save tactics: Custom 3.tac"), std::string::npos);
}

TEST_F(TacticsFileTest, LabelsFollowLineAndSide) {
  TFormation f;
  f.UpdateLabels();
  EXPECT_EQ(f.m_TacLabel[0], u"@sla_Defender@sla_Left");
  EXPECT_EQ(f.m_TacLabel[10], u"@sla_DefensiveMid@sla_Centre");
  EXPECT_EQ(f.m_TacLabel[34], u"@sla_Forward@sla_Right");
  EXPECT_EQ(f.m_Defenders, 4);
  EXPECT_EQ(f.m_DefensiveMidfielders, 0);
  EXPECT_EQ(f.m_Midfielders, 4);
  EXPECT_EQ(f.m_AttackingMidfielders, 0);
  EXPECT_EQ(f.m_Attackers, 2);
  EXPECT_EQ(f.GetStringLabelFromSelectionNo(0), u"@sla_GoalKeeper");
  EXPECT_EQ(f.GetStringLabelFromSelectionNo(1), u"@sla_Defender@sla_Left");
  // Slot 10 is the tenth set cell, 32: last line, fifth of seven columns, which still counts as
  // centre.
  EXPECT_EQ(f.GetStringLabelFromSelectionNo(10), u"@sla_Forward@sla_Centre");
  EXPECT_EQ(f.GetStringLabelFromSelectionNo(11), u"12");
  EXPECT_EQ(f.GetStringPosition(3, 2), u"@sla_Midfielder @sla_Right");
  EXPECT_EQ(f.GetStringPosition(0, 1), u"@sla_GoalKeeper @sla_Centre");
  // The space belongs to the side: an unknown side leaves the bare line name, and an unknown line
  // leaves the space in front of the side.
  EXPECT_EQ(f.GetStringPosition(2, 5), u"@sla_DefensiveMid");
  EXPECT_EQ(f.GetStringPosition(9, 0), u" @sla_Left");
}

TEST_F(TacticsFileTest, OurPresetsEachPlaceTenPlayers) {
  datapath = FromUtf8(std::string(KV_SOURCE_DIR) + "/media/");
  struct Case { int id, d, dm, m, am, f; };
  // The five counts of a row run from defenders to forwards and add up to ten: preset 3 is
  // 3+2+2+1+2.
  const Case cases[] = {{1, 3, 0, 4, 0, 3}, {2, 3, 0, 4, 1, 2}, {3, 3, 2, 2, 1, 2},
                        {4, 4, 2, 0, 2, 2}, {5, 4, 0, 2, 0, 4}, {6, 4, 0, 3, 0, 3},
                        {7, 4, 0, 4, 1, 1}, {8, 4, 0, 4, 0, 2}, {9, 4, 1, 2, 1, 2},
                        {10, 4, 1, 4, 0, 1}, {11, 5, 0, 3, 0, 2}};
  for (const auto& c : cases) {
    auto f = TFormation::Create(c.id);
    EXPECT_EQ(f->name, TFormation::GetStringTacticName(c.id));
    EXPECT_EQ(f->CountSetCells(), 10) << c.id;
    EXPECT_EQ(f->m_Defenders, c.d) << c.id;
    EXPECT_EQ(f->m_DefensiveMidfielders, c.dm) << c.id;
    EXPECT_EQ(f->m_Midfielders, c.m) << c.id;
    EXPECT_EQ(f->m_AttackingMidfielders, c.am) << c.id;
    EXPECT_EQ(f->m_Attackers, c.f) << c.id;
  }
  // A preset without a file would take the fallback under its own name, so the name check above
  // would not notice; the log does.
  EXPECT_EQ(LogText().find("Cannot find tactics"), std::string::npos);
  // The fall-back file is the built-in 4-4-2.
  TFormation f;
  f.m_TacPos.fill(0);
  f.LoadTactics(u"4-4-2");
  EXPECT_EQ(Grid(f), Grid(TFormation()));
}
