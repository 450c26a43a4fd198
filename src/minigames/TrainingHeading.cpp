// The heading drills. The user calls for high balls crossed to him from his touchline's side: at
// most levels he must head a number of goals from outside a distance line (against a goalkeeper
// from level 6); at levels 3, 5, 7 and 9 he must head the ball through every cyan gate in the
// top half, in any order.
#include <algorithm>

#include "career/Profile.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Trig.h"
#include "match/Pitch.h"
#include "minigames/Training.h"
#include "minigames/TrainingProps.h"
#include "ui/Locale.h"
#include "ui/Options.h"

namespace kv {

namespace {

float YtP(float yards) { return TPitch::YardsToPixels(yards); }

struct THeadingLevel {
  int kind, seconds, line, goals, opponents, gates;
  float length;  // of a gate, yards
};
constexpr THeadingLevel kHeadingLevels[10] = {
    {kDrillHeading, 60, 6, 1, 0, 0, 0},          {kDrillHeading, 50, 12, 1, 0, 0, 0},
    {kDrillHeadingAdvanced, 60, 0, 0, 0, 2, 6.5f}, {kDrillHeading, 40, 18, 3, 0, 0, 0},
    {kDrillHeadingAdvanced, 50, 0, 0, 0, 3, 6.0f}, {kDrillHeading, 50, 6, 1, 1, 0, 0},
    {kDrillHeadingAdvanced, 40, 0, 0, 0, 4, 5.5f}, {kDrillHeading, 40, 6, 3, 1, 0, 0},
    {kDrillHeadingAdvanced, 30, 0, 0, 0, 5, 5.0f}, {kDrillHeading, 30, 10, 3, 1, 0, 0}};

}  // namespace

void TTraining::SetUpTraining_Heading() {
  WriteLog("SetUpTraining_Heading");
  TTrainingState& s = run.state;
  s.level = DrillLevel(kDrillHeading, currentprofile->heading);
  const THeadingLevel& l = kHeadingLevels[std::min(s.level, 10) - 1];
  const bool gates = l.kind == kDrillHeadingAdvanced;
  SetTexts("Heading Training", gates ? "CTRAINING_HEADING3" : "CTRAINING_HEADING2", 10);
  run.startx = 0;
  s.balls = -1;
  s.timeleft = l.seconds;
  s.linedistance = l.line;
  s.opponents = l.opponents;
  if (gates) {
    run.trainingtype = kDrillHeadingAdvanced;
    s.gatecount = l.gates;
  } else {
    s.goalsneeded = l.goals;
  }
  // Five yards outside the line, or five from the goal line for the gates.
  run.starty = int(float(-pitchglobals.goalline) + YtP(float(s.linedistance + 5)));
  if (!gates && s.level >= 2) {
    // At level 1 the six yards count all the same; the line is only not drawn.
    const int yl = -int(float(pitchglobals.goalline) - YtP(float(s.linedistance)));
    TTrainingLine::Create(pitchglobals.sideline, yl, -pitchglobals.sideline, yl, u"FF0000");
  }
  for (int k = 1; k <= s.gatecount && gates; ++k) {
    const int ax = int(YtP(float(RandomInt(-25, 25))));
    const int ay = int(YtP(float(RandomInt(-45, -20))));
    const double b = RandomInt(1, 180) + 180;
    const int bx = int(float(ax) + float(CosDeg(b)) * YtP(l.length));
    const int by = int(float(ay) + float(SinDeg(b)) * YtP(l.length));
    TCone::Create(ax, ay, 1);
    TCone::Create(bx, by, 1);
    // Cyan lines are all live at once and split only by a headed ball.
    TTrainingLine::Create(ax, ay, bx, by, u"00FFFF");
  }
  if (s.level == 1 && currentprofile->contractwage == 0) {
    FillTrialLabels(GetLocalisedText(options.j_Scheme == 1 ? "CMESSAGE_TRIALHEADINGADVANCED"
                                                   : "CMESSAGE_TRIALHEADINGSIMPLE"),
                    0, u"");
  }
}

void TTraining::UpdateHeading1() {
  if (run.state.goalsneeded == 0) return Success();
}

void TTraining::UpdateHeading2() {
  bool live = false;
  for (const TrainingObjectPtr& p : TTraining::run.props) {
    // A cone the ball knocks over does not matter here: it is shown standing.
    if (dynamic_cast<TCone*>(p.get()) && !p->alive) p->frame = 1;
    if (dynamic_cast<TTrainingLine*>(p.get()) && p->alive) live = true;
  }
  if (!live) return Success();
}

}  // namespace kv
