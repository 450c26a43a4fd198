// What the player reads: the newspaper and the web page.
// Stand-ins until their screens land: each builds its named, empty screen with the default
// background, so that a build has every screen of the game in its place.
#pragma once

namespace kv {

struct TScreen_Newspaper {
  static void CreateScreen();
};
struct TScreen_WebPage {
  static void CreateScreen();
};

}  // namespace kv
