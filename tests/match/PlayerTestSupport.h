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
#include "match/DrawOb.h"
#include "match/DrawTarget.h"
#include "match/Engine.h"
#include "match/Kit.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "ui/Options.h"
#include "world/KitStrings.h"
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
    saveddifficulty = kv::options.difficulty;
    kv::options.difficulty = 2;
    kv::frameclock.currenttime = 0;
    kv::SeedRandom(1234);
  }
  void TearDown() override {
    kv::CloseLog();
    kv::TPlayer::ClearAll();
    kv::TEngine::Reset();
    kv::TProfile::ResetCurrent();
    kv::options.difficulty = saveddifficulty;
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
    (side == 1 ? kv::matchglobals.matchhometeam : kv::matchglobals.matchawayteam) = t;
  }
}

// A restart of `state` for `team` with a fresh ball on (x, y) and the side's takers chosen.
inline kv::TBall& Restart(int state, const std::shared_ptr<kv::TTeam>& team, int x, int y) {
  kv::matchglobals.matchstate = kv::TMatchStateKind(state);
  kv::balllist.active = kv::TBall::CreateBall(x, y, 0);
  kv::balllist.active->SetUpSetPieceBall(x, y, team->id);
  kv::balllist.active->teaminpossession = team->id;
  team->GetSetPieceTakers(state, *kv::balllist.active);
  return *kv::balllist.active;
}

// A kit from its style and colours on one of our sprite sheets.
inline std::shared_ptr<kv::TKit> MakeKit(const char* style, const char* s1, const char* s2,
                                         const char* shorts, const char* socks,
                                         const char* sheet) {
  kv::TKitStrings ks;
  ks.style = kv::FromUtf8(style);
  ks.shirt1 = kv::FromUtf8(s1), ks.shirt2 = kv::FromUtf8(s2);
  ks.shorts = kv::FromUtf8(shorts), ks.socks = kv::FromUtf8(socks);
  return kv::TKit::CreateKit(ks, kv::FromUtf8(sheet));
}

// A w x h window with the software renderer under the draw list, the game's media folder and
// the footballers' markers loaded. Use as ASSERT_NO_FATAL_FAILURE(...); CloseScreen undoes it.
inline void OpenPlayerScreen(int w, int h) {
  kv::datapath = kv::FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
  ASSERT_TRUE(kv::OpenWindow(kv::S("Kickvale 5"), w, h, false));
  ASSERT_TRUE(kv::OpenRenderer(kv::GetSDLWindow(), false));
  kv::ResetDrawState();
  kv::InstallGraphicsDrawTarget();
  kv::TPlayer::LoadMedia();  // the markers, now that the game's media folder is known
}

// A key going down or up through the game's real input path.
inline void Key(kv::TInputEvent::Kind kind, int code) {
  kv::TInputEvent e;
  e.kind = kind;
  e.code = code;
  kv::ApplyInputEvent(e);
}

inline void CloseScreen() {
  kv::TDrawOb::ClearAll();
  kv::TDrawOb::SetDrawTarget(nullptr);
  kv::CloseRenderer();
  kv::CloseWindow();
  kv::TKit::Reset();
}

// Two painted sides as the match's teams: the user's "Reds" (id 21, stripes, the career player
// in slot 4) and the computer's "Blues" (id 22, hoops).
inline void MakePaintedSides() {
  const char* sheet = "EngineMedia/Match/Player/Player.png";
  const char* keepersheet = "EngineMedia/Match/Player/Keeper.png";
  kv::matchglobals.matchhometeam = kv::TTeam::CreateTeamSimple(
      {.id = 21, .name = u"Reds", .tla = u"RED", .rating = 60, .controller = 1,
       .kit = MakeKit("STRIPES", "D01010", "FFFFFF", "000000", "D01010", sheet),
       .keeperkit = MakeKit("", "20B040", "101010", "101010", "20B040", keepersheet),
       .tacticid = 1, .tamsenslot = 4});
  kv::matchglobals.matchawayteam = kv::TTeam::CreateTeamSimple(
      {.id = 22, .name = u"Blues", .tla = u"BLU", .rating = 60,
       .kit = MakeKit("HOOPS", "1030C0", "F0D020", "FFFFFF", "1030C0", sheet),
       .keeperkit = MakeKit("", "F08000", "101010", "101010", "F08000", keepersheet),
       .tacticid = 4, .paintpart = 2});
}

// Each player as the match queues him: his sprite at level 3 and its shadow at level 2.
inline void QueueSquad(const std::shared_ptr<kv::TTeam>& t) {
  for (const kv::TPlayer::Ptr& p : t->squad) {
    const int frame = p->GetAnimFrame(1);
    kv::TDrawOb::AddDrawOb({.img = p->imgPlayer, .x = p->x, .y = p->y, .frame = frame, .level = 3, .alph = 1,
        .col = u"FFFFFF", .sclx = kv::playertunables.spritescale, .scly = kv::playertunables.spritescale, .blend = 3});
    kv::TDrawOb::AddDrawOb({.img = p->imgPlayer, .x = p->x + 1, .y = p->y - 2, .frame = frame, .level = 2,
        .alph = 0.35f, .rot = 20, .col = u"000000", .sclx = kv::playertunables.spritescale, .scly = kv::playertunables.spritescale * 0.8f,
        .blend = 3});
  }
}

// Both sides' destinations for this step, and every player standing on his own (as a restart's
// reset puts the computer's players). The keepers stand on their goal line until the
// goalkeeping's own positioning places them.
inline void PlaceBothSides() {
  kv::matchglobals.matchhometeam->UpdatePlayerDestinations();
  kv::matchglobals.matchawayteam->UpdatePlayerDestinations();
  for (const std::shared_ptr<kv::TTeam>& t : {kv::matchglobals.matchhometeam, kv::matchglobals.matchawayteam}) {
    const int d = t->GetShootingDirection();
    for (const kv::TPlayer::Ptr& p : t->squad) {
      if (p->selectionno == 0 && !kv::TPitch::IsOnPitch(int(p->desx), int(p->desy)))
        p->desx = 0, p->desy = float(-d) * (float(kv::pitchglobals.goalline) - kv::TPitch::YardsToPixels(2));
      p->x = p->oldx = p->desx;
      p->y = p->oldy = p->desy;
    }
  }
}

}  // namespace kvtest
