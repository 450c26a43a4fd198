// The pace course: run from the green start zone along a slalom of poles, splitting each line
// between two poles in turn, into the finish zone before the clock runs out and without touching
// a pole.
#include <algorithm>

#include "career/Profile.h"
#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "match/Pitch.h"
#include "match/player/Player.h"
#include "minigames/Training.h"
#include "minigames/TrainingProps.h"
#include "platform/Overlap.h"
#include "ui/Locale.h"
#include "ui/Options.h"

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

// The name of the key (or joystick button) bound to a control, as the trial's texts show it.
String BoundName(const int (&binding)[2]) {
  return ToUpper(TOptions::GetButtonLabel(binding[j_Control == 0 ? 0 : 1]));
}

// Whether the user's player stands on the zone: his sprite over the zone's.
bool OnZone(const TPlayer& me, const TTrainingZone& zone) {
  return ImagesOverlap(me.imgPlayer, me.x, me.y, me.frame, 0, spritescale, spritescale, zone.img,
                       zone.x, zone.y, 0, 0, spritescale * zone.scl, spritescale * zone.scl) != 0;
}

}  // namespace

int TTraining::SetUpTraining_Pace() {
  WriteLog("SetUpTraining_Pace");
  TTrainingState& s = state;
  s.level = DrillLevel(kDrillPace, currentprofile->pace);
  const TPaceLevel& l = kPaceLevels[std::min(s.level, 10) - 1];
  s.title = GetLocalisedText("Pace Training");
  s.leveltext = GetLocalisedText("Level") + u" " + IntToString(std::min(s.level, 10));
  s.instruction = GetLocalisedText("CTRAINING_PACE1");
  s.timeleft = l.seconds;
  s.polecount = l.poles;
  s.gatecount = 0;
  startx = int(float(-sideline) + YtP(10));
  starty = int(YtP(-20));
  const int gap = int(YtP(float(l.spacing)));
  s.startzone = TTrainingZone::Create(startx, starty, 2.0f, u"00FF00", u"");
  s.finishzone = TTrainingZone::Create(startx + (l.poles + 1) * gap, starty, 2.0f, u"FF0000", u"");
  int lastx = 0, lasty = 0;
  for (int i = 1; i <= l.poles; ++i) {
    const int x = startx + i * gap;
    const int y = int(float(starty) + YtP(float(RandomInt(-l.jitter, l.jitter))));
    TPole::Create(x, y, u"FFFF00");
    if (i >= 2) TTrainingLine::Create(x, y, lastx, lasty, u"00FF00");
    lastx = x;
    lasty = y;
  }
  TTrainingLine::ActivateNextLine();
  if (s.level == 1 && currentprofile->contractwage == 0) {
    String text = GetLocalisedText("CMESSAGE_TRIALPACE");
    ReplaceAll(text, u"$keypause", BoundName(controlPause));
    ReplaceAll(text, u"$keykick", BoundName(controlKick));
    FillTrialLabels(text, 3, GetLocalisedText("CMESSAGE_TRIALTIME"));
  }
  return 0;
}

int TTraining::UpdatePace() {
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  if (!me) return 0;
  TTrainingState& s = state;
  // Leaving the start zone puts it out.
  if (s.startzone && !OnZone(*me, *s.startzone)) {
    s.startzone->alive = 0;
    s.startzone.reset();
  }
  for (const TrainingObjectPtr& p : TTrainingObject::list)
    if (auto* line = dynamic_cast<TTrainingLine*>(p.get()); line && line->alive) return 0;
  if (!s.finishzone) return 0;
  s.finishzone->colour = u"00FF00";
  if (!OnZone(*me, *s.finishzone)) return 0;
  for (const TrainingObjectPtr& p : TTrainingObject::list)
    if (auto* pole = dynamic_cast<TPole*>(p.get()); pole && pole->colour != u"FFFF00") return Fail();
  return Success();
}

}  // namespace kv
