// The pace and dribbling courses: run from the green start zone along a slalom of poles,
// splitting each line between two poles in turn (or through gates of two cones), into the finish
// zone before the clock runs out and without touching a pole. The dribbling course is run with
// the ball at the player's feet: its cones must stay standing and the ball must still be his at
// the finish.
#include <algorithm>
#include <cmath>

#include "career/Profile.h"
#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "core/Trig.h"
#include "match/Ball.h"
#include "match/Pitch.h"
#include "match/player/Player.h"
#include "minigames/Training.h"
#include "minigames/TrainingProps.h"
#include "platform/Overlap.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/Options.h"
#include "ui/ScreenMessage.h"

namespace kv {

namespace {

float YtP(float yards) { return TPitch::YardsToPixels(yards); }

struct TPaceLevel {
  int poles, seconds, spacing, jitter;
};
// Levels 1..10: more poles, closer and less in line, and less time.
constexpr TPaceLevel kPaceLevels[10] = {{3, 60, 10, 0}, {4, 20, 8, 0}, {5, 18, 8, 1}, {6, 16, 6, 0},
                                        {7, 14, 6, 2},  {8, 12, 5, 0}, {9, 10, 5, 3}, {10, 10, 4, 0},
                                        {11, 10, 4, 4}, {12, 10, 4, 0}};

struct TDribblingLevel {
  int gates, poles, seconds, spacing, jitter;  // no gates: a slalom
};
// Levels 1..20: odd levels slaloms, even levels gates (whose poles stand near each gate).
constexpr TDribblingLevel kDribblingLevels[20] = {
    {0, 3, 60, 8, 0},  {2, 0, 20, 10, 0}, {0, 4, 20, 7, 1},  {3, 0, 20, 10, 0}, {0, 5, 20, 6, 2},
    {4, 0, 20, 10, 0}, {0, 6, 20, 5, 2},  {5, 0, 20, 9, 0},  {0, 7, 20, 4, 2},  {5, 1, 20, 8, 0},
    {0, 8, 18, 4, 2},  {6, 1, 18, 7, 0},  {0, 9, 16, 4, 2},  {7, 1, 16, 7, 0},  {0, 10, 14, 4, 2},
    {8, 1, 14, 7, 0},  {0, 10, 12, 4, 2}, {9, 1, 12, 7, 0},  {0, 10, 10, 4, 2}, {10, 1, 12, 7, 0}};

// The zones at both ends of a course whose last post stands `posts` gaps from the start.
void Zones(int posts, int gap) {
  TTrainingState& s = TTraining::run.state;
  const int x = TTraining::run.startx, y = TTraining::run.starty;
  s.startzone = TTrainingZone::Create(x, y, 2.0f, u"00FF00", u"");
  s.finishzone = TTrainingZone::Create(x + (posts + 1) * gap, y, 2.0f, u"FF0000", u"");
}

// A slalom: poles in a row along the course, each pair joined by a green line to be split in
// turn, which makes the runner weave.
void Slalom(int poles, int gap, int jitter) {
  Zones(poles, gap);
  int lastx = 0, lasty = 0;
  for (int i = 1; i <= poles; ++i) {
    const int x = TTraining::run.startx + i * gap;
    const int y = int(float(TTraining::run.starty) + YtP(float(RandomInt(-jitter, jitter))));
    TPole::Create(x, y, u"FFFF00");
    if (i >= 2) TTrainingLine::Create(x, y, lastx, lasty, u"00FF00");
    lastx = x;
    lasty = y;
  }
  TTrainingLine::ActivateNextLine();
}

// Gates of two cones five yards apart at a random angle, with poles scattered close by, each
// gate's line to be split in turn.
void Gates(int gates, int poles, int gap) {
  Zones(gates, gap);
  for (int k = 1; k <= gates; ++k) {
    const int ax = TTraining::run.startx + k * gap, ay = TTraining::run.starty;
    TCone::Create(ax, ay, 1);
    const double a = RandomInt(1, 90);
    const int bx = int(float(ax) + float(CosDeg(a)) * YtP(5));
    const int by = int(float(ay) + float(SinDeg(a)) * YtP(5));
    TCone::Create(bx, by, 1);
    for (int i = 0; i < poles; ++i) {
      const double b = RandomInt(1, 180);
      const float d = YtP(float(RandomInt(1, 4)));
      TPole::Create(int(float(ax) + float(CosDeg(b)) * d), int(float(ay) + float(SinDeg(b)) * d),
                    u"FFFF00");
    }
    TTrainingLine::Create(ax, ay, bx, by, u"00FF00");
  }
  TTrainingLine::ActivateNextLine();
}

// The name of the key (or joystick button) bound to a control, as the trial's texts show it.
String BoundName(const int (&binding)[2]) {
  return ToUpper(TOptions::GetButtonLabel(binding[options.j_Control == 0 ? 0 : 1]));
}

// Whether the user's player stands on the zone: his sprite over the zone's, or inside its ring
// (the disc within is drawn see-through, too faint to count as the sprite's own pixels, yet a
// runner standing in the middle of a zone is plainly on it).
bool OnZone(const TPlayer& me, const TTrainingZone& zone) {
  if (ImagesOverlap(me.imgPlayer, me.x, me.y, me.frame, 0, playertunables.spritescale, playertunables.spritescale, zone.img,
                    zone.x, zone.y, 0, 0, playertunables.spritescale * zone.scl, playertunables.spritescale * zone.scl) != 0)
    return true;
  const float radius = zone.img ? float(ImageWidth(zone.img)) * 0.5f * playertunables.spritescale * zone.scl : 0;
  return GetDistance(me.x, me.y, zone.x, zone.y) < radius;
}

}  // namespace

void TTraining::SetUpTraining_Pace() {
  WriteLog("SetUpTraining_Pace");
  TTrainingState& s = run.state;
  s.level = DrillLevel(kDrillPace, currentprofile->pace);
  const TPaceLevel& l = kPaceLevels[std::min(s.level, 10) - 1];
  SetTexts("Pace Training", "CTRAINING_PACE1", 10);
  s.timeleft = l.seconds;
  s.polecount = l.poles;
  s.gatecount = 0;
  run.startx = int(float(-pitchglobals.sideline) + YtP(10));
  run.starty = int(YtP(-20));
  Slalom(l.poles, int(YtP(float(l.spacing))), l.jitter);
  if (s.level == 1 && currentprofile->contractwage == 0) {
    String text = GetLocalisedText("CMESSAGE_TRIALPACE");
    ReplaceAll(text, u"$keypause", BoundName(options.controlPause));
    ReplaceAll(text, u"$keykick", BoundName(options.controlKick));
    FillTrialLabels(text, 3, GetLocalisedText("CMESSAGE_TRIALTIME"));
  }
}

void TTraining::SetUpTraining_Dribbling() {
  WriteLog("SetUpTraining_Dribbling");
  TTrainingState& s = run.state;
  s.level = DrillLevel(kDrillDribbling, currentprofile->dribbling);
  const TDribblingLevel& l = kDribblingLevels[std::min(s.level, 20) - 1];
  SetTexts("Dribbling Training", l.gates ? "CTRAINING_DRIBBLING2" : "CTRAINING_DRIBBLING1", 20);
  s.timeleft = l.seconds;
  s.polecount = l.poles;
  s.gatecount = l.gates;
  run.startx = int(float(-pitchglobals.sideline) + YtP(5));
  run.starty = int(YtP(-20));
  const int gap = int(YtP(float(l.spacing)));
  if (l.gates) Gates(l.gates, l.poles, gap);
  else Slalom(l.poles, gap, l.jitter);
  // The ball waits a stride to the right of the start point.
  TBall::CreateBall(run.startx + 15, run.starty, 0);
  if (s.level == 1 && currentprofile->contractwage == 0)
    FillTrialLabels(GetLocalisedText("CMESSAGE_TRIALDRIBBLING"), 0, u"");
}

namespace {

// The course's judge: 1 when the runner stands in the finish zone after every line was split,
// -1 when he got there having touched a pole, else 0.
int CourseFinished() {
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  if (!me) return 0;
  TTrainingState& s = TTraining::run.state;
  // Leaving the start zone puts it out.
  if (s.startzone && !OnZone(*me, *s.startzone)) {
    s.startzone->alive = 0;
    s.startzone.reset();
  }
  for (const TrainingObjectPtr& p : TTraining::run.props)
    if (auto* line = dynamic_cast<TTrainingLine*>(p.get()); line && line->alive) return 0;
  if (!s.finishzone) return 0;
  s.finishzone->colour = u"00FF00";
  if (!OnZone(*me, *s.finishzone)) return 0;
  for (const TrainingObjectPtr& p : TTraining::run.props)
    if (auto* pole = dynamic_cast<TPole*>(p.get()); pole && pole->colour != u"FFFF00") return -1;
  return 1;
}

// A run that can no longer pass still ends only at the finish (or on the clock): the runner is
// told once, when the first pole turns red or, dribbling, the first cone goes down, so that he
// knows to finish it rather than race on for a pass that cannot come.
void TellWhenSpoilt(bool cones) {
  TTrainingState& s = TTraining::run.state;
  if (s.spoilt) return;
  const char* key = nullptr;
  for (const TrainingObjectPtr& p : TTraining::run.props) {
    if (auto* pole = dynamic_cast<TPole*>(p.get()); pole && pole->colour != u"FFFF00") key = "CMESSAGE_TRAININGPOLEHIT";
    else if (cones && dynamic_cast<TCone*>(p.get()) && !p->alive) key = "CMESSAGE_TRAININGCONEDOWN";
    if (key) break;
  }
  if (!key) return;
  s.spoilt = true;
  // Above the runner, clear of the control hints in the bottom corner.
  TScreenMessage::Create(session.screenwidth / 2, session.screenheight / 4, GetLocalisedText(key), 3500, matchfonts.bmfntMatchM, nullptr, 1,
                         u"FF6600");
}

}  // namespace

void TTraining::UpdatePace() {
  const int finished = CourseFinished();
  if (finished < 0) return Fail();
  if (finished > 0) return Success();
  TellWhenSpoilt(false);
}

void TTraining::UpdateDribbling() {
  TellWhenSpoilt(true);
  const int finished = CourseFinished();
  if (finished < 0) return Fail();
  if (finished == 0) return;
  for (const TrainingObjectPtr& p : TTraining::run.props)
    if (dynamic_cast<TCone*>(p.get()) && !p->alive) return Fail();
  const TBall* b = TBall::GetActiveBall().get();
  if (!b || !b->controlledby || b->controlledby != TPlayer::GetHumanPlayer()) return Fail();
  Success();
}

}  // namespace kv
