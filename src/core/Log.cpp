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

int WriteLog(StringView text) {
  if (!g_log) return 0;
  g_log->WriteLine(text);
  std::string b = ToLatin1(text);
  b.push_back('\n');
  std::fwrite(b.data(), 1, b.size(), stdout);
  std::fflush(stdout);
  return 0;
}

}  // namespace kv
