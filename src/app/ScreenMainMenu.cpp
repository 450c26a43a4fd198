#include "app/ScreenMainMenu.h"

#include <algorithm>

#include "core/Files.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Text.h"
#include "ui/ScreenMessage.h"
#include "platform/FileSystem.h"
#include "platform/Input.h"
#include "platform/System.h"
#include "platform/Zip.h"
#include "app/Game.h"
#include "ui/Label.h"
#include "ui/Locale.h"
#include "ui/OpenLink.h"
#include "ui/Options.h"
#include "ui/Media.h"
#include "ui/BuildSettings.h"
#include "ui/Music.h"
#include "career/Profile.h"
#include "ui/SaveFiles.h"
#include "ui/Screen.h"
#include "app/ScreenNewPlayer.h"
#include "app/ScreenOptions.h"
#include "world/ScreenEditor.h"
#include "world/Calendar.h"
#include "world/LineStream.h"
#include "match/Replay.h"
#include "match/Engine.h"
#include "career/Achievement.h"

namespace kv {

const char16_t* const kHomeUrl = build::kHomeUrl;
const char16_t* const kFacebookUrl = build::kFacebookUrl;
const char16_t* const kTwitterUrl = build::kTwitterUrl;
const char16_t* const kMobileUrl = build::kMobileUrl;
const char16_t* const kWebSiteName = build::kWebSiteName;
const char16_t* const kMobileEditionName = build::kMobileEditionName;

TScreen_MainMenu::TState TScreen_MainMenu::state;

namespace {

// The name without the extension when the name ends in it exactly (case matters).
bool StripExtension(const String& file, const char16_t* ext, String& name) {
  const String e(ext);
  if (file.size() < e.size() || file.compare(file.size() - e.size(), e.size(), e) != 0) return false;
  name = file.substr(0, file.size() - e.size());
  return true;
}

String WithFileName(const char* key, const String& name) {
  return Replace(GetLocalisedText(std::string_view(key)), u"$filename", name);
}

// The list panels' layout: the table under the title bar, the buttons at the foot of the body.
constexpr int kListX = 540;
constexpr int kListTableTop = 280;
constexpr int kListButtonsTop = 470;
constexpr int kListGap = 8;
// The lists' font: a save's name and its date ("Año 12 Sem 52") fit their columns whole.
constexpr int kListFont = 1;

// A list panel with a title bar, its table and its Load and Delete buttons, hidden.
PanelPtr MakeListPanel(const ScreenPtr& scr, const char16_t* name, const char* title, TablePtr& table,
                       const char16_t* tablename, const char16_t* loadname, GadgetCallback load,
                       const char16_t* deletename, GadgetCallback del) {
  PanelPtr pan = TPanel::CreatePanel({.name = name, .text = GetLocalisedText(std::string_view(title)),
      .x = kListX, .y = 250, .w = 230, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3,
      .alpha = 0.8f, .style = 1, .bodyheight = 230});
  scr->AddGadget(pan);
  // As many rows as fit above the buttons with room for the focus frame: with more, the list
  // would lie over the buttons and take their clicks. The row height comes from the font.
  const int rowheight = TTable::CreateTable({.name = tablename, .rows = 1, .alive = 1, .fontsize = kListFont,
                                             .highlight = u"00FF00", .alpha = 1})->ih;
  const int rows = std::max(1, (kListButtonsTop - kListGap - kListTableTop) / (rowheight + 1));
  table = TTable::CreateTable({.name = tablename, .x = kListX, .y = kListTableTop, .rows = rows, .alive = 1,
                               .fontsize = kListFont, .highlight = u"00FF00", .alpha = 1});
  pan->AddChild(table);
  pan->AddChild(TButton::CreateButton({.name = loadname, .text = GetLocalisedText(u"Load"), .x = kListX + 10,
                                       .y = kListButtonsTop, .w = 100, .h = 30, .alive = 1, .fontsize = 2,
                                       .colour = u"FFFFFF", .textcolour = u"FFFFFF", .hit = std::move(load), .alpha = 1,
                                       .style = 1}));
  pan->AddChild(TButton::CreateButton({.name = deletename, .text = GetLocalisedText(u"Delete"), .x = kListX + 120,
                                       .y = kListButtonsTop, .w = 100, .h = 30, .alive = 1, .fontsize = 2,
                                       .colour = u"FFFFFF", .textcolour = u"FFFFFF", .hit = std::move(del), .alpha = 1,
                                       .style = 1}));
  pan->Hide();
  return pan;
}

// The lines shown in place of an empty save or replay list.

LabelPtr EmptyListLabel(const char16_t* name, const char16_t* key) {
  LabelPtr l = TLabel::CreateLabel({.name = name, .text = GetLocalisedText(key), .x = kListX + 10,
                                    .y = kListTableTop + 20, .w = 210, .h = 90, .fontsize = 1, .colour = u"555555",
                                    .textcolour = u"FFFFFF", .alpha = 0.9f, .style = 1, .border = 1, .alignment = 1,
                                    .forcetxtalpha = 1});
  l->Hide();
  return l;
}

// Load or Delete pressed with no row chosen: an empty list says what it would hold, a list with
// rows asks for one; either way the press is answered.
bool NothingChosen(const TablePtr& table, const String& name, const char16_t* emptykey) {
  if (!name.empty()) return false;
  TScreenMessage::ClearAll(1);
  TScreen::DoMessage(GetLocalisedText(table->CountItems() == 0 ? emptykey : u"CMESSAGE_CHOOSEFILE"), 0, 1);
  return true;
}

}  // namespace

void TScreen_MainMenu::CreateScreen() {
  ScreenPtr scr = TScreen::CreateScreen(u"mainmenu", TScreen::MenuBackground(), nullptr, Update);
  auto icon = [](const char16_t* file) { return LoadMyImage(sharedmedia.iconpath + file, -1); };
  Image star = icon(u"Star.png"), replays = icon(u"Replays.png"), boot = icon(u"Boot22.png"),
        options = icon(u"Options.png"), home = icon(u"Home20.png"), facebook = icon(u"Facebook.png"),
        twitter = icon(u"Twitter.png"), mobile = icon(u"Mobile.png");

  struct Entry {
    const char16_t* name;
    const char* key;
    Image icon;
    GadgetCallback hit;
  };
  const Entry entries[] = {
      {u"mainmenu_newgame", "New Career", star, NewGame},
      {u"mainmenu_loadgame", "Load Career", boot, ButtonLoadGame},
      {u"mainmenu_replays", "Replays", replays, ButtonReplays},
      {u"mainmenu_options", "Options", options, TScreen_Options::SetUpScreen},
      {u"quit", "Quit", sharedmedia.imgCross, ButtonQuit},
  };
  const int n = static_cast<int>(std::size(entries));
  // Wide enough for the longest menu text of every shipped language beside its icon.
  state.backpanel = TPanel::CreatePanel({.name = u"backpanel", .x = 270, .y = 250, .w = 260,
      .h = (40 + 10) * n + 10, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f,
      .style = 1});
  scr->AddGadget(state.backpanel);
  int y = 260;
  for (const Entry& e : entries) {
    state.backpanel->AddChild(TButton::CreateButton({.name = e.name, .text = GetLocalisedText(std::string_view(e.key)),
                                               .x = 280, .y = y, .w = 240, .h = 40, .alive = 1, .fontsize = 3,
                                               .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = e.icon,
                                               .hit = e.hit, .alpha = 1, .style = 1}));
    y += 50;
  }

  state.pan_loadgame = MakeListPanel(scr, u"pan_loadgame", "Load Game", state.tbl_LoadGame, u"tbl_LoadGame", u"btn_LoadGame",
                               ButtonLoadSaveFile, u"btn_DeleteGame", ButtonDeleteSaveFile);
  // The date column holds the longest date of every shipped language ("Jahr 20 Wo. 52").
  state.tbl_LoadGame->AddColumn(124, u"Save File", u"000000", u"EEEEEE", 1);
  state.tbl_LoadGame->AddColumn(105, u"Date", u"000000", u"DDDDDD", 1);
  TScreen_MainMenu::state.nosaves = EmptyListLabel(u"lbl_NoSaves", u"CMESSAGE_NOSAVES");
  state.pan_loadgame->AddChild(TScreen_MainMenu::state.nosaves);
  state.pan_LoadReplay = MakeListPanel(scr, u"pan_LoadReplay", "Load Replay", state.tbl_LoadReplay, u"tbl_LoadReplay",
                                 u"btn_LoadReplay", ButtonLoadReplayFile, u"btn_DeleteReplay",
                                 ButtonDeleteReplayFile);
  state.tbl_LoadReplay->AddColumn(230, u"Replay File", u"000000", u"EEEEEE", 1);
  TScreen_MainMenu::state.noreplays = EmptyListLabel(u"lbl_NoReplays", u"CMESSAGE_NOREPLAYS");
  state.pan_LoadReplay->AddChild(TScreen_MainMenu::state.noreplays);
  // Showing the lists, deleting a file and watching a replay need no other screen: a player who
  // only watches replays never has the career's screens built (start-up leaves them waiting).
  for (const char16_t* own : {u"mainmenu_loadgame", u"mainmenu_replays", u"btn_DeleteGame", u"btn_LoadReplay",
                              u"btn_DeleteReplay"})
    if (GadgetPtr g = scr->GetGadgetByName(own)) g->ownscreenonly = true;

  state.pan_Social = TPanel::CreatePanel({.name = u"pan_Social", .x = 231, .y = 260, .w = 39, .h = 145,
      .colour = u"707070", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1, .style = 4});
  scr->AddGadget(state.pan_Social);
  struct Link {
    const char16_t* name;
    Image icon;
    String tooltip;
    GadgetCallback hit;
  };
  const Link links[] = {
      {u"btn_Home", home, kWebSiteName, ButtonHome},
      {u"btn_Facebook", facebook, GetLocalisedText(u"tt_Facebook"), ButtonFacebook},
      {u"btn_Twitter", twitter, GetLocalisedText(u"tt_Twitter"), ButtonTwitter},
      {u"btn_Mobile", mobile, kMobileEditionName, ButtonMobile},
  };
  y = 265;
  for (const Link& l : links) {
    state.pan_Social->AddChild(TButton::CreateButton({.name = l.name, .x = 236, .y = y, .w = 28, .h = 28, .alive = 1,
                                                .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                                .icon = l.icon, .hit = l.hit, .alpha = 1, .style = 1,
                                                .tooltip = l.tooltip}));
    y += 35;
  }
  LoadCredits();
}

void TScreen_MainMenu::SetUpScreen() {
  TScreen::SetActive(u"mainmenu", u"mainmenu_loadgame");
  PlayMusic(1);
  if (state.pan_loadgame && !state.pan_loadgame->hidden) UpdateLoadTable();
  // An options file that could not be read was replaced by the first start's options: said once,
  // naming the kept file by its name (a whole path does not wrap).
  const String kept = TOptions::TakeDamagedFileNote();
  if (!kept.empty()) {
    const size_t slash = kept.find_last_of(u"/\\");
    TScreen::DoMessage(WithFileName("CMESSAGE_OPTIONSDAMAGED", slash == String::npos ? kept : kept.substr(slash + 1)), 0,
                       1);
  }
}

void TScreen_MainMenu::LoadCredits() {
  WriteLog(u"LoadCredits");
  // Every build of the screens loads the lines again; they replace the earlier ones.
  state.credits.clear();
  state.creditindex = 0;
  StreamPtr in = OpenFile(u"Inc/Credits.txt");
  if (!in) {
    WriteLog(u"Could not open file: Credits.txt");
    return;
  }
  while (!in->Eof()) state.credits.push_back(in->ReadLineUtf8());
  in->Close();
  WriteLog(u"CreditsLoaded");
}

void TScreen_MainMenu::Update() {
  // An empty save list says so instead of showing nothing.
  if (TScreen_MainMenu::state.nosaves && state.pan_loadgame && state.tbl_LoadGame)
    TScreen_MainMenu::state.nosaves->hidden = state.pan_loadgame->hidden == 1 || state.tbl_LoadGame->CountItems() > 0 ? 1 : 0;
  if (TScreen_MainMenu::state.noreplays && state.pan_LoadReplay && state.tbl_LoadReplay)
    TScreen_MainMenu::state.noreplays->hidden = state.pan_LoadReplay->hidden == 1 || state.tbl_LoadReplay->CountItems() > 0 ? 1 : 0;
  if (state.credits.empty() || !state.backpanel) return;
  if (frameclock.currenttime - state.lastcredittime <= kCreditDuration + 1500 || TScreenMessage::Count() != 0) return;
  state.lastcredittime = frameclock.currenttime;
  if (state.creditindex < 0 || state.creditindex >= static_cast<int>(state.credits.size())) state.creditindex = 0;
  const String& line = state.credits[static_cast<size_t>(state.creditindex)];
  if (!line.empty()) {
    TScreenMessage::CreateAlert({.x = static_cast<int>(screensystem.offsetx + state.backpanel->x + 10),
        .y = static_cast<int>(screensystem.offsety + state.backpanel->y + state.backpanel->h), .text = line,
        .duration = kCreditDuration, .colour = u"888888", .txtcolour = u"FFFFFF", .fontsize = 2,
        .w = static_cast<int>(state.backpanel->w - 20), .h = 25, .alignment = 1, .style = 3});
  }
  if (++state.creditindex >= static_cast<int>(state.credits.size())) state.creditindex = 0;
}

void TScreen_MainMenu::NewGame() {
  TScreenMessage::ClearAll(1);
  // Left Control + E: the hidden world editor.
  if (KeyDown(162) && KeyDown(69)) {
    TProfile::SetUp();
    TScreen_EditMenu::SetUpScreen();
  } else {
    TProfile::SetUp();
    TScreen_NewPlayer::SetUpScreen();
  }
}

void TScreen_MainMenu::ButtonLoadGame() {
  state.pan_LoadReplay->Hide();
  if (state.pan_loadgame->hidden) {
    UpdateLoadTable();
    state.pan_loadgame->Show();
  } else {
    state.pan_loadgame->Hide();
  }
}

void TScreen_MainMenu::ButtonReplays() {
  state.pan_loadgame->Hide();
  if (state.pan_LoadReplay->hidden) {
    UpdateReplayTable();
    state.pan_LoadReplay->Show();
  } else {
    state.pan_LoadReplay->Hide();
  }
}

int TScreen_MainMenu::ReadSaveDay(TLineStream& save) {
  String line = save.ReadLine();
  if (!line.empty() && line.find(u"#VERSION:") != String::npos) line = save.ReadLine();
  if (line.empty()) return -1;
  return TextToInt(PopField(line, u"\t"));
}

void TScreen_MainMenu::UpdateLoadTable() {
  state.tbl_LoadGame->ClearItems();
  const String folder = SaveFolder();
  for (const String& file : ListDir(folder)) {
    String name;
    if (!StripExtension(file, u".sav", name)) continue;
    // Only regular files are saves: a FIFO or a device named like one is passed over.
    if (GetFileType(folder + file) != 1) continue;
    // Only what the list shows is read: the head of the entry, never the whole world.
    StreamPtr entry = OpenZipEntryHead(folder + file, kSaveEntryName, savekeys.savepassword, kSaveHeadBytes);
    if (entry) {
      TMyStream save(entry);
      const int day = ReadSaveDay(save);
      String date;
      if (day >= 0) date = TMyDate::Create(day, 1, 1)->GetString(u"YYY-WWW");
      save.Close();
      state.tbl_LoadGame->AddItem({name, date}, u"", u"");
      continue;
    }
    const String backup = folder + name + u".bak";
    const bool hasbackup = GetFileType(backup) == 1;
    // Only a backup that reads can restore: copying a broken one over the save would bring the
    // same question back every time the list opens.
    if (hasbackup && OpenZipEntry(backup, kSaveEntryName, savekeys.savepassword, kMaxSaveEntryBytes)) {
      TScreenMessage::ClearAll(1);
      if (TScreen::DoMessage(WithFileName("CMESSAGE_FILECORRUPTRESTORE", file), 1, 0) == 1) {
        DeleteFile(folder + file);
        CopyFile(backup, folder + file);
      }
    } else if (TScreen::DoMessage(WithFileName(hasbackup ? "CMESSAGE_FILECORRUPTBADBACKUP" : "CMESSAGE_FILECORRUPTDELETE",
                                               file),
                                  1, 0) == 1) {
      DeleteFile(folder + file);
    }
  }
  if (state.tbl_LoadGame->CountItems() > 0) state.tbl_LoadGame->SelectItemByRow(1);
}

void TScreen_MainMenu::ButtonLoadSaveFile() {
  TScreenMessage::ClearAll(1);
  const String name = state.tbl_LoadGame->GetSelectedText(0);
  if (NothingChosen(state.tbl_LoadGame, name, u"CMESSAGE_NOSAVES")) return;
  TProfile::LoadSavedGame(name + u".sav");
}

void TScreen_MainMenu::ButtonDeleteSaveFile() {
  const String name = state.tbl_LoadGame->GetSelectedText(0);
  if (NothingChosen(state.tbl_LoadGame, name, u"CMESSAGE_NOSAVES")) return;
  TScreenMessage::ClearAll(1);
  // The list only holds names of files that were in the folder; the check keeps a name that
  // reached it some other way from reaching outside.
  if (IsFitSaveName(name) &&
      TScreen::DoMessage(WithFileName("CMESSAGE_FILECONFIRMDELETE", name), 1, 1) == 1) {
    DeleteFile(SaveFolder() + name + u".sav");
    DeleteFile(SaveFolder() + name + u".bak");
  }
  UpdateLoadTable();
}

void TScreen_MainMenu::UpdateReplayTable() {
  WriteLog(u"UpdateReplayTable");
  state.tbl_LoadReplay->ClearItems();
  for (const String& file : ListDir(ReplayFolder())) {
    String name;
    if (StripExtension(file, u".rep", name) && GetFileType(ReplayFolder() + file) == 1)
      state.tbl_LoadReplay->AddItem({name}, u"", u"");
  }
  if (state.tbl_LoadReplay->CountItems() > 0) state.tbl_LoadReplay->SelectItemByRow(1);
}

void TScreen_MainMenu::ButtonLoadReplayFile() {
  const String name = state.tbl_LoadReplay->GetSelectedText(0);
  if (NothingChosen(state.tbl_LoadReplay, name, u"CMESSAGE_NOREPLAYS")) return;
  // The replay's grounds and crowds come from the master world data.
  if (!achievementglobals.catalogue) TProfile::SetUp();
  std::shared_ptr<TReplay> replay = TReplay::LoadReplayFile(name + u".rep");
  if (!replay) {
    TScreenMessage::ClearAll(1);
    TScreen::DoMessage(WithFileName("CMESSAGE_COULDNOTLOADFILE", name), 0, 1);
    return;
  }
  // Everything queued goes, the credits line too: the replay has the screen to itself.
  TScreenMessage::ClearAll(1);
  TEngine::SetUpReplay(replay, SetUpScreen);
}

void TScreen_MainMenu::ButtonDeleteReplayFile() {
  const String name = state.tbl_LoadReplay->GetSelectedText(0);
  if (NothingChosen(state.tbl_LoadReplay, name, u"CMESSAGE_NOREPLAYS")) return;
  TScreenMessage::ClearAll(1);
  if (IsFitSaveName(name) &&
      TScreen::DoMessage(WithFileName("CMESSAGE_FILECONFIRMDELETE", name), 1, 1) == 1)
    DeleteFile(ReplayFolder() + name + u".rep");
  UpdateReplayTable();
}

void TScreen_MainMenu::ButtonQuit() { EndProgram(0); }

void TScreen_MainMenu::ButtonHome() { OpenLink(kHomeUrl); }
void TScreen_MainMenu::ButtonFacebook() { OpenLink(kFacebookUrl); }
void TScreen_MainMenu::ButtonTwitter() { OpenLink(kTwitterUrl); }
void TScreen_MainMenu::ButtonMobile() { OpenLink(kMobileUrl); }

void TScreen_MainMenu::Reset() { state = TState(); }

}  // namespace kv
