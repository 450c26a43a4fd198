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

String TReplay::CreateReplay(const std::shared_ptr<TTeam>& home,
                             const std::shared_ptr<TTeam>& away, int score1, int score2,
                             int pitchtype, int mowtype, int doingweather, int weathertype,
                             int level) {
  (void)home, (void)away, (void)score1, (void)score2, (void)pitchtype, (void)mowtype;
  (void)doingweather, (void)weathertype, (void)level;
  WriteLog("CreateReplay: no replay writer yet");
  return u"";
}

}  // namespace kv
