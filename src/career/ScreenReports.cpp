/*
 * Shows the physio's and the manager's reports one after the other and then returns the player to
 * the game menu. Both screens are built from the same frame and picture helpers, each with its own
 * TReportPage. The physio's screen comes first: it passes straight on when its report is empty,
 * and its Play button leads to the manager's screen while a manager's report is waiting. The texts
 * are taken from the profile as a screen is shown, so SetUpScreen is not a harmless redraw.
 * CreateScreen must have run for both before either is shown.
 */
#include "career/ScreenReports.h"

#include <algorithm>

#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "core/Log.h"
#include "core/Text.h"
#include "platform/Graphics.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"
#include "ui/HelpBox.h"
#include "ui/Label.h"
#include "ui/Locale.h"
#include "ui/Media.h"
#include "world/Team.h"

namespace kv {

TScreen_ReportPhysio::TState TScreen_ReportPhysio::state;

TScreen_ReportBoss::TState TScreen_ReportBoss::state;

namespace {

// The report screens' frame: the game menu's title panel, a bar with the tick button, and the
// report panel on the right of the picture.
void Frame(const ScreenPtr& s, GadgetCallback play, TReportPage& page) {
  // This is the game menu's own panel object, not a copy, so the game menu has to be built first
  // for the title to appear here.
  if (TScreen_GameMenu::state.pan_title) s->AddGadget(TScreen_GameMenu::state.pan_title);
  auto nav = TPanel::CreatePanel({.name = u"pan_Nav", .y = virtualheight - 60, .w = virtualwidth, .h = 60, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 1.0f, .style = 1});
  auto play_button = TButton::CreateButton({.name = u"btn_play", .x = virtualwidth - 130, .y = virtualheight - 50,
                                            .w = 120, .h = 40, .alive = 1, .fontsize = 2, .colour = u"FFFFFF",
                                            .textcolour = u"FFFFFF", .icon = sharedmedia.imgTick, .hit = std::move(play),
                                            .alpha = 1.0f, .style = 1, .tooltip = GetLocalisedText(u"tt_PlayButton")});
  nav->AddChild(play_button);
  s->AddGadget(nav);
  page.btn_play = play_button;
  // Title and body end at 60 + 40 + 440 = 540, level with the picture, which DrawPicture puts at y
  // 60 with a height of 480.
  page.pan_Report = TPanel::CreatePanel({.name = u"pan_Report", .x = 400, .y = 60, .w = 400, .h = 40, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.9f, .style = 1, .bodyheight = 440});
  s->AddGadget(page.pan_Report);
}

// A report screen shown: its Play button focused with the tick on it, and its picture.
void ShowPage(const char16_t* screen, TReportPage& page, const char16_t* picture) {
  // Focus goes to the gadget by its name, so this must match the name given to the button in
  // Frame.
  TScreen::SetActive(screen, u"btn_play");
  // Needed on each showing: the physio's screen may have swapped the icon for the manager's on an
  // earlier visit.
  if (page.btn_play) page.btn_play->SetIcon(sharedmedia.imgTick);
  page.imgPicture = LoadMyImageWhenDrawn(picture, -1);
}

// Makes an empty black-on-white label with split set for long text; the words are filled in by
// SetUpScreen.
LabelPtr Text(const char16_t* name, int x, int y, int w, int h, int size) {
  return TLabel::CreateLabel({.name = name, .x = x, .y = y, .w = w, .h = h, .fontsize = size, .colour = u"FFFFFF",
                              .textcolour = u"000000", .split = 1, .forcetxtalpha = 1});
}

// Runs on each draw, so a page without a picture yet is simply skipped. The picture fills x 0 to
// 400, where the report panel begins.
void DrawPicture(const Image& picture) {
  if (!picture) return;
  SetDrawStyle(u"FFFFFF", 1, 1, 0, 3);
  DrawImageRect(picture, 0, 60, 400, 480);
}

}  // namespace

// ---- The physio -------------------------------------------------------------------------------

void TScreen_ReportPhysio::CreateScreen() {
  ScreenPtr s = TScreen::CreateScreen(u"reportphysio", nullptr, Draw, nullptr);
  Frame(s, ButtonPlay, state.page);
  state.lbl_Report = Text(u"lbl_Report", 410, 110, 380, 420, 2);
  s->AddGadget(state.lbl_Report);
}

void TScreen_ReportPhysio::SetUpScreen() {
  ShowPage(u"reportphysio", state.page, u"GameMedia/Images/Backgrounds/report_physio.png");
  TProfile& p = *currentprofile;
  // The physio's page is already active at this point. The manager's SetUpScreen makes its own
  // page active instead, and the return keeps the lines below from filling a page that is no
  // longer shown.
  if (p.physioreport.empty()) {
    TScreen_ReportBoss::SetUpScreen();
    return;
  }
  if (state.page.pan_Report) state.page.pan_Report->SetText(GetLocalisedText(u"Physio Report"), String(), -1, -1);
  if (state.lbl_Report) state.lbl_Report->SetText(p.TakePhysioReport(), String(), -1, -1);
  // The manager's report comes next: the button says so.
  if (!p.bossreport.empty() && state.page.btn_play) state.page.btn_play->SetIcon(LoadMyImageWhenDrawn(sharedmedia.iconpath + u"PlayBoss.png", -1));
}

// The manager's report is tested again at the press, by the same condition that put his icon on
// the button.
void TScreen_ReportPhysio::ButtonPlay() {
  if (!currentprofile->bossreport.empty()) {
    TScreen_ReportBoss::SetUpScreen();
    return;
  }
  // The menu comes first, so that a screen opened by the next Play step ends up in front of it and
  // is not replaced by it.
  TScreen_GameMenu::SetUpScreen();
  currentprofile->NextPlayButton();
}

void TScreen_ReportPhysio::Draw() { DrawPicture(state.page.imgPicture); }

// ---- The manager ------------------------------------------------------------------------------

void TScreen_ReportBoss::CreateScreen() {
  ScreenPtr s = TScreen::CreateScreen(u"reportboss", nullptr, Draw, nullptr);
  Frame(s, ButtonPlay, state.page);
  // The text ends at y 410 and the figures start at 420. They stand in two columns of 185, at 410
  // and 605 with a gap of 10 between them, and fame takes the full 380 below.
  state.lbl_ReportBoss = Text(u"lbl_ReportBoss", 410, 110, 380, 300, 2);
  state.lbl_ReportCoachBoss = Text(u"lbl_ReportCoachBoss", 410, 420, 185, 30, 2);
  state.lbl_ReportCoachTeam = Text(u"lbl_ReportCoachTeam", 605, 420, 185, 30, 2);
  state.lbl_ReportCoachFans = Text(u"lbl_ReportCoachFans", 410, 460, 185, 30, 2);
  state.lbl_ReportCoachSponsors = Text(u"lbl_ReportCoachSponsors", 605, 460, 185, 30, 2);
  state.lbl_ReportCoachFame = Text(u"lbl_ReportCoachFame", 410, 500, 380, 30, 2);
  for (const LabelPtr& l : {state.lbl_ReportBoss, state.lbl_ReportCoachBoss, state.lbl_ReportCoachTeam, state.lbl_ReportCoachFans,
                            state.lbl_ReportCoachSponsors, state.lbl_ReportCoachFame})
    s->AddGadget(l);
}

void TScreen_ReportBoss::SetUpScreen() {
  ShowPage(u"reportboss", state.page, u"GameMedia/Images/Backgrounds/report_boss.png");
  TProfile& p = *currentprofile;
  // Taking the report spends it, so it is taken once and everything below reads the copy in r.
  // Asking the profile a second time would not give the same report.
  const TProfile::TBossReport r = p.TakeBossReport();
  // With an empty text the heading and the label keep what they showed before.
  if (!r.text.empty() && state.page.pan_Report) state.page.pan_Report->SetText(GetLocalisedText(u"Match Report"), String(), -1, -1);
  if (!r.text.empty() && state.lbl_ReportBoss) state.lbl_ReportBoss->SetText(r.text, String(), -1, -1);
  // A negative number brings its own minus sign, so only zero and above get a plus: for a caption
  // "Boss", 5 gives "BOSS +5%", 0 gives "BOSS +0%" and -3 gives "BOSS -3%".
  const auto show = [](const LabelPtr& label, const char16_t* word, int change) {
    if (!label) return;
    label->SetText(ToUpper(GetLocalisedText(word)) + (change >= 0 ? u" +" : u" ") + IntToString(change) + u"%",
                   String(), -1, -1);
  };
  // Three cases: figures are shown and filled in; a text without figures hides them; with neither,
  // the labels stay as they are.
  if (r.figures) {
    // An earlier visit with a note alone may have hidden these labels, so new words are not enough
    // to bring them back.
    for (const LabelPtr& l : {state.lbl_ReportCoachBoss, state.lbl_ReportCoachTeam, state.lbl_ReportCoachFans, state.lbl_ReportCoachSponsors,
                              state.lbl_ReportCoachFame})
      if (l) l->Show();
    show(state.lbl_ReportCoachBoss, u"Boss", r.boss);
    show(state.lbl_ReportCoachTeam, u"Team", r.team);
    show(state.lbl_ReportCoachFans, u"Fans", r.fans);
    show(state.lbl_ReportCoachSponsors, u"Sponsors", r.sponsors);
    show(state.lbl_ReportCoachFame, u"Fame", r.fame);
  } else if (!r.text.empty()) {
    // The coach's note alone: no figures of the last report beside it as if they were this
    // match's.
    for (const LabelPtr& l : {state.lbl_ReportCoachBoss, state.lbl_ReportCoachTeam, state.lbl_ReportCoachFans, state.lbl_ReportCoachSponsors,
                              state.lbl_ReportCoachFame})
      if (l) l->Hide();
  }
  // The tutorial opens while entry 22 of helppages is 0, and the entry is then marked as seen.
  if (p.helppages[22] == 0) {
    TScreen::Tutorial();
    p.MarkTutorialSeen(22);
  }
  // The help explains the relationship figures after the screen's own page.
  if (screensystem.currentscreen && screensystem.currentscreen->name == u"reportboss") {
    // A reference, so that the changes reach the screen's own list. Everything after the first
    // page is dropped before the new one is added; otherwise each visit would leave one more copy
    // behind.
    ObjectList<THelpBox>& pages = screensystem.currentscreen->HelpPages();
    while (pages.Count() > 1) pages.RemoveLast();
    // No gadget is pointed at. The box of 480 by 260 is centred by taking half of each, 240 and
    // 130, from the middle of the screen.
    pages.AddLast(THelpBox::Create(nullptr, virtualwidth / 2 - 240, virtualheight / 2 - 130, 480, 260,
                                   GetLocalisedText(u"CHELP_REPORTRELATIONSHIPS"), 0, 3));
  }
}

// The last report in the chain, so nothing is left to test. The menu again goes before the next
// Play step, for the same reason as on the physio's screen.
void TScreen_ReportBoss::ButtonPlay() {
  TScreen_GameMenu::SetUpScreen();
  currentprofile->NextPlayButton();
}

void TScreen_ReportBoss::Draw() { DrawPicture(state.page.imgPicture); }

// Each screen clears just its own state; a full reset of the reports calls both.
void TScreen_ReportPhysio::Reset() { state = TState(); }

void TScreen_ReportBoss::Reset() { state = TState(); }

}  // namespace kv
