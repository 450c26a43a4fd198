// The launcher on Windows: files and processes through Win32, HTTPS through WinHTTP, the
// release signature through CNG, the progress window reached by posted messages.
#pragma once
#include <windows.h>

#include <string>

#include "launcher/LauncherPlatform.h"

namespace kv::launcher {

// Private messages of the progress window.
constexpr UINT WM_LAUNCHER_PROGRESS = WM_APP + 1;  // wParam percent, lParam heap copy of the text or 0
constexpr UINT WM_LAUNCHER_HIDE = WM_APP + 2;
constexpr UINT WM_LAUNCHER_QUIT = WM_APP + 3;      // wParam exit code

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

// Copies the text to the process heap and posts it with the percentage; the window procedure
// frees it. When the copy cannot be made, only the bar moves. Safe from any thread.
void PostProgress(HWND window, int percent, const wchar_t* text);

class WindowsPlatform : public LauncherPlatform {
 public:
  WindowsPlatform(HWND window, std::string publickey) : window_(window), publickey_(std::move(publickey)) {}
  ~WindowsPlatform() override;

  char PathSeparator() const override { return '\\'; }
  bool FileExists(const std::string& path) override;
  bool ReadWholeFile(const std::string& path, Bytes& out) override;
  bool WriteWholeFile(const std::string& path, const uint8_t* bytes, size_t count) override;
  bool WriteProgramFile(const std::string& path, const uint8_t* bytes, size_t count) override;
  bool CopyFileOver(const std::string& from, const std::string& to) override;
  bool MakeFolder(const std::string& path) override;
  bool RemoveFile(const std::string& path) override;
  bool RenameOver(const std::string& from, const std::string& to) override;
  bool FileDigestHex(const std::string& path, std::string& hex) override;
  bool HttpsGet(const std::string& url, size_t limit, Bytes& body) override;
  int64_t DownloadToFile(const std::string& url, const std::string& path, int64_t limit) override;
  bool VerifyReleaseSignature(const Bytes& data, const Bytes& signature) override;
  bool StartGame(const std::string& program, const std::string& workdir) override;
  bool GameHasEnded() override;
  bool GameShowsWindow() override;
  void PauseBetweenPolls() override;
  int WaitForGame() override;
  void Progress(int percent, const char* text) override;
  void HideWindow() override;
  void ShowError(const std::string& message) override;

 private:
  HWND window_;
  std::string publickey_;
  HANDLE process_ = nullptr;
  HANDLE thread_ = nullptr;
  DWORD pid_ = 0;
};

}  // namespace kv::launcher
