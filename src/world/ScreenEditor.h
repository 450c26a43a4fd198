// The world editor: its menu and the screens that edit continents, nations, clubs, kits,
// competitions, promotions and the calendar.
// Stand-ins until their screens land: each builds its named, empty screen with the default
// background, so that a build has every screen of the game in its place.
#pragma once

namespace kv {

struct TScreen_EditMenu {
  static void CreateScreen();
  static void SetUpScreen();  // stand-in: the empty screen made current
};
struct TScreen_EditContinents {
  static void CreateScreen();
};
struct TScreen_EditNations {
  static void CreateScreen();
};
struct TScreen_Clubs {
  static void CreateScreen();
};
struct TScreen_EditClubs {
  static void CreateScreen();
};
struct TScreen_EditKits {
  static void CreateScreen();
};
struct TScreen_Competitions {
  static void CreateScreen();
};
struct TScreen_EditCompetition {
  static void CreateScreen();
};
struct TScreen_Promotions {
  static void CreateScreen();
};
struct TScreen_ContinentalComps {
  static void CreateScreen();
};
struct TScreen_Calendar {
  static void CreateScreen();
};

}  // namespace kv
