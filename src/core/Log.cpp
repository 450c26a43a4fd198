#include "core/Log.h"

#include <cstdio>

#include "core/Files.h"

namespace kv {

namespace {
StreamPtr g_log;
}

bool OpenLog(const String& path) {
  g_log = OpenFile(path, FileMode::Write);
  return g_log != nullptr;
}

std::shared_ptr<TMemoryStream> OpenMemoryLog() {
  auto m = std::make_shared<TMemoryStream>();
  g_log = m;
  return m;
}

void CloseLog() {
  if (g_log) g_log->Close();
  g_log.reset();
}

bool LogIsOpen() { return g_log != nullptr; }

void WriteLog(StringView text) {
  if (!g_log) return;
  // UTF-8, so that a euro sign or an accented name reads as written; each line reaches the file
  // at once, so a program that is killed keeps its last lines.
  g_log->WriteLineUtf8(text);
  g_log->Flush();
  std::string b = ToUtf8(text);
  b.push_back('\n');
  std::fwrite(b.data(), 1, b.size(), stdout);
  std::fflush(stdout);
}

}  // namespace kv
