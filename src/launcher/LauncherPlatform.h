// What the launcher asks of the machine. The steps themselves (Launcher.h, Update.h) know
// nothing of the operating system, so each system brings one implementation of this.
// Paths are UTF-8 and built with the platform's own separator.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kv::launcher {

using Bytes = std::vector<uint8_t>;

class LauncherPlatform {
 public:
  virtual ~LauncherPlatform() = default;

  virtual char PathSeparator() const = 0;

  // Files.
  virtual bool FileExists(const std::string& path) = 0;
  virtual bool ReadWholeFile(const std::string& path, Bytes& out) = 0;
  // Creates or truncates; true only when every byte was written. A data file: readable by all,
  // never executable (0644 where files have modes).
  virtual bool WriteWholeFile(const std::string& path, const uint8_t* bytes, size_t count) = 0;
  // The same for a program the launcher will start (0755 where files have modes).
  virtual bool WriteProgramFile(const std::string& path, const uint8_t* bytes, size_t count) = 0;
  virtual bool CopyFileOver(const std::string& from, const std::string& to) = 0;
  // An existing folder is no error.
  virtual bool MakeFolder(const std::string& path) = 0;
  virtual bool RemoveFile(const std::string& path) = 0;
  // Moves the file onto the new name in one step, replacing what was there.
  virtual bool RenameOver(const std::string& from, const std::string& to) = 0;
  // The SHA-256 of a file as 64 lower-case hexadecimal characters; false when unreadable.
  virtual bool FileDigestHex(const std::string& path, std::string& hex) = 0;

  // HTTPS only, certificates verified, redirects only to https, and a reply status other than
  // success counts as failure. At most limit bytes of the body are kept; false when nothing
  // could be fetched.
  virtual bool HttpsGet(const std::string& url, size_t limit, Bytes& body) = 0;
  // The body written to the file (0644); the bytes written, or -1 on any failure, and -1 as soon
  // as the body passes limit bytes (the transfer stops there).
  virtual int64_t DownloadToFile(const std::string& url, const std::string& path, int64_t limit) = 0;

  // The release signature over the bytes, checked with the configured public key.
  virtual bool VerifyReleaseSignature(const Bytes& data, const Bytes& signature) = 0;

  // The game: started without arguments in its working folder, one at a time.
  virtual bool StartGame(const std::string& program, const std::string& workdir) = 0;
  virtual bool GameHasEnded() = 0;
  // True once a visible top-level window of the game exists. Without a display there is none to
  // find and only the process is watched.
  virtual bool GameShowsWindow() = 0;
  // The pause between two looks at the game (50 ms in the real launcher).
  virtual void PauseBetweenPolls() = 0;
  // Waits without a time limit; the game's exit code.
  virtual int WaitForGame() = 0;

  // The progress window. A null text moves only the bar.
  virtual void Progress(int percent, const char* text) = 0;
  virtual void HideWindow() = 0;
  // The error box; returns once the user has closed it.
  virtual void ShowError(const std::string& message) = 0;
};

}  // namespace kv::launcher
