#include "match/Replay.h"

#include "core/Log.h"
#include "match/Engine.h"

namespace kv {

int replaycursor = 0;
int slowmotion = 0;
int replaysaved = 0;

std::shared_ptr<TReplay> LoadReplayFile(const String& filename) {
  WriteLog(u"LoadReplayFile: no replay reader yet: " + filename);
  return nullptr;
}

void SetUpReplay(const std::shared_ptr<TReplay>& replay, void (*back)()) {
  TEngine::SetUpReplay(replay, back);
}

void ClearReplayFrames() {}

// Stand-ins until the instant replay lands: no frames are recorded, so there is nothing to
// show; a replay that starts ends at once through the match's own end.
int TEngine::StartReplay() {
  WriteLog("StartReplay: nothing recorded");
  if (enginemode == kModeReplay || matchfixture == nullptr) return EndMatch();
  return 0;
}

int TEngine::CheckReplayInput() { return 0; }
int TEngine::UpdateReplay() { return 0; }
int TEngine::RenderReplay(float f) { return Render(f); }

int TEngine::RecordReplayFrame(int frame) {
  (void)frame;
  return 0;
}

int TEngine::CreateReplayFrames(const TReplay& replay) {
  (void)replay;
  return 0;
}

}  // namespace kv
