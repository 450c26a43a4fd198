// Shared set-up of the footballer and side tests: our Engine.ini, the footballers' shared
// tables, empty match globals, a fresh career profile and a captured log.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "MatchTestSupport.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Random.h"
#include "match/Engine.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "shell/Neighbours.h"
#include "shell/Options.h"
#include "world/Team.h"

namespace kvtest {

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log = kv::OpenMemoryLog();
    UseEngineIni();
    kv::TPitch::SetUpGeometry();
    kv::TPlayer::SetUp();
    kv::TEngine::ResetMatchGlobals();
    kv::currentprofile = std::make_shared<kv::TProfile>();
    saveddifficulty = kv::difficulty;
    kv::difficulty = 2;
    kv::currenttime = 0;
    kv::SeedRandom(1234);
  }
  void TearDown() override {
    kv::CloseLog();
    kv::TPlayer::ClearAll();
    kv::TPlayer::Reset();
    kv::TEngine::ResetMatchGlobals();
    kv::currentprofile.reset();
    kv::difficulty = saveddifficulty;
    kv::ResetTeams();
    kv::TPitch::Reset();
    kv::ResetPaths();
  }
  std::string Log() const { return std::string(log->Data().begin(), log->Data().end()); }
  bool Logged(const std::string& line) const {
    return Log().find(line + "\r\n") != std::string::npos;
  }

  std::shared_ptr<kv::TMemoryStream> log;
  int saveddifficulty = 0;
};

}  // namespace kvtest
