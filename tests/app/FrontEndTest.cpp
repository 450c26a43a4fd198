// The language screen and the main menu, headless on a fresh user folder: which screen comes
// first, the flags' layout, the saved careers and replays listed from the user folder, deleting
// with the backup, the save-name check and the web links.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "TestSupport.h"
#include "core/Paths.h"
#include "core/Text.h"
#include "platform/Assets.h"
#include "platform/FileSystem.h"
#include "platform/Graphics.h"
#include "platform/System.h"
#include "platform/Zip.h"
#include "ui/Combo.h"
#include "ui/Gadget.h"
#include "ui/Media.h"
#include "ui/Options.h"
#include "ui/SaveFiles.h"
#include "app/ScreenControls.h"
#include "app/ScreenOptions.h"
#include "app/ScreenLanguage.h"
#include "app/ScreenMainMenu.h"
#include "ui/ScreenTestSupport.h"
#include "ui/ScreenMessage.h"
#include "career/Profile.h"
#include "world/Calendar.h"
#include "world/Continent.h"
#include "world/Competition.h"
#include "world/Team.h"
#include "world/LineStream.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

class FrontEndTest : public test::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    TScreen_MainMenu::Reset();
    user = test::ScratchDir("frontend");
    saveloc = FromUtf8(user + "/");
    fs::create_directories(user + "/Settings");
    fs::create_directories(user + "/Save");
    fs::create_directories(user + "/Replays");
    UseGameMedia();
    sharedmedia.iconpath = datapath + u"GameMedia/Images/Icons/";
    // A change of language loads the interface fonts from the font the program embeds.
    static const std::string font =
        test::ReadBytes(KV_INTERFACE_FONT);
    ASSERT_FALSE(font.empty());
    RegisterAsset(u"Inc/TCCEB.TTF", reinterpret_cast<const uint8_t*>(font.data()), font.size());
    InstallFileSystem();
    OpenScreen();
    TScreen::SetUp();
    // The fixture's fonts came first, so the set-up skipped the default background.
    screensystem.defaultbg = LoadMyImage(u"GameMedia/Images/Backgrounds/MyBg2.png", -1);
    TLocale::SetUp();
    TakeOpenedUrls();
  }
  void TearDown() override {
    TScreen_MainMenu::Reset();
    // A new or loaded career leaves its world behind.
    ResetCareer();
    ResetTeams();
    ResetCompetitions();
    TContinent::list.reset();
    savekeys.savepassword = kDefaultSavePassword;
    UnregisterAllAssets();
    ScreenFixture::TearDown();
  }
  // What the start-up does: the language screen alone, then its set-up.
  void StartFrontEnd() {
    TScreen_Language::CreateScreen();
    TScreen_Language::SetUpScreen(0);
  }
  // A career save as the game writes it: a version line, then the profile's first line.
  void WriteSave(const std::string& file, const std::string& firstline) {
    TMyBankStream bank;
    bank.WriteLine(u"#VERSION:5");
    bank.WriteLine(FromUtf8(firstline));
    auto mem = std::static_pointer_cast<TMemoryStream>(bank.Stream());
    ASSERT_TRUE(WriteZipEntry(FromUtf8(user + "/Save/" + file), kSaveEntryName, mem->Data().data(),
                              mem->Data().size(), savekeys.savepassword));
  }
  bool Exists(const std::string& rel) const { return fs::exists(user + "/" + rel); }
  // A player's click: the pointer moved onto the named gadget of the current screen and its
  // button pressed in the same step, then let go.
  void Click(const char16_t* name) {
    ASSERT_TRUE(screensystem.currentscreen);
    GadgetPtr g = screensystem.currentscreen->GetGadgetByName(name);
    ASSERT_TRUE(g) << ToUtf8(name) << " on " << ToUtf8(screensystem.currentscreen->name);
    Apply(TInputEvent::MouseMove, 0, static_cast<int>(screensystem.offsetx + g->x + g->w / 2),
          static_cast<int>(screensystem.offsety + g->y + g->h / 2));
    Apply(TInputEvent::MouseDown, 1);
    Step();
    Apply(TInputEvent::MouseUp, 1);
    Step();
  }
  void Key(int code) {
    Apply(TInputEvent::KeyPress, code);
    Step();
  }
  void Step() {
    now += timestep;
    At(now);
    TScreen::Update();
  }
  int now = 1000;
  std::string Row(const TablePtr& t, int row, int column) {
    t->SelectItemByRow(row);
    return ToUtf8(t->GetSelectedText(column));
  }
  std::string user;
};

TEST_F(FrontEndTest, LanguageScreenOnlyWhileNoLanguageWasChosen) {
  options.language = u"0";
  StartFrontEnd();
  ASSERT_TRUE(screensystem.currentscreen);
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "language");
  EXPECT_EQ(ToUtf8(TGadget::GetActiveGadgetName()), "en");
  EXPECT_EQ(screensystem.screenlist.Count(), 1u);  // nothing else is built before a language is applied
  TScreen::Render(0);
  SaveShot(GrabPixmap(0, 0, 800, 600), "frontend_language.png");

  // Choosing English (the focused flag) builds every screen and shows the main menu.
  TScreen_Language::ButtonLanguage();
  EXPECT_EQ(ToUtf8(options.language), "en");
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "mainmenu");
  EXPECT_EQ(ToUtf8(TGadget::GetActiveGadgetName()), "mainmenu_loadgame");
  EXPECT_GT(screensystem.screenlist.Count(), 40u);
  GadgetPtr newgame = screensystem.currentscreen->GetGadgetByName(u"mainmenu_newgame");
  ASSERT_TRUE(newgame);
  EXPECT_EQ(ToUtf8(newgame->txt), "New Career");
  EXPECT_TRUE(fs::exists(user + "/Settings/Options.ini"));
  EXPECT_NE(test::ReadBytes(user + "/Settings/Options.ini").find("en"), std::string::npos);
  TScreen::Render(0);
  SaveShot(GrabPixmap(0, 0, 800, 600), "frontend_mainmenu.png");
}

TEST_F(FrontEndTest, StoredLanguageGoesStraightToTheMainMenu) {
  for (const char16_t* stored : {u"en", u"xx"}) {  // a code the table lacks is applied as English
    ResetScreens();
    TScreen::SetUp();
    options.language = stored;
    StartFrontEnd();
    ASSERT_TRUE(screensystem.currentscreen);
    EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "mainmenu") << ToUtf8(stored);
    EXPECT_EQ(ToUtf8(options.language), "en");
    EXPECT_EQ(ToUtf8(localestate.currentlanguage), "en");
  }
}

TEST_F(FrontEndTest, FlagsPerRow) {
  // Each row holds one flag fewer than the column slots.
  const std::pair<int, int> cases[] = {{15, 5}, {12, 4}, {9, 3}, {7, 4}, {1, 4}, {20, 5}};
  for (auto [n, perrow] : cases) EXPECT_EQ(TScreen_Language::ColumnSlots(n) - 1, perrow) << n;
}

TEST_F(FrontEndTest, SaveListShowsOnlySavesAndDeleteTakesTheBackup) {
  WriteSave("Alpha.sav", "400\tRest of the profile");
  WriteSave("Alpha.bak", "400\tRest");
  WriteSave("Upper.SAV", "10");      // not ".sav" exactly
  WriteSave("Beta.sav.txt", "10");
  test::WriteBytes(user + "/Save/notes.txt", "hello");
  options.language = u"en";
  StartFrontEnd();

  TScreen_MainMenu::ButtonLoadGame();
  const TablePtr t = TScreen_MainMenu::state.tbl_LoadGame;
  ASSERT_EQ(t->CountItems(), 1);
  EXPECT_EQ(Row(t, 1, 0), "Alpha");
  EXPECT_EQ(Row(t, 1, 1), ToUtf8(TMyDate::Create(400, 1, 1)->GetString(u"YYY-WWW")));
  EXPECT_FALSE(Row(t, 1, 1).empty());
  EXPECT_FALSE(TScreen_MainMenu::state.pan_loadgame->hidden);

  // No keeps both files; yes removes the save and its backup.
  t->SelectItemByRow(1);
  PushDialogAnswer(0);
  TScreen_MainMenu::ButtonDeleteSaveFile();
  EXPECT_TRUE(Exists("Save/Alpha.sav"));
  EXPECT_TRUE(Exists("Save/Alpha.bak"));
  t->SelectItemByRow(1);
  PushDialogAnswer(1);
  TScreen_MainMenu::ButtonDeleteSaveFile();
  EXPECT_FALSE(Exists("Save/Alpha.sav"));
  EXPECT_FALSE(Exists("Save/Alpha.bak"));
  EXPECT_TRUE(Exists("Save/notes.txt"));
  EXPECT_TRUE(Exists("Save/Upper.SAV"));
  EXPECT_EQ(t->CountItems(), 0);
}

TEST_F(FrontEndTest, UnreadableSavesAreOfferedForRestoreOrDeletion) {
  WriteSave("Good.sav", "");  // a save with no date line lists with an empty date
  test::WriteBytes(user + "/Save/Broken.sav", "not an archive");
  WriteSave("Broken.bak", "700");
  test::WriteBytes(user + "/Save/Lost.sav", "not an archive");
  options.language = u"en";
  StartFrontEnd();

  // Declined: both stay, neither is listed.
  PushDialogAnswer(0);
  PushDialogAnswer(0);
  TScreen_MainMenu::ButtonLoadGame();
  const TablePtr t = TScreen_MainMenu::state.tbl_LoadGame;
  ASSERT_EQ(t->CountItems(), 1);
  EXPECT_EQ(Row(t, 1, 0), "Good");
  EXPECT_EQ(Row(t, 1, 1), "");
  EXPECT_TRUE(Exists("Save/Broken.sav"));
  EXPECT_TRUE(Exists("Save/Lost.sav"));

  // Accepted: the backup takes the broken save's place, the lost one is deleted.
  PushDialogAnswer(1);
  PushDialogAnswer(1);
  TScreen_MainMenu::UpdateLoadTable();
  EXPECT_EQ(test::ReadBytes(user + "/Save/Broken.sav"), test::ReadBytes(user + "/Save/Broken.bak"));
  EXPECT_FALSE(Exists("Save/Lost.sav"));
  TScreen_MainMenu::UpdateLoadTable();
  EXPECT_EQ(t->CountItems(), 2);

  // The archive's password is a setting: saves written under another one do not open.
  savekeys.savepassword = "another";
  PushDialogAnswer(0);
  PushDialogAnswer(0);
  TScreen_MainMenu::UpdateLoadTable();
  EXPECT_EQ(t->CountItems(), 0);
}

// A backup that does not read either is never copied over the save: the question is whether to
// delete the save, and Yes deletes only the save.
TEST_F(FrontEndTest, AnUnreadableBackupIsNotRestored) {
  test::WriteBytes(user + "/Save/Worse.sav", "not an archive");
  test::WriteBytes(user + "/Save/Worse.bak", "not one either");
  options.language = u"en";
  StartFrontEnd();
  PushDialogAnswer(1);
  TScreen_MainMenu::ButtonLoadGame();
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  EXPECT_FALSE(Exists("Save/Worse.sav"));
  EXPECT_EQ(test::ReadBytes(user + "/Save/Worse.bak"), "not one either");
  EXPECT_EQ(TScreen_MainMenu::state.tbl_LoadGame->CountItems(), 0);
}

// Files the list cannot take as saves are passed over, never opened whole, waited on or offered
// for deletion: a FIFO named like a save or a replay, a valid save whose name is not UTF-8, and a
// save whose entry inflates far past its few kilobytes (only its head is read for the date).
TEST_F(FrontEndTest, TheSaveListReadsOnlyWhatItShows) {
  ASSERT_EQ(::mkfifo((user + "/Save/Pipe.sav").c_str(), 0644), 0);
  fs::create_directories(user + "/Replays");
  ASSERT_EQ(::mkfifo((user + "/Replays/Pipe.rep").c_str(), 0644), 0);
  WriteSave("Cafe.sav", "300\tValid");
  fs::rename(user + "/Save/Cafe.sav", user + "/Save/caf\xff.sav");  // a byte the game cannot name
  {
    TMyBankStream bank;
    bank.WriteLine(u"#VERSION:5");
    bank.WriteLine(u"500\tHuge");
    auto mem = std::static_pointer_cast<TMemoryStream>(bank.Stream());
    std::vector<uint8_t> payload = mem->Data();
    payload.resize(64u << 20, 0);
    ASSERT_TRUE(WriteZipEntry(FromUtf8(user + "/Save/Huge.sav"), kSaveEntryName, payload.data(), payload.size(),
                              savekeys.savepassword));
  }
  options.language = u"en";
  StartFrontEnd();
  PushDialogAnswer(1);
  KV_EXPECT_WITHIN_MEMORY(48, TScreen_MainMenu::ButtonLoadGame());
  TScreen_MainMenu::ButtonLoadGame();
  EXPECT_EQ(PendingDialogAnswers(), 1u) << "nothing was asked";
  const TablePtr t = TScreen_MainMenu::state.tbl_LoadGame;
  ASSERT_EQ(t->CountItems(), 1);
  EXPECT_EQ(Row(t, 1, 0), "Huge");
  EXPECT_EQ(Row(t, 1, 1), ToUtf8(TMyDate::Create(500, 1, 1)->GetString(u"YYY-WWW")));
  EXPECT_TRUE(Exists("Save/caf\xff.sav"));
  EXPECT_TRUE(Exists("Save/Pipe.sav"));
  TScreen_MainMenu::UpdateReplayTable();
  EXPECT_EQ(TScreen_MainMenu::state.tbl_LoadReplay->CountItems(), 0);
  ClearDialogAnswers();
}

TEST_F(FrontEndTest, PanelsToggleAndSwapAndReplaysList) {
  test::WriteBytes(user + "/Replays/Final.rep", "x");
  test::WriteBytes(user + "/Replays/Final.rep.bak", "x");
  options.language = u"en";
  StartFrontEnd();
  auto& load = TScreen_MainMenu::state.pan_loadgame;
  auto& replay = TScreen_MainMenu::state.pan_LoadReplay;
  EXPECT_TRUE(load->hidden && replay->hidden);
  TScreen_MainMenu::ButtonLoadGame();
  EXPECT_FALSE(load->hidden);
  TScreen_MainMenu::ButtonReplays();  // swaps
  EXPECT_TRUE(load->hidden);
  EXPECT_FALSE(replay->hidden);
  ASSERT_EQ(TScreen_MainMenu::state.tbl_LoadReplay->CountItems(), 1);
  EXPECT_EQ(Row(TScreen_MainMenu::state.tbl_LoadReplay, 1, 0), "Final");
  TScreen_MainMenu::ButtonReplays();  // the second press hides it again
  EXPECT_TRUE(replay->hidden);
  TScreen_MainMenu::ButtonLoadGame();
  TScreen_MainMenu::ButtonLoadGame();
  EXPECT_TRUE(load->hidden);

  // Delete asks, then removes the replay file only.
  TScreen_MainMenu::ButtonReplays();
  TScreen_MainMenu::state.tbl_LoadReplay->SelectItemByRow(1);
  PushDialogAnswer(1);
  TScreen_MainMenu::ButtonDeleteReplayFile();
  EXPECT_FALSE(Exists("Replays/Final.rep"));
  EXPECT_TRUE(Exists("Replays/Final.rep.bak"));
}

// An empty replay list says how a replay is kept, and Load or Delete pressed with nothing to
// choose answers with a message, as with the saved careers; in every language, kept as
// frontend_noreplays_<language>.png.
TEST_F(FrontEndTest, EmptyListsSayWhatTheyWouldHoldAndLoadAnswers) {
  for (const char* code : {"en", "es", "de"}) {
    SCOPED_TRACE(code);
    TScreen_MainMenu::Reset();
    TScreen::ClearAll();
    options.language = FromUtf8(code);
    StartFrontEnd();
    ASSERT_EQ(ToUtf8(screensystem.currentscreen->name), "mainmenu");
    Click(u"mainmenu_replays");
    ASSERT_FALSE(TScreen_MainMenu::state.pan_LoadReplay->hidden);
    ASSERT_EQ(TScreen_MainMenu::state.tbl_LoadReplay->CountItems(), 0);
    GadgetPtr hint = screensystem.currentscreen->GetGadgetByName(u"lbl_NoReplays");
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->hidden, 0) << "the empty list shows its hint";
    EXPECT_EQ(ToUtf8(hint->txt), ToUtf8(GetLocalisedText(u"CMESSAGE_NOREPLAYS")));
    EXPECT_EQ(hint->FitText(0), TGadget::TextFit::FullSize) << ToUtf8(hint->txt);
    for (int i = 0; i < 12; ++i) Step();
    TScreen::Render(0);
    SaveShot(GrabPixmap(0, 0, 800, 600), (std::string("frontend_noreplays_") + code + ".png").c_str());
    for (const char16_t* button : {u"btn_LoadReplay", u"btn_DeleteReplay"}) {
      PushDialogAnswer(1);
      Click(button);
      EXPECT_EQ(PendingDialogAnswers(), 0u) << ToUtf8(button) << " said nothing";
      ClearDialogAnswers();
      EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "mainmenu");
    }
    Click(u"mainmenu_loadgame");
    ASSERT_FALSE(TScreen_MainMenu::state.pan_loadgame->hidden);
    for (const char16_t* button : {u"btn_LoadGame", u"btn_DeleteGame"}) {
      PushDialogAnswer(1);
      Click(button);
      EXPECT_EQ(PendingDialogAnswers(), 0u) << ToUtf8(button) << " said nothing";
      ClearDialogAnswers();
    }
  }
  // A replay in the folder: the hint goes when the list is shown again.
  test::WriteBytes(user + "/Replays/Final.rep", "x");
  Click(u"mainmenu_replays");
  Step();
  EXPECT_EQ(TScreen_MainMenu::state.tbl_LoadReplay->CountItems(), 1);
  EXPECT_EQ(screensystem.currentscreen->GetGadgetByName(u"lbl_NoReplays")->hidden, 1);
}

// The saved careers' list with more careers than it shows: it stays inside its panel and above
// its buttons, and Load and Delete answer both the pointer and the keys.
TEST_F(FrontEndTest, LoadAndDeleteAnswerThePointerAndTheKeys) {
  for (int i = 1; i <= 12; ++i) WriteSave("Career " + std::to_string(100 + i) + ".sav", std::to_string(i) + "\tX");
  options.language = u"en";
  StartFrontEnd();
  OpenMemoryLog();
  Click(u"mainmenu_loadgame");
  ASSERT_FALSE(TScreen_MainMenu::state.pan_loadgame->hidden);
  const TablePtr t = TScreen_MainMenu::state.tbl_LoadGame;
  GadgetPtr load = screensystem.currentscreen->GetGadgetByName(u"btn_LoadGame");
  GadgetPtr del = screensystem.currentscreen->GetGadgetByName(u"btn_DeleteGame");
  const PanelPtr pan = TScreen_MainMenu::state.pan_loadgame;
  // The list and its focus frame end above the buttons, inside the panel's body.
  EXPECT_LE(t->y + t->h + kHighlightThickness, load->y);
  EXPECT_LE(load->y + load->h, pan->y + pan->h + ImageHeight(pan->bodyimage));
  EXPECT_EQ(t->CountItems(), 12);

  // Pointer: Delete asks (No keeps the file); Load loads the career and opens its game menu,
  // which lands on home (these careers' skills were never sealed, so the load says so and asks
  // nothing).
  PushDialogAnswer(0);
  Click(u"btn_DeleteGame");
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  EXPECT_TRUE(Exists("Save/Career 101.sav"));
  PushDialogAnswer(1);
  Click(u"btn_LoadGame");
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "home");
  EXPECT_EQ(careerglobals.savefilename, u"Career 101.sav");
  EXPECT_EQ(currentprofile->date.sdate, 1);
  EXPECT_EQ(currentprofile->name, u"X#");
  TScreen::SetActive(u"mainmenu", u"");
  // Keys: from the list Down reaches Load, Right then Delete; the kick key presses.
  TScreen::SetActiveGadget(u"tbl_LoadGame");
  screensystem.mousetime = 0;
  Key(options.controlDown[0]);
  EXPECT_EQ(screensystem.activegadget, load);
  Key(options.controlRight[0]);
  EXPECT_EQ(screensystem.activegadget, del);
  PushDialogAnswer(1);
  Key(options.controlKick[0]);
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  EXPECT_FALSE(Exists("Save/Career 101.sav"));
  EXPECT_EQ(t->CountItems(), 11);
}

// A click that arrives in the same step as the pointer's move goes to the gadget under the
// pointer, not to the one that had the focus.
TEST_F(FrontEndTest, AClickGoesWhereThePointerIsNow) {
  options.language = u"en";
  StartFrontEnd();
  EXPECT_EQ(ToUtf8(TGadget::GetActiveGadgetName()), "mainmenu_loadgame");
  Click(u"mainmenu_replays");
  EXPECT_TRUE(TScreen_MainMenu::state.pan_loadgame->hidden);
  EXPECT_FALSE(TScreen_MainMenu::state.pan_LoadReplay->hidden);
}

// A link whose address cannot be opened says so and shows the address.
TEST_F(FrontEndTest, ALinkThatCannotOpenShowsItsAddress) {
  options.language = u"en";
  StartFrontEnd();
  auto log = OpenMemoryLog();
  SetUrlLauncher("/nonexistent/browser-opener");
  PushDialogAnswer(1);
  Click(u"btn_Home");
  SetUrlLauncher("");
  EXPECT_EQ(PendingDialogAnswers(), 0u);  // the message was shown
  const std::string text(log->Data().begin(), log->Data().end());
  EXPECT_NE(text.find("Could not open the address: " + ToUtf8(kHomeUrl)), std::string::npos) << text;
  EXPECT_NE(ToUtf8(GetLocalisedText(u"CMESSAGE_LINKNOTOPENED")).find("$address"), std::string::npos);
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "mainmenu");
}

TEST_F(FrontEndTest, WebLinksGoToThePlatformService) {
  options.language = u"en";
  StartFrontEnd();
  TScreen_MainMenu::ButtonHome();
  TScreen_MainMenu::ButtonFacebook();
  TScreen_MainMenu::ButtonTwitter();
  TScreen_MainMenu::ButtonMobile();
  const std::vector<String> urls = TakeOpenedUrls();
  ASSERT_EQ(urls.size(), 4u);
  EXPECT_EQ(urls[0], String(kHomeUrl));
  EXPECT_EQ(urls[1], String(kFacebookUrl));
  EXPECT_EQ(urls[2], String(kTwitterUrl));
  EXPECT_EQ(urls[3], String(kMobileUrl));
}

TEST_F(FrontEndTest, CreditsTickerShowsOneLineAtATimeAndWraps) {
  test::WriteBytes(user + "/credits.txt", "First\r\n\r\nThird\r\n");
  const std::string credits = test::ReadBytes(user + "/credits.txt");
  RegisterAsset(u"Inc/Credits.txt", reinterpret_cast<const uint8_t*>(credits.data()), credits.size());
  options.language = u"en";
  StartFrontEnd();
  ASSERT_EQ(TScreen_MainMenu::state.credits.size(), 3u);
  // A second build (a change of language) replaces the lines rather than adding to them.
  TScreen::ResetScreens();
  ASSERT_EQ(TScreen_MainMenu::state.credits.size(), 3u);
  TScreen::SetActive(u"mainmenu", u"");

  struct Step {
    int t;
    int count;  // messages showing after the step
    int next;   // the line the ticker shows next
  };
  const Step steps[] = {
      {5500, 0, 0},   // not yet more than 5500 ms
      {5501, 1, 1},   // "First"
      {8000, 1, 1},   // still showing
      {11002, 0, 2},  // the gap of the empty line: no message
      {16503, 1, 0},  // "Third", and back to the first line
  };
  for (const Step& s : steps) {
    At(s.t);
    TScreen_MainMenu::Update();
    if (s.t == 11002) TScreenMessage::ClearAll(1);  // the alert would have run out by now
    EXPECT_EQ(TScreenMessage::Count(), s.count) << s.t;
    EXPECT_EQ(TScreen_MainMenu::state.creditindex, s.next) << s.t;
    if (s.t == 8000) TScreenMessage::ClearAll(1);
  }
}

// Every text of the front end, in every shipped language, is drawn at its font's size: none is
// narrowed or shrunk to fit its gadget; the credits lines fit the ticker below the menu.
TEST_F(FrontEndTest, EveryTextReadsAtItsFontSizeInEveryLanguage) {
  const std::string credits = test::ReadBytes(KV_SOURCE_DIR "/media/Inc/Credits.txt");
  RegisterAsset(u"Inc/Credits.txt", reinterpret_cast<const uint8_t*>(credits.data()), credits.size());
  BuildGfxModes({{800, 600, 32, 60}, {1024, 768, 32, 60}, {1280, 1024, 32, 60}, {1920, 1080, 32, 60}});
  std::vector<std::string> squeezed;
  auto check = [&](const std::string& where, const GadgetPtr& g) {
    if (!g || g->txt.empty()) return;
    const auto b = std::dynamic_pointer_cast<TButton>(g);
    const int iconwidth = b && b->icon ? ImageWidth(b->icon) : 0;
    if (g->FitText(iconwidth) != TGadget::TextFit::FullSize)
      squeezed.push_back(where + ToUtf8(g->name) + " \"" + ToUtf8(g->txt) + "\" " + std::to_string(int(g->txtw)) +
                         " px in " + std::to_string(int(g->w)) + " x " + std::to_string(int(g->h)));
  };
  for (const char16_t* code : {u"en", u"de", u"es"}) {
    ResetScreens();
    TScreen::SetUp();
    options.language = code;
    StartFrontEnd();
    ASSERT_EQ(ToUtf8(localestate.currentlanguage), ToUtf8(code));
    for (const char16_t* name : {u"language", u"mainmenu", u"options", u"controls"}) {
      const std::string where = ToUtf8(code) + " " + ToUtf8(name) + ": ";
      ScreenPtr screen;
      for (const ScreenPtr& s : screensystem.screenlist)
        if (s->name == name) screen = s;
      ASSERT_TRUE(screen) << where;
      for (const GadgetPtr& g : screen->GetGadgetList()) {
        check(where, g);
        if (const auto c = std::dynamic_pointer_cast<TCombo>(g)) {
          check(where, c->btn_head);
          for (const ButtonPtr& item : c->buttons) check(where, item);
        }
      }
    }
    // The saved careers' list: a long name and a late date fit their columns.
    const TablePtr t = TScreen_MainMenu::state.tbl_LoadGame;
    const std::vector<String> row = {u"Championship Run", TMyDate::Create(7 * 52 * 20 - 1, 1, 1)->GetString(u"YYY-WWW")};
    for (size_t c = 0; c < row.size(); ++c)
      if (GadgetFont(t->fntSize)->TextWidth(row[c]) > t->columns.ValueAtIndex(c)->w - 4)
        squeezed.push_back(ToUtf8(code) + " save list: \"" + ToUtf8(row[c]) + "\"");
    // The ticker's label: the menu's width less 20, and the text's margins.
    const float room = TScreen_MainMenu::state.backpanel->w - 20 - 8;
    for (const String& line : TScreen_MainMenu::state.credits)
      if (screensystem.fonts[2]->TextWidth(line) > room) squeezed.push_back("credits \"" + ToUtf8(line) + "\"");
  }
  std::string all;
  for (const std::string& s : squeezed) all += s + "\n";
  EXPECT_TRUE(squeezed.empty()) << all;
}

TEST_F(FrontEndTest, NewCareerOrTheEditorWithControlE) {
  options.language = u"en";
  StartFrontEnd();
  TScreen_MainMenu::NewGame();
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "newplayer");
  ASSERT_TRUE(currentprofile);
  TScreen::SetActive(u"mainmenu", u"");
  Apply(TInputEvent::KeyDown, 162);
  Apply(TInputEvent::KeyDown, 69);
  TScreen_MainMenu::NewGame();
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "editmenu");
  TProfile::ResetCurrent();
}

// The options screen opened from the main menu.
class OptionsScreenTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    if (HasFatalFailure()) return;
    BuildGfxModes({{800, 600, 32, 60}, {1024, 768, 32, 60}});
    TOptions::SaveOptions();
    options.language = u"en";
    StartFrontEnd();
    TScreen_Options::SetUpScreen();
  }
  void TearDown() override {
    TScreen_Options::Reset();
    TScreen_Controls::Reset();
    TProfile::ResetCurrent();
    FrontEndTest::TearDown();
  }
  // A click on the named button: it takes the focus and its hit callback runs.
  static void Press(const char16_t* name) {
    GadgetPtr g = screensystem.currentscreen->GetGadgetByName(name);
    ASSERT_TRUE(g) << ToUtf8(name);
    TScreen::SetActiveGadget(name);
    ASSERT_TRUE(g->fHit) << ToUtf8(name);
    g->fHit();
  }
  static std::string Colour(const char16_t* name) {
    GadgetPtr g = screensystem.currentscreen->GetGadgetByName(name);
    return g ? ToUtf8(g->colour) : "missing";
  }
};

TEST_F(OptionsScreenTest, EveryChoiceSetsItsOptionAndTheTickKeepsIt) {
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "options");
  EXPECT_EQ(ToUtf8(TScreen_Options::state.returnscreen), "mainmenu");
  TScreen::Render(0);
  SaveShot(GrabPixmap(0, 0, 800, 600), "frontend_options.png");

  struct Case {
    const char16_t* button;
    std::function<int()> option;
    int value;
  };
  const std::vector<Case> cases = {
      {u"options_difficultyeasy", [] { return options.difficulty; }, 1},
      {u"options_difficultyhard", [] { return options.difficulty; }, 3},
      {u"options_difficultynormal", [] { return options.difficulty; }, 2},
      {u"options_musicoff", [] { return int(options.music); }, 0},
      {u"options_musiclow", [] { return int(options.music); }, 50},
      {u"options_musichigh", [] { return int(options.music); }, 100},
      {u"options_sfxlow", [] { return int(options.soundfx); }, 50},
      {u"options_sfxoff", [] { return int(options.soundfx); }, 0},
      {u"options_tooltipsoff", [] { return options.tooltips; }, 0},
      {u"options_tooltipson", [] { return options.tooltips; }, 1},
      {u"options_distmetres", [] { return options.distance; }, 1},
      {u"options_distyards", [] { return options.distance; }, 0},
      {u"options_currencyGBP", [] { return options.currency; }, 2},
      {u"options_currencyEUR", [] { return options.currency; }, 3},
      {u"options_matchlength7", [] { return options.matchlength; }, 7},
      {u"options_matchlength3", [] { return options.matchlength; }, 3},
      {u"options_matchspeed1", [] { return options.matchspeed; }, 36},
      {u"options_matchspeed3", [] { return options.matchspeed; }, 24},
      {u"options_radarlarge", [] { return options.radar; }, 2},
      {u"options_radaroff", [] { return options.radar; }, 0},
      {u"options_camplayer", [] { return options.playercam; }, 1},
      {u"options_camball", [] { return options.playercam; }, 0},
      {u"options_matchfxoff", [] { return options.matchfx; }, 0},
      {u"options_bossoff", [] { return options.bossoff; }, 1},
      {u"options_highlightballoff", [] { return options.highlightball; }, 0},
      {u"options_showenergyoff", [] { return options.showenergy; }, 0},
      {u"options_reqfreekicksnever", [] { return options.requestfreekicks; }, -1},
      {u"options_reqfreekicksalways", [] { return options.requestfreekicks; }, 1},
      {u"options_reqcornerssometimes", [] { return options.requestcorners; }, 0},
      {u"options_reqcornersnever", [] { return options.requestcorners; }, -1},
  };
  for (const Case& c : cases) {
    Press(c.button);
    EXPECT_EQ(c.option(), c.value) << ToUtf8(c.button);
    EXPECT_EQ(Colour(c.button), "00FF00") << ToUtf8(c.button);
  }
  // The tick writes them all; reading the file again gives the same values.
  Press(u"tick");
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "mainmenu");
  ResetOptions();
  BuildGfxModes({{800, 600, 32, 60}, {1024, 768, 32, 60}});
  TOptions::LoadOptions();
  EXPECT_EQ(options.difficulty, 2);
  EXPECT_EQ(options.music, 100.0f);
  EXPECT_EQ(options.soundfx, 0.0f);
  EXPECT_EQ(options.distance, 0);
  EXPECT_EQ(options.currency, 3);
  EXPECT_EQ(options.matchlength, 3);
  EXPECT_EQ(options.matchspeed, 24);
  EXPECT_EQ(options.radar, 0);
  EXPECT_EQ(options.playercam, 0);
  EXPECT_EQ(options.matchfx, 0);
  EXPECT_EQ(options.bossoff, 1);
  EXPECT_EQ(options.highlightball, 0);
  EXPECT_EQ(options.showenergy, 0);
  EXPECT_EQ(options.requestfreekicks, 1);
  EXPECT_EQ(options.requestcorners, -1);
}

TEST_F(OptionsScreenTest, ZoomKickLockBackAndHandSetValues) {
  options.playercam = 0;
  Press(u"options_camzoom");
  EXPECT_EQ(options.playercam, 2);
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->GetGadgetByName(u"options_camzoom")->txt), ToUtf8(GetLocalisedText(u"zoom_Near")));
  Press(u"options_camzoom");
  EXPECT_EQ(options.playercam, 3);
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->GetGadgetByName(u"options_camzoom")->txt), ToUtf8(GetLocalisedText(u"zoom_Far")));
  EXPECT_EQ(Colour(u"options_camzoom"), "00FF00");

  options.fixkick = 1;
  Press(u"options_fixkickon");  // "On" while on turns it off
  EXPECT_EQ(options.fixkick, 0);

  options.music = 70;  // stored by hand: no music button is coloured
  TScreen_Options::RefreshButtons();
  for (const char16_t* b : {u"options_musicoff", u"options_musiclow", u"options_musichigh"})
    EXPECT_EQ(Colour(b), "FFFFFF") << ToUtf8(b);

  const int stored = options.difficulty;
  Press(stored == 3 ? u"options_difficultyeasy" : u"options_difficultyhard");
  EXPECT_NE(options.difficulty, stored);
  Press(u"back");
  EXPECT_EQ(options.difficulty, stored);
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "mainmenu");
}

TEST_F(OptionsScreenTest, ResolutionMessageOnceLanguageAndSaveName) {
  PushDialogAnswer(1);
  Press(u"options_reswindow");
  EXPECT_EQ(options.window, 1);
  EXPECT_EQ(PendingDialogAnswers(), 0u);  // the message was shown
  PushDialogAnswer(1);
  Press(u"options_resfull");
  EXPECT_EQ(options.window, 0);
  EXPECT_EQ(PendingDialogAnswers(), 1u);  // not a second time
  PopDialogAnswer(*std::make_unique<TDialogAnswer>());

  // From the main menu the save name cannot be used, and the language button opens the flags,
  // whose choice comes back here.
  EXPECT_EQ(TScreen_Options::state.inp_SaveName->alive, 0);
  Press(u"options_langim");
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "language");
  TScreen_Language::ButtonLanguage();  // English, focused
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "options");
  EXPECT_EQ(ToUtf8(options.language), "en");

  // In a career with a club: the language is refused with a message and the name can be typed;
  // a name that would leave the save folder is refused and the screen stays.
  TProfile::ResetCurrent();
  currentprofile->clubid = 5;
  careerglobals.savefilename = u"Mine.sav";
  TScreen::SetActive(u"gamemenu", u"");
  TScreen_Options::SetUpScreen();
  EXPECT_EQ(ToUtf8(TScreen_Options::state.returnscreen), "gamemenu");
  EXPECT_EQ(ToUtf8(TScreen_Options::state.inp_SaveName->txt), "Mine");
  EXPECT_EQ(TScreen_Options::state.inp_SaveName->alive, 1);
  PushDialogAnswer(1);
  Press(u"options_langim");
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "options");
  TScreen_Options::state.inp_SaveName->txt = u"../x";
  PushDialogAnswer(1);
  Press(u"tick");
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "options");
  // Reopened from the controls screen, the options still go back to the game menu.
  TScreen::SetActive(u"controls", u"");
  TScreen_Options::SetUpScreen();
  EXPECT_EQ(ToUtf8(TScreen_Options::state.returnscreen), "gamemenu");
  careerglobals.savefilename.clear();
}

TEST_F(OptionsScreenTest, ControlsScreenDeviceSchemeAndBack) {
  Press(u"options_editcontrols");
  ASSERT_EQ(ToUtf8(screensystem.currentscreen->name), "controls");
  TScreen::Render(0);
  SaveShot(GrabPixmap(0, 0, 800, 600), "frontend_controls.png");

  // No joystick: the message, and the keyboard stays.
  options.j_Control = 0;
  PushDialogAnswer(1);
  Press(u"btn_joy");
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  EXPECT_EQ(options.j_Control, 0);

  // Simple greys out the second and third kick and clears their texts; Advanced restores them.
  Press(u"btn_scheme2");
  EXPECT_EQ(options.j_Scheme, 1);
  GadgetPtr kick2 = screensystem.currentscreen->GetGadgetByName(u"btn_kick2");
  EXPECT_EQ(kick2->alive, 1);
  EXPECT_FALSE(kick2->txt.empty());
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->GetGadgetByName(u"lbl_kick3")->txt), ToUtf8(GetLocalisedText(u"controls_Lob")));
  EXPECT_EQ(Colour(u"btn_scheme2"), "00FF00");
  Press(u"btn_scheme1");
  EXPECT_EQ(options.j_Scheme, 0);
  EXPECT_EQ(kick2->alive, 0);
  EXPECT_TRUE(kick2->txt.empty());
  EXPECT_TRUE(screensystem.currentscreen->GetGadgetByName(u"lbl_kick3")->txt.empty());
  EXPECT_TRUE(TScreen_Controls::state.pan_Advanced->hidden);
  EXPECT_FALSE(TScreen_Controls::state.pan_Simple->hidden);
  // Their rows are left out rather than shown empty: Pause and Replay move up into them, and
  // come back down with the advanced scheme.
  for (const char16_t* name : {u"lbl_kick2", u"btn_kick2", u"lbl_kick3", u"btn_kick3"})
    EXPECT_EQ(screensystem.currentscreen->GetGadgetByName(name)->hidden, 1) << ToUtf8(name);
  EXPECT_EQ(screensystem.currentscreen->GetGadgetByName(u"btn_pause")->y, 350.0f);
  EXPECT_EQ(screensystem.currentscreen->GetGadgetByName(u"lbl_replay")->y, 390.0f);
  Press(u"btn_scheme2");
  EXPECT_EQ(kick2->hidden, 0);
  EXPECT_EQ(screensystem.currentscreen->GetGadgetByName(u"btn_kick3")->y, 390.0f);
  EXPECT_EQ(screensystem.currentscreen->GetGadgetByName(u"btn_pause")->y, 430.0f);
  Press(u"btn_scheme1");

  // Back (or Escape) throws a new binding away; the options still go back to the main menu.
  const int stored = options.controlUp[0];
  options.controlUp[0] = stored == 65 ? 66 : 65;
  Press(u"back");
  EXPECT_EQ(options.controlUp[0], stored);
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "options");
  Press(u"options_editcontrols");
  options.controlUp[0] = stored == 65 ? 66 : 65;
  Key(VK_ESCAPE);
  EXPECT_EQ(options.controlUp[0], stored);
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "options");
  Press(u"options_editcontrols");
  Press(u"tick");
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "options");
  EXPECT_EQ(ToUtf8(TScreen_Options::state.returnscreen), "mainmenu");
}

// The resolution combo shows the mode in use; a click on Back while its list is open only closes
// the list; the language chosen again from the options leaves the save name greyed; a tick that
// cannot write the options says so.
TEST_F(OptionsScreenTest, ResolutionListBackLanguageAndAFailedSave) {
  ASSERT_TRUE(TScreen_Options::state.cmb_resolution);
  EXPECT_EQ(ToUtf8(TScreen_Options::state.cmb_resolution->btn_head->txt), "800 x 600");
  const int before = options.screen;
  Click(u"cmb_resolution");
  ASSERT_EQ(TScreen_Options::state.cmb_resolution->activated, 1);
  Key(options.controlDown[0]);  // the highlight moves to 1024 x 768
  Click(u"back");
  EXPECT_EQ(TScreen_Options::state.cmb_resolution->activated, 0);
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "options");
  EXPECT_EQ(options.screen, before);
  EXPECT_EQ(ToUtf8(TScreen_Options::state.cmb_resolution->btn_head->txt), "800 x 600");
  // Open, the list's head says what it lists; Escape closes the list alone, a second Escape
  // leaves the options as Back does.
  Click(u"cmb_resolution");
  ASSERT_EQ(TScreen_Options::state.cmb_resolution->activated, 1);
  EXPECT_EQ(ToUtf8(TScreen_Options::state.cmb_resolution->btn_head->txt), "Resolution");
  Key(VK_ESCAPE);
  EXPECT_EQ(TScreen_Options::state.cmb_resolution->activated, 0);
  Step();
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "options");
  options.difficulty = options.difficulty == 3 ? 1 : 3;
  const int stored = options.difficulty;
  Key(VK_ESCAPE);
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "mainmenu");
  EXPECT_NE(options.difficulty, stored) << "the change was thrown away";
  TScreen_Options::SetUpScreen();

  EXPECT_EQ(TScreen_Options::state.inp_SaveName->alive, 0);
  Click(u"options_langim");
  ASSERT_EQ(ToUtf8(screensystem.currentscreen->name), "language");
  Click(u"en");
  ASSERT_EQ(ToUtf8(screensystem.currentscreen->name), "options");
  EXPECT_EQ(TScreen_Options::state.inp_SaveName->alive, 0);
  EXPECT_FLOAT_EQ(TScreen_Options::state.inp_SaveName->alph, 0.5f);

  // The user folder's Settings is a file: nothing can be written there.
  fs::remove_all(user + "/Settings");
  test::WriteBytes(user + "/Settings", "x");
  PushDialogAnswer(1);
  Click(u"tick");
  EXPECT_EQ(PendingDialogAnswers(), 0u);  // the failure was said
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "mainmenu");
  fs::remove(user + "/Settings");
  fs::create_directories(user + "/Settings");
}

TEST(SaveNameTest, OnlyNamesThatStayInTheFolder) {
  const std::pair<const char16_t*, bool> cases[] = {
      {u"My Career", true},     {u"career.2", true},     {u"Ünïcode", true},
      {u"", false},             {u"..", false},          {u"a..b", false},
      {u"../x", false},         {u"a/b", false},         {u"a\\b", false},
      {u"C:x", false},          {u"tab\there", false},   {u"nl\n", false},
      {u"...", false},          {u"   ", false},         {u"\x7f", false},
  };
  for (auto [name, fit] : cases) EXPECT_EQ(IsFitSaveName(name), fit) << ToUtf8(name);
  EXPECT_TRUE(IsFitSaveName(String(kMaxSaveNameLength, u'a')));
  EXPECT_FALSE(IsFitSaveName(String(kMaxSaveNameLength + 1, u'a')));
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The main menu and the loading screen show the same picture, held once (it is the size of the
// screen, in memory twice over with its texture).
TEST_F(FrontEndTest, MainMenuAndLoadingScreenShareOnePicture) {
  options.language = u"en";
  StartFrontEnd();
  ASSERT_TRUE(screensystem.currentscreen);
  ASSERT_EQ(ToUtf8(screensystem.currentscreen->name), "mainmenu");
  ASSERT_TRUE(screensystem.currentscreen->bg);
  TScreen::DoProgressBar(10, u"Loading", u"00FF00", 0);
  EXPECT_EQ(screensystem.loading.background.get(), screensystem.currentscreen->bg.get());
  EXPECT_EQ(TScreen::MenuBackground().get(), screensystem.currentscreen->bg.get());
}

}  // namespace
}  // namespace kv

#include "career/ScreenGameMenu.h"

namespace kv {
namespace {

// A career of the game's own world saved as file in the save folder, with its club.
void SaveACareer(const char16_t* file) {
  if (!clublist) TProfile::SetUp();
  ASSERT_TRUE(clublist && clublist->Count() > 0);
  currentprofile->clubid = clublist->First()->id;
  currentprofile->skillshash = currentprofile->GetSkillHash();
  careerglobals.savefilename = file;
  ASSERT_TRUE(currentprofile->SaveGame(String()));
}

// The options' save-as names another career's save: it is replaced only after a Yes, as a new
// career asks; No keeps both of its files and leaves the name to be changed.
TEST_F(OptionsScreenTest, SaveAsOverAnotherCareerAsksFirst) {
  ASSERT_NO_FATAL_FAILURE(SaveACareer(u"Mine.sav"));
  test::WriteBytes(user + "/Save/Theirs.sav", "their career");
  test::WriteBytes(user + "/Save/Theirs.bak", "their backup");
  TScreen::SetActive(u"gamemenu", u"");
  TScreen_Options::SetUpScreen();
  ASSERT_EQ(TScreen_Options::state.inp_SaveName->alive, 1);

  TScreen_Options::state.inp_SaveName->txt = u"Theirs";
  PushDialogAnswer(0);
  Click(u"tick");
  EXPECT_EQ(PendingDialogAnswers(), 0u) << "asked";
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "options");
  EXPECT_EQ(careerglobals.savefilename, u"Mine.sav");
  EXPECT_EQ(test::ReadBytes(user + "/Save/Theirs.sav"), "their career");
  EXPECT_EQ(test::ReadBytes(user + "/Save/Theirs.bak"), "their backup");

  PushDialogAnswer(1);
  Click(u"tick");
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "gamemenu");
  EXPECT_EQ(careerglobals.savefilename, u"Theirs.sav");
  EXPECT_EQ(test::ReadBytes(user + "/Save/Theirs.bak"), test::ReadBytes(user + "/Save/Mine.sav"));
  EXPECT_NE(test::ReadBytes(user + "/Save/Theirs.sav"), "their career");

  // A name no career has is taken without a question.
  TScreen_Options::SetUpScreen();
  TScreen_Options::state.inp_SaveName->txt = u"Fresh";
  PushDialogAnswer(0);
  Click(u"tick");
  EXPECT_EQ(PendingDialogAnswers(), 1u) << "nothing asked";
  ClearDialogAnswers();
  EXPECT_EQ(careerglobals.savefilename, u"Fresh.sav");
  EXPECT_TRUE(Exists("Save/Fresh.sav"));
  careerglobals.savefilename.clear();
}

// A save damaged past the head the list reads is listed and fails when loaded: its backup, when
// it opens, is offered; No leaves the files as they were, Yes puts the backup in the save's place
// and loads it. Without a backup that opens, the failure is only told.
TEST_F(FrontEndTest, ASaveThatDoesNotLoadOffersItsBackup) {
  options.language = u"en";
  StartFrontEnd();
  ASSERT_NO_FATAL_FAILURE(SaveACareer(u"Deep.sav"));
  const int day = currentprofile->date.sdate;
  std::string bytes = test::ReadBytes(user + "/Save/Deep.sav");
  ASSERT_GT(bytes.size(), 8000u);
  test::WriteBytes(user + "/Save/Deep.bak", bytes);
  bytes[bytes.size() / 2] ^= 0x55;
  test::WriteBytes(user + "/Save/Deep.sav", bytes);
  test::WriteBytes(user + "/Save/Lone.sav", bytes);
  test::WriteBytes(user + "/Save/Twice.sav", bytes);
  test::WriteBytes(user + "/Save/Twice.bak", bytes);
  TProfile::ResetCurrent();
  careerglobals.savefilename.clear();

  PushDialogAnswer(0);
  Click(u"mainmenu_loadgame");
  EXPECT_EQ(PendingDialogAnswers(), 1u) << "the list finds nothing wrong";
  ClearDialogAnswers();
  const TablePtr t = TScreen_MainMenu::state.tbl_LoadGame;
  ASSERT_EQ(t->CountItems(), 3);
  EXPECT_EQ(Row(t, 1, 0), "Deep");
  EXPECT_EQ(Row(t, 1, 1), ToUtf8(TMyDate::Create(day, 1, 1)->GetString(u"YYY-WWW")));

  t->SelectItemByRow(1);
  PushDialogAnswer(0);
  Click(u"btn_LoadGame");
  EXPECT_EQ(PendingDialogAnswers(), 0u) << "asked";
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "mainmenu");
  EXPECT_EQ(test::ReadBytes(user + "/Save/Deep.sav"), bytes);

  t->SelectItemByRow(1);
  PushDialogAnswer(1);
  Click(u"btn_LoadGame");
  EXPECT_EQ(PendingDialogAnswers(), 0u);
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "home");
  EXPECT_EQ(careerglobals.savefilename, u"Deep.sav");
  EXPECT_EQ(currentprofile->date.sdate, day);
  EXPECT_EQ(test::ReadBytes(user + "/Save/Deep.sav"), test::ReadBytes(user + "/Save/Deep.bak"));

  // No backup, or one as damaged: the plain message, one OK, and the files stay.
  for (const char* name : {"Lone", "Twice"}) {
    TScreen::SetActive(u"mainmenu", u"");
    PushDialogAnswer(1);
    PushDialogAnswer(1);
    EXPECT_EQ(TProfile::LoadSavedGame(FromUtf8(name) + u".sav"), 0) << name;
    EXPECT_EQ(PendingDialogAnswers(), 1u) << name;
    ClearDialogAnswers();
    EXPECT_EQ(test::ReadBytes(user + "/Save/" + name + ".sav"), bytes) << name;
  }
  careerglobals.savefilename.clear();
}

// Save and quit whose save fails keeps the career open with the message; quitting again once the
// save can be written goes to the main menu with the career on the disk.
TEST_F(FrontEndTest, AFailedSaveAndQuitStaysInTheCareer) {
  options.language = u"en";
  StartFrontEnd();
  ASSERT_NO_FATAL_FAILURE(SaveACareer(u"Kept.sav"));
  const std::string kept = test::ReadBytes(user + "/Save/Kept.sav");
  TScreen_GameMenu::SetUpScreen();
  ASSERT_EQ(ToUtf8(screensystem.currentscreen->name), "home");
  currentprofile->bank = 4321;
  const auto career = currentprofile;

  FailNextZipWrite(100);
  PushDialogAnswer(1);
  Click(u"quit");
  EXPECT_EQ(PendingDialogAnswers(), 0u) << "told";
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "home");
  EXPECT_EQ(currentprofile, career);
  EXPECT_EQ(test::ReadBytes(user + "/Save/Kept.sav"), kept);

  Click(u"quit");
  EXPECT_EQ(ToUtf8(screensystem.currentscreen->name), "mainmenu");
  EXPECT_NE(currentprofile, career);
  ASSERT_EQ(TProfile::LoadSavedGame(u"Kept.sav"), 1);
  EXPECT_EQ(currentprofile->bank, 4321);
  careerglobals.savefilename.clear();
}

}  // namespace
}  // namespace kv
