#include "app/Game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/Files.h"
#include "core/KeyValue.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Random.h"
#include "core/Text.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Memory.h"
#include "platform/SteamShim.h"
#include "platform/System.h"
#include "platform/Window.h"
#include "ui/MatchFont.h"
#include "ui/Locale.h"
#include "ui/Music.h"
#include "career/Profile.h"
#include "app/ScreenBuild.h"
#include "app/ScreenLanguage.h"
#include "ui/Options.h"
#include "ui/PlayScript.h"
#include "ui/Screen.h"
#include "ui/Settings.h"
#include "world/WorldTable.h"
#include "match/Engine.h"

// The store's application identifier (a build setting).
#ifndef KV_STEAM_APPID
#define KV_STEAM_APPID 0
#endif

namespace kv {

const char16_t* const kAppTitle = u"Kickvale 5";

namespace {

bool g_started = false;
bool g_opengl = false;  // the settings asked for the OpenGL back end
String g_title;         // the window caption

// The maker's line shown while the game loads.
const char16_t* const kSplashText = u"Kickvale Games 2026";

void LoadIcons() {
  sharedmedia.iconpath = datapath + u"GameMedia/Images/Icons/";
  struct {
    Image* image;
    const char16_t* file;
  } const icons[] = {
      {&sharedmedia.imgArrowL, u"ArrowL.png"},         {&sharedmedia.imgArrowR, u"ArrowR.png"},
      {&sharedmedia.imgArrowU, u"ArrowU.png"},         {&sharedmedia.imgArrowDRed, u"ArrowD_Red.png"},
      {&sharedmedia.imgRefresh, u"Refresh.png"},       {&sharedmedia.imgCross, u"Cross.png"},
      {&sharedmedia.imgTick, u"Tick.png"},             {&sharedmedia.imgCrossSmall, u"CrossSmall.png"},
      {&sharedmedia.imgTickSmall, u"TickSmall.png"},   {&sharedmedia.imgHelp, u"Help.png"},
  };
  for (const auto& icon : icons) *icon.image = LoadMyImage(sharedmedia.iconpath + icon.file, -1);
  sharedmedia.imgMessageBg = LoadMyImage(u"GameMedia\\Images\\Interface\\MessageBg.png", -1);
  sharedmedia.imgMessageLine = LoadMyImage(u"GameMedia\\Images\\Interface\\MessageLine.png", 1);
}

void DrawDeveloperOverlay() {
  // One line under the other in whatever font is current.
  const float line = static_cast<float>(std::max(10, TextHeight(u"0")));
  DrawText(FormatMoney(MemoryInUse(), 0), 5, 5);
  DrawText(FloatToString(JoyX(0)), 5, 5 + line);
  DrawText(FloatToString(JoyY(0)), 5, 5 + 2 * line);
  if (KeyDown(VK_LCONTROL) && KeyHit(83)) {
    std::printf("Value=%d\n", currentprofile->GetValue());
    std::fflush(stdout);
  }
}

// A front-end screen left alone changes little: a pulsing focus frame and a line of the ticker
// now and then. Drawing and showing it sixty times a second on a machine without a graphics
// card costs most of a core, so once nothing has come from the player or the window for a few
// seconds the loop rests between frames, and any key, click, pointer move or window change
// wakes it at once. Only on the real clock: a scripted session's frames are its timeline.
// As it starts to rest, the heap's free pages go back to the system: what start-up or the last
// screens read and let go (the loading bar's file, the language table's) would otherwise stay
// resident through the whole idle spell.
void RestWhileIdle() {
  if (ClockIsVirtual()) return;
  frameclock.stillframes = LastFrameRepeated() ? frameclock.stillframes + 1 : 0;
  const int rest = IdleRestMs(MilliSecs() - LastWindowEventTime(), frameclock.stillframes);
  if (rest == 0) {
    frameclock.resting = false;
    return;
  }
  if (!std::exchange(frameclock.resting, true)) ReturnFreedMemory();
  // The frame's own pacing waited one display frame already.
  RestUntilEvent(rest - 1000 / 60);
  // The limiter would take the rest for frames it is behind on.
  FrameLimiter().Reset();
}

}  // namespace

int IdleRestMs(int32_t quietms, int stillframes) {
  constexpr int32_t kIdleAfterMs = 3000;
  constexpr int kIdleFrameMs = 100;
  // A screen that has shown the very same frame for a few rested frames in a row (a tip held
  // between its fades, nothing else moving) is looked at four times a second, and twice a
  // second once it has stood still for some three seconds more: what changes of itself then is
  // a timed thing (the next tip, the next track), half a second late at most, after which the
  // frames differ and the loop looks ten times a second again; anything from the player still
  // wakes the loop at once.
  constexpr int kStillAfterFrames = 3;
  constexpr int kStillFrameMs = 250;
  constexpr int kLongStillAfterFrames = kStillAfterFrames + 12;
  constexpr int kLongStillFrameMs = 500;
  if (quietms < kIdleAfterMs) return 0;
  if (stillframes >= kLongStillAfterFrames) return kLongStillFrameMs;
  return stillframes >= kStillAfterFrames ? kStillFrameMs : kIdleFrameMs;
}

void StartUp() {
  // The assets compiled into the program, and the files beside it.
  RegisterEmbeddedAssets();
  InstallFileSystem();
  // The platform modules and the match fonts. The termination signals are the close request
  // from the start, before SDL would take them.
  InstallCloseSignals();
  InitInput();
  InitBitmapFonts();
  g_title = kAppTitle;
  ReadSettings();
  frameclock.starttime = MilliSecs();
  SeedRandom(frameclock.starttime);
  session.joystickcount = JoyCount();
  // The log exists only while debugging; the settings reads above went nowhere.
  if (settings.debuglevel != 0) OpenLog(datapath + u"log.txt");
  WriteLog(u"Debug=" + IntToString(settings.debuglevel));
  TProfile::ResetCurrent();
  frameclock.accumulator = timestep;
  // OpenGL only when the setting is exactly 1; otherwise the platform's own choice.
  g_opengl = LoadVariable(SettingsPath(), u"opengl", 0, 1) == 1.0f;
  // Audio: OpenAL, else the software mixer (which falls back to silence by itself). A scripted
  // session plays silence timed on its virtual clock: the card dealer and the other games that
  // wait for a sound to end would otherwise wait on a device that, headless, never plays it.
  if (PlayScriptRunning()) {
    SetAudioDriver(kAudioSilent);
  } else if (!SetAudioDriver(kAudioOpenAL)) {
    SetAudioDriver(kAudioSoftware);
    WriteLog(FromUtf8(AudioDriverName()));
  }
  gamechannels.interfacechannel = AllocChannel();
  gamechannels.musicchannel = AllocChannel();
  gamechannels.fxchannel = AllocChannel();
  sharedmedia.sndCash = LoadMySound(u"GameMedia/Sounds/Cash.ogg", 0);
  sharedmedia.sndAchievement = LoadMySound(u"GameMedia/Sounds/Achievement.ogg", 0);
  // Images keep their handle at the top-left corner unless a caller moves it.
  SetMaskColour(8, 132, 107);
  AutoMidHandle(false);
  LoadIcons();
}

int GameMain() {
  if (g_started) return 0;
  g_started = true;
  // Every relative path of the game resolves beside the program. Should that fail, the data
  // files are missing and say so themselves.
  MakeCurrentFolder(ProgramFolder());
  StartUp();
  MainLoop();
  CloseRenderer();
  QuitVideo();
  CloseAudio();
  CloseLog();
  return 0;
}

void InitSteam() {
  session.steamopen = OpenSteam(KV_STEAM_APPID);
}

void OnGameLoaded() {}
void OnGameSaved() {}

void FitLayoutToOutput(int w, int h, int outw, int outh, int& drawnw, int& drawnh) {
  drawnw = w;
  drawnh = h;
  // A full screen that could not take the mode keeps the display's own size: the picture is
  // scaled once, evenly, so that the mode's height or width fills it; what is left of the other
  // side becomes the surround of the layout area.
  if (w < 800 || h < 600 || outw <= 0 || outh <= 0 || (outw == w && outh == h)) return;
  const double scale = std::min(static_cast<double>(outw) / w, static_cast<double>(outh) / h);
  drawnw = static_cast<int>(std::lround(outw / scale));
  drawnh = static_cast<int>(std::lround(outh / scale));
}

void OpenGraphics(int mode, int windowed, int splash) {
  for (size_t i = 0; i < options.gfxmodes.size(); ++i) {
    if (static_cast<int>(i) != mode) continue;
    const int w = options.gfxmodes[i]->w, h = options.gfxmodes[i]->h;
    if (windowed == 0 || windowed == 1) {
      if (OpenWindow(g_title, w, h, windowed == 0)) OpenRenderer(GetSDLWindow(), g_opengl);
    }
    session.screenwidth = w;
    session.screenheight = h;
    FitLayoutToOutput(w, h, GraphicsWidth(), GraphicsHeight(), session.screenwidth, session.screenheight);
    WriteLog(u"Output: " + IntToString(GraphicsWidth()) + u" x " + IntToString(GraphicsHeight()) + u", drawn as " +
             IntToString(session.screenwidth) + u" x " + IntToString(session.screenheight));
    SetVirtualResolution(static_cast<float>(session.screenwidth), static_cast<float>(session.screenheight));
    if (w < 800 || h < 600) {
      // A small mode shows the whole layout area scaled down.
      WriteLog(u"SetVirtualResolution(800, 600)");
      session.screenwidth = 800;
      session.screenheight = 600;
      SetVirtualResolution(800, 600);
    }
    break;
  }
  SetBlend(ALPHABLEND);
  SetColour(255, 255, 255);
  SetAlpha(1);
  ShowSystemPointer(false);
  TScreen::UpdateOffset();
  if (splash) {
    // The interface fonts load later (with the screens); until then the splash has its own.
    RasterFont previous = GetImageFont();
    if (!previous) SetImageFont(LoadRasterFont(u"Inc/TCCEB.TTF", 14, 4));
    Cls();
    DrawText(kSplashText, static_cast<float>(session.screenwidth / 2 - 70), static_cast<float>(session.screenheight - 60));
    SetImageFont(previous);
    Flip();
  }
}

// The pictures every front-end screen is drawn on. Without them the game would show a black
// screen and its loading bar for good, so their absence is said, naming the file, and the game
// ends, as it does without its language table.
void CheckBackgrounds() {
  for (const char16_t* file : {u"GameMedia/Images/Backgrounds/MyBg.png", u"GameMedia/Images/Backgrounds/MyBg2.png"}) {
    if (FileType(GamePath(file)) == 1) continue;
    Notify(String(u"Unable to load background picture: ") + file, true);
    EndProgram(1);
  }
}

void MainLoopSetUp() {
  InitSteam();
  TLocale::SetUp();
  CheckBackgrounds();
  TOptions::SetUp();
  OpenGraphics(options.screen, options.window, 1);
  if (!WindowIsOpen()) {
    // Without a window nothing could be shown and the close request could never come.
    Notify(u"Error: Unable to open the game window.", true);
    EndProgram(1);
  }
  StartMusic();
  TScreen::SetUp();
  // From here on the world's questions and notices are the game's own message boxes.
  SetWorldMessage([](const String& text, int style) { return TScreen::DoMessage(text, style, 1); });
  TEngine::SetUp();
  // Only the language screen is built now; the rest follow once a language is applied.
  TScreen_Language::CreateScreen();
  TScreen_Language::SetUpScreen(0);
}

void MainLoop() {
  // With a stored language the main menu is shown before the other screens are built: they are
  // built when the player first presses something (or a screen not built yet is asked for), so
  // the menu comes up sooner and an idle menu holds only its own pictures. A scripted session on
  // the virtual clock builds them all behind the loading bar as before: its frames are its
  // timeline (the squads' and cups' draws are seeded from the game's clock), so leaving out the
  // bar's frames would change every career a script plays.
  DeferScreenBuild(!ClockIsVirtual());
  DeferMusicDecode(true);
  MainLoopSetUp();
  if (!ClockIsVirtual()) TScreen::LetLoadingBarGo();
  DeferScreenBuild(false);
  DeferMusicDecode(false);
  frameclock.currenttime = MilliSecs() - frameclock.starttime;
  frameclock.lasttime = frameclock.currenttime;
  for (;;) {
    float fraction = RunFrameSteps(MilliSecs(), [] { TScreen::Update(); });
    TScreen::Render(fraction);
    if (settings.debuglevel == 2) DrawDeveloperOverlay();
    // A scripted session looks at the frame before it is shown.
    StepPlayScript();
    Flip(1);
    // The first track starts once the first frame is on view.
    FinishMusicDecode();
    LetEndedMusicGo();
    RestWhileIdle();
    // The next frame's input: scripted events, then the system's (the close request among them).
    AdvanceInputFrame();
    PollSystem();
    if (AppTerminate()) break;
  }
}

void ResetGameGlobals() {
  g_started = false;
  ResetFrameClock();
  ResetSession();
  ResetGameChannels();
  ResetSharedMedia();
  TProfile::ResetCurrent();
  DeferScreenBuild(false);
  DropScreenBuild();
}

}  // namespace kv
