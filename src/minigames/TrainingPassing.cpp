// The passing and flair drills: free kicks from a spot ten yards into the top half through blue
// gates, with a limited number of balls and no clock. Passing gates are pairs of cones on arcs
// round the spot and stay passed between kicks; flair gates are pairs of poles in rows that bend
// sideways, and all of them must be passed by one curled kick.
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

namespace kv {

namespace {

float YtP(float yards) { return TPitch::YardsToPixels(yards); }

struct TPassingLevel {
  int balls, gates, radius;  // the gate's width is 26 - level degrees
};
constexpr TPassingLevel kPassingLevels[20] = {
    {10, 1, 10}, {10, 2, 10}, {10, 2, 10}, {10, 3, 10}, {10, 3, 10}, {20, 4, 10}, {20, 4, 10},
    {20, 5, 10}, {20, 5, 10}, {20, 6, 10}, {20, 6, 11}, {20, 7, 11}, {19, 7, 11}, {18, 8, 11},
    {17, 8, 11}, {16, 9, 12}, {15, 9, 12}, {14, 10, 12}, {13, 10, 12}, {12, 10, 12}};

struct TFlairLevel {
  int balls, rows;
  float step, halfwidth;  // yards
};
// The step's sign alternates, so the rows bend right at odd levels and left at even ones.
constexpr TFlairLevel kFlairLevels[10] = {
    {20, 4, 0.45f, 1.75f}, {18, 4, -0.45f, 1.7f}, {16, 5, 0.5f, 1.65f}, {14, 5, -0.5f, 1.6f},
    {12, 6, 0.55f, 1.55f}, {10, 6, -0.55f, 1.5f}, {10, 6, 0.6f, 1.5f},  {8, 6, -0.6f, 1.5f},
    {6, 7, 0.75f, 1.5f},   {4, 7, -0.75f, 1.5f}};

template <class T>
bool AnyProp(bool (*test)(const T&)) {
  for (const TrainingObjectPtr& p : TTraining::run.props)
    if (auto* o = dynamic_cast<T*>(p.get()); o && test(*o)) return true;
  return false;
}

bool LiveLine(const TTrainingLine& l) { return l.alive != 0; }

// The restart after the last ball was kicked marks the balls -1: the drill is then lost, with
// none left to show.
bool LastBallGone(TTrainingState& s) {
  if (s.balls != -1) return false;
  s.balls = 0;
  return true;
}

// The kick both drills judge: the ball, the user's player, and how long ago the ball was kicked
// (kicked false before the first kick).
struct TKickLook {
  const TBall* ball;
  TPlayer::Ptr me;
  bool kicked;
  int since;
};

TKickLook LookAtKick() {
  const TBall* b = TBall::GetActiveBall().get();
  return {b, TPlayer::GetHumanPlayer(), b && b->kicktime > 0, b ? frameclock.currenttime - b->kicktime : 0};
}

// The farthest of a kind of prop from the user's player (0 with none).
template <class T>
float Farthest(const TPlayer& me) {
  float far = 0;
  for (const TrainingObjectPtr& p : TTraining::run.props)
    if (dynamic_cast<T*>(p.get())) far = std::max(far, GetDistance(me.x, me.y, p->x, p->y));
  return far;
}

void Retake() {
  TEngine::SetUpSetPiece(kStateFreeKick, 1, TTraining::run.state.spotx, TTraining::run.state.spoty);
}

}  // namespace

void TTraining::SetUpTraining_Passing() {
  WriteLog("SetUpTraining_Passing");
  TTrainingState& s = run.state;
  s.level = DrillLevel(kDrillPassing, currentprofile->passing);
  const int row = std::min(s.level, 20);
  const TPassingLevel& l = kPassingLevels[row - 1];
  SetTexts("Passing Training", "CTRAINING_PASSING1", 20);
  s.timeleft = -1;
  s.balls = l.balls;
  s.gatecount = l.gates;
  const int width = 26 - row;
  s.spotx = 0;
  s.spoty = int(YtP(-10));
  run.startx = s.spotx;
  run.starty = s.spoty;
  // Each gate a chord of a circle round the spot, ahead of it towards the top goal, every one
  // 25 pixels farther out than the one before.
  int d = int(YtP(float(l.radius)));
  for (int k = 1; k <= l.gates; ++k) {
    const double a = RandomInt(1, 140) + 200;
    const int ax = int(float(run.startx) + float(CosDeg(a)) * float(d));
    const int ay = int(float(run.starty) + float(SinDeg(a)) * float(d));
    const int bx = int(float(run.startx) + float(CosDeg(a + width)) * float(d));
    const int by = int(float(run.starty) + float(SinDeg(a + width)) * float(d));
    TCone::Create(ax, ay, 1);
    TCone::Create(bx, by, 1);
    TTrainingLine::Create(ax, ay, bx, by, u"0000FF");
    d += 25;
  }
  if (s.level == 1 && currentprofile->contractwage == 0) {
    FillTrialLabels(GetLocalisedText("CMESSAGE_TRIALPASSING"), 2,
                    GetLocalisedText("CMESSAGE_TRIALBALLS"));
  }
}

void TTraining::ResetPassingCones() {
  // The cones stand again; split lines have left the list, so passed gates stay passed.
  for (const TrainingObjectPtr& p : TTraining::run.props)
    if (auto* c = dynamic_cast<TCone*>(p.get())) {
      c->alive = 1;
      c->frame = 1;
      c->fallen = 0;
    }
}

void TTraining::UpdatePassing() {
  if (LastBallGone(run.state)) return Fail();
  const auto [b, me, kicked, since] = LookAtKick();
  if (b && me) {
    const bool back = kicked && since > 250 && b->controlledby == me;
    const bool late = kicked && since > 3500;
    const bool knocked = AnyProp<TCone>([](const TCone& c) { return c.alive == 0; });
    const bool away = GetDistance(b->x, b->y, me->x, me->y) > Farthest<TCone>(*me) + 20;
    if (back || late || knocked || away || b->y > 0) Retake();
  }
  if (!AnyProp<TTrainingLine>(LiveLine)) return Success();
}

void TTraining::SetUpTraining_Flair() {
  WriteLog("SetUpTraining_Flair");
  TTrainingState& s = run.state;
  s.level = DrillLevel(kDrillFlair, currentprofile->flair);
  const TFlairLevel& l = kFlairLevels[std::min(s.level, 10) - 1];
  SetTexts("Flair Training", "CTRAINING_FLAIR1", 10);
  s.timeleft = -1;
  s.balls = l.balls;
  s.rowshift = l.step;
  s.polecount = l.rows;
  s.halfwidth = l.halfwidth;
  s.spotx = 0;
  s.spoty = int(YtP(-10));
  run.startx = s.spotx;
  run.starty = s.spoty;
  ResetFlairGates();
  if (s.level == 1 && currentprofile->contractwage == 0)
    FillTrialLabels(GetLocalisedText("CMESSAGE_TRIALFLAIR"), 0, u"");
}

void TTraining::ResetFlairGates() {
  // Every kick has to pass the whole set again: the gates are built anew.
  TTrainingObject::ClearAll();
  const TTrainingState& s = run.state;
  float w = s.halfwidth;
  const int gap = int(YtP(5));
  int x = run.startx;
  for (int i = 1; i <= s.polecount; ++i) {
    const int y = run.starty - gap * i;
    const int left = int(float(x) - YtP(w)), right = int(float(x) + YtP(w));
    TPole::Create(left, y, u"FFFF00");
    TPole::Create(right, y, u"FFFF00");
    TTrainingLine::Create(left, y, right, y, u"0000FF");
    // The centres drift by 1, 3, 6, 10 ... steps: the gates lie on a curve.
    x = int(float(x) + float(i) * YtP(s.rowshift));
    w += 0.25f;
  }
}

void TTraining::UpdateFlair() {
  if (LastBallGone(run.state)) return Fail();
  const auto [b, me, kicked, since] = LookAtKick();
  if (b && me) {
    const float dist = GetDistance(b->x, b->y, me->x, me->y);
    const bool back = kicked && since > 1000 && b->controlledby == me;
    const bool late = kicked && since > 4500;
    const bool away = dist > Farthest<TPole>(*me) + 20;
    // Past the nearest gate without passing it: this kick has missed.
    const TTrainingLine* nearest = nullptr;
    float neardist = 0;
    for (const TrainingObjectPtr& p : TTraining::run.props)
      if (auto* l = dynamic_cast<TTrainingLine*>(p.get())) {
        const float d = GetDistance(me->x, me->y, l->x, l->y);
        if (!nearest || d < neardist) {
          nearest = l;
          neardist = d;
        }
      }
    const bool missed = nearest && nearest->alive && dist > neardist + 100;
    if (back || late || away || missed || b->y > 0) Retake();
  }
  // A pole hit spoils the kick, whatever it passes after.
  if (AnyProp<TPole>([](const TPole& p) { return p.colour == u"FF0000"; })) return;
  if (!AnyProp<TTrainingLine>(LiveLine)) return Success();
}

}  // namespace kv
