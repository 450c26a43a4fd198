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
  // The screen's gadgets and state: one object, so that Reset brings every field back. The
  // names the screen uses are references to its fields.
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
  static inline ScreenPtr& screen = state.screen;
  static inline std::shared_ptr<TBase_Team>& hometeam = state.hometeam;
  static inline std::shared_ptr<TBase_Team>& awayteam = state.awayteam;
  static inline std::shared_ptr<TCompetition>& competition = state.competition;
  // The venue is the career's (TProfile::ChooseVenue); the map draws it.
  static inline String& venuename = careerglobals.venue.name;
  static inline int& venuecapacity = careerglobals.venue.capacity;
  static inline float& venuelongitude = careerglobals.venue.longitude;
  static inline float& venuelatitude = careerglobals.venue.latitude;
  static inline float& fromlongitude = careerglobals.venue.fromlongitude;
  static inline float& fromlatitude = careerglobals.venue.fromlatitude;
  static inline float& zoom = state.zoom;
  // The energy the journey costs, 0..50: the career's (TProfile::UpdateTravelTiredness).
  static inline int& traveltiredness = careerglobals.traveltiredness;
  static inline Image& imgMap = state.imgMap;
  static inline Image& imgArrow = state.imgArrow;
  static inline Image& imgBlob = state.imgBlob;
  static inline PanelPtr& pan_Travel = state.pan_Travel;
  static inline PanelPtr& pan_fixtures = state.pan_fixtures;
  static inline LabelPtr& lbl_Competition = state.lbl_Competition;
  static inline LabelPtr& lbl_cash = state.lbl_cash;
  static inline LabelPtr& lbl_team = state.lbl_team;
  static inline LabelPtr& lbl_stadium = state.lbl_stadium;
  static inline LabelPtr& lbl_stadcap2 = state.lbl_stadcap2;
  static inline TablePtr& tbl_fixtures = state.tbl_fixtures;
  static inline ProgressBarPtr& prg_EnergyAfterTravelling = state.prg_EnergyAfterTravelling;
  static inline ButtonPtr& btn_Game = state.btn_Game;
  static inline ButtonPtr& btn_Music = state.btn_Music;
  static inline ButtonPtr& btn_Film = state.btn_Film;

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
