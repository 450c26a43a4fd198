// rod5-mod-loader on Linux: the launcher's steps on a worker thread while this thread keeps the
// progress window alive. The exit code is the game's own.
#include <X11/Xlib.h>
#include <unistd.h>

#include <thread>

#include "launcher/Launcher.h"
#include "launcher/LauncherSettings.h"
#include "launcher/linux/LauncherWindow.h"
#include "launcher/linux/LinuxPlatform.h"

using namespace kv::launcher;

int main() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string launcherdir, gamedir;
  if (n <= 0 || !DeriveFolders(std::string(buf, static_cast<size_t>(n)), '/', launcherdir, gamedir)) return 1;

  // The window thread and the worker's window search each hold an X connection.
  XInitThreads();
  const LauncherNames names{"rod5_brasko", "rod5_brasko.stripped", "refill.bin", "ROD5",
                            {"libsteamstub.so", "libsteam_api.so", "libopenal.so.1"}};
  const UpdateSettings update{KV_UPDATE_HOST, KV_UPDATE_OWNER};
  std::unique_ptr<LauncherWindow> window = LauncherWindow::Open();
  LinuxPlatform platform({KV_RELEASE_PUBLIC_KEY, KV_UPDATE_CA_FILE}, window.get());
  if (!window) return RunLauncher(platform, names, update, launcherdir, gamedir);

  std::thread worker([&] { window->Quit(RunLauncher(platform, names, update, launcherdir, gamedir)); });
  const int code = window->Run();
  worker.join();
  return code;
}
