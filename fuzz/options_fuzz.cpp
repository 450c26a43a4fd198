// Settings/Options.ini in the user folder: every option read, clamped and shown.
#include "ui/Options.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  static bool once = (fuzz::UseSandboxPaths(), true);
  (void)once;
  ResetOptions();
  fuzz::ServeFile(OptionsPath(), data, size);
  TOptions::LoadOptions();
  // What the options and controls screens show of the values read.
  for (int* binding : {controlUp, controlDown, controlLeft, controlRight, controlKick,
                       controlKick2, controlKick3, controlKick4, controlPause, controlReplay})
    for (int device : {0, 1}) {
      j_Control = device;
      (void)TOptions::GetButtonLabel(binding[device]);
      (void)TOptions::GetButtonIcon(binding[device], device);
    }
  if (!(soundfx >= 0 && soundfx <= 100 && music >= 0 && music <= 100)) __builtin_trap();
  if (!(matchscale >= 1 && matchscale <= 3 && replayscale >= 1 && replayscale <= 3)) __builtin_trap();
  if (matchlength != 3 && matchlength != 5 && matchlength != 7) __builtin_trap();
  ResetOptions();
  return 0;
}
