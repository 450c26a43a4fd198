// A launcher platform in memory: files in a map, canned replies, a scripted game and a record of
// what the window was asked to do.
#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Hash.h"
#include "launcher/LauncherPlatform.h"

namespace kv::launcher::test {

class FakePlatform : public LauncherPlatform {
 public:
  std::map<std::string, Bytes> files;
  std::vector<std::string> folders;
  std::vector<std::string> reads;                 // every path read whole
  std::map<std::string, Bytes> web;               // url -> body
  std::vector<std::string> fetched;               // every url asked for
  std::vector<std::string> failWrites, failRenames;
  bool signatureGood = true;
  Bytes signedFor;                       // when set, only these signed bytes verify
  std::vector<Bytes> verified;           // the bytes each signature check was asked about
  std::vector<int64_t> limits;           // the size limit of each download
  std::set<std::string> programs;        // files written as programs
  bool startFails = false;
  int windowAfterPolls = 3;  // -1: never
  int endsAfterPolls = -1;   // -1: only when waited for
  int gameExit = 0;
  // What happened.
  std::vector<std::pair<int, std::string>> progress;  // text "-" when none came
  std::vector<std::string> errors;
  std::string started, startedIn;
  int polls = 0, pauses = 0;
  int hiddenAfterPolls = -1;

  static Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }
  static std::string S(const Bytes& b) { return std::string(b.begin(), b.end()); }

  char PathSeparator() const override { return '/'; }
  bool FileExists(const std::string& p) override { return files.count(p) > 0; }
  bool ReadWholeFile(const std::string& p, Bytes& out) override {
    reads.push_back(p);
    auto it = files.find(p);
    if (it == files.end()) return false;
    out = it->second;
    return true;
  }
  bool WriteWholeFile(const std::string& p, const uint8_t* b, size_t n) override {
    for (const auto& f : failWrites) {
      if (f == p) return false;
    }
    files[p] = Bytes(b, b + n);
    return true;
  }
  bool WriteProgramFile(const std::string& p, const uint8_t* b, size_t n) override {
    programs.insert(p);
    return WriteWholeFile(p, b, n);
  }
  bool CopyFileOver(const std::string& from, const std::string& to) override {
    auto it = files.find(from);
    if (it == files.end()) return false;
    files[to] = it->second;
    return true;
  }
  bool MakeFolder(const std::string& p) override {
    folders.push_back(p);
    return true;
  }
  bool RemoveFile(const std::string& p) override { return files.erase(p) > 0; }
  bool RenameOver(const std::string& from, const std::string& to) override {
    for (const auto& f : failRenames) {
      if (f == to) return false;
    }
    auto it = files.find(from);
    if (it == files.end()) return false;
    files[to] = it->second;
    files.erase(it);
    return true;
  }
  bool FileDigestHex(const std::string& p, std::string& hex) override {
    auto it = files.find(p);
    if (it == files.end()) return false;
    hex = DigestHex(Sha256Buffer(it->second.data(), it->second.size()));
    return true;
  }
  bool HttpsGet(const std::string& url, size_t limit, Bytes& body) override {
    fetched.push_back(url);
    auto it = web.find(url);
    if (it == web.end()) return false;
    body.assign(it->second.begin(), it->second.begin() + std::min(limit, it->second.size()));
    return true;
  }
  int64_t DownloadToFile(const std::string& url, const std::string& path, int64_t limit) override {
    fetched.push_back(url);
    limits.push_back(limit);
    auto it = web.find(url);
    if (it == web.end()) return -1;
    if (static_cast<int64_t>(it->second.size()) > limit) return -1;
    files[path] = it->second;
    return static_cast<int64_t>(it->second.size());
  }
  // Good when the signature is the one given for exactly these signed bytes (or signatureGood
  // is set and no signed bytes are given).
  bool VerifyReleaseSignature(const Bytes& data, const Bytes&) override {
    verified.push_back(data);
    if (!signedFor.empty()) return signatureGood && data == signedFor;
    return signatureGood;
  }
  bool StartGame(const std::string& program, const std::string& workdir) override {
    if (startFails) return false;
    started = program;
    startedIn = workdir;
    return true;
  }
  bool GameHasEnded() override { return endsAfterPolls >= 0 && polls >= endsAfterPolls; }
  bool GameShowsWindow() override {
    const bool shows = windowAfterPolls >= 0 && polls >= windowAfterPolls;
    ++polls;
    return shows;
  }
  void PauseBetweenPolls() override { ++pauses; }
  int WaitForGame() override { return gameExit; }
  void Progress(int percent, const char* text) override { progress.push_back({percent, text ? text : "-"}); }
  void HideWindow() override { hiddenAfterPolls = polls; }
  void ShowError(const std::string& message) override { errors.push_back(message); }
};

}  // namespace kv::launcher::test
