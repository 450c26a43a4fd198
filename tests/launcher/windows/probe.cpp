// Looks at the Windows launcher from outside while it runs under wine, as a user would see it.
//   probe launcher S   waits up to S seconds for its window; prints title, size, place, style
//   probe altf4        asks the window to close as Alt+F4 does; prints whether it stayed open
//   probe hidden S     waits up to S seconds until the window is hidden; prints how long it took
//                      and whether the stand-in game's window shows
//   probe box S        waits up to S seconds for the error box; prints its title and text, presses OK
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

HWND Launcher() { return FindWindowW(L"ROD5Launcher", nullptr); }

std::string Utf8(const wchar_t* w) {
  char buf[1024];
  const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, buf, sizeof buf, nullptr, nullptr);
  return n > 0 ? std::string(buf, static_cast<size_t>(n - 1)) : std::string();
}

template <typename F>
bool WaitUntil(int seconds, F done) {
  for (int i = 0; i < seconds * 20; ++i) {
    if (done()) return true;
    Sleep(50);
  }
  return false;
}

BOOL CALLBACK FindBox(HWND w, LPARAM param) {
  wchar_t cls[64], title[64];
  GetClassNameW(w, cls, 64);
  GetWindowTextW(w, title, 64);
  if (std::wcscmp(cls, L"#32770") == 0 && std::wcscmp(title, L"Kickvale 5") == 0 && IsWindowVisible(w)) {
    *reinterpret_cast<HWND*>(param) = w;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK PrintStatic(HWND w, LPARAM) {
  wchar_t cls[64], text[512];
  GetClassNameW(w, cls, 64);
  GetWindowTextW(w, text, 512);
  if (_wcsicmp(cls, L"Static") == 0 && text[0]) std::printf("text=%s\n", Utf8(text).c_str());
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const std::wstring what = argv[1];
  const int seconds = argc > 2 ? _wtoi(argv[2]) : 30;
  if (what == L"launcher") {
    if (!WaitUntil(seconds, [] { return Launcher() && IsWindowVisible(Launcher()); })) return 1;
    HWND w = Launcher();
    wchar_t title[128];
    GetWindowTextW(w, title, 128);
    RECT r, area;
    GetWindowRect(w, &r);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const LONG style = GetWindowLongW(w, GWL_STYLE), ex = GetWindowLongW(w, GWL_EXSTYLE);
    std::printf("title=%s\nsize=%ldx%ld\n", Utf8(title).c_str(), r.right - r.left, r.bottom - r.top);
    std::printf("centred=%s\n", r.left == area.left + (area.right - area.left - 440) / 2 &&
                                        r.top == area.top + (area.bottom - area.top - 130) / 2
                                    ? "yes"
                                    : "no");
    std::printf("popup=%s caption=%s sysmenu=%s topmost=%s\n", style & WS_POPUP ? "yes" : "no",
                (style & WS_CAPTION) == WS_CAPTION ? "yes" : "no", style & WS_SYSMENU ? "yes" : "no",
                ex & WS_EX_TOPMOST ? "yes" : "no");
    HWND bar = FindWindowExW(w, nullptr, L"msctls_progress32", nullptr);
    std::printf("bar=%s\n", bar ? "yes" : "no");
    return 0;
  }
  if (what == L"altf4") {
    HWND w = Launcher();
    if (!w) return 1;
    PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
    PostMessageW(w, WM_CLOSE, 0, 0);
    Sleep(500);
    std::printf("%s\n", IsWindow(w) && IsWindowVisible(w) ? "open" : "closed");
    return 0;
  }
  if (what == L"hidden") {
    const DWORD start = GetTickCount();
    if (!WaitUntil(seconds, [] { return !Launcher() || !IsWindowVisible(Launcher()); })) return 1;
    std::printf("hidden after %lu s\n", (GetTickCount() - start + 500) / 1000);
    HWND game = FindWindowW(L"KVTestGame", nullptr);
    std::printf("game window shown=%s\n", game && IsWindowVisible(game) ? "yes" : "no");
    return 0;
  }
  if (what == L"box") {
    HWND box = nullptr;
    if (!WaitUntil(seconds, [&] {
          EnumWindows(FindBox, reinterpret_cast<LPARAM>(&box));
          return box != nullptr;
        })) {
      return 1;
    }
    std::printf("box owned by the launcher=%s\n", GetWindow(box, GW_OWNER) == Launcher() ? "yes" : "no");
    EnumChildWindows(box, PrintStatic, 0);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return 0;
  }
  return 2;
}
