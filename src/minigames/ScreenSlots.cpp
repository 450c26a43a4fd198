/*
 * Plays a three-reel slot machine from the pull to the payout. ButtonPlay takes the stake and
 * calls TSlotMachine::Spin, which starts the reels and hides the controls; the screen then calls
 * TSlotMachine::Update and Draw. Each reel slows, waits out its own time and snaps to a fruit, and
 * once all three rest the machine pays by their fruit indexes and brings the controls back. The
 * stake belongs to TScreen_Casino and the money to currentprofile, so both must be in place before
 * a pull. The reels need SetUp before they turn, as it measures the strip picture.
 */
#include "minigames/ScreenSlots.h"

#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "minigames/ScreenCasino.h"
#include "platform/Graphics.h"
#include "ui/Button.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/Panel.h"
#include "ui/ScreenMessage.h"

namespace kv {

TSlotStrip::TState TSlotStrip::state;
TSlotMachine::TState TSlotMachine::state;
TScreen_Slots::TState TScreen_Slots::state;

namespace {

const String kMedia = u"GameMedia/Images/Casino/Slots/";
// Indexed by TSlotStrip::fruit, the number of cells the strip has moved down from its start. The
// names serve the log; the prize compares the indexes.
constexpr const char16_t* kFruits[8] = {u"Orange", u"Plum",   u"Banana",    u"Apple",
                                        u"Grapes", u"Cherries", u"Pineapple", u"Strawberry"};
// The reel window in the layout area, and how far below a reel's positions its picture lies.
constexpr int kWindowTop = 215, kWindowW = 86, kWindowH = 214, kStripOffset = 20;
// A reel whose picture is missing still turns as if it had cells of this height, so that it
// stops in its time on a fruit instead of spinning for ever.
constexpr int kFallbackCell = 100;

GadgetPtr Find(const char16_t* name) {
  return TScreen_Slots::state.screen ? TScreen_Slots::state.screen->GetGadgetByName(name) : nullptr;
}
// A gadget that is not on the screen, or a screen not yet created, is passed over, so callers can
// name pan_stake even where no stake panel was added.
void Show(const char16_t* name, bool show) {
  if (GadgetPtr g = Find(name)) show ? g->Show() : g->Hide();
}

}  // namespace

// ---- A reel ---------------------------------------------------------------------------------

void TSlotStrip::SetUp(int x, int mode) {
  (void)mode;  // the machine has one kind of reel
  if (!state.sndStop) state.sndStop = LoadMySound(u"GameMedia/Sounds/Casino/SlotsStop.ogg", 0);
  if (!state.imgStrip) state.imgStrip = LoadMyImageWhenDrawn(kMedia + u"Strip.png", -1);
  fruitCount = 8;
  reelH = ImageHeight(state.imgStrip);
  // Update divides reelH by the fruit count to get a cell's height. Replacing any height below 16
  // pixels by 8 * 100 = 800 keeps that cell from being 0 and gives the reel places to stop.
  if (reelH < fruitCount * 2) reelH = fruitCount * kFallbackCell;
  xPos = x;
  yPos1 = 0;
  // The second copy starts exactly one picture height above the first, so that the window stays
  // filled while the strip moves down.
  yPos2 = float(-reelH);
  yVel = 0;
  reelstopped = 1;
}

// Takes the reel's number from 1 to 3. The waits are 1500, 2000 or 2500 ms plus up to 250, so
// their ranges do not overlap and the reels come to rest from left to right, although the later
// ones also start faster.
void TSlotStrip::Spin(int reel) {
  spintime = frameclock.currenttime;
  reelstopped = 0;
  switch (reel) {
    case 1:
      yVel = float(RandomReal(22, 24));
      spinlength = 1500 + RandomInt(1, 250);
      break;
    case 2:
      yVel = float(RandomReal(24, 26));
      spinlength = 2000 + RandomInt(1, 250);
      break;
    default:
      yVel = float(RandomReal(26, 28));
      spinlength = 2500 + RandomInt(1, 250);
      break;
  }
}

void TSlotStrip::Update() {
  if (yVel > 0) {
    yVel -= 0.1f;
    yPos1 += yVel;
    yPos2 += yVel;
  }
  // The elapsed time only permits a stop. The reel goes on turning until a cell's start has just
  // passed, which the loop below tests at each step.
  if (reelstopped == 0 && frameclock.currenttime > spintime + spinlength) {
    const int h = reelH / fruitCount;
    // Brings the first copy's position into 0 to reelH, as it is negative while that copy is above
    // the window. With reelH 800, a yPos1 of -370 gives 430.
    int p = int(yPos1);
    if (p < 0) p += reelH;
    else if (p > reelH) p -= reelH;
    // A position in the upper half of a cell snaps back to the cell's start: 430 with cells of 100
    // goes to 400, fruit 4, while 460 matches nothing and waits for a later step. The loop
    // includes i = 8 because p can equal reelH; the remainder then turns it into fruit 0.
    for (int i = 0; i <= fruitCount; ++i)
      if (i * h <= p && p <= i * h + h / 2) {
        yPos1 = float(i * h);
        yPos2 = yPos1 - float(reelH);
        fruit = i % fruitCount;
        PlaySound(state.sndStop, gamechannels.fxchannel);
        WriteLog(GetLocalisedText(kFruits[fruit]));
        reelstopped = 1;
        yVel = 0;
        break;
      }
  }
  // A copy that has moved more than one height down goes back on top of the other. With reelH 800,
  // positions 810 and 10 become -790 and 10, still 800 apart.
  if (yPos1 > float(reelH)) yPos1 = yPos2 - float(reelH);
  if (yPos2 > float(reelH)) yPos2 = yPos1 - float(reelH);
}

void TSlotStrip::Draw() {
  // The viewport cuts the tall strip down to this reel's window. It stays set afterwards, so
  // TSlotMachine::Draw widens it again before drawing the glass.
  SetViewport(int(float(xPos) + screensystem.offsetx), int(float(kWindowTop) + screensystem.offsety), kWindowW, kWindowH);
  if (state.imgStrip) {
    DrawImage(state.imgStrip, float(xPos), yPos1 + kStripOffset);
    DrawImage(state.imgStrip, float(xPos), yPos2 + kStripOffset);
  }
}

// ---- The machine ----------------------------------------------------------------------------

void TSlotMachine::SetUp() {
  // The glass picture stands for all three media here: while it is set, neither it nor the sounds
  // are loaded again.
  if (!state.imgGlass) {
    state.imgGlass = LoadMyImageWhenDrawn(kMedia + u"Glass.png", -1);
    state.sndArm = LoadMySound(u"GameMedia/Sounds/Casino/SlotsArm.ogg", 0);
    state.sndWin = LoadMySound(u"GameMedia/Sounds/Casino/SlotsWin.ogg", 0);
  }
  state.reels[0].SetUp(253, 0);
  state.reels[1].SetUp(359, 0);
  state.reels[2].SetUp(465, 0);
}

void TSlotMachine::Spin() {
  PlaySound(state.sndArm, gamechannels.fxchannel);
  for (int i = 0; i < 3; ++i) state.reels[size_t(i)].Spin(i + 1);
  state.spinning = 1;
  for (const char16_t* name : {u"pan_stake", u"btn_quit", u"btn_play", u"btn_arm"}) Show(name, false);
}

void TSlotMachine::Update() {
  for (TSlotStrip& r : state.reels) r.Update();
  // Resting reels meet this test at every step, so spinning is what limits the payout to once a
  // pull. It is cleared after the prize has been paid and the controls are back.
  if (state.reels[0].reelstopped && state.reels[1].reelstopped && state.reels[2].reelstopped) {
    if (state.spinning == 1) {
      DoPrize();
      TScreen_Slots::SetUpScreen();
    }
    state.spinning = 0;
  }
}

void TSlotMachine::Draw() {
  SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
  for (TSlotStrip& r : state.reels) r.Draw();
  SetViewport(0, 0, session.screenwidth, session.screenheight);
  if (state.imgGlass) DrawImage(state.imgGlass, 202, 172);
}

int TSlotMachine::Prize(int s, int a, int b, int c) {
  if (a == b && b == c) return (30 * s / 10) * 10;
  // The division and the cast drop what is below a multiple of 10: a stake of 12 gives 28.8, then
  // 2, then 20. A stake of 4 gives 9.6 and so 0, which DoPrize treats as no win.
  if (a == b || b == c || a == c) return int(float(s) * 2.4f / 10.0f) * 10;
  return 0;
}

// The stake is read at the end of the spin, not at the pull, so it must not change while the reels
// turn; Spin hides pan_stake for that time. The title panel is refreshed last, after any change to
// the bank.
void TSlotMachine::DoPrize() {
  const int prize = Prize(TScreen_Casino::state.stake, state.reels[0].fruit, state.reels[1].fruit, state.reels[2].fruit);
  if (prize > 0) {
    PlaySound(state.sndWin, gamechannels.fxchannel);
    currentprofile->UpdateBank(prize);
    TScreenMessage::Create(session.screenwidth / 2, session.screenheight / 2, GetLocalisedText(u"bet_YouWon") + u" " + FormatMoney(prize, 1),
                           1000, matchfonts.bmfntMatchL, nullptr, 1.0f, u"FFFFFF");
    currentprofile->CheckAchievement(74);
  }
  TScreen_GameMenu::UpdateTitlePanel();
}

void TSlotMachine::Unload() {
  state = TState();
  TSlotStrip::state = TSlotStrip::TState();
  TScreen_Slots::state = TScreen_Slots::TState();
}

// ---- The screen -----------------------------------------------------------------------------

void TScreen_Slots::CreateScreen() {
  // The title and stake panels are shared with other screens and are added only if they exist by
  // now, so the screens that make them have to be created first.
  if (!state.imgBg) {
    state.imgBg = LoadMyImageWhenDrawn(kMedia + u"bg.png", -1);
    state.imgButton = LoadMyImageWhenDrawn(kMedia + u"Button.png", -1);
  }
  state.screen = TScreen::CreateScreen(u"slots", state.imgBg, TSlotMachine::Draw, TSlotMachine::Update);
  if (TScreen_GameMenu::state.pan_title) state.screen->AddGadget(TScreen_GameMenu::state.pan_title);
  const int vw = virtualwidth, vh = virtualheight;
  state.screen->AddGadget(TPanel::CreatePanel({.name = u"navpanel", .y = vh - 60, .w = vw, .h = 60,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 1, .alpha = 0.8f}));
  state.screen->AddGadget(TButton::CreateButton({.name = u"btn_quit", .x = 10, .y = vh - 50, .w = 100, .h = 40, .alive = 1,
                                           .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                           .icon = sharedmedia.imgArrowL, .hit = TScreen_Casino::SetUpScreen, .alpha = 1.0f,
                                           .style = 1, .tooltip = GetLocalisedText(u"tt_Back")}));
  // The machine's own button, its picture filling the place where it is pressed.
  state.screen->AddGadget(TButton::CreateButton({.name = u"btn_play", .x = 534, .y = 468, .w = 100, .h = 60, .alive = 1,
                                           .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                           .icon = state.imgButton, .hit = ButtonPlay, .alpha = 1.0f, .style = 10,
                                           .tooltip = GetLocalisedText(u"tt_Play")}));
  // The lever at the cabinet's side pulls as the button does: it is what a player reaches for.
  state.screen->AddGadget(TButton::CreateButton({.name = u"btn_arm", .x = 640, .y = 176, .w = 44, .h = 190, .alive = 1,
                                           .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                           .hit = ButtonPlay, .alpha = 1.0f, .style = 10,
                                           .tooltip = GetLocalisedText(u"tt_Slots")}));
  if (TScreen_Casino::state.stakepanel) state.screen->AddGadget(TScreen_Casino::state.stakepanel);
}

// Serves both for entering the screen and for the end of a spin, where it undoes the hiding done
// by TSlotMachine::Spin and ButtonPlay.
void TScreen_Slots::SetUpScreen() {
  TScreen::SetActive(u"slots", u"");
  TScreen_Casino::ShowTitleButtons();
  TScreen_GameMenu::UpdateTitlePanel();
  for (const char16_t* name : {u"pan_stake", u"btn_quit", u"btn_play", u"btn_arm"}) Show(name, true);
  // The pull has the focus, so that a player at the keyboard pulls again with one key.
  TScreen::SetActiveGadget(u"btn_play");
}

// The order matters: a pull during a spin or while a message is up, such as the last win, returns
// before any money is touched, and a refused bet returns before anything is hidden or set turning.
void TScreen_Slots::ButtonPlay() {
  if (TSlotMachine::state.spinning == 1 || TScreenMessage::Count() > 0) return;
  if (currentprofile->Bet(TScreen_Casino::state.stake) == 0) return;
  TScreen_Casino::HideTitleButtons();
  TSlotMachine::Spin();
  TScreen_GameMenu::UpdateTitlePanel();
}

}  // namespace kv
