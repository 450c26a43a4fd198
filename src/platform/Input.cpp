#include "platform/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <deque>

#include "platform/InputState.h"
#include "platform/NativePresent.h"
#include "platform/Window.h"

namespace kv {

namespace {

struct TKeyTable {
  std::array<uint8_t, SDL_NUM_SCANCODES> vk{};
  TKeyTable() {
    for (int i = 0; i < 26; ++i) vk[SDL_SCANCODE_A + i] = static_cast<uint8_t>('A' + i);
    for (int i = 0; i < 9; ++i) vk[SDL_SCANCODE_1 + i] = static_cast<uint8_t>('1' + i);
    vk[SDL_SCANCODE_0] = '0';
    for (int i = 0; i < 12; ++i) vk[SDL_SCANCODE_F1 + i] = static_cast<uint8_t>(112 + i);
    for (int i = 0; i < 12; ++i) vk[SDL_SCANCODE_F13 + i] = static_cast<uint8_t>(124 + i);
    for (int i = 0; i < 9; ++i) vk[SDL_SCANCODE_KP_1 + i] = static_cast<uint8_t>(97 + i);
    vk[SDL_SCANCODE_KP_0] = 96;
    const std::pair<SDL_Scancode, uint8_t> rest[] = {
        {SDL_SCANCODE_RETURN, 13},       {SDL_SCANCODE_ESCAPE, 27},
        {SDL_SCANCODE_BACKSPACE, 8},     {SDL_SCANCODE_TAB, 9},
        {SDL_SCANCODE_SPACE, 32},        {SDL_SCANCODE_MINUS, 189},
        {SDL_SCANCODE_EQUALS, 187},      {SDL_SCANCODE_LEFTBRACKET, 219},
        {SDL_SCANCODE_RIGHTBRACKET, 221}, {SDL_SCANCODE_BACKSLASH, 220},
        {SDL_SCANCODE_NONUSHASH, 220},   {SDL_SCANCODE_SEMICOLON, 186},
        {SDL_SCANCODE_APOSTROPHE, 222},  {SDL_SCANCODE_GRAVE, 192},
        {SDL_SCANCODE_COMMA, 188},       {SDL_SCANCODE_PERIOD, 190},
        {SDL_SCANCODE_SLASH, 191},       {SDL_SCANCODE_CAPSLOCK, 20},
        {SDL_SCANCODE_PRINTSCREEN, 44},  {SDL_SCANCODE_SCROLLLOCK, 145},
        {SDL_SCANCODE_PAUSE, 19},        {SDL_SCANCODE_INSERT, 45},
        {SDL_SCANCODE_HOME, 36},         {SDL_SCANCODE_PAGEUP, 33},
        {SDL_SCANCODE_DELETE, 46},       {SDL_SCANCODE_END, 35},
        {SDL_SCANCODE_PAGEDOWN, 34},     {SDL_SCANCODE_RIGHT, 39},
        {SDL_SCANCODE_LEFT, 37},         {SDL_SCANCODE_DOWN, 40},
        {SDL_SCANCODE_UP, 38},           {SDL_SCANCODE_NUMLOCKCLEAR, 144},
        {SDL_SCANCODE_KP_DIVIDE, 111},   {SDL_SCANCODE_KP_MULTIPLY, 106},
        {SDL_SCANCODE_KP_MINUS, 109},    {SDL_SCANCODE_KP_PLUS, 107},
        {SDL_SCANCODE_KP_ENTER, 13},     {SDL_SCANCODE_KP_PERIOD, 110},
        {SDL_SCANCODE_NONUSBACKSLASH, 226}, {SDL_SCANCODE_APPLICATION, 93},
        {SDL_SCANCODE_LCTRL, 162},       {SDL_SCANCODE_LSHIFT, 160},
        {SDL_SCANCODE_LALT, 164},        {SDL_SCANCODE_LGUI, 91},
        {SDL_SCANCODE_RCTRL, 163},       {SDL_SCANCODE_RSHIFT, 161},
        {SDL_SCANCODE_RALT, 165},        {SDL_SCANCODE_RGUI, 92},
        {SDL_SCANCODE_SELECT, 41},       {SDL_SCANCODE_EXECUTE, 43},
        {SDL_SCANCODE_HELP, 47},         {SDL_SCANCODE_SLEEP, 95},
    };
    for (auto [sc, code] : rest) vk[sc] = code;
  }
};

const TKeyTable& KeyTable() {
  static const TKeyTable table;
  return table;
}

}  // namespace

// The input's one instance. ResetInput renews it but for the open joysticks, which belong to
// the devices.
TInputState input;

namespace {

void PushChar(int c) {
  if (input.charcount >= input.chars.size()) return;
  input.chars[(input.charhead + input.charcount) % input.chars.size()] = static_cast<char16_t>(c);
  ++input.charcount;
}

void PressKey(int key) {
  if (key <= 0 || key >= kKeyCount) return;
  input.keydown[key] = 1;
  ++input.keyhits[key];
}

void ReleaseKey(int key) {
  if (key <= 0 || key >= kKeyCount) return;
  input.keydown[key] = 0;
}

// Keys whose presses also type a control character.
int ControlCharOf(int key) {
  switch (key) {
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    default: return 0;
  }
}

// Mouse button 1..3 as its virtual-key code.
int MouseKeyOf(int button) {
  static const int codes[4] = {0, VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
  return button >= 1 && button <= 3 ? codes[button] : 0;
}

void PressMouse(int button) {
  if (button < 1 || button > 3) return;
  input.mousedown[button] = 1;
  ++input.mousehits[button];
  PressKey(MouseKeyOf(button));
}

void ReleaseMouse(int button) {
  if (button < 1 || button > 3) return;
  input.mousedown[button] = 0;
  ReleaseKey(MouseKeyOf(button));
}

int SdlMouseButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

float ScaleAxis(Sint16 v) { return std::clamp((static_cast<float>(v) + 0.5f) / 32767.5f, -1.0f, 1.0f); }

// The port of the open device with SDL's instance id; -1 when none.
int PortOfDevice(SDL_JoystickID id) {
  for (int port = 0; port < kJoyPorts; ++port)
    if (input.devices.ports[port].device && input.devices.ports[port].id == id) return port;
  return -1;
}

void OpenJoystick(int deviceIndex) {
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (PortOfDevice(id) >= 0) return;
  for (int port = 0; port < kJoyPorts; ++port) {
    TJoyDevice& d = input.devices.ports[port];
    if (d.device || input.joy[port].scripted) continue;
    SDL_Joystick* j = SDL_JoystickOpen(deviceIndex);
    if (!j) return;
    input.joy[port] = TJoyPort{};
    d.device = j;
    d.id = SDL_JoystickInstanceID(j);
    d.x = ScaleAxis(SDL_JoystickGetAxis(j, 0));
    d.y = ScaleAxis(SDL_JoystickGetAxis(j, 1));
    return;
  }
}

void CloseJoystick(int port) {
  TJoyDevice& d = input.devices.ports[port];
  if (d.device) SDL_JoystickClose(d.device);
  d = TJoyDevice{};
  input.joy[port] = TJoyPort{};
}

void TakeEvent(const SDL_Event& e) {
  // Anything from the player or the window ends a loop's rest (RestUntilEvent in Window.h).
  if (e.type != SDL_POLLSENTINEL) NoteWindowEvent();
  switch (e.type) {
    case SDL_QUIT:
      PostCloseRequest();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) PostCloseRequest();
      // Keys released while another window had the focus would otherwise stay held.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        input.keydown.fill(0);
        input.mousedown.fill(0);
      }
      break;
    case SDL_KEYDOWN: {
      int key = VirtualKeyFromScancode(e.key.keysym.scancode);
      // Auto-repeat types again but is not a new hit.
      if (!e.key.repeat) PressKey(key);
      if (int c = ControlCharOf(key)) PushChar(c);
      break;
    }
    case SDL_KEYUP:
      ReleaseKey(VirtualKeyFromScancode(e.key.keysym.scancode));
      break;
    case SDL_TEXTINPUT: {
      // UTF-8 to UTF-16 code units without a heap string.
      const unsigned char* s = reinterpret_cast<const unsigned char*>(e.text.text);
      while (*s) {
        uint32_t cp;
        int n;
        if (*s < 0x80) { cp = *s; n = 1; }
        else if ((*s >> 5) == 6) { cp = *s & 0x1F; n = 2; }
        else if ((*s >> 4) == 14) { cp = *s & 0x0F; n = 3; }
        else if ((*s >> 3) == 30) { cp = *s & 0x07; n = 4; }
        else { ++s; continue; }
        int i = 1;
        for (; i < n && (s[i] & 0xC0) == 0x80; ++i) cp = (cp << 6) | (s[i] & 0x3F);
        s += i;
        if (i < n) continue;
        if (cp >= 0x10000) {
          cp -= 0x10000;
          PushChar(0xD800 + static_cast<int>(cp >> 10));
          PushChar(0xDC00 + static_cast<int>(cp & 0x3FF));
        } else {
          PushChar(static_cast<int>(cp));
        }
      }
      break;
    }
    case SDL_MOUSEMOTION:
      input.mousex = e.motion.x;
      input.mousey = e.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
      input.mousex = e.button.x;
      input.mousey = e.button.y;
      PressMouse(SdlMouseButton(e.button.button));
      break;
    case SDL_MOUSEBUTTONUP:
      ReleaseMouse(SdlMouseButton(e.button.button));
      break;
    case SDL_JOYDEVICEADDED:
      if (input.devices.joystickUp) OpenJoystick(e.jdevice.which);
      break;
    case SDL_JOYDEVICEREMOVED:
      if (int port = PortOfDevice(e.jdevice.which); port >= 0) CloseJoystick(port);
      break;
    case SDL_JOYBUTTONDOWN:
      if (int port = PortOfDevice(e.jbutton.which); port >= 0 && e.jbutton.button < kJoyButtons) {
        input.joy[port].down[e.jbutton.button] = 1;
        ++input.joy[port].hits[e.jbutton.button];
      }
      break;
    case SDL_JOYBUTTONUP:
      if (int port = PortOfDevice(e.jbutton.which); port >= 0 && e.jbutton.button < kJoyButtons)
        input.joy[port].down[e.jbutton.button] = 0;
      break;
    case SDL_JOYAXISMOTION:
      if (int port = PortOfDevice(e.jaxis.which); port >= 0) {
        TJoyDevice& d = input.devices.ports[port];
        if (e.jaxis.axis == 0) d.x = ScaleAxis(e.jaxis.value);
        if (e.jaxis.axis == 1) d.y = ScaleAxis(e.jaxis.value);
      }
      break;
    default:
      break;
  }
}

TJoyPort* ScriptPort(int port) {
  if (port < 0 || port >= kJoyPorts) return nullptr;
  if (input.devices.ports[port].device) return nullptr;  // a real device owns it
  return &input.joy[port];
}

}  // namespace

int VirtualKeyFromScancode(int scancode) {
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return KeyTable().vk[scancode];
}

void InitInput() {
  KeyTable();
  if (input.devices.joystickUp) return;
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_EVENTS) != 0) return;
  input.devices.joystickUp = true;
  for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) OpenJoystick(i);
}

void QuitInput() {
  if (!input.devices.joystickUp) return;
  for (int port = 0; port < kJoyPorts; ++port)
    if (input.devices.ports[port].device) CloseJoystick(port);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_EVENTS);
  input.devices.joystickUp = false;
}

namespace {

// The events already in SDL's queue (those pushed by the program or a test among them).
void TakeQueued() {
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) TakeEvent(e);
}

// What every query below calls instead of PollSystem (which the loops call once a frame). Asking
// the window system for news reads the X server's connection (a read that mostly finds nothing,
// and the joysticks' and the system's checks with it), and one step of a menu asks a hundred
// questions: so a query asks it again only once a frame's time has passed since the last look,
// which in a loop that polls once a frame it never has, and takes SDL's queue every time (what a
// program or a test pushed there is seen at once). A loop that never polls still hears of the
// player within a frame.
constexpr Uint64 kLookEveryMs = 16;

// SDL's look (its read of the window system's connection, the joysticks' and the system's checks)
// is taken when something has come on the connection, while a joystick is open, and at least
// every 100 ms (a joystick plugged in, the screensaver kept away); in a frame in which nothing
// came, only whether anything did is asked, which reads nothing.
constexpr Uint64 kPumpAtLeastEveryMs = 100;

void Pump(Uint64 now) {
  input.lastlook = now;
  bool joystick = false;
  for (const TJoyDevice& d : input.devices.ports) joystick = joystick || d.device != nullptr;
  if (joystick || now - input.lastpump >= kPumpAtLeastEveryMs || !native::WindowSystemQuiet(GetSDLWindow())) {
    input.lastpump = now;
    SDL_PumpEvents();
  }
}

void LookAtTheSystem() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  const Uint64 now = SDL_GetTicks64();
  if (now - input.lastlook >= kLookEveryMs) Pump(now);
  TakeQueued();
}

}  // namespace

void PollSystem() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  Pump(SDL_GetTicks64());
  TakeQueued();
}

int KeyDown(int key) {
  LookAtTheSystem();
  return key > 0 && key < kKeyCount ? input.keydown[key] : 0;
}

int KeyHit(int key) {
  LookAtTheSystem();
  if (key <= 0 || key >= kKeyCount) return 0;
  int n = input.keyhits[key];
  input.keyhits[key] = 0;
  return n;
}

int GetChar() {
  LookAtTheSystem();
  if (input.charcount == 0) return 0;
  int c = input.chars[input.charhead];
  input.charhead = (input.charhead + 1) % input.chars.size();
  --input.charcount;
  return c;
}

int MouseX() {
  LookAtTheSystem();
  return input.mousex;
}

int MouseY() {
  LookAtTheSystem();
  return input.mousey;
}

int MouseDown(int button) {
  LookAtTheSystem();
  return button >= 1 && button <= 3 ? input.mousedown[button] : 0;
}

int MouseHit(int button) {
  LookAtTheSystem();
  if (button < 1 || button > 3) return 0;
  int n = input.mousehits[button];
  input.mousehits[button] = 0;
  return n;
}

int JoyCount() {
  LookAtTheSystem();
  int n = 0;
  for (int port = 0; port < kJoyPorts; ++port)
    if (input.devices.ports[port].device || input.joy[port].scripted) ++n;
  return n;
}

int JoyDown(int button, int port) {
  LookAtTheSystem();
  if (port < 0 || port >= kJoyPorts || button < 0 || button >= kJoyButtons) return 0;
  return input.joy[port].down[button];
}

int JoyHit(int button, int port) {
  LookAtTheSystem();
  if (port < 0 || port >= kJoyPorts || button < 0 || button >= kJoyButtons) return 0;
  int n = input.joy[port].hits[button];
  input.joy[port].hits[button] = 0;
  return n;
}

float JoyX(int port) {
  LookAtTheSystem();
  if (port < 0 || port >= kJoyPorts) return 0.0f;
  const TJoyDevice& d = input.devices.ports[port];
  return d.device ? d.x : input.joy[port].x;
}

float JoyY(int port) {
  LookAtTheSystem();
  if (port < 0 || port >= kJoyPorts) return 0.0f;
  const TJoyDevice& d = input.devices.ports[port];
  return d.device ? d.y : input.joy[port].y;
}

void FlushInput() {
  // Take what is already waiting first, so that it is flushed too rather than seen next frame.
  LookAtTheSystem();
  input.keydown.fill(0);
  input.keyhits.fill(0);
  input.charhead = input.charcount = 0;
  input.mousehits.fill(0);
  for (auto& p : input.joy) p.hits.fill(0);
}

void ApplyInputEvent(const TInputEvent& e) {
  switch (e.kind) {
    case TInputEvent::KeyPress:
      PressKey(e.code);
      if (int c = ControlCharOf(e.code)) PushChar(c);
      ReleaseKey(e.code);
      break;
    case TInputEvent::KeyDown:
      PressKey(e.code);
      if (int c = ControlCharOf(e.code)) PushChar(c);
      break;
    case TInputEvent::KeyUp:
      ReleaseKey(e.code);
      break;
    case TInputEvent::Char:
      PushChar(e.code);
      break;
    case TInputEvent::MouseMove:
      input.mousex = e.x;
      input.mousey = e.y;
      break;
    case TInputEvent::MouseDown:
      PressMouse(e.code);
      break;
    case TInputEvent::MouseUp:
      ReleaseMouse(e.code);
      break;
    case TInputEvent::JoyConnect:
      if (TJoyPort* p = ScriptPort(e.port)) {
        *p = TJoyPort{};
        p->scripted = true;
      }
      break;
    case TInputEvent::JoyDisconnect:
      if (TJoyPort* p = ScriptPort(e.port)) *p = TJoyPort{};
      break;
    case TInputEvent::JoyDown:
      if (TJoyPort* p = ScriptPort(e.port); p && p->scripted && e.code >= 0 && e.code < kJoyButtons) {
        p->down[e.code] = 1;
        ++p->hits[e.code];
      }
      break;
    case TInputEvent::JoyUp:
      if (TJoyPort* p = ScriptPort(e.port); p && p->scripted && e.code >= 0 && e.code < kJoyButtons)
        p->down[e.code] = 0;
      break;
    case TInputEvent::JoyAxes:
      if (TJoyPort* p = ScriptPort(e.port); p && p->scripted) {
        p->x = std::clamp(e.fx, -1.0f, 1.0f);
        p->y = std::clamp(e.fy, -1.0f, 1.0f);
      }
      break;
    case TInputEvent::Close:
      PostCloseRequest();
      break;
  }
}

void QueueInputFrame(std::vector<TInputEvent> frame) { input.script.push_back(std::move(frame)); }

bool AdvanceInputFrame() {
  if (input.script.empty()) return false;
  for (const TInputEvent& e : input.script.front()) ApplyInputEvent(e);
  input.script.pop_front();
  return true;
}

size_t PendingInputFrames() { return input.script.size(); }

void ResetInput() {
  LookAtTheSystem();
  const TJoyDevices devices = input.devices;
  input = TInputState();
  static_cast<TJoyDevices&>(input.devices) = devices;
}

}  // namespace kv
