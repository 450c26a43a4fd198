// Settings/Settings.txt beside the program. Its first line here always points the user folder
// into the sandbox (the first matching line wins), so the folders ReadSettings makes stay
// there; the rest of the file is the fuzzer's, and its own saveloc values go through the same
// rule without making folders.
#include <string>

#include "platform/System.h"
#include "ui/Settings.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  static bool once = (fuzz::UseSandboxPaths(), true);
  (void)once;
  ResetSettings();
  fuzz::UseSandboxPaths();
  std::string file = "saveloc=" + fuzz::Sandbox() + "user/\r\n";
  file.append(reinterpret_cast<const char*>(data), size);
  fuzz::ServeFile(SettingsPath(), reinterpret_cast<const uint8_t*>(file.data()), file.size());
  ReadSettings();
  if (settings.debuglevel < 0 || settings.debuglevel > 2 || settings.fullnames < 0 ||
      settings.fullnames > 1 || settings.nettimeout < 3 || settings.nettimeout > 99 ||
      settings.port < 0 || settings.port > 100000000)
    __builtin_trap();
  // Every line of the fuzzer's part as a saveloc value.
  std::string line;
  for (size_t i = 0; i <= size; ++i) {
    if (i == size || data[i] == '\n') {
      if (MakeSaveLoc(FromLatin1(line), u"/home/player/Documents").size() < 3) __builtin_trap();
      line.clear();
    } else {
      line.push_back(static_cast<char>(data[i]));
    }
  }
  ResetSettings();
  return 0;
}
