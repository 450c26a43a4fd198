// The world map, the first screen of a match day: the competition, the venue and the other
// fixtures of the round, an animated map from the visitors' home to the venue, and the travel
// tiredness the journey costs (which the match preparation takes over). A game, music or a film
// bought for the journey cuts the tiredness, for the one match day. Entering the map saves the
// career once before each match.
#pragma once
#include <memory>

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
  static ScreenPtr screen;
  static std::shared_ptr<TBase_Team> hometeam, awayteam;
  static std::shared_ptr<TCompetition> competition;
  static String venuename;
  static int venuecapacity;
  static float venuelongitude, venuelatitude;
  // The visitors' home ground; the venue itself at a neutral ground.
  static float fromlongitude, fromlatitude;
  static float zoom;
  // The energy the journey costs, 0..50.
  static int traveltiredness;
  static Image imgMap, imgArrow, imgBlob;
  static PanelPtr pan_Travel, pan_fixtures;
  static LabelPtr lbl_Competition, lbl_cash, lbl_team, lbl_stadium, lbl_stadcap2;
  static TablePtr tbl_fixtures;
  static ProgressBarPtr prg_EnergyAfterTravelling;
  static ButtonPtr btn_Game, btn_Music, btn_Film;

  static void CreateScreen();
  // Enters the map for the profile's next fixture.
  static void SetUpScreen();
  // Works out the travel tiredness and shows it on the travel panel.
  static void UpdateTravelTime();
  static void ButtonGame();
  static void ButtonMusic();
  static void ButtonFilm();
  static void Draw();
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
