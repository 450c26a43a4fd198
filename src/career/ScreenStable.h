// The stable: the screen "stable" with its two views. The race view shows the next race's six
// runners with their odds, the stable's own stake chips and the race itself, drawn side-on with a
// camera that follows the leader and a photo finish; up to six races may be run between two
// matches. The My Stable view lists the player's horses (sell, treat, enter in the next race) and
// the horses for sale (buy), as many as the stables he owns have room for. Every payment goes
// through the profile's bank.
#pragma once
#include <array>

#include "platform/Audio.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/Table.h"
#include "world/LineStream.h"

namespace kv {

struct THorse;

struct TScreen_Stable {
  // ---- The race's state ---------------------------------------------------------------------
  // The screen's gadgets and state: one object, so that Reset brings every field back. Every
  // use names it: `state.field` in the screen's own methods, `TScreen_Stable::state.field` elsewhere.
  // The stable's pictures and sounds, loaded by the first screen build and kept for the run.
  struct TMedia {
    bool loaded = false;
    Sound flash, gallop;
    Image icon_stable, icon_race, icon_star;
    Image bg, grass, finishpost, finishline, railing;
    std::array<Image, 6> posts;
    bool operator==(const TMedia&) const = default;
  };
  struct TState {
    int stake = 50;          // the bet, set by the stable's own chips
    int racenumber = 0;     // races set up since the last reset; 7: the seventh was refused
    int racestate = 0;      // 0 none (or finished), 1 betting, 2 running, 3 photo finish
    int selectedhorse = 0;  // runner number of the bet, 0 for none
    float camerax = 0, oldcamerax = 0;  // the track's drawing offset (negative) and its last step's
    int phototime = 0;      // currenttime of the photo, 0 when none
    Image photo;        // the greyscale photo finish
    SoundChannel gallopchannel;
    float gallopvolume = 0;
    int showmystable = 0;   // the view shown: 1 My Stable, 0 the race
    // ---- Gadgets, rebuilt by every screen build -----------------------------------------------
    ScreenPtr screen;
    PanelPtr pan_nav, pan_Owned, pan_BuyHorse, pan_Race, pan_stake;
    TablePtr tbl_Owned, tbl_BuyHorse;
    ButtonPtr btn_StableHome, btn_StableStable, btn_StartRace, btn_SellHorse, btn_TreatHorse, btn_RaceHorse,
      btn_BuyHorse;
    LabelPtr lbl_StableSize;
    std::array<ButtonPtr, 6> btn_Horse;
    std::array<LabelPtr, 6> lbl_Horse, lbl_Odds;
    std::array<ButtonPtr, 7> btn_stake;
    TMedia media;
    bool operator==(const TState&) const = default;
  };
  static TState state;


  static void CreateScreen();
  // Enters the stable: the race view, or with mystable non-zero the My Stable view. A race is
  // set up when none is.
  static void SetUpScreen(int mystable);
  static void ButtonQuit();
  static void ButtonStable();
  static void SetStake();
  static void RefreshTableForSale();
  static void RefreshTableOwned();
  static void ButtonBuyHorse();
  static void ButtonSellHorse();
  static void ButtonTreatHorse();
  static void ButtonRaceHorse();
  // The first horse of that name, or none.
  static std::shared_ptr<THorse> GetSelectedHorse(const String& name);

  // ---- The races ----------------------------------------------------------------------------
  // The start button: sets up the next race, or starts the one set up.
  static void ButtonRace();
  static void SetUpNextRace();
  // A runner's button: the bet goes on that runner.
  static void ButtonHorse();
  // The runner rows: odds, or with showpositions non-zero the places.
  static void RefreshRunners(int showpositions);
  static void DoRace();
  static void Update();
  static void Draw();
  static void FinishRace();

  // The horses: from Horse.ini for a new career (stream null), else the save's section. The
  // section ends with "//". Both return 0.
  static void LoadData(LineStream stream);
  static void WriteData(TLineStream& stream);
  // A new career: every horse not the player's is for sale with chance 1 in 5.
  static void SetUpHorsesForSale();

  // Back to before the first build, the race's state and stake included (tests).
  static void Reset();
};

}  // namespace kv
