#include "ui/Options.h"

#include <algorithm>

#include "core/Files.h"
#include "core/KeyValue.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/System.h"
#include "platform/Window.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/Music.h"
#include "ui/PlayScript.h"
#include "ui/Screen.h"
#include "ui/Settings.h"

namespace kv {

TOptionValues options;

TJoyPictures joypictures;
void ResetJoyPictures() { joypictures = TJoyPictures(); }

String OptionsPath() { return saveloc + u"Settings/Options.ini"; }

// ---- Display modes ----------------------------------------------------------------------------

int TMyGfxModes::Compare(const TMyGfxModes& other) const {
  return w < other.w ? -1 : w > other.w ? 1 : 0;
}

std::shared_ptr<TMyGfxModes> TMyGfxModes::Create(int w, int h) {
  if (OnListAlready(w, h)) return nullptr;
  auto m = std::make_shared<TMyGfxModes>();
  m->w = w;
  m->h = h;
  options.gfxmodes.push_back(m);
  return m;
}

int TMyGfxModes::OnListAlready(int w, int h) {
  for (const auto& m : options.gfxmodes)
    if (m->w == w && m->h == h) return 1;
  return 0;
}

int TOptions::FindRes800600() {
  for (size_t i = 0; i < options.gfxmodes.size(); ++i)
    if (options.gfxmodes[i]->w == 800 && options.gfxmodes[i]->h == 600) return static_cast<int>(i);
  return 0;
}

// ---- The options file -------------------------------------------------------------------------

namespace {

// One line of the options file: its key, the global behind it and how it is read and written.
enum class TKind { Int, Float, Scale, Text };
struct TOptionLine {
  const char16_t* key;
  TKind kind;
  void* value;
  float min, max;
  float def;  // the default file's value (screen: computed)
};

#define KV_INT(key, var, lo, hi, def) {u##key, TKind::Int, &var, lo, hi, def}
const TOptionLine kLines[] = {
    KV_INT("j_Control", options.j_Control, 0, 1, 0),
    KV_INT("j_Scheme", options.j_Scheme, 0, 1, 0),
    KV_INT("k_Up", options.controlUp[0], -9999, 9999, 38),
    KV_INT("k_Down", options.controlDown[0], -9999, 9999, 40),
    KV_INT("k_Left", options.controlLeft[0], -9999, 9999, 37),
    KV_INT("k_Right", options.controlRight[0], -9999, 9999, 39),
    KV_INT("k_Button", options.controlKick[0], -9999, 9999, 90),
    KV_INT("k_Button2", options.controlKick2[0], -9999, 9999, 88),
    KV_INT("k_Button3", options.controlKick3[0], -9999, 9999, 67),
    KV_INT("k_Button4", options.controlKick4[0], -9999, 9999, 32),
    KV_INT("k_Pause", options.controlPause[0], -9999, 9999, 27),
    KV_INT("k_Replay", options.controlReplay[0], -9999, 9999, 112),
    KV_INT("j_Up", options.controlUp[1], -9999, 9999, -3),
    KV_INT("j_Down", options.controlDown[1], -9999, 9999, -4),
    KV_INT("j_Left", options.controlLeft[1], -9999, 9999, -1),
    KV_INT("j_Right", options.controlRight[1], -9999, 9999, -2),
    KV_INT("j_Button", options.controlKick[1], -9999, 9999, 2),
    KV_INT("j_Button2", options.controlKick2[1], -9999, 9999, 0),
    KV_INT("j_Button3", options.controlKick3[1], -9999, 9999, 1),
    KV_INT("j_Button4", options.controlKick4[1], -9999, 9999, 3),
    KV_INT("j_Pause", options.controlPause[1], -9999, 9999, 7),
    KV_INT("j_Replay", options.controlReplay[1], -9999, 9999, 6),
    {u"soundfx", TKind::Float, &options.soundfx, 0, 100, 100},
    {u"music", TKind::Float, &options.music, 0, 100, 100},
    KV_INT("difficulty", options.difficulty, 1, 3, 2),
    KV_INT("radar", options.radar, 0, 2, 0),
    KV_INT("matchlength", options.matchlength, 3, 7, 5),
    {u"matchscale", TKind::Scale, &options.matchscale, 1, 3, 2},
    {u"replayscale", TKind::Scale, &options.replayscale, 1, 3, 2},
    KV_INT("displayinitials", options.displayinitials, 0, 1, 1),
    KV_INT("screen", options.screen, 0, 99, 0),
    KV_INT("window", options.window, 0, 1, 1),
    KV_INT("playercam", options.playercam, 0, 3, 2),
    KV_INT("matchfx", options.matchfx, 0, 1, 1),
    KV_INT("distance", options.distance, 0, 1, 0),
    KV_INT("leaderboardfindme", options.leaderboardfindme, 0, 1, 1),
    KV_INT("leaderboardmyage", options.leaderboardmyage, 0, 1, 0),
    KV_INT("leaderboardmyclub", options.leaderboardmyclub, 0, 1, 0),
    KV_INT("leaderboardmynation", options.leaderboardmynation, 0, 1, 0),
    KV_INT("matchspeed", options.matchspeed, 0, 36, 2),
    KV_INT("tooltips", options.tooltips, 0, 1, 1),
    KV_INT("highlightball", options.highlightball, 0, 1, 1),
    KV_INT("showenergy", options.showenergy, 0, 1, 0),
    KV_INT("currency", options.currency, 1, 3, 1),
    KV_INT("requestfreekicks", options.requestfreekicks, -1, 1, 0),
    KV_INT("requestcorners", options.requestcorners, -1, 1, 0),
    KV_INT("leaderboardview", options.leaderboardview, 1, 4, 1),
    {u"language", TKind::Text, &options.language, 0, 0, 0},
    KV_INT("fixkick", options.fixkick, 0, 1, 1),
    KV_INT("bossoff", options.bossoff, 0, 1, 0),
};
#undef KV_INT
static_assert(sizeof(kLines) / sizeof(kLines[0]) == 50);

String ValueText(const TOptionLine& l, bool defaults) {
  if (l.kind == TKind::Text) return defaults ? String(u"0") : *static_cast<String*>(l.value);
  if (defaults && l.value == &options.screen) return IntToString(TOptions::FindRes800600());
  switch (l.kind) {
    case TKind::Int:
      return IntToString(defaults ? FloatToInt(l.def) : *static_cast<int*>(l.value));
    case TKind::Float:
      return IntToString(FloatToInt(defaults ? l.def : *static_cast<float*>(l.value)));
    default:
      return FloatToText(defaults ? l.def : *static_cast<float*>(l.value), 2);
  }
}

// 1 when the file was written whole, 0 when it could not be (a read-only user folder, a full
// disk): the file is replaced in one step, so a failed write keeps the options there were.
int WriteOptionsFile(bool defaults) {
  TMemoryStream out;
  for (const TOptionLine& l : kLines) out.WriteLine(String(l.key) + u"=" + ValueText(l, defaults));
  if (!WriteFileReplacing(OptionsPath(), out.Data().data(), out.Data().size())) {
    WriteLog(u"Could not write " + OptionsPath());
    return 0;
  }
  options.havefile = true;
  return 1;
}

void MakeFolder(const String& path) { CreateDir(path, true); }

// Which lines of the table the file holds with a value, matched as the key=value reader matches
// (the first line that begins with the key, without regard to case). False when the file cannot
// be opened.
bool FindStoredKeys(const TKeyValueFile& ini, std::vector<bool>& stored) {
  stored.assign(std::size(kLines), false);
  if (!ini.Opened()) return false;
  for (size_t i = 0; i < std::size(kLines); ++i) {
    const String key = ToLower(String(kLines[i].key));
    for (const String& line : ini.Lines()) {
      if (!StartsWith(line, key)) continue;
      // A line cut off after its key (a truncated file) holds no value.
      stored[i] = line.size() > key.size() + 1;
      break;
    }
  }
  return true;
}

// A line the file does not hold takes the value a first start gives it.
void SetDefault(const TOptionLine& l) {
  switch (l.kind) {
    case TKind::Int:
      *static_cast<int*>(l.value) = l.value == &options.screen ? TOptions::FindRes800600() : FloatToInt(l.def);
      break;
    case TKind::Text: *static_cast<String*>(l.value) = u"0"; break;
    default: *static_cast<float*>(l.value) = l.def; break;
  }
}

}  // namespace

int TOptions::WriteNewOptionsIni() {
  WriteLog(u"WriteNewOptionsIni");
  return WriteOptionsFile(true);
}

int TOptions::SaveOptions() {
  WriteLog(u"SaveOptions");
  return WriteOptionsFile(false);
}

int TOptions::SaveOptionsOrSay() {
  if (SaveOptions() == 1) return 1;
  SayOptionsNotSaved();
  return 0;
}

bool TOptions::HaveFile() { return options.havefile; }

void TOptions::SayOptionsNotSaved() {
  TScreen::DoMessage(Replace(GetLocalisedText(u"CMESSAGE_OPTIONSNOTSAVED"), u"$filename", OptionsPath()), 0, 1);
}

String TOptions::TakeDamagedFileNote() {
  String note;
  note.swap(options.damagednote);
  return note;
}

int TOptions::LoadOptions() {
  WriteLog(u"LoadOptions");
  SetCurrencySource([] { return options.currency; });
  session.joystickcount = JoyCount();
  const String path = OptionsPath();
  // Read once for all its keys.
  const TKeyValueFile ini(path);
  std::vector<bool> stored;
  const bool opened = FindStoredKeys(ini, stored);
  if (FileType(path) == 1 && (!opened || std::none_of(stored.begin(), stored.end(), [](bool b) { return b; }))) {
    // Nothing in it can be read: kept beside for the player to look at, and a fresh file with
    // the defaults takes its place.
    const String bad = path + u".bad";
    DeleteFile(bad);
    const bool kept = RenameFile(path, bad);
    WriteLog(u"Options.ini could not be read" + String(kept ? u", kept as " + bad : String(u"")) +
             u"; the defaults are used");
    options.damagednote = kept ? bad : path;
    WriteNewOptionsIni();
  }
  for (size_t i = 0; i < std::size(kLines); ++i) {
    const TOptionLine& l = kLines[i];
    if (!stored[i]) {
      SetDefault(l);
      continue;
    }
    String key(l.key);
    if (l.kind == TKind::Text) {
      *static_cast<String*>(l.value) = ini.VariableString(key);
      continue;
    }
    float v = ini.Variable(key, l.min, l.max);
    if (l.kind == TKind::Int)
      *static_cast<int*>(l.value) = FloatToInt(v);
    else
      *static_cast<float*>(l.value) = v;
  }
  options.j_Control = session.joystickcount > 0 ? 1 : 0;
  if (options.matchlength != 3 && options.matchlength != 5 && options.matchlength != 7) options.matchlength = 3;
  if (options.screen >= static_cast<int>(options.gfxmodes.size())) options.screen = FindRes800600();
  if (options.matchspeed != 36 && options.matchspeed != 30 && options.matchspeed != 24) options.matchspeed = 30;
  if (opened) options.havefile = true;
  RefreshMusic();
  return 0;
}

void BuildGfxModes(const std::vector<TDisplayMode>& modes) {
  options.gfxmodes.clear();
  bool allsmall = std::all_of(modes.begin(), modes.end(),
                              [](const TDisplayMode& m) { return m.height < 600; });
  for (const TDisplayMode& m : modes)
    if (m.height >= 600 || allsmall) TMyGfxModes::Create(m.width, m.height);
  // A display that reports no modes at all (some headless drivers) still gets a window.
  if (options.gfxmodes.empty()) TMyGfxModes::Create(800, 600);
  std::stable_sort(options.gfxmodes.begin(), options.gfxmodes.end(),
                   [](const auto& a, const auto& b) { return a->Compare(*b) < 0; });
}

void TOptions::SetUp() {
  BuildGfxModes(GraphicsModes());
  MakeFolder(saveloc);
  MakeFolder(saveloc + u"Settings/");
  const String path = OptionsPath();
  if (FileType(path) != 1) {
    WriteLog(u"Options.ini doesn't exist. Writing new one...");
    WriteNewOptionsIni();
    if (FileType(path) != 1) {
      Notify(u"Error OPTIONS: Unable to create an options file:" + path, true);
      EndProgram(1);
    }
  }

  if (!joypictures.imgJoyButtonSmall[0]) {
    for (int code = 0; code < 16; ++code) {
      String file = u"GameMedia/Images/Interface/Buttons/btn" + IntToString(code + 1) + u".png";
      joypictures.imgJoyButtonSmall[code] = ResizeImage(LoadMyImage(file, -1), 24, 24);
      joypictures.imgJoyButton[code] = LoadMyImage(file, -1);
      if (joypictures.imgJoyButton[code]) MidHandleImage(joypictures.imgJoyButton[code]);
    }
    const String stick = u"GameMedia/Images/Interface/Buttons/stick.png";
    joypictures.imgStickSmall = ResizeImage(LoadMyImage(stick, -1), 24, 24);
    joypictures.imgStick = LoadMyImage(stick, -1);
    if (joypictures.imgStick) MidHandleImage(joypictures.imgStick);
  }

  LoadOptions();
}

// ---- Capturing a new binding ------------------------------------------------------------------

namespace {

// The joystick port of the device in use.
int JoyPort() { return options.j_Control == 2 ? 1 : 0; }

// Something held or pressed since the last pass: any key, or a button of the joystick in use.
// Each pass consumes the pending presses.
bool AnyInputHeld() {
  bool held = false;
  for (int k = 0; k < kKeyCount; ++k) {
    if (KeyDown(k)) held = true;
    if (KeyHit(k)) held = true;
  }
  const int port = JoyPort();
  for (int b = 0; b < 15; ++b) {
    if (JoyDown(b, port)) held = true;
    if (JoyHit(b, port)) held = true;
  }
  return held;
}

// One look at the input during a capture: true with the code of what was pressed.
bool PollNewControl(int& code) {
  if (options.j_Control != 0) {
    const int port = JoyPort();
    if (JoyCount() > port) {
      for (int b = 0; b < 15; ++b) {
        // A press let go within one frame still counts.
        if (JoyDown(b, port) || JoyHit(b, port)) {
          TOptions::WaitForJoyRelease();
          code = b;
          return true;
        }
      }
      const float x = JoyX(port), y = JoyY(port);
      const int stick = x < -0.4f ? -1 : x > 0.4f ? -2 : y < -0.4f ? -3 : y > 0.4f ? -4 : 0;
      if (stick != 0) {
        FlushInput();
        code = stick;
        return true;
      }
    }
    return false;
  }
  for (int k = 0; k < kKeyCount; ++k) {
    // A tap that went down and up within one frame is a hit without being held.
    if (KeyDown(k) || KeyHit(k)) {
      TOptions::WaitForJoyRelease();
      code = k;
      return true;
    }
  }
  return false;
}

void DrawCaptureFrame() {
  SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
  Cls();
  SetOrigin(0, 0);
  TScreen::RenderBorder();
  if (screensystem.defaultbg) DrawImageRect(screensystem.defaultbg, screensystem.offsetx, screensystem.offsety, virtualwidth, virtualheight);
  DrawInMatchFont(GetLocalisedText(options.j_Control != 0 ? "CMESSAGE_GETJOY" : "CMESSAGE_GETKEY"),
                  static_cast<float>(session.screenwidth / 2), static_cast<float>(session.screenheight / 2), 1, 1, 1, 1,
                  u"FFFFFF", 0);
}

}  // namespace

void TOptions::WaitForJoyRelease() {
  WriteLog(u"WaitForJoyRelease");
  while (AnyInputHeld() && !PeekCloseRequest()) {
    // Let the player's hand (or the input script) move on between passes.
    DelayMs(1);
    AdvanceInputFrame();
  }
  FlushInput();
}

bool TOptions::CaptureControl(int& code) {
  session.joystickcount = JoyCount();
  WaitForJoyRelease();
  const int32_t start = MilliSecs();
  while (MilliSecs() - start <= 3000) {
    // A game that is closing keeps the binding it had.
    if (PeekCloseRequest()) return false;
    DrawCaptureFrame();
    if (PollNewControl(code)) return true;
    // A scripted session goes on during the capture: its keys are what is captured.
    StepPlayScript();
    Flip(1);
    AdvanceInputFrame();
  }
  return false;
}

int TOptions::GetNewControl() {
  int code = 0;
  return CaptureControl(code) ? code : 0;
}


namespace {

// Captures into the binding's key code (keyboard) or joystick code; a capture that times out
// leaves the binding as it was instead of binding code 0.
void NewBinding(int (&binding)[2]) {
  int code;
  if (TOptions::CaptureControl(code)) binding[options.j_Control == 0 ? 0 : 1] = code;
  if (toolkithooks.bindingschanged) toolkithooks.bindingschanged();
}

}  // namespace

void TOptions::NewButtonUp() { NewBinding(options.controlUp); }
void TOptions::NewButtonDown() { NewBinding(options.controlDown); }
void TOptions::NewButtonLeft() { NewBinding(options.controlLeft); }
void TOptions::NewButtonRight() { NewBinding(options.controlRight); }
void TOptions::NewButtonKick() {
  WriteLog(u"NewButtonKick");
  NewBinding(options.controlKick);
}
void TOptions::NewButtonKick2() { NewBinding(options.controlKick2); }
void TOptions::NewButtonKick3() { NewBinding(options.controlKick3); }
void TOptions::NewButtonKick4() { NewBinding(options.controlKick4); }
void TOptions::NewButtonPause() { NewBinding(options.controlPause); }
void TOptions::NewButtonReplay() { NewBinding(options.controlReplay); }

// ---- How bindings are shown -------------------------------------------------------------------

String TOptions::GetButtonLabel(int code) {
  if (options.j_Control == 0) return code >= 0 && code < 300 ? localestate.keynames[code] : String();
  switch (code) {
    case -1: return GetLocalisedText("joy_Left");
    case -2: return GetLocalisedText("joy_Right");
    case -3: return GetLocalisedText("joy_Up");
    case -4: return GetLocalisedText("joy_Down");
    default: return GetLocalisedText("joy_Button") + u" " + IntToString(code + 1);
  }
}

Image TOptions::GetButtonIcon(int code, int large) {
  if (options.j_Control == 0) return Image();
  if (code >= -4 && code <= -1) return large ? joypictures.imgStick : joypictures.imgStickSmall;
  if (code >= 0 && code <= 15) return large ? joypictures.imgJoyButton[code] : joypictures.imgJoyButtonSmall[code];
  return Image();
}

void ResetOptions() {
  options = TOptionValues{};
}

}  // namespace kv
