#include "ui/PlayScript.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Log.h"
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

struct TPlayScript {
  bool running = false;
  std::vector<std::string> lines;
  size_t next = 0;
  std::string folder;
  int idle = 0;  // empty frames still to pass before the next command
  // autodrill: on, a drill seen yet, frames since the last drill's (or since the start), the
  // pictures' prefix.
  bool drilling = false, drillseen = false;
  int drillwait = 0;
  std::string drillshots;
};

ScriptDrillPlayer g_drillplayer = nullptr;

// Frames that autodrill waits for a drill to come on before it gives up: the trial's message
// closes and the first drill is set up well within them.
constexpr int kDrillWaitFrames = 600;
// Frames without a drill after which the drills are over.
constexpr int kDrillGapFrames = 30;

TPlayScript g_script;

// Frames given to the game after each input command, so that the logic steps of the virtual
// clock (25 ms) catch up with the frames (60 a second) before the next command looks.
constexpr int kSettleFrames = 6;

void Fail(const std::string& why) {
  WriteLog(u"Script failed: " + FromUtf8(why));
  std::fprintf(stderr, "Script failed: %s\n", why.c_str());
  g_script.running = false;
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

// The window pixel at the middle of a gadget: the layout offset added, and scaled with a window
// whose pixels are not the drawing's, the reverse of what the screen system does to the pointer.
void GadgetCentre(const TGadget& g, int& x, int& y) {
  float fx = offsetx + g.x + g.w / 2, fy = offsety + g.y + g.h / 2;
  const int ww = WindowWidth(), wh = WindowHeight();
  if (ww > 0 && wh > 0 && (ww != screenwidth || wh != screenheight) && screenwidth > 0 && screenheight > 0) {
    fx = fx * static_cast<float>(ww) / static_cast<float>(screenwidth);
    fy = fy * static_cast<float>(wh) / static_cast<float>(screenheight);
  }
  x = static_cast<int>(fx);
  y = static_cast<int>(fy);
}

void Press(const std::string& arg) {
  if (!currentscreen) return Fail("press " + arg + ": no screen is showing");
  const GadgetPtr g = FindGadget(currentscreen->GetGadgetList(), FromUtf8(arg));
  if (!g) return Fail("press " + arg + ": no such gadget on screen " + ToUtf8(currentscreen->name));
  if (g->hidden || !g->alive) return Fail("press " + arg + ": the gadget cannot be pressed");
  int x = 0, y = 0;
  GadgetCentre(*g, x, y);
  QueueInputFrame({Event(TInputEvent::MouseMove, 0, x, y)});
  QueueInputFrame({});
  QueueInputFrame({});
  QueueInputFrame({Event(TInputEvent::MouseDown, 1)});
  QueueInputFrame({Event(TInputEvent::MouseUp, 1)});
}

void Shot(const std::string& arg) {
  const std::filesystem::path file = std::filesystem::path(g_script.folder) / arg;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  const PixelBuffer frame = GrabPixmap(0, 0, screenwidth, screenheight);
  if (!frame || !SavePixmapPNG(frame, FromUtf8(file.string()))) return Fail("shot " + arg + ": not written");
}

// Carries out one line; true when it queued input (the script then waits for it to be played).
bool Run(const std::string& raw) {
  std::string line = raw;
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos || line[start] == '#') return false;
  line = line.substr(start);
  const size_t gap = line.find(' ');
  const std::string cmd = line.substr(0, gap);
  const std::string arg = gap == std::string::npos ? std::string() : line.substr(line.find_first_not_of(' ', gap));
  WriteLog(u"Script: " + FromUtf8(line));
  if (cmd == "wait") {
    if (arg.empty() || arg.find_first_not_of("0123456789") != std::string::npos || arg.size() > 6)
      Fail("wait needs a number of frames: " + line);
    else
      g_script.idle = std::stoi(arg);
    return false;
  }
  if (cmd == "key") {
    const int code = KeyCode(arg);
    if (code < 0) {
      Fail("unknown key: " + line);
      return false;
    }
    QueueInputFrame({Event(TInputEvent::KeyPress, code)});
    return true;
  }
  if (cmd == "hold" || cmd == "release") {
    // A key held down (for a chord such as the editor's) until it is released.
    const int code = KeyCode(arg);
    if (code < 0) {
      Fail("unknown key: " + line);
      return false;
    }
    QueueInputFrame({Event(cmd == "hold" ? TInputEvent::KeyDown : TInputEvent::KeyUp, code)});
    return true;
  }
  if (cmd == "type") {
    for (char16_t c : FromUtf8(arg)) QueueInputFrame({Event(TInputEvent::Char, c)});
    return true;
  }
  if (cmd == "press") {
    Press(arg);
    return true;
  }
  if (cmd == "expect") {
    const String want = FromUtf8(arg);
    if (!currentscreen || ToLower(currentscreen->name) != ToLower(want))
      Fail("expected screen " + arg + ", found " + (currentscreen ? ToUtf8(currentscreen->name) : std::string("none")));
    return false;
  }
  if (cmd == "shot") {
    if (arg.empty()) Fail("shot needs a file name");
    else Shot(arg);
    return false;
  }
  if (cmd == "answer") {
    // The answer of the next dialog that asks (or the one showing now).
    if (arg == "yes" || arg == "ok")
      PushDialogAnswer(1);
    else if (arg == "no" || arg == "cancel")
      PushDialogAnswer(0);
    else if (arg.rfind("text ", 0) == 0 && arg.size() > 5)
      PushDialogAnswer(1, FromUtf8(arg.substr(5)));
    else
      Fail("answer needs yes, no, ok, cancel or text TEXT: " + line);
    return false;
  }
  if (cmd == "autodrill") {
    if (!g_drillplayer) {
      Fail("autodrill: the program has no drill player");
      return false;
    }
    g_script.drilling = true;
    g_script.drillseen = false;
    g_script.drillwait = 0;
    g_script.drillshots = arg;
    return false;
  }
  if (cmd == "quit") {
    PostCloseRequest();
    g_script.running = false;
    return false;
  }
  Fail("unknown command: " + line);
  return false;
}

}  // namespace

bool LoadPlayScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::error_code ec;
  g_script = TPlayScript{};
  g_script.running = true;
  g_script.lines = std::move(lines);
  g_script.folder = std::filesystem::absolute(path, ec).parent_path().string();
  UseVirtualClock(0);
  return true;
}

bool PlayScriptRunning() { return g_script.running; }

void SetScriptDrillPlayer(ScriptDrillPlayer player) { g_drillplayer = player; }

namespace {

// One frame of autodrill; true while it goes on.
bool StepDrill() {
  TScriptDrillFrame frame;
  g_drillplayer(frame);
  if (frame.running) {
    g_script.drillseen = true;
    g_script.drillwait = 0;
    if (!frame.moment.empty() && !g_script.drillshots.empty()) Shot(g_script.drillshots + frame.moment + ".png");
    if (!frame.keys.empty()) QueueInputFrame(std::move(frame.keys));
    return true;
  }
  ++g_script.drillwait;
  if (g_script.drillseen) {
    // The end of one drill draws a frame before the next one is set up: only a longer spell
    // without a drill ends the command.
    if (g_script.drillwait < kDrillGapFrames) return true;
    g_script.drilling = false;
    return false;
  }
  if (g_script.drillwait > kDrillWaitFrames) Fail("autodrill: no drill came on the pitch");
  return true;
}

}  // namespace

void StepPlayScript() {
  if (!g_script.running) return;
  // The input of the last command is still being played, or the game is given time.
  if (PendingInputFrames() > 0) return;
  if (g_script.drilling && StepDrill()) return;
  if (g_script.idle > 0) {
    --g_script.idle;
    return;
  }
  while (g_script.running && g_script.next < g_script.lines.size()) {
    if (Run(g_script.lines[g_script.next++])) {
      g_script.idle = kSettleFrames;
      return;
    }
    if (g_script.idle > 0) return;
  }
  if (g_script.running) {
    WriteLog(u"Script: end");
    PostCloseRequest();
    g_script.running = false;
  }
}

}  // namespace kv
