// Set pieces of a side: who takes them, where the wall stands and the targets of its corners.
#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "core/Trig.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/MatchMode.h"
#include "match/MatchSetup.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "ui/Options.h"
#include "world/Team.h"

namespace kv {

namespace {

// The club strength the career player's set-piece skills are measured against; without a club
// no skill is enough.
bool SkillBeatsClub(int skill) {
  return MatchUser().hasclub && skill > MatchUser().clubstrength;
}

}  // namespace

void TTeam::ResetCornerFormation() {
  cornerformation.Clear();
  const int count = RandomInt(4, 5);
  for (int i = 0; i < count; ++i) {
    const float vx = TPitch::YardsToPixels(float(RandomInt(-12, 12)));
    const float vy = (float(pitchglobals.goalline) - TPitch::YardsToPixels(float(RandomInt(8, 18)))) *
                     float(GetShootingDirection());
    cornerformation.AddLast(std::make_shared<TMyVector>(TMyVector::Create(vx, vy)));
  }
}

void TTeam::GetWallLocation(int kind, float bx, float by, float& outx, float& outy) const {
  static constexpr float kOffset[6] = {0, -10, 10, -5, 5, 0};
  const int d = GetShootingDirection();
  float a = float(ATan2Deg(by + float(pitchglobals.goalline * d), bx));
  if (kind >= 1 && kind <= 5) a += kOffset[kind];
  const float len = TPitch::YardsToPixels(10.2f);
  outx = bx - len * float(CosDeg(a));
  outy = by - len * float(SinDeg(a));
}

namespace {

// The eligible outfield player with the smallest value (smaller is better); the first wins
// ties. The career player competes only when allowed.
template <class Allowed>
TPlayer::Ptr BestTaker(const TTeam& team, float TPlayer::*skill, Allowed careerallowed) {
  TPlayer::Ptr pick;
  float bestvalue = 100;
  for (const TPlayer::Ptr& p : team.squad) {
    if (p->selectionno < 1 || p->selectionno > 10) continue;
    if (p->matchstats && p->matchstats->reds > 0) continue;
    if (p->tamsen && !careerallowed()) continue;
    if ((*p).*skill < bestvalue) {
      bestvalue = (*p).*skill;
      pick = p;
    }
  }
  return pick;
}

// What the choice of a restart's men shares: the side, the ball, its career player and the spot.
struct Takers {
  TTeam& team;
  TBall& ball;
  TPlayer::Ptr career;
  bool careereligible;
  int d;
  float sx, sy;

  TPlayer::Ptr Nearest(const TPlayer::Ptr& exclude) const {
    return team.GetPlayerNearestToXY(sx, sy, 0, exclude, 0);
  }
};

// Free kicks and corners: the nearest man, or the side's specialist, or the career player when
// the user asked for them (request -1 never, 0 sometimes, 1 always).
void PickSpecialist(const Takers& t, float TPlayer::*skill, int request, int careerskill) {
  TBall& ball = t.ball;
  if (GetDistance(t.sx, t.sy, 0, float(pitchglobals.goalline * t.d)) > 45 || RandomInt(1, 2) == 1) {
    ball.setpiecetaker = t.Nearest(nullptr);
    return;
  }
  ball.setpiecetaker = BestTaker(t.team, skill, [&] {
    if (request == 1) return true;
    if (request == 0) return RandomInt(1, 2) != 1;
    return false;
  });
  if (!t.careereligible || ball.setpiecetaker == t.career) return;
  if (request == 1) {
    if (RandomInt(1, 4) == 1 || MatchUser().captain || SkillBeatsClub(careerskill))
      ball.setpiecetaker = t.career;
  } else if (request == 0) {
    if (RandomInt(1, 5) == 1) ball.setpiecetaker = t.career;
  }
}

// The kick-off: the first two eligible men of the squad in kick-off order.
void PickKickOffPair(TTeam& team, TBall& ball) {
  playerglobals.playersortmode = 9;
  team.squad.Sort(false);
  for (const TPlayer::Ptr& p : team.squad) {
    if (!TTeam::Eligible(*p)) continue;
    if (!ball.setpiecetaker) {
      ball.setpiecetaker = p;
    } else {
      ball.setpiecebuddy = p;
      break;
    }
  }
}

// The shoot-out: the k-th kicker, counting round the squad again; a squad without a kicker
// ends it.
void PickShootOutKicker(TTeam& team, TBall& ball) {
  playerglobals.playersortmode = 9;
  team.squad.Sort(false);
  const bool home = matchglobals.matchhometeam && matchglobals.matchhometeam->id == team.id;
  int k = matchglobals.shootoutkicks / 2 - (home ? 0 : 1);
  if (k < 0) k = 0;  // the away side's first kick before the count has moved on
  int count = 0;
  bool any = false;
  for (;;) {
    for (const TPlayer::Ptr& p : team.squad) {
      if (p->selectionno < 1 || p->selectionno > 10) continue;
      if (p->matchstats && p->matchstats->reds > 0) continue;
      any = true;
      if (count++ == k) {
        ball.setpiecetaker = p;
        return;
      }
    }
    if (!any) return;
  }
}

}  // namespace

int TTeam::GetSetPieceTakers(int kind, TBall& ball) {
  WriteLog("GetSetPieceTakers");
  // A restart never keeps the previous restart's men.
  ball.setpiecetaker.reset();
  ball.setpiecebuddy.reset();

  TPlayer::Ptr career;
  for (const TPlayer::Ptr& p : squad)
    if (p->tamsen) {
      career = p;
      break;
    }
  if (ActiveMode() && tamsenselno >= 0) {
    ball.setpiecetaker = career;
    return 0;
  }

  const Takers t{.team = *this,
                 .ball = ball,
                 .career = career,
                 .careereligible = career && Eligible(*career),
                 .d = GetShootingDirection(),
                 .sx = float(ball.setpiecex),
                 .sy = float(ball.setpiecey)};

  switch (kind) {
    case kStateCentre: PickKickOffPair(*this, ball); break;
    case kStateThrowIn:
      ball.setpiecetaker = t.Nearest(nullptr);
      ball.setpiecebuddy = t.Nearest(ball.setpiecetaker);
      break;
    case kStateFreeKick:
      if (TPitch::InsidePenaltyBox(FloatToInt(t.sx), FloatToInt(t.sy), -t.d)) {
        ball.setpiecetaker = GetPlayerBySelectionNo(0);
        break;
      }
      PickSpecialist(t, &TPlayer::shooting, options.requestfreekicks, MatchUser().freekicks);
      if (matchglobals.matchminute % 2 == 1) ball.setpiecebuddy = t.Nearest(ball.setpiecetaker);
      break;
    case kStateCorner:
      PickSpecialist(t, &TPlayer::passing, options.requestcorners, MatchUser().corners);
      if (matchglobals.matchminute % 4 == 1) ball.setpiecebuddy = t.Nearest(ball.setpiecetaker);
      break;
    case kStateGoalKick: ball.setpiecetaker = GetPlayerBySelectionNo(0); break;
    case kStatePenalty:
      ball.setpiecetaker = BestTaker(*this, &TPlayer::shooting, [] { return true; });
      if (t.careereligible && ball.setpiecetaker != career && MatchUser().hasclub &&
          MatchUser().clubstrength < MatchUser().penalties)
        ball.setpiecetaker = career;
      break;
    case kStateShootOut: PickShootOutKicker(*this, ball); break;
    default: break;
  }
  return 0;
}

}  // namespace kv
