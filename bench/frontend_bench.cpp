// The frame time of the front end's screens as a player meets them: the real program's start-up
// and screens at 800 x 600 on SDL's software renderer (offscreen video, silent audio), one frame
// being the main loop's pass: the logic steps owed on a 60 Hz virtual clock, the screen drawn,
// the frame presented. "Whole" forgets the last frame first, so every draw of the frame is made
// (the cost of a frame that changes everywhere, a screen's first frame); without it the frames
// run as in the game, where a menu's frames reuse what did not change.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Paths.h"
#include "core/Text.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "app/Game.h"
#include "ui/Options.h"
#include "ui/Screen.h"
#include "app/ScreenLanguage.h"
#include "app/ScreenMainMenu.h"
#include "app/ScreenOptions.h"
#include "match/Kit.h"

namespace {

using namespace kv;

// The program's start-up and its first run's choice of English, once per process, with a user
// folder of its own.
bool StartFrontEnd() {
  static const bool started = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    datapath = FromUtf8(KV_GAME_DIR "/");
    StartUp();
    const std::filesystem::path user = std::filesystem::temp_directory_path() / ("kv_frontend_bench_" + std::to_string(getpid()));
    std::filesystem::remove_all(user);
    saveloc = FromUtf8(user.string() + "/");
    UseVirtualClock(0);
    frameclock.starttime = frameclock.currenttime = frameclock.lasttime = 0;
    MainLoopSetUp();
    TScreen::SetActiveGadget(u"en");
    TScreen_Language::ButtonLanguage();
    return GraphicsWidth() == 800 && GraphicsHeight() == 600 && screensystem.currentscreen &&
           screensystem.currentscreen->name == u"mainmenu";
  }();
  return started;
}

// One pass of the main loop.
void Frame(bool whole) {
  AdvanceClock(1000 / 60);
  const float fraction = RunFrameSteps(MilliSecs(), [] { TScreen::Update(); });
  if (whole) ForgetLastFrame();
  TScreen::Render(fraction);
  Flip(0);
  AdvanceInputFrame();
  PollSystem();
}

void Run(benchmark::State& state, void (*open)(), bool whole) {
  if (!StartFrontEnd()) {
    state.SkipWithError("the front end did not start on an 800 x 600 software window");
    return;
  }
  open();
  for (int i = 0; i < 3; ++i) Frame(whole);
  for (auto _ : state) Frame(whole);
}

void MainMenu() {
  TScreen_MainMenu::SetUpScreen();
}
void Options() {
  TScreen_Options::SetUpScreen();
}
void Controls() {
  TScreen_Options::SetUpScreen();
  TScreen::SetActiveGadget(u"options_editcontrols");
  if (GadgetPtr g = screensystem.currentscreen->GetGadgetByName(u"options_editcontrols"); g && g->fHit) g->fHit();
}

void BM_MainMenuFrame(benchmark::State& state) { Run(state, MainMenu, false); }
void BM_MainMenuFrameWhole(benchmark::State& state) { Run(state, MainMenu, true); }
void BM_OptionsFrame(benchmark::State& state) { Run(state, Options, false); }
void BM_OptionsFrameWhole(benchmark::State& state) { Run(state, Options, true); }
void BM_ControlsFrame(benchmark::State& state) { Run(state, Controls, false); }
void BM_ControlsFrameWhole(benchmark::State& state) { Run(state, Controls, true); }
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainMenuFrameWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptionsFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptionsFrameWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControlsFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControlsFrameWhole)->Unit(benchmark::kMillisecond);

// A kit preview, as the new-player, kit and editor screens make theirs again on every change of
// colour: the kit made on the front end's small footballer sheet, and the sheet painted.
void KitPreview(benchmark::State& state, const char16_t* sheet) {
  if (!StartFrontEnd()) {
    state.SkipWithError("the front end did not start");
    return;
  }
  for (auto _ : state) {
    TKitStrings strings;
    const auto kit = TKit::CreateKit(strings, sheet);
    PixelBuffer picture = kit ? kit->GetPaintedPlayer(u"444444", 1, 1, u"444444") : PixelBuffer();
    if (!picture) {
      state.SkipWithError("no kit preview");
      return;
    }
    benchmark::DoNotOptimize(picture);
  }
}
void BM_KitPreview(benchmark::State& state) { KitPreview(state, u"GameMedia/Images/Interface/Player.png"); }
BENCHMARK(BM_KitPreview)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
