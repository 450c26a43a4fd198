// Settings/Options.ini in the user folder: every option read, clamped and shown.
#include "ui/Options.h"
#include "FuzzSupport.h"

// Serves the input as the options file, loads it over reset options, asks for labels and icons of
// the bindings under both devices, then traps on a value out of bounds. The options are global, so
// each run resets them before and after.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  // The static initialiser runs once per process, before the first OptionsPath call.
  static bool once = (fuzz::UseSandboxPaths(), true);
  (void)once;
  ResetOptions();
  fuzz::ServeFile(OptionsPath(), data, size);
  TOptions::LoadOptions();
  // What the options and controls screens show of the values read.
  for (int* binding : {options.controlUp, options.controlDown, options.controlLeft,
                       options.controlRight, options.controlKick, options.controlKick2,
                       options.controlKick3, options.controlKick4, options.controlPause,
                       options.controlReplay})
    for (int device : {0, 1}) {
      // GetButtonLabel is passed no device, so the shared option is switched to match the
      // binding's index.
      options.j_Control = device;
      (void)TOptions::GetButtonLabel(binding[device]);
      (void)TOptions::GetButtonIcon(binding[device], device);
    }
  if (!(options.soundfx >= 0 && options.soundfx <= 100 && options.music >= 0 &&
        options.music <= 100))
    __builtin_trap();
  if (!(options.matchscale >= 1 && options.matchscale <= 3 && options.replayscale >= 1 &&
        options.replayscale <= 3))
    __builtin_trap();
  // A set, not a range: 4 lies between 3 and 7 but still traps.
  if (options.matchlength != 3 && options.matchlength != 5 && options.matchlength != 7)
    __builtin_trap();
  ResetOptions();
  return 0;
}
