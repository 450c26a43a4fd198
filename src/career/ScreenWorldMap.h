// The world map, the first screen of a match day: the competition, the venue and the other
// fixtures of the round, an animated map from the visitors' home to the venue, and the travel
// tiredness the journey costs (which the match preparation takes over). A game, music or a film
// bought for the journey cuts the tiredness, for the one match day. Entering the map saves the
// career once before each match.
#pragma once
#include <memory>

#include "career/Profile.h"
#include "core/String.h"
#include "platform/Image.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"
#include "ui/Screen.h"
#include "ui/Table.h"

namespace kv {

struct TBase_Team;
struct TCompetition;

struct TScreen_WorldMap {
  // The screen's gadgets and state: one object, so that Reset brings every field back. Every
  // use names it: `state.field` in the screen's own methods, `TScreen_WorldMap::state.field` elsewhere.
  struct TState {
    ScreenPtr screen;
    std::shared_ptr<TBase_Team> hometeam, awayteam;
    std::shared_ptr<TCompetition> competition;
    float zoom = 1.0f;
    Image imgMap, imgArrow, imgBlob;
    PanelPtr pan_Travel, pan_fixtures;
    LabelPtr lbl_Competition, lbl_cash, lbl_team, lbl_stadium, lbl_stadcap2;
    TablePtr tbl_fixtures;
    ProgressBarPtr prg_EnergyAfterTravelling;
    ButtonPtr btn_Game, btn_Music, btn_Film;
    Image imgPastime[3];
    bool operator==(const TState&) const = default;
  };
  static TState state;
  // The venue (`careerglobals.venue`, TProfile::ChooseVenue) and the energy the journey costs
  // (`careerglobals.traveltiredness`, 0..50, TProfile::UpdateTravelTiredness) are the career's;
  // the map draws them.

  static void CreateScreen();
  // Enters the map for the profile's next fixture.
  static void SetUpScreen();
  // Works out the travel tiredness (the career's rule) and shows it on the travel panel.
  static void UpdateTravelTime();
  // The travel panel as the last reckoning left it.
  static void ShowTravel();
  static void ButtonGame();
  static void ButtonMusic();
  static void ButtonFilm();
  static void Draw();
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
