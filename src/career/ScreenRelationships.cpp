/*
 * Builds the relationships page and keeps it in step with the profile. CreateScreen lays out seven
 * rows and stores their gadgets in the shared state, so it has to run before SetUpScreen can fill
 * anything. SetUpScreen reads the current profile, sets the bars and dims or lights the buttons.
 * The button callbacks hand the real decision to the profile: a meeting leads to the pairs game,
 * an outing goes through GoOnOuting, and a break-up redraws this page and then opens a web page on
 * top.
 */
#include "career/ScreenRelationships.h"

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "core/Text.h"
#include "minigames/ScreenPairs.h"
#include "world/Team.h"
#include "ui/GameGlobals.h"
#include "ui/HelpBox.h"
#include "ui/Label.h"
#include "ui/Locale.h"
#include "ui/Music.h"

namespace kv {

TScreen_Relationships::TState TScreen_Relationships::state;

namespace {

// The icons of the rows, loaded on the first build of a run.

String L(const char16_t* key) { return GetLocalisedText(key); }


}  // namespace

// Gadgets are created afresh on each call, while the icons survive a rebuild. The row number ties
// everything together: it picks the caption, the bar's place in state.bars and the buttons beside
// it.
void TScreen_Relationships::CreateScreen() {
  state.screen = TScreen::CreateScreen(u"relationships", nullptr, nullptr, nullptr);
  // imgBoss stands for all eight icons: they are loaded together, so one test is enough. An icon
  // added to this block is loaded under the same test.
  if (!TScreen_Relationships::state.imgBoss) {
    TScreen_Relationships::state.imgBoss = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Boss.png", -1);
    TScreen_Relationships::state.imgTeam = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Team.png", -1);
    TScreen_Relationships::state.imgFans = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Fans.png", -1);
    TScreen_Relationships::state.imgFriends = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Relationships.png", -1);
    TScreen_Relationships::state.imgGirlfriend = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Girlfriend.png", -1);
    TScreen_Relationships::state.imgSponsors = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Sponsors.png", -1);
    TScreen_Relationships::state.imgCasino = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Casino.png", -1);
    TScreen_Relationships::state.imgStable = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Stable.png", -1);
  }
  TScreen_GameMenu::AddFrame(state.screen);
  const int vw = virtualwidth;
  // The title strip covers y 70 to 100 and the body the next 430, down to 530. The last row starts
  // at 110 + 60 * 6 = 470 and ends at 520, so an eighth row would not fit.
  state.pan_relations = TPanel::CreatePanel({.name = u"pan_relations", .text = L(u"Relationships"), .x = 10,
      .y = 70, .w = vw - 20, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3,
      .alpha = 0.8f, .style = 1, .bodyheight = 430});
  state.screen->AddGadget(state.pan_relations);

  struct Row {
    const char16_t* label;
    const char16_t* caption;
    const char16_t* bar;
  };
  // The order is a contract: state.bars, the values array in SetUpScreen and the switch below all
  // use the same row numbers. Moving a row here means moving it in those places too.
  static constexpr Row rows[] = {{u"lbl_Boss", u"Boss", u"prg_Boss"},
                                 {u"lbl_Team", u"Team", u"prg_Team"},
                                 {u"lbl_Fans", u"Fans", u"prg_Fans"},
                                 {u"lbl_Friends", u"Friends", u"prg_Friends"},
                                 {u"lbl_Girlfriend", u"Girlfriend", u"prg_Girlfriend"},
                                 {u"lbl_Sponsors", u"Sponsors", u"prg_Sponsors"},
                                 {u"lbl_Happiness", u"Happiness", u"prg_Happiness"}};
  // Makes a 50 by 50 icon button, hangs it on the panel and returns it, so that the caller can
  // keep it in state for later dimming.
  auto button = [&](const char16_t* name, int x, int y, const Image& icon, GadgetCallback hit,
                    const char16_t* tooltip) {
    ButtonPtr b = TButton::CreateButton({.name = name, .x = x, .y = y, .w = 50, .h = 50, .alive = 1, .fontsize = 2,
                                         .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = icon,
                                         .hit = std::move(hit), .alpha = 1.0f, .style = 1, .tooltip = L(tooltip)});
    state.pan_relations->AddChild(b);
    return b;
  };
  for (int i = 0; i < 7; ++i) {
    const int y = 110 + 60 * i;
    state.pan_relations->AddChild(TLabel::CreateLabel({.name = rows[i].label, .text = L(rows[i].caption), .x = 20, .y = y,
                                                 .w = 220, .h = 50, .fontsize = 2, .colour = u"FFFFFF",
                                                 .textcolour = u"FFFFFF", .alpha = 1.0f, .style = 1,
                                                 .forcetxtalpha = 1}));
    state.bars[size_t(i)] = TProgressBar::CreateProgressBar({.name = rows[i].bar, .x = 250, .y = y, .w = 300, .h = 50,
                                                       .fontsize = 2, .colour = u"FFFFFF", .fillcolour = u"00FF00",
                                                       .textcolour = u"FFFFFF", .alpha = 0.8f, .framestyle = 3});
    state.pan_relations->AddChild(state.bars[size_t(i)]);
    const int x1 = 570, x2 = 630, y0 = y;
    // Picks the buttons by row: the first at x 570, a second, where there is one, at 630, which
    // leaves a gap of 10. Row 6, happiness, falls to the default and gets no button, since it is
    // no party to meet.
    switch (i) {
      case 0:
        state.btn_Boss = button(u"btn_Boss", x1, y0, TScreen_Relationships::state.imgBoss, ButtonRelationship, u"tt_RelationsBoss");
        break;
      case 1:
        state.btn_Team = button(u"btn_Team", x1, y0, TScreen_Relationships::state.imgTeam, ButtonRelationship, u"tt_RelationsTeam");
        state.btn_TeamCasino = button(u"btn_TeamCasino", x2, y0, TScreen_Relationships::state.imgCasino, ButtonTeamCasino, u"tt_RelationsTeamCasino");
        break;
      case 2:
        state.btn_Fans = button(u"btn_Fans", x1, y0, TScreen_Relationships::state.imgFans, ButtonRelationship, u"tt_RelationsFans");
        break;
      case 3:
        state.btn_Friends = button(u"btn_Friends", x1, y0, TScreen_Relationships::state.imgFriends, ButtonRelationship, u"tt_RelationsFriends");
        state.btn_FriendsRacing =
            button(u"btn_FriendsRacing", x2, y0, TScreen_Relationships::state.imgStable, ButtonFriendsRacing, u"tt_RelationsFriendsRacing");
        break;
      case 4:
        state.btn_Girlfriend = button(u"btn_Girlfriend", x1, y0, TScreen_Relationships::state.imgGirlfriend, ButtonRelationship, u"tt_RelationsGirl");
        state.btn_GirlfriendEnd = button(u"btn_GirlfriendEnd", x2, y0, sharedmedia.imgCross, ButtonGirlEnd, u"tt_RelationsGirlEnd");
        break;
      case 5:
        state.btn_Sponsors = button(u"btn_Sponsors", x1, y0, TScreen_Relationships::state.imgSponsors, ButtonRelationship, u"tt_RelationsSponsors");
        break;
      default:
        break;
    }
  }

  // Ties a help page to a gadget. The buttons must exist by now, because the page is given the
  // pointer held in state at this moment.
  auto page = [&](const GadgetPtr& target, const char16_t* key) {
    state.screen->lHelp.AddLast(THelpBox::Create(target, 0, 0, 0, 0, L(key), 1, 2));
  };
  page(state.btn_Boss, u"CHELP_RELATIONSHIPBUTTONS");
  page(state.btn_TeamCasino, u"CHELP_CASINOBUTTON");
  page(state.btn_FriendsRacing, u"CHELP_STABLEBUTTON");
  page(state.btn_GirlfriendEnd, u"CHELP_ENDRELATIONSHIP");
}

// Called on each visit, and again by ButtonGirlEnd to refresh the page. The screen is made active
// and the music chosen before the check for a built screen; without one, no gadget is touched.
void TScreen_Relationships::SetUpScreen(int instant) {
  TScreen::SetActive(u"relationships", u"");
  PlayMusic(2);
  if (!state.screen) return;
  TProfile& p = *currentprofile;
  // Same order as the rows in CreateScreen. Happiness comes from a method and not from a stored
  // relationship like the other six.
  const int values[7] = {p.relationboss,       p.relationteam,     p.relationfans,   p.relationfriends,
                         p.relationgirlfriend, p.relationsponsors, p.GetHappiness()};
  for (size_t i = 0; i < state.bars.size(); ++i) {
    state.bars[i]->SetPercent(float(values[i]), instant);
    state.bars[i]->fillcolour = u"00FF00";
  }

  // Dimmed is only a hint: every button checks its conditions again when pressed.
  for (const ButtonPtr& b : {state.btn_Boss, state.btn_Team, state.btn_TeamCasino, state.btn_Fans, state.btn_Friends, state.btn_FriendsRacing,
                             state.btn_Girlfriend, state.btn_GirlfriendEnd, state.btn_Sponsors})
    b->SetAlph(0.5f);
  // All nine buttons were just set to half strength, so this block needs to light only what is
  // possible. Below kOutingEnergy everything stays dim. With enough energy, a girlfriend value of
  // 0 still leaves both her buttons at 0.5, and the sponsors' button also waits for GotSponsor to
  // return 1.
  if (p.energy >= kOutingEnergy) {
    for (const ButtonPtr& b : {state.btn_Boss, state.btn_Team, state.btn_TeamCasino, state.btn_Fans, state.btn_Friends, state.btn_FriendsRacing})
      b->SetAlph(1.0f);
    if (p.relationgirlfriend > 0) {
      state.btn_Girlfriend->SetAlph(1.0f);
      state.btn_GirlfriendEnd->SetAlph(1.0f);
    }
    if (p.GotSponsor() == 1) state.btn_Sponsors->SetAlph(1.0f);
  }

  // Entry 14 of helppages belongs to this screen: the tutorial opens while it is 0 and is then
  // marked as seen.
  if (p.helppages[14] == 0) {
    TScreen::Tutorial();
    p.MarkTutorialSeen(14);
  }
}

// One callback serves six buttons, so it finds out which was pressed from the active gadget's
// name. A name outside the list does nothing, and a party that CanMeet refuses leaves the player
// on this page.
void TScreen_Relationships::ButtonRelationship() {
  const String name = TGadget::GetActiveGadgetName();
  // The position gives the kind passed on, counted from 1: btn_Fans is at index 2, so it becomes
  // kind 3. Reordering the list would send the player to the wrong party.
  static constexpr const char16_t* kButtons[6] = {u"btn_Boss",    u"btn_Team",       u"btn_Fans",
                                                  u"btn_Friends", u"btn_Girlfriend", u"btn_Sponsors"};
  for (int kind = 1; kind <= 6; ++kind) {
    if (name != kButtons[kind - 1]) continue;
    if (currentprofile->CanMeet(kind)) TScreen_Pairs::SetUpScreen(kind);
    return;
  }
}

// Outing 0 is the casino with the team and 1, below, the races with friends. Neither checks
// anything here: GoOnOuting is called even when the button is dimmed.
void TScreen_Relationships::ButtonTeamCasino() { currentprofile->GoOnOuting(0); }

void TScreen_Relationships::ButtonFriendsRacing() { currentprofile->GoOnOuting(1); }

void TScreen_Relationships::ButtonGirlEnd() {
  // Passing 1 puts the bars straight at their values, with no movement.
  SetUpScreen(1);
  const String news = currentprofile->LeaveGirlfriend();
  // Empty news means there is nothing to report, so the page stays as it was just set.
  if (news.empty()) return;
  // Shows the values as they are after the break-up. It has to come before ShowWebPage, because
  // SetUpScreen makes this screen the active one and would otherwise take the place of the news.
  // The second argument below brings the player back here afterwards.
  SetUpScreen(1);
  CareerUi().ShowWebPage(news, u"relationships");
}

// The fresh state also has an empty imgBoss, which makes the next CreateScreen load the icons
// again.
void TScreen_Relationships::Reset() { state = TState(); }

}  // namespace kv
