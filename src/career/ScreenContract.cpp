/*
 * Runs two linked screens: one puts a new contract beside the current one, the other shows the
 * current contract with the player's transfer status, wishes and offers. The offer screen is given
 * an offer and two callbacks, and its buttons decide which callback follows. The current
 * contract's column and its renew button belong to the offer screen's state but are shown on both,
 * so the offer screen must be built first, and each set-up puts the shared gadgets in the
 * condition it needs. On the other screen four lists narrow the wished move from continent to
 * club; a change in one refills those below it and ends by renewing the interested clubs and
 * offers.
 */
#include "career/ScreenContract.h"

#include "career/CareerUi.h"
#include "career/ContractOffer.h"
#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenHome.h"
#include "career/ScreenLeagues.h"
#include "core/Log.h"
#include "core/Text.h"
#include "platform/Audio.h"
#include "ui/GameGlobals.h"
#include "ui/HelpBox.h"
#include "ui/Locale.h"
#include "ui/Music.h"
#include "world/Calendar.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/Team.h"

namespace kv {

// Not private to the offer screen: the my-contract screen takes the current column and the renew
// button from here, and refreshes the boss's bar through it.
TScreen_ContractOffer::TState TScreen_ContractOffer::state;

TScreen_MyContract::TState TScreen_MyContract::state;

namespace {

constexpr const char16_t* kSelected = u"00FF00";  // the front end's colour of a raised value
constexpr const char16_t* kValue = u"888888";
constexpr const char16_t* kItemColour = u"BBBBBB";
// The help-page flags of the two screens.
constexpr int kHelpContractOffer = 11, kHelpMyContract = 6;
// The "any" entry of each wished-move list, so a choice can be taken back.
constexpr int kAny = -1;

// A current profile has to be set before anything here that reads the player is called.
TProfile& Me() { return *currentprofile; }
String L(const char16_t* key) { return GetLocalisedText(key); }

LabelPtr Label(const String& name, const String& text, int x, int y, int w, int h, const String& colour, int align) {
  return TLabel::CreateLabel({.name = name, .text = text, .x = x, .y = y, .w = w, .h = h, .fontsize = 2,
                              .colour = colour, .textcolour = u"FFFFFF", .alpha = 1.0f, .style = 1, .alignment = align,
                              .forcetxtalpha = 1});
}

// Switches a gadget off for real: it is dimmed and no longer alive. Where a press should still be
// answered, or is checked by its handler, the code changes the alpha alone.
void Enable(TGadget& g, bool on) {
  g.alive = on ? 1 : 0;
  g.SetAlph(on ? 1.0f : 0.5f);
}

// One contract's column: a titled panel with the club, its nation and league, the boss's bar
// and a caption and value per term.
TScreen_ContractOffer::TContractColumn Column(const String& side, const char16_t* title, int x, const ScreenPtr& s) {
  // The side goes into each gadget's name, which keeps the two columns apart:
  // "pan_ContractCurrent" and "pan_ContractNew". The caller stores the returned column, as later
  // updates reach the labels through it.
  TScreen_ContractOffer::TContractColumn c;
  const int w = 385;
  c.panel = TPanel::CreatePanel({.name = u"pan_Contract" + side, .text = L(title), .x = x, .y = 70, .w = w,
      .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f, .style = 1,
      .bodyheight = 430});
  s->AddGadget(c.panel);
  c.team = Label(u"lbl_Team" + side, String(), x + 10, 110, w - 20, 36, kValue, 1);
  c.nation = Label(u"lbl_Nation" + side, String(), x + 10, 152, w - 20, 30, kValue, 1);
  c.league = Label(u"lbl_League" + side, String(), x + 10, 188, w - 20, 30, kValue, 1);
  for (const LabelPtr& l : {c.team, c.nation, c.league}) c.panel->AddChild(l);
  c.panel->AddChild(Label(u"lbl_Boss" + side, L(u"Boss"), x + 10, 228, 120, 30, u"FFFFFF", 0));
  c.boss = TProgressBar::CreateProgressBar({.name = u"prg_Boss" + side, .x = x + 135, .y = 228, .w = w - 145, .h = 30,
                                            .fontsize = 2, .colour = u"FFFFFF", .fillcolour = u"00FF00",
                                            .textcolour = u"FFFFFF", .alpha = 0.8f, .framestyle = 3});
  c.panel->AddChild(c.boss);
  // The side's text also decides the layout: "New" is the one value that gives a signing fee row
  // and the caption for a length instead of an expiry.
  const bool isnew = side == u"New";
  // The value points at the column's field that is to receive the label, so one loop can fill all
  // the terms.
  struct Row {
    const char16_t *stem, *caption;
    LabelPtr* value;
  };
  // The signing fee has to stay last, because the loop stops there for the current contract
  // instead of skipping a row.
  const Row rows[] = {{u"Wage", u"Wage", &c.wage},
                      {u"Goal", u"Goal Bonus", &c.goal},
                      {u"Assist", u"Assist Bonus", &c.assist},
                      {u"Clean", u"Clean Sheet Bonus", &c.clean},
                      {u"Length", isnew ? u"Length" : u"Expires", &c.length},
                      {u"SigningFee", u"Signing Fee", &c.fee}};
  int y = 268;
  for (const Row& r : rows) {
    // The current column's fee label therefore stays null, and code that serves both columns must
    // not touch it.
    if (r.value == &c.fee && !isnew) break;
    c.panel->AddChild(Label(u"lbl_" + String(r.stem) + side + u"1", L(r.caption), x + 10, y, 220, 30, u"FFFFFF", 0));
    *r.value = Label(u"lbl_" + String(r.stem) + side + u"2", String(), x + 235, y, w - 245, 30, kValue, 1);
    c.panel->AddChild(*r.value);
    // The rows start at 268 and go down by 36, which puts the fee at 448. The current column ends
    // with its row at 412 and leaves the space beneath for the renew button at 476.
    y += 36;
  }
  return c;
}

// A club, its nation and its league with the club's place, into a column.
void ShowClub(TScreen_ContractOffer::TContractColumn& c, const TClub& club) {
  c.team->SetColour(club.GetPrimaryColour(), u"FFFFFF");
  c.team->SetText(club.labelname, String(), -1, -1);
  // A nation that is not found gives an empty text, so the name from the club shown before does
  // not stay behind.
  auto nation = TNation::SelectById(int(club.nationid));
  c.nation->SetText(nation ? nation->labelname : String(), String(), -1, -1);
  // The club's place goes before the league's name once the season's tables stand.
  auto league = TCompetition::SelectById(int(club.leagueid));
  // Stays empty when the league is not found. When it is found, an empty place means that the
  // league's name stands alone, without a leading space.
  String text;
  if (league) {
    const String place = TablePlaceText(*league, club.id);
    text = place.empty() ? league->name : place + u" " + league->name;
  }
  c.league->SetText(text, String(), -1, -1);
}

// Covers the four terms that both columns share. The length and the fee are left to the callers,
// as one column shows an expiry and the other a length and a fee.
void ShowTerms(TScreen_ContractOffer::TContractColumn& c, int wage, int goal, int assist, int clean) {
  c.wage->SetText(FormatMoney(wage, 0), String(), -1, -1);
  c.goal->SetText(FormatMoney(goal, 0), String(), -1, -1);
  c.assist->SetText(FormatMoney(assist, 0), String(), -1, -1);
  c.clean->SetText(FormatMoney(clean, 0), String(), -1, -1);
}

// The club of a wished-move list's choice, 0 for any.
int Chosen(const TCombo& combo) { return std::max(combo.GetSelectedItemId(), 0); }

// Refills a wished-move list: its "any" entry first, then the items given.
void Refill(TCombo& combo, const std::vector<std::pair<String, int>>& items) {
  // Clearing first also drops the old choice, so a choice made under another parent cannot survive
  // the refill.
  combo.ClearItems();
  // The list's own caption serves as the entry. Its id of -1 becomes 0 in Chosen, which is how the
  // profile writes a wish left open. A refilled list thus has at least one item.
  combo.AddItem(combo.txt, kItemColour, u"FFFFFF", kAny);
  for (const auto& [text, id] : items) combo.AddItem(text, kItemColour, u"FFFFFF", id);
}

// A club as the lists of interested clubs write it: its name and, in brackets, its league's
// code at home or its nation's code abroad.
String ClubWithCode(const TClub& club) {
  const TProfile& p = Me();
  String code;
  // A player without a club has no home nation, so clubs are then written with their nation's
  // code. If the league or nation is not found, the brackets stay empty.
  if (p.myclub && club.nationid == p.myclub->nationid) {
    if (auto league = TCompetition::SelectById(int(club.leagueid))) code = league->tla;
  } else if (auto nation = TNation::SelectById(int(club.nationid))) {
    code = nation->tla;
  }
  return club.labelshortname + u" (" + code + u")";
}

// The slot n matters beyond the layout: ButtonOffer reads it back from the button's name and uses
// it as an index into the same list of clubs. Callers hide all the buttons first, since this only
// shows them.
void ShowOfferButton(int n, const TClub& club) {
  ButtonPtr& b = TScreen_MyContract::state.btn_Offer[n];
  b->SetText(club.tla, String(), -1, -1);
  b->SetColour(club.GetPrimaryColour(), u"FFFFFF");
  b->Show();
}

// The offer screen over an offer, with the my-contract screen as what follows either way.
void OpenOffer(const std::shared_ptr<TClub>& club) {
  // Whether the offer is accepted or turned down, the my-contract screen is set up again and reads
  // the contract as it then stands.
  TScreen_ContractOffer::SetUpScreen(TContractOffer::GetOffer(club), TScreen_MyContract::SetUpScreen,
                                     TScreen_MyContract::SetUpScreen);
}

}  // namespace

// ---- The contract offer ------------------------------------------------------------------------

void TScreen_ContractOffer::CreateScreen() {
  // Has to run before the my-contract screen is built, which adds this screen's current panel to
  // itself and points a help page at the renew button.
  state.screen = TScreen::CreateScreen(u"contractoffer", nullptr, nullptr, nullptr);
  if (!state.sndPhone) state.sndPhone = LoadMySound(u"GameMedia/Sounds/Phone.ogg", 0);
  const int vw = virtualwidth;
  PanelPtr title =
      TPanel::CreatePanel({.name = u"pan_title", .text = L(u"Contract Offer"), .w = vw, .h = 60,
          .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 4, .alpha = 1.0f, .split = 1});
  state.screen->AddGadget(title);
  state.btn_help = TButton::CreateButton({.name = u"btn_help", .x = vw - 50, .y = 10, .w = 40, .h = 40, .alive = 1,
                                    .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgHelp,
                                    .hit = TScreen::ButtonHelp, .alpha = 1.0f, .style = 1});
  title->AddChild(state.btn_help);

  PanelPtr nav = TPanel::CreatePanel({.name = u"navpanel", .y = 540, .w = vw, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1.0f});
  state.screen->AddGadget(nav);
  state.reject = TButton::CreateButton({.name = u"reject", .text = L(u"transfer_Consider"), .x = 10, .y = 550, .w = 180,
                                  .h = 40, .alive = 1, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                  .icon = sharedmedia.imgCross, .hit = ButtonReject, .alpha = 1.0f, .style = 1});
  state.negotiate = TButton::CreateButton({.name = u"negotiate", .text = L(u"transfer_Negotiate"), .x = vw / 2 - 90, .y = 550,
                                     .w = 180, .h = 40, .alive = 1, .fontsize = 2, .colour = u"FFFFFF",
                                     .textcolour = u"FFFFFF", .icon = sharedmedia.imgRefresh, .hit = ButtonNegotiate, .alpha = 1.0f,
                                     .style = 1});
  state.accept = TButton::CreateButton({.name = u"accept", .text = L(u"transfer_Accept"), .x = vw - 190, .y = 550, .w = 180,
                                  .h = 40, .alive = 1, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                  .icon = sharedmedia.imgTick, .hit = ButtonAccept, .alpha = 1.0f, .style = 1});
  for (const ButtonPtr& b : {state.reject, state.negotiate, state.accept}) nav->AddChild(b);

  state.current = Column(u"Current", u"Current Contract", 10, state.screen);
  // Its handler belongs to the my-contract screen. It sits here as part of the shared column, and
  // SetUpScreen switches it off while an offer is on view.
  state.btn_Renew = TButton::CreateButton({.name = u"btn_Renew", .text = L(u"Renew Contract"), .x = 20, .y = 476, .w = 365,
                                     .h = 44, .alive = 1, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                     .icon = sharedmedia.imgRefresh, .hit = TScreen_MyContract::ButtonRenewContract, .alpha = 1.0f,
                                     .style = 1});
  // As a child of the panel it goes wherever the column is shown, on either screen.
  state.current.panel->AddChild(state.btn_Renew);
  state.fresh = Column(u"New", u"New Contract", vw / 2 + 5, state.screen);

  // The target is passed as a pointer, so each page can be made only after its gadget exists.
  auto page = [&](const GadgetPtr& target, const char16_t* key, int side) {
    state.screen->lHelp.AddLast(THelpBox::Create(target, 0, 0, 0, 0, L(key), side, 2));
  };
  page(state.current.boss, u"CHELP_CONTRACTBOSS1", 1);
  page(state.fresh.boss, u"CHELP_CONTRACTBOSS2", 1);
  page(state.negotiate, u"CHELP_CONTRACTNEGOTIATE", 2);
}

void TScreen_ContractOffer::SetUpScreen(const std::shared_ptr<TContractOffer>& newoffer,
                                        std::function<void()> reject_, std::function<void()> accept_) {
  TScreen::SetActive(u"contractoffer", u"");
  // The offer and callbacks are stored before the check for a built screen, so the three buttons'
  // functions have what they need even without gadgets.
  state.offer = newoffer;
  state.onreject = std::move(reject_);
  state.onaccept = std::move(accept_);
  if (!state.screen) return;
  TProfile& p = Me();
  // With a club there are two contracts to compare and terms to haggle over. Without one this is a
  // first contract: the old column is hidden, negotiation is taken away and the left button says
  // reject instead of consider.
  if (p.myclub) {
    ShowCurrentContract();
    UpdateCurrentContractDetails();
    state.negotiate->Show();
    state.reject->SetText(L(u"transfer_Consider"), String(), -1, -1);
  } else {
    HideCurrentContract();
    state.negotiate->Hide();
    state.reject->SetText(L(u"transfer_Reject"), String(), -1, -1);
  }
  // The column is shared with the my-contract screen, which enables this button; here an offer is
  // already open.
  Enable(*state.btn_Renew, false);
  // The bar jumps to its value and no term is coloured, because nothing has been raised yet.
  UpdateOfferDetails(1, 0);
  TScreen::SetActiveGadget(u"accept");
  // The phone is heard only while the first of the player's items is set.
  if (p.items[0] != 0) PlaySound(state.sndPhone, gamechannels.fxchannel);
  // Help is kept from a player without a club, because its pages point at the current boss's bar
  // and at the negotiate button, and both are hidden for him.
  if (p.myclub) {
    state.btn_help->Show();
    if (p.helppages[kHelpContractOffer] == 0) {
      TScreen::Tutorial();
      p.MarkTutorialSeen(kHelpContractOffer);
    }
  } else {
    state.btn_help->Hide();
  }
}

void TScreen_ContractOffer::HideCurrentContract() {
  state.current.panel->Hide();
  state.fresh.panel->Show();
  // The position test makes a repeated call harmless. At a width of 800 the panel goes from 405 to
  // 205, and a second call finds it left of 400 and leaves it there.
  if (state.fresh.panel->x >= virtualwidth / 2) state.fresh.panel->SetPosition(state.fresh.panel->x - virtualwidth / 4, state.fresh.panel->y, 1);
}

void TScreen_ContractOffer::ShowCurrentContract() {
  state.current.panel->Show();
  state.fresh.panel->Show();
  // The reverse step with the same guard: 205 goes back to 405, and a panel already in the right
  // half stays put.
  if (state.fresh.panel->x < virtualwidth / 2) state.fresh.panel->SetPosition(state.fresh.panel->x + virtualwidth / 4, state.fresh.panel->y, 1);
}

void TScreen_ContractOffer::UpdateCurrentContractDetails() {
  TProfile& p = Me();
  // The my-contract screen calls this too, so both the club and the built column are checked here
  // and not left to the callers.
  if (!p.myclub || !state.screen) return;
  auto club = p.myclub;
  // A transferlisted value of 4 means that he is out on loan. His contract is still with the
  // parent club, so that club is shown. If it cannot be found, the club he plays for stays in its
  // place.
  const bool onloan = p.transferlisted == 4 && p.onloanfrom > 0;
  if (onloan)
    if (auto parent = TClub::SelectById(p.onloanfrom)) club = parent;
  ShowClub(state.current, *club);
  state.current.boss->fillcolour = u"00FF00";
  // On loan, relationboss belongs to the club he is lent to, so the parent club's boss is read
  // from oldbossrel.
  state.current.boss->SetPercent(float(onloan ? p.oldbossrel : p.relationboss), 1);
  ShowTerms(state.current, p.contractwage, p.contractgoalbonus, p.contractassistbonus, p.contractcleanbonus);
  state.current.length->SetText(p.GetStringContractExpires(), String(), -1, -1);
}

// Instant is handed to the boss's bar. A highlight of 1 marks the money terms as raised, and any
// other value shows them plain.
void TScreen_ContractOffer::UpdateOfferDetails(int instant, int highlight) {
  if (!state.offer || !state.screen) return;
  if (state.offer->club) ShowClub(state.fresh, *state.offer->club);
  // The colour turns at 50 but negotiation ends below 40, so the two say different things: at 45
  // the bar is red and the button can still be bright, at 39 the button is dimmed as well.
  state.fresh.boss->fillcolour = state.offer->newbossrel < 50 ? u"FF0000" : u"00FF00";
  state.fresh.boss->SetPercent(float(state.offer->newbossrel), instant);
  // The colours are reset first, or a highlight from an earlier call would remain on terms that
  // did not change this time.
  for (const LabelPtr& l : {state.fresh.wage, state.fresh.goal, state.fresh.assist, state.fresh.clean, state.fresh.length, state.fresh.fee})
    l->SetColour(kValue, u"FFFFFF");
  // The length is left out, so it keeps its plain colour even after a raise.
  if (highlight == 1)
    for (const LabelPtr& l : {state.fresh.wage, state.fresh.goal, state.fresh.assist, state.fresh.clean, state.fresh.fee})
      l->SetColour(kSelected, u"FFFFFF");
  ShowTerms(state.fresh, state.offer->wage, state.offer->goalbonus, state.offer->assistbonus, state.offer->cleanbonus);
  state.fresh.fee->SetText(FormatMoney(state.offer->signingfee, 0), String(), -1, -1);
  state.fresh.length->SetText(state.offer->GetStringLength(), String(), -1, -1);
  // Dimmed, not switched off: a press says why there is nothing to negotiate.
  state.negotiate->SetAlph(state.offer->negotiationsuccess == 1 || state.offer->newbossrel < 40 ? 0.5f : 1.0f);
}

void TScreen_ContractOffer::ButtonReject() {
  // The callback may set this screen up again with new callbacks.
  const auto next = state.onreject;
  // Turning down a first contract needs a confirmation, and any answer but 1 keeps the offer open.
  // A player with a club is not asked, as his present contract goes on.
  if (!Me().myclub && CareerUi().Ask(L(u"CMESSAGE_FIRSTCONTRACTREJECT"), 1, 1) != 1) return;
  if (next) next();
}

void TScreen_ContractOffer::ButtonNegotiate() {
  // The offer and callback are held in local copies, because what is called next may set this
  // screen up with others.
  const auto kept = state.offer;
  const auto next = state.onreject;
  // A result of 0 ends the talks and goes the same way as a rejection; any other result keeps the
  // screen open. The negotiation stands before the test of the callback, so it takes place even
  // when there is none.
  if (kept && kept->DoNegotiation() == 0 && next) next();
}

void TScreen_ContractOffer::ButtonAccept() {
  // The copy keeps the offer alive through the signing and the callback, whatever happens to the
  // state meanwhile.
  const auto kept = state.offer;
  const auto next = state.onaccept;
  if (!kept) return;
  // Signing comes before the callback, so the screen that follows reads the profile after the
  // signing.
  kept->SignForNewClub();
  if (next) next();
}

// Lets go of the offer and both callbacks as well as the gadgets, the phone sound and the shared
// column.
void TScreen_ContractOffer::Reset() { state = TState(); }

// ---- My contract ----------------------------------------------------------------------------------

void TScreen_MyContract::CreateScreen() {
  state.screen = TScreen::CreateScreen(u"mycontract", nullptr, nullptr, nullptr);
  const int vw = virtualwidth;
  // The player's name, money and energy stay in view, as on every career page.
  if (TScreen_GameMenu::state.pan_title) state.screen->AddGadget(TScreen_GameMenu::state.pan_title);
  // The offer screen builds the current contract's column; it is shown here too.
  if (TScreen_ContractOffer::state.current.panel) state.screen->AddGadget(TScreen_ContractOffer::state.current.panel);

  PanelPtr nav = TPanel::CreatePanel({.name = u"navpanel", .y = 540, .w = vw, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1.0f});
  state.screen->AddGadget(nav);
  // Leaving by this button also stores the wished move, which is why it has a handler of its own
  // instead of opening the home screen directly.
  state.btn_play = TButton::CreateButton({.name = u"btn_play", .x = vw - 130, .y = 550, .w = 120, .h = 40, .alive = 1,
                                    .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                    .icon = TScreen_GameMenu::Icon(u"Home.png"), .hit = ButtonPlay, .alpha = 1.0f,
                                    .style = 1, .tooltip = L(u"tt_Home")});
  nav->AddChild(state.btn_play);

  const int x = vw / 2 + 5, w = 385;
  PanelPtr status = TPanel::CreatePanel({.name = u"pan_TransferStatus", .text = L(u"Transfer Status"), .x = x,
      .y = 70, .w = w, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f,
      .style = 1, .bodyheight = 324});
  state.screen->AddGadget(status);
  state.lbl_Status1 = Label(u"lbl_Status2", L(u"Transfer Listed"), x + 10, 110, 210, 30, u"FFFFFF", 0);
  state.lbl_Status2 = Label(u"lbl_Status2", String(), x + 225, 110, w - 235, 30, kValue, 1);
  // A request a row of its own: its texts change with the state and some are long.
  state.btn_RequestTransfer = TButton::CreateButton({.name = u"btn_RequestTransfer", .text = L(u"transfer_Request"),
                                               .x = x + 10, .y = 146, .w = w - 20, .h = 34, .alive = 1, .fontsize = 2,
                                               .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                               .hit = ButtonRequestTransfer, .alpha = 1.0f, .style = 1});
  state.btn_RequestLoan = TButton::CreateButton({.name = u"btn_RequestLoan", .text = L(u"transfer_RequestLoan"), .x = x + 10,
                                           .y = 184, .w = w - 20, .h = 34, .alive = 1, .fontsize = 2,
                                           .colour = u"FFFFFF", .textcolour = u"FFFFFF", .hit = ButtonRequestLoan,
                                           .alpha = 1.0f, .style = 1});
  state.lbl_desired = Label(u"lbl_desired", L(u"Desired Transfer"), x + 10, 226, w - 20, 28, u"FFFFFF", 0);
  // In the smaller font: a list's text is centred, and the longer languages' words would run into
  // the arrow at its left.
  auto combo = [&](const char16_t* name, const char16_t* caption, int cx, int cy, GadgetCallback ret) {
    // The caption does double duty: Refill later uses the list's text as the entry that takes a
    // choice back.
    return TCombo::CreateCombo({.name = name, .caption = L(caption), .x = cx, .y = cy, .w = 180, .h = 30, .alive = 1,
                                .fontsize = 1, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .alpha = 1.0f,
                                .ret = std::move(ret), .style = 1});
  };
  state.cmb_Continent = combo(u"cmb_Continent", u"Any Continent", x + 10, 258, ComboContinent);
  state.cmb_Nation = combo(u"cmb_Nation", u"Any Nation", x + 195, 258, ComboNation);
  state.cmb_Division = combo(u"cmb_Division", u"Any Division", x + 10, 294, ComboDivision);
  state.cmb_Club = combo(u"cmb_Club", u"Any Club", x + 195, 294, ComboClub);
  LabelPtr interested = Label(u"lbl_clubsinterested1", L(u"Clubs Interested"), x + 10, 332, w - 20, 28, u"FFFFFF", 0);
  state.lbl_clubsinterested2 = Label(u"lbl_clubsinterested2", String(), x + 10, 364, w - 20, 54, kValue, 0);
  // The element type is written out because labels and buttons have different pointer types, and a
  // plain braced list could not settle on one.
  for (const GadgetPtr& g : std::initializer_list<GadgetPtr>{state.lbl_Status1, state.lbl_Status2, state.btn_RequestTransfer,
                                                             state.btn_RequestLoan, state.lbl_desired, interested,
                                                             state.lbl_clubsinterested2})
    status->AddChild(g);
  // The lists last, so that an open one is drawn over the rest.
  for (const ComboPtr& c : {state.cmb_Club, state.cmb_Division, state.cmb_Nation, state.cmb_Continent}) status->AddChild(c);

  state.lbl_Offers = TLabel::CreateLabel({.name = u"lbl_Offers", .x = x, .y = 430, .w = w, .h = 44, .fontsize = 1,
                                    .colour = kValue, .textcolour = u"FFFFFF", .alpha = 1.0f, .style = 1,
                                    .alignment = 1, .forcetxtalpha = 1});
  state.screen->AddGadget(state.lbl_Offers);
  // Five buttons of 73 at steps of 78 end at 4 * 78 + 73 = 385, exactly the panel's width. The
  // names run from "btn_Offer0" to "btn_Offer4", and ButtonOffer takes the slot from the digit.
  for (int n = 0; n < 5; ++n) {
    state.btn_Offer[n] = TButton::CreateButton({.name = u"btn_Offer" + IntToString(n), .x = x + n * 78, .y = 482, .w = 73,
                                          .h = 44, .alive = 1, .fontsize = 2, .colour = u"FFFFFF",
                                          .textcolour = u"FFFFFF", .hit = ButtonOffer, .alpha = 1.0f, .style = 1});
    state.btn_Offer[n]->Hide();
    state.screen->AddGadget(state.btn_Offer[n]);
  }

  auto page = [&](const GadgetPtr& target, const char16_t* key, int side) {
    state.screen->lHelp.AddLast(THelpBox::Create(target, 0, 0, 0, 0, L(key), side, 2));
  };
  // This target was built by the offer screen, one more reason why that screen comes first.
  page(TScreen_ContractOffer::state.btn_Renew, u"CHELP_RENEWCONTRACT", 2);
  page(state.btn_RequestTransfer, u"CHELP_TRANSFERBUTTON", 1);
  page(state.btn_RequestLoan, u"CHELP_LOANBUTTON", 1);
  page(state.cmb_Continent, u"CHELP_TRANSFERCOMBOS", 1);
}

void TScreen_MyContract::SetUpScreen() {
  TScreen::SetActive(u"mycontract", u"btn_play");
  if (!state.screen) return;
  TScreen_ContractOffer::UpdateCurrentContractDetails();
  WriteLog(u"Updated Details");
  // The offer screen hides this shared panel for a player without a club and switches its button
  // off, so both are put right on each visit.
  TScreen_ContractOffer::state.current.panel->Show();
  Enable(*TScreen_ContractOffer::state.btn_Renew, true);
  // This goes before the label and the offer buttons, because it runs down to ComboClub, which
  // works out the interested clubs that those two display.
  UpdateTransferStatus();
  WriteLog(u"Updated Transfer Status");
  UpdateClubsInterestedLabel();
  WriteLog(u"Updated Label");
  UpdateOfferButtons();
  WriteLog(u"Updated Buttons");
  TProfile& p = Me();
  if (p.helppages[kHelpMyContract] == 0) {
    TScreen::Tutorial();
    p.MarkTutorialSeen(kHelpMyContract);
  }
}

void TScreen_MyContract::ButtonPlay() {
  TProfile& p = Me();
  // Takes the choices straight from the four lists, with 0 for each one left open.
  p.SetDesiredMove(Chosen(*state.cmb_Continent), Chosen(*state.cmb_Nation), Chosen(*state.cmb_Division), Chosen(*state.cmb_Club));
  TScreen_Home::SetUpScreen();
}

void TScreen_MyContract::UpdateTransferStatus() {
  TProfile& p = Me();
  // Everything is first put back to the look of a player who is not listed. The cases below then
  // change only what differs, so nothing is left over from the previous state.
  state.lbl_Status1->SetText(L(u"Transfer Listed"), String(), -1, -1);
  state.lbl_desired->SetText(L(u"Desired Transfer"), String(), -1, -1);
  state.btn_RequestTransfer->SetAlph(1);
  state.btn_RequestLoan->SetAlph(1);
  state.btn_RequestTransfer->SetText(L(u"transfer_Request"), String(), -1, -1);
  state.btn_RequestLoan->SetText(L(u"transfer_RequestLoan"), String(), -1, -1);
  auto status = [&](const String& text, const char16_t* colour) {
    state.lbl_Status2->SetColour(colour, u"FFFFFF");
    state.lbl_Status2->SetText(text, String(), -1, -1);
  };
  // The values are 1 for a transfer request he can cancel, 2 for being on the transfer list, 3 for
  // being loan listed and 4 for being on loan. The rest count as not listed.
  switch (p.transferlisted) {
    case 1:
      status(L(u"Yes"), u"00FF00");
      state.btn_RequestTransfer->SetText(L(u"transfer_CancelRequest"), String(), -1, -1);
      // The dimming is more than a look: ButtonRequestLoan does nothing unless the alpha is
      // exactly 1. The same holds for the transfer button in the cases below.
      state.btn_RequestLoan->SetAlph(0.5f);
      break;
    case 2:
      status(L(u"Yes"), u"00FF00");
      state.btn_RequestTransfer->SetText(L(u"transfer_ComeOffList"), String(), -1, -1);
      state.btn_RequestLoan->SetAlph(0.5f);
      break;
    case 3:
      status(L(u"Yes"), u"00FF00");
      // The roles are swapped: the loan button now takes him off the list and the transfer button
      // is blocked.
      state.btn_RequestTransfer->SetAlph(0.5f);
      state.btn_RequestLoan->SetText(L(u"transfer_ComeOffList"), String(), -1, -1);
      state.lbl_Status1->SetText(L(u"Loan Listed"), String(), -1, -1);
      state.lbl_desired->SetText(L(u"Desired Loan"), String(), -1, -1);
      break;
    case 4:
      // The status names the club he is lent to, while the contract column on the left shows his
      // parent club.
      status(p.myclub ? p.myclub->labelname : String(), u"00FF00");
      state.btn_RequestTransfer->SetAlph(0.5f);
      state.btn_RequestLoan->SetText(L(u"transfer_CancelLoan"), String(), -1, -1);
      state.lbl_Status1->SetText(L(u"On Loan"), String(), -1, -1);
      // Cleared before UpdateDesiredCombos below reads the wish, so the lists do not bring an old
      // one back.
      p.ClearDesiredMove();
      break;
    default: status(L(u"No"), u"FF0000"); break;
  }
  // Comes after the switch so that it overrides whatever a case left bright: a retired player can
  // request neither move.
  if (p.retired) {
    state.btn_RequestTransfer->SetAlph(0.5f);
    state.btn_RequestLoan->SetAlph(0.5f);
  }
  // Also renews the interested clubs and the offer buttons, since filling the lists ends in
  // ComboClub.
  UpdateDesiredCombos();
}

void TScreen_MyContract::UpdateDesiredCombos() {
  WriteLog(u"UpdateDesiredCombos");
  TProfile& p = Me();
  // The continents are filled in only when the list is empty, on the first visit or after a lock
  // emptied it. The other three lists are refilled each time by the list above them.
  if (state.cmb_Continent->CountItems() == 0) {
    std::vector<std::pair<String, int>> items;
    if (TContinent::list)
      for (const auto& c : *TContinent::list) items.push_back({c->name, c->id});
    Refill(*state.cmb_Continent, items);
  }
  const bool locked = p.MoveWishLocked();
  // A locked wish is cleared before it is read, so the values taken below are those of the cleared
  // wish.
  if (locked) p.ClearDesiredMove();
  // Copied before any list is touched, because each step below runs down to ComboClub, which
  // writes the lists' present choices to the profile. A wish for a division would lose its nation
  // and division as soon as ComboContinent ran.
  const int continent = p.desiredcontinentid, nation = p.desirednationid, league = p.desiredleagueid,
            club = p.desiredclubid;
  state.cmb_Continent->SelectItemById(continent);
  ComboContinent();
  // The choices must be restored from the top down: a nation can be selected only after
  // ComboContinent has filled its list, and so on to the club. The first level left open ends the
  // descent.
  if (continent > 0 && nation > 0) {
    state.cmb_Nation->SelectItemById(nation);
    ComboNation();
    if (league > 0) {
      state.cmb_Division->SelectItemById(league);
      ComboDivision();
      if (club > 0) {
        state.cmb_Club->SelectItemById(club);
        ComboClub();
      }
    }
  }
  // Puts the full wish back in the profile, including any part that could not be selected in the
  // lists and was overwritten on the way down.
  p.SetDesiredMove(continent, nation, league, club);
  if (locked) {
    // The emptied list is also what makes the test at the top fill it again once the wish is no
    // longer locked.
    state.cmb_Continent->ClearItems();
    Enable(*state.cmb_Continent, false);
  } else {
    Enable(*state.cmb_Continent, true);
  }
  WriteLog(u"CombosDone");
}

void TScreen_MyContract::ComboContinent() {
  WriteLog(u"ComboContinent");
  const int continent = Chosen(*state.cmb_Continent);
  // A nation can be chosen only within a continent. With the continent left open the list is
  // switched off and holds nothing but its "any" entry.
  Enable(*state.cmb_Nation, continent > 0);
  std::vector<std::pair<String, int>> items;
  if (continent > 0 && TNation::list) {
    // The shared list of nations is itself reordered, and the loop then adds the items in that
    // order.
    TNation::SortListBy(2, 1);
    // A nation without leagues is left out, as it would have no division to offer in the next
    // list.
    for (const auto& n : *TNation::list)
      if (n->continent == continent && n->HasLeagues()) items.push_back({n->labelshortname, n->id});
  }
  Refill(*state.cmb_Nation, items);
  // Runs even when no continent is chosen, because the lists further down still hold items from
  // the previous choice and have to be emptied.
  ComboNation();
}

void TScreen_MyContract::ComboNation() {
  WriteLog(u"ComboNation");
  const int nation = Chosen(*state.cmb_Nation);
  Enable(*state.cmb_Division, nation > 0);
  std::vector<std::pair<String, int>> items;
  if (nation > 0 && TCompetition::list) {
    TCompetition::SortListBy(1, 1);
    for (const auto& c : *TCompetition::list)
      if (c->based == nation && c->comptype == 0 && c->level == 0 && c->duration > 1)
        items.push_back({c->labelname, c->id});
  }
  Refill(*state.cmb_Division, items);
  // The new division list starts without a choice, so the clubs of the old division are cleared by
  // going on down.
  ComboDivision();
}

void TScreen_MyContract::ComboDivision() {
  const int league = Chosen(*state.cmb_Division);
  Enable(*state.cmb_Club, league > 0);
  std::vector<std::pair<String, int>> items;
  if (league > 0 && TClub::list) {
    TClub::SortListBy(2, 1);
    // Taken after the sort above, since it is the sorted list of clubs that this selects from.
    const auto clubs = TClub::SelectListByLeagueId(league);
    for (const auto& c : *clubs) items.push_back({c->labelshortname, c->id});
  }
  Refill(*state.cmb_Club, items);
  ComboClub();
}

void TScreen_MyContract::ComboClub() {
  WriteLog(u"ComboClub");
  TProfile& p = Me();
  // A change in any of the four lists arrives here, so this is where the wish is saved. It has to
  // be stored before the interested clubs are worked out, and the label and buttons then display
  // the result.
  p.SetDesiredMove(Chosen(*state.cmb_Continent), Chosen(*state.cmb_Nation), Chosen(*state.cmb_Division), Chosen(*state.cmb_Club));
  TContractOffer::UpdateInterestedClubs();
  UpdateClubsInterestedLabel();
  UpdateOfferButtons();
}

void TScreen_MyContract::UpdateClubsInterestedLabel() {
  WriteLog(u"UpdateClubsInterestedLabel");
  TProfile& p = Me();
  // Retirement is tested first and outranks a loan listing or clubs still held in the profile.
  if (p.retired) {
    state.lbl_clubsinterested2->SetText(L(u"None"), String(), -1, -1);
    return;
  }
  // A loan listing has its own list of clubs, found afresh and not kept in interestedclubs.
  if (p.transferlisted == 3) {
    UpdateClubsInterestedLabelForLoan();
    return;
  }
  String text;
  for (int id : p.interestedclubs) {
    // A zero is an empty slot, and gaps between filled slots are allowed. The comma depends on the
    // text so far and not on the slot, so a gap leaves no stray one.
    if (id == 0) continue;
    if (auto club = TClub::SelectById(id)) text += (text.empty() ? u"" : u", ") + ClubWithCode(*club);
  }
  if (text.empty()) {
    text = L(u"None");
    // The most pressing reason is given: a contract signed too recently comes before a wish that
    // no club meets. Plain "None" remains for a player with neither.
    if (p.TooSoonSinceLastContract() == 1) text = L(u"transfer_NoClubsTooSoon");
    else if (p.desiredleagueid > 0) text = L(u"transfer_NoClubsDesiredTransfer");
  }
  state.lbl_clubsinterested2->SetText(text, String(), -1, -1);
}

void TScreen_MyContract::UpdateClubsInterestedLabelForLoan() {
  String text;
  // The same call feeds the loan buttons. This text names each club it returns, while the buttons
  // stop at five.
  const auto clubs = TContractOffer::GetClubsInterestedInLoan();
  for (const auto& club : *clubs)
    text += (text.empty() ? u"" : u", ") + ClubWithCode(*club);
  state.lbl_clubsinterested2->SetText(text.empty() ? L(u"None") : text, String(), -1, -1);
}

void TScreen_MyContract::UpdateOfferButtons() {
  WriteLog(u"UpdateOfferButtons");
  TProfile& p = Me();
  // All five are hidden first, because the branches below show only the slots they fill, and a
  // player on loan gets none.
  for (const ButtonPtr& b : state.btn_Offer) b->Hide();
  auto offers = [&](const String& text) { state.lbl_Offers->SetText(text, String(), -1, -1); };
  // The order of the branches matters: a loan or a loan listing is dealt with before the transfer
  // window is looked at.
  if (p.transferlisted == 4) {
    TMyDate ends;
    ends.sdate = p.loanexpires;
    String text = L(u"transfer_OnLoanUntil");
    ReplaceAll(text, u"$date", ends.GetString(u"WW"));
    offers(text);
  } else if (p.transferlisted == 3) {
    // Loan clubs fill the buttons from the left without gaps, so button n is entry n of the list,
    // which ButtonOffer relies on.
    int n = 0;
    const auto clubs = TContractOffer::GetClubsInterestedInLoan();
    for (const auto& club : *clubs)
      if (n < 5) ShowOfferButton(n++, *club);
    offers(L(n == 0 ? u"transfer_NoLoanOffers" : u"transfer_CurrentOffers"));
  } else if (TContractOffer::TransferWindowOpen()) {
    bool any = false;
    // Here each button keeps its club's slot, gaps included: clubs in slots 0 and 3 appear on the
    // first and fourth buttons, and ButtonOffer looks up the same slots.
    for (int n = 0; n < 5; ++n) {
      if (p.interestedclubs[size_t(n)] == 0) continue;
      // Counted before the listing is checked, so an unlisted player is told that there is
      // interest he cannot take up, and not that there is none.
      any = true;
      if (p.transferlisted == 1 || p.transferlisted == 2)
        if (auto club = TClub::SelectById(p.interestedclubs[size_t(n)])) ShowOfferButton(n, *club);
    }
    offers(L(!any ? u"transfer_NoOffers" : p.transferlisted == 0 ? u"transfer_OffersNotListed"
                                                                  : u"transfer_CurrentOffers"));
  } else {
    String text = L(u"transfer_OffersWindowOpens");
    // The number in the text follows the week of the career's date: in week 10 it is 26, in week
    // 40 it is 1.
    ReplaceAll(text, u"$num", p.date.GetWeek() <= 32 ? u"26" : u"1");
    offers(text);
  }
}

void TScreen_MyContract::ButtonOffer() {
  TProfile& p = Me();
  const String pressed = TGadget::GetActiveGadgetName();
  // "btn_Offer" has nine characters, so the slot starts at position 9 and "btn_Offer3" gives 3.
  const int n = pressed.size() > 9 ? TextToInt(pressed.substr(9)) : 0;
  if (n < 0 || n > 4) return;
  if (p.transferlisted == 3) {
    auto clubs = TContractOffer::GetClubsInterestedInLoan();
    // The clubs are asked for again at the press, so the slot is checked against the list as it is
    // now.
    if (size_t(n) >= clubs->Count()) return;
    auto club = clubs->ToVector()[size_t(n)];
    // A copy is moved 182 days ahead, leaving the career's date alone. If that passes into another
    // year the question speaks of a loan to the season's end, otherwise the general wording is
    // used.
    TMyDate later = p.date;
    later.AddDays(182);
    String question = L(later.GetYear() > p.date.GetYear() ? u"CMESSAGE_LOANOFFERTOSEASONEND" : u"CMESSAGE_LOANOFFER");
    ReplaceAll(question, u"$clubname", club->labelname);
    if (CareerUi().Ask(question, 1, 1) == 1) {
      p.GoOnLoan(club->id);
      // The loan changes the status, the contract column and the offers at once, so the whole
      // screen is set up again.
      SetUpScreen();
    }
    return;
  }
  // An empty slot or a club that cannot be found ends the press without a message.
  auto club = TClub::SelectById(p.interestedclubs[size_t(n)]);
  if (!club) return;
  // Whether the club can pay is settled here, at the press, so a club may have a button and still
  // answer that it cannot afford him.
  if (TContractOffer::CheckClubCanAffordPlayer(*club) == 1) OpenOffer(club);
  else CareerUi().Message(L(u"CMESSAGE_TRANSFERCLUBCANNOTAFFORDYOU"), 1);
}

void TScreen_MyContract::ButtonRenewContract() {
  TProfile& p = Me();
  // The refusal is a text key, or null when renewal is allowed. The log gets the key itself and
  // the player its translation.
  if (const char16_t* refusal = p.RenewalRefusal()) {
    WriteLog(refusal);
    CareerUi().Message(L(refusal), 1);
    return;
  }
  // A renewal is an offer from his own club and goes through the same screen as one from
  // elsewhere.
  OpenOffer(p.myclub);
}

namespace {
// What every request ends with: the status, the offers and the boss's mood again.
void AfterRequest() {
  TScreen_MyContract::UpdateTransferStatus();
  TScreen_MyContract::UpdateOfferButtons();
  // Only the bar of the shared column is renewed here; its club and terms are left as they are.
  TScreen_ContractOffer::state.current.boss->SetPercent(float(Me().relationboss), 1);
}
}  // namespace

void TScreen_MyContract::ButtonRequestTransfer() {
  // Dimmed means not available: UpdateTransferStatus sets the alpha to exactly 1 or 0.5, so the
  // plain comparison is enough. The press is ignored without a message.
  if (state.btn_RequestTransfer->alph != 1.0f) return;
  Me().RequestTransfer();
  AfterRequest();
}

void TScreen_MyContract::ButtonRequestLoan() {
  if (state.btn_RequestLoan->alph != 1.0f) return;
  // A cancelled loan takes him back to his club: the screen shows that club's contract.
  const bool onloan = Me().transferlisted == 4;
  // The loan state was read beforehand because the request itself can end it. The full set-up is
  // needed only then, as AfterRequest does not change the club or terms on the left.
  if (Me().RequestLoan() && onloan) SetUpScreen();
  AfterRequest();
}

// Releases this screen's own gadgets only. The column borrowed from the offer screen stays in that
// screen's state.
void TScreen_MyContract::Reset() { state = TState(); }

}  // namespace kv
