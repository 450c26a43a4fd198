/*
 * Builds and runs the screen shown before a match: selection status, abilities with the day's
 * boosts, and a kit bag of purchases. CreateScreen makes the gadgets once and keeps them in the
 * shared static state; SetUpScreen shows the screen, prepares the match energy and calls Refresh,
 * which copies the current profile's values into the gadgets. The kit buttons go through Purchase,
 * which buys on the profile and refreshes again on success, so the profile is the source of truth
 * and the gadgets merely mirror it. Leaving by play or skip hands over to the profile's
 * PlayNextFixture or SkipMatch. Without a built screen the profile logic still runs and the
 * drawing is passed over.
 */
#include "career/ScreenMatchPrep.h"

#include <algorithm>

#include "career/CareerUi.h"
#include "career/Catalogue.h"
#include "career/Profile.h"
#include "career/ScreenBootShop.h"
#include "career/ScreenWorldMap.h"
#include "core/Text.h"
#include "ui/GameGlobals.h"
#include "ui/HelpBox.h"
#include "ui/Locale.h"
#include "ui/Media.h"
#include "ui/Panel.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

TScreen_MatchPrep::TState TScreen_MatchPrep::state;

namespace {

String L(const char16_t* key) { return GetLocalisedText(key); }

// A reference into state, not a copy. It stays valid across Reset because Reset assigns a new
// value to the same object.
TScreen_MatchPrep::TPictures& pics = TScreen_MatchPrep::state.pics;

// Sponsorships that make the kit free while they run: the boots, the energy drink, the shin pads.
bool Sponsored(int slot) { return currentprofile->sponsor_expires[size_t(slot)] > 0; }

// Fills in the settings this screen's labels share, so callers give only what differs. An empty
// text is meant for labels that Refresh writes later.
LabelPtr Label(const String& name, const String& text, int x, int y, int w, int h, int size, const String& colour,
               int style, int align) {
  return TLabel::CreateLabel({.name = name, .text = text, .x = x, .y = y, .w = w, .h = h, .fontsize = size,
                              .colour = colour, .textcolour = u"FFFFFF", .alpha = 1.0f, .style = style,
                              .alignment = align, .forcetxtalpha = 1});
}

// n followed by "Matches" ("Match" for one), or the text for none.
String MatchesText(int n, const char16_t* none) {
  // Zero and below both give the text for none; 1 gives "1 Match" and 3 gives "3 Matches", with
  // the noun taken from the locale.
  if (n <= 0) return L(none);
  return IntToString(n) + u" " + L(n == 1 ? u"Match" : u"Matches");
}

// The lowest boots model with matches left; 0 when he wears none.
int BootsWorn() {
  // Models are numbered from 1 but stored from 0, so model k keeps its matches left in boots[k -
  // 1]. With matches left on models 3 and 7 the result is 3. The 0 for none must be tested before
  // it is turned into an index.
  const TProfile& p = *currentprofile;
  for (int k = 1; k <= 10; ++k)
    if (p.boots[size_t(k - 1)] > 0) return k;
  return 0;
}

// Whether a button may be pressed: a dimmed one does not react at all.
void Allow(const ButtonPtr& b, bool can) {
  // Dimming and disabling go together: alive is the flag Purchase checks, while the alpha is what
  // the player sees.
  b->SetAlph(can ? 1.0f : 0.5f);
  b->alive = can ? 1 : 0;
}

// A kit bag purchase from its button: a dimmed one does not react at all.
void Purchase(const ButtonPtr& button, int item) {
  // A null button passes this test on purpose of the condition's first half: before the screen is
  // built there is nothing to be dimmed, and the purchase is left to BuyKitBag to accept or
  // refuse.
  if (button && button->alive != 1) return;
  if (currentprofile->BuyKitBag(item)) TScreen_MatchPrep::Refresh();
}

using MP = TScreen_MatchPrep;

// The screen's own pictures, loaded by its first build.
void LoadPictures() {
  // Must run before the gadgets are created, since the ability bars and kit buttons are handed
  // these pictures at creation.
  const String ui = u"GameMedia/Images/Interface/";
  pics.star = LoadMyImageWhenDrawn(ui + u"Star52.png", -1);
  pics.drugsboost = LoadMyImageWhenDrawn(ui + u"DrugsBoost.png", -1);
  pics.boozeboost = LoadMyImageWhenDrawn(ui + u"BoozeBoost.png", -1);
  pics.shinpadsboost = LoadMyImageWhenDrawn(ui + u"ShinPadsBoost.png", -1);
  pics.bootboost = LoadMyImageWhenDrawn(ui + u"BootBoost.png", -1);
  pics.drugs = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Drugs28.png", -1);
  pics.booze = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Booze28.png", -1);
  pics.shinpads = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"ShinPads28.png", -1);
  pics.boots = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Boot28.png", -1);
  pics.painkiller = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"PainKiller.png", -1);
  pics.nrg = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"NRG28.png", -1);
  pics.eye = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Eye.png", -1);
}

// The title bar (bank and help) and the navigation bar (back, skip, play).
void AddTitleAndNav(int vw, int vh) {
  const ScreenPtr& screen = MP::state.screen;
  PanelPtr title =
      TPanel::CreatePanel({.name = u"pan_title", .text = L(u"Match Preparation"), .w = vw, .h = 60,
          .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1.0f, .style = 1});
  title->txtalignx = 0;
  title->AddChild(Label(u"lbl_bank", L(u"Bank"), vw - 160, 10, 100, 20, 1, String(), 10, 0));
  // Kept in state with no text yet; Refresh writes the bank balance into it.
  MP::state.lbl_cash = Label(u"lbl_cash", String(), vw - 160, 30, 100, 20, 1, u"888888", 10, 0);
  title->AddChild(MP::state.lbl_cash);
  title->AddChild(TButton::CreateButton({.name = u"btn_help", .x = vw - 50, .y = 10, .w = 40, .h = 40, .alive = 1,
                                         .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgHelp,
                                         .hit = TScreen::ButtonHelp, .alpha = 1.0f, .style = 1,
                                         .tooltip = L(u"tt_Help")}));
  screen->AddGadget(title);

  PanelPtr nav = TPanel::CreatePanel({.name = u"pan_nav", .y = vh - 60, .w = vw, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 1.0f, .style = 1});
  // Children are placed in screen coordinates, not relative to their panel: the bar starts at vh -
  // 60, so vh - 50 puts the button 10 below its top edge.
  nav->AddChild(TButton::CreateButton({.name = u"btn_quit", .x = 10, .y = vh - 50, .w = 120, .h = 40, .alive = 1,
                                       .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgArrowL,
                                       .hit = TScreen_WorldMap::SetUpScreen, .alpha = 1.0f, .style = 1,
                                       .tooltip = L(u"tt_Back")}));
  ButtonPtr skip = TButton::CreateButton({.name = u"btn_skip", .text = L(u"Skip Match"), .x = 300, .y = vh - 50,
                                          .w = 200, .h = 40, .alive = 1, .fontsize = 2, .colour = u"FFFFFF",
                                          .textcolour = u"FFFFFF", .icon = sharedmedia.imgArrowR, .hit = MP::ButtonSkipMatch,
                                          .alpha = 1.0f, .style = 1});
  nav->AddChild(skip);
  // Kept in state because ShowSelection swaps its caption and icon between playing and watching.
  MP::state.btn_play = TButton::CreateButton({.name = u"btn_play", .text = L(u"Play"), .x = vw - 130, .y = vh - 50, .w = 120,
                                        .h = 40, .alive = 1, .fontsize = 2, .colour = u"FFFFFF",
                                        .textcolour = u"FFFFFF", .icon = sharedmedia.imgTick, .hit = MP::ButtonPlay, .alpha = 1.0f,
                                        .style = 1, .tooltip = L(u"tt_Proceed")});
  nav->AddChild(MP::state.btn_play);
  screen->AddGadget(nav);
}

// The selection and its reason, top left.
void AddSelection() {
  const ScreenPtr& screen = MP::state.screen;
  screen->AddGadget(Label(u"lbl_Selection1", L(u"team_Selection"), 10, 70, 130, 26, 1, String(), 10, 0));
  MP::state.lbl_Selection = Label(u"lbl_Selection", String(), 140, 70, 250, 26, 2, u"888888", 1, 1);
  screen->AddGadget(MP::state.lbl_Selection);
  screen->AddGadget(Label(u"lbl_Status1", L(u"Status"), 10, 102, 130, 26, 1, String(), 10, 0));
  MP::state.lbl_Status = Label(u"lbl_Status", String(), 140, 102, 250, 26, 2, u"888888", 1, 1);
  screen->AddGadget(MP::state.lbl_Status);
}

// The abilities with the day's boosts, on the left half.
void AddAbilities() {
  const ScreenPtr& screen = MP::state.screen;
  PanelPtr skills =
      TPanel::CreatePanel({.name = u"pan_abilities", .text = L(u"Abilities"), .x = 10, .y = 136, .w = 380,
          .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.8f, .style = 1,
          .bodyheight = 364});
  // The order is a contract with the boosts array in Refresh, which fills abilities[i] by the same
  // index. Moving a skill here without moving it there would show its value under the wrong label.
  static constexpr const char16_t* kSkills[7] = {u"Pace",    u"Flair",    u"Tackling", u"Dribbling",
                                                 u"Passing", u"Shooting", u"Heading"};
  for (size_t i = 0; i < 7; ++i) {
    const int y = 176 + int(i) * 50;
    // The untranslated key makes the gadget name, such as "prg_Pace", so lookups by name do not
    // depend on the language.
    const String n = kSkills[i];
    skills->AddChild(Label(u"lbl_" + n, L(kSkills[i]), 20, y, 100, 42, 1, String(), 10, 0));
    MP::state.abilities[i] = TProgressBar::CreateProgressBar({.name = u"prg_" + n, .x = 120, .y = y, .w = 260, .h = 42,
                                                        .fontsize = 2, .colour = u"FFFFFF", .fillcolour = u"FFFFFF",
                                                        .textcolour = u"FFFFFF", .alpha = 0.8f, .framestyle = 3,
                                                        .fillicon = pics.star});
    skills->AddChild(MP::state.abilities[i]);
  }
  screen->AddGadget(skills);
}

// The kit bag, on the right half: the energy for the match, then a row per purchase.
void AddKitBag() {
  const ScreenPtr& screen = MP::state.screen;
  PanelPtr bag =
      TPanel::CreatePanel({.name = u"pan_KitBag", .text = L(u"Kit Bag"), .x = 400, .y = 70, .w = 390, .h = 30,
          .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.8f, .style = 1,
          .bodyheight = 430});
  MP::state.prg_Energy = TProgressBar::CreateProgressBar({.name = u"prg_Energy", .x = 410, .y = 108, .w = 370, .h = 38,
                                                    .fontsize = 2, .colour = u"FFFFFF", .fillcolour = u"00FF00",
                                                    .textcolour = u"FFFFFF", .alpha = 0.8f, .framestyle = 3});
  bag->AddChild(MP::state.prg_Energy);
  // The button and bar members are references to fields of state, so creating a gadget through a
  // row stores it where Refresh and the button handlers find it.
  struct Row {
    ButtonPtr& button;
    ProgressBarPtr& bar;
    const char16_t* name;
    const Image& icon;
    const char16_t* tooltip;
    void (*hit)();
    // Null where Refresh writes the bar's text itself, as a count of matches; the other bars keep
    // the caption given here.
    const char16_t* caption;
    const char16_t* fill;
  };
  // The third column forms the gadget names, so "Drugs" gives btn_Drugs and prg_Drugs, which
  // AddHelp relies on. The boots row differs from the rest: its button opens the boot shop instead
  // of buying directly.
  const Row rows[6] = {
      {MP::state.btn_Drugs, MP::state.prg_Drugs, u"Drugs", pics.drugs, u"tt_BuyDrugs", MP::ButtonDrugs, u"Enhancers", u"38FF24"},
      {MP::state.btn_Booze, MP::state.prg_Booze, u"Booze", pics.booze, u"tt_BuyBooze", MP::ButtonBooze, u"Booze", u"FF9900"},
      {MP::state.btn_ShinPads, MP::state.prg_ShinPads, u"ShinPads", pics.shinpads, u"tt_BuyShinPads", MP::ButtonShinPads, nullptr, u"00FF00"},
      {MP::state.btn_Boots, MP::state.prg_Boots, u"Boots", pics.boots, u"tt_BuyBoots", TScreen_BootShop::SetUpScreen, nullptr, u"00FF00"},
      {MP::state.btn_Injury, MP::state.prg_Injury, u"Injury", pics.painkiller, u"tt_BuyPainKillers", MP::ButtonPainKillers, nullptr,
       u"FF0000"},
      {MP::state.btn_NRG, MP::state.prg_NRG, u"NRG", pics.nrg, u"tt_BuyNRG", MP::ButtonNRG, u"NRG", u"38FF24"},
  };
  for (size_t i = 0; i < 6; ++i) {
    const Row& r = rows[i];
    // Rows are 62 apart, so the sixth starts at 156 + 5 * 62 = 466 and ends at 514, inside the
    // panel body that ends at 530.
    const int y = 156 + int(i) * 62;
    const String n = r.name;
    r.button = TButton::CreateButton({.name = u"btn_" + n, .x = 410, .y = y, .w = 130, .h = 48, .alive = 1,
                                      .fontsize = 1, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = r.icon,
                                      .hit = r.hit, .alpha = 1.0f, .style = 1, .tooltip = L(r.tooltip)});
    r.bar = TProgressBar::CreateProgressBar({.name = u"prg_" + n, .text = r.caption ? L(r.caption) : String(), .x = 548,
                                             .y = y + 4, .w = 232, .h = 40, .fontsize = 1, .colour = u"FFFFFF",
                                             .fillcolour = r.fill, .textcolour = u"FFFFFF", .alpha = 0.8f,
                                             .framestyle = 3});
    bag->AddChild(r.button);
    bag->AddChild(r.bar);
  }
  screen->AddGadget(bag);
}

// The help boxes of the screen's help mode.
void AddHelp() {
  const ScreenPtr& screen = MP::state.screen;
  // Looks the gadget up by name on the screen, so the panels have to be added before any help box
  // is made.
  auto help = [&](const char16_t* gadget, const char16_t* key, int side) {
    screen->lHelp.AddLast(THelpBox::Create(screen->GetGadgetByName(gadget), 0, 0, 0, 0, L(key), side, 2));
  };
  help(u"pan_abilities", u"CHELP_ABILITIES", 3);
  help(u"btn_Drugs", u"CHELP_ENHANCERS", 4);
  help(u"btn_Booze", u"CHELP_BOOZE", 4);
  help(u"btn_ShinPads", u"CHELP_SHINPADS", 4);
  help(u"btn_Boots", u"CHELP_BOOTS", 4);
  help(u"btn_Injury", u"CHELP_PAINKILLERS", 4);
  help(u"btn_NRG", u"CHELP_NRG", 4);
  help(u"btn_skip", u"CHELP_SKIPMATCH", 2);
}

// Picked or not, and why; the Play button watches a match he is not picked for.
void ShowSelection(TProfile& p) {
  // Watching is the starting point and a picked status overrides it below. This also resets the
  // button when an earlier refresh had set it to Play.
  MP::state.btn_play->SetText(L(u"match_Watch"), String(), -1, -1);
  MP::state.btn_play->SetIcon(pics.eye);
  struct Status {
    int value;
    const char16_t* selection;
    const char16_t* status;
    const char16_t* colour;
  };
  static constexpr Status kStatus[] = {
      {kSelectedFirstTeam, u"1st Team", u"Match Fit", u"00FF00"},
      {kSelectedSubstitute, u"Substitute", u"Poor Form", u"FF9900"},
      {kSelectedSubTired, u"Substitute", u"Tiredness", u"FF9900"},
      {kNotPickedForm, u"Not Picked", u"Poor Form", u"FF0000"},
      {kNotPickedClubLevel, u"Not Picked", u"Low Club Level", u"FF0000"},
      {kNotPickedExperience, u"Not Picked", u"No Experience", u"FF0000"},
      {kNotPickedBoss, u"Not Picked", u"Boss Unhappy", u"FF0000"},
      {kNotPickedInjured, u"Not Picked", u"Injured", u"FF0000"},
      {kNotPickedBanned, u"Not Picked", u"Banned", u"FF0000"},
      {kNotPickedTired, u"Not Picked", u"Tiredness", u"FF0000"},
  };
  // At most one row applies. If selectedformatch matches none, the two labels keep what they
  // showed before and the button stays on watching.
  for (const Status& s : kStatus) {
    if (s.value != p.selectedformatch) continue;
    const char16_t* status = s.status;
    if (s.value == kSelectedSubstitute) {
      // A substitute for want of experience at this level.
      const auto f = p.GetNextFixture(0);
      // The appearance row read is 4 for a fixture of level 1, and 3 for other levels or when
      // there is no next fixture. With one appearance in that row the reason becomes "No
      // Experience"; with two it remains "Poor Form".
      const int level = f && f->level == 1 ? 4 : 3;
      if (p.GetStat(kCareerAppearances, level, 0, 0) < 2) status = u"No Experience";
    }
    MP::state.lbl_Selection->SetText(L(s.selection), String(), -1, -1);
    MP::state.lbl_Status->SetText(L(status), String(), -1, -1);
    MP::state.lbl_Selection->SetColour(s.colour, u"FFFFFF");
    MP::state.lbl_Status->SetColour(s.colour, u"FFFFFF");
    // Positive values count as picked, so only they turn the button back to Play with the tick.
    if (s.value > 0) {
      MP::state.btn_play->SetText(L(u"Play"), String(), -1, -1);
      MP::state.btn_play->SetIcon(sharedmedia.imgTick);
    }
  }
}

}  // namespace

// The order matters: the Add functions put their gadgets on state.screen, so it comes first, and
// the help boxes come last because they point at gadgets already there. The star picture stands
// for the whole set, so a rebuild does not load the pictures again unless Reset has cleared them.
void TScreen_MatchPrep::CreateScreen() {
  state.screen = TScreen::CreateScreen(u"matchprep", nullptr, nullptr, nullptr);
  if (!pics.star) LoadPictures();
  AddTitleAndNav(virtualwidth, virtualheight);
  AddSelection();
  AddAbilities();
  AddKitBag();
  AddHelp();
}

void TScreen_MatchPrep::SetUpScreen() {
  TScreen::SetActive(u"matchprep", u"");
  TProfile& p = *currentprofile;
  // Comes before Refresh, which draws the match energy.
  p.PrepareMatchEnergy();
  Refresh();
  // The tutorial opens on the first visit with a built screen and is then marked as seen. Without
  // a screen the page stays unmarked, so it can still appear later.
  if (state.screen && p.helppages[8] == 0) {
    TScreen::Tutorial();
    p.MarkTutorialSeen(8);
  }
}

// Rewrites the gadgets from the profile and may be called at any time and repeatedly. It changes
// nothing in the profile.
void TScreen_MatchPrep::Refresh() {
  TProfile& p = *currentprofile;
  if (state.lbl_cash) state.lbl_cash->SetText(FormatMoney(p.bank, 0), String(), -1, -1);
  // This one test covers the gadgets used below, because CreateScreen builds them together with
  // the screen.
  if (!state.screen) return;
  state.prg_Energy->SetPercent(careerglobals.matchenergy, 1);
  // The cast drops the fraction, so 87.9 reads as 87%, while the bar itself gets the exact value.
  state.prg_Energy->SetText(L(u"Energy") + u": " + IntToString(int(careerglobals.matchenergy)) + u"%", String(), -1, -1);

  ShowSelection(p);

  // The boots worn, and what they add.
  const int worn = BootsWorn();
  // The test on worn keeps index -1 from being read when no boots are worn.
  const int bootsleft = worn ? p.boots[size_t(worn - 1)] : 0;
  // Each match left counts for 20 percent, so 3 matches give 60 and 5 give 100.
  state.prg_Boots->SetPercent(float(bootsleft * 20), 1);
  state.prg_Boots->SetText(MatchesText(bootsleft, u"No Boots"), String(), -1, -1);
  // The second argument is GetBootsBonus's own skill number, not an index into the boosts below:
  // shooting is 6 here but entry 5 there.
  const int dribbling = worn ? GetBootsBonus(worn, 2) : 0, passing = worn ? GetBootsBonus(worn, 4) : 0,
            shooting = worn ? GetBootsBonus(worn, 6) : 0;
  const int shinpads = p.shinpads > 0 ? 1 : 0;
  // Two steps of strength: 0 gives no boost, 1 to 50 gives 1, and 51 upwards gives 2. Booze
  // follows the same steps.
  const int enhancer = p.drugs > 50 ? 2 : p.drugs > 0 ? 1 : 0;
  const int boozed = p.booze > 50 ? 2 : p.booze > 0 ? 1 : 0;

  // The numbers given to Sponsored are slots in sponsor_expires: 0 for the boots, 1 for the energy
  // drink and 2 for the shin pads.
  state.btn_Boots->SetText(L(Sponsored(0) ? u"price_Free" : u"Buy"), String(), -1, -1);
  Allow(state.btn_ShinPads, p.CanBuyKitBag(kKitShinPads));
  state.btn_ShinPads->SetText(Sponsored(2) ? L(u"price_Free") : FormatMoney(kShinPadsPrice, 0), String(), -1, -1);
  state.prg_ShinPads->SetPercent(float(p.shinpads * 20), 1);
  state.prg_ShinPads->SetText(MatchesText(p.shinpads, u"No Shin Pads"), String(), -1, -1);

  struct Boost {
    int value;
    int boost;
    // A reference, so the nullptr given for heading becomes a temporary Image. Brace
    // initialisation keeps that temporary alive as long as the boosts array, so do not build an
    // entry in a way that loses this.
    const Image& icon;
  };
  // Same order as kSkills in AddAbilities. Heading has no item that raises it, hence the fixed 0
  // and the empty icon.
  const Boost boosts[7] = {{p.pace, enhancer, pics.drugsboost},  {p.flair, boozed, pics.boozeboost},
                           {p.tackling, shinpads, pics.shinpadsboost}, {p.dribbling, dribbling, pics.bootboost},
                           {p.passing, passing, pics.bootboost},  {p.shooting, shooting, pics.bootboost},
                           {p.heading, 0, nullptr}};
  for (size_t i = 0; i < 7; ++i) {
    // Cleared first because the bar may still carry an icon from an earlier refresh whose boost
    // has since run out.
    state.abilities[i]->SetBoostIcon(nullptr, 0);
    // Each boost step adds 10 to what is shown: a pace of 60 with a strong enhancer shows 60 + 10
    // * 2 = 80. The profile's own value is not changed.
    state.abilities[i]->SetPercent(float(boosts[i].value + 10 * boosts[i].boost), 1);
    if (boosts[i].boost > 0 && boosts[i].icon) state.abilities[i]->SetBoostIcon(boosts[i].icon, boosts[i].boost);
  }

  state.prg_Drugs->SetPercent(float(p.drugs), 1);
  state.prg_NRG->SetPercent(float(p.NRG), 1);
  state.prg_Booze->SetPercent(float(p.booze), 1);
  state.prg_Injury->SetPercent(float(p.injury * 10), 1);
  // Injury is counted in matches and the treatment is priced per match, so the price grows with
  // the length of the injury. The bar above gives each match 10 percent.
  state.btn_Injury->SetText(FormatMoney(p.injury * kInjuryPrice, 0), String(), -1, -1);
  state.prg_Injury->SetText(MatchesText(p.injury, u"No Injury"), String(), -1, -1);

  Allow(state.btn_Drugs, p.CanBuyKitBag(kKitDrugs));
  Allow(state.btn_Booze, p.CanBuyKitBag(kKitBooze));
  Allow(state.btn_Injury, p.CanBuyKitBag(kKitPainKillers));
  Allow(state.btn_NRG, p.CanBuyKitBag(kKitNRG));
  // Never dimmed, since it opens the shop and does not itself spend money.
  Allow(state.btn_Boots, true);
  state.btn_Drugs->SetText(FormatMoney(kDrugsPrice, 0), String(), -1, -1);
  state.btn_Booze->SetText(FormatMoney(kBoozePrice, 0), String(), -1, -1);
  state.btn_NRG->SetText(Sponsored(1) ? L(u"price_Free") : FormatMoney(kNRGPrice, 0), String(), -1, -1);
}

void TScreen_MatchPrep::ButtonDrugs() { Purchase(state.btn_Drugs, kKitDrugs); }
void TScreen_MatchPrep::ButtonBooze() { Purchase(state.btn_Booze, kKitBooze); }
void TScreen_MatchPrep::ButtonShinPads() { Purchase(state.btn_ShinPads, kKitShinPads); }
void TScreen_MatchPrep::ButtonNRG() { Purchase(state.btn_NRG, kKitNRG); }
void TScreen_MatchPrep::ButtonPainKillers() { Purchase(state.btn_Injury, kKitPainKillers); }

void TScreen_MatchPrep::ButtonSkipMatch() {
  TProfile& p = *currentprofile;
  // The question is put only to a player who is picked, and any answer but 1 keeps him on this
  // screen. The test on selectedformatch comes first so that others skip without being asked.
  if (p.selectedformatch >= kSelectedFirstTeam && CareerUi().Ask(L(u"CMESSAGE_SKIPMATCH"), 1, 1) != 1) return;
  p.SkipMatch();
}

void TScreen_MatchPrep::ButtonPlay() { NextFixture(0); }

void TScreen_MatchPrep::NextFixture(int skip) {
  TProfile& p = *currentprofile;
  // Only 1 skips, and it does so without the question ButtonSkipMatch asks; any other value plays
  // the fixture.
  if (skip == 1) p.SkipMatch();
  else p.PlayNextFixture(0);
}

void TScreen_MatchPrep::SetBar(const String& gadget, float value) {
  if (!state.screen) return;
  // An unknown name or a gadget that is not a progress bar gives a null pointer and is ignored.
  // Only the bar moves, so the next Refresh overwrites the value on bars it draws.
  if (const auto bar = std::dynamic_pointer_cast<TProgressBar>(state.screen->GetGadgetByName(gadget)))
    bar->SetPercent(value, 1);
}

// Clears the pictures along with the gadgets, so the next CreateScreen loads them again.
void TScreen_MatchPrep::Reset() { state = TState(); }

}  // namespace kv
