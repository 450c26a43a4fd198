// The build of every screen of the game.
#pragma once

namespace kv {

// Every screen built by the game, in order (each screen type's CreateScreen), then the
// on-pitch control panels. It is also what TScreen::ResetScreens builds again (it installs
// itself as the toolkit's `buildallscreens`).
int CreateScreensAll();

}  // namespace kv
