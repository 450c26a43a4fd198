/*
 * Simulates a roulette spin and settles the six even-money bets on it. ButtonPlay takes the whole
 * stake and calls Spin; from then on Update turns the wheel and moves the ball until the ball
 * rests in a pocket and the wheel is nearly still. GetResult reads the number from the ball's
 * place on the wheel, pays the winnings and brings the betting panel back. The result is therefore
 * decided by the motion itself, not drawn beforehand. TRoulette::SetUp must have made the wheel
 * and the ball before a spin can start.
 */
#include "minigames/ScreenRoulette.h"

#include <cmath>

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "core/Random.h"
#include "core/Text.h"
#include "minigames/ScreenCasino.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "ui/Button.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"
#include "ui/Label.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/Panel.h"
#include "ui/ScreenMessage.h"

namespace kv {

TRouletteWheel::TState TRouletteWheel::state;
TRouletteBall::TState TRouletteBall::state;
TRoulette::TState TRoulette::state;
TScreen_Roulette::TState TScreen_Roulette::state;

namespace {

// Slightly less than 360 / 38, so a full turn comes out a little above 38 pockets. The ball's
// Update wraps that excess.
constexpr float kPocketDegrees = 9.473f;  // 38 pockets
const String kMedia = u"GameMedia/Images/Casino/Roulette/";

// One bet on the panel: the name of its button, the text key of its caption, the name of the label
// with its amount, and the colour of both.
struct BetRow {
  const char16_t* button;
  const char16_t* caption;
  const char16_t* label;
  const char16_t* colour;
};
// The row index is also the index into the bets and the bet number given to BetWins, so the rows
// have to keep this order.
constexpr BetRow kBets[6] = {
    {u"btn_odd", u"roulette_Odd", u"lbl_odd", u"FFFFFF"},
    {u"btn_even", u"roulette_Even", u"lbl_even", u"FFFFFF"},
    {u"btn_red", u"roulette_Red", u"lbl_red", u"FF0000"},
    {u"btn_black", u"roulette_Black", u"lbl_black", u"666666"},
    {u"btn_1to18", u"roulette_1to18", u"lbl_1to18", u"FFFFFF"},
    {u"btn_19to36", u"roulette_19to36", u"lbl_19to36", u"FFFFFF"},
};

// The handle goes to the middle so that a picture turns about its centre and is placed by it.
Image LoadMidHandled(const String& path) {
  Image i = LoadMyImageWhenDrawn(path, -1);
  if (i) MidHandleImage(i);
  return i;
}

GadgetPtr Find(const char16_t* name) {
  return TScreen_Roulette::state.screen ? TScreen_Roulette::state.screen->GetGadgetByName(name) : nullptr;
}

// Hidden during a spin because the winnings are worked out from the bets at its end: they must
// still be the ones the stake was taken for.
void ShowBetting(bool show) {
  for (const char16_t* name : {u"pan_roulette", u"btn_quit", u"btn_play"})
    if (GadgetPtr g = Find(name)) show ? g->Show() : g->Hide();
}

void Banner(const String& text) {
  TScreenMessage::Create(session.screenwidth / 2, session.screenheight / 2, text, 1000, matchfonts.bmfntMatchL, nullptr, 1.0f, u"FFFFFF");
}

}  // namespace

// ---- The wheel ------------------------------------------------------------------------------

std::shared_ptr<TRouletteWheel> TRouletteWheel::Create() {
  // The pictures are shared and loaded once, while each call returns a new wheel.
  if (!state.imgWheel) {
    state.imgWheel = LoadMidHandled(kMedia + u"Wheel.png");
    state.imgInner = LoadMidHandled(kMedia + u"Wheel_Inner.png");
  }
  return std::make_shared<TRouletteWheel>();
}

// Returns 1 for red, 0 for black and -1 for 0 and 37, which have neither colour. Numbers outside
// the wheel would also come out as 0, so BetWins checks the range before it asks.
int TRouletteWheel::GetColour(int number) {
  switch (number) {
    case 1: case 3: case 5: case 7: case 9: case 12: case 14: case 16: case 18:
    case 19: case 21: case 23: case 25: case 27: case 30: case 32: case 34: case 36:
      return 1;
    case 0: case 37:
      return -1;
    default:
      return 0;
  }
}

// Starts at 4.1 to 5.1 degrees per update. Update takes off 0.02 each time, so from 4.5 the wheel
// needs about 125 updates to get down to 2, where the ball begins to fall.
void TRouletteWheel::Reset() { fSpeed = 4.0f + float(RandomReal(0.1, 1.1)); }

void TRouletteWheel::Update() {
  // Kept for Draw, which blends the last two rotations.
  oldfRot = fRot;
  fSpeed -= 0.02f;
  // Held at 0, or the wheel would start to turn backwards.
  if (!(fSpeed > 0)) fSpeed = 0;
  fRot += fSpeed;
  if (fRot > 360) {
    // Both angles move by a full turn, so the blend stays short: 358 to 362 becomes -2 to 2. With
    // only one of them changed, the picture would spin back through a whole turn for a frame.
    fRot -= 360;
    oldfRot -= 360;
  }
}

void TRouletteWheel::Draw(float t) {
  // The outer picture stands still and only the inner one turns. The rotation is put back to 0
  // afterwards so that the ball and later drawing are not turned.
  SetRotation(0);
  if (state.imgWheel) DrawImage(state.imgWheel, fX, fY);
  SetRotation(fRot * t + oldfRot * (1 - t) + 280);
  if (state.imgInner) DrawImage(state.imgInner, fX, fY);
  SetRotation(0);
}

// ---- The ball -------------------------------------------------------------------------------

std::shared_ptr<TRouletteBall> TRouletteBall::Create() {
  if (!state.img) state.img = LoadMidHandled(kMedia + u"Ball.png");
  return std::make_shared<TRouletteBall>();
}

// Puts the ball at a random angle on the rim and clears the marks of the last spin. bStopped has
// to be cleared here, since TRoulette::Update would otherwise take the old rest as the end of the
// new spin.
void TRouletteBall::Reset(TRouletteWheel& wheel) {
  fLineRot = float(RandomInt(1, 360));
  fSpeed = -6;  // against the wheel
  fDist = float(wheel.iRimSize / 2);
  fVel = -0.06f;
  TRoulette::state.landed = 0;
  bStopped = 0;
  PlaySound(TRoulette::state.sndSpin, gamechannels.fxchannel);
}

// Moves the ball round the wheel by fLineRot and towards the centre by fDist. The wheel has to be
// updated first, because the pocket is measured against its current rotation.
void TRouletteBall::Update(TRouletteWheel& wheel) {
  SetRotation(0);
  oldfX = fX;
  oldfY = fY;
  fLineRot += fSpeed;
  // Keeps the angle within one turn: from 4 a step of -6 leads to -2, which becomes 358.
  if (fLineRot > 360) fLineRot -= 360;
  if (fLineRot < 1) fLineRot += 360;
  // The ball's angle relative to the wheel, counted in pockets. A ball at 120 with the wheel at
  // 25.27 is 94.73 ahead, pocket 10; a ball the same amount behind gives -10 and wraps to 28. Both
  // angles stay close to one turn, so a single correction is enough.
  fPocket = fLineRot / kPocketDegrees - wheel.fRot / kPocketDegrees;
  if (fPocket < 0) fPocket += 38;
  // A ball at the very end of the last pocket would read past the wheel: it lies in pocket 0.
  if (fPocket >= 38) fPocket -= 38;
  // Until the wheel has slowed to this speed, the ball keeps its distance and circles on the rim.
  if (wheel.fSpeed < 2) {
    // The inward pull grows with each update, as in a fall.
    fVel -= 0.15f;
    fDist += fVel;
    const float ring = float(wheel.iWheelSize / 2);
    if (!(fDist > ring)) {
      if (TRoulette::state.landed != 1) PlaySound(TRoulette::state.sndHit, gamechannels.fxchannel);
      fDist = ring;
      // Bounces back with 70 percent of its speed: arriving at -3 it leaves at 2.1, so the bounces
      // die away.
      fVel = -(fVel * 0.7f);
      // Too slow for another real bounce, so the ball counts as landed. The ring is touched again
      // on later updates, and the landed mark keeps the hit and land sounds from repeating.
      if (fVel > -0.5f && fVel < 0.5f) {
        if (TRoulette::state.landed != 1) {
          PlaySound(TRoulette::state.sndLand, gamechannels.fxchannel);
          TRoulette::state.landed = 1;
        }
        fSpeed = wheel.fSpeed;  // the ball turns with the wheel
        // Eases the ball to about 0.6 of its pocket. A nudge of 0.3 degrees is about 0.032
        // pockets, less than the 0.04 between the two limits, so it cannot jump over the resting
        // zone. From 7.30 it takes about nine nudges.
        const float k = std::floor(fPocket);
        if (fPocket > k + 0.62f) fLineRot -= 0.3f;
        else if (fPocket < k + 0.58f) fLineRot += 0.3f;
        else bStopped = 1;
      } else {
        // Each real bounce throws the ball to a new random speed along the ring. With the wheel at
        // 1 this lies between -3 and 2, so the ball can hop either way.
        fSpeed = float(RandomReal(-1.0 - 2.0 * wheel.fSpeed, 1.0 + wheel.fSpeed));
      }
    }
  }
  // Turns angle and distance into a place around the wheel's centre, after both have their new
  // values.
  const float rad = fLineRot * 3.14159265f / 180.0f;
  fX = wheel.fX + std::cos(rad) * fDist;
  fY = wheel.fY + std::sin(rad) * fDist;
}

void TRouletteBall::Draw(float t) {
  if (state.img) DrawImage(state.img, fX * t + oldfX * (1 - t), fY * t + oldfY * (1 - t));
}

// ---- The game -------------------------------------------------------------------------------

void TRoulette::SetUp() {
  // A new wheel and ball for each build, while the sounds are loaded once and kept until Unload.
  state.wheel = TRouletteWheel::Create();
  state.ball = TRouletteBall::Create();
  if (!state.sndSpin) {
    state.sndLand = LoadMySound(u"GameMedia/Sounds/Casino/RouletteLand.ogg", 0);
    state.sndHit = LoadMySound(u"GameMedia/Sounds/Casino/RouletteHit.ogg", 0);
    state.sndSpin = LoadMySound(u"GameMedia/Sounds/Casino/RouletteSpin.ogg", 1);
  }
}

void TRoulette::Spin() {
  // ready is 1 between spins and 0 during one, so a second call cannot restart a running spin.
  if (state.ready != 1 || !state.wheel || !state.ball) return;
  ShowBetting(false);
  state.ready = 0;
  state.wheel->Reset();
  state.ball->Reset(*state.wheel);
}

void TRoulette::Update() {
  if (!state.wheel || !state.ball) return;
  state.wheel->Update();
  state.ball->Update(*state.wheel);
  // All three conditions matter: a spin is running, the ball rests in its pocket, and the wheel is
  // almost still. GetResult sets ready back to 1, so a spin is settled once.
  if (state.ready == 0 && state.ball->bStopped == 1 && state.wheel->fSpeed < 0.2f) GetResult();
}

void TRoulette::Draw() {
  SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
  // The wheel comes first, so that the ball is drawn over it.
  if (state.wheel) state.wheel->Draw(screensystem.tween);
  if (state.ball) state.ball->Draw(screensystem.tween);
  SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
}

// The whole part of the pocket picks the number, so 10.6 reads entry 10. Values outside the wheel
// wrap round: -0.5 reads entry 37, the last one.
int TRoulette::NumberAt(float pocket) {
  int k = int(std::floor(pocket)) % 38;
  if (k < 0) k += 38;
  return wheelnumbers[size_t(k)];
}

bool TRoulette::BetWins(int bet, int n) {
  // Lets 0 and 37 lose every bet. Without it 0 would win as even and 37 as odd.
  if (n < 1 || n > 36) return false;
  switch (bet) {
    case kBetOdd: return n % 2 == 1;
    case kBetEven: return n % 2 == 0;
    case kBetRed: return TRouletteWheel::GetColour(n) == 1;
    case kBetBlack: return TRouletteWheel::GetColour(n) == 0;
    case kBetLow: return n <= 18;
    case kBetHigh: return n >= 19;
    default: return false;
  }
}

// Pays twice each winning bet, which includes the stake because Bet has already taken it. With 100
// on odd and 50 on red, a 7 is both and pays 300; an 8 pays nothing.
int TRoulette::Winnings(const std::array<int, 6>& bets, int number) {
  int w = 0;
  for (int i = 0; i < 6; ++i)
    if (BetWins(i, number)) w += 2 * bets[size_t(i)];
  return w;
}

void TRoulette::GetResult() {
  state.ready = 1;
  state.result = NumberAt(state.ball->fPocket);
  state.wheel->fSpeed = 0;
  // Drops what was pressed during the spin before SetUpScreen gives the focus to the spin button.
  FlushInput();
  const int w = Winnings(TScreen_Roulette::state.bets, state.result);
  // Any payout counts as a win, even one below the stake: with 100 on odd and 250 on black, a 7
  // pays 200 out of 350.
  if (w > 0) {
    currentprofile->UpdateBank(w);
    PlaySound(sharedmedia.sndCash, gamechannels.fxchannel);
    Banner(GetLocalisedText(u"bet_YouWon") + u" " + FormatMoney(w, 1));
    currentprofile->CheckAchievement(73);
  } else {
    PlaySound(TScreen_Casino::state.sndLose, gamechannels.fxchannel);
    // The bets are still in place here, so their total is the amount lost.
    Banner(GetLocalisedText(u"bet_YouLost") + u" " + FormatMoney(TScreen_Roulette::GetBetTotal(), 1));
  }
  // The 0 leaves the bets on the table for the next spin.
  TScreen_Roulette::SetUpScreen(0);
}

// Drops the state of all four types together, with their pictures, sounds and bets. Afterwards
// SetUp and CreateScreen have to run again before the game can be played.
void TRoulette::Unload() {
  state = TState();
  TRouletteWheel::state = TRouletteWheel::TState();
  TRouletteBall::state = TRouletteBall::TState();
  TScreen_Roulette::state = TScreen_Roulette::TState();
}

// ---- The screen -----------------------------------------------------------------------------

void TScreen_Roulette::CreateScreen() {
  state.screen = TScreen::CreateScreen(u"roulette", LoadMyImageWhenDrawn(kMedia + u"bg.png", -1), TRoulette::Draw,
                                 TRoulette::Update);
  if (TScreen_GameMenu::state.pan_title) state.screen->AddGadget(TScreen_GameMenu::state.pan_title);
  const int vw = virtualwidth, vh = virtualheight;
  PanelPtr panel = TPanel::CreatePanel({.name = u"pan_roulette", .text = GetLocalisedText(u"Roulette"),
      .x = 510, .y = 70, .w = 280, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3,
      .alpha = 0.8f, .style = 1, .bodyheight = 440});
  state.screen->AddGadget(panel);
  for (int i = 0; i < 6; ++i) {
    const BetRow& b = kBets[i];
    const int y = 110 + i * 60;
    panel->AddChild(TLabel::CreateLabel({.name = b.label, .text = u"0", .x = 520, .y = y, .w = 90, .h = 50,
                                         .fontsize = 2, .colour = b.colour, .textcolour = u"FFFFFF", .alpha = 1.0f,
                                         .style = 1, .alignment = 1, .forcetxtalpha = 1}));
    panel->AddChild(TButton::CreateButton({.name = b.button, .text = GetLocalisedText(b.caption), .x = 620, .y = y,
                                           .w = 160, .h = 50, .alive = 1, .fontsize = 2, .colour = b.colour,
                                           .textcolour = u"FFFFFF", .hit = PlaceBet, .alpha = 1.0f, .style = 1}));
  }
  panel->AddChild(TLabel::CreateLabel({.name = u"lbl_total1", .text = GetLocalisedText(u"Total"), .x = 520, .y = 472,
                                       .w = 90, .h = 28, .fontsize = 1, .colour = u"888888", .textcolour = u"FFFFFF",
                                       .alpha = 1.0f, .style = 1, .alignment = 1, .forcetxtalpha = 1}));
  panel->AddChild(TLabel::CreateLabel({.name = u"lbl_total2", .text = u"0", .x = 620, .y = 472, .w = 160, .h = 28,
                                       .fontsize = 1, .colour = u"888888", .textcolour = u"FFFFFF", .alpha = 1.0f,
                                       .style = 1, .alignment = 1, .forcetxtalpha = 1}));
  // Clear of the place where the spin button's tooltip shows above it.
  panel->AddChild(TButton::CreateButton({.name = u"btn_clear", .text = GetLocalisedText(u"Clear Bets"), .x = 520,
                                         .y = 504, .w = 160, .h = 30, .alive = 1, .fontsize = 1, .colour = u"FFFFFF",
                                         .textcolour = u"FFFFFF", .hit = ClearBets, .alpha = 1.0f, .style = 1}));

  state.screen->AddGadget(TPanel::CreatePanel({.name = u"navpanel", .y = vh - 60, .w = vw, .h = 60,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 1, .alpha = 0.8f}));
  state.screen->AddGadget(TButton::CreateButton({.name = u"btn_quit", .x = 10, .y = vh - 50, .w = 120, .h = 40, .alive = 1,
                                           .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                           .icon = sharedmedia.imgArrowL, .hit = TScreen_Casino::SetUpScreen, .alpha = 1.0f,
                                           .style = 1, .tooltip = GetLocalisedText(u"tt_Back")}));
  state.screen->AddGadget(TButton::CreateButton({.name = u"btn_play", .x = vw - 130, .y = vh - 50, .w = 120, .h = 40,
                                           .alive = 1, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                           .icon = sharedmedia.imgTick, .hit = ButtonPlay, .alpha = 1.0f, .style = 1,
                                           .tooltip = GetLocalisedText(u"tt_Play")}));
  // Comes last because it finds the labels and buttons by name on the finished screen.
  UpdateBetLabels();
}

void TScreen_Roulette::SetUpScreen(int clear) {
  TScreen::SetActive(u"roulette", u"");
  TScreen_Casino::ShowTitleButtons();
  ShowBetting(true);
  // The spin has the focus, so that a player at the keyboard spins again with one key.
  TScreen::SetActiveGadget(u"btn_play");
  TScreen_GameMenu::UpdateTitlePanel();
  if (clear != 0) ClearBets();
}

// Shared by the six bet buttons: the name of the pressed one tells which bet goes up.
void TScreen_Roulette::PlaceBet() {
  const String pressed = TGadget::GetActiveGadgetName();
  for (size_t i = 0; i < 6; ++i)
    if (pressed == kBets[i].button) IncreaseBet(state.bets[i]);
  UpdateBetLabels();
}

// Moves one bet to the next step of the ladder, so 0 becomes 50 and 250 becomes 500. The loop ends
// before the last step, which leaves a bet of 5000 unchanged. The reference points into
// state.bets, so the change takes effect there directly.
void TScreen_Roulette::IncreaseBet(int& bet) {
  static constexpr std::array<int, 8> ladder{0, 50, 100, 250, 500, 1000, 2500, 5000};
  for (size_t i = 0; i + 1 < ladder.size(); ++i)
    if (bet == ladder[i]) {
      if (GetBetTotal() > currentprofile->bank) {
        CareerUi().Message(GetLocalisedText(u"CMESSAGE_NOTENOUGHCASH"), 0);
        return;
      }
      bet = ladder[i + 1];
      return;
    }
}

void TScreen_Roulette::ClearBets() {
  state.bets.fill(0);
  UpdateBetLabels();
}

void TScreen_Roulette::UpdateBetLabels() {
  if (!state.screen) return;
  for (size_t i = 0; i < 6; ++i) {
    // Shows each amount beside its button and the matching chip on it. A bet of 0 has no chip
    // picture, so clearing the bets also takes the chips away.
    if (GadgetPtr l = Find(kBets[i].label)) l->SetText(FormatMoney(state.bets[i], 0), String(), -1, -1);
    if (auto b = std::dynamic_pointer_cast<TButton>(Find(kBets[i].button)))
      b->SetIcon(TScreen_Casino::GetChipImage(state.bets[i]));
  }
  if (GadgetPtr t = Find(u"lbl_total2")) t->SetText(FormatMoney(GetBetTotal(), 0), String(), -1, -1);
}

// At most six bets of 5000, 30000 in all.
int TScreen_Roulette::GetBetTotal() {
  int total = 0;
  for (int b : state.bets) total += b;
  return total;
}

void TScreen_Roulette::ButtonPlay() {
  // Checked before the bank is touched, so a press during a spin cannot take the stake twice.
  if (TRoulette::state.ready != 1) return;
  // A refused stake ends here, with the bets still on the table and the title buttons enabled. The
  // title panel is updated only after this call, when the bank has changed.
  if (currentprofile->Bet(GetBetTotal()) == 0) return;
  TScreen_Casino::HideTitleButtons();
  TScreen_GameMenu::UpdateTitlePanel();
  TRoulette::Spin();
}

}  // namespace kv
