#include "match/Tunables.h"

#include <optional>
#include <vector>

#include "core/Files.h"
#include "core/KeyValue.h"
#include "core/Paths.h"

namespace kv {

String EngineIniPath() { return u"Inc/Engine.ini"; }

namespace {

// Inc/Engine.ini as last read, its lines lower-cased once for the many keys a set-up asks. Each
// read still opens the file and takes its bytes: the lines are read again whenever the path or
// the bytes differ from last time (an override, a changed asset), so every answer and log line
// is the one a fresh scan would give.
const TKeyValueFile& EngineIni() {
  static String lastpath;
  static std::vector<uint8_t> lastbytes;
  static std::optional<TKeyValueFile> file;
  const String p = GamePath(EngineIniPath());
  StreamPtr in = OpenFile(p);
  if (!in) {
    file.reset();
    static std::optional<TKeyValueFile> missing;
    missing.emplace(p, nullptr);
    return *missing;
  }
  std::vector<uint8_t> bytes = in->ReadAll();
  in->Close();
  if (!file || p != lastpath || bytes != lastbytes) {
    TMemoryStream text(bytes);
    file.emplace(p, &text);
    lastpath = p;
    lastbytes = std::move(bytes);
  }
  return *file;
}

}  // namespace

float ReadTunable(const String& key, float min, float max) { return EngineIni().Variable(key, min, max); }

String ReadTunableString(const String& key) { return EngineIni().VariableString(key); }

}  // namespace kv
