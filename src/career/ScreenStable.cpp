/*
 * Runs the stable screen in two views, the race card with its stakes and the player's horses
 * beside those for sale, and steps and draws the race itself. state.racestate steers it: 0 no race
 * set up, 1 open for bets, 2 running, 3 holding the winner's photo. SetUpNextRace leads to 1,
 * DoRace to 2, Update to 3 and back, and FinishRace to 0 again. The tables are filled from
 * horseglobals.list and the field is horseglobals.runners. Buying, selling, betting and entering a
 * horse are put to the current profile, and the screen moves on only if it agrees.
 */
#include "career/ScreenStable.h"

#include <cmath>

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "match/DrawOb.h"
#include "minigames/Horse.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/Music.h"
#include "ui/Options.h"
#include "ui/ScreenMessage.h"

namespace kv {

TScreen_Stable::TState TScreen_Stable::state;

namespace {

// Entry n - 1 belongs to the button btn_stake followed by n; CreateScreen and SetStake both rely
// on that match.
constexpr int kStakes[7] = {50, 100, 250, 500, 1000, 2500, 5000};
constexpr const char16_t* kSelected = u"00FF00";  // the chosen chip
constexpr float kFinishX = 11552;                 // a runner whose nose is past this has finished
// Track units, as is kFinishX: the run from the start line to the finish is 11552 - 5500 = 6052.
constexpr int kTrackStart = 5500;
// The runner numbers' text, readable on each runner colour (red, yellow, green, blue, magenta, cyan).
constexpr const char16_t* kNumberText[6] = {u"FFFFFF", u"000000", u"000000", u"FFFFFF", u"FFFFFF", u"000000"};

// Reset assigns a new value to the same state object, so this reference stays valid after it.
TScreen_Stable::TMedia& media = TScreen_Stable::state.media;

// Loads once and marks itself done at the start. Reset clears the mark along with the rest of the
// state, so the next CreateScreen loads again.
void LoadMedia() {
  if (media.loaded) return;
  media.loaded = true;
  media.flash = LoadMySound(u"GameMedia/Sounds/Casino/FlashBulb.ogg", 0);
  media.gallop = LoadMySound(u"GameMedia/Sounds/Casino/Gallop.ogg", SOUND_LOOP);
  media.icon_stable = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Stable.png", -1);
  media.icon_race = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"PlayRace.png", -1);
  media.icon_star = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Star.png", -1);
  const String dir = u"GameMedia/Images/Stable/";
  media.bg = LoadMyImageWhenDrawn(dir + u"Bg.png", -1);
  media.grass = LoadMyImageWhenDrawn(dir + u"Grass.png", -1);
  media.finishpost = LoadMyImageWhenDrawn(dir + u"FinishPost.png", -1);
  if (media.finishpost) SetImageHandle(media.finishpost, 37, 140);
  for (int n = 1; n <= 6; ++n) {
    Image& post = media.posts[size_t(n - 1)];
    post = LoadMyImageWhenDrawn(dir + u"Post_" + IntToString(n) + u".png", -1);
    if (post) SetImageHandle(post, 20, 82);  // its foot stands on the inner rail's line
  }
  media.railing = LoadMyImageWhenDrawn(dir + u"Railing_01.png", -1);
  if (media.railing) SetImageHandle(media.railing, 12, 63);
  media.finishline = LoadMyImageWhenDrawn(dir + u"FinishLine.png", -1);
}

String L(const char16_t* key) { return GetLocalisedText(key); }

void Say(const char16_t* key) { CareerUi().Message(L(key), 1); }

ButtonPtr Button(const String& name, const String& text, int x, int y, int w, int h, const Image& icon,
                 GadgetCallback hit, const String& tooltip) {
  return TButton::CreateButton({.name = name, .text = text, .x = x, .y = y, .w = w, .h = h, .alive = 1, .fontsize = 1,
                                .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = icon, .hit = std::move(hit),
                                .alpha = 1.0f, .style = 1, .tooltip = tooltip});
}

LabelPtr Label(const String& name, const String& text, int x, int y, int w, int h, const String& colour,
               const String& textcolour, int align) {
  return TLabel::CreateLabel({.name = name, .text = text, .x = x, .y = y, .w = w, .h = h, .fontsize = 1,
                              .colour = colour, .textcolour = textcolour, .alpha = 1.0f, .style = 1, .alignment = align,
                              .forcetxtalpha = 1});
}

PanelPtr Panel(const String& name, const String& title, int x, int y, int w, int body) {
  return TPanel::CreatePanel({.name = name, .text = title, .x = x, .y = y, .w = w, .h = 30,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.85f, .style = 1,
      .bodyheight = body});
}

// The lowered alpha is more than looks: the sell, treat and race callbacks test alph < 1 and
// refuse to act on a dimmed button.
void Dim(const ButtonPtr& b, bool dimmed) {
  b->alive = dimmed ? 0 : 1;
  b->SetAlph(dimmed ? 0.5f : 1.0f);
}

// The horse of the selected row of a table, among the horses that table lists (owned 1 or -1):
// two horses may share a name, and only the one listed there is meant.
std::shared_ptr<THorse> SelectedIn(const TablePtr& table, int owned) {
  // A selected item of 0 means no row is chosen. Column 0 holds the name in both tables, which is
  // what the search needs.
  if (!table || !horseglobals.list || table->GetSelectedItem() == 0) return nullptr;
  const String name = table->GetSelectedText(0);
  return horseglobals.list->FindFirst([&](const THorse& h) { return h.owned == owned && h.name == name; });
}

void SortByValue() {
  if (!horseglobals.list) return;
  // The sort mode is shared, and Update sets another one for the running order, so it is set again
  // right before each sort here.
  horseglobals.sortmode = 30;
  horseglobals.list->Sort(false);
}

// A short field leaves rows without a runner: they stay hidden whenever the race panel shows.
void HideEmptyRows() {
  const size_t runners = horseglobals.runners ? horseglobals.runners->Count() : 0;
  // With four runners the rows at index 4 and 5 are hidden; with no field at all, all six are.
  for (size_t i = runners; i < 6; ++i)
    for (const GadgetPtr& g : {GadgetPtr(TScreen_Stable::state.btn_Horse[i]), GadgetPtr(TScreen_Stable::state.lbl_Odds[i]),
                               GadgetPtr(TScreen_Stable::state.lbl_Horse[i])})
      if (g) g->Hide();
}

void ShowRaceFrame(bool show) {
  for (const GadgetPtr& g : {GadgetPtr(TScreen_GameMenu::state.pan_title), GadgetPtr(TScreen_Stable::state.pan_Race),
                            GadgetPtr(TScreen_Stable::state.pan_nav), GadgetPtr(TScreen_Stable::state.pan_stake)})
    if (g) show ? g->Show() : g->Hide();
  // This has to follow the loop, as showing the panel may bring its rows back.
  if (show) HideEmptyRows();
}

}  // namespace

void TScreen_Stable::CreateScreen() {
  // The media come first because the buttons below take their icons from them.
  LoadMedia();
  state.screen = TScreen::CreateScreen(u"stable", nullptr, Draw, Update);
  // The title panel belongs to the game menu and is shared with it, so ShowRaceFrame must show
  // again what it hid.
  if (TScreen_GameMenu::state.pan_title) state.screen->AddGadget(TScreen_GameMenu::state.pan_title);
  const int vw = virtualwidth, vh = virtualheight;

  state.pan_nav = TPanel::CreatePanel({.name = u"pan_nav", .y = vh - 60, .w = vw, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 1.0f, .style = 1});
  state.btn_StableHome = Button(u"btn_StableHome", String(), 10, vh - 50, 60, 40, sharedmedia.imgArrowL, ButtonQuit, String());
  state.btn_StableStable =
      Button(u"btn_StableStable", L(u"My Stable"), 80, vh - 50, 170, 40, media.icon_stable, ButtonStable, String());
  state.btn_StartRace = Button(u"btn_StartRace", String(), vw - 130, vh - 50, 120, 40, media.icon_race, ButtonRace,
                         L(u"tt_StartRace"));
  state.pan_nav->AddChild(state.btn_StableHome);
  state.pan_nav->AddChild(state.btn_StableStable);
  state.pan_nav->AddChild(state.btn_StartRace);
  state.screen->AddGadget(state.pan_nav);

  // My Stable: the player's horses on the left, those for sale on the right.
  constexpr int kRow = 16, kRows = 16;
  // Two equal panels with margins of 10: at a width of 800, pw is 385, so the left one spans 10 to
  // 395 and the right one 405 to 790. The body is what remains of the height after the navigation
  // bar, the top, the panel's heading and a gap.
  const int pw = vw / 2 - 15, body = vh - 60 - 70 - 30 - 10;
  state.pan_Owned = Panel(u"pan_Owned", L(u"My Stable"), 10, 70, pw, body);
  state.pan_Owned->AddChild(Label(u"lbl_Stable", L(u"Stable Size"), 20, 108, 200, 26, u"888888", u"FFFFFF", 0));
  state.lbl_StableSize = Label(u"lbl_StableSize", String(), 225, 108, 60, 26, u"888888", u"FFFFFF", 1);
  state.pan_Owned->AddChild(state.lbl_StableSize);
  state.tbl_Owned = TTable::CreateTable({.name = u"tbl_Owned", .x = 20, .y = 142, .rows = kRows, .rowheight = kRow,
                                   .alive = 1, .fontsize = 1, .highlight = u"00FF00", .alpha = 1.0f,
                                   .showheadings = 1});
  state.tbl_Owned->AddColumn(130, L(u"Name"), u"000000", u"FFFFFF", 0);
  state.tbl_Owned->AddColumn(55, L(u"Energy"), u"000000", u"EEEEEE", 1);
  state.tbl_Owned->AddColumn(55, L(u"Health"), u"000000", u"FFFFFF", 1);
  state.tbl_Owned->AddColumn(65, L(u"Form"), u"000000", u"EEEEEE", 1);
  state.tbl_Owned->AddColumn(60, L(u"Prizes"), u"000000", u"FFFFFF", 1);
  state.pan_Owned->AddChild(state.tbl_Owned);
  // Three buttons share the panel's width: with pw 385, bw is 115 and they start at 20, 145 and
  // 270, ending 10 short of the panel's edge.
  const int by = vh - 60 - 56, bw = (pw - 40) / 3;
  state.btn_SellHorse = Button(u"btn_SellHorse", L(u"Sell Horse"), 20, by, bw, 40, nullptr, ButtonSellHorse, String());
  state.btn_TreatHorse =
      Button(u"btn_TreatHorse", L(u"Treat Horse"), 30 + bw, by, bw, 40, nullptr, ButtonTreatHorse, String());
  state.btn_RaceHorse = Button(u"btn_RaceHorse", L(u"Race Horse"), 40 + 2 * bw, by, bw, 40, nullptr, ButtonRaceHorse,
                         String());
  state.pan_Owned->AddChild(state.btn_SellHorse);
  state.pan_Owned->AddChild(state.btn_TreatHorse);
  state.pan_Owned->AddChild(state.btn_RaceHorse);
  state.screen->AddGadget(state.pan_Owned);

  const int rx = vw / 2 + 5;
  state.pan_BuyHorse = Panel(u"pan_BuyHorse", L(u"Horses For Sale"), rx, 70, pw, body);
  // Two rows more than the owned table: there is no stable size line here, so the table starts 34
  // higher, room for two rows of 16.
  state.tbl_BuyHorse = TTable::CreateTable({.name = u"tbl_BuyHorse", .x = rx + 10, .y = 108, .rows = kRows + 2,
                                      .rowheight = kRow, .alive = 1, .fontsize = 1, .highlight = u"00FF00",
                                      .alpha = 1.0f, .showheadings = 1});
  state.tbl_BuyHorse->AddColumn(120, L(u"Name"), u"000000", u"FFFFFF", 0);
  state.tbl_BuyHorse->AddColumn(55, L(u"Health"), u"000000", u"EEEEEE", 1);
  state.tbl_BuyHorse->AddColumn(65, L(u"Form"), u"000000", u"FFFFFF", 1);
  state.tbl_BuyHorse->AddColumn(60, L(u"Prizes"), u"000000", u"EEEEEE", 1);
  state.tbl_BuyHorse->AddColumn(65, L(u"Value"), u"000000", kSelected, 1);
  state.pan_BuyHorse->AddChild(state.tbl_BuyHorse);
  state.btn_BuyHorse = Button(u"btn_BuyHorse", L(u"Buy Horse"), rx + pw - 10 - bw, by, bw, 40, nullptr, ButtonBuyHorse,
                        String());
  state.pan_BuyHorse->AddChild(state.btn_BuyHorse);
  state.screen->AddGadget(state.pan_BuyHorse);

  // The race view: the runners with their odds, and the stable's own chips.
  const int racex = 220, racew = vw - racex - 10;
  state.pan_Race = Panel(u"pan_Race", L(u"Race"), racex, 70, racew, 6 * 50 + 10);
  for (int n = 1; n <= 6; ++n) {
    const int y = 108 + (n - 1) * 50;
    const size_t i = size_t(n - 1);
    state.lbl_Horse[i] = Label(u"lbl_Horse" + IntToString(n), IntToString(n), racex + 10, y, 40, 40,
                         THorse::GetHorseColour(n), kNumberText[i], 1);
    state.lbl_Horse[i]->SetFontSize(2);
    // ButtonHorse reads the number back from this name, so the prefix and the digit must stay as
    // they are.
    state.btn_Horse[i] = Button(u"btn_Horse" + IntToString(n), u"Horse " + IntToString(n), racex + 58, y, racew - 208, 40,
                          nullptr, ButtonHorse, String());
    state.lbl_Odds[i] = Label(u"lbl_Odds" + IntToString(n), String(), racex + racew - 142, y, 132, 40, u"AAAAAA",
                        u"FFFFFF", 1);
    state.pan_Race->AddChild(state.lbl_Horse[i]);
    state.pan_Race->AddChild(state.btn_Horse[i]);
    state.pan_Race->AddChild(state.lbl_Odds[i]);
  }
  state.screen->AddGadget(state.pan_Race);

  state.pan_stake = Panel(u"pan_stake", L(u"casino_Stake"), 10, 70, 200, 7 * 50 + 10);
  for (int n = 1; n <= 7; ++n) {
    const size_t i = size_t(n - 1);
    state.btn_stake[i] = Button(u"btn_stake" + IntToString(n), FormatMoney(kStakes[i], 0), 20, 108 + int(i) * 50, 180, 40,
                          nullptr, SetStake, String());
    // The stake lives in the state and outlasts a rebuild, so its chip is marked again here.
    state.btn_stake[i]->SetColour(kStakes[i] == state.stake ? kSelected : u"FFFFFF", String());
    state.pan_stake->AddChild(state.btn_stake[i]);
  }
  state.screen->AddGadget(state.pan_stake);
}

// Enters the screen or switches its view: not 0 for My Stable, 0 for the race. The buying, selling
// and treating callbacks also come through here to refresh the tables after a change.
void TScreen_Stable::SetUpScreen(int mystable) {
  TScreen::SetActive(u"stable", u"");
  TScreen_GameMenu::UpdateTitlePanel();
  if (!state.screen) return;
  TProfile& p = *currentprofile;
  state.showmystable = mystable != 0 ? 1 : 0;
  // The two navigation buttons are hidden one by one, not with their panel, because the home
  // button on it must stay to lead back from My Stable.
  for (const GadgetPtr& g : {GadgetPtr(state.pan_Race), GadgetPtr(state.pan_stake), GadgetPtr(state.btn_StableStable),
                            GadgetPtr(state.btn_StartRace)})
    state.showmystable ? g->Hide() : g->Show();
  for (const GadgetPtr& g : {GadgetPtr(state.pan_Owned), GadgetPtr(state.pan_BuyHorse)}) state.showmystable ? g->Show() : g->Hide();
  // Only the look changes, not alive: without a stable the button can still be pressed, and
  // ButtonStable then says why it does nothing.
  state.btn_StableStable->SetAlph(p.GetStableSize() < 1 ? 0.5f : 1.0f);
  // The gallop is cued, not played, and DoRace starts it. One channel serves the whole visit,
  // until ButtonQuit stops and drops it.
  if (!state.gallopchannel && media.gallop) state.gallopchannel = CueSound(media.gallop);
  state.lbl_StableSize->SetText(IntToString(p.GetStableSize()), String(), -1, -1);
  const bool none = THorse::CountHorsesOwned() == 0;
  for (const ButtonPtr& b : {state.btn_SellHorse, state.btn_TreatHorse, state.btn_RaceHorse}) Dim(b, none);
  RefreshTableForSale();
  RefreshTableOwned();
  // A race already set up keeps its field and its bet when the player changes views. After a
  // finished race, racestate is 0 and entering either view moves on to the next one.
  if (!horseglobals.runners || state.racestate == 0) SetUpNextRace();
  HideEmptyRows();
}

void TScreen_Stable::ButtonStable() {
  if (currentprofile->GetStableSize() < 1) {
    Say(u"CMESSAGE_NOSTABLE");
    return;
  }
  SetUpScreen(1);
}

// Steps back one level: from My Stable to the race view, and from there out of the screen. Leaving
// sets the race number to 0, so the next visit starts at race 1.
void TScreen_Stable::ButtonQuit() {
  if (state.showmystable) {
    SetUpScreen(0);
    return;
  }
  // A race set up and not run is dropped, and nothing was paid for it.
  state.racenumber = 0;
  state.racestate = 0;
  StopChannel(state.gallopchannel);
  state.gallopchannel.reset();
  // The bars move from where they stood to where the outing left them.
  CareerUi().ShowScreen(u"Relationships", 0);
}

// Sets the amount only; no money moves until DoRace asks for the bet. The stake can therefore
// still change after a horse is chosen.
void TScreen_Stable::SetStake() {
  const String name = TGadget::GetActiveGadgetName();
  for (int n = 1; n <= 7; ++n) {
    if (name != u"btn_stake" + IntToString(n)) continue;
    for (const ButtonPtr& b : state.btn_stake)
      if (b) b->SetColour(u"FFFFFF", String());
    if (state.btn_stake[size_t(n - 1)]) state.btn_stake[size_t(n - 1)]->SetColour(kSelected, String());
    state.stake = kStakes[n - 1];
  }
}

void TScreen_Stable::RefreshTableForSale() {
  if (!state.tbl_BuyHorse) return;
  SortByValue();
  // The row number is kept, not the horse. After a sale or a new sort the same row may show
  // another one. With nothing selected, row 1 is taken.
  const int row = std::max(1, state.tbl_BuyHorse->GetSelectedItem());
  state.tbl_BuyHorse->ClearItems();
  if (horseglobals.list)
    for (const auto& h : *horseglobals.list)
      if (h->owned == -1)
        state.tbl_BuyHorse->AddItem({h->name, h->GetStringHealth(), h->GetStringForm(), FormatMoney(h->prize, 1),
                               FormatMoney(h->GetValue(), 1)},
                              String(), String());
  state.tbl_BuyHorse->SelectItemByRow(row);
}

void TScreen_Stable::RefreshTableOwned() {
  if (!state.tbl_Owned) return;
  SortByValue();
  const int row = std::max(1, state.tbl_Owned->GetSelectedItem());
  state.tbl_Owned->ClearItems();
  if (horseglobals.list)
    for (const auto& h : *horseglobals.list)
      if (h->owned == 1)
        state.tbl_Owned->AddItem({h->name, h->GetStringEnergy(), h->GetStringHealth(), h->GetStringForm(),
                            FormatMoney(h->prize, 1)},
                           String(), String());
  state.tbl_Owned->SelectItemByRow(row);
}

// Looks through the whole list by name alone and returns the first match, whoever owns it;
// SelectedIn is the search that respects the table.
std::shared_ptr<THorse> TScreen_Stable::GetSelectedHorse(const String& name) {
  if (!horseglobals.list) return nullptr;
  return horseglobals.list->FindFirst([&](const THorse& h) { return h.name == name; });
}

void TScreen_Stable::ButtonBuyHorse() {
  TProfile& p = *currentprofile;
  // With no row selected the pointer passed is null, so BuyHorse has to cope with that itself,
  // unlike SellHorse and TreatHorse, which take a reference.
  if (!p.BuyHorse(SelectedIn(state.tbl_BuyHorse, -1).get())) return;
  SetUpScreen(1);
  // The purchase changed the list, so the old row number means little; the selection goes back to
  // the top.
  state.tbl_Owned->SelectItemByRow(1);
  p.CheckAchievement(82);
}

void TScreen_Stable::ButtonSellHorse() {
  if (state.btn_SellHorse && state.btn_SellHorse->alph < 1) return;
  const auto h = SelectedIn(state.tbl_Owned, 1);
  if (!h) {
    Say(u"CMESSAGE_SELECTHORSE");
    return;
  }
  if (!currentprofile->SellHorse(*h)) return;
  SetUpScreen(1);
}

void TScreen_Stable::ButtonTreatHorse() {
  if (state.btn_TreatHorse && state.btn_TreatHorse->alph < 1) return;
  const auto h = SelectedIn(state.tbl_Owned, 1);
  if (!h) {
    Say(u"CMESSAGE_SELECTHORSE");
    return;
  }
  if (!currentprofile->TreatHorse(*h)) return;
  SetUpScreen(1);
}

void TScreen_Stable::ButtonRaceHorse() {
  if (state.btn_RaceHorse && state.btn_RaceHorse->alph < 1) return;
  // Six races make a visit. The number is 7 once a seventh was asked for, and 6 with racestate 0
  // means that the sixth has been run.
  if (state.racenumber > 6 || (state.racenumber == 6 && state.racestate == 0)) {
    Say(u"CMESSAGE_NOMORERACES");
    return;
  }
  // One horse of the player's per race: if the field now set up holds one, a second is refused.
  if (state.racestate != 0 && horseglobals.runners &&
      horseglobals.runners->FindFirst([](const THorse& h) { return h.owned == 1; })) {
    Say(u"CMESSAGE_ONLY1HORSE");
    return;
  }
  const auto h = SelectedIn(state.tbl_Owned, 1);
  if (!h) {
    Say(u"CMESSAGE_SELECTHORSE");
    return;
  }
  if (!currentprofile->AskToRaceHorse(*h)) return;
  // The field must exist before a horse can be entered in it. The check above has ruled out a
  // number of 6 here, so this cannot run past the last race.
  if (state.racestate == 0) SetUpNextRace();
  currentprofile->EnterHorseInRace(h);
  RefreshRunners(0);
  // My Stable is showing, so this only goes back to the race view, where the new field can be
  // seen.
  ButtonQuit();
}

// One button with two uses: it sets up the next race after a finish and starts the one set up.
// While the race runs or the photo shows, it does nothing.
void TScreen_Stable::ButtonRace() {
  if (state.racestate == 0)
    SetUpNextRace();
  else if (state.racestate == 1)
    DoRace();
}

void TScreen_Stable::SetUpNextRace() {
  WriteLog(u"SetUpNextRace");
  state.racenumber += 1;
  // The number is held at 7, so repeated calls keep giving the message without counting on.
  // racestate is left alone, and no field is drawn up.
  if (state.racenumber > 6) {
    state.racenumber = 7;
    Say(u"CMESSAGE_NOMORERACES");
    return;
  }
  if (state.pan_Race) state.pan_Race->SetText(L(u"stable_Race") + u" " + IntToString(state.racenumber) + u" / 6", String(), -1, -1);
  state.selectedhorse = 0;
  state.racestate = 1;
  // The order matters: the odds are worked out for the runners just chosen, and the rows then show
  // both. A selectedhorse of 0 means no bet.
  THorse::SelectRunners(6);
  THorse::SetRaceOdds();
  RefreshRunners(0);
  if (state.btn_StartRace) {
    state.btn_StartRace->SetIcon(media.icon_race);
    state.btn_StartRace->CreateToolTip(L(u"tt_StartRace"));
  }
}

void TScreen_Stable::ButtonHorse() {
  if (state.racestate != 1) return;
  const String name = TGadget::GetActiveGadgetName();
  if (!StartsWith(name, u"btn_Horse")) return;
  // "btn_Horse" has nine characters, so "btn_Horse4" gives 4.
  const int n = TextToInt(Mid(name, 9));
  // A row without a runner takes no bet.
  if (!horseglobals.runners || !horseglobals.runners->FindFirst([n](const THorse& h) { return h.racenum == n; })) return;
  // Only a first check against the stake of the moment; nothing is paid here, and DoRace asks the
  // profile again.
  if (currentprofile->bank < state.stake) {
    Say(u"CMESSAGE_NOTENOUGHCASH");
    return;
  }
  state.selectedhorse = n;
  RefreshRunners(0);
}

// Fills the six rows from the field. Before a race they show the odds, so a betprice of 5 reads "5
// / 1"; with showpositions they show the finishing places, the winner's in yellow.
void TScreen_Stable::RefreshRunners(int showpositions) {
  WriteLog(u"RefreshRunners");
  const auto field = THorse::RunnersInOrder();
  if (!state.pan_Race) return;
  for (size_t i = 0; i < 6; ++i) {
    const ButtonPtr& b = state.btn_Horse[i];
    const LabelPtr &odds = state.lbl_Odds[i], &number = state.lbl_Horse[i];
    if (i >= field.size()) continue;  // hidden below
    // Rows are brought back only when the panel itself shows. Otherwise a refresh from My Stable
    // or during the race would put them on top of that view.
    if (!state.pan_Race->hidden)
      for (const GadgetPtr& g : {GadgetPtr(b), GadgetPtr(odds), GadgetPtr(number)}) g->Show();
    const THorse& h = *field[i];
    if (showpositions)
      odds->SetText(L((u"position_" + IntToString(h.raceposition)).c_str()), h.raceposition == 1 ? u"FFFF00" : u"FFFFFF",
                    -1, -1);
    else
      odds->SetText(IntToString(h.betprice) + u" / 1", u"FFFFFF", -1, -1);
    b->SetText(h.name, String(), -1, -1);
    b->SetIcon(h.owned != 0 ? media.icon_star : nullptr);
    // The choice is compared by race number, not by row, and 0 never counts as chosen.
    const bool chosen = state.selectedhorse != 0 && h.racenum == state.selectedhorse;
    const String colour = chosen ? THorse::GetHorseColour(h.racenum) : String(u"FFFFFF");
    b->SetColour(colour, chosen ? ReadableOn(colour, u"FFFFFF") : String(u"FFFFFF"));
  }
  HideEmptyRows();
}

void TScreen_Stable::DoRace() {
  WriteLog(u"DoRace");
  if (!horseglobals.runners || horseglobals.runners->IsEmpty()) {
    // Nothing to run: no stake is taken, and the next race may be set up.
    Say(u"stable_NoRunners");
    state.racestate = 0;
    if (state.btn_StartRace) {
      state.btn_StartRace->SetIcon(sharedmedia.imgArrowR);
      state.btn_StartRace->CreateToolTip(L(u"tt_NextRace"));
    }
    return;
  }
  // A refusal leaves racestate at 1, so the same race can be started later, perhaps with a smaller
  // stake.
  if (!currentprofile->Bet(state.stake)) return;
  TScreen_GameMenu::UpdateTitlePanel();
  int i = 0;
  for (const auto& h : THorse::RunnersInOrder()) {
    // Strength 80 and energy 100 give a speed of 12, so that runner begins at 5500 - 360 = 5140.
    // The old position is set equal to the new one, so the first frames drawn between steps show
    // no jump.
    h->xvel = h->strength * h->energy * 0.0015f;
    h->yvel = 0;
    // Each would reach the start line after 30 steps at its starting speed.
    h->x = h->oldx = kTrackStart - 30 * h->xvel;
    h->textpos = 0;
    h->y = h->oldy = float(280 + 40 * i);
    // Random first frames keep the horses from striding in step.
    h->frame = RandomInt(0, 7);
    h->img_myjockey = horsemedia.jockeys[size_t(i % 6)];
    ++i;
  }
  // A point's place on the screen is its track position plus the camera, so the camera runs
  // negative: at -5500 the start line is at the left edge.
  state.camerax = state.oldcamerax = -kTrackStart;
  state.racestate = 2;
  TScreenMessage::ClearAll(1);
  ShowRaceFrame(false);
  state.photo.reset();
  // 0 means that this race's photo has not been taken yet; Update tests for it.
  state.phototime = 0;
  state.gallopvolume = options.soundfx / 100;
  SetChannelVolume(state.gallopchannel, state.gallopvolume);
  ResumeChannel(state.gallopchannel);
}

// One step of the race: camera, runners, order, places, then the finish. While the photo shows,
// nothing moves. Afterwards racestate returns to 2 and the rest of the field runs on.
void TScreen_Stable::Update() {
  if (state.racestate == 3) {
    if (frameclock.currenttime > state.phototime + 2500) state.racestate = 2;
    return;
  }
  if (state.racestate != 2) return;
  // Kept for Draw, which places the view between this step and the last.
  state.oldcamerax = state.camerax;
  if (const auto lead = THorse::GetLeadingHorse()) {
    // The target holds the leader a little right of the middle: at a width of 800 and a leader at
    // 8000 it is -7589, which puts him at 411.
    const float target = float(int(-lead->x - 256 + virtualwidth / 1.2f));
    // A camera too far along the track jumps back to the target at once, as it does at the start.
    // One that lags closes a quarter of the gap each step, until the finish line stands at about
    // two thirds of the width; there it stops, and the runners go on past it.
    if (state.camerax < target) state.camerax = target;
    if (state.camerax > -11520 + virtualwidth / 1.5f && state.camerax > target) state.camerax -= (state.camerax - target) * 0.25f;
  }
  THorse::UpdateAllRunners();
  if (horseglobals.runners) {
    // Sorting puts the leader first, and the places handed out below depend on that.
    horseglobals.sortmode = 7;
    horseglobals.runners->Sort();
  }
  bool finished = true;
  int place = 1;
  if (horseglobals.runners)
    for (const auto& h : *horseglobals.runners) {
      // This test comes before the place is given further down, so it first holds one step after
      // the winner crossed.
      if (state.phototime == 0 && h->raceposition == 1) {
        // The winner crossed last step: the photo of this very step, and the bet's news over it.
        if (state.screen && screensystem.currentscreen == state.screen) state.screen->Draw();
        if (PixelBuffer shot = GrabPixmap(int(screensystem.offsetx), int(screensystem.offsety), 800, 600)) state.photo = MakeGreyscaleImage(shot);
        PlaySound(media.flash, gamechannels.fxchannel);
        state.racestate = 3;
        // At least 1, because 0 would mean no photo yet and the flash would go off again.
        state.phototime = std::max(1, frameclock.currenttime);
        String text;
        // A stake of 250 at a betprice of 5 reads as 1250 won. This is only the news; SettleRace
        // does the paying in FinishRace. Without a bet there is no text.
        if (state.selectedhorse != 0 && h->racenum == state.selectedhorse)
          text = L(u"bet_YouWon") + u" " + FormatMoney(state.stake * h->betprice, 1);
        else if (state.selectedhorse != 0)
          text = L(u"bet_YouLost") + u" " + FormatMoney(state.stake, 1);
        if (!text.empty())
          TScreenMessage::Create(int(screensystem.offsetx) + virtualwidth / 2, int(screensystem.offsety) + virtualheight / 2, text, 1000,
                                 matchfonts.bmfntMatchL, nullptr, 1, u"FFFFFF");
      }
      // A place is given once, when a runner is first seen past the line, and kept however the
      // order changes later. One runner still short of it keeps the race going.
      if (h->x > kFinishX && h->raceposition == 0) h->raceposition = place;
      if (h->x <= kFinishX) finished = false;
      ++place;
    }
  if (finished) {
    state.gallopvolume = std::max(0.0f, state.gallopvolume - 0.01f);
    SetChannelVolume(state.gallopchannel, state.gallopvolume);
    FinishRace();
  }
}

void TScreen_Stable::FinishRace() {
  // The pay-outs in the order the field finished (the runners stand sorted by the race's last
  // step, leader first).
  std::vector<std::shared_ptr<THorse>> finish;
  if (horseglobals.runners)
    for (const auto& h : *horseglobals.runners) finish.push_back(h);
  currentprofile->SettleRace(finish, state.selectedhorse, state.stake);
  // The places are put in the rows while the race panel is still hidden; ShowRaceFrame then shows
  // it and hides the rows without a runner.
  RefreshRunners(1);
  state.racestate = 0;
  ShowRaceFrame(true);
  if (state.btn_StartRace) {
    state.btn_StartRace->SetIcon(sharedmedia.imgArrowR);
    state.btn_StartRace->CreateToolTip(L(u"tt_NextRace"));
  }
  // Paused, not stopped, so that the next race of the visit can resume the same channel.
  PauseChannel(state.gallopchannel);
  // The horses are updated after the settling and before the table is refilled, so My Stable shows
  // them as the race left them.
  for (const auto& h : THorse::RunnersInOrder()) h->PostRaceUpdate(h->raceposition);
  RefreshTableOwned();
}

// Paints the track and, in racestate 2, the runners. During the photo only the photo is drawn.
// Most pieces are queued with a level and appear when RenderAll runs at the end.
void TScreen_Stable::Draw() {
  SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
  if (state.racestate == 3 && state.photo) {
    DrawImage(state.photo, 0, 0);
    return;
  }
  // Between two steps the camera is blended: from -7000 to -7012 at a tween of 0.5 it is -7006.
  const float c = state.oldcamerax + (state.camerax - state.oldcamerax) * screensystem.tween;
  const int vw = virtualwidth, vh = virtualheight;
  // A grass picture without a size is skipped, since loops stepping by 0 would never end. With a
  // negative camera fmod gives a start at or left of the edge, so the tiles leave no gap: -7006
  // with a width of 256 starts at -94.
  if (const int gw = ImageWidth(media.grass), gh = ImageHeight(media.grass); gw > 0 && gh > 0) {
    const float start = std::fmod(c, float(gw));
    for (float y = 0; y < vh; y += float(gh))
      for (float x = start; x < vw; x += float(gw)) DrawImage(media.grass, x, y);
  }
  auto add = [](const Image& img, float x, float y, int level) {
    if (img) TDrawOb::AddDrawOb({.img = img, .x = x, .y = y, .level = level, .alph = 1, .col = u"FFFFFF",
        .sclx = 1, .scly = 1, .blend = 3});
  };
  // The same remainder scrolls pieces that repeat every 200 and every 108. The loops run one piece
  // beyond each side to cover the shift.
  const float bgshift = std::fmod(c, 200.0f), railshift = std::fmod(c, 108.0f);
  for (int x = -200; x <= vw + 200; x += 200) add(media.bg, float(x) + bgshift, 0, 2);
  add(media.finishline, 11520 + c, 319, 1);
  add(media.finishpost, 11528 + c, 320, 2);
  for (int x = -108; x <= vw + 108; x += 108) {
    add(media.railing, float(x) + railshift, 285, 2);
    add(media.railing, float(x) + railshift, 535, 4);
  }
  // Posts count down to the finish, 1728 apart, which is 16 lengths of rail: post 1 stands at
  // 9800, post 2 at 8072, post 3 at 6344. The others lie behind the start line.
  for (int n = 1; n <= 6; ++n) add(media.posts[size_t(n - 1)], 11528 - 1728.0f * n + c, 285, 2);
  if (state.racestate == 2) THorse::RenderAllRunners(screensystem.tween, c, 0);
  TDrawOb::RenderAll(1, 0, 0);
}

void TScreen_Stable::Reset() { state = TState(); }

}  // namespace kv
