// The build of every screen of the game.
#pragma once

namespace kv {

// Every screen built by the game, in order (each screen type's CreateScreen), then the
// on-pitch control panels. It is also what TScreen::ResetScreens builds again (it installs
// itself as `toolkithooks.buildallscreens`).
void CreateScreensAll();

// Start-up shows its first screen sooner: with `defer` set, the next CreateScreensAll builds only
// the language screen and the main menu, and the rest waits for FinishScreenBuild, which builds it
// in the same order without the loading bar. The toolkit calls it through
// `toolkithooks.finishscreenbuild` before a gadget's press is acted on and when a screen it is
// asked for is missing.
void DeferScreenBuild(bool defer);
bool ScreenBuildPending();
void FinishScreenBuild();
// Forgets a build still waiting (tests start again from no screens).
void DropScreenBuild();

}  // namespace kv
