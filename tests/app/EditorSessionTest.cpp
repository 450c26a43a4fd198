// The world editor and its test screens, headless on a copy of our world, driven through the
// real input path: pointer clicks on gadgets, table rows and combo items, typed keys, a paste
// from the clipboard, and scripted answers to the questions. The saved tables are compared with
// golden files made by hand from the same edits; the test screens play the edited world's season
// and are compared with worldsim on the same world and seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <algorithm>
#include <map>
#include <sstream>

#include "TestSupport.h"
#include "career/Profile.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "match/Kit.h"
#include "platform/Assets.h"
#include "platform/FileSystem.h"
#include "platform/System.h"
#include "ui/Combo.h"
#include "ui/InputBox.h"
#include "ui/Locale.h"
#include "ui/Media.h"
#include "ui/Settings.h"
#include "ui/ScreenTestSupport.h"
#include "ui/Table.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/ScreenEditor.h"
#include "world/ScreenTest.h"
#include "world/Team.h"
#include "world/WorldSim.h"
#include "world/WorldTable.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

const fs::path kOurWorld = fs::path(KV_SOURCE_DIR) / "media" / "GameMedia" / "Data";
const fs::path kGolden = fs::path(KV_TEST_DATA) / "world" / "editor";
const char* const kMasters[] = {"Continents.csv", "Nations.csv", "Clubs.csv", "Competitions.csv",
                                "PromotionPlaces.csv"};
const char* const kMobiles[] = {"Continents.txt", "Nations.txt", "Clubs.txt", "Competitions.txt",
                                "PromotionPlaces.txt"};

TInputEvent Event(TInputEvent::Kind kind, int code = 0, int x = 0, int y = 0) {
  TInputEvent e;
  e.kind = kind;
  e.code = code;
  e.x = x;
  e.y = y;
  return e;
}

void ResetWorld() {
  ResetTeams();
  ResetCompetitions();
  TContinent::list.reset();
  SetHostTableFolder(u"GameMedia/Data/");
}

class EditorSession : public test::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // Our pictures from the runnable folder, our texts from the source, and a copy of our world
    // that the editor may overwrite.
    root = fs::path(test::ScratchDir("editor"));
    const fs::path game = fs::path(KV_BINARY_DIR) / "game" / "GameMedia";
    fs::create_directories(root / "GameMedia");
    fs::create_directory_symlink(game / "Images", root / "GameMedia" / "Images");
    fs::create_directory_symlink(fs::path(KV_SOURCE_DIR) / "media" / "GameMedia" / "Languages",
                                 root / "GameMedia" / "Languages");
    fs::copy(kOurWorld, root / "GameMedia" / "Data", fs::copy_options::recursive);
    datapath = FromUtf8(root.string() + "/");
    // The program's Engine.ini holds the base colours that the kit previews paint over.
    static const std::string ini = test::ReadBytes(std::string(KV_SOURCE_DIR) + "/media/Inc/Engine.ini");
    ASSERT_FALSE(ini.empty());
    InstallFileSystem();
    RegisterAsset(u"Inc/Engine.ini", reinterpret_cast<const uint8_t*>(ini.data()), ini.size());
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    TScreen::SetUp();
    // The fixture's fonts came first, so the set-up skipped the default background.
    screensystem.defaultbg = LoadMyImage(u"GameMedia/Images/Backgrounds/MyBg2.png", -1);
    TLocale::SetUp();
    TLocale::SetCurrentLanguage(u"en");
    UseScriptedDialogs(true);
    ClearDialogAnswers();
    SetWorldMessage([](const String& text, int style) { return TScreen::DoMessage(text, style, 1); });
    ResetWorld();
    ResetEditorScreens();
    TProfile::ResetCurrent();
    TKit::Reset();
    for (auto create : {TScreen_EditMenu::CreateScreen, TScreen_EditContinents::CreateScreen,
                        TScreen_EditNations::CreateScreen, TScreen_Clubs::CreateScreen,
                        TScreen_EditClubs::CreateScreen, TScreen_EditKits::CreateScreen,
                        TScreen_Competitions::CreateScreen, TScreen_EditCompetition::CreateScreen,
                        TScreen_Promotions::CreateScreen, TScreen_ContinentalComps::CreateScreen,
                        TScreen_Calendar::CreateScreen, TScreen_TestMenu::CreateScreen,
                        TScreen_TestFixtures::CreateScreen, TScreen_TestTournaments::CreateScreen})
      create();
    clock = 1000;
    At(clock);
  }
  void TearDown() override {
    ResetEditorScreens();
    ResetWorld();
    SetWorldMessage(nullptr);
    ClearDialogAnswers();
    ResetCareer();
    TKit::Reset();
    UnregisterAllAssets();
    ScreenFixture::TearDown();
  }

  // One frame as the front-end loop runs it: the frame's input, one step, one drawing.
  void Frame() {
    clock += 20;
    SetClock(clock);
    frameclock.currenttime = clock - frameclock.starttime;
    AdvanceInputFrame();
    TScreen::Update();
    TScreen::Render(0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Everything queued, then two quiet frames.
  void RunQueued() {
    while (PendingInputFrames() > 0) Frame();
    Frames(2);
  }
  GadgetPtr Find(const char16_t* name) {
    GadgetPtr g = screensystem.currentscreen ? screensystem.currentscreen->GetGadgetByName(name) : nullptr;
    EXPECT_TRUE(g) << ToUtf8(name) << " on " << (screensystem.currentscreen ? ToUtf8(screensystem.currentscreen->name) : "none");
    return g;
  }
  template <typename T>
  std::shared_ptr<T> As(const char16_t* name) {
    return std::dynamic_pointer_cast<T>(Find(name));
  }
  // The pointer moved onto (x, y) of the layout area, then the left button pressed and let go.
  void ClickAt(float x, float y) {
    const int wx = static_cast<int>(x + screensystem.offsetx), wy = static_cast<int>(y + screensystem.offsety);
    QueueInputFrame({Event(TInputEvent::MouseMove, 0, wx, wy)});
    QueueInputFrame({Event(TInputEvent::MouseDown, 1)});
    QueueInputFrame({Event(TInputEvent::MouseUp, 1)});
    RunQueued();
  }
  void Click(const char16_t* name) {
    GadgetPtr g = Find(name);
    if (g) ClickAt(g->x + g->w / 2, g->y + g->h / 2);
  }
  // A table row: the first click lets the table browse, the second chooses the row in view.
  void ClickRow(const char16_t* table, int row) {
    auto t = As<TTable>(table);
    ASSERT_TRUE(t);
    Click(table);
    const float pitch = static_cast<float>(t->ih + 1);
    ClickAt(t->x + 20, t->y + pitch * static_cast<float>(t->showheadings + row - 1) + pitch / 2);
    ASSERT_EQ(t->GetSelectedItem(), row + t->itemoffset) << ToUtf8(table);
  }
  // A combo item by its text: the head opens the list, the item is clicked where it is shown.
  void ChooseItem(const char16_t* combo, const String& text) {
    auto c = As<TCombo>(combo);
    ASSERT_TRUE(c);
    Click(combo);
    ASSERT_EQ(c->activated, 1) << ToUtf8(combo);
    for (int guard = 0; guard < 40; ++guard) {
      for (const auto& b : c->buttons)
        if (b->hidden == 0 && b->txt == text) {
          ClickAt(b->x + b->w / 2, b->y + b->h / 2);
          ASSERT_EQ(c->GetSelectedText(), text) << ToUtf8(combo);
          return;
        }
      // Not in view: the list scrolls down.
      QueueInputFrame({Event(TInputEvent::KeyPress, VK_DOWN)});
      RunQueued();
    }
    FAIL() << "no item " << ToUtf8(text) << " in " << ToUtf8(combo);
  }
  void ChooseItemByColour(const char16_t* combo, int item) {
    auto c = As<TCombo>(combo);
    ASSERT_TRUE(c);
    Click(combo);
    ASSERT_EQ(c->activated, 1);
    auto b = c->buttons.ToVector()[static_cast<size_t>(item - 1)];
    ClickAt(b->x + b->w / 2, b->y + b->h / 2);
    ASSERT_EQ(c->GetSelectedItem(), item);
  }
  // Typing into an input box: clicked, erased with Backspace, the text, Enter.
  void Type(const char16_t* input, const std::u16string& text) {
    auto in = As<TInputBox>(input);
    ASSERT_TRUE(in);
    Click(input);
    ASSERT_EQ(in->gettinginput, 1) << ToUtf8(input);
    std::vector<TInputEvent> keys;
    for (size_t i = 0; i < in->txt.size(); ++i) keys.push_back(Event(TInputEvent::KeyPress, VK_BACK));
    QueueInputFrame(keys);
    std::vector<TInputEvent> chars;
    for (char16_t c : text) chars.push_back(Event(TInputEvent::Char, c));
    QueueInputFrame(chars);
    QueueInputFrame({Event(TInputEvent::KeyPress, VK_RETURN)});
    RunQueued();
  }
  // A paste: the clipboard holds the text, Control+V replaces the box's text, then Enter.
  void Paste(const char16_t* input, const String& text) {
    auto in = As<TInputBox>(input);
    ASSERT_TRUE(in);
    SetClipboardText(text);
    Click(input);
    ASSERT_EQ(in->gettinginput, 1);
    QueueInputFrame({Event(TInputEvent::KeyDown, VK_LCONTROL), Event(TInputEvent::KeyDown, 'V')});
    QueueInputFrame({Event(TInputEvent::KeyUp, 'V'), Event(TInputEvent::KeyUp, VK_LCONTROL)});
    QueueInputFrame({Event(TInputEvent::KeyPress, VK_RETURN)});
    RunQueued();
  }
  // A picture of the screen, after checking that every text on it is in the language table (a
  // missing key shows as "@" and the key).
  void Shot(const char* name) {
    for (const GadgetPtr& g : screensystem.currentscreen->GetGadgetList()) {
      EXPECT_FALSE(StartsWith(g->txt, u"@")) << name << ": " << ToUtf8(g->txt);
      if (auto t = std::dynamic_pointer_cast<TTable>(g)) {
        for (const auto& c : t->columns) {
          EXPECT_FALSE(StartsWith(c->heading, u"@")) << name << ": " << ToUtf8(c->heading);
        }
      }
      if (auto c = std::dynamic_pointer_cast<TCombo>(g)) {
        for (const auto& b : c->buttons) {
          EXPECT_FALSE(StartsWith(b->txt, u"@")) << name << ": " << ToUtf8(b->txt);
        }
      }
    }
    TScreen::Render(0);
    SaveShot(GrabPixmap(0, 0, 800, 600), name);
  }
  std::string Screen() const { return screensystem.currentscreen ? ToUtf8(screensystem.currentscreen->name) : "none"; }
  std::vector<std::vector<String>> Rows(const char16_t* table) {
    std::vector<std::vector<String>> out;
    if (auto t = As<TTable>(table))
      for (const auto& r : t->items) out.push_back(r->fields);
    return out;
  }
  String Text(const char16_t* name) {
    GadgetPtr g = Find(name);
    return g ? g->txt : String();
  }

  fs::path root;
  int clock = 0;
};

int SelectedRowIdOf(const TTable& t) { return TextToInt(t.GetSelectedText(0)); }

std::string FileText(const fs::path& p) { return test::ReadBytes(p.string()); }

// ---- The editing session ---------------------------------------------------------------------

TEST_F(EditorSession, EditsThroughTheScreensAndSavesTheTablesAsTheGoldenFiles) {
  TProfile::SetUp();
  TScreen_EditMenu::SetUpScreen();
  ASSERT_EQ(Screen(), "editmenu");
  Shot("EditorMenu.png");

  // A nation: chosen in its combo; nationality pasted, strength typed past its limit, climate.
  Click(u"editmenu_nations");
  ASSERT_EQ(Screen(), "nations");
  ChooseItem(u"cmb_Nation", u"Valmoria");
  ASSERT_EQ(TScreen_EditNations::state.nation->id, 62);
  EXPECT_EQ(ToUtf8(Text(u"btn_members")), "Clubs (16)");
  Paste(u"inp_Nationality", u"Valmorese");
  Type(u"inp_Strength", u"250");
  auto valmoria = TNation::SelectById(62);
  EXPECT_EQ(ToUtf8(valmoria->nationality), "Valmorese");
  EXPECT_EQ(valmoria->strength, 100);
  // The climate combo is one of the four named cmb_Level: clicked where it lies.
  {
    GadgetPtr climate;
    for (const auto& g : screensystem.currentscreen->gadgetlist)
      if (g->name == u"cmb_Level" && std::dynamic_pointer_cast<TCombo>(g)->txt == GetLocalisedText("Climate"))
        climate = g;
    ASSERT_TRUE(climate);
    auto c = std::dynamic_pointer_cast<TCombo>(climate);
    ClickAt(c->x + c->w / 2, c->y + c->h / 2);
    ASSERT_EQ(c->activated, 1);
    auto hot = c->buttons.ToVector()[3];
    ClickAt(hot->x + hot->w / 2, hot->y + hot->h / 2);
  }
  EXPECT_EQ(valmoria->climate, 3);
  // A long list open over the rows below it.
  Click(u"cmb_Rival1");
  Shot("EditorNationRivalList.png");
  QueueInputFrame({Event(TInputEvent::KeyPress, VK_ESCAPE)});
  RunQueued();
  EXPECT_EQ(valmoria->rivalid1, 64);
  EXPECT_EQ(valmoria->continent, 6);
  Shot("EditorNation.png");

  // Its away kit: a style, a colour typed in lower case, the socks from the palette.
  Click(u"btn_EditKit2");
  ASSERT_EQ(Screen(), "editkits");
  ChooseItem(u"cmb_KitType1", u"STRIPES");
  Type(u"inp_Shirt21", u"ff0000");
  ChooseItemByColour(u"cmb_Socks1", 9);
  EXPECT_EQ(ToUtf8(valmoria->kitcolsAway->socks), "FF6600");
  EXPECT_EQ(ToUtf8(valmoria->kitcolsAway->style), "STRIPES");
  EXPECT_EQ(ToUtf8(valmoria->kitcolsAway->shirt2), "FF0000");
  EXPECT_EQ(ToUtf8(Text(u"inp_Shirt21")), "FF0000");
  // The other kits keep their styles.
  EXPECT_EQ(ToUtf8(valmoria->kitcolsHome->style), "PLAIN");
  Shot("EditorKits.png");
  // Opened on the away kit, the focus is on that kit's first shirt colour.
  TScreen_EditKits::SetUpScreen(valmoria, 1);
  EXPECT_EQ(TGadget::GetActiveGadgetName(), u"cmb_Shirt11");
  Click(u"quit");
  ASSERT_EQ(Screen(), "nations");
  EXPECT_EQ(TScreen_EditNations::state.nation->id, 62);
  Click(u"quit");

  // A club: picked from the list, its name pasted with a TAB in it, its strength typed.
  Click(u"editmenu_clubs");
  ASSERT_EQ(Screen(), "clubs");
  EXPECT_EQ(ToUtf8(Text(u"btn_MemberCount")), "Clubs (58)");
  Shot("EditorClubList.png");
  Click(u"clubs_switchnames");
  EXPECT_EQ(TScreen_Clubs::state.shownames, 1);
  Shot("EditorClubListNames.png");
  ClickRow(u"tbl_clubs", 5);
  Click(u"clubs_edit");
  ASSERT_EQ(Screen(), "editclubs");
  ASSERT_EQ(TScreen_EditClubs::state.club->id, 5);
  Paste(u"inp_Name", u"Estorra\tTown FC");
  Type(u"inp_Strength", u"79");
  auto estorra = TClub::SelectById(5);
  EXPECT_EQ(estorra->name, u"Estorra\tTown FC");
  EXPECT_EQ(estorra->strength, 79);
  // The relations survive the refresh after each field.
  EXPECT_EQ(estorra->leagueid, 1);
  EXPECT_EQ(estorra->nationid, 62);
  EXPECT_EQ(ToUtf8(As<TCombo>(u"cmb_League")->GetSelectedText()), "Valmorian First Division");
  Shot("EditorClub.png");
  Click(u"quit");
  ASSERT_EQ(Screen(), "clubs");
  // The club table scrolls: browsed down with the keyboard past its 23 rows.
  Click(u"tbl_clubs");
  for (int i = 0; i < 40; ++i) QueueInputFrame({Event(TInputEvent::KeyPress, VK_DOWN)});
  QueueInputFrame({Event(TInputEvent::KeyPress, VK_RETURN)});
  RunQueued();
  auto clubs = As<TTable>(u"tbl_clubs");
  EXPECT_GT(clubs->itemoffset, 0);
  EXPECT_GT(clubs->GetSelectedItem(), 23);
  auto chosen = TClub::SelectById(SelectedRowIdOf(*clubs));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(clubs->GetSelectedText(1), chosen->name);
  Shot("EditorClubListScrolled.png");
  Click(u"quit");

  // A competition and its promotion places: one more relegation place in the first division
  // (the target by id), one more promotion place in the renamed second (the target by name).
  Click(u"editmenu_competitions");
  ASSERT_EQ(Screen(), "competitions");
  Shot("EditorCompetitionList.png");
  ClickRow(u"tbl_comps", 1);
  Click(u"competitions_edit");
  ASSERT_EQ(Screen(), "editcompetition");
  ASSERT_EQ(TScreen_EditCompetition::state.comp->id, 1);
  Type(u"inp_NewPromPlace", u"6");
  Type(u"inp_NewPromComp", u"2");
  Click(u"btn_NewPromPlace");
  EXPECT_EQ(Rows(u"tbl_promotionplaces").size(), 7u);
  Click(u"btn_idr");
  ASSERT_EQ(TScreen_EditCompetition::state.comp->id, 2);
  Paste(u"inp_Name", u"Valmorian Championship");
  Type(u"inp_NewPromPlace", u"3");
  Paste(u"inp_NewPromComp", u"Valmorian First Division");
  Click(u"btn_NewPromPlace");
  EXPECT_EQ(ToUtf8(TCompetition::SelectById(2)->name), "Valmorian Championship");
  const auto from = Rows(u"tbl_promotionfromplaces");
  ASSERT_FALSE(from.empty());
  EXPECT_EQ(ToUtf8(from[0][0]), "1:VFD:Valmorian First Division");
  Shot("EditorCompetition.png");
  Click(u"editcompetition_calendar");
  ASSERT_EQ(Screen(), "calendar");
  const auto weeks = Rows(u"tbl_Calendar");
  ASSERT_EQ(weeks.size(), 52u);
  EXPECT_EQ(ToUtf8(weeks[0][1]), "08 Jul");
  EXPECT_EQ(ToUtf8(weeks[51][7]), "06 Jul");
  Shot("EditorCalendar.png");
  Click(u"quit");
  ASSERT_EQ(Screen(), "editcompetition");
  Click(u"quit");
  ASSERT_EQ(Screen(), "competitions");
  Click(u"quit");
  ASSERT_EQ(Screen(), "editmenu");

  // The other editor screens, looked at on the edited world.
  Click(u"editmenu_continents");
  ASSERT_EQ(Screen(), "editcontinents");
  Click(u"btn_idr");
  EXPECT_EQ(TScreen_EditContinents::state.continent->id, 2);
  Shot("EditorContinent.png");
  Click(u"quit");
  Click(u"editmenu_promotions");
  ASSERT_EQ(Screen(), "promotions");
  ChooseItem(u"cmb_Nation", u"Valmoria");
  ChooseItem(u"cmb_Comp1", u"Valmorian First Division");
  ChooseItem(u"cmb_Comp2", u"Valmorian Championship");
  EXPECT_EQ(Rows(u"tbl_comp1").size(), 8u);
  EXPECT_EQ(Rows(u"tbl_comp2").size(), 8u);
  Shot("EditorPromotions.png");
  Click(u"quit");
  Click(u"editmenu_continentalcomps");
  ASSERT_EQ(Screen(), "continentalcomps");
  ChooseItem(u"cmb_Continent", u"Brennica");
  ChooseItem(u"cmb_Comp", u"17 Brennican Club Championship");
  EXPECT_FALSE(Rows(u"tbl_promotionfromplaces").empty());
  EXPECT_FALSE(Rows(u"tbl_qualifiers").empty());
  Shot("EditorContinentalComps.png");
  Click(u"quit");
  ASSERT_EQ(Screen(), "editmenu");

  // Save asks first; Save For Mobile does not.
  PushDialogAnswer(1);
  Click(u"editmenu_save");
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  Click(u"editmenu_savemobile");
  for (const char* f : kMasters)
    EXPECT_EQ(FileText(root / "GameMedia" / "Data" / f), FileText(kGolden / f)) << f;
  for (const char* f : kMobiles)
    EXPECT_EQ(FileText(root / "GameMedia" / "Data" / "Mobile" / f), FileText(kGolden / "Mobile" / f)) << f;
}


// ---- Edge cases of the editor screens ----------------------------------------------------------

TEST_F(EditorSession, ContinentIdsStayInRangeAndStrengthIsClamped) {
  TProfile::SetUp();
  TScreen_EditMenu::SetUpScreen();
  Click(u"editmenu_continents");
  Click(u"btn_idl");
  EXPECT_EQ(TScreen_EditContinents::state.continent->id, 1);
  struct Case {
    const char16_t* typed;
    int stored;
  };
  for (const Case& k : {Case{u"abc", 10}, Case{u"250", 100}, Case{u"42", 42}}) {
    Type(u"inp_Strength", k.typed);
    EXPECT_EQ(TContinent::SelectById(1)->strength, k.stored) << ToUtf8(k.typed);
    EXPECT_EQ(Text(u"inp_Strength"), IntToString(k.stored));
  }
  TScreen_EditContinents::SetUpScreen(6);
  Click(u"btn_idr");
  EXPECT_EQ(TScreen_EditContinents::state.continent->id, 6);
  // Go with a nation chosen opens its editor.
  ClickRow(u"tbl_members", 1);
  Click(u"btn_gomember");
  ASSERT_EQ(Screen(), "nations");
  EXPECT_EQ(TScreen_EditNations::state.nation->continent, 6);
}

TEST_F(EditorSession, CompetitionFieldsAreClampedAndDefaulted) {
  TProfile::SetUp();
  TScreen_EditCompetition::SetUpScreen(2, u"");
  ASSERT_EQ(Screen(), "editcompetition");
  auto comp = TCompetition::SelectById(2);
  Type(u"inp_Name", u"");
  EXPECT_EQ(ToUtf8(comp->name), "Competition 2");
  Type(u"inp_TLA", u"");
  EXPECT_EQ(ToUtf8(comp->tla), "COMP2");
  Type(u"inp_StartWeek", u"60");
  EXPECT_EQ(comp->startweek, 52);
  Type(u"inp_Groups", u"99");
  EXPECT_EQ(comp->groups, 20);
  ChooseItem(u"cmb_Matchday1", GetLocalisedText("Any"));
  EXPECT_EQ(comp->primarymatchday, 99);
  EXPECT_EQ(As<TCombo>(u"cmb_Matchday1")->GetSelectedItem(), 1);
  // A place outside 1..108 and a target nobody has are refused with a message.
  const size_t places = comp->lpromotionplaces->Count();
  for (const auto& [place, target] : {std::pair<const char16_t*, const char16_t*>{u"109", u"1"}, {u"3", u"NOPE"}}) {
    Type(u"inp_NewPromPlace", place);
    Paste(u"inp_NewPromComp", target);
    PushDialogAnswer(1);
    Click(u"btn_NewPromPlace");
    EXPECT_EQ(PendingDialogAnswers(), 0u) << ToUtf8(place);
    EXPECT_EQ(comp->lpromotionplaces->Count(), places);
  }
  // A target by its code among every competition.
  Type(u"inp_NewPromPlace", u"4");
  Paste(u"inp_NewPromComp", u"VC1");
  Click(u"btn_NewPromPlace");
  EXPECT_EQ(comp->lpromotionplaces->Count(), places + 1);
  // Deleting the selected place takes it from both lists.
  auto target = TCompetition::SelectById(3);
  const size_t into = target->lplacesthatpromotetome->Count();
  const auto rows = Rows(u"tbl_promotionplaces");
  int row = 0;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i][0] == u"4") row = static_cast<int>(i) + 1;
  ASSERT_GT(row, 0);
  ClickRow(u"tbl_promotionplaces", row);
  Click(u"btn_DelPromPlace");
  EXPECT_EQ(comp->lpromotionplaces->Count(), places);
  EXPECT_EQ(target->lplacesthatpromotetome->Count(), into - 1);
}

TEST_F(EditorSession, IdChangesCarryTheReferencesAndARefusalKeepsTheEdits) {
  TProfile::SetUp();
  TScreen_EditCompetition::SetUpScreen(2, u"");
  auto comp = TCompetition::SelectById(2);
  // Taken: the message, and every id as it was; the name typed before stays.
  Paste(u"inp_Name", u"Second Tier");
  PushDialogAnswer(1);
  Type(u"inp_ID", u"1");
  EXPECT_EQ(comp->id, 2);
  EXPECT_EQ(ToUtf8(comp->name), "Second Tier");
  EXPECT_EQ(Text(u"inp_ID"), u"2");
  // Free: clubs and places follow.
  PushDialogAnswer(1);
  Type(u"inp_ID", u"40");
  EXPECT_EQ(comp->id, 40);
  EXPECT_EQ(TClub::SelectById(9)->leagueid, 40);
  for (const auto& p : *TCompetition::SelectById(1)->lpromotionplaces)
    EXPECT_NE(p->promotiontoid, 2);
  // Compressing with two competitions on one id cannot renumber: it says so and the program
  // goes on, keeping what was done.
  CatchEndProgram();
  settings.debuglevel = 1;
  // Ids 1, 1, 2: the second 1 cannot become 2.
  auto third = TCompetition::SelectById(3), fourth = TCompetition::SelectById(4);
  third->id = 1;
  fourth->id = 2;
  PushDialogAnswer(1);  // compress?
  PushDialogAnswer(1);  // the error
  TScreen_Competitions::SetUpScreen();
  EXPECT_NO_THROW(Click(u"competitions_compress"));
  EXPECT_EQ(PendingDialogAnswers(), 0u) << "the refusal was shown";
  EXPECT_EQ(Screen(), "competitions");
  EXPECT_EQ(third->id, 1);
  EXPECT_EQ(fourth->id, 2);
  settings.debuglevel = 0;
  SetEndProgramHook(nullptr);
}

// The message boxes shown since the log was opened.
size_t DialogsShown(const std::shared_ptr<TMemoryStream>& log) {
  const std::string text(log->Data().begin(), log->Data().end());
  size_t n = 0;
  for (size_t at = text.find("Create Screen:msgscreen"); at != std::string::npos;
       at = text.find("Create Screen:msgscreen", at + 1))
    ++n;
  return n;
}

TEST_F(EditorSession, MenuQuestionsDecideWhatIsWritten) {
  TProfile::SetUp();
  TScreen_EditMenu::SetUpScreen();
  const fs::path nations = root / "GameMedia" / "Data" / "Nations.csv";
  // Nothing edited: Quit asks "Quit?" alone, and No keeps the editor.
  CatchEndProgram();
  auto log = OpenMemoryLog();
  PushDialogAnswer(0);
  EXPECT_NO_THROW(Click(u"quit"));
  EXPECT_EQ(DialogsShown(log), 1u);
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  EXPECT_EQ(Screen(), "editmenu");
  fs::remove(nations);
  PushDialogAnswer(0);
  Click(u"editmenu_save");
  EXPECT_FALSE(fs::exists(nations));
  // Test Data: Yes to saving, No to building: the tables written, no season, Save still shown.
  PushDialogAnswer(1);
  PushDialogAnswer(0);
  Click(u"editmenu_testdata");
  EXPECT_TRUE(fs::exists(nations));
  EXPECT_EQ(Screen(), "editmenu");
  EXPECT_EQ(TScreen_EditMenu::state.savebutton->hidden, 0);
  EXPECT_TRUE(TCompetition::SelectById(1)->lfixturelist->IsEmpty());
  // The tables were just written: Quit asks "Quit?" alone.
  const size_t before = DialogsShown(log);
  PushDialogAnswer(0);
  EXPECT_NO_THROW(Click(u"quit"));
  EXPECT_EQ(DialogsShown(log), before + 1);
  // An edit since: both questions. No to saving and No to quitting leaves the editor and the
  // tables as they were.
  const std::string stored = test::ReadBytes(nations.string());
  TNation::list->First()->name += u" Edited";
  PushDialogAnswer(0);
  PushDialogAnswer(0);
  EXPECT_NO_THROW(Click(u"quit"));
  EXPECT_EQ(DialogsShown(log), before + 3);
  EXPECT_EQ(Screen(), "editmenu");
  EXPECT_EQ(test::ReadBytes(nations.string()), stored);
  PushDialogAnswer(0);
  PushDialogAnswer(1);
  EXPECT_THROW(Click(u"quit"), TProgramEnded);
  CloseLog();
  SetEndProgramHook(nullptr);
}

TEST_F(EditorSession, ClubsMoveBetweenLeaguesAndFollowTheirNation) {
  TProfile::SetUp();
  TScreen_Promotions::SetUpScreen();
  ChooseItem(u"cmb_Nation", u"Valmoria");
  ChooseItem(u"cmb_Comp1", u"Valmorian First Division");
  ChooseItem(u"cmb_Comp2", u"Valmorian Second Division");
  ClickRow(u"tbl_comp1", 1);
  const int moved = TextToInt(As<TTable>(u"tbl_comp1")->GetSelectedText(1));
  Click(u"btn_Promote");
  EXPECT_EQ(TClub::SelectById(moved)->leagueid, 2);
  EXPECT_EQ(Rows(u"tbl_comp1").size(), 7u);
  EXPECT_EQ(As<TTable>(u"tbl_comp2")->GetSelectedText(1), IntToString(moved));
  // A club given another nation loses the league of the old one.
  TScreen_EditClubs::SetUpScreen(moved, u"");
  ChooseItem(u"cmb_Nation", u"Karnholt");
  EXPECT_EQ(TClub::SelectById(moved)->nationid, 64);
  EXPECT_EQ(TClub::SelectById(moved)->leagueid, 0);
  EXPECT_EQ(As<TCombo>(u"cmb_League")->CountItems(), 2);
}

TEST_F(EditorSession, OneKitsComboChangesThatKitOnly) {
  TProfile::SetUp();
  auto nation = TNation::SelectById(62);
  nation->kitcolsHome->style = u"SLEEVE_L";
  TScreen_EditKits::SetUpScreen(nation, 0);
  EXPECT_EQ(As<TCombo>(u"cmb_KitType0")->GetSelectedText(), u"SLEEVE");
  ChooseItem(u"cmb_KitType2", u"CHEQUERED");
  EXPECT_EQ(ToUtf8(nation->kitcolsThird->style), "CHEQUERED");
  EXPECT_EQ(ToUtf8(nation->kitcolsHome->style), "SLEEVE_L");
  Click(u"quit");
  ASSERT_EQ(Screen(), "nations");
  EXPECT_EQ(TScreen_EditNations::state.nation, nation);
}

// ---- The test screens ----------------------------------------------------------------------

// The season of the edited world (the golden master tables) built by Test Data and played on
// the test screens: every day's fixtures shown, and the first division's table and last round
// at the end, are worldsim's on the same world and seed.
TEST_F(EditorSession, TestScreensPlayTheEditedSeasonAsWorldsimDoes) {
  for (const char* f : kMasters)
    fs::copy_file(kGolden / f, root / "GameMedia" / "Data" / f, fs::copy_options::overwrite_existing);
  const int seed = 7;
  TWorldSimArgs args;
  args.data = FromUtf8((root / "GameMedia" / "Data").string());
  args.seed = seed;
  args.years = 1;
  std::string report, error;
  ASSERT_EQ(RunWorldSim(args, report, error), 0) << error;

  // What worldsim's season leaves: each day's fixtures as the fixtures screen lists them, the
  // first division's final table and last round, and every club's league.
  std::map<int, std::vector<std::vector<String>>> byday;
  int lastday = 0;
  TCompetition::SortListBy(1, 1);
  for (const auto& c : *competitionlist)
    for (const auto& f : *c->lfixturelist) {
      auto row = f->GetStringArray(c->groups > 1 ? 1 : 0);
      row[0] = c->name;
      byday[f->sdate].push_back(row);
      lastday = std::max(lastday, f->sdate);
    }
  auto division = TCompetition::SelectById(1);
  ASSERT_TRUE(division && !division->teampool.empty());
  const String divisionlabel = division->labelname;
  std::vector<std::vector<String>> table;
  division->teampool[0]->SortTableBy(4);
  int position = 0;
  for (const auto& r : *division->teampool[0]->list) table.push_back(r->GetStringArray(++position, 0));
  int lastround = 1;
  for (const auto& f : *division->lfixturelist) lastround = std::max(lastround, f->round);
  std::vector<std::vector<String>> lastfixtures;
  for (const auto& f : *division->lfixturelist)
    if (f->round == lastround) lastfixtures.push_back(f->GetStringArray(0));
  std::map<int, int> leagues;
  for (const auto& c : *clublist) leagues[c->id] = c->leagueid;
  // The report's table of the first division, name and points, in order.
  std::vector<std::string> reported;
  {
    std::istringstream in(report);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
      if (line.rfind("--", 0) == 0) inside = line == "-- Valmorian First Division";
      else if (inside && line.size() > 36) reported.push_back(line);
    }
  }
  ASSERT_EQ(reported.size(), table.size());

  // The editor on the edited world, the generator seeded as worldsim seeds it before it loads
  // the five tables. The career's set-up also reads the achievements and the stable, whose draws
  // worldsim does not make, so here the tables are loaded as that set-up loads them, alone.
  ResetWorld();
  TProfile::ResetCurrent();
  SeedRandom(seed);
  TContinent::LoadData(nullptr);
  TNation::LoadData(nullptr);
  TClub::LoadData(nullptr);
  TCompetition::LoadData(nullptr);
  TPromotionPlace::LoadData(nullptr);
  TScreen_EditMenu::SetUpScreen();
  // Test Data: no save, then build. The season is built at clock 0, as worldsim builds it.
  GadgetPtr testdata = Find(u"editmenu_testdata");
  QueueInputFrame({Event(TInputEvent::MouseMove, 0, static_cast<int>(testdata->x + 20),
                         static_cast<int>(testdata->y + 20))});
  Frames(2);
  ASSERT_EQ(TGadget::GetActiveGadgetName(), u"editmenu_testdata");
  frameclock.starttime = clock + 20;
  PushDialogAnswer(0);
  PushDialogAnswer(1);
  QueueInputFrame({Event(TInputEvent::MouseDown, 1)});
  QueueInputFrame({Event(TInputEvent::MouseUp, 1)});
  Frame();
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  frameclock.starttime = 0;
  RunQueued();
  ASSERT_EQ(Screen(), "testmenu");
  EXPECT_EQ(TScreen_EditMenu::state.savebutton->hidden, 1);
  Shot("TestMenu.png");

  // Play day by day on the fixtures screen: each stop shows that day's fixtures.
  Click(u"testmenu_fixtures");
  ASSERT_EQ(Screen(), "fixtures");
  int stops = 0;
  while (currentprofile->date.sdate < lastday) {
    Click(u"fixtures_play");
    const int today = currentprofile->date.sdate;
    ASSERT_LE(today, lastday);
    EXPECT_EQ(Rows(u"tbl_fixtures"), byday[today]) << "day " << today;
    EXPECT_EQ(Text(u"fixtures_date"), currentprofile->date.GetString(u"YY-WW-DDD"));
    if (++stops == 20) Shot("TestFixtures.png");
  }
  EXPECT_EQ(currentprofile->date.sdate, lastday);
  EXPECT_GT(stops, 20);

  // The first division's table and its last round.
  Click(u"quit");
  Click(u"testmenu_tournaments");
  ASSERT_EQ(Screen(), "tournaments");
  ChooseItem(u"cmb_lvl", u"Club");
  ChooseItem(u"cmb_loc", u"Nation");
  ChooseItem(u"cmb_Based", u"Valmoria");
  ChooseItem(u"cmb_comps", divisionlabel);
  EXPECT_EQ(Rows(u"tbl_table"), table);
  // worldsim's printed table: the same played, won, drawn, lost, goals and points, row by row.
  for (size_t i = 0; i < table.size() && i < reported.size(); ++i) {
    std::istringstream line(reported[i].substr(37));
    std::vector<std::string> numbers{std::istream_iterator<std::string>(line), {}};
    const std::vector<String>& r = table[i];
    EXPECT_EQ(numbers, (std::vector<std::string>{ToUtf8(r[2]), ToUtf8(r[3]), ToUtf8(r[4]), ToUtf8(r[5]),
                                                 ToUtf8(r[6]), ToUtf8(r[7]), ToUtf8(r[9])}))
        << reported[i];
  }
  Click(u"rndRR");
  EXPECT_EQ(TScreen_TestTournaments::state.round, lastround);
  EXPECT_EQ(Rows(u"tbl_fixtures"), lastfixtures);
  Click(u"rndLL");
  EXPECT_EQ(TScreen_TestTournaments::state.round, 1);
  Click(u"rndRR");
  Shot("TestTournaments.png");
  for (const auto& c : *clublist) EXPECT_EQ(c->leagueid, leagues[c->id]) << ToUtf8(c->name);

  // Left Control held on Play: on to the new year's first day, where the next season is built.
  QueueInputFrame({Event(TInputEvent::KeyDown, VK_LCONTROL)});
  Frame();
  Click(u"btn_play");
  QueueInputFrame({Event(TInputEvent::KeyUp, VK_LCONTROL)});
  RunQueued();
  EXPECT_EQ(currentprofile->date.GetYear(), 2);
  EXPECT_EQ(currentprofile->date.GetWeek(), 1);
  EXPECT_EQ(currentprofile->date.GetDay(), 1);
  const auto fresh = Rows(u"tbl_table");
  ASSERT_EQ(fresh.size(), table.size());
  for (const auto& r : fresh) EXPECT_EQ(ToUtf8(r[2]), "0") << ToUtf8(r[1]);
  for (const auto& c : *clublist) EXPECT_EQ(c->leagueid, leagues[c->id]) << ToUtf8(c->name);
}

}  // namespace
}  // namespace kv
