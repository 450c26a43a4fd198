/*
 * Builds the casino lobby and keeps the stake that its chips choose. CreateScreen lays out the
 * panels and runs the SetUp of the three games, and SetUpScreen then shows the finished screen, so
 * CreateScreen has to run first. A chip press goes through SetStake into state.stake, while a game
 * button hands over to that game's own screen. The chip pictures and the lose sound kept in state
 * serve other games too, and roulette switches the title buttons through this class as a spin
 * starts and ends.
 */
#include "minigames/ScreenCasino.h"

#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenHome.h"
#include "core/Log.h"
#include "core/Text.h"
#include "ui/Button.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Music.h"

namespace kv {

TScreen_Casino::TState TScreen_Casino::state;

namespace {

// The colour of the chosen chip, as the options mark a chosen value.
constexpr const char16_t* kChosen = u"00FF00";
const String kCasinoMedia = u"GameMedia/Images/Casino/";

// Ties a chip to its amount by index: i = 2 gives btn_stake3, the chip of chipamounts[2], which is
// 250. Building, pressing and relabelling the chips all use this name, so it must stay the same
// for all three.
String ChipName(size_t i) { return u"btn_stake" + IntToString(int(i) + 1); }

}  // namespace

void TScreen_Casino::CreateScreen() {
  state.screen = TScreen::CreateScreen(u"casino", nullptr, nullptr, nullptr);
  // The first chip picture stands for the whole set: once it is there, a later build keeps the
  // pictures and the sound. Reset empties it, so the build after a Reset loads them again.
  if (!state.chipimages[0]) {
    for (size_t i = 0; i < chipamounts.size(); ++i)
      state.chipimages[i] = LoadMyImageWhenDrawn(kCasinoMedia + u"Chip_" + IntToString(chipamounts[i]) + u".png", -1);
    state.imgBlackJack = LoadMyImageWhenDrawn(kCasinoMedia + u"btn_BlackJack.png", -1);
    state.imgRoulette = LoadMyImageWhenDrawn(kCasinoMedia + u"btn_Roulette.png", -1);
    state.imgSlots = LoadMyImageWhenDrawn(kCasinoMedia + u"btn_Slots.png", -1);
    state.sndLose = LoadMySound(u"EngineMedia/Match/Sounds/TrainingError.ogg", 0);
  }
  if (TScreen_GameMenu::state.pan_title) state.screen->AddGadget(TScreen_GameMenu::state.pan_title);
  const int vw = virtualwidth, vh = virtualheight;

  state.screen->AddGadget(TPanel::CreatePanel({.name = u"pan_nav", .y = vh - 60, .w = vw, .h = 60,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 1, .alpha = 0.8f}));
  state.screen->AddGadget(TButton::CreateButton({.name = u"btn_play", .x = vw - 130, .y = vh - 50, .w = 120, .h = 40,
                                           .alive = 1, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                           .icon = sharedmedia.imgCross, .hit = TScreen_Home::SetUpScreen, .alpha = 1.0f,
                                           .style = 1, .tooltip = GetLocalisedText(u"tt_LeaveCasino")}));

  // The games stand beside the stake chips, level with them, so that neither covers the other.
  PanelPtr games = TPanel::CreatePanel({.name = u"pan_casino", .text = GetLocalisedText(u"Casino"), .x = 220,
      .y = 70, .w = 570, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f,
      .style = 1, .bodyheight = 440});
  state.screen->AddGadget(games);
  struct Game {
    const char16_t* name;
    int x;
    const Image& picture;
    const char16_t* tooltip;
    void (*hit)();
  };
  // The entries refer to the pictures in state, so the loading above has to come first. The left
  // edges are 186 apart and a button is 176 wide, which leaves a gap of 10.
  for (const Game& g : {Game{u"btn_blackjack", 231, state.imgBlackJack, u"tt_BlackJack", ButtonBlackJack},
                        Game{u"btn_roulette", 417, state.imgRoulette, u"tt_Roulette", ButtonRoulette},
                        Game{u"btn_slots", 603, state.imgSlots, u"tt_Slots", ButtonSlots}})
    // The picture is the button's icon so that it fills the button where it is pressed.
    games->AddChild(TButton::CreateButton({.name = g.name, .x = g.x, .y = 160, .w = 176, .h = 300, .alive = 1,
                                           .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                           .icon = g.picture, .hit = g.hit, .alpha = 1.0f, .style = 10,
                                           .tooltip = GetLocalisedText(g.tooltip)}));

  // For roulette this makes the wheel and the ball, without which its Spin and Update return at
  // once.
  TRoulette::SetUp();
  TBlackJack::SetUp();
  TSlotMachine::SetUp();

  // Kept in state because SetStake and UpdateStakeCurrency find the chips among its children.
  state.stakepanel = TPanel::CreatePanel({.name = u"pan_stake", .text = GetLocalisedText(u"casino_Stake"), .x = 10,
      .y = 70, .w = 200, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 0.8f,
      .style = 1, .bodyheight = 440});
  for (size_t i = 0; i < chipamounts.size(); ++i)
    state.stakepanel->AddChild(TButton::CreateButton({.name = ChipName(i), .text = FormatMoney(chipamounts[i], 0), .x = 20,
                                                .y = 110 + int(i) * 60, .w = 180, .h = 50, .alive = 1, .fontsize = 2,
                                                .colour = i == 0 ? kChosen : u"FFFFFF", .textcolour = u"FFFFFF",
                                                .icon = state.chipimages[i], .hit = SetStake, .alpha = 1.0f, .style = 1}));
  state.screen->AddGadget(state.stakepanel);
}

void TScreen_Casino::SetUpScreen() {
  TScreen::SetActive(u"casino", u"");
  screensystem.activegadget.reset();
  PlayMusic(6);
  TScreen::SetActiveGadget(u"btn_casino");
  TScreen_GameMenu::UpdateTitlePanel();
  TProfile& p = *currentprofile;
  // The mark in the profile lets the tutorial open on the first visit and not on later ones.
  if (p.helppages[13] == 0) {
    TScreen::Tutorial();
    p.helppages[13] = 1;
  }
}

void TScreen_Casino::SetStake() {
  if (!state.stakepanel) return;
  const String pressed = TGadget::GetActiveGadgetName();
  // Zero means that no chip was pressed, which works because no chip is worth 0.
  int amount = 0;
  for (size_t i = 0; i < chipamounts.size(); ++i)
    if (pressed == ChipName(i)) amount = chipamounts[i];
  // Only a chip sets the stake and the mark.
  if (amount == 0) return;
  for (const GadgetPtr& g : state.stakepanel->GetChildren())
    g->SetColour(g->name == pressed ? String(kChosen) : String(u"FFFFFF"), u"FFFFFF");
  state.stake = amount;
}

// Writes the chip captions again through FormatMoney. The amounts and the chosen stake stay as
// they are; before the first build there is no panel and nothing to do.
void TScreen_Casino::UpdateStakeCurrency() {
  WriteLog(u"UpdateStakeCurrency");
  if (!state.stakepanel) return;
  for (size_t i = 0; i < chipamounts.size(); ++i)
    for (const GadgetPtr& g : state.stakepanel->GetChildren())
      if (g->name == ChipName(i)) g->SetText(FormatMoney(chipamounts[i], 0), String(), -1, -1);
}

// Roulette calls this with its bets too, where an empty bet of 0 finds no chip and so gets no
// picture.
Image TScreen_Casino::GetChipImage(int amount) {
  for (size_t i = 0; i < chipamounts.size(); ++i)
    if (chipamounts[i] == amount) return state.chipimages[i];
  return nullptr;
}

void TScreen_Casino::ButtonBlackJack() { TScreen_BlackJack::SetUpScreen(); }
// The 1 clears the bets on entry from the lobby; after a spin roulette passes 0 and keeps them.
void TScreen_Casino::ButtonRoulette() { TScreen_Roulette::SetUpScreen(1); }
void TScreen_Casino::ButtonSlots() { TScreen_Slots::SetUpScreen(); }

// Either button may not exist yet, so each is checked before it is touched. Full opacity goes with
// being clickable, as half opacity does with being disabled in HideTitleButtons.
void TScreen_Casino::ShowTitleButtons() {
  for (const ButtonPtr& b : {TScreen_GameMenu::state.options, TScreen_GameMenu::state.quit})
    if (b) {
      b->alive = 1;
      b->SetAlph(1.0f);
    }
}

void TScreen_Casino::HideTitleButtons() {
  for (const ButtonPtr& b : {TScreen_GameMenu::state.options, TScreen_GameMenu::state.quit})
    if (b) {
      b->alive = 0;
      b->SetAlph(0.5f);
    }
}

void TScreen_Casino::Reset() { state = TState(); }

}  // namespace kv
