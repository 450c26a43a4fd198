// The shooting drills. At odd levels the user calls for balls played to him and must score a
// number of goals with his feet from outside a red line before the clock runs out, against a
// goalkeeper from level 3 and two defenders as well from level 9. At even levels he takes free
// kicks over a wall of dummies from spots drawn at random round the top goal, against a
// goalkeeper from level 8.
#include <algorithm>

#include "career/Profile.h"
#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Trig.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/Pitch.h"
#include "match/player/Player.h"
#include "minigames/Training.h"
#include "minigames/TrainingProps.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Options.h"

namespace kv {

namespace {

float YtP(float yards) { return TPitch::YardsToPixels(yards); }

struct TShootingLevel {
  int seconds, line, goals, opponents;  // opponents 3: the keeper and slots 2 and 3
};
// Odd levels 1, 3 ... 19.
constexpr TShootingLevel kShootingLevels[10] = {{60, 6, 1, 0},  {55, 8, 1, 1},  {50, 10, 2, 1},
                                                {45, 12, 2, 1}, {50, 14, 2, 3}, {60, 16, 3, 3},
                                                {55, 18, 3, 3}, {50, 20, 3, 3}, {45, 22, 3, 3},
                                                {40, 24, 3, 3}};

struct TFreeKickLevel {
  int goals, wall, angle, distance, opponents;  // angle in degrees off straight, distance yards
};
// Even levels 2, 4 ... 20, sixty seconds each.
constexpr TFreeKickLevel kFreeKickLevels[10] = {{1, 1, 10, 20, 0}, {1, 2, 15, 22, 0},
                                                {1, 3, 20, 24, 0}, {2, 3, 25, 26, 1},
                                                {2, 4, 30, 28, 1}, {3, 4, 35, 30, 1},
                                                {3, 4, 40, 32, 1}, {3, 5, 45, 34, 1},
                                                {3, 5, 50, 36, 1}, {3, 5, 50, 38, 1}};

}  // namespace

void TTraining::SetUpTraining_Shooting() {
  WriteLog("SetUpTraining_Shooting");
  TTrainingState& s = run.state;
  s.level = DrillLevel(kDrillShooting, currentprofile->shooting);
  const int level = std::min(s.level, 20);
  const bool freekicks = level % 2 == 0;
  SetTexts("Shooting Training", freekicks ? "CTRAINING_SHOOTING2" : "CTRAINING_SHOOTING1", 20);
  s.timeleft = 60;
  run.startx = 0;
  s.balls = -1;
  s.linedistance = 0;
  if (freekicks) {
    const TFreeKickLevel& l = kFreeKickLevels[level / 2 - 1];
    s.goalsneeded = l.goals;
    s.wallsize = l.wall;
    s.fkangle = l.angle;
    s.fkdistance = l.distance;
    s.opponents = l.opponents;
    run.trainingtype = kDrillShootingAdvanced;
  } else {
    const TShootingLevel& l = kShootingLevels[level / 2];
    s.timeleft = l.seconds;
    s.linedistance = l.line;
    s.goalsneeded = l.goals;
    s.opponents = l.opponents;
  }
  // Five yards outside the line, or five from the goal line for the free kicks.
  run.starty = int(float(-pitchglobals.goalline) + YtP(float(s.linedistance + 5)));
  if (!freekicks) {
    // Red lines only mark where a shot stops counting.
    const int yl = -int(float(pitchglobals.goalline) - YtP(float(s.linedistance)));
    TTrainingLine::Create(pitchglobals.sideline, yl, -pitchglobals.sideline, yl, u"FF0000");
  } else {
    for (int i = 0; i < s.wallsize; ++i) TDummy::Create(0, 0);
    ResetFreeKickSpot();
  }
  if (s.level == 1 && currentprofile->contractwage == 0) {
    FillTrialLabels(GetLocalisedText(options.j_Scheme == 1 ? "CMESSAGE_TRIALSHOOTINGADVANCED"
                                                   : "CMESSAGE_TRIALSHOOTINGSIMPLE"),
                    4, GetLocalisedText("CMESSAGE_TRIALGOALS"));
  }
}

void TTraining::ResetFreeKickSpot() {
  // A spot r from the centre of the top goal, within the level's angle of straight in front.
  TTrainingState& s = run.state;
  const double a = RandomInt(-s.fkangle, s.fkangle) + 90;
  const float r = float(int(YtP(float(s.fkdistance))));
  s.spotx = int(float(CosDeg(a)) * r);
  s.spoty = int(float(-pitchglobals.goalline) + float(SinDeg(a)) * r);
  TDummy::UpdateWallLocations(s.spotx, s.spoty);
  TDummy::ResetDummies();
  run.startx = s.spotx;
  run.starty = s.spoty;
}

void TTraining::UpdateShooting1() {
  if (run.state.goalsneeded == 0) return Success();
}

void TTraining::UpdateShooting2() {
  TTrainingState& s = run.state;
  const TBall* b = TBall::GetActiveBall().get();
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  if (b && me) {
    bool retake = false;
    const int since = frameclock.currenttime - b->kicktime;
    if (b->KeeperHolding()) {
      // A save held: the kick again half a second after the catch.
      retake = frameclock.currenttime - b->controlledby->keepercatchtime > 500;
    } else if (b->lastkickedby && b->lastkickedby->selectionno == 0) {
      retake = since > 350;
    } else if (b->lastkickedby == me && b->kicktime > 0 && since > 1000) {
      bool down = false;
      for (const TrainingObjectPtr& p : TTraining::run.props)
        if (dynamic_cast<TDummy*>(p.get()) && !p->alive) down = true;
      const bool dead = GetDistance(b->x, b->y, 0, float(-pitchglobals.goalline)) > YtP(10) && b->velocity < 2;
      retake = down || b->controlledby == me || since > 3500 || b->y > 0 || dead;
    }
    if (retake) TEngine::SetUpSetPiece(kStateFreeKick, 1, s.spotx, s.spoty);
  }
  if (s.goalsneeded == 0) return Success();
}

}  // namespace kv
