// rod5-mod-loader on Windows: the progress window on this thread, the launcher's steps on a
// worker that talks to it only by posted messages. The exit code is the game's own.
#include <windows.h>
#include <commctrl.h>

#include "launcher/Launcher.h"
#include "launcher/LauncherSettings.h"
#include "launcher/windows/WindowsPlatform.h"

using namespace kv::launcher;

namespace {

// Set by wWinMain before the worker starts; afterwards the worker only reads mainwindow and the
// two folders.
HWND mainwindow = nullptr, statuslabel = nullptr, progressbar = nullptr;
std::string launcherdir, gamedir;
// Written and read on the window's thread only; the worker's result arrives through
// WM_LAUNCHER_QUIT.
int exitcode = 0;

LRESULT CALLBACK LauncherWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_LAUNCHER_PROGRESS:
      SendMessageW(progressbar, PBM_SETPOS, wparam, 0);
      // Zero means no new text, so the label keeps its last message while the bar moves.
      if (lparam) {
        // The text was copied for us by PostProgress; it is ours to free.
        SetWindowTextW(statuslabel, reinterpret_cast<const wchar_t*>(lparam));
        HeapFree(GetProcessHeap(), 0, reinterpret_cast<void*>(lparam));
      }
      return 0;
    case WM_LAUNCHER_HIDE:
      // Hiding does not end the message loop, which must go on to receive the exit code.
      ShowWindow(window, SW_HIDE);
      return 0;
    case WM_LAUNCHER_QUIT:
      // Undoes the worker's cast: -1 widened to WPARAM and narrowed again is still -1.
      exitcode = static_cast<int>(wparam);
      PostQuitMessage(exitcode);
      return 0;
    case WM_CLOSE:
      // The user cannot close the launcher while it works.
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

// The platform lives on this thread's stack for the whole run. The exit code is posted only once
// RunLauncher has returned, and that message is what ends the window's loop.
DWORD WINAPI LauncherThread(void*) {
  const LauncherNames names{"rod5_brasko.exe", "rod5_brasko.exe.stripped", "refill.bin", "ROD5.exe",
                            {"steamstub.dll", "steam_api.dll", "OpenAL32.dll", "wrap_oal.dll"}};
  WindowsPlatform platform(mainwindow, KV_RELEASE_PUBLIC_KEY);
  const int code = RunLauncher(platform, names, {KV_UPDATE_HOST, KV_UPDATE_OWNER}, launcherdir, gamedir);
  PostMessageW(mainwindow, WM_LAUNCHER_QUIT, static_cast<WPARAM>(code), 0);
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  wchar_t path[1024];
  const DWORD n = GetModuleFileNameW(nullptr, path, 1024);
  // GetModuleFileNameW returns the buffer size when the path was cut, so 1024 means an incomplete
  // path and is refused like an error.
  if (n == 0 || n >= 1024 || !DeriveFolders(Utf8(std::wstring(path, n)), '\\', launcherdir, gamedir)) return 1;

  // Registers the progress bar's class, which has to exist before the bar is created below.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  WNDCLASSW wc{};
  wc.lpfnWndProc = LauncherWndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = L"ROD5Launcher";
  RegisterClassW(&wc);

  // These values serve only if the work area cannot be read. The window is centred in that area:
  // for 1920 by 1040 at the origin, x is 740 and y is 455.
  RECT area{0, 0, 800, 600};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  const int x = area.left + (area.right - area.left - 440) / 2, y = area.top + (area.bottom - area.top - 130) / 2;
  // A caption without a system menu: no close box.
  mainwindow = CreateWindowExW(WS_EX_TOPMOST, L"ROD5Launcher", L"Kickvale 5", WS_POPUP | WS_CAPTION, x, y, 440, 130,
                               nullptr, nullptr, instance, nullptr);
  statuslabel = CreateWindowExW(0, L"STATIC", L"Starting...", WS_CHILD | WS_VISIBLE, 18, 18, 400, 20, mainwindow,
                                nullptr, instance, nullptr);
  progressbar = CreateWindowExW(0, L"msctls_progress32", nullptr, WS_CHILD | WS_VISIBLE, 18, 48, 384, 22, mainwindow,
                                nullptr, instance, nullptr);
  SendMessageW(progressbar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  ShowWindow(mainwindow, SW_SHOW);
  UpdateWindow(mainwindow);

  // Started last, because the worker posts to mainwindow at once and the window procedure then
  // uses the label and the bar.
  HANDLE worker = CreateThread(nullptr, 0, LauncherThread, nullptr, 0, nullptr);
  MSG msg;
  // GetMessageW returns 0 for the quit message and -1 on an error, so testing for more than 0 ends
  // the loop in both cases.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (worker) CloseHandle(worker);
  return exitcode;
}
