// The launcher on Linux: files through POSIX, HTTPS through libcurl, the release signature
// through OpenSSL, the game through posix_spawn and waitpid, its window found through X11.
#pragma once
#include <sys/types.h>

#include <string>

#include "launcher/LauncherPlatform.h"

namespace kv::launcher {

class LauncherWindow;

struct LinuxSettings {
  // The release signing key: base64 of the DER SubjectPublicKeyInfo (RSA of at least 2048 bits
  // with PKCS #1 v1.5 padding, or ECDSA P-256; SHA-256 either way).
  std::string publickey;
  // Certificate authorities trusted for HTTPS; empty means the system's store.
  std::string cafile;
};

class LinuxPlatform : public LauncherPlatform {
 public:
  // The window may be null: then progress goes nowhere and errors go to standard error.
  LinuxPlatform(LinuxSettings settings, LauncherWindow* window);
  ~LinuxPlatform() override;

  char PathSeparator() const override { return '/'; }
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
  LinuxSettings settings_;
  LauncherWindow* window_;
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
  void* display_ = nullptr;  // the X connection of the worker, opened on first use
  bool triedDisplay_ = false;
};

}  // namespace kv::launcher
