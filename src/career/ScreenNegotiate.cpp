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

void Enable(TGadget& g, bool on) {
  g.alive = on ? 1 : 0;
  g.SetAlph(on ? 1.0f : 0.5f);
}

void Banner(const char16_t* key, int duration) {
  TScreenMessage::Create(screenwidth / 2, screenheight / 2, L(key), duration, bmfntMatchL, nullptr, 1, u"FFFFFF");
}

void TurnCard(int n, const char16_t* colour) {
  ButtonPtr& b = TScreen_Negotiate::btn_card[n];
  b->SetIcon(TScreen_Negotiate::imgFaces[TScreen_Negotiate::cards[size_t(n)]]);
  b->SetColour(colour, u"FFFFFF");
}

}  // namespace

int TScreen_Negotiate::Stake() {
  const int stake = (cardno - 1) * 10;
  return stake < 0 || stake > 40 ? 0 : stake;
}

void TScreen_Negotiate::CreateScreen() {
  screen = TScreen::CreateScreen(u"negotiate", nullptr, nullptr, Update);
  if (!imgBack) {
    imgBack = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Help.png", -1);
    for (int v = 1; v <= 11; ++v)
      imgFaces[v] = LoadMyImageWhenDrawn(u"GameMedia/Images/Casino/HigherLower/Player" + IntToString(v) + u".png", -1);
    imgHigher = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"ArrowU.png", -1);
    imgLower = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"ArrowD_Red.png", -1);
  }
  if (TScreen_GameMenu::pan_title) screen->AddGadget(TScreen_GameMenu::pan_title);
  const int vw = virtualwidth;

  PanelPtr cardspanel = TPanel::CreatePanel({.name = u"pan_HigherLower", .text = L(u"highlow_Instrucs"),
      .x = 10, .y = 70, .w = vw - 20, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2,
      .alpha = 0.8f, .style = 1, .bodyheight = 270});
  screen->AddGadget(cardspanel);
  for (int n = 1; n <= kCards; ++n) {
    btn_card[n] = TButton::CreateButton({.name = u"btn_" + IntToString(n), .x = 40 + (n - 1) * 148, .y = 112, .w = 128,
                                         .h = 180, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                         .icon = imgBack, .alpha = 1.0f, .style = 1});
    cardspanel->AddChild(btn_card[n]);
  }
  btn_lower = TButton::CreateButton({.name = u"btn_lower", .text = L(u"Lower"), .x = vw / 2 - 190, .y = 306, .w = 180,
                                     .h = 44, .alive = 1, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                     .icon = imgLower, .hit = ButtonLower, .alpha = 1.0f, .style = 1});
  btn_higher = TButton::CreateButton({.name = u"btn_higher", .text = L(u"Higher"), .x = vw / 2 + 10, .y = 306, .w = 180,
                                      .h = 44, .alive = 1, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                      .icon = imgHigher, .hit = ButtonHigher, .alpha = 1.0f, .style = 1});
  cardspanel->AddChild(btn_lower);
  cardspanel->AddChild(btn_higher);

  PanelPtr stakepanel =
      TPanel::CreatePanel({.name = u"pan_HigherLower2", .x = 10, .y = 380, .w = vw - 20, .h = 150,
          .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.8f, .style = 1});
  screen->AddGadget(stakepanel);
  lbl_Percent = TLabel::CreateLabel({.name = u"lbl_Percent", .text = u"0%", .x = 20, .y = 390, .w = 150, .h = 130,
                                     .fontsize = 3, .colour = u"888888", .textcolour = u"FFFFFF", .alpha = 1.0f,
                                     .style = 1, .alignment = 1, .forcetxtalpha = 1});
  lbl_Instrucs = TLabel::CreateLabel({.name = u"lbl_Instrucs", .x = 180, .y = 390, .w = 390, .h = 130, .fontsize = 2,
                                      .colour = u"888888", .textcolour = u"FFFFFF", .alpha = 1.0f, .style = 1,
                                      .alignment = 1, .forcetxtalpha = 1});
  btn_Accept = TButton::CreateButton({.name = u"btn_Accept", .x = 580, .y = 390, .w = 200, .h = 130, .alive = 1,
                                      .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgTick,
                                      .hit = ButtonAccept, .alpha = 1.0f, .style = 1});
  stakepanel->AddChild(lbl_Percent);
  stakepanel->AddChild(lbl_Instrucs);
  stakepanel->AddChild(btn_Accept);

  PanelPtr nav = TPanel::CreatePanel({.name = u"navpanel", .y = 540, .w = vw, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1.0f});
  screen->AddGadget(nav);
  btn_ok = TButton::CreateButton({.name = u"btn_ok", .x = vw - 130, .y = 550, .w = 120, .h = 40, .alive = 1,
                                  .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgArrowR,
                                  .hit = ButtonOk, .alpha = 1.0f, .style = 1, .tooltip = L(u"tt_Proceed")});
  nav->AddChild(btn_ok);
}

void TScreen_Negotiate::SetUpScreen(const std::shared_ptr<TContractOffer>& newoffer) {
  offer = newoffer;
  TScreen::SetActive(u"negotiate", u"");
  Banner(u"Negotiate!", 1500);
  cardno = 1;
  pending = 0;
  cards.fill(0);
  // Every card differs from those before it, so each call is either right or wrong.
  for (int n = 1; n <= kCards; ++n) {
    bool taken = true;
    while (taken) {
      cards[size_t(n)] = RandomInt(1, 11);
      taken = false;
      for (int m = 1; m < n; ++m) taken = taken || cards[size_t(m)] == cards[size_t(n)];
    }
  }
  if (!screen) return;
  for (int n = 1; n <= kCards; ++n) {
    btn_card[n]->SetIcon(imgBack);
    btn_card[n]->SetColour(u"FFFFFF", u"FFFFFF");
  }
  TurnCard(1, u"00FF00");
  Enable(*btn_higher, true);
  Enable(*btn_lower, true);
  btn_ok->Hide();
  Enable(*btn_Accept, false);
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
  if (N::cardno >= kCards) return;
  ++N::cardno;
  N::pending = direction;
  N::calltime = frameclock.currenttime;
  Enable(*N::btn_lower, false);
  Enable(*N::btn_higher, false);
  Enable(*N::btn_Accept, false);
}
}  // namespace

void TScreen_Negotiate::ButtonLower() { Call(-1); }
void TScreen_Negotiate::ButtonHigher() { Call(1); }

void TScreen_Negotiate::Update() {
  if (cardno > 1 && cardno <= kCards && pending != 0 && frameclock.currenttime - calltime > kTurnAfter) {
    const int card = cards[size_t(cardno)], before = cards[size_t(cardno - 1)];
    const bool right = (card < before && pending == -1) || (card > before && pending == 1);
    pending = 0;
    if (!right) {
      TurnCard(cardno, u"FF0000");
      Fail();
      return;
    }
    TurnCard(cardno, u"00FF00");
    PlaySound(TSlotMachine::state.sndWin, fxchannel);
    UpdateInstrucs();
    if (cardno == kCards) Success();
  }
  if (cardno < kCards && btn_higher->alive == 0 && frameclock.currenttime - calltime > kButtonsAfter) {
    Enable(*btn_higher, true);
    Enable(*btn_lower, true);
    if (cardno >= 2) Enable(*btn_Accept, true);
  }
}

void TScreen_Negotiate::UpdateInstrucs() {
  const String stake = IntToString(Stake());
  String text = L(u"CMESSAGE_CONTRACTINCREASE");
  ReplaceAll(text, u"$percent", stake);
  if (offer && offer->club) ReplaceAll(text, u"$clubname", offer->club->labelname);
  lbl_Instrucs->SetText(text, String(), -1, -1);
  lbl_Percent->SetText(stake + u"%", String(), -1, -1);
  String accepttext = L(u"highlow_EndNegotiations");
  ReplaceAll(accepttext, u"$percent", stake);
  btn_Accept->SetText(accepttext, String(), -1, -1);
}

void TScreen_Negotiate::Success() {
  if (offer) offer->IncreaseOffer(Stake());
  PlaySound(TSlotMachine::state.sndWin, fxchannel);
  Banner(u"Success!", 1000);
  Enable(*btn_Accept, false);
  btn_ok->SetIcon(sharedmedia.imgTick);
  btn_ok->Show();
}

void TScreen_Negotiate::Fail() {
  cardno = kWrong;
  if (offer) offer->newbossrel -= RandomInt(10, 20);
  TScreen_ContractOffer::UpdateOfferDetails(0, 0);
  UpdateInstrucs();
  PlaySound(TScreen_Casino::state.sndLose, fxchannel);
  Banner(u"Fail!", 1000);
  btn_ok->SetIcon(sharedmedia.imgArrowR);
  btn_ok->Show();
}

void TScreen_Negotiate::ButtonAccept() {
  // Only while the buttons are back after a right call: a press on the dimmed button is nothing.
  if (btn_Accept->alive == 0) return;
  if (offer) offer->IncreaseOffer(Stake());
  TScreen::SetActive(u"contractoffer", String());
}

void TScreen_Negotiate::ButtonOk() { TScreen::SetActive(u"contractoffer", String()); }

void TScreen_Negotiate::Reset() {
  state = TState();
}

}  // namespace kv
