#include "minigames/DrillRun.h"

#include <cmath>
#include <filesystem>

#include "career/Profile.h"
#include "core/Geometry.h"
#include "core/Hash.h"
#include "core/Paths.h"
#include "core/Printf.h"
#include "core/Random.h"
#include "core/Text.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/MatchRun.h"
#include "match/Pitch.h"
#include "match/player/Player.h"
#include "minigames/Training.h"
#include "minigames/TrainingProps.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "ui/GameGlobals.h"
#include "ui/Options.h"
#include "world/Team.h"
#include "world/WorldSim.h"

namespace kv {

namespace {

float YtP(float yards) { return TPitch::YardsToPixels(yards); }

const char* KindName(int kind) {
  static const char* const kNames[] = {"none",    "pace",    "dribbling", "flair",
                                       "tackling", "sliding", "passing",   "heading",
                                       "heading gates", "shooting", "free kicks"};
  return kind >= 0 && kind <= kDrillKinds ? kNames[kind] : "?";
}

const char* OutcomeName(int outcome) {
  switch (outcome) {
    case kOutcomeSuccess: return "success";
    case kOutcomeFail: return "fail";
    case kOutcomeTimeUp: return "time up";
    default: return "none";
  }
}

const char* const kSkillNames[8] = {"", "pace", "dribbling", "tackling", "passing",
                                    "heading", "shooting", "flair"};

int Skill(const TProfile& p, int skill) {
  switch (skill) {
    case 1: return p.pace;
    case 2: return p.dribbling;
    case 3: return p.tackling;
    case 4: return p.passing;
    case 5: return p.heading;
    case 6: return p.shooting;
    case 7: return p.flair;
    default: return 0;
  }
}

// One point of the built-in player's way, and when he is done with it.
struct TWaypoint {
  float x, y;
  TrainingObjectPtr until;  // a line: until it is split; a pole: until it is red
};

// The built-in player of a course: the points he runs through in order, and the movement keys
// he holds to reach the next one.
class TCoursePlayer {
 public:
  explicit TCoursePlayer(int policy) : policy_(policy) {}

  // The course as it stands once the drill is set up: across each line between two poles at
  // its middle, from one side and then the other, keeping clear of the poles between lines
  // (or, clumsily, touching each), then along into the finish zone.
  void Plan() {
    std::vector<TrainingObjectPtr> poles, lines;
    for (const TrainingObjectPtr& p : TTrainingObject::list) {
      if (dynamic_cast<TPole*>(p.get())) poles.push_back(p);
      if (dynamic_cast<TTrainingLine*>(p.get())) lines.push_back(p);
    }
    const float d = YtP(4);
    float side = -1;
    for (size_t k = 0; k + 1 < poles.size() && k < lines.size(); ++k) {
      const float mx = (poles[k]->x + poles[k + 1]->x) / 2, my = (poles[k]->y + poles[k + 1]->y) / 2;
      if (policy_ == kPolicyClip && k > 0) points_.push_back({poles[k]->x, poles[k]->y, poles[k]});
      points_.push_back({mx, my + side * d, nullptr});
      points_.push_back({mx, my - side * d, lines[k]});
      side = -side;
    }
    if (const auto& finish = TTraining::state.finishzone) {
      if (!points_.empty()) points_.push_back({finish->x, points_.back().y, nullptr});
      points_.push_back({finish->x, finish->y, nullptr});
    }
  }

  // The keys for this frame.
  void Steer() {
    const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
    bool left = false, right = false, up = false, down = false;
    if (me && policy_ != kPolicyStand && TTraining::challengestate == kChallengeRunning) {
      while (next_ + 1 < points_.size() && Done(points_[next_], *me)) ++next_;
      if (next_ < points_.size()) {
        const TWaypoint& t = points_[next_];
        const float dx = t.x - me->x, dy = t.y - me->y, dead = YtP(0.75f);
        right = dx > dead;
        left = dx < -dead;
        down = dy > dead;
        up = dy < -dead;
      }
    }
    Hold(controlLeft[0], left, held_[0]);
    Hold(controlRight[0], right, held_[1]);
    Hold(controlUp[0], up, held_[2]);
    Hold(controlDown[0], down, held_[3]);
  }

 private:
  static bool Done(const TWaypoint& w, const TPlayer& me) {
    // A split line has left the list (a dormant one is only not alive yet).
    if (dynamic_cast<TTrainingLine*>(w.until.get())) return !Listed(w.until.get());
    if (auto* pole = dynamic_cast<TPole*>(w.until.get())) return pole->colour != u"FFFF00";
    return GetDistance(me.x, me.y, w.x, w.y) < YtP(2);
  }
  static bool Listed(const TTrainingObject* o) {
    for (const TrainingObjectPtr& p : TTrainingObject::list)
      if (p.get() == o) return true;
    return false;
  }
  static void Hold(int code, bool want, bool& held) {
    if (want == held) return;
    TInputEvent e;
    e.kind = want ? TInputEvent::KeyDown : TInputEvent::KeyUp;
    e.code = code;
    ApplyInputEvent(e);
    held = want;
  }

  int policy_;
  std::vector<TWaypoint> points_;
  size_t next_ = 0;
  bool held_[4] = {false, false, false, false};
};

bool SaveShot(const String& folder, int step, std::string& error) {
  std::filesystem::create_directories(ToUtf8(folder));
  PixelBuffer shot = GrabPixmap(0, 0, screenwidth, screenheight);
  const String file = folder + u"/drillrun_" + IntToString(step) + u".png";
  if (!shot || !SavePixmapPNG(shot, file)) {
    error = "cannot write " + ToUtf8(file);
    return false;
  }
  return true;
}

}  // namespace

int SkillForDrillLevel(int kind, int level) {
  for (int skill = 0; skill <= 100; ++skill)
    if (DrillLevel(kind, skill) >= level) return skill;
  return 100;
}

void DrillStateValues(std::vector<float>& v) {
  MatchStateValues(v);
  const TTrainingState& s = TTraining::state;
  for (int i : {TTraining::trainingtype, TTraining::challengestate, s.level, s.timeleft, s.balls,
                s.goalsneeded, s.outcome})
    v.push_back(float(i));
  for (const TrainingObjectPtr& p : TTrainingObject::list)
    for (float f : {p->x, p->y, float(p->alive), float(p->frame)}) v.push_back(f);
}

int RunDrill(const TDrillRunArgs& args, std::string& out, std::string& error) {
  if (args.kind < 1 || args.kind > kDrillKinds) {
    error = "the drill kind must be 1..10";
    return 1;
  }
  const int levels = DrillLevel(args.kind, 100) - 1;
  if (args.level < 1 || args.level > levels) {
    error = Printf("the %s drill has levels 1..%d", KindName(args.kind), levels);
    return 1;
  }
  UseVirtualClock(0);
  starttime = currenttime = lasttime = accumulator = 0;
  if (!args.game.empty()) datapath = args.game;
  iconpath = datapath + u"GameMedia/Images/Icons/";
  if (LoadWorldFolder(args.data, error) != 0) return 1;
  std::shared_ptr<TClub> club = args.club ? TClub::SelectById(args.club) : nullptr;
  if (!club && !args.club && clublist) club = clublist->First();
  if (!club) {
    error = "no such club in the world";
    return 1;
  }
  if (OpenHeadlessMatch(args.nullrender, error) != 0) return 1;

  TProfile& p = *currentprofile;
  p.myclub = club;
  p.clubid = club->id;
  p.tamsenselno = 9;
  p.energy = 100;
  p.contractwage = args.trial ? 0 : 1000;
  const TDrillReward reward = DrillReward(args.kind);
  p.SetAbility(reward.skill, SkillForDrillLevel(args.kind, args.level));
  const int skill0 = Skill(p, reward.skill), boss0 = p.relationboss;
  const float energy0 = p.energy;

  SeedRandom(args.seed);
  if (TTraining::PrepareTraining(args.kind) != 0) {
    error = "the drill could not be set up";
    return 1;
  }
  // Building the sides reseeds the generator from the clock; the run's seed stands for it.
  SeedRandom(args.seed);
  TEngine::BeginLoop();
  out += Printf("drillrun: %s level %d (skill %d), %s, seed %d\n", KindName(TTraining::trainingtype),
                TTraining::state.level, skill0, ToUtf8(club->name).c_str(), args.seed);

  // Only a course has a way to run; in the other drills the built-in player only starts the clock.
  const bool course = args.kind == kDrillPace || args.kind == kDrillDribbling;
  TCoursePlayer player(course ? args.policy : kPolicyStand);
  player.Plan();
  TPlayOn playon;
  std::vector<float> last;
  DrillStateValues(last);
  int step = 0, seconds = 0, outcome = kOutcomeNone;
  // The energy while the drill runs (running spends a little), before its end takes its share.
  float running = p.energy;
  for (step = 1; step <= args.steps && TPlayOn::Going(); ++step) {
    player.Steer();
    playon.Press();
    playon.Step();
    if (enginemode != kModeStopped) {
      DrillStateValues(last);
      seconds = TTraining::state.timeleft;
      outcome = TTraining::state.outcome;
      running = p.energy;
    }
    if (args.every > 0 && step % args.every == 0 && enginemode != kModeStopped) {
      out += Printf("step %d: challenge %d clock %d digest %s\n", step, TTraining::challengestate,
                    TTraining::state.timeleft, MatchStateDigest(last).substr(0, 16).c_str());
      if (!args.shots.empty() && !args.nullrender && !SaveShot(args.shots, step, error)) return 1;
    }
  }
  const bool ended = enginemode == kModeStopped;
  out += Printf("steps: %d, ended: %s\n", step - 1, ended ? "yes" : "no");
  out += Printf("outcome: %s, clock %d\n", OutcomeName(outcome), seconds);
  out += Printf("reward: %s %d -> %d, boss %d -> %d\n", kSkillNames[reward.skill], skill0,
                Skill(p, reward.skill), boss0, p.relationboss);
  out += Printf("energy: %.1f -> %.1f, the drill's end %.1f\n", double(energy0), double(p.energy),
                double(p.energy - running));
  out += "digest: " + MatchStateDigest(last) + "\n";
  return 0;
}

}  // namespace kv
