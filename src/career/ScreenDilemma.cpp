/*
 * Puts two of the player's relationships against each other and makes him favour one. SetUpScreen
 * draws two different kinds and a picture for each, and leaves them in the shared state, where
 * Draw reads the pictures and ButtonRelationship later reads the kinds. The clicked button's name
 * decides which side wins; the profile settles the result and the relationships screen takes over.
 * CreateScreen has to run first, since it loads the pictures and builds the bars and buttons that
 * SetUpScreen fills.
 */
#include "career/ScreenDilemma.h"

#include "career/Profile.h"
#include "career/ScreenRelationships.h"
#include "core/Random.h"
#include "platform/Graphics.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/ScreenMessage.h"

namespace kv {

TScreen_Dilemma::TState TScreen_Dilemma::state;

namespace {

// The values index both kPictureNames and state.pictures, so a new picture needs the same position
// in the enum and in the name list.
enum Picture : int { kBoss, kTrainingGround, kFans, kBowling, kGolfCourse, kCinema, kPub, kRestaurant, kShopping, kSponsors };

constexpr const char16_t* kPictureNames[] = {u"boss",   u"training_ground", u"fans",       u"bowling",  u"golf_course",
                                             u"cinema", u"pub",             u"restaurant", u"shopping", u"sponsors"};

// The word on a kind's button.
constexpr const char16_t* kKindWords[] = {u"Boss", u"Team", u"Fans", u"Friends", u"Girlfriend", u"Sponsors"};

// Kinds run from 1 to 6 here, in DrawKind, in PictureChoices and, less one, in kKindWords; the
// numbering must stay the same in all four.
int Value(const TProfile& p, int kind) {
  switch (kind) {
    case 1: return p.relationboss;
    case 2: return p.relationteam;
    case 3: return p.relationfans;
    case 4: return p.relationfriends;
    case 5: return p.relationgirlfriend;
    case 6: return p.relationsponsors;
    default: return 0;
  }
}

// A kind that can ask for his time: the girlfriend only while he has one, the sponsors likewise.
int DrawKind(const TProfile& p, int other) {
  // Redraws until a kind fits. This ends because kinds 1 to 4 have no condition and other rules
  // out at most one of them. Passing 0 as other excludes nothing.
  for (;;) {
    const int kind = RandomInt(1, 6);
    if (kind == other) continue;
    if (kind == 5 && p.relationgirlfriend == 0) continue;
    if (kind == 6 && p.GotSponsor() == 0) continue;
    return kind;
  }
}

// One picture of the kind's list; a kind with a single picture needs no dice.
int DrawPicture(int kind) {
  const std::vector<int> choices = TScreen_Dilemma::PictureChoices(kind);
  if (choices.size() == 1) return choices[0];
  // The roll counts from 1, the list from 0: for kind 2, a roll of 3 reads index 2, the training
  // ground.
  return choices[size_t(RandomInt(1, int(choices.size())) - 1)];
}

// Needs a current profile and a kind from 1 to 6, because kind - 1 indexes the words unchecked.
void ShowSide(const ProgressBarPtr& bar, const ButtonPtr& button, int kind) {
  bar->SetPercent(float(Value(*currentprofile, kind)), 1);
  button->SetText(GetLocalisedText(kKindWords[kind - 1]), String(), -1, -1);
}

}  // namespace

// Kinds may share pictures, as the boss and the team share the training ground, but a kind with a
// single picture must not share it, or SetUpScreen's search for a second picture could run
// forever.
std::vector<int> TScreen_Dilemma::PictureChoices(int kind) {
  switch (kind) {
    case 1: return {kBoss, kTrainingGround};
    case 2: return {kBowling, kGolfCourse, kTrainingGround};
    case 3: return {kFans};
    case 4: return {kBowling, kCinema, kGolfCourse, kPub, kShopping};
    case 5: return {kCinema, kPub, kRestaurant, kShopping};
    case 6: return {kSponsors};
    default: return {};
  }
}

// An index outside 0 to 9 gives an empty string.
const char16_t* TScreen_Dilemma::PictureName(int index) {
  return index >= 0 && index < 10 ? kPictureNames[index] : u"";
}

void TScreen_Dilemma::CreateScreen() {
  state.screen = TScreen::CreateScreen(u"dilemma", nullptr, Draw, nullptr);
  for (size_t i = 0; i < state.pictures.size(); ++i)
    state.pictures[i] = LoadMyImageWhenDrawn(u"GameMedia\\Images\\Relationships\\" + String(kPictureNames[i]) + u".png", -1);
  const int vw = virtualwidth, vh = virtualheight;
  state.screen->AddGadget(TPanel::CreatePanel({.name = u"pan_title", .text = GetLocalisedText(u"Dilemma!"), .w = vw,
      .h = 60, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1.0f, .style = 2}));
  state.screen->AddGadget(TButton::CreateButton({.name = u"btn_help", .x = vw - 50, .y = 10, .w = 40, .h = 40, .alive = 1,
                                           .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgHelp,
                                           .hit = TScreen::ButtonHelp, .alpha = 1.0f, .style = 1,
                                           .tooltip = GetLocalisedText(u"tt_Help")}));
  state.screen->AddGadget(TPanel::CreatePanel({.name = u"pan_nav", .y = vh - 110, .w = vw, .h = 110,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 1.0f, .style = 2}));
  auto bar = [&](const char16_t* name, int x) {
    ProgressBarPtr b = TProgressBar::CreateProgressBar({.name = name, .x = x, .y = vh - 100, .w = 380, .h = 40,
                                                        .fontsize = 2, .colour = u"FFFFFF", .fillcolour = u"00FF00",
                                                        .textcolour = u"FFFFFF", .alpha = 0.8f, .framestyle = 3});
    state.screen->AddGadget(b);
    return b;
  };
  auto button = [&](const char16_t* name, int x) {
    ButtonPtr b = TButton::CreateButton({.name = name, .x = x, .y = vh - 50, .w = 380, .h = 40, .alive = 1,
                                         .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                         .hit = ButtonRelationship, .alpha = 1.0f, .style = 1});
    state.screen->AddGadget(b);
    return b;
  };
  state.prg_Relationship1 = bar(u"prg_Relationship1", 10);
  state.prg_Relationship2 = bar(u"prg_Relationship2", 410);
  state.btn_relationship1 = button(u"btn_relationship1", 10);
  state.btn_relationship2 = button(u"btn_relationship2", 410);
}

void TScreen_Dilemma::SetUpScreen() {
  TScreen::SetActive(u"dilemma", u"");
  TProfile& p = *currentprofile;
  state.kind1 = DrawKind(p, 0);
  // Passing the first kind keeps a relationship from being set against itself.
  state.kind2 = DrawKind(p, state.kind1);
  if (state.screen) ShowSide(state.prg_Relationship1, state.btn_relationship1, state.kind1);
  const int first = DrawPicture(state.kind1);
  state.picture1 = state.pictures[size_t(first)];
  int second = 0;
  // Two different kinds can still draw the same picture, so the second is drawn again until it
  // differs. With boss and team both on the training ground, only the team's picture is redrawn.
  do {
    if (state.screen) ShowSide(state.prg_Relationship2, state.btn_relationship2, state.kind2);
    second = DrawPicture(state.kind2);
  } while (second == first);
  state.picture2 = state.pictures[size_t(second)];
  TScreenMessage::Create(session.screenwidth / 2, session.screenheight / 2, GetLocalisedText(u"Dilemma!"), 1000, matchfonts.bmfntMatchL, nullptr,
                         1, u"FFFFFF");
  // The tutorial runs only while entry 12 is zero, and is then marked as seen.
  if (p.helppages[12] == 0) {
    TScreen::Tutorial();
    p.MarkTutorialSeen(12);
  }
}

void TScreen_Dilemma::ButtonRelationship() {
  TProfile& p = *currentprofile;
  const String name = TGadget::GetActiveGadgetName();
  if (name == u"btn_relationship1" || name == u"btn_relationship2") {
    const bool first = name == u"btn_relationship1";
    // The relationships screen is set up with 1 before the settlement changes the profile, and
    // with 0 after it.
    TScreen_Relationships::SetUpScreen(1);
    p.SettleDilemma(state.kind1, state.kind2, first);
  }
  // Lets go of this dilemma's two choices only; state.pictures keeps its entries for the next one.
  state.picture1.reset();
  state.picture2.reset();
  TScreen_Relationships::SetUpScreen(0);
}

void TScreen_Dilemma::Draw() {
  SetColour(255, 255, 255);
  SetAlpha(1);
  SetBlend(ALPHABLEND);
  // Either picture may be empty, before the first set-up or after a choice, and is then skipped.
  if (state.picture1) DrawImageRect(state.picture1, 0, 50, 400, 440);
  if (state.picture2) DrawImageRect(state.picture2, 400, 50, 400, 440);
}

void TScreen_Dilemma::Reset() {
  // Drops the gadgets and pictures as well as the drawn kinds, so CreateScreen must run again
  // before the screen can be shown.
  state = TState();
}

}  // namespace kv
