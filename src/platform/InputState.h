// The input's state, one instance `input` (platform/Input.cpp is its one writer; the reset guard
// reads its shape). ResetInput renews it and keeps the open joysticks.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "core/StateFields.h"
#include "platform/Input.h"

typedef struct _SDL_Joystick SDL_Joystick;

namespace kv {

// An open joystick on a port: SDL's handle and instance id, and where its stick stands.
struct TJoyDevice {
  SDL_Joystick* device = nullptr;  // null: no device on the port
  int32_t id = -1;
  float x = 0, y = 0;
  bool operator==(const TJoyDevice&) const = default;
};

// The joysticks opened, by port, and whether the joystick system is up: the devices', not the
// run's, so the input's reset keeps them.
struct TJoyDevices {
  std::array<TJoyDevice, kJoyPorts> ports{};
  bool joystickUp = false;
  bool operator==(const TJoyDevices&) const = default;
};

// A port's buttons since the last reset; and a stick a script plugged in, on a port no device
// holds, with where the script put it.
struct TJoyPort {
  bool scripted = false;
  std::array<uint8_t, kJoyButtons> down{};
  std::array<int, kJoyButtons> hits{};
  float x = 0, y = 0;
  bool operator==(const TJoyPort&) const = default;
};

struct TInputState {
  std::array<uint8_t, kKeyCount> keydown{};
  std::array<int, kKeyCount> keyhits{};
  // Typed characters in a fixed ring: a full queue drops new characters rather than growing.
  std::array<char16_t, 256> chars{};
  size_t charhead = 0, charcount = 0;
  int mousex = 0, mousey = 0;
  std::array<uint8_t, 4> mousedown{};  // index = button 1..3
  std::array<int, 4> mousehits{};
  std::array<TJoyPort, kJoyPorts> joy{};
  std::deque<std::vector<TInputEvent>> script;
  // When the window system was last asked for its news (SDL's millisecond ticks).
  uint64_t lastlook = 0;
  // When SDL last read it (SDL's ticks): it is not asked to while nothing comes.
  uint64_t lastpump = 0;
  Kept<TJoyDevices> devices;
  bool operator==(const TInputState&) const = default;
};
extern TInputState input;

}  // namespace kv
