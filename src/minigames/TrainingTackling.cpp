// The tackling drills. At levels 1, 2, 3 and the odd ones from 5 tackling cones stand on a
// widening spiral in front of the user, who must knock every one over with sliding tackles; at
// the even levels from 4 he stands in the middle of a ring of computer players passing the ball
// round him and must touch it.
#include <algorithm>

#include "career/Profile.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Trig.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "minigames/Training.h"
#include "minigames/TrainingProps.h"
#include "ui/Locale.h"

namespace kv {

namespace {

float YtP(float yards) { return TPitch::YardsToPixels(yards); }

struct TTacklingLevel {
  int seconds;
  int cones;      // the cones drill
  int opponents;  // the ring: the computer side's slots 1 .. opponents - 1
};
constexpr TTacklingLevel kTacklingLevels[20] = {
    {60, 1, 0},  {50, 2, 0},  {40, 3, 0},  {60, 0, 4},  {30, 4, 0},  {60, 0, 4},  {28, 5, 0},
    {60, 0, 5},  {26, 6, 0},  {55, 0, 6},  {24, 7, 0},  {50, 0, 7},  {22, 8, 0},  {45, 0, 8},
    {20, 9, 0},  {40, 0, 9},  {18, 10, 0}, {35, 0, 10}, {16, 12, 0}, {30, 0, 11}};

}  // namespace

void TTraining::SetUpTraining_Tackling() {
  WriteLog("SetUpTraining_Tackling");
  TTrainingState& s = run.state;
  s.level = DrillLevel(kDrillTackling, currentprofile->tackling);
  const TTacklingLevel& l = kTacklingLevels[std::min(s.level, 20) - 1];
  const bool cones = l.cones > 0;
  SetTexts("Tackling Training", cones ? "CTRAINING_TACKLING2" : "CTRAINING_TACKLING1", 20);
  s.timeleft = l.seconds;
  if (cones) {
    run.trainingtype = kDrillTacklingAdvanced;
    s.gatecount = l.cones;
    // A widening spiral from 11.5 yards out, in the upper half round the centre spot.
    for (int i = 1; i <= s.gatecount; ++i) {
      const double a = RandomInt(190, 360);
      const float r = YtP(10 + 1.5f * float(i));
      TCone::Create(int(float(CosDeg(a)) * r), int(float(SinDeg(a)) * r), 2);
    }
  } else {
    s.opponents = l.opponents;
    s.balls = 1;
  }
  run.startx = 0;
  run.starty = 0;
  if (s.level == 1 && currentprofile->contractwage == 0)
    FillTrialLabels(GetLocalisedText("CMESSAGE_TRIALTACKLING"), 0, u"");
}

void TTraining::UpdateTackling1() {
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  if (!TBall::GetActiveBall() && matchglobals.matchawayteam) {
    // A new ball at the first outfield player of the ring.
    for (const TPlayer::Ptr& p : matchglobals.matchawayteam->squad)
      if (p->selectionno > 0) {
        TBall::CreateBall(int(p->x), int(p->y), 0);
        break;
      }
  }
  const TBall* b = TBall::GetActiveBall().get();
  if (b && me && (b->controlledby == me || b->lasttouchedby == me)) return Success();
}

void TTraining::UpdateTackling2() {
  for (const TrainingObjectPtr& p : TTraining::run.props)
    if (dynamic_cast<TCone*>(p.get()) && p->alive) return;
  Success();
}

}  // namespace kv
