#include "ui/PlayScript.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/System.h"
#include "platform/Window.h"
#include "ui/GameGlobals.h"
#include "ui/Gadget.h"
#include "ui/Screen.h"

namespace kv {

namespace {

// Frames that autodrill waits for a drill to come on before it gives up: the trial's message
// closes and the first drill is set up well within them.
constexpr int kDrillWaitFrames = 600;
// Frames without a drill after which the drills are over.
constexpr int kDrillGapFrames = 30;

// The name of what is shown: the scene drawn without a screen, or the current screen.
String ShownName() {
  if (playscripthooks.scene) {
    String scene = playscripthooks.scene();
    if (!scene.empty()) return scene;
  }
  return screensystem.currentscreen ? screensystem.currentscreen->name : String();
}

// Frames given to the game after each input command, so that the logic steps of the virtual
// clock (25 ms) catch up with the frames (60 a second) before the next command looks.
constexpr int kSettleFrames = 6;

void Fail(const std::string& why) {
  WriteLog(u"Script failed: " + FromUtf8(why));
  std::fprintf(stderr, "Script failed: %s\n", why.c_str());
  playscript.running = false;
  EndProgram(1);
}

TInputEvent Event(TInputEvent::Kind kind, int code = 0, int x = 0, int y = 0) {
  TInputEvent e;
  e.kind = kind;
  e.code = code;
  e.x = x;
  e.y = y;
  return e;
}

int KeyCode(const std::string& k) {
  static const struct {
    const char* name;
    int code;
  } names[] = {{"enter", VK_RETURN}, {"escape", VK_ESCAPE}, {"tab", VK_TAB},   {"space", VK_SPACE},
               {"backspace", VK_BACK}, {"up", VK_UP},       {"down", VK_DOWN}, {"left", VK_LEFT},
               {"right", VK_RIGHT}};
  for (const auto& n : names)
    if (k == n.name) return n.code;
  if (k.empty() || k.find_first_not_of("0123456789") != std::string::npos || k.size() > 3) return -1;
  const int code = std::stoi(k);
  return code > 0 && code < kKeyCount ? code : -1;
}

GadgetPtr FindGadget(const std::vector<GadgetPtr>& list, const String& name) {
  for (const GadgetPtr& g : list) {
    if (!g) continue;
    if (g->name == name) return g;
    if (GadgetPtr c = FindGadget(g->GetChildren(), name)) return c;
  }
  return nullptr;
}

// The window pixel of a layout pixel: the layout offset added, and scaled with a window whose
// pixels are not the drawing's, the reverse of what the screen system does to the pointer.
void WindowPixel(float lx, float ly, int& x, int& y) {
  float fx = screensystem.offsetx + lx, fy = screensystem.offsety + ly;
  const int ww = WindowWidth(), wh = WindowHeight();
  if (ww > 0 && wh > 0 && (ww != session.screenwidth || wh != session.screenheight) && session.screenwidth > 0 && session.screenheight > 0) {
    fx = fx * static_cast<float>(ww) / static_cast<float>(session.screenwidth);
    fy = fy * static_cast<float>(wh) / static_cast<float>(session.screenheight);
  }
  x = static_cast<int>(fx);
  y = static_cast<int>(fy);
}

// The window pixel at the middle of a gadget.
void GadgetCentre(const TGadget& g, int& x, int& y) { WindowPixel(g.x + g.w / 2, g.y + g.h / 2, x, y); }

void Press(const std::string& arg) {
  if (!screensystem.currentscreen) return Fail("press " + arg + ": no screen is showing");
  const GadgetPtr g = FindGadget(screensystem.currentscreen->GetGadgetList(), FromUtf8(arg));
  if (!g) return Fail("press " + arg + ": no such gadget on screen " + ToUtf8(screensystem.currentscreen->name));
  if (g->hidden || !g->alive) return Fail("press " + arg + ": the gadget cannot be pressed");
  int x = 0, y = 0;
  GadgetCentre(*g, x, y);
  // Where the click lands, so that a measurement can play the same way through the window
  // with the real mouse (bench/x11_match_measure.sh).
  WriteLog(u"Script: clicked " + FromUtf8(arg) + u" on " + ShownName() + u" at " + IntToString(x) + u" " +
           IntToString(y));
  QueueInputFrame({Event(TInputEvent::MouseMove, 0, x, y)});
  QueueInputFrame({});
  QueueInputFrame({});
  QueueInputFrame({Event(TInputEvent::MouseDown, 1)});
  QueueInputFrame({Event(TInputEvent::MouseUp, 1)});
}

// "point X Y": the pointer moved to the layout's pixel (X, Y) and left there, as a player moves
// it off the button he has just pressed to read what the new screen shows under it.
void Point(const std::string& arg, const std::string& line) {
  int lx = 0, ly = 0;
  char rest = 0;
  if (std::sscanf(arg.c_str(), "%d %d %c", &lx, &ly, &rest) != 2 || lx < 0 || ly < 0 || lx >= session.screenwidth ||
      ly >= session.screenheight)
    return Fail("point needs a layout pixel X Y: " + line);
  int x = 0, y = 0;
  WindowPixel(float(lx), float(ly), x, y);
  QueueInputFrame({Event(TInputEvent::MouseMove, 0, x, y)});
}

void Shot(const std::string& arg) {
  const std::filesystem::path file = std::filesystem::path(playscript.folder) / arg;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  const PixelBuffer frame = GrabPixmap(0, 0, session.screenwidth, session.screenheight);
  if (!frame || !SavePixmapPNG(frame, FromUtf8(file.string()))) return Fail("shot " + arg + ": not written");
}

bool OnScreen(const std::string& name) {
  const String shown = ToLower(ShownName()), want = ToLower(FromUtf8(name));
  // The match over, before the player kicks on, is still the match; so is a drill on its pitch.
  return !shown.empty() &&
         (shown == want || (want == u"match" && (shown == u"fulltime" || shown == u"drill")));
}

// The gadgets named PREFIX... of the current screen showing the watched colour, appended to
// `lit`.
void LitGadgets(const std::vector<GadgetPtr>& list, const String& prefix, const String& colour,
                std::vector<std::string>& lit) {
  for (const GadgetPtr& g : list) {
    if (!g || g->hidden) continue;
    if (g->name.rfind(prefix, 0) == 0 && ToLower(g->colour) == colour) lit.push_back(ToUtf8(g->name));
    LitGadgets(g->GetChildren(), prefix, colour, lit);
  }
}

// The names of the watched gadgets that show the watched colour now.
std::vector<std::string> LitNow() {
  std::vector<std::string> now;
  if (screensystem.currentscreen)
    LitGadgets(screensystem.currentscreen->GetGadgetList(), FromUtf8(playscript.watchprefix),
               ToLower(FromUtf8(playscript.watchcolour)), now);
  return now;
}

// The index of the "end" that closes the block opened at line `from`, or the end of the script.
size_t BlockEnd(size_t from) {
  for (size_t i = from; i < playscript.lines.size(); ++i) {
    const std::string& l = playscript.lines[i];
    const size_t a = l.find_first_not_of(" \t");
    if (a != std::string::npos && l.compare(a, 3, "end") == 0 && l.find_first_not_of(" \t\r", a + 3) == std::string::npos)
      return i;
  }
  return playscript.lines.size();
}

// "until SCREEN N": the lines up to "end" played again and again, as a player goes on pressing
// through what the game shows him, until SCREEN is showing; after N rounds without it the run
// fails. Already on SCREEN, the block is passed over.
void Until(const std::string& arg, const std::string& line) {
  const size_t sep = arg.find(' ');
  const std::string rounds = sep == std::string::npos ? std::string() : arg.substr(arg.find_first_not_of(' ', sep));
  if (sep == std::string::npos || rounds.empty() || rounds.find_first_not_of("0123456789") != std::string::npos ||
      rounds.size() > 6)
    return Fail("until needs a screen and a number of rounds: " + line);
  if (playscript.looping) return Fail("until inside until: " + line);
  const size_t end = BlockEnd(playscript.next);
  if (end == playscript.lines.size()) return Fail("until without end: " + line);
  if (OnScreen(arg.substr(0, sep))) {
    playscript.next = end + 1;
    return;
  }
  playscript.looping = true;
  playscript.loopstart = playscript.next;
  playscript.loopscreen = arg.substr(0, sep);
  playscript.loopleft = std::stoi(rounds);
}

void EndOfRound(const std::string& line) {
  if (!playscript.looping) return Fail("end without until: " + line);
  if (OnScreen(playscript.loopscreen)) {
    playscript.looping = false;
    return;
  }
  if (--playscript.loopleft <= 0) {
    playscript.looping = false;
    return Fail("screen " + playscript.loopscreen + " not reached, still on " + ToUtf8(ShownName()));
  }
  playscript.next = playscript.loopstart;
}

// A script line taken apart: its command, the rest after the command, and the whole line as the
// log and the failure messages quote it.
struct TScriptLine {
  std::string cmd, arg, line;
};

// The line without its indent and trailing blanks, cut at the first space; false for a blank
// line or a comment.
bool ParseLine(const std::string& raw, TScriptLine& out) {
  std::string line = raw;
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos || line[start] == '#') return false;
  line = line.substr(start);
  const size_t gap = line.find(' ');
  out.cmd = line.substr(0, gap);
  out.arg = gap == std::string::npos ? std::string() : line.substr(line.find_first_not_of(' ', gap));
  out.line = std::move(line);
  return true;
}

bool Run(const std::string& raw);

// Every command below carries out one parsed line and, like Run, answers true when it queued
// input for the game to play.

// "wait N": N empty frames before the next command.
bool RunWait(const TScriptLine& l) {
  if (l.arg.empty() || l.arg.find_first_not_of("0123456789") != std::string::npos || l.arg.size() > 6)
    Fail("wait needs a number of frames: " + l.line);
  else
    playscript.idle = std::stoi(l.arg);
  return false;
}

// "key K": one press of a key.
bool RunKey(const TScriptLine& l) {
  const int code = KeyCode(l.arg);
  if (code < 0) {
    Fail("unknown key: " + l.line);
    return false;
  }
  QueueInputFrame({Event(TInputEvent::KeyPress, code)});
  return true;
}

// "hold K" / "release K": a key held down (for a chord such as the editor's) until it is
// released.
bool RunHold(const TScriptLine& l) {
  const int code = KeyCode(l.arg);
  if (code < 0) {
    Fail("unknown key: " + l.line);
    return false;
  }
  QueueInputFrame({Event(l.cmd == "hold" ? TInputEvent::KeyDown : TInputEvent::KeyUp, code)});
  return true;
}

// "type TEXT": one character a frame.
bool RunType(const TScriptLine& l) {
  for (char16_t c : FromUtf8(l.arg)) QueueInputFrame({Event(TInputEvent::Char, c)});
  return true;
}

bool RunPress(const TScriptLine& l) {
  Press(l.arg);
  return true;
}

bool RunPoint(const TScriptLine& l) {
  Point(l.arg, l.line);
  return true;
}

// "expect SCREEN": the run fails unless SCREEN is showing.
bool RunExpect(const TScriptLine& l) {
  if (!OnScreen(l.arg)) {
    const String shown = ShownName();
    Fail("expected screen " + l.arg + ", found " + (shown.empty() ? std::string("none") : ToUtf8(shown)));
  }
  return false;
}

bool RunShot(const TScriptLine& l) {
  if (l.arg.empty()) Fail("shot needs a file name");
  else Shot(l.arg);
  return false;
}

// "answer ...": the answer of the next dialog that asks (or the one showing now).
bool RunAnswer(const TScriptLine& l) {
  const std::string& arg = l.arg;
  if (arg == "yes" || arg == "ok")
    PushDialogAnswer(1);
  else if (arg == "no" || arg == "cancel")
    PushDialogAnswer(0);
  else if (arg.rfind("text ", 0) == 0 && arg.size() > 5)
    PushDialogAnswer(1, FromUtf8(arg.substr(5)));
  else
    Fail("answer needs yes, no, ok, cancel or text TEXT: " + l.line);
  return false;
}

// "on SCREEN COMMAND": the rest of the line is carried out only while SCREEN is showing.
bool RunOn(const TScriptLine& l) {
  const size_t sep = l.arg.find(' ');
  if (sep == std::string::npos) {
    Fail("on needs a screen and a command: " + l.line);
    return false;
  }
  return OnScreen(l.arg.substr(0, sep)) && Run(l.arg.substr(l.arg.find_first_not_of(' ', sep)));
}

// "if GADGET COMMAND": the rest of the line is carried out only when the current screen shows
// GADGET and it can be pressed, as a player takes what the game offers him at that moment.
bool RunIf(const TScriptLine& l) {
  const size_t sep = l.arg.find(' ');
  if (sep == std::string::npos) {
    Fail("if needs a gadget and a command: " + l.line);
    return false;
  }
  if (!screensystem.currentscreen) return false;
  const GadgetPtr g = FindGadget(screensystem.currentscreen->GetGadgetList(), FromUtf8(l.arg.substr(0, sep)));
  if (!g || g->hidden || !g->alive) return false;
  return Run(l.arg.substr(l.arg.find_first_not_of(' ', sep)));
}

bool RunUntil(const TScriptLine& l) {
  Until(l.arg, l.line);
  return false;
}

bool RunEnd(const TScriptLine& l) {
  EndOfRound(l.line);
  return false;
}

// "autodrill [miss] PREFIX": the program's drill player plays the drills that come on (to lose
// with "miss"), with pictures named PREFIX... of their moments.
bool RunAutodrill(const TScriptLine& l) {
  if (!playscripthooks.drillplayer) {
    Fail("autodrill: the program has no drill player");
    return false;
  }
  playscript.drilling = true;
  playscript.drillseen = false;
  playscript.drillwait = 0;
  playscript.drillshots = l.arg;
  playscript.drillmiss = l.arg == "miss" || l.arg.rfind("miss ", 0) == 0;
  if (playscript.drillmiss) {
    const size_t at = l.arg.find_first_not_of(' ', 4);
    playscript.drillshots = at == std::string::npos ? std::string() : l.arg.substr(at);
  }
  return false;
}

// "watch PREFIX RRGGBB": from now on every gadget named PREFIX... that turns the colour is
// remembered, for recall.
bool RunWatch(const TScriptLine& l) {
  const size_t sep = l.arg.find(' ');
  const std::string colour = sep == std::string::npos ? std::string() : l.arg.substr(l.arg.find_first_not_of(' ', sep));
  if (sep == std::string::npos || colour.size() != 6 ||
      colour.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    Fail("watch needs a gadget name's beginning and a colour RRGGBB: " + l.line);
    return false;
  }
  playscript.watchprefix = l.arg.substr(0, sep);
  playscript.watchcolour = colour;
  playscript.watched.clear();
  // What shows the colour already has not turned it.
  playscript.lit = LitNow();
  return false;
}

// "recall": the watched gadgets pressed in the order they turned.
bool RunRecall(const TScriptLine&) {
  if (playscript.watched.empty()) {
    Fail("recall: no gadget was seen turning " + (playscript.watchcolour.empty() ? "a colour" : playscript.watchcolour));
    return false;
  }
  // The watch ends first: the presses may turn the gadgets the same colour again.
  const std::vector<std::string> names = std::move(playscript.watched);
  playscript.watchprefix.clear();
  playscript.watchcolour.clear();
  playscript.watched.clear();
  playscript.lit.clear();
  for (const std::string& n : names) {
    if (!playscript.running) break;
    Press(n);
  }
  return playscript.running;
}

// "seed N": the generator seeded with N.
bool RunSeed(const TScriptLine& l) {
  int32_t n = 0;
  const bool digits = !l.arg.empty() && l.arg.size() <= 9 && l.arg.find_first_not_of("0123456789") == std::string::npos;
  if (!digits) {
    Fail("seed needs a number: " + l.line);
    return false;
  }
  n = int32_t(std::stol(l.arg));
  SeedRandom(n);
  WriteLog(u"Script: seeded " + IntToString(n));
  return false;
}

bool RunQuit(const TScriptLine&) {
  PostCloseRequest();
  playscript.running = false;
  return false;
}

const struct {
  const char* name;
  bool (*run)(const TScriptLine&);
} kCommands[] = {
    {"wait", RunWait},   {"key", RunKey},         {"hold", RunHold},     {"release", RunHold},
    {"type", RunType},   {"press", RunPress},     {"point", RunPoint},   {"expect", RunExpect},
    {"shot", RunShot},   {"answer", RunAnswer},   {"on", RunOn},         {"if", RunIf},  {"until", RunUntil},
    {"end", RunEnd},     {"autodrill", RunAutodrill}, {"watch", RunWatch}, {"recall", RunRecall},
    {"seed", RunSeed},   {"quit", RunQuit},
};

// Carries out one line; true when it queued input (the script then waits for it to be played).
bool Run(const std::string& raw) {
  TScriptLine l;
  if (!ParseLine(raw, l)) return false;
  WriteLog(u"Script: " + FromUtf8(l.line));
  for (const auto& c : kCommands)
    if (l.cmd == c.name) return c.run(l);
  Fail("unknown command: " + l.line);
  return false;
}

}  // namespace

bool LoadPlayScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::error_code ec;
  ResetPlayScript();
  playscript.running = true;
  playscript.lines = std::move(lines);
  playscript.folder = std::filesystem::absolute(path, ec).parent_path().string();
  UseVirtualClock(0);
  return true;
}

TPlayScriptHooks playscripthooks;
void ResetPlayScriptHooks() { playscripthooks = TPlayScriptHooks(); }
TPlayScript playscript;
void ResetPlayScript() { playscript = TPlayScript(); }

bool PlayScriptRunning() { return playscript.running; }

void SetPlayScriptScene(String (*scene)()) { playscripthooks.scene = scene; }
void SetScriptDrillPlayer(ScriptDrillPlayer player) { playscripthooks.drillplayer = player; }

namespace {

// One frame of autodrill; true while it goes on.
bool StepDrill() {
  TScriptDrillFrame frame;
  frame.miss = playscript.drillmiss;
  playscripthooks.drillplayer(frame);
  if (frame.running) {
    playscript.drillseen = true;
    playscript.drillwait = 0;
    if (!frame.moment.empty() && !playscript.drillshots.empty()) Shot(playscript.drillshots + frame.moment + ".png");
    if (!frame.keys.empty()) QueueInputFrame(std::move(frame.keys));
    return true;
  }
  ++playscript.drillwait;
  if (playscript.drillseen) {
    // The end of one drill draws a frame before the next one is set up: only a longer spell
    // without a drill ends the command.
    if (playscript.drillwait < kDrillGapFrames) return true;
    playscript.drilling = false;
    return false;
  }
  if (playscript.drillwait > kDrillWaitFrames) Fail("autodrill: no drill came on the pitch");
  return true;
}

// One look at the screen for watch: every gadget that has turned the colour since the last look
// is remembered, in the order seen.
void Watch() {
  std::vector<std::string> now = LitNow();
  for (const std::string& n : now)
    if (std::find(playscript.lit.begin(), playscript.lit.end(), n) == playscript.lit.end()) playscript.watched.push_back(n);
  playscript.lit = std::move(now);
}

}  // namespace

void StepPlayScript() {
  if (!playscript.running) return;
  // What is watched is looked at in every frame, whatever the script is waiting for.
  if (!playscript.watchcolour.empty()) Watch();
  // The input of the last command is still being played, or the game is given time.
  if (PendingInputFrames() > 0) return;
  if (playscript.drilling && StepDrill()) return;
  if (playscript.idle > 0) {
    --playscript.idle;
    return;
  }
  while (playscript.running && playscript.next < playscript.lines.size()) {
    if (Run(playscript.lines[playscript.next++])) {
      playscript.idle = kSettleFrames;
      return;
    }
    if (playscript.idle > 0) return;
  }
  if (playscript.running) {
    WriteLog(u"Script: end");
    PostCloseRequest();
    playscript.running = false;
  }
}

}  // namespace kv
