// Set pieces of a side: who takes them, where the wall stands and the targets of its corners.
#include "career/Profile.h"
#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "core/Trig.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "minigames/Training.h"
#include "ui/Options.h"
#include "world/Team.h"

namespace kv {

namespace {

// The club strength the career player's set-piece skills are measured against; without a club
// no skill is enough.
bool SkillBeatsClub(int skill) {
  return currentprofile->myclub && skill > currentprofile->myclub->strength;
}

}  // namespace

int TTeam::ResetCornerFormation() {
  cornerformation.Clear();
  const int count = RandomInt(4, 5);
  for (int i = 0; i < count; ++i) {
    const float vx = TPitch::YardsToPixels(float(RandomInt(-12, 12)));
    const float vy = (float(goalline) - TPitch::YardsToPixels(float(RandomInt(8, 18)))) *
                     float(GetShootingDirection());
    cornerformation.AddLast(std::make_shared<TMyVector>(TMyVector::Create(vx, vy)));
  }
  return 0;
}

int TTeam::GetWallLocation(int kind, float bx, float by, float& outx, float& outy) const {
  static constexpr float kOffset[6] = {0, -10, 10, -5, 5, 0};
  const int d = GetShootingDirection();
  float a = float(ATan2Deg(by + float(goalline * d), bx));
  if (kind >= 1 && kind <= 5) a += kOffset[kind];
  const float len = TPitch::YardsToPixels(10.2f);
  outx = bx - len * float(CosDeg(a));
  outy = by - len * float(SinDeg(a));
  return 0;
}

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
  if (TTraining::trainingtype > 0 && tamsenselno >= 0) {
    ball.setpiecetaker = career;
    return 0;
  }

  const int d = GetShootingDirection();
  const float sx = ball.setpiecex, sy = ball.setpiecey;
  auto nearest = [&](const TPlayer::Ptr& exclude) {
    return GetPlayerNearestToXY(sx, sy, 0, exclude, 0);
  };
  // The eligible outfield player with the smallest value (smaller is better); the first wins
  // ties. The career player competes only when allowed.
  auto best = [&](float TPlayer::*skill, auto careerallowed) {
    TPlayer::Ptr pick;
    float bestvalue = 100;
    for (const TPlayer::Ptr& p : squad) {
      if (p->selectionno < 1 || p->selectionno > 10) continue;
      if (p->matchstats && p->matchstats->reds > 0) continue;
      if (p->tamsen && !careerallowed()) continue;
      if ((*p).*skill < bestvalue) {
        bestvalue = (*p).*skill;
        pick = p;
      }
    }
    return pick;
  };
  const bool careereligible = career && Eligible(*career);

  // Free kicks and corners: the nearest man, or the side's specialist, or the career player
  // when the user asked for them (request -1 never, 0 sometimes, 1 always).
  auto specialist = [&](float TPlayer::*skill, int request, int careerskill) {
    if (GetDistance(sx, sy, 0, float(goalline * d)) > 45 || RandomInt(1, 2) == 1) {
      ball.setpiecetaker = nearest(nullptr);
      return;
    }
    ball.setpiecetaker = best(skill, [&] {
      if (request == 1) return true;
      if (request == 0) return RandomInt(1, 2) != 1;
      return false;
    });
    if (!careereligible || ball.setpiecetaker == career) return;
    if (request == 1) {
      if (RandomInt(1, 4) == 1 || currentprofile->captain ||
          SkillBeatsClub(careerskill))
        ball.setpiecetaker = career;
    } else if (request == 0) {
      if (RandomInt(1, 5) == 1) ball.setpiecetaker = career;
    }
  };

  switch (kind) {
    case kStateCentre: {
      playersortmode = 9;
      squad.Sort(false);
      for (const TPlayer::Ptr& p : squad) {
        if (!Eligible(*p)) continue;
        if (!ball.setpiecetaker) {
          ball.setpiecetaker = p;
        } else {
          ball.setpiecebuddy = p;
          break;
        }
      }
      break;
    }
    case kStateThrowIn:
      ball.setpiecetaker = nearest(nullptr);
      ball.setpiecebuddy = nearest(ball.setpiecetaker);
      break;
    case kStateFreeKick:
      if (TPitch::InsidePenaltyBox(FloatToInt(sx), FloatToInt(sy), -d)) {
        ball.setpiecetaker = GetPlayerBySelectionNo(0);
        break;
      }
      specialist(&TPlayer::shooting, requestfreekicks,
                 currentprofile->freekicks);
      if (matchminute % 2 == 1) ball.setpiecebuddy = nearest(ball.setpiecetaker);
      break;
    case kStateCorner:
      specialist(&TPlayer::passing, requestcorners, currentprofile->corners);
      if (matchminute % 4 == 1) ball.setpiecebuddy = nearest(ball.setpiecetaker);
      break;
    case kStateGoalKick:
      ball.setpiecetaker = GetPlayerBySelectionNo(0);
      break;
    case kStatePenalty:
      ball.setpiecetaker = best(&TPlayer::shooting, [] { return true; });
      if (careereligible && ball.setpiecetaker != career &&
          currentprofile->myclub && currentprofile->myclub->strength < currentprofile->penalties)
        ball.setpiecetaker = career;
      break;
    case kStateShootOut: {
      playersortmode = 9;
      squad.Sort(false);
      const bool home = matchhometeam && matchhometeam->id == id;
      int k = shootoutkicks / 2 - (home ? 0 : 1);
      if (k < 0) k = 0;  // the away side's first kick before the count has moved on
      // The k-th kicker, counting round the squad again; a squad without a kicker ends it.
      int count = 0;
      bool any = false;
      for (;;) {
        for (const TPlayer::Ptr& p : squad) {
          if (p->selectionno < 1 || p->selectionno > 10) continue;
          if (p->matchstats && p->matchstats->reds > 0) continue;
          any = true;
          if (count++ == k) {
            ball.setpiecetaker = p;
            return 0;
          }
        }
        if (!any) return 0;
      }
    }
    default:
      break;
  }
  return 0;
}

}  // namespace kv
