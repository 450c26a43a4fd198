// Polled input: keyboard, mouse and joysticks as the game reads them, fed from SDL's events or
// from a script in tests.
//
// Keys are Windows virtual-key codes (Options.ini stores them): letters are their capital
// letter's code, digits their character's code, F1 is 112, left Control 162 and so on. The mouse
// buttons also count as keys 1 (left), 2 (right) and 4 (middle), as the virtual-key codes have
// them. Backspace, Tab, Enter and Escape enter the character queue as 8, 9, 13 and 27 as well
// as typed text.
//
// Every query first takes the events that are waiting (like the game's runtime did), so a key
// pressed since the last frame is seen at once. Nothing here allocates per query or per frame.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

// Virtual-key codes the platform layer itself uses.
enum : int {
  VK_LBUTTON = 1,
  VK_RBUTTON = 2,
  VK_MBUTTON = 4,
  VK_BACK = 8,
  VK_TAB = 9,
  VK_RETURN = 13,
  VK_ESCAPE = 27,
  VK_SPACE = 32,
  VK_LEFT = 37,
  VK_UP = 38,
  VK_RIGHT = 39,
  VK_DOWN = 40,
  VK_F1 = 112,
  VK_LSHIFT = 160,
  VK_RSHIFT = 161,
  VK_LCONTROL = 162,
  VK_RCONTROL = 163,
  VK_LMENU = 164,
  VK_RMENU = 165,
};

constexpr int kKeyCount = 256;
constexpr int kJoyPorts = 8;
constexpr int kJoyButtons = 16;

// The virtual-key code of an SDL scancode; 0 when the key has none.
int VirtualKeyFromScancode(int scancode);

// Starts the joystick subsystem and opens every joystick present. Safe to call again.
void InitInput();
void QuitInput();

// Takes SDL's waiting events into the input state; a quit or window close becomes the window's
// close request (AppTerminate in Window.h). Called by every query below.
void PollSystem();

// Keyboard. KeyHit and MouseHit/JoyHit return the number of presses since the last call and
// consume them.
int KeyDown(int key);
int KeyHit(int key);
// The next typed character (a UTF-16 code unit), 0 when the queue is empty.
int GetChar();

// Mouse: position in window pixels; buttons 1 left, 2 right, 3 middle.
int MouseX();
int MouseY();
int MouseDown(int button);
int MouseHit(int button);

// Joysticks by port (0 the first). The stick is scaled to -1..1; buttons count from 0.
int JoyCount();
int JoyDown(int button, int port = 0);
int JoyHit(int button, int port = 0);
float JoyX(int port = 0);
float JoyY(int port = 0);

// Discards everything pending: keys held and hit, typed characters, mouse hits and the hits of
// every joystick. Mouse buttons and joystick buttons that are held stay held.
void FlushInput();

// ---- Scripted input (tests and headless drivers) ----------------------------------------------
// A script is a list of frames; each AdvanceInputFrame() (called once per presented frame) applies
// the next one, exactly as if those events had just arrived.
struct TInputEvent {
  enum Kind : uint8_t {
    KeyPress,    // down and at once up: one hit, not held afterwards
    KeyDown,     // held from now on (one hit)
    KeyUp,
    Char,        // code = a UTF-16 code unit
    MouseMove,   // x, y
    MouseDown,   // code = button 1..3
    MouseUp,
    JoyConnect,  // port
    JoyDisconnect,
    JoyDown,     // port, code = button
    JoyUp,
    JoyAxes,     // port, fx, fy in -1..1
    Close,       // the window's close request
  };
  Kind kind = KeyPress;
  int code = 0;
  int port = 0;
  int x = 0, y = 0;
  float fx = 0, fy = 0;
  bool operator==(const TInputEvent&) const = default;
};

void QueueInputFrame(std::vector<TInputEvent> frame);
// Applies the next scripted frame, if any; false when the script is used up.
bool AdvanceInputFrame();
size_t PendingInputFrames();
// Applies events at once, outside the frame script.
void ApplyInputEvent(const TInputEvent& e);

// Drops the script, every state, every hit, the characters and the scripted joysticks (tests).
void ResetInput();

}  // namespace kv
