// A stand-in for the game in the Windows launcher's checks under wine. It carries two assets
// laid out as the game embeds its own, so that our release tool can blank them and the
// launcher refill them; it ends with 98 when they are not intact. What it does comes from
// testgame.txt in its current folder (the game folder the launcher gives it; 99 when missing):
//   window=1|0   show a window or never
//   delay=N      milliseconds before the window shows
//   life=N       milliseconds it lives after that
//   exit=N       its exit code
#include <windows.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kCredits[] = "Credits of the stand-in game: made for the launcher's checks.";
constexpr unsigned char kSheet[] = {1, 0, 2, 0, 3, 0, 0, 0, 0x90, 0x90, 7, 0, 0, 8, 9, 0x90, 0x90};
constexpr char16_t kName0[] = u"Inc/Credits.txt";
constexpr char16_t kName1[] = u"Inc/Player.png";

constexpr size_t Up4(size_t n) { return (n + 3) & ~size_t{3}; }
constexpr size_t Record(size_t units) { return Up4(12 + 2 * units); }
constexpr size_t kSize = 4 + Up4(sizeof kCredits - 1) + Record(15) + Up4(sizeof kSheet) + Record(14);

// Zeros, then each asset, 0x90 to a 4-byte boundary, its name record and zeros to the next one.
constexpr std::array<unsigned char, kSize> MakeBlob() {
  std::array<unsigned char, kSize> b{};
  size_t p = 4;
  auto put = [&](const unsigned char* data, size_t n, const char16_t* name, size_t units) {
    for (size_t i = 0; i < n; ++i) b[p++] = data[i];
    while (p % 4) b[p++] = 0x90;
    const uint32_t words[3] = {0x400000u, 0x7FFFFFFFu, static_cast<uint32_t>(units)};
    for (uint32_t w : words) {
      for (int i = 0; i < 4; ++i) b[p++] = static_cast<unsigned char>(w >> (8 * i));
    }
    for (size_t i = 0; i < units; ++i) {
      b[p++] = static_cast<unsigned char>(name[i] & 0xFF);
      b[p++] = static_cast<unsigned char>(name[i] >> 8);
    }
    while (p % 4) b[p++] = 0;
  };
  unsigned char credits[sizeof kCredits - 1] = {};
  for (size_t i = 0; i < sizeof credits; ++i) credits[i] = static_cast<unsigned char>(kCredits[i]);
  put(credits, sizeof credits, kName0, 15);
  put(kSheet, sizeof kSheet, kName1, 14);
  return b;
}

alignas(16) constexpr std::array<unsigned char, kSize> kBlob = MakeBlob();

bool AssetsIntact() {
  // Read through a volatile pointer, so that the blob is kept as it stands in the program file.
  const unsigned char* volatile blob = kBlob.data();
  return std::memcmp(blob + 4, kCredits, sizeof kCredits - 1) == 0 &&
         std::memcmp(blob + 4 + Up4(sizeof kCredits - 1) + Record(15), kSheet, sizeof kSheet) == 0;
}

int Setting(const char* text, const char* key, int fallback) {
  const char* p = std::strstr(text, key);
  return p ? std::atoi(p + std::strlen(key)) : fallback;
}

LRESULT CALLBACK GameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_TIMER || m == WM_CLOSE) {
    DestroyWindow(w);
    return 0;
  }
  if (m == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(w, m, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  if (!AssetsIntact()) return 98;
  char text[256] = {};
  FILE* f = std::fopen("testgame.txt", "rb");
  if (!f) return 99;
  std::fread(text, 1, sizeof text - 1, f);
  std::fclose(f);
  const bool window = Setting(text, "window=", 1) != 0;
  const int delay = Setting(text, "delay=", 0), life = Setting(text, "life=", 1000), code = Setting(text, "exit=", 0);
  Sleep(static_cast<DWORD>(delay));
  if (!window) {
    Sleep(static_cast<DWORD>(life));
    return code;
  }
  WNDCLASSW wc{};
  wc.lpfnWndProc = GameProc;
  wc.hInstance = instance;
  wc.lpszClassName = L"KVTestGame";
  RegisterClassW(&wc);
  HWND w = CreateWindowExW(0, L"KVTestGame", L"Test game", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200, nullptr,
                           nullptr, instance, nullptr);
  SetTimer(w, 1, static_cast<UINT>(life), nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return code;
}
