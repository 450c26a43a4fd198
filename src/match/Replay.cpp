#include "match/Replay.h"

#include "core/Log.h"

namespace kv {

int replaycursor = 0;

std::shared_ptr<TReplay> LoadReplayFile(const String& filename) {
  WriteLog(u"LoadReplayFile: no replay reader yet: " + filename);
  return nullptr;
}

void SetUpReplay(const std::shared_ptr<TReplay>&, void (*back)()) {
  if (back) back();
}

}  // namespace kv
