/*
 * Builds and runs the options screen, where a press writes straight into the global options and
 * the tick or the back button decides whether that lasts. Most settings are rows in one table:
 * CreateScreen copies it into builtrows and lays out its buttons, a press goes through the row's
 * handler to Press, and RefreshButtons recolours the choices. Language, resolution, window mode
 * and save name have handlers of their own. SetUpScreen notes the screen to return to and the
 * display and currency values at opening, which ButtonTick later compares to see what has to be
 * rebuilt. CreateScreen has to run first, because the row handlers find nothing in an empty
 * builtrows.
 */
#include "app/ScreenOptions.h"

#include <functional>
#include <vector>

#include "core/Log.h"
#include "core/Text.h"
#include "platform/Input.h"
#include "match/Engine.h"
#include "ui/ScreenMessage.h"
#include "ui/Colour.h"
#include "app/Game.h"
#include "ui/Locale.h"
#include "ui/Media.h"
#include "ui/Music.h"
#include "career/Profile.h"
#include "ui/Options.h"
#include "ui/Panel.h"
#include "ui/SaveFiles.h"
#include "ui/Screen.h"
#include "app/ScreenLanguage.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenLeagues.h"
#include "career/ScreenMatchPrep.h"
#include "career/ScreenShop.h"
#include "career/ScreenBootShop.h"
#include "career/ScreenWorldMap.h"
#include "minigames/ScreenCasino.h"
#include "world/Team.h"
#include "app/ScreenControls.h"

namespace kv {

// The fill of the choice in force. RefreshButtons paints the other choices of a row white, so the
// colour alone tells which one is set.
const char16_t* const selectedcolour = u"00FF00";

namespace {
// The resolution list's items: dark enough for their white text.
const char16_t* const kComboItemColour = u"666666";
// The rows' font: every label and choice of every shipped language at its full size in the
// 110-pixel labels and 80-pixel choices.
constexpr int kRowFont = 1;
}  // namespace

TScreen_Options::TState TScreen_Options::state;

namespace {

// One button of a row. RefreshButtons compares value with what the row's get returns, and Press
// hands the same value to set.
struct Choice {
  const char16_t* name;
  String text;
  int value;
};

// One option's row of choice buttons: what the row shows and how a press sets the option.
struct ChoiceRow {
  // Doubles as the gadget name of the row's caption and as the key by which FindRow finds the row,
  // so it must differ from row to row.
  const char16_t* label;
  const char* labelkey;
  std::vector<Choice> choices;
  std::function<int()> get;  // the option's current value as the buttons compare it
  std::function<void(int)> set;
  // Shared by all buttons of the row. The handler passes on only the row's label, and Press finds
  // out which button it was from the active gadget's name.
  GadgetCallback hit;
};

// For the narrow text keys of the rows and captions; the message texts below call GetLocalisedText
// with wide keys directly.
String L(const char* key) { return GetLocalisedText(std::string_view(key)); }

// Volumes are kept as floats; a value no button has (70 set by hand) matches none.
int VolumeValue(float v) { return v == 0 ? 0 : v == 50 ? 50 : v == 100 ? 100 : -1; }

// Builds the table anew on each call, so the texts come from the language in force at that moment.
// The reference leads to one static vector that the next call clears and refills, so a caller that
// needs the rows for longer has to copy them, as CreateScreen does.
const std::vector<ChoiceRow>& Rows() {
  static std::vector<ChoiceRow> rows;
  rows.clear();
  using O = TScreen_Options;
  // The same levels 1 to 3 that the difficulty screen of a new career stores.
  rows.push_back({u"options_difficulty", "Difficulty",
                  {{u"options_difficultyeasy", L("difficulty_Easy"), 1},
                   {u"options_difficultynormal", L("difficulty_Normal"), 2},
                   {u"options_difficultyhard", L("difficulty_Hard"), 3}},
                  [] { return options.difficulty; }, [](int v) { options.difficulty = v; }, O::ButtonDifficulty});
  rows.push_back({u"options_music", "Music",
                  {{u"options_musicoff", L("volume_Off"), 0},
                   {u"options_musiclow", L("volume_Low"), 50},
                   {u"options_musichigh", L("volume_High"), 100}},
                  [] { return VolumeValue(options.music); },
                  [](int v) {
                    options.music = static_cast<float>(v);
                    // Run on the press itself, so that the new volume does not wait for the tick.
                    RefreshMusic();
                  },
                  O::ButtonMusic});
  rows.push_back({u"options_sfx", "Sound FX",
                  {{u"options_sfxoff", L("volume_Off"), 0},
                   {u"options_sfxlow", L("volume_Low"), 50},
                   {u"options_sfxhigh", L("volume_High"), 100}},
                  [] { return VolumeValue(options.soundfx); },
                  [](int v) {
                    options.soundfx = static_cast<float>(v);
                    // The effects volume goes through the same refresh as the music volume.
                    RefreshMusic();
                  },
                  O::ButtonSFX});
  rows.push_back({u"options_tooltips", "tt_ButtonTips",
                  {{u"options_tooltipson", L("On"), 1}, {u"options_tooltipsoff", L("Off"), 0}},
                  [] { return options.tooltips; }, [](int v) { options.tooltips = v; }, O::ButtonToolTips});
  rows.push_back({u"options_dist", "Distance",
                  {{u"options_distyards", L("Yards"), 0}, {u"options_distmetres", L("Metres"), 1}},
                  [] { return options.distance; }, [](int v) { options.distance = v; }, O::ButtonDistance});
  // The currency symbols read the same in every language.
  rows.push_back({u"options_currency", "Currency",
                  {{u"options_currencyUSD", u"$ USD", 1},
                   {u"options_currencyGBP", u"\u00a3 GBP", 2},
                   {u"options_currencyEUR", u"\u20ac EUR", 3}},
                  [] { return options.currency; }, [](int v) { options.currency = v; }, O::ButtonCurrency});
  // Looked up once for the three lengths; the number and a space go in front, so the button for 5
  // reads "5 " and then the localised word.
  const String minutes = L("tla_Minutes");
  rows.push_back({u"options_matchlength", "Match Length",
                  {{u"options_matchlength3", u"3 " + minutes, 3},
                   {u"options_matchlength5", u"5 " + minutes, 5},
                   {u"options_matchlength7", u"7 " + minutes, 7}},
                  [] { return options.matchlength; }, [](int v) { options.matchlength = v; }, O::ButtonMatchLength});
  // The stored number falls as the game gets faster: 36 for slow, 30 for normal, 24 for fast.
  rows.push_back({u"options_matchspeed", "Game Speed",
                  {{u"options_matchspeed1", L("gamespeed_Slow"), 36},
                   {u"options_matchspeed2", L("gamespeed_Normal"), 30},
                   {u"options_matchspeed3", L("gamespeed_Fast"), 24}},
                  [] { return options.matchspeed; }, [](int v) { options.matchspeed = v; }, O::ButtonMatchSpeed});
  rows.push_back({u"options_radar", "Radar",
                  {{u"options_radaroff", L("Off"), 0},
                   {u"options_radarsmall", L("Small"), 1},
                   {u"options_radarlarge", L("Large"), 2}},
                  [] { return options.radar; }, [](int v) { options.radar = v; }, O::ButtonRadar});
  // The zoom button stands for 2 and 3 alike: a second press switches near and far.
  rows.push_back({u"options_cam", "Player Cam",
                  {{u"options_camball", L("Ball"), 0},
                   {u"options_camplayer", L("Player"), 1},
                   {u"options_camzoom", L("Zoom"), 2}},
                  [] { return options.playercam == 3 ? 2 : options.playercam; },
                  [](int v) { options.playercam = v == 2 ? (options.playercam == 2 ? 3 : 2) : v; }, O::ButtonCam});
  rows.push_back({u"options_matchfx", "Match FX",
                  {{u"options_matchfxon", L("On"), 1}, {u"options_matchfxoff", L("Off"), 0}},
                  [] { return options.matchfx; }, [](int v) { options.matchfx = v; }, O::ButtonMatchFx});
  // The option says whether the shouts are off, so the values are the reverse of the other on/off
  // rows: On stores 0 and Off stores 1.
  rows.push_back({u"options_bossfx", "settings_BossShouts",
                  {{u"options_bosson", L("On"), 0}, {u"options_bossoff", L("Off"), 1}},
                  [] { return options.bossoff; }, [](int v) { options.bossoff = v; }, O::ButtonBossFx});
  rows.push_back({u"options_highlightball", "Highlight Ball",
                  {{u"options_highlightballon", L("On"), 1}, {u"options_highlightballoff", L("Off"), 0}},
                  [] { return options.highlightball; }, [](int v) { options.highlightball = v; }, O::ButtonHighlightBall});
  rows.push_back({u"options_showenergy", "Show Energy",
                  {{u"options_showenergyon", L("On"), 1}, {u"options_showenergyoff", L("Off"), 0}},
                  [] { return options.showenergy; }, [](int v) { options.showenergy = v; }, O::ButtonShowEnergy});
  // Either button of the kick lock toggles it.
  rows.push_back({u"options_fixkick", "Lock Kicking Direction",
                  {{u"options_fixkickon", L("On"), 1}, {u"options_fixkickoff", L("Off"), 0}},
                  [] { return options.fixkick; }, [](int) { options.fixkick = options.fixkick == 0 ? 1 : 0; }, O::ButtonFixKick});
  // Three states around zero: 1 for always, 0 for sometimes and -1 for never. The corner row below
  // uses the same numbers, so code that reads either option must not treat it as a plain yes or
  // no.
  rows.push_back({u"options_reqfreekicks", "request_Freekicks",
                  {{u"options_reqfreekicksalways", L("request_Always"), 1},
                   {u"options_reqfreekickssometimes", L("request_Sometimes"), 0},
                   {u"options_reqfreekicksnever", L("request_Never"), -1}},
                  [] { return options.requestfreekicks; }, [](int v) { options.requestfreekicks = v; }, O::ButtonFreekicks});
  rows.push_back({u"options_reqcorners", "request_Corners",
                  {{u"options_reqcornersalways", L("request_Always"), 1},
                   {u"options_reqcornerssometimes", L("request_Sometimes"), 0},
                   {u"options_reqcornersnever", L("request_Never"), -1}},
                  [] { return options.requestcorners; }, [](int v) { options.requestcorners = v; }, O::ButtonCorners});
  return rows;
}

// The rows as built; kept for the callbacks and the refresh.
std::vector<ChoiceRow> builtrows;

// Compares the text, not the pointers, since equal literals need not share an address. The result
// points into builtrows and is good only until CreateScreen fills that vector again or Reset
// clears it. An unknown label, or a table not built yet, gives null.
const ChoiceRow* FindRow(const char16_t* label) {
  for (const ChoiceRow& r : builtrows)
    if (String(r.label) == label) return &r;
  return nullptr;
}

// A press in a row: the option takes the pressed button's value.
void Press(const char16_t* label) {
  const ChoiceRow* row = FindRow(label);
  if (!row) return;
  // The handler gets no argument, so the active gadget's name is the one clue to the button
  // pressed. A name that belongs to no choice of this row changes no option.
  const String pressed = TGadget::GetActiveGadgetName();
  for (const Choice& c : row->choices) {
    if (pressed == c.name) {
      row->set(c.value);
      break;
    }
  }
  // The whole screen is repainted, not just this row, which also brings the zoom button's wording
  // up to date after a camera press.
  TScreen_Options::RefreshButtons();
}

ButtonPtr Label(const ChoiceRow& row, int x, int y) {
  return TButton::CreateButton({.name = row.label, .text = L(row.labelkey), .x = x, .y = y, .w = 110, .h = 28,
                                .fontsize = kRowFont, .colour = u"888888", .textcolour = u"FFFFFF", .alpha = 1,
                                .style = 1});
}

// Puts a caption and its buttons on one line. The buttons start 120 to the right of x, which
// leaves a gap of 10 after the 110 wide caption, and fill 240 in either form: three of 80 or two
// of 120. With x = 20, three buttons stand at 140, 220 and 300 and end at 380. A row must have two
// or three choices, because any other count is laid out as two and styles2 has only two entries.
void AddChoices(const PanelPtr& panel, const ChoiceRow& row, int x, int y) {
  panel->AddChild(Label(row, x, y));
  const bool three = row.choices.size() == 3;
  // The first button gets style 4, the last 5 and a middle one 0; the window and full screen pair
  // in CreateScreen follows the same pattern.
  const int styles3[3] = {4, 0, 5};
  const int styles2[2] = {4, 5};
  for (size_t i = 0; i < row.choices.size(); ++i) {
    const Choice& c = row.choices[i];
    const int bx = three ? x + 120 + 80 * static_cast<int>(i) : x + 120 + 120 * static_cast<int>(i);
    panel->AddChild(TButton::CreateButton({.name = c.name, .text = c.text, .x = bx, .y = y, .w = three ? 80 : 120,
                                           .h = 28, .alive = 1, .fontsize = kRowFont, .colour = u"FFFFFF",
                                           .textcolour = u"FFFFFF", .hit = row.hit, .alpha = 1,
                                           .style = three ? styles3[i] : styles2[i]}));
  }
}

// Tells where the options were opened from, not which screen is current, so it is right only once
// SetUpScreen has stored returnscreen.
bool FromMainMenu() { return TScreen_Options::state.returnscreen == u"mainmenu"; }

// Both the resolution list and the window buttons lead here, and the flag is common to them:
// whichever is changed first shows the message, and later changes stay quiet until Reset clears
// the state.
void ShowResolutionMessage() {
  if (TScreen_Options::state.resolutionmessageshown) return;
  TScreen_Options::state.resolutionmessageshown = 1;
  TScreen::DoMessage(GetLocalisedText(u"CMESSAGE_CHANGERESOLUTION"), 0, 1);
}

}  // namespace

// The common frame of a screen: a title bar across the top 60 units and a bar from 540 to 600 with
// the two buttons. The buttons are children of the lower bar but are placed in screen coordinates,
// hence y 550 and not 10. Their gadget names are fixed, and SetUpScreen passes "tick" when it
// activates the options screen.
void AddTitleAndBackTick(const ScreenPtr& scr, const String& title, const String& titlecolour, GadgetCallback back,
                         GadgetCallback tick) {
  scr->AddGadget(TButton::CreateButton({.name = u"pan_title", .text = title, .w = 800, .h = 60, .fontsize = 3,
                                        .colour = titlecolour, .textcolour = u"FFFFFF", .alpha = 1}));
  PanelPtr nav = TPanel::CreatePanel({.name = u"navpanel", .y = 540, .w = 800, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1});
  scr->AddGadget(nav);
  nav->AddChild(TButton::CreateButton({.name = u"back", .x = 10, .y = 550, .w = 120, .h = 40, .alive = 1, .fontsize = 2,
                                       .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgCross,
                                       .hit = std::move(back), .alpha = 1, .style = 1}));
  nav->AddChild(TButton::CreateButton({.name = u"tick", .x = 670, .y = 550, .w = 120, .h = 40, .alive = 1,
                                       .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgTick,
                                       .hit = std::move(tick), .alpha = 1, .style = 1}));
}

void TScreen_Options::CreateScreen() {
  ScreenPtr scr = TScreen::CreateScreen(u"options", nullptr, nullptr, Update);
  AddTitleAndBackTick(scr, L("Options"), u"FFFFFF", ButtonBack, ButtonTick);
  PanelPtr left = TPanel::CreatePanel({.name = u"pan_options", .text = L("Game Options"), .x = 10, .y = 70,
      .w = 385, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f,
      .style = 1, .bodyheight = 430});
  PanelPtr right = TPanel::CreatePanel({.name = u"pan_matchoptions", .text = L("Match Options"), .x = 405,
      .y = 70, .w = 385, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f,
      .style = 1, .bodyheight = 430});
  scr->AddGadget(left);
  scr->AddGadget(right);

  // Must come before any row is laid out, as both the row lookup below and the later presses read
  // builtrows. The copy keeps the rows independent of the static vector in Rows.
  builtrows = Rows();
  // Dereferences without a check, so each label listed in the two loops below has to exist in
  // Rows, spelled the same.
  auto row = [](const char16_t* label) -> const ChoiceRow& { return *FindRow(label); };
  auto plainlabel = [](const char16_t* name, const char* key, int x, int y) {
    return TButton::CreateButton({.name = name, .text = L(key), .x = x, .y = y, .w = 110, .h = 28, .fontsize = kRowFont,
                                  .colour = u"888888", .textcolour = u"FFFFFF", .alpha = 1, .style = 1});
  };

  // Left: language, screen, difficulty, music, effects, tooltips, distance, currency, save name.
  int lx = 20, y = 110;
  left->AddChild(plainlabel(u"options_lang", "settings_Language", lx, y));
  // Kept in state because RefreshButtons later gives it the flag of the current language and dims
  // it during a career.
  state.options_langim = TButton::CreateButton({.name = u"options_langim", .text = L("settings_ChangeLanguage"),
                                          .x = lx + 120, .y = y, .w = 240, .h = 28, .alive = 1, .fontsize = kRowFont,
                                          .colour = u"FFFFFF", .textcolour = u"FFFFFF", .hit = ButtonLanguage,
                                          .alpha = 1, .style = 1});
  left->AddChild(state.options_langim);
  y += 38;
  // The resolution has the whole row, so that a mode such as "1024 x 768" reads beside the
  // arrow; window and full screen have a row of their own below it.
  left->AddChild(plainlabel(u"options_res", "settings_Screen", lx, y));
  state.cmb_resolution = TCombo::CreateCombo({.name = u"cmb_resolution", .caption = L("settings_tlaResolution"),
                                        .x = lx + 120, .y = y, .w = 240, .h = 28, .alive = 1, .fontsize = kRowFont,
                                        .colour = u"FFFFFF", .textcolour = u"FFFFFF", .alpha = 1, .ret = ComboRes,
                                        .style = 1});
  // The items follow the order of gfxmodes, and their id is 0 throughout, so position is the only
  // link between an item and its mode. ComboRes and RefreshButtons both depend on that order.
  for (const auto& m : options.gfxmodes)
    state.cmb_resolution->AddItem(IntToString(m->w) + u" x " + IntToString(m->h), kComboItemColour, u"FFFFFF", 0);
  left->AddChild(state.cmb_resolution);
  y += 38;
  left->AddChild(plainlabel(u"options_resmode", "settings_WindowMode", lx, y));
  // This pair is not in builtrows, so RefreshButtons colours it in a loop of its own, and both
  // buttons share ButtonWindow.
  left->AddChild(TButton::CreateButton({.name = u"options_reswindow", .text = L("settings_Window"), .x = lx + 120,
                                        .y = y, .w = 120, .h = 28, .alive = 1, .fontsize = kRowFont,
                                        .colour = u"FFFFFF", .textcolour = u"FFFFFF", .hit = ButtonWindow, .alpha = 1,
                                        .style = 4}));
  left->AddChild(TButton::CreateButton({.name = u"options_resfull", .text = L("settings_FullScreen"), .x = lx + 240,
                                        .y = y, .w = 120, .h = 28, .alive = 1, .fontsize = kRowFont,
                                        .colour = u"FFFFFF", .textcolour = u"FFFFFF", .hit = ButtonWindow, .alpha = 1,
                                        .style = 5}));
  for (const char16_t* r : {u"options_difficulty", u"options_music", u"options_sfx", u"options_tooltips",
                            u"options_dist", u"options_currency"}) {
    // The step comes before the row, since y still stands on the window mode line at 186. The six
    // rows land at 224 to 414 and the save name after them at 452.
    y += 38;
    AddChoices(left, row(r), lx, y);
  }
  y += 38;
  left->AddChild(plainlabel(u"options_savename", "Save Name", lx, y));
  // Holds the name without its ".sav"; RefreshSaveName fills it and ButtonTick reads it back.
  state.inp_SaveName = TInputBox::CreateInputBox({.name = u"inp_SaveName", .x = lx + 120, .y = y, .w = 240, .h = 28,
                                            .alive = 1, .fontsize = kRowFont, .colour = u"FFFFFF",
                                            .textcolour = u"000000", .limitchars = 16, .alpha = 1});
  left->AddChild(state.inp_SaveName);

  // Right: controls, then the match options.
  lx = 415;
  y = 110;
  right->AddChild(plainlabel(u"options_controls", "Controls", lx, y));
  right->AddChild(TButton::CreateButton({.name = u"options_editcontrols", .text = L("Edit Controls"), .x = lx + 120,
                                         .y = y, .w = 240, .h = 28, .alive = 1, .fontsize = kRowFont,
                                         .colour = u"FFFFFF", .textcolour = u"FFFFFF", .hit = ButtonEditControls,
                                         .alpha = 1, .style = 1}));
  for (const char16_t* r : {u"options_matchlength", u"options_matchspeed", u"options_radar", u"options_cam",
                            u"options_matchfx", u"options_bossfx", u"options_highlightball", u"options_showenergy",
                            u"options_fixkick", u"options_reqfreekicks", u"options_reqcorners"}) {
    // Tighter than the 38 of the left column because eleven rows follow the controls line. The
    // last one stands at 110 + 11 * 33 = 473 and ends at 501, inside the panel, which ends at 530;
    // steps of 38 would take it to 556, over the navigation bar.
    y += 33;
    AddChoices(right, row(r), lx, y);
  }
}

void TScreen_Options::SetUpScreen() {
  TScreenMessage::ClearAll(1);
  // Has to read the name before SetActive changes the current screen. Coming back from the
  // controls screen keeps the earlier value, otherwise back and tick would lead to the controls
  // instead of the screen the player came from.
  if (screensystem.currentscreen && ToLower(screensystem.currentscreen->name) != u"controls") state.returnscreen = screensystem.currentscreen->name;
  TScreen::SetActive(u"options", u"tick");
  // Only after SetActive, because the buttons are looked up by name on the current screen.
  RefreshButtons();
  // The values ButtonTick compares with, so that the display is reopened and the currency screens
  // are rebuilt only when something differs.
  state.openscreen = options.screen;
  state.openwindow = options.window;
  state.opencurrency = options.currency;
  RefreshSaveName();
}

void TScreen_Options::RefreshSaveName() {
  if (!state.inp_SaveName) return;
  // With no career to rename, the box is emptied, dimmed and made dead. ButtonTick checks alive
  // before it reads the box, so this also keeps the tick from saving a career.
  if (FromMainMenu() || currentprofile->clubid == 0) {
    state.inp_SaveName->txt.clear();
    state.inp_SaveName->SetAlph(0.5f);
    state.inp_SaveName->alive = 0;
  } else {
    String name = careerglobals.savefilename;
    // Cuts off the extension for editing: "career1.sav" is shown as "career1". The match is exact,
    // so a name without this ending, or one shorter than four characters, is shown as it is.
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, u".sav") == 0) name.resize(name.size() - 4);
    state.inp_SaveName->txt = name;
    state.inp_SaveName->SetAlph(1);
    state.inp_SaveName->alive = 1;
  }
}

// Brings the gadgets in line with options, and is called after opening and after presses. It reads
// the options and writes only to gadgets, so it can be repeated freely.
void TScreen_Options::RefreshButtons() {
  if (state.options_langim) {
    // The language's own texts name the nation whose flag stands for it. If the picture does not
    // load, the button keeps the icon it had.
    Image flag = LoadMyImage(u"GameMedia/Images/Nations/NationIm_" + GetLocalisedText(u"Tag_NationId") + u".png", -1);
    if (flag) {
      TNation::ButtonizeFlag(flag, 0);
      state.options_langim->SetIcon(ResizeImage(flag, 36, 24));
    }
    // Half faded during a career, when ButtonLanguage answers a press with a message and leaves
    // the language alone.
    state.options_langim->SetAlph(FromMainMenu() ? 1.0f : 0.5f);
  }
  if (!screensystem.currentscreen) return;
  for (const ChoiceRow& row : builtrows) {
    const int value = row.get();
    for (const Choice& c : row.choices) {
      GadgetPtr g = screensystem.currentscreen->GetGadgetByName(c.name);
      // A choice that is not on the current screen is passed over, so a call while another screen
      // is up does no harm to the loop.
      if (!g) continue;
      g->SetColour(value == c.value ? String(selectedcolour) : String(u"FFFFFF"), u"FFFFFF");
    }
  }
  // The row's get reports 2 for both zoom settings, so the colour cannot tell them apart; the
  // wording does, near for 2 and far for 3. With another camera chosen, the button keeps its last
  // wording.
  if (GadgetPtr zoom = screensystem.currentscreen->GetGadgetByName(u"options_camzoom")) {
    if (options.playercam == 2) zoom->txt = GetLocalisedText(u"zoom_Near");
    if (options.playercam == 3) zoom->txt = GetLocalisedText(u"zoom_Far");
  }
  // The combo's head shows the mode in use (or chosen and not yet applied).
  if (state.cmb_resolution && state.cmb_resolution->activated == 0 && options.screen >= 0 && options.screen < state.cmb_resolution->CountItems())
    state.cmb_resolution->SelectItem(options.screen + 1);
  for (const char16_t* name : {u"options_reswindow", u"options_resfull"}) {
    GadgetPtr g = screensystem.currentscreen->GetGadgetByName(name);
    if (!g) continue;
    // 1 stands for the window and 0 for full screen, the same numbers ButtonWindow stores.
    const int value = String(name) == u"options_reswindow" ? 1 : 0;
    g->SetColour(options.window == value ? String(selectedcolour) : String(u"FFFFFF"), u"FFFFFF");
  }
}

void TScreen_Options::ButtonLanguage() {
  if (!FromMainMenu()) {
    TScreen::DoMessage(GetLocalisedText(u"CMESSAGE_CHANGELANGUAGE"), 0, 1);
    return;
  }
  // Changed in memory before the language screen opens; nothing is written to disk here.
  options.language = u"0";
  TScreen_Language::SetUpScreen(1);
}

// Serves both buttons of the pair, and any active name other than the window button's counts as
// full screen. The choice is only noted and coloured here; the display itself changes in
// ResetScreen, after the tick.
void TScreen_Options::ButtonWindow() {
  options.window = TGadget::GetActiveGadgetName() == u"options_reswindow" ? 1 : 0;
  RefreshButtons();
  ShowResolutionMessage();
}

// The list counts its items from 1 and reports 0 for none, while options.screen counts modes from
// 0. Item 3 is therefore mode 2, and no selection becomes -1, which the range check turns away. As
// with the window mode, the new mode waits for the tick.
void TScreen_Options::ComboRes() {
  if (!state.cmb_resolution) return;
  // A list closed with nothing chosen, or with the mode it had, changes nothing.
  const int chosen = state.cmb_resolution->GetSelectedItem() - 1;
  if (chosen < 0 || chosen >= static_cast<int>(options.gfxmodes.size()) || chosen == options.screen) return;
  options.screen = chosen;
  ShowResolutionMessage();
}

// From here to ButtonCorners each handler only names its row. The label has to match the one in
// Rows, since Press silently returns for a label it cannot find.
void TScreen_Options::ButtonDifficulty() { Press(u"options_difficulty"); }
void TScreen_Options::ButtonMusic() { Press(u"options_music"); }
void TScreen_Options::ButtonSFX() { Press(u"options_sfx"); }
void TScreen_Options::ButtonToolTips() { Press(u"options_tooltips"); }
void TScreen_Options::ButtonDistance() { Press(u"options_dist"); }
void TScreen_Options::ButtonCurrency() { Press(u"options_currency"); }
void TScreen_Options::ButtonMatchLength() { Press(u"options_matchlength"); }
void TScreen_Options::ButtonMatchSpeed() { Press(u"options_matchspeed"); }
void TScreen_Options::ButtonRadar() { Press(u"options_radar"); }
void TScreen_Options::ButtonCam() { Press(u"options_cam"); }
void TScreen_Options::ButtonMatchFx() { Press(u"options_matchfx"); }
void TScreen_Options::ButtonBossFx() { Press(u"options_bossfx"); }
void TScreen_Options::ButtonHighlightBall() { Press(u"options_highlightball"); }
void TScreen_Options::ButtonShowEnergy() { Press(u"options_showenergy"); }
void TScreen_Options::ButtonFixKick() { Press(u"options_fixkick"); }
void TScreen_Options::ButtonFreekicks() { Press(u"options_reqfreekicks"); }
void TScreen_Options::ButtonCorners() { Press(u"options_reqcorners"); }

void TScreen_Options::ButtonEditControls() { TScreen_Controls::SetUpScreen(); }

void TScreen_Options::Update() {
  // Escape leaves as the back button does.
  if (KeyHit(VK_ESCAPE)) ButtonBack();
}

// Presses have already altered the global options, so loading the stored ones again is what undoes
// them. It comes before the return to the previous screen, so that screen is shown with the
// restored values.
void TScreen_Options::ButtonBack() {
  TOptions::LoadOptions();
  TScreen::SetActive(state.returnscreen, u"");
}

// Applies what cannot take effect at the press, then stores the options, and deals with the save
// name last, since that step can end the method early.
void TScreen_Options::ButtonTick() {
  if (options.screen != state.openscreen || options.window != state.openwindow) ResetScreen();
  if (options.currency != state.opencurrency) {
    // These screens are built again so that they are made under the new currency; the casino only
    // has its stakes updated.
    TScreen_Shop::CreateScreen();
    TScreen_BootShop::CreateScreen();
    TScreen_WorldMap::CreateScreen();
    TScreen_MatchPrep::CreateScreen();
    TScreen_Casino::UpdateStakeCurrency();
    // The game menu's two panels are refreshed only during a career and in this match state, the
    // same condition ResetScreen uses.
    if (!FromMainMenu() && matchglobals.matchstate == kStateTunnel) {
      TScreen_GameMenu::UpdateTitlePanel();
      TScreen_GameMenu::UpdateNavPanel();
    }
  }
  // Comes before the name check, so a refused or declined save name does not cost the player the
  // other settings.
  TOptions::SaveOptionsOrSay();
  if (state.inp_SaveName && state.inp_SaveName->alive == 1) {
    const String name = state.inp_SaveName->GetText();
    // An empty box or an unchanged name saves nothing. The extension is added for the comparison
    // because savefilename includes it: "career1" in the box equals "career1.sav".
    if (!name.empty() && name + u".sav" != careerglobals.savefilename) {
      // The one check every save name passes before it becomes a file name.
      if (!IsFitSaveName(name)) {
        RefuseSaveName(name);
        return;
      }
      // Another career saved under that name is replaced only after a Yes, as a new career
      // asks; a No leaves the name to be changed.
      if (!MayWriteSaveName(name)) return;
      // Gets the name as typed, without the extension.
      currentprofile->SaveGame(name);
    }
  }
  TScreen::SetActive(state.returnscreen, u"");
}

// Opens the display anew with the chosen mode and window setting, then activates the return
// screen. ButtonTick calls it before its other work and normally activates the same screen once
// more at its end.
void TScreen_Options::ResetScreen() {
  WriteLog(u"ResetScreen");
  // options.screen is the position in gfxmodes, as set by ComboRes, not a width or height.
  OpenGraphics(options.screen, options.window, 0);
  TScreen::SetActive(state.returnscreen, u"");
  if (!FromMainMenu() && matchglobals.matchstate == kStateTunnel) {
    TScreen_GameMenu::UpdateTitlePanel();
    TScreen_GameMenu::UpdateNavPanel();
  }
}

// Besides dropping the gadgets this clears the flag of the resolution message, so it can be shown
// again. With builtrows empty, the row handlers do nothing until CreateScreen has run.
void TScreen_Options::Reset() {
  state = TState();
  builtrows.clear();
}

}  // namespace kv
