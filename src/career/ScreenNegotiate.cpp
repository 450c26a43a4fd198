/*
 * Runs a higher-or-lower game whose result changes a contract offer. SetUpScreen keeps the offer,
 * deals the cards and turns the first; a press on lower or higher only records the call and its
 * time, and Update judges it on a later frame, once the delay has passed. All steps share the
 * static state, where cardno gives both the progress and the raise, so it must change before the
 * texts are refreshed. CreateScreen has to run first for anything to be shown. The game ends in
 * ButtonAccept, Success or Fail, and the last two bring up the button that leads back to the
 * offer.
 */
#include "career/ScreenNegotiate.h"

#include "career/ContractOffer.h"
#include "career/Profile.h"
#include "career/ScreenContract.h"
#include "career/ScreenGameMenu.h"
#include "core/Random.h"
#include "minigames/ScreenCasino.h"
#include "minigames/ScreenSlots.h"
#include "core/Text.h"
#include "platform/Audio.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/Music.h"
#include "ui/Panel.h"
#include "ui/ScreenMessage.h"
#include "world/Team.h"

namespace kv {

TScreen_Negotiate::TState TScreen_Negotiate::state;

namespace {

constexpr int kCards = 5;
constexpr int kWrong = 99;         // the card number once a call was wrong
constexpr int kTurnAfter = 500;    // ms from a call until its card turns
constexpr int kButtonsAfter = 1000;  // ms from a call until the next one may be made
constexpr int kHelpNegotiate = 9;

String L(const char16_t* key) { return GetLocalisedText(key); }

// The alive flag set here is also the state the logic reads: Update tests it to see whether the
// call buttons are due back, and ButtonAccept tests it to refuse a press.
void Enable(TGadget& g, bool on) {
  g.alive = on ? 1 : 0;
  g.SetAlph(on ? 1.0f : 0.5f);
}

void Banner(const char16_t* key, int duration) {
  TScreenMessage::Create(session.screenwidth / 2, session.screenheight / 2, L(key), duration, matchfonts.bmfntMatchL, nullptr, 1, u"FFFFFF");
}

// Shows the face of card n, counted from 1. The card's value is itself the index into imgFaces, so
// the deal must be done before this is called.
void TurnCard(int n, const char16_t* colour) {
  ButtonPtr& b = TScreen_Negotiate::state.btn_card[n];
  b->SetIcon(TScreen_Negotiate::state.imgFaces[TScreen_Negotiate::state.cards[size_t(n)]]);
  b->SetColour(colour, u"FFFFFF");
}

}  // namespace

int TScreen_Negotiate::Stake() {
  // cardno already counts a call that is still waiting to be judged. After two right calls it is
  // 3, which gives 20; after a wrong one it is 99, which gives 980 and so falls to 0 by the range
  // check below.
  const int stake = (state.cardno - 1) * 10;
  return stake < 0 || stake > 40 ? 0 : stake;
}

void TScreen_Negotiate::CreateScreen() {
  state.screen = TScreen::CreateScreen(u"negotiate", nullptr, nullptr, Update);
  // The pictures are loaded on the first build only; a later build makes new gadgets around the
  // same images.
  if (!state.imgBack) {
    state.imgBack = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Help.png", -1);
    // Faces are stored at 1 to 11 so that a card's value finds its picture directly; entry 0 stays
    // empty.
    for (int v = 1; v <= 11; ++v)
      state.imgFaces[v] = LoadMyImageWhenDrawn(u"GameMedia/Images/Casino/HigherLower/Player" + IntToString(v) + u".png", -1);
    state.imgHigher = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"ArrowU.png", -1);
    state.imgLower = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"ArrowD_Red.png", -1);
  }
  if (TScreen_GameMenu::state.pan_title) state.screen->AddGadget(TScreen_GameMenu::state.pan_title);
  const int vw = virtualwidth;

  PanelPtr cardspanel = TPanel::CreatePanel({.name = u"pan_HigherLower", .text = L(u"highlow_Instrucs"),
      .x = 10, .y = 70, .w = vw - 20, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2,
      .alpha = 0.8f, .style = 1, .bodyheight = 270});
  state.screen->AddGadget(cardspanel);
  for (int n = 1; n <= kCards; ++n) {
    // Cards are 128 wide and start 148 apart, leaving gaps of 20: the x values are 40, 188, 336,
    // 484 and 632.
    state.btn_card[n] = TButton::CreateButton({.name = u"btn_" + IntToString(n), .x = 40 + (n - 1) * 148, .y = 112, .w = 128,
                                         .h = 180, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                         .icon = state.imgBack, .alpha = 1.0f, .style = 1});
    cardspanel->AddChild(state.btn_card[n]);
  }
  state.btn_lower = TButton::CreateButton({.name = u"btn_lower", .text = L(u"Lower"), .x = vw / 2 - 190, .y = 306, .w = 180,
                                     .h = 44, .alive = 1, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                     .icon = state.imgLower, .hit = ButtonLower, .alpha = 1.0f, .style = 1});
  state.btn_higher = TButton::CreateButton({.name = u"btn_higher", .text = L(u"Higher"), .x = vw / 2 + 10, .y = 306, .w = 180,
                                      .h = 44, .alive = 1, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                      .icon = state.imgHigher, .hit = ButtonHigher, .alpha = 1.0f, .style = 1});
  cardspanel->AddChild(state.btn_lower);
  cardspanel->AddChild(state.btn_higher);

  PanelPtr stakepanel =
      TPanel::CreatePanel({.name = u"pan_HigherLower2", .x = 10, .y = 380, .w = vw - 20, .h = 150,
          .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.8f, .style = 1});
  state.screen->AddGadget(stakepanel);
  state.lbl_Percent = TLabel::CreateLabel({.name = u"lbl_Percent", .text = u"0%", .x = 20, .y = 390, .w = 150, .h = 130,
                                     .fontsize = 3, .colour = u"888888", .textcolour = u"FFFFFF", .alpha = 1.0f,
                                     .style = 1, .alignment = 1, .forcetxtalpha = 1});
  state.lbl_Instrucs = TLabel::CreateLabel({.name = u"lbl_Instrucs", .x = 180, .y = 390, .w = 390, .h = 130, .fontsize = 2,
                                      .colour = u"888888", .textcolour = u"FFFFFF", .alpha = 1.0f, .style = 1,
                                      .alignment = 1, .forcetxtalpha = 1});
  state.btn_Accept = TButton::CreateButton({.name = u"btn_Accept", .x = 580, .y = 390, .w = 200, .h = 130, .alive = 1,
                                      .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgTick,
                                      .hit = ButtonAccept, .alpha = 1.0f, .style = 1});
  stakepanel->AddChild(state.lbl_Percent);
  stakepanel->AddChild(state.lbl_Instrucs);
  stakepanel->AddChild(state.btn_Accept);

  PanelPtr nav = TPanel::CreatePanel({.name = u"navpanel", .y = 540, .w = vw, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1.0f});
  state.screen->AddGadget(nav);
  state.btn_ok = TButton::CreateButton({.name = u"btn_ok", .x = vw - 130, .y = 550, .w = 120, .h = 40, .alive = 1,
                                  .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgArrowR,
                                  .hit = ButtonOk, .alpha = 1.0f, .style = 1, .tooltip = L(u"tt_Proceed")});
  nav->AddChild(state.btn_ok);
}

void TScreen_Negotiate::SetUpScreen(const std::shared_ptr<TContractOffer>& newoffer) {
  state.offer = newoffer;
  TScreen::SetActive(u"negotiate", u"");
  Banner(u"Negotiate!", 1500);
  state.cardno = 1;
  state.pending = 0;
  state.cards.fill(0);
  // Every card differs from those before it, so each call is either right or wrong.
  for (int n = 1; n <= kCards; ++n) {
    // Draws again until the value matches no earlier card: after 7 and 3, another 7 is thrown
    // away. With eleven values for five cards a free one is always left, so the loop can end.
    bool taken = true;
    while (taken) {
      state.cards[size_t(n)] = RandomInt(1, 11);
      taken = false;
      for (int m = 1; m < n; ++m) taken = taken || state.cards[size_t(m)] == state.cards[size_t(n)];
    }
  }
  // Without a built screen the deal and the offer are still set, but there are no gadgets to
  // touch.
  if (!state.screen) return;
  for (int n = 1; n <= kCards; ++n) {
    state.btn_card[n]->SetIcon(state.imgBack);
    state.btn_card[n]->SetColour(u"FFFFFF", u"FFFFFF");
  }
  // This comes after the loop that puts every card face down, which would otherwise cover the
  // first card again.
  TurnCard(1, u"00FF00");
  Enable(*state.btn_higher, true);
  Enable(*state.btn_lower, true);
  state.btn_ok->Hide();
  // Nothing has been won yet, so the raise can't be taken until Update has judged a first call
  // right.
  Enable(*state.btn_Accept, false);
  UpdateInstrucs();
  TProfile& p = *currentprofile;
  if (p.helppages[kHelpNegotiate] == 0) {
    TScreen::Tutorial();
    p.MarkTutorialSeen(kHelpNegotiate);
  }
}

namespace {
void Call(int direction) {
  using N = TScreen_Negotiate;
  // Stops a call both on the last card and after a wrong one, since 99 is also above the limit.
  if (N::state.cardno >= kCards) return;
  ++N::state.cardno;
  N::state.pending = direction;
  N::state.calltime = frameclock.currenttime;
  Enable(*N::state.btn_lower, false);
  Enable(*N::state.btn_higher, false);
  Enable(*N::state.btn_Accept, false);
}
}  // namespace

void TScreen_Negotiate::ButtonLower() { Call(-1); }
void TScreen_Negotiate::ButtonHigher() { Call(1); }

void TScreen_Negotiate::Update() {
  // Waiting for pending to be non-zero means each call is judged once, as it is cleared just
  // below.
  if (state.cardno > 1 && state.cardno <= kCards && state.pending != 0 && frameclock.currenttime - state.calltime > kTurnAfter) {
    const int card = state.cards[size_t(state.cardno)], before = state.cards[size_t(state.cardno - 1)];
    // With 7 showing and 4 next, a pending of -1 is right and 1 is wrong. Equal cards would fail
    // both ways, which the deal rules out.
    const bool right = (card < before && state.pending == -1) || (card > before && state.pending == 1);
    state.pending = 0;
    if (!right) {
      TurnCard(state.cardno, u"FF0000");
      Fail();
      // Leaves before the block that brings the buttons back.
      return;
    }
    TurnCard(state.cardno, u"00FF00");
    PlaySound(TSlotMachine::state.sndWin, gamechannels.fxchannel);
    UpdateInstrucs();
    if (state.cardno == kCards) Success();
  }
  // The higher button stands for the whole group, as Call dims them together. After the fifth card
  // cardno is no longer below the limit, so they stay dimmed.
  if (state.cardno < kCards && state.btn_higher->alive == 0 && frameclock.currenttime - state.calltime > kButtonsAfter) {
    Enable(*state.btn_higher, true);
    Enable(*state.btn_lower, true);
    if (state.cardno >= 2) Enable(*state.btn_Accept, true);
  }
}

void TScreen_Negotiate::UpdateInstrucs() {
  const String stake = IntToString(Stake());
  String text = L(u"CMESSAGE_CONTRACTINCREASE");
  ReplaceAll(text, u"$percent", stake);
  // With no offer or no club the placeholder is left in the text as it is.
  if (state.offer && state.offer->club) ReplaceAll(text, u"$clubname", state.offer->club->labelname);
  state.lbl_Instrucs->SetText(text, String(), -1, -1);
  state.lbl_Percent->SetText(stake + u"%", String(), -1, -1);
  String accepttext = L(u"highlow_EndNegotiations");
  ReplaceAll(accepttext, u"$percent", stake);
  state.btn_Accept->SetText(accepttext, String(), -1, -1);
}

void TScreen_Negotiate::Success() {
  // Reached with cardno at 5, so the raise is 40. It is applied here, and the accept button stays
  // dimmed because pressing it would add the raise a second time.
  if (state.offer) state.offer->IncreaseOffer(Stake());
  PlaySound(TSlotMachine::state.sndWin, gamechannels.fxchannel);
  Banner(u"Success!", 1000);
  Enable(*state.btn_Accept, false);
  state.btn_ok->SetIcon(sharedmedia.imgTick);
  state.btn_ok->Show();
}

void TScreen_Negotiate::Fail() {
  // Set before the texts are refreshed, so that they show 0%.
  state.cardno = kWrong;
  if (state.offer) state.offer->newbossrel -= RandomInt(10, 20);
  TScreen_ContractOffer::UpdateOfferDetails(0, 0);
  UpdateInstrucs();
  PlaySound(TScreen_Casino::state.sndLose, gamechannels.fxchannel);
  Banner(u"Fail!", 1000);
  state.btn_ok->SetIcon(sharedmedia.imgArrowR);
  state.btn_ok->Show();
}

void TScreen_Negotiate::ButtonAccept() {
  // Only while the buttons are back after a right call: a press on the dimmed button is nothing.
  if (state.btn_Accept->alive == 0) return;
  // Reads the stake from the calls judged so far: stopping with the third card turned gives 20.
  if (state.offer) state.offer->IncreaseOffer(Stake());
  TScreen::SetActive(u"contractoffer", String());
}

// Changes nothing in the offer, because Success or Fail has already done so by the time this
// button is shown.
void TScreen_Negotiate::ButtonOk() { TScreen::SetActive(u"contractoffer", String()); }

void TScreen_Negotiate::Reset() {
  // Also lets go of the offer and the pictures, so the next CreateScreen loads them again.
  state = TState();
}

}  // namespace kv
