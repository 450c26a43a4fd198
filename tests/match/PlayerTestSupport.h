// Shared set-up of the footballer and side tests: our Engine.ini, the footballers' shared
// tables, empty match globals, a fresh career profile and a captured log.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "MatchTestSupport.h"
#include "career/Profile.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Random.h"
#include "match/Engine.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "match/player/Player.h"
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
    kv::TProfile::ResetCurrent();
    saveddifficulty = kv::difficulty;
    kv::difficulty = 2;
    kv::currenttime = 0;
    kv::SeedRandom(1234);
  }
  void TearDown() override {
    kv::CloseLog();
    kv::TPlayer::ClearAll();
    kv::TEngine::Reset();
    kv::TProfile::ResetCurrent();
    kv::difficulty = saveddifficulty;
    kv::ResetTeams();
    kv::ResetPaths();
  }
  std::string Log() const { return std::string(log->Data().begin(), log->Data().end()); }
  bool Logged(const std::string& line) const {
    return Log().find(line + "\r\n") != std::string::npos;
  }

  std::shared_ptr<kv::TMemoryStream> log;
  int saveddifficulty = 0;
};

// Two sides of `slots` footballers as the match's home (id 10) and away (id 20) teams; the
// career player is home slot `careerslot` (-1: none).
inline void MakeTwoSides(int slots, int careerslot) {
  for (int side = 1; side <= 2; ++side) {
    std::shared_ptr<kv::TTeam> t = kv::TTeam::New();
    t->id = side * 10;
    for (int slot = 0; slot < slots; ++slot)
      t->squad.AddLast(kv::TPlayer::CreatePlayerSimple(
          slot, t->id, 50, side == 1 && slot == careerslot ? 1 : 0, 1, 2));
    (side == 1 ? kv::matchhometeam : kv::matchawayteam) = t;
  }
}

// Both sides' destinations for this step, and every player standing on his own (as a restart's
// reset puts the computer's players). The keepers stand on their goal line until the
// goalkeeping's own positioning places them.
inline void PlaceBothSides() {
  kv::matchhometeam->UpdatePlayerDestinations();
  kv::matchawayteam->UpdatePlayerDestinations();
  for (const std::shared_ptr<kv::TTeam>& t : {kv::matchhometeam, kv::matchawayteam}) {
    const int d = t->GetShootingDirection();
    for (const kv::TPlayer::Ptr& p : t->squad) {
      if (p->selectionno == 0 && !kv::TPitch::IsOnPitch(int(p->desx), int(p->desy)))
        p->desx = 0, p->desy = float(-d) * (float(kv::goalline) - kv::TPitch::YardsToPixels(2));
      p->x = p->oldx = p->desx;
      p->y = p->oldy = p->desy;
    }
  }
}

}  // namespace kvtest
