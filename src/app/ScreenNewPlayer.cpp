#include "app/ScreenNewPlayer.h"

#include <algorithm>

#include "app/ScreenMainMenu.h"
#include "career/CareerUi.h"
#include "career/ContractOffer.h"
#include "career/Profile.h"
#include "career/ScreenContract.h"
#include "core/Log.h"
#include "core/Text.h"
#include "match/Kit.h"
#include "minigames/Training.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "ui/GameGlobals.h"
#include "ui/Label.h"
#include "ui/Locale.h"
#include "ui/Options.h"
#include "ui/Panel.h"
#include "world/KitStrings.h"
#include "world/Team.h"

namespace kv {

TScreen_NewPlayer::TState TScreen_NewPlayer::state;

TScreen_Difficulty::TState TScreen_Difficulty::state;

namespace {

constexpr int kDefaultNation = 62;  // the world's default nation, as a fresh profile's
constexpr const char16_t* kItemColour = u"BBBBBB";

String L(const char16_t* key) { return GetLocalisedText(key); }

// A titled panel of the new-player screen: a 30-high bar over a body.
PanelPtr Panel(const char16_t* name, const char16_t* title, int x, int y, int body) {
  return TPanel::CreatePanel({.name = name, .text = L(title), .x = x, .y = y, .w = 240, .h = 30,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f, .style = 1,
      .bodyheight = body});
}

ComboPtr Combo(const char16_t* name, const char16_t* caption, int x, int y, int w, GadgetCallback ret, int style) {
  return TCombo::CreateCombo({.name = name, .caption = L(caption), .x = x, .y = y, .w = w, .h = 30, .alive = 1,
                              .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .alpha = 1.0f,
                              .ret = std::move(ret), .style = style});
}

// The chosen nation's small flag on the flag button.
void ShowFlag() {
  if (auto n = TNation::SelectById(TScreen_NewPlayer::state.cmb_Nation->GetSelectedItemId()))
    if (n->imgFlagSmall) TScreen_NewPlayer::state.flag->SetImage(n->imgFlagSmall);
}

// A combo takes its chosen item's colour, so the swatch shows with the list closed.
void ShowChosenColour(TCombo& combo) {
  if (combo.GetSelectedItem() == 0) combo.SelectItem(1);
  combo.SetColour(combo.GetSelectedColour(), u"FFFFFF");
}

// The difficulty's framed texts: the two lines of instructions, and what each level means (in the
// next smaller font, so the longest language's three lines fit their row).
LabelPtr InstructionLabel(const char16_t* name, const char16_t* key, int x, int y, int w, int h, int fontsize = 3) {
  return TLabel::CreateLabel({.name = name, .text = L(key), .x = x, .y = y, .w = w, .h = h, .fontsize = fontsize,
                              .colour = u"888888", .textcolour = u"FFFFFF", .alpha = 1.0f, .style = 1, .border = 1,
                              .alignment = 1, .forcetxtalpha = 1});
}

}  // namespace

void TScreen_NewPlayer::CreateScreen() {
  state.screen = TScreen::CreateScreen(u"newplayer", nullptr, nullptr, nullptr);
  state.screen->AddGadget(
      TPanel::CreatePanel({.name = u"pan_title", .text = L(u"New Player"), .w = 800, .h = 60,
          .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 4, .alpha = 1.0f, .split = 1}));

  // Left column: the four panels first, then their controls drawn over them.
  state.screen->AddGadget(Panel(u"pan_name", u"Player Name", 130, 80, 50));
  state.screen->AddGadget(Panel(u"pan_nation", u"Nationality", 130, 170, 50));
  // The league's panel holds one list; the position's holds two rows, side above position, so that
  // each list is wide enough for every language's words beside its arrow.
  state.screen->AddGadget(Panel(u"pan_club", u"League", 130, 260, 50));
  state.screen->AddGadget(Panel(u"pan_position", u"Position", 130, 350, 90));
  state.inp_Name = TInputBox::CreateInputBox({.name = u"inp_Name", .x = 140, .y = 120, .w = 220, .h = 30, .alive = 1,
                                        .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"000000", .limitchars = 29,
                                        .alpha = 1.0f});
  state.cmb_Nation = Combo(u"cmb_Nation", u"Nation", 140, 210, 170, ComboNation, 1);
  state.flag = TButton::CreateButton({.name = u"flag", .x = 340, .y = 226, .w = 42, .h = 30, .fontsize = 2,
                                .colour = u"FFFFFF", .textcolour = u"FFFFFF", .alpha = 1.0f, .style = 1});
  state.cmb_ClubNation = Combo(u"cmb_ClubNation", u"Nation", 140, 300, 220, ComboClubNation, 1);
  state.cmb_Side = Combo(u"cmb_Side", u"Side", 140, 390, 220, ComboSide, 1);
  state.cmb_Side->AddItem(L(u"side_Left"), kItemColour, u"FFFFFF", 1);
  state.cmb_Side->AddItem(L(u"side_Centre"), kItemColour, u"FFFFFF", 2);
  state.cmb_Side->AddItem(L(u"side_Right"), kItemColour, u"FFFFFF", 3);
  state.cmb_Position = Combo(u"cmb_Position", u"Position", 140, 430, 220, ComboPosition, 1);
  state.cmb_Position->AddItem(L(u"pos_Defender"), kItemColour, u"FFFFFF", 1);
  state.cmb_Position->AddItem(L(u"pos_Midfielder"), kItemColour, u"FFFFFF", 3);
  state.cmb_Position->AddItem(L(u"pos_Forward"), kItemColour, u"FFFFFF", 5);
  for (const GadgetPtr& g : std::initializer_list<GadgetPtr>{state.inp_Name, state.cmb_Nation, state.flag, state.cmb_ClubNation, state.cmb_Position,
                                                             state.cmb_Side})
    state.screen->AddGadget(g);

  // Right column: the looks and the picture of the player.
  state.screen->AddGadget(Panel(u"pan_colours", u"Appearance", 430, 80, 400));
  auto caption = [](const char16_t* name, const char16_t* text, int y) {
    return TButton::CreateButton({.name = name, .text = L(text), .x = 450, .y = y, .w = 100, .h = 30, .fontsize = 2,
                                  .colour = u"FFFFFF", .textcolour = u"FFFFFF", .alpha = 1.0f, .style = 4});
  };
  state.screen->AddGadget(caption(u"btn_skin", u"Skin", 120));
  state.cmb_Skin = Combo(u"cmb_Skin", u"Skin", 550, 120, 100, ComboSkin, 5);
  for (int skin = 1; skin <= 5; ++skin) state.cmb_Skin->AddItem(String(), TKit::GetHexSkinColour(skin), u"FFFFFF", 0);
  state.screen->AddGadget(state.cmb_Skin);
  state.screen->AddGadget(caption(u"btn_hair", u"Hair", 160));
  state.cmb_Hair = Combo(u"cmb_Hair", u"Hair", 550, 160, 100, ComboHair, 5);
  for (int hair : {1, 2, 6, 4, 7, 3, 5}) state.cmb_Hair->AddItem(String(), TKit::GetHexHairCol(hair), u"FFFFFF", hair);
  state.screen->AddGadget(state.cmb_Hair);
  state.btn_Kit = TButton::CreateButton({.name = u"btn_Kit", .x = 450, .y = 210, .w = 200, .h = 280, .fontsize = 2,
                                   .colour = u"FFFFFF", .textcolour = u"FFFFFF", .alpha = 1.0f, .style = 1});
  state.screen->AddGadget(state.btn_Kit);

  PanelPtr nav = TPanel::CreatePanel({.name = u"pan_nav", .y = 540, .w = 800, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1.0f});
  state.screen->AddGadget(nav);
  nav->AddChild(TButton::CreateButton({.name = u"btn_quit", .x = 10, .y = 550, .w = 120, .h = 40, .alive = 1,
                                       .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgArrowL,
                                       .hit = ButtonQuit, .alpha = 1.0f, .style = 1, .tooltip = L(u"tt_Quit")}));
  nav->AddChild(TButton::CreateButton({.name = u"btn_play", .x = 670, .y = 550, .w = 120, .h = 40, .alive = 1,
                                       .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgTick,
                                       .hit = ButtonPlay, .alpha = 1.0f, .style = 1, .tooltip = L(u"tt_Proceed")}));
}

void TScreen_NewPlayer::SetUpScreen() {
  TScreen::SetActive(u"newplayer", u"");
  TTraining::run.trialabandoned = 0;
  if (!state.screen) return;
  TProfile& p = *currentprofile;
  // The nation lists are filled once per build, so the choices stay while no career started.
  if (state.cmb_Nation->CountItems() == 0 && TNation::list) {
    TNation::SortListBy(2, 1);
    for (const auto& n : *TNation::list) state.cmb_Nation->AddItem(n->labelname, kItemColour, u"FFFFFF", n->id);
    state.cmb_Nation->SelectItemById(kDefaultNation);
    for (const auto& n : *TNation::list)
      if (n->HasLeagues()) state.cmb_ClubNation->AddItem(n->labelname, kItemColour, u"FFFFFF", n->id);
    state.cmb_ClubNation->SelectItemById(kDefaultNation);
    ComboClubNation();
  }
  ShowFlag();
  if (state.cmb_Position->GetSelectedItem() == 0) state.cmb_Position->SelectItemById(5);
  if (state.cmb_Side->GetSelectedItem() == 0) state.cmb_Side->SelectItemById(2);
  state.cmb_Skin->SelectItem(p.playercols.skin);
  state.cmb_Hair->SelectItemById(p.playercols.hair);
  ComboSkin();
  ComboHair();
  RefreshKit();
  if (p.helppages[0] == 0) {
    TScreen::Tutorial();
    p.MarkTutorialSeen(0);
  }
}

void TScreen_NewPlayer::ComboNation() { ShowFlag(); }
void TScreen_NewPlayer::ComboClubNation() {}
void TScreen_NewPlayer::ComboClubLeague() {}
void TScreen_NewPlayer::ComboPosition() {}
void TScreen_NewPlayer::ComboSide() {}

void TScreen_NewPlayer::ComboSkin() {
  ShowChosenColour(*state.cmb_Skin);
  currentprofile->playercols.SetSkin(state.cmb_Skin->GetSelectedItem());
  RefreshKit();
}

void TScreen_NewPlayer::ComboHair() {
  ShowChosenColour(*state.cmb_Hair);
  currentprofile->playercols.SetHair(state.cmb_Hair->GetSelectedItemId());
  RefreshKit();
}

void TScreen_NewPlayer::RefreshKit() {
  if (!state.btn_Kit) return;
  TKitStrings strings;
  auto kit = TKit::CreateKit(strings, u"GameMedia/Images/Interface/Player.png");
  if (!kit) return;
  const TPlayerColours& looks = currentprofile->playercols;
  PixelBuffer picture = kit->GetPaintedPlayer(u"444444", looks.skin, looks.hair, u"444444");
  if (!picture) return;
  // The figure without the empty margins of its sprite cell, made as large as the button's frame
  // allows: a whole number of times larger, pixel for pixel, so the sprite stays crisp.
  int x0 = picture->width, y0 = picture->height, x1 = -1, y1 = -1;
  for (int y = 0; y < picture->height; ++y)
    for (int x = 0; x < picture->width; ++x)
      if (picture->ReadPixel(x, y) >> 24) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (x1 < x0) return;
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  const int room_w = int(state.btn_Kit->w) - 20, room_h = int(state.btn_Kit->h) - 20;
  const int scale = std::min(room_w / w, room_h / h);
  if (scale >= 1) {
    PixelBuffer big = CreatePixmap(w * scale, h * scale);
    for (int y = 0; y < h * scale; ++y)
      for (int x = 0; x < w * scale; ++x) big->WritePixel(x, y, picture->ReadPixel(x0 + x / scale, y0 + y / scale));
    picture = big;
  } else {
    const float s = std::min(float(room_w) / float(w), float(room_h) / float(h));
    picture = ResizePixmap(picture, std::max(1, int(float(picture->width) * s)),
                           std::max(1, int(float(picture->height) * s)));
  }
  state.btn_Kit->SetIcon(MakeImage(picture, AUTOIMAGEFLAGS));
}

void TScreen_NewPlayer::ButtonPlay() {
  TProfile& p = *currentprofile;
  // "#" and "@" mark a name that came from a save: typed into a name they would cut it short
  // once the career is loaded again.
  String name = state.inp_Name ? state.inp_Name->GetText() : String();
  std::erase_if(name, [](char16_t c) { return c == u'#' || c == u'@'; });
  p.name = name;
  if (name.size() < 3) {
    CareerUi().Message(L(u"CMESSAGE_ENTERNAME"), 1);
    return;
  }
  p.nationid = state.cmb_Nation->GetSelectedItemId();
  p.mynation = TNation::SelectById(p.nationid);
  if (!p.mynation) {
    CareerUi().Message(L(u"CMESSAGE_CHOOSENATIONALITY"), 1);
    return;
  }
  if (state.cmb_ClubNation->GetSelectedItem() == 0) state.cmb_ClubNation->SelectItemById(kDefaultNation);
  p.position = state.cmb_Position->GetSelectedItemId();
  p.side = state.cmb_Side->GetSelectedItemId() - 1;
  if (p.position == 0 || p.side < 0) {
    CareerUi().Message(L(u"CMESSAGE_CHOOSEPOSITION"), 1);
    return;
  }
  SetUpScreen();
  DoClubTrial();
}

void TScreen_NewPlayer::DoClubTrial() {
  TProfile& p = *currentprofile;
  auto club = TContractOffer::GetInitialClub(state.cmb_ClubNation->GetSelectedItemId());
  if (!club) {
    // A world with no league long enough to count has no club to invite him: Play must not
    // seem to do nothing.
    WriteLog(u"DoClubTrial: no club");
    CareerUi().Message(L(u"CMESSAGE_NOTRIALCLUB"), 1);
    return;
  }
  auto told = [&](const char16_t* key) {
    String text = L(key);
    ReplaceAll(text, u"$clubname", club->labelshortname);
    CareerUi().Message(text, 1);
  };
  if (!state.trialshown) {
    state.trialshown = 1;
    told(u"CMESSAGE_TRIAL");
  }
  p.myclub = club;
  for (int skill = 1; skill <= 7; ++skill) p.SetAbility(skill, 0);
  for (int drill : kTrialDrills) {
    if (state.playdrill) state.playdrill(drill);
    else TTraining::SetUpTraining(drill);
    if (TTraining::run.trialabandoned) {
      p.myclub.reset();
      SetUpScreen();
      return;
    }
    // The window closing ends a drill without its end; the trial goes no further and gives no
    // verdict, and the front end's loop ends the game.
    if (PeekCloseRequest()) {
      p.myclub.reset();
      return;
    }
  }
  // The verdict is given on this screen, whatever a drill's pause left up (its menu stays the
  // current screen once its Continue resumed the drill), and no key that ended the last drill
  // is taken as its answer.
  SetUpScreen();
  FlushInput();
  if (p.pace + p.dribbling + p.tackling + p.passing + p.heading + p.shooting + p.flair >= kTrialPass) {
    told(u"CMESSAGE_TRIALSUCCESS");
    p.energy = 100;
    p.myclub.reset();
    TScreen_ContractOffer::SetUpScreen(TContractOffer::GetOffer(club), SetUpScreen,
                                       [] { TProfile::StartNewGame(); });
  } else {
    told(u"CMESSAGE_TRIALFAIL");
    // The trial club is only his while the trial runs.
    p.myclub.reset();
  }
}

void TScreen_NewPlayer::ButtonQuit() {
  TProfile::ResetCurrent();
  TScreen_MainMenu::SetUpScreen();
}

void TScreen_NewPlayer::Reset() {
  state = TState();
}

void TScreen_Difficulty::CreateScreen() {
  state.screen = TScreen::CreateScreen(u"difficulty", nullptr, nullptr, nullptr);
  state.screen->AddGadget(
      TPanel::CreatePanel({.name = u"pan_title", .text = L(u"Difficulty"), .w = 800, .h = 60,
          .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 4, .alpha = 1.0f, .split = 1}));
  state.screen->AddGadget(TPanel::CreatePanel({.name = u"pan_nav", .y = 540, .w = 800, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1.0f}));
  state.screen->AddGadget(InstructionLabel(u"lbl_instrucs1", u"CMESSAGE_DIFFICULTYSET1", 10, 10, 780, 40));
  state.screen->AddGadget(InstructionLabel(u"lbl_instrucs2", u"CMESSAGE_DIFFICULTYSET2", 10, 550, 780, 40));
  struct Row {
    const char16_t *panel, *button, *text, *label, *description;
    void (*hit)();
  };
  static constexpr Row rows[] = {
      {u"pan_easy", u"btn_easy", u"difficulty_Easy", u"lbl_instrucseasy", u"CMESSAGE_DIFFICULTYEASY", ButtonEasy},
      {u"pan_normal", u"btn_normal", u"difficulty_Normal", u"lbl_instrucsnormal", u"CMESSAGE_DIFFICULTYNORMAL",
       ButtonNormal},
      {u"pan_hard", u"btn_hard", u"difficulty_Hard", u"lbl_instrucshard", u"CMESSAGE_DIFFICULTYHARD", ButtonHard}};
  int y = 70;
  for (const Row& r : rows) {
    state.screen->AddGadget(TPanel::CreatePanel({.name = r.panel, .x = 10, .y = y, .w = 780, .h = 147,
        .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f, .style = 1}));
    state.screen->AddGadget(TButton::CreateButton({.name = r.button, .text = L(r.text), .x = 20, .y = y + 10, .w = 375,
                                             .h = 127, .alive = 1, .fontsize = 4, .colour = u"FFFFFF",
                                             .textcolour = u"FFFFFF", .hit = r.hit, .alpha = 1.0f, .style = 1}));
    state.screen->AddGadget(InstructionLabel(r.label, r.description, 405, y + 10, 375, 127, 2));
    y += 157;
  }
}

void TScreen_Difficulty::SetUpScreen() {
  state.returnscreen = screensystem.currentscreen ? screensystem.currentscreen->name : String();
  TScreen::SetActive(u"difficulty", u"");
}

namespace {
void ChooseDifficulty(int level) {
  options.difficulty = level;
  TOptions::SaveOptionsOrSay();
  TScreen::SetActive(TScreen_Difficulty::state.returnscreen, String());
}
}  // namespace

void TScreen_Difficulty::ButtonEasy() { ChooseDifficulty(1); }
void TScreen_Difficulty::ButtonNormal() { ChooseDifficulty(2); }
void TScreen_Difficulty::ButtonHard() { ChooseDifficulty(3); }

void TScreen_Difficulty::Reset() { state = TState(); }

}  // namespace kv
