#include "minigames/DrillRun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <unordered_set>

#include "career/Profile.h"
#include "core/Geometry.h"
#include "core/Hash.h"
#include "core/Paths.h"
#include "core/Printf.h"
#include "core/Random.h"
#include "core/Text.h"
#include "core/Trig.h"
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
#include "platform/Overlap.h"
#include "ui/GameGlobals.h"
#include "ui/Options.h"
#include "world/Team.h"
#include "world/WorldSim.h"

namespace kv {

namespace {

float YtP(float yards) { return TPitch::YardsToPixels(yards); }

// The least speed (pixels a step) a slide at a tackling cone carries far enough to reach it.
constexpr float kSlidePace = 0.5f;
// The milliseconds of one step of the virtual clock the drills run on.
constexpr int kStepMs = 30;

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

bool SaveShot(const String& folder, int step, std::string& error) {
  std::filesystem::create_directories(ToUtf8(folder));
  PixelBuffer shot = GrabPixmap(0, 0, session.screenwidth, session.screenheight);
  const String file = folder + u"/drillrun_" + IntToString(step) + u".png";
  if (!shot || !SavePixmapPNG(shot, file)) {
    error = "cannot write " + ToUtf8(file);
    return false;
  }
  return true;
}

}  // namespace

namespace {

bool Listed(const TTrainingObject* o) {
  for (const TrainingObjectPtr& p : TTraining::run.props)
    if (p.get() == o) return true;
  return false;
}

TInputEvent Key(TInputEvent::Kind kind, int code) {
  TInputEvent e;
  e.kind = kind;
  e.code = code;
  return e;
}

// The key pressed or let go of when it is not as wanted.
void Hold(std::vector<TInputEvent>& keys, int code, bool want) {
  if (want != (KeyDown(code) != 0)) keys.push_back(Key(want ? TInputEvent::KeyDown : TInputEvent::KeyUp, code));
}

// The middle of the standing prop of a kind nearest to the player.
template <class T>
bool Nearest(const TPlayer& me, float& x, float& y) {
  float best = -1;
  for (const TrainingObjectPtr& p : TTraining::run.props)
    if (dynamic_cast<T*>(p.get()) && p->alive) {
      const float d = GetDistance(me.x, me.y, p->x, p->y);
      if (best < 0 || d < best) {
        best = d;
        x = p->x;
        y = p->y;
      }
    }
  return best >= 0;
}

// Where a ray from (x, y) at angle a crosses the segment of a line: how far in from its nearer
// end, negative when it misses it.
float Clearance(const TTrainingLine& l, float x, float y, float a) {
  const float far = YtP(80);
  const TInterceptPoint p = GetIntersection(x, y, x + float(CosDeg(a)) * far, y + float(SinDeg(a)) * far, l.x, l.y,
                                            float(l.x2), float(l.y2));
  if (!p.intercept) return -1;
  const float len = std::hypot(float(l.x2) - l.x, float(l.y2) - l.y);
  return std::min(p.intercept_CD, 1 - p.intercept_CD) * len;
}

// The aim a set piece's kick wants among those the arrow keys reach from the aim now (whole
// steps of two degrees): through the most gates, each as far in from its posts as it can be;
// at a free kick into the goal as far from the keeper's middle and the wall's men as it lies.
// The one nearest the aim now where the gates leave a choice.
float SetPieceAim(const TBall& ball, float aim) {
  const int kind = TTraining::run.trainingtype;
  float best = aim, bestscore = -1e9f;
  if (kind == kDrillShootingAdvanced && TTraining::run.state.opponents > 0) {
    // Past a keeper every free kick goes over the wall (the wall hides the whole goal from a
    // low one): it comes down at the near post, just over half a yard inside it. The keeper
    // stands three yards out toward the ball; a ball dropped at the far post, or a yard or more
    // inside the near one, he reaches, and closer to the near post it drops wide.
    const float side = ball.x >= 0 ? 1.0f : -1.0f;
    float want = GetAngle(ball.x, ball.y, side * (float(pitchglobals.goalpost) - YtP(0.55f)), float(-pitchglobals.goalline));
    for (int k = -90; k < 90; ++k) {
      const float a = aim + 2.0f * float(k);
      const float score = -GetAngleDifference(a, want, 1);
      if (score > bestscore) {
        bestscore = score;
        best = a;
      }
    }
    return best;
  }
  for (int k = -90; k < 90; ++k) {
    const float a = aim + 2.0f * float(k);
    float score = 0;
    if (kind == kDrillShootingAdvanced) {
      // Where it meets the goal line, and how near it passes the wall's men on the way.
      const float s = float(SinDeg(a));
      if (s >= -0.05f) continue;
      const float t = (float(-pitchglobals.goalline) - ball.y) / s;
      const float gx = ball.x + float(CosDeg(a)) * t;
      const float inside = float(pitchglobals.goalpost) - std::fabs(gx);
      if (inside < YtP(0.75f)) continue;
      float wall = 1e9f;
      for (const TrainingObjectPtr& p : TTraining::run.props)
        if (dynamic_cast<TDummy*>(p.get()) && p->alive) {
          const float d = GetAngleDifference(a, GetAngle(ball.x, ball.y, p->x, p->y), 1);
          wall = std::min(wall, d);
        }
      // Inside a post by a yard or so, wide of the wall by as much as the goal allows.
      score = std::min(wall, 12.0f) * 10 + std::min(inside, YtP(1.5f)) - std::fabs(gx) * 0.01f;
    } else {
      int through = 0;
      float margin = 1e9f;
      for (const TrainingObjectPtr& p : TTraining::run.props) {
        const auto* l = dynamic_cast<const TTrainingLine*>(p.get());
        if (!l || !l->alive || l->colour != u"0000FF") continue;
        const float c = Clearance(*l, ball.x, ball.y, a);
        if (c < 0) continue;
        ++through;
        margin = std::min(margin, c);
      }
      if (through == 0) continue;
      score = float(through) * 1e4f + std::min(margin, YtP(3)) - float(std::abs(k)) * 0.01f;
    }
    if (score > bestscore) {
      bestscore = score;
      best = a;
    }
  }
  return best;
}

// The height (pixels) at which a lob struck with the power of a kick held for the given frames
// reaches the goal line, dist pixels away along its way, or -1 when it comes down short: the
// ball's own flight, step by step (gravity, the air's drag, the first step's on the grass).
float LobHeightAt(int held, float dist) {
  float v = float(50 + 2 * held) * balltunables.kickpow_lob, zv = balltunables.kickheight_lob, z = 0, went = 0;
  for (int k = 0; k < 400; ++k) {
    v *= z <= 0 ? balltunables.fricGrass : balltunables.fricAir;
    const float was = z;
    zv -= balltunables.gravity;
    z += zv;
    if (z <= 0) return -1;  // down before the line
    if (went + v >= dist) return was + (z - was) * (dist - went) / v;
    went += v;
  }
  return -1;
}

// How long a lob over the wall is held: from thirty yards to a little over thirty-one, for the
// power that brings it over the keeper (he stands three yards out and reaches a ball a little
// above his head) and under the bar, crossing the line some 18 pixels up; from farther out, for
// the power that brings it down at the line (a lob carries some 3.3 to 3.4 pixels for each
// point of power), at most a hundred.
int LobHold(const TBall& ball, float aim, float fromgoal) {
  const int atline = std::clamp(int(std::lround((fromgoal / 3.4f - 50) / 2)), 8, 25);
  if (fromgoal > YtP(31.5f)) return atline;
  const float s = float(SinDeg(aim));
  if (s > -0.1f) return atline;
  const float dist = (float(-pitchglobals.goalline) - ball.y) / s;
  int best = atline;
  float off = 1e9f;
  for (int held = 8; held <= 25; ++held) {
    const float z = LobHeightAt(held, dist);
    if (z >= 0 && std::fabs(z - 18) < off) {
      off = std::fabs(z - 18);
      best = held;
    }
  }
  return best;
}

// Heading: the spot he heads from and the way he heads the ball. A header from inside 18 yards
// goes straight up the pitch and rises over the bar from a cross's height, one from farther out
// goes the way he faces, low; and a cross played from the crossing zone (level with the box's
// edge or nearer the goal line) comes in faster, so that it is still head high where he stands,
// where from farther out it has dropped to his waist. So he heads from the box's edge, just
// beyond 18 yards of the goal: at the goal, or at a gate, the way he faces.
// How far (x, y) lies from the segment from (ax, ay) to (bx, by).
float PointToSegment(float x, float y, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  const float t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0f, 1.0f) : 0;
  return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// Heading at the goal from beyond a line that lies at the box's edge or farther out: no spot
// outside the line is in the crossing zone, and a cross played to him there comes in slower and
// has dropped to his waist where he stands. So he calls from a little short of where he heads,
// steps toward the crosser to meet it still head high, and turns to the goal in the air.
bool StepIn() {
  return TTraining::run.trainingtype == kDrillHeading &&
         float(-pitchglobals.goalline) + YtP(float(TTraining::run.state.linedistance) + 0.5f) >= float(-pitchglobals.penboxd);
}
// How far he steps toward the crosser.
constexpr float kStepIn = 2.5f;

void HeadingSpot(float& x, float& y, float& tx, float& ty, float fromx, float fromy, TrainingObjectPtr& gate) {
  const TTrainingState& st = TTraining::run.state;
  if (StepIn()) {
    x = YtP(9 - kStepIn);
    y = float(-pitchglobals.goalline) + YtP(float(st.linedistance) + 0.7f);
    tx = 0;
    ty = float(-pitchglobals.goalline);
    return;
  }
  if (TTraining::run.trainingtype == kDrillHeading) {
    // Where the cross comes in fast enough to pass his head still high (the crossing zone's
    // longer ball: level with the box's edge or nearer the goal line) and yet beyond 18 yards of
    // the goal, with a yard to spare each way for where he comes to a stop; farther out when the
    // drill's line says so.
    x = YtP(9);
    y = float(-pitchglobals.goalline) + YtP(std::max(16.75f, float(st.linedistance) + 2));
    // A keeper stands a few yards off his line and is back in the middle when the header comes:
    // a yard and a half inside the near post passes him there on his outside.
    tx = st.opponents > 0 ? float(pitchglobals.goalpost) - YtP(1.4f) : 0;
    ty = float(-pitchglobals.goalline);
    return;
  }
  // A gate: from the spot in the crossing zone's reach and beyond 19 yards of the goal that sees
  // one most square and nearest, near where he is, with no cone in the header's way and room for
  // his run-up; better still where the header goes on through another gate.
  float best = -1e9f;
  for (const TrainingObjectPtr& p : TTraining::run.props) {
    const auto* l = dynamic_cast<const TTrainingLine*>(p.get());
    if (!l || !l->alive || l->colour != u"00FFFF") continue;
    const float mx = (l->x + float(l->x2)) / 2, my = (l->y + float(l->y2)) / 2;
    const float along = GetAngle(l->x, l->y, float(l->x2), float(l->y2));
    for (int sy = 38; sy <= 49; ++sy)
      for (int sx = -34; sx <= 34; ++sx) {
        const float px = YtP(float(sx)), py = -YtP(float(sy));
        const float far = GetDistance(px, py, mx, my);
        if (GetDistance(px, py, 0, float(-pitchglobals.goalline)) < YtP(19) || far < YtP(6) || far > YtP(30)) continue;
        const float a = GetAngle(px, py, mx, my);
        // How square the header crosses the gate, and how far it has to go.
        const float square = std::fabs(float(SinDeg(a - along)));
        float score = square * 20 - far / YtP(1) - GetDistance(fromx, fromy, px, py) / YtP(2);
        if (square < 0.5f || score + 40 <= best) continue;
        const float ex = px + float(CosDeg(a)) * YtP(25), ey = py + float(SinDeg(a)) * YtP(25);
        for (const TrainingObjectPtr& q : TTraining::run.props) {
          const auto* o = dynamic_cast<const TTrainingLine*>(q.get());
          if (o && o != l && o->alive && o->colour == u"00FFFF" &&
              GetIntersection(px, py, ex, ey, o->x, o->y, float(o->x2), float(o->y2)).intercept)
            score += 20;
        }
        if (score <= best) continue;
        const float rx = px - float(CosDeg(a)) * YtP(6), ry = py - float(SinDeg(a)) * YtP(6);
        if (std::fabs(rx) > YtP(35) || ry < float(-pitchglobals.goalline) + YtP(1)) continue;
        bool clear = true;
        for (const TrainingObjectPtr& c : TTraining::run.props)
          if (dynamic_cast<TCone*>(c.get()) && c->alive && PointToSegment(c->x, c->y, px, py, mx, my) < YtP(1.5f)) clear = false;
        if (!clear) continue;
        best = score;
        x = px;
        y = py;
        tx = mx;
        ty = my;
        gate = p;
      }
  }
  if (best > -1e9f) return;
  x = float(TTraining::run.startx);
  y = float(TTraining::run.starty);
  tx = x;
  ty = float(-pitchglobals.goalline);
}

// The user's stick as the keyboard moves it (the steps of TJoy::Update while running): each held
// arrow key adds a tenth to its axis, both axes then lose a tenth, and the facing moves a share
// of the way toward where the axes point, once they point firmly enough.
struct TStickModel {
  float ax, ay, dir, force;
  void Step(int kx, int ky) {
    ax = std::clamp(ax + 0.1f * float(kx), -1.0f, 1.0f) * 0.9f;
    ay = std::clamp(ay + 0.1f * float(ky), -1.0f, 1.0f) * 0.9f;
    force = std::min(std::hypot(ax, ay), 0.9f);
    if (force > 0.2f) dir += GetAngleDifference(dir, float(ATan2Deg(ay, ax)), 0) * playertunables.turningcircle;
  }
};

// The arrow keys (each axis -1, 0 or 1) that bring the stick's facing to want soonest and hold
// it there: every choice for this frame, each followed by the best held choice for a few frames
// more, played out on the stick's own rule; the stick kept pushed hard enough to run.
void SteerKeys(const TJoy& joy, float want, int& kx, int& ky) {
  constexpr int kAhead = 8;
  float best = 1e30f;
  kx = ky = 0;
  for (int x1 = -1; x1 <= 1; ++x1)
    for (int y1 = -1; y1 <= 1; ++y1) {
      TStickModel first{joy.AxisX(), joy.AxisY(), joy.direction.Value(), joy.force};
      first.Step(x1, y1);
      const float d1 = GetAngleDifference(first.dir, want, 0);
      const float cost1 = d1 * d1 + (first.force < 0.3f ? 1e4f : 0);
      for (int x2 = -1; x2 <= 1; ++x2)
        for (int y2 = -1; y2 <= 1; ++y2) {
          TStickModel s = first;
          float cost = cost1;
          for (int k = 1; k < kAhead && cost < best; ++k) {
            s.Step(x2, y2);
            const float d = GetAngleDifference(s.dir, want, 0);
            cost += d * d + (s.force < 0.3f ? 1e4f : 0);
          }
          if (cost < best) {
            best = cost;
            kx = x1;
            ky = y1;
          }
        }
    }
}

// The stick and the run it drives together (the steps of TPlayer::UpdateMovement on the feet):
// he pushes the way the stick faces, once it is pushed firmly enough, and his run keeps nine
// tenths of its speed a step. A turn of the stick past the run's way by more than the window
// starts his run again from a walk.
struct TRunModel {
  TStickModel stick;
  float vx, vy, push;
  bool reset = false;
  float window = 35;  // degrees; twenty with the ball at his feet
  void Step(int kx, int ky) {
    const float before = float(ATan2Deg(vy, vx));
    stick.Step(kx, ky);
    const float a = float(FloatToInt(stick.dir));
    if (std::hypot(vx, vy) > 0 && AngleDifferenceAtLeast(before, a, window)) reset = true;
    if (stick.force > 0.2f) {
      vx += float(CosDeg(a)) * push;
      vy += float(SinDeg(a)) * push;
    }
    vx *= 0.9f;
    vy *= 0.9f;
  }
};

// The arrow keys that bring his run round to want soonest without a turn so sharp that he
// walks again: every choice for this frame, each followed by the best held choice for a few frames
// more, played out on the model above. At the tackling cones he keeps his run from his first
// stride (a walk, and the jog after it, would only start over); with the ball (carrier), once he
// has run half a second.
void SteerRun(const TPlayer& me, float want, bool gentle, int& kx, int& ky, bool carrier = false) {
  constexpr int kAhead = 10;
  const bool running = carrier ? gentle && frameclock.currenttime > me.runtime + 500 : gentle;
  float best = 1e30f;
  kx = ky = 0;
  for (int x1 = -1; x1 <= 1; ++x1)
    for (int y1 = -1; y1 <= 1; ++y1)
      for (int x2 = -1; x2 <= 1; ++x2)
        for (int y2 = -1; y2 <= 1; ++y2) {
          TRunModel m{{me.joy->AxisX(), me.joy->AxisY(), me.joy->direction.Value(), me.joy->force}, me.xvel, me.yvel,
                      carrier ? me.dribbling : me.pace};
          if (carrier) m.window = 20;
          float cost = 0;
          for (int k = 0; k < kAhead && cost < best; ++k) {
            if (k == 0) m.Step(x1, y1);
            else m.Step(x2, y2);
            const float sp = std::hypot(m.vx, m.vy);
            const float d = GetAngleDifference(sp > 0.5f ? float(ATan2Deg(m.vy, m.vx)) : m.stick.dir, want, 0);
            cost += d * d + (m.stick.force < 0.3f ? 1e4f : 0) + (running && m.reset ? 1e6f : 0);
          }
          if (cost < best) {
            best = cost;
            kx = x1;
            ky = y1;
          }
        }
}

// How he follows a course's line: how far beside each of the slalom's poles he means to pass
// (yards), how far ahead along his line he looks (yards), and how many frames ahead he reckons
// where his run takes him. With the ball he turns more tightly and looks less far ahead.
struct TWeaveStyle {
  float clear, ahead, lead;
};
TWeaveStyle Weave() {
  TWeaveStyle w{2.5f, 3.5f, 4};
  if (TTraining::run.trainingtype == kDrillDribbling) w = {2.0f, 2.5f, 4};
  return w;
}

}  // namespace

// The course as it stands once the drill is set up. A slalom: beside each pole on alternate sides
// (see below), or, clumsily, two yards either side of each line's middle and touching each pole.
// Gates: square across each gate's line where it is farthest from its cones and the poles planted
// by it, coming out on the side of what follows, and round any pole or cone the way passes near.
// Then into the finish zone.
void TDrillPlayer::Plan() {
  planned_ = true;
  std::vector<TrainingObjectPtr> poles, lines;
  bool gates = false;
  for (const TrainingObjectPtr& p : TTraining::run.props) {
    if (dynamic_cast<TPole*>(p.get())) poles.push_back(p);
    if (dynamic_cast<TTrainingLine*>(p.get())) lines.push_back(p);
    if (dynamic_cast<TCone*>(p.get())) gates = true;
  }
  gates_ = gates;
  if (gates) {
    // Two yards before and after each gate's line: squarer approaches swing the ball wide of
    // him onto the cones.
    const float d = YtP(2);
    if (policy_ == kPolicyRun)
      if (const TPlayer::Ptr me = TPlayer::GetHumanPlayer()) points_.push_back({me->x, me->y, nullptr});
    for (const TrainingObjectPtr& l : lines) {
      const auto* line = static_cast<const TTrainingLine*>(l.get());
      const float ax = line->x, ay = line->y, bx = float(line->x2), by = float(line->y2);
      const float len = std::hypot(bx - ax, by - ay);
      if (len <= 0) continue;
      // The crossing point: the one of the line's middle half whose way through (two yards
      // either side, shorter where a prop crowds it) stands farthest from every pole and cone
      // (the ball runs a little ahead of him and knocks a cone it passes).
      const float ux = -(by - ay) / len, uy = (bx - ax) / len;
      float best = -1, px = (ax + bx) / 2, py = (ay + by) / 2, reach = d;
      for (float r : {d, YtP(1.5f), YtP(1)}) {
        for (float t = 0.25f; t <= 0.751f; t += 0.05f) {
          const float x = ax + (bx - ax) * t, y = ay + (by - ay) * t;
          float clear = std::min(GetDistance(x, y, ax, ay), GetDistance(x, y, bx, by));
          for (const TrainingObjectPtr& p : TTraining::run.props)
            if (dynamic_cast<TPole*>(p.get()) || (policy_ == kPolicyRun && dynamic_cast<TCone*>(p.get())))
              clear = std::min(clear, PointToSegment(p->x, p->y, x - ux * r, y - uy * r, x + ux * r, y + uy * r));
          if (clear > best) {
            best = clear;
            px = x;
            py = y;
            reach = r;
          }
        }
        if (best >= YtP(1.2f)) break;
      }
      // Square to the line, out on the side of what comes next (the next gate, else the
      // finish), so that he does not cross back over the line by its cones on his way on.
      // (Running the course, Detour then takes each gate whichever way makes it shortest.)
      float nx = -(by - ay) / len, ny = (bx - ax) / len;
      float tx = px + len, ty = py;
      if (&l != &lines.back()) {
        const auto* after = static_cast<const TTrainingLine*>((&l)[1].get());
        tx = (after->x + float(after->x2)) / 2;
        ty = (after->y + float(after->y2)) / 2;
      } else if (const auto& finish = TTraining::run.state.finishzone) {
        tx = finish->x;
        ty = finish->y;
      }
      if ((tx - px) * nx + (ty - py) * ny < 0) {
        nx = -nx;
        ny = -ny;
      }
      points_.push_back({px - nx * reach, py - ny * reach, nullptr});
      points_.push_back({px + nx * reach, py + ny * reach, l});
    }
  } else if (policy_ == kPolicyRun) {
    // A weave: beside each pole in turn, on alternate sides, so that the straight way from one
    // to the next crosses the line between them at its middle; the sides chosen so that the
    // poles set off the row swing him least. He follows it as a line (see Pursue).
    const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
    const float c = YtP(Weave().clear);
    float least = -1, chosen = -1;
    for (float first : {-1.0f, 1.0f}) {
      float swing = 0, side = first;
      for (size_t k = 0; k + 1 < poles.size(); ++k, side = -side)
        swing += std::fabs(poles[k + 1]->y - side * c - (poles[k]->y + side * c));
      if (least >= 0 && swing >= least) continue;
      least = swing;
      chosen = first;
      points_.clear();
      if (me) points_.push_back({me->x, me->y, nullptr});
      side = first;
      for (size_t k = 0; k < poles.size(); ++k, side = -side)
        points_.push_back({poles[k]->x, poles[k]->y + side * c, k > 0 && k - 1 < lines.size() ? lines[k - 1] : nullptr});
    }
    // On foot (no ball to keep) he runs the slalom along arcs, tight enough that his run holds them.
    if (TTraining::run.trainingtype == kDrillPace) PlanCurve(poles, lines, chosen);
  } else {
    // Two yards either side of the row: clear of a pole's reach (three quarters of a yard, the
    // ball's a little more) with the stick's overshoot, and short enough a swing that the
    // tighter courses' clocks leave time for it.
    const float d = YtP(2);
    float side = -1;
    for (size_t k = 0; k + 1 < poles.size() && k < lines.size(); ++k) {
      const float mx = (poles[k]->x + poles[k + 1]->x) / 2, my = (poles[k]->y + poles[k + 1]->y) / 2;
      if ((policy_ == kPolicyClip || policy_ == kPolicyMiss) && k > 0) points_.push_back({poles[k]->x, poles[k]->y, poles[k]});
      points_.push_back({mx, my + side * d, nullptr});
      points_.push_back({mx, my - side * d, lines[k]});
      side = -side;
    }
  }
  if (const auto& finish = TTraining::run.state.finishzone) {
    if (!points_.empty() && (gates || policy_ != kPolicyRun)) points_.push_back({finish->x, points_.back().y, nullptr});
    points_.push_back({finish->x, finish->y, nullptr});
  }
  // The curve that keeps the most room from the props first; where they crowd every such curve,
  // one that passes them closer, and only then steeper ones (a steep crossing of a gate walks
  // more of the course than a close one).
  if (gates && policy_ == kPolicyRun && !Smooth(0, 0.4f) && !Smooth(0, 0.2f) && !Smooth(1, 0.4f) && !Smooth(1, 0.2f))
    Detour();
}

// The gates at a run: every bend of his way gentle enough that he keeps running with the ball
// (past the stick's window of twenty degrees he walks again, and the slowest gates' clocks do not
// leave time for that at every gate), or, where props crowd a gate, sharp once and then gentle
// again, the sharp stretch as short as it can be (he walks all of it, and the slowing he starts
// there costs him some four yards). The way is the shortest such one that crosses each gate's
// line in turn, with the ball
// (a yard or so ahead of him the way he goes) clear of every cone and pole and he clear of every
// pole; it is found over a lattice along the course. Steep, the lattice also holds slopes up to
// some 73 degrees and sharper bends (a gate whose way through a pole crowds is crossed nearly
// square). The gates run along the course one after the other; anything else is left to the
// plan that goes round the props point by point.
bool TDrillPlayer::Smooth(int steep, float room) {
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  const auto& finish = TTraining::run.state.finishzone;
  if (!me || !finish) return false;
  const float yd = YtP(1);
  // Everything in yards from where he stands.
  const float ox = me->x, oy = me->y;
  struct TGate {
    float ax, ay, bx, by, lo, hi;
    TrainingObjectPtr line;
  };
  std::vector<TGate> gates;
  std::vector<std::pair<float, float>> poles, cones;
  for (const TrainingObjectPtr& p : TTraining::run.props) {
    const float px = (p->x - ox) / yd, py = (p->y - oy) / yd;
    if (auto* l = dynamic_cast<TTrainingLine*>(p.get())) {
      const float bx = (float(l->x2) - ox) / yd, by = (float(l->y2) - oy) / yd;
      gates.push_back({px, py, bx, by, std::min(px, bx), std::max(px, bx), p});
    }
    if (dynamic_cast<TPole*>(p.get())) poles.push_back({px, py});
    if (dynamic_cast<TCone*>(p.get())) cones.push_back({px, py});
  }
  const float fx = (finish->x - ox) / yd, fy = (finish->y - oy) / yd;
  if (gates.empty() || fx < 2) return false;
  for (size_t k = 1; k < gates.size(); ++k)
    if (gates[k].lo < gates[k - 1].hi + 1) return false;  // gates that overlap along the course
  // The way is planned on a lattice: a column every half yard along the course, across it a
  // height every 0.04 yd, and a slope that changes by at most one step a column, which keeps
  // every bend within what his run holds with the ball (a step of slope turns him under five
  // degrees in half a yard); a sharper bend is charged as the slowing it costs.
  const float dx = 0.5f, dy = 0.04f, top = -5, bottom = 8;
  const int rows = int((bottom - top) / dy) + 1, slopes = steep ? 40 : 22, ns = 2 * slopes + 1;
  const int columns = int((fx - 1) / dx);
  // He knocks a pole within three quarters of a yard; the ball, running a yard or so ahead of
  // him the way he goes, a pole within 0.6 yd and a cone within 0.75: each kept with the room
  // asked (yards) to spare.
  const float polegap = 0.75f + room, ballpole = 0.6f + room, ballcone = 0.75f + room;
  auto rowy = [&](int r) { return top + dy * float(r); };
  auto open = [&](float x, float y) {
    for (const auto& [px, py] : poles)
      if (std::fabs(px - x) < polegap && GetDistance(px, py, x, y) < polegap) return false;
    return true;
  };
  auto ballopen = [&](float x, float y) {
    for (const auto& [px, py] : poles)
      if (std::fabs(px - x) < ballpole && GetDistance(px, py, x, y) < ballpole) return false;
    for (const auto& [px, py] : cones)
      if (std::fabs(px - x) < ballcone && GetDistance(px, py, x, y) < ballcone) return false;
    return true;
  };
  const float ballfar = 1.1f;
  // Which gate's window a column lies in: from a yard before its first cone to a yard before the
  // next gate's.
  auto window = [&](float x) {
    int g = -1;
    for (size_t k = 0; k < gates.size(); ++k)
      if (x >= gates[k].lo - 1) g = int(k);
    return g;
  };
  // Which points are open, on a grid of half a column by half a height step.
  std::vector<char> clear(size_t(2 * columns + 3) * size_t(2 * rows + 1));
  for (int hc = 0; hc <= 2 * columns + 2; ++hc)
    for (int hr = 0; hr <= 2 * rows; ++hr)
      clear[size_t(hc) * size_t(2 * rows + 1) + size_t(hr)] = open(dx * 0.5f * float(hc), top + dy * 0.5f * float(hr));
  auto at = [&](int hc, int hr) { return clear[size_t(hc) * size_t(2 * rows + 1) + size_t(hr)] != 0; };
  // A state: height, slope, this gate crossed, and whether the column before bent sharper than
  // his run holds (he walks again there: a run of sharp bends costs one slowing, not one each,
  // but he walks it all, so a short sharp turn costs less than a long one).
  const size_t states = size_t(rows) * size_t(ns) * 4;
  auto id = [&](int r, int sl, int crossed, int sharp) {
    return ((size_t(r) * size_t(ns) + size_t(sl + slopes)) * 2 + size_t(crossed)) * 2 + size_t(sharp);
  };
  std::vector<float> cost(states, 1e30f), next(states, 1e30f);
  std::vector<unsigned char> from(size_t(columns + 1) * states, 255);
  const int r0 = int(std::lround(-top / dy));
  for (int sl = -10; sl <= 10; ++sl) cost[id(r0, sl, 0, 0)] = 0;
  const float bendcost = 0.02f, slowcost = 4, walkcost = 1;
  const int maxturn = steep ? 6 : 4;
  for (int c = 0; c < columns; ++c) {
    std::fill(next.begin(), next.end(), 1e30f);
    const float x0 = dx * float(c), x1 = x0 + dx;
    const int g0 = window(x0), g1 = window(x1);
    for (int r = 0; r < rows; ++r)
      for (int sl = -slopes; sl <= slopes; ++sl)
        for (int crossed = 0; crossed < 2; ++crossed)
          for (int sharp = 0; sharp < 2; ++sharp) {
            const float here = cost[id(r, sl, crossed, sharp)];
            if (here >= 1e29f) continue;
            for (int turn = -maxturn; turn <= maxturn; ++turn) {
              const int s2 = sl + turn;
              if (s2 < -slopes || s2 > slopes) continue;
              const int r2 = r + s2;
              if (r2 < 0 || r2 >= rows) continue;
              if (!at(2 * c + 2, 2 * r2) || !at(2 * c + 1, r + r2)) continue;
              const float y0 = rowy(r), y1 = rowy(r2);
              {
                const float seg = std::hypot(dx, y1 - y0), ux = dx / seg, uy = (y1 - y0) / seg;
                if (!ballopen(x1 + ux * ballfar, y1 + uy * ballfar) ||
                    !ballopen(x1 + ux * ballfar * 0.5f, y1 + uy * ballfar * 0.5f))
                  continue;
              }
              int cr = crossed;
              if (g0 >= 0) {
                const TGate& g = gates[size_t(g0)];
                if (GetIntersection(x0, y0, x1, y1, g.ax, g.ay, g.bx, g.by).intercept) cr = 1;
              }
              // Into the next gate's window only with this one crossed.
              if (g1 != g0) {
                if (g0 >= 0 && !cr) continue;
                cr = 0;
              }
              // A sharp bend: the slowing once where the sharp stretch starts, and every column of it
              // walked (at half his run's pace, so each counts twice its length).
              const int sh = std::abs(turn) > 1 ? 1 : 0;
              const float step = std::hypot(dx, y1 - y0);
              const float len = step * (sh ? 1 + walkcost : 1) + (turn ? bendcost : 0) + (sh && !sharp ? slowcost : 0);
              const size_t k = id(r2, s2, cr, sh);
              if (here + len < next[k]) {
                next[k] = here + len;
                from[size_t(c + 1) * states + k] = static_cast<unsigned char>((turn + maxturn) * 4 + crossed * 2 + sharp);
              }
            }
          }
    cost.swap(next);
  }
  // The end: near the finish's middle, every gate crossed.
  const int last = window(dx * float(columns));
  size_t end = states;
  if (last == int(gates.size()) - 1)
    for (int r = 0; r < rows; ++r)
      for (int sl = -slopes; sl <= slopes; ++sl)
        for (int sharp = 0; sharp < 2; ++sharp) {
          if (std::fabs(rowy(r) - fy) > 0.8f) continue;
          const size_t k = id(r, sl, 1, sharp);
          if (cost[k] < 1e29f && (end == states || cost[k] < cost[end])) end = k;
        }
  if (end == states) return false;
  // Back along the lattice.
  std::vector<std::pair<float, float>> way(size_t(columns + 1));
  std::vector<char> sharpat(size_t(columns + 1), 0);
  size_t k = end;
  for (int c = columns; c >= 0; --c) {
    const int sh = int(k % 2), sl = int((k / 4) % size_t(ns)) - slopes, r = int(k / 4 / size_t(ns));
    way[size_t(c)] = {dx * float(c), rowy(r)};
    sharpat[size_t(c)] = char(sh);
    if (c == 0) break;
    const unsigned char f = from[size_t(c) * states + k];
    const int turn = f / 4 - maxturn, before = (f / 2) % 2, wassharp = f % 2;
    k = id(r - sl, sl - turn, before, wassharp);
  }
  // His points: every column, the one a yard and a bit past each gate's crossing waiting for its
  // line to split; then the finish's middle.
  std::vector<TWaypoint> planned;
  size_t gate = 0;
  float crossx = -1;
  for (size_t c = 0; c < way.size(); ++c) {
    TrainingObjectPtr until;
    if (c > 0 && gate < gates.size() && crossx < 0 &&
        GetIntersection(way[c - 1].first, way[c - 1].second, way[c].first, way[c].second, gates[gate].ax, gates[gate].ay,
                        gates[gate].bx, gates[gate].by).intercept)
      crossx = way[c].first;
    if (crossx >= 0 && way[c].first >= crossx + 1.2f) {
      until = gates[gate].line;
      ++gate;
      crossx = -1;
    }
    planned.push_back({ox + way[c].first * yd, oy + way[c].second * yd, until, sharpat[c] != 0});
  }
  planned.push_back({finish->x, finish->y, nullptr});
  points_ = std::move(planned);
  smooth_ = true;
  return true;
}

// Between one gate and the next the way goes round the poles and cones: the shortest way that
// keeps a yard and two fifths from each of them, over points on a ring about each prop (and
// where a point of the plan itself stands nearer a prop than that, no nearer than it does).
// The way through each gate is left as it is.
void TDrillPlayer::Detour() {
  // Without a runner to start from there is nothing to plan.
  if (points_.size() < 2 || points_[1].until) return;
  std::vector<std::pair<float, float>> props;
  for (const TrainingObjectPtr& p : TTraining::run.props)
    if (dynamic_cast<TPole*>(p.get()) || dynamic_cast<TCone*>(p.get())) props.push_back({p->x, p->y});
  const float clear = YtP(1.4f), ring = clear * 1.2f;
  // The ring's points that stand clear of every prop.
  std::vector<std::pair<float, float>> nodes;
  for (const auto& [px, py] : props)
    for (int k = 0; k < 8; ++k) {
      const float x = px + ring * float(CosDeg(k * 45.0)), y = py + ring * float(SinDeg(k * 45.0));
      bool ok = true;
      for (const auto& [qx, qy] : props) ok = ok && GetDistance(x, y, qx, qy) >= clear;
      if (ok) nodes.push_back({x, y});
    }
  // A stretch is open when it passes no prop nearer than the yard and two fifths, or than its
  // own ends stand from it.
  auto open = [&](float ax, float ay, float bx, float by) {
    for (const auto& [px, py] : props) {
      const float need = std::min({clear, GetDistance(px, py, ax, ay), GetDistance(px, py, bx, by)}) - 0.5f;
      if (PointToSegment(px, py, ax, ay, bx, by) < need) return false;
    }
    return true;
  };
  // The shortest open way from a to b over the ring's points (Dijkstra; a is node n, b n + 1):
  // its length, and the points between a and b into way.
  std::vector<float> dist;
  std::vector<int> prev;
  std::vector<bool> done;
  auto shortest = [&](float ax, float ay, float bx, float by, std::vector<std::pair<float, float>>& way) {
    way.clear();
    if (open(ax, ay, bx, by)) return GetDistance(ax, ay, bx, by);
    const size_t n = nodes.size();
    auto at = [&](size_t i) { return i < n ? nodes[i] : i == n ? std::pair{ax, ay} : std::pair{bx, by}; };
    dist.assign(n + 2, 1e30f);
    prev.assign(n + 2, -1);
    done.assign(n + 2, false);
    dist[n] = 0;
    for (;;) {
      size_t u = n + 2;
      for (size_t i = 0; i < n + 2; ++i)
        if (!done[i] && dist[i] < 1e29f && (u == n + 2 || dist[i] < dist[u])) u = i;
      if (u == n + 2 || u == n + 1) break;
      done[u] = true;
      const auto [ux, uy] = at(u);
      for (size_t v = 0; v < n + 2; ++v) {
        if (done[v] || v == n) continue;
        const auto [vx, vy] = at(v);
        const float d = dist[u] + GetDistance(ux, uy, vx, vy);
        if (d < dist[v] && open(ux, uy, vx, vy)) {
          dist[v] = d;
          prev[v] = int(u);
        }
      }
    }
    // No open way at all: straight there, as the plan had it.
    if (prev[n + 1] < 0) return GetDistance(ax, ay, bx, by);
    for (int i = prev[n + 1]; i >= 0 && size_t(i) != n; i = prev[size_t(i)]) way.push_back(nodes[size_t(i)]);
    std::reverse(way.begin(), way.end());
    return dist[n + 1];
  };

  // The plan as it stands: where he starts, each gate's way in and out, the finish.
  struct TGate {
    float cx, cy, hx, hy;  // the crossing point, and half the way through (in to out)
    TrainingObjectPtr line;
  };
  std::vector<TGate> gates;
  for (size_t k = 1; k + 1 < points_.size(); ++k)
    if (points_[k + 1].until) {
      const TWaypoint &in = points_[k], &out = points_[k + 1];
      gates.push_back({(in.x + out.x) / 2, (in.y + out.y) / 2, (out.x - in.x) / 2, (out.y - in.y) / 2, out.until});
    }
  const TWaypoint start = points_.front(), finish = points_.back();
  // A line splits whichever way he crosses it: each gate is taken the way that makes the course
  // shortest, a turn counted as a stretch of way (he slows for it, and the ball at his feet
  // swings wide toward the cones).
  const float turn = YtP(2) / 57.29578f;
  auto bend = [&](float x0, float y0, float x1, float y1, float x2, float y2) {
    if (GetDistance(x0, y0, x1, y1) <= 0 || GetDistance(x1, y1, x2, y2) <= 0) return 0.0f;
    return std::fabs(GetAngleDifference(GetAngle(x0, y0, x1, y1), GetAngle(x1, y1, x2, y2), 0)) * turn;
  };
  // The way from gate k - 1's exit (start for k = 0) to gate k's way in (the finish for k = n),
  // each gate taken forward (side 0) or backward (side 1): its cost with its bends, and its points.
  const size_t n = gates.size();
  auto end = [&](size_t k, int side, float sign) {
    const TGate& g = gates[k];
    const float f = side ? -sign : sign;
    return std::pair{g.cx + f * g.hx, g.cy + f * g.hy};
  };
  std::vector<std::pair<float, float>> way;
  auto leg = [&](size_t k, int before, int side, std::vector<std::pair<float, float>>& pts) {
    const auto [ax, ay] = k == 0 ? std::pair{start.x, start.y} : end(k - 1, before, 1);
    const auto [bx, by] = k == n ? std::pair{finish.x, finish.y} : end(k, side, -1);
    float c = shortest(ax, ay, bx, by, pts);
    const auto [fx, fy] = pts.empty() ? std::pair{bx, by} : pts.front();
    const auto [lx, ly] = pts.empty() ? std::pair{ax, ay} : pts.back();
    if (k > 0) {
      const auto [px, py] = end(k - 1, before, -1);
      c += bend(px, py, ax, ay, fx, fy);
    }
    if (k < n) {
      const auto [qx, qy] = end(k, side, 1);
      c += bend(lx, ly, bx, by, qx, qy);
    }
    return c;
  };
  std::vector<std::array<float, 2>> cost(n + 1, {1e30f, 1e30f});
  std::vector<std::array<int, 2>> from(n + 1, {0, 0});
  for (size_t k = 0; k <= n; ++k)
    for (int side = 0; side < (k < n ? 2 : 1); ++side)
      for (int before = 0; before < (k > 0 ? 2 : 1); ++before) {
        const float c = (k > 0 ? cost[k - 1][size_t(before)] : 0) + leg(k, before, side, way);
        if (c < cost[k][size_t(side)]) {
          cost[k][size_t(side)] = c;
          from[k][size_t(side)] = before;
        }
      }
  std::vector<int> sides(n + 1, 0);
  for (size_t k = n; k > 0; --k) sides[k - 1] = from[k][size_t(sides[k])];
  std::vector<TWaypoint> planned{start};
  for (size_t k = 0; k <= n; ++k) {
    leg(k, k > 0 ? sides[k - 1] : 0, sides[k], way);
    for (const auto& [x, y] : way) planned.push_back({x, y, nullptr});
    if (k == n) break;
    const auto [ix, iy] = end(k, sides[k], -1);
    const auto [ox, oy] = end(k, sides[k], 1);
    planned.push_back({ix, iy, nullptr});
    planned.push_back({ox, oy, gates[k].line});
  }
  planned.push_back(finish);
  points_ = std::move(planned);
}

namespace {

// The slalom on foot: how far beside each pole the curve he follows passes (yards; a pole is
// touched within three quarters of a yard), and how near one a planned way may come.
constexpr float kSlalomBeside = 0.78f;
constexpr float kSlalomNearest = 0.775f;
// The planning: the ways kept at each frame, how far from the curve one may stray (yards), and
// what a pixel off it costs against a pixel along it (more while he waits to cross a line).
constexpr size_t kSlalomWays = 1500;
constexpr float kSlalomStray = 3.0f;
constexpr float kSlalomOff = 3.0f;

// Points from a to c along the circle through a, b and c (straight through b where they stand
// in a line), one about every tenth of a yard; a itself left out.
void AddArc(std::vector<std::pair<float, float>>& out, std::pair<float, float> a, std::pair<float, float> b,
            std::pair<float, float> c) {
  const float step = YtP(0.1f);
  const float bx = b.first - a.first, by = b.second - a.second, cx = c.first - a.first, cy = c.second - a.second;
  const float cross = bx * cy - by * cx;
  auto line = [&](std::pair<float, float> p, std::pair<float, float> q) {
    const int n = std::max(1, int(GetDistance(p.first, p.second, q.first, q.second) / step));
    for (int i = 1; i <= n; ++i)
      out.push_back({p.first + (q.first - p.first) * float(i) / float(n), p.second + (q.second - p.second) * float(i) / float(n)});
  };
  if (std::fabs(cross) < 1e-3f * (bx * bx + by * by + cx * cx + cy * cy)) {
    line(a, b);
    line(b, c);
    return;
  }
  // The circle's centre, from a, and the sweep from a to c by way of b.
  const float b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const float ox = (cy * b2 - by * c2) / (2 * cross), oy = (bx * c2 - cx * b2) / (2 * cross);
  const float r = std::hypot(ox, oy);
  const double from = std::atan2(-oy, -ox);
  double sweep = std::atan2(cy - oy, cx - ox) - from;
  constexpr double kTurn = 6.283185307179586;
  if (cross > 0) {
    while (sweep <= 0) sweep += kTurn;
  } else {
    while (sweep >= 0) sweep -= kTurn;
  }
  const int n = std::max(1, int(std::fabs(sweep) * r / step));
  for (int i = 1; i <= n; ++i) {
    const double t = from + sweep * double(i) / double(n);
    out.push_back({a.first + ox + r * float(std::cos(t)), a.second + oy + r * float(std::sin(t))});
  }
}

// His run on foot as the engine plays it, a step at a time (TJoy::Update, then
// TPlayer::UpdateMovement on the feet): the stick, his push (a walk, a jog after half a second of
// running on, a run after a second and a half; a stick turned past his way by the window starts
// him from a walk again), his velocity and where it takes him.
struct TFootModel {
  TStickModel stick;
  float x, y, vx, vy, way, top;
  int since;  // ms since his run last started again
  void Step(int kx, int ky) {
    stick.Step(kx, ky);
    since += 30;
    const float a = float(FloatToInt(stick.dir));
    float f = top * playertunables.walkingspeed;
    if (AngleDifferenceAtLeast(way, a, 35)) since = 0;
    else if (since > 1500) f = top;
    else if (since > 500) f = top * playertunables.joggingspeed;
    if (stick.force > 0.2f) {
      vx += float(CosDeg(a)) * f;
      vy += float(SinDeg(a)) * f;
    }
    vx *= playertunables.playerfriction;
    vy *= playertunables.playerfriction;
    x += vx;
    y += vy;
    if (vx != 0 || vy != 0) way = float(ATan2Deg(vy, vx));
  }
};

// Whether the step from (ax, ay) to (bx, by) crosses the line's segment.
bool StepCrosses(const TTrainingObject* o, float ax, float ay, float bx, float by) {
  const auto* l = static_cast<const TTrainingLine*>(o);
  const float lx = l->x, ly = l->y, mx = float(l->x2), my = float(l->y2);
  auto side = [](float px, float py, float qx, float qy, float rx, float ry) {
    return (qx - px) * (ry - py) - (qy - py) * (rx - px);
  };
  return side(lx, ly, mx, my, ax, ay) * side(lx, ly, mx, my, bx, by) < 0 &&
         side(ax, ay, bx, by, lx, ly) * side(ax, ay, bx, by, mx, my) < 0;
}

}  // namespace

// The slalom's curve: from where he stands, round each pole on alternate sides (the first on
// the side first), through the middle of each line between two poles, into the finish; each
// stretch the arc through the middle before a pole, the point beside it and the middle after.
void TDrillPlayer::PlanCurve(const std::vector<TrainingObjectPtr>& poles, const std::vector<TrainingObjectPtr>& lines,
                             float first) {
  curve_.clear();
  crossings_.clear();
  keys_.clear();
  keyat_ = 0;
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  const auto& finish = TTraining::run.state.finishzone;
  if (!me || !finish || poles.empty()) return;
  std::vector<std::pair<float, float>> mids{{me->x, me->y}};
  for (size_t k = 0; k + 1 < poles.size(); ++k)
    mids.push_back({(poles[k]->x + poles[k + 1]->x) / 2, (poles[k]->y + poles[k + 1]->y) / 2});
  mids.push_back({finish->x, finish->y});
  curve_.push_back(mids.front());
  const float beside = YtP(kSlalomBeside);
  float side = first;
  for (size_t k = 0; k < poles.size(); ++k, side = -side) {
    const auto a = mids[k], c = mids[k + 1];
    const float len = std::max(1.0f, GetDistance(a.first, a.second, c.first, c.second));
    const float nx = -(c.second - a.second) / len, ny = (c.first - a.first) / len;
    AddArc(curve_, a, {poles[k]->x + side * beside * nx, poles[k]->y + side * beside * ny}, c);
    if (k < lines.size() && k + 1 < poles.size()) crossings_.push_back({curve_.size() - 1, lines[k]});
  }
}

// The slalom's keys, a frame each to the finish, searched on the engine's own rules for his
// stick and his run: from where he stands, every key a frame can hold, and of the ways so made
// the most promising kept (the farthest along the curve, less what they stray from it; a way
// gets no farther than the crossing of a line it has not split), a way that touches a pole or
// strays far from the curve dropped, until one has split every line and stands in the finish
// zone. False when none does before the clock runs out.
bool TDrillPlayer::PlanKeys() {
  keys_.clear();
  keyat_ = 0;
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  const auto& finish = TTraining::run.state.finishzone;
  if (!me || !me->joy || !finish || curve_.size() < 2) return false;
  std::vector<std::pair<float, float>> poles;
  for (const TrainingObjectPtr& p : TTraining::run.props)
    if (dynamic_cast<TPole*>(p.get())) poles.push_back({p->x, p->y});
  const float nearest2 = YtP(kSlalomNearest) * YtP(kSlalomNearest);
  // The finish zone's inner ring (his sprite over the zone's counts sooner).
  const float reach = finish->img ? float(ImageWidth(finish->img)) * 0.5f * playertunables.spritescale * finish->scl : YtP(1);
  auto gap2 = [&](size_t i, float x, float y) {
    const float dx = curve_[i].first - x, dy = curve_[i].second - y;
    return dx * dx + dy * dy;
  };
  auto follow = [&](size_t i, float x, float y) {
    while (i + 1 < curve_.size() && gap2(i + 1, x, y) <= gap2(i, x, y)) ++i;
    return i;
  };
  auto cap = [&](size_t g) { return g < crossings_.size() ? crossings_[g].at : curve_.size() - 1; };
  struct TWay {
    TFootModel m;
    size_t i, g;  // his place on the curve, the lines split
    float score;
    int parent;
    signed char kx, ky;
  };
  struct TTrace {
    int parent;
    signed char kx, ky;
    float x, y;
    size_t i;
  };
  size_t gate = 0;
  while (gate < crossings_.size() && !Listed(crossings_[gate].line.get())) ++gate;
  const TFootModel start{{me->joy->AxisX(), me->joy->AxisY(), me->joy->direction.Value(), me->joy->force},
                         me->x, me->y, me->xvel, me->yvel, me->direction, me->pace,
                         int(std::min<double>(frameclock.currenttime - me->runtime, 1e6))};
  const int frames = (std::max(0, TTraining::run.state.timeleft) + 1) * 34;
  std::vector<TWay> ways{TWay{start, std::min(follow(along_, me->x, me->y), cap(gate)), gate, 0, -1, 0, 0}}, next;
  std::vector<std::vector<TTrace>> traces;
  std::vector<size_t> order;
  std::unordered_set<uint64_t> seen;
  bool found = false;
  for (int d = 0; d < frames && !found && !ways.empty(); ++d) {
    next.clear();
    for (size_t n = 0; n < ways.size(); ++n)
      for (int c = 0; c < 9; ++c) {
        TWay w = ways[n];
        w.parent = int(n);
        w.kx = static_cast<signed char>(c % 3 - 1);
        w.ky = static_cast<signed char>(c / 3 - 1);
        const float ox = w.m.x, oy = w.m.y;
        w.m.Step(w.kx, w.ky);
        bool touched = false;
        for (const auto& [px, py] : poles)
          touched = touched || (w.m.x - px) * (w.m.x - px) + (w.m.y - py) * (w.m.y - py) < nearest2;
        if (touched) continue;
        if (w.g < crossings_.size() && StepCrosses(crossings_[w.g].line.get(), ox, oy, w.m.x, w.m.y)) ++w.g;
        w.i = std::min(follow(w.i, w.m.x, w.m.y), cap(w.g));
        const float off = std::sqrt(gap2(w.i, w.m.x, w.m.y));
        if (off > YtP(kSlalomStray)) continue;
        w.score = float(w.i) - kSlalomOff * off;
        if (w.g >= crossings_.size() && GetDistance(w.m.x, w.m.y, finish->x, finish->y) < reach) w.score += 1e6f;
        next.push_back(w);
      }
    // The best first (the earlier of two alike); of ways that stand alike (within a fifth of a
    // pixel, and a fiftieth of a pixel a step), only the best.
    order.resize(next.size());
    for (size_t n = 0; n < order.size(); ++n) order[n] = n;
    auto better = [&](size_t a, size_t b) { return next[a].score > next[b].score || (next[a].score == next[b].score && a < b); };
    if (order.size() > 2 * kSlalomWays) {
      std::nth_element(order.begin(), order.begin() + std::ptrdiff_t(2 * kSlalomWays), order.end(), better);
      order.resize(2 * kSlalomWays);
    }
    std::sort(order.begin(), order.end(), better);
    ways.clear();
    seen.clear();
    traces.emplace_back();
    for (size_t n : order) {
      if (ways.size() >= kSlalomWays) break;
      const TWay& w = next[n];
      const uint64_t q = (uint64_t(uint16_t(int(w.m.x * 5))) << 48) ^ (uint64_t(uint16_t(int(w.m.y * 5))) << 32) ^
                         (uint64_t(uint16_t(int(w.m.vx * 50))) << 16) ^ uint64_t(uint16_t(int(w.m.vy * 50)));
      if (!seen.insert(q).second) continue;
      ways.push_back(w);
      traces.back().push_back({w.parent, w.kx, w.ky, w.m.x, w.m.y, w.i});
      found = found || w.score >= 1e6f;
    }
  }
  if (!found) return false;
  // Back from the best way (the first kept) to this frame.
  int n = 0;
  for (size_t d = traces.size(); d > 0; --d) {
    const TTrace& t = traces[d - 1][size_t(n)];
    keys_.push_back({t.kx, t.ky, t.x, t.y, t.i});
    n = t.parent;
  }
  std::reverse(keys_.begin(), keys_.end());
  return true;
}

// The slalom on foot: the planned keys while he is where the plan has him, else a new plan (his
// first steps off the mark may not go as reckoned). False when no plan reaches the finish in
// time: he then follows the weave as on the dribbling slalom.
bool TDrillPlayer::Slalom(bool& left, bool& right, bool& up, bool& down) {
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  if (!me || !me->joy) return false;
  if (!planned_) Plan();
  if (curve_.size() < 2 || planfailed_) return false;
  if (keyat_ > 0 && keyat_ <= keys_.size() &&
      GetDistance(me->x, me->y, keys_[keyat_ - 1].x, keys_[keyat_ - 1].y) > 0.01f)
    keys_.clear();
  if (keys_.empty() || keyat_ >= keys_.size()) planfailed_ = !PlanKeys();
  if (keyat_ >= keys_.size()) return false;
  const TPlannedStep& k = keys_[keyat_++];
  along_ = k.i;
  left = k.kx < 0;
  right = k.kx > 0;
  up = k.ky < 0;
  down = k.ky > 0;
  return true;
}

bool TDrillPlayer::Pursue(float& want) {
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  if (!me) return false;
  if (!planned_) Plan();
  if (points_.size() < 2) return false;
  TWeaveStyle w = Weave();
  if (smooth_) w = {0, 1.5f, 4};
  const float px = me->x + me->xvel * w.lead, py = me->y + me->yvel * w.lead;
  // A line still whole once he is past the pole after it (he went round the far end of a pole):
  // back to the stretch that crosses it.
  for (size_t i = 1; i <= seg_ && i < points_.size(); ++i)
    if (points_[i].until && !Done(points_[i])) {
      seg_ = i - 1;
      break;
    }
  // On the far side of a line that has not split (he came round it, or crossed it before it
  // woke): straight back to the point before it, then along the stretch that crosses it.
  if (seg_ + 1 < points_.size() && points_[seg_ + 1].until && !Done(points_[seg_ + 1]) &&
      GetDistance(me->x, me->y, points_[seg_ + 1].x, points_[seg_ + 1].y) < YtP(1))
    back_ = true;
  if (back_) {
    const TWaypoint& w = points_[seg_];
    if (GetDistance(me->x, me->y, w.x, w.y) >= YtP(1)) {
      want = GetAngle(me->x, me->y, w.x, w.y);
      return true;
    }
    back_ = false;
  }
  // Where he is along the line: the nearest point of this stretch or the next two.
  float nearest = -1, along = 0;
  size_t at = seg_;
  for (size_t k = seg_; k + 1 < points_.size() && k < seg_ + 3; ++k) {
    const TWaypoint &a = points_[k], &b = points_[k + 1];
    const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const float t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0f, 1.0f) : 0;
    const float d = std::hypot(px - a.x - t * dx, py - a.y - t * dy);
    if (nearest < 0 || d < nearest) {
      nearest = d;
      at = k;
      along = t;
    }
  }
  // Not past a stretch whose line is still whole.
  if (at > seg_ && points_[seg_ + 1].until && !Done(points_[seg_ + 1])) {
    at = seg_;
    along = 1;
  }
  seg_ = at;
  // Then the way ahead along it.
  float rest = YtP(w.ahead), tx = points_.back().x, ty = points_.back().y;
  for (size_t k = at; k + 1 < points_.size(); ++k, along = 0) {
    const TWaypoint &a = points_[k], &b = points_[k + 1];
    const float len = std::hypot(b.x - a.x, b.y - a.y), left = (1 - along) * len;
    if (rest <= left && len > 0) {
      const float t = along + rest / len;
      tx = a.x + (b.x - a.x) * t;
      ty = a.y + (b.y - a.y) * t;
      break;
    }
    rest -= left;
  }
  want = GetAngle(px, py, tx, ty);
  if (smooth_ && at + 1 < points_.size()) {
    // Along the curve itself: the way it goes from the point of it nearest him, turned back
    // toward it by as much as he is off it (cutting a bend would take the ball into a cone).
    const TWaypoint &a = points_[at], &b = points_[at + 1];
    const float sx = me->x + me->xvel * w.lead, sy = me->y + me->yvel * w.lead;
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len > 0) {
      const float t = std::clamp(((sx - a.x) * dx + (sy - a.y) * dy) / (len * len), 0.0f, 1.0f);
      const float nx = a.x + dx * t, ny = a.y + dy * t;
      const float off = (dx * (sy - a.y) - dy * (sx - a.x)) / len / YtP(1);
      want = GetAngle(nx, ny, tx, ty) - float(std::atan(off)) * 57.29578f;
    }
  }
  return true;
}

bool TDrillPlayer::Done(const TWaypoint& w) const {
  // A split line has left the list (a dormant one is only not alive yet).
  if (dynamic_cast<TTrainingLine*>(w.until.get())) return !Listed(w.until.get());
  if (auto* pole = dynamic_cast<TPole*>(w.until.get())) return pole->colour != u"FFFF00";
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  return me && GetDistance(me->x, me->y, w.x, w.y) < YtP(2);
}

// Whether a slide begun now knocks over the cone at (x, y): the slide goes the way he runs, at
// his speed times his slide's push and slowing by a twentieth a step, and the sliding figure
// reaches a yard or so beyond his middle and most of a yard to each side; the cone must lie in
// the slide's first half, where it still goes at pace.
bool SlideSweeps(const TPlayer& me, float x, float y) {
  if (!me.PlayerOnFeet() || me.speed < 0.3f) return false;
  const float c = float(CosDeg(me.direction)), s = float(SinDeg(me.direction));
  const float along = (x - me.x) * c + (y - me.y) * s, across = std::fabs((y - me.y) * c - (x - me.x) * s);
  const float reach = me.speed * me.tackling * 0.95f * (1 - std::pow(0.95f, 20.0f)) / 0.05f;
  return along > -YtP(0.3f) && along < std::min(reach + YtP(1), YtP(4)) && across < YtP(0.7f);
}

// A slide begun from (x, y) at the velocity (vx, vy), its kick pressed at the clock's time and
// his figure's frame last turned at lastframe, played out step by step on the engine's
// rules (TPlayer::CheckKick, UpdateMovement and UpdateAnimation, then TCone::CheckKnockOver the
// next step): the run's speed times his slide's push, a twentieth lost a step, for as long as
// his slide lasts, and a cone knocked over wherever his figure, as the cone's check draws it,
// overlaps it. Gives how many of the standing cones fall.
int PlaySlide(const TPlayer& me, float x, float y, float vx, float vy, int time, int lastframe,
              const std::vector<TrainingObjectPtr>& standing, float* end = nullptr,
              std::array<bool, 64>* fell = nullptr) {
  vx *= me.tackling;
  vy *= me.tackling;
  const float direction = float(ATan2Deg(vy, vx));
  float rot = direction;
  switch (me.GetFacingDirection(direction)) {
    case 2: rot = direction - 270; break;
    case 3: rot = direction - 90; break;
    case 0: rot = direction - 180; break;
    default: break;
  }
  const float scale = playertunables.spritescale;
  const int steps = me.slide_delay / kStepMs;
  std::array<bool, 64> down{};
  int count = 0, frame = 0;
  int t = time + kStepMs;  // the step that takes the kick
  for (int k = 1; k <= steps; ++k) {
    // The step before: the move, then the figure's frame.
    vx *= playertunables.slidefriction;
    vy *= playertunables.slidefriction;
    x += vx;
    y += vy;
    if (t > lastframe + playertunables.framelength) {
      lastframe = t;
      if (frame < 7) ++frame;  // the table's end: held until the slide is over
    }
    t += kStepMs;
    for (size_t i = 0; i < standing.size() && i < down.size(); ++i) {
      const TTrainingObject& c = *standing[i];
      if (down[i] || std::fabs(c.x - x) > YtP(4) || std::fabs(c.y - y) > YtP(4)) continue;
      if (ImagesOverlap(me.imgPlayer, x, y, frame, rot, scale, scale, c.img, c.x, c.y, 0, 0, scale, scale)) {
        down[i] = true;
        ++count;
      }
    }
  }
  if (end) {
    end[0] = x;
    end[1] = y;
  }
  if (fell) *fell = down;
  return count;
}

// Whether to slide now: a slide begun now knocks a cone over, and a slide begun after running on
// as he runs for up to eight steps more would neither take more of them nor, taking as many,
// leave him at the next of his cones (order: the cones in the order he means to take them) two
// steps sooner or more, the strides before it counted and the run on from where it ends reckoned
// at his top speed. (A slide from a jog goes a few yards where one a few strides later, at a run,
// carries him on toward his next cone.)
bool SlideNow(const TPlayer& me, const std::vector<TrainingObjectPtr>& order) {
  std::vector<TrainingObjectPtr> standing;
  for (const TrainingObjectPtr& p : TTraining::run.props)
    if (dynamic_cast<TCone*>(p.get()) && p->alive) standing.push_back(p);
  float end[2];
  std::array<bool, 64> fell{};
  const int now = PlaySlide(me, me.x, me.y, me.xvel, me.yvel, frameclock.currenttime, me.lastframetime, standing,
                            end, &fell);
  if (now == 0) return false;
  // The first cone of his order that this slide leaves standing.
  const TTrainingObject* next = nullptr;
  for (const TrainingObjectPtr& c : order) {
    bool falls = false;
    for (size_t i = 0; i < standing.size() && i < fell.size(); ++i) falls = falls || (standing[i] == c && fell[i]);
    if (c->alive && !falls) {
      next = c.get();
      break;
    }
  }
  // Steps until he is at it, for a slide begun k steps from now that ends at e.
  const float top = std::max(me.pace * playertunables.playerfriction / (1 - playertunables.playerfriction), 0.5f);
  const auto reach = [&](int k, const float* e) {
    return float(k) + (next ? GetDistance(e[0], e[1], next->x, next->y) / top : 0.0f);
  };
  const float soonest = reach(0, end) - 2;
  float x = me.x, y = me.y, vx = me.xvel, vy = me.yvel;
  int lastframe = me.lastframetime;
  const float a = float(FloatToInt(me.joy ? me.joy->direction.Value() : me.direction));
  const float push = me.joy && me.joy->force > 0.2f ? me.pace : 0;
  for (int k = 1; k <= 8; ++k) {
    const int t = frameclock.currenttime + kStepMs * k;
    vx = (vx + float(CosDeg(a)) * push) * playertunables.playerfriction;
    vy = (vy + float(SinDeg(a)) * push) * playertunables.playerfriction;
    x += vx;
    y += vy;
    if (t > lastframe + playertunables.framelength) lastframe = t;
    const int later = PlaySlide(me, x, y, vx, vy, t, lastframe, standing, end);
    if (later > now || (later == now && reach(k, end) < soonest)) return false;
  }
  return true;
}

// From eight tackling cones up, where the clock is tight, he plans his round and steers on his
// run's own rule (below); with fewer he runs at the nearest cone with the stick pointed straight
// at it, as he always has, and the club trial's single cone is played the same as ever.
bool TightCones() { return TTraining::run.trainingtype == kDrillTacklingAdvanced && TTraining::run.state.gatecount >= 8; }

// The cones' round, as slides: of every order of the standing cones, and of every way of taking
// two cones near each other in one slide (run at along the line through them), the one that
// costs least from where he stands (or where his slide ends). A leg costs its length, a turn
// (at each end of the leg, for a pair run at along its line) and a slide's worth of time that
// running would have saved; where a slide leaves him and which way he goes then is reckoned from
// the cone slid into before (or the pair's first cone). Every set of cones is searched with the
// last two cones of the way so far (at most a dozen cones: a few million steps, once for each cone
// that falls).
void TDrillPlayer::OrderCones() {
  cones_.clear();
  online_ = false;
  paired_.clear();
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  if (!me) return;
  std::vector<TrainingObjectPtr> all;
  for (const TrainingObjectPtr& p : TTraining::run.props)
    if (dynamic_cast<TCone*>(p.get()) && p->alive) all.push_back(p);
  standing_ = int(all.size());
  const int n = std::min(int(all.size()), 12);
  if (n == 0) return;
  all.resize(size_t(n));
  // Where he sets off from: a slide carries him on, slowing by a twentieth a step, to its end.
  float sx = me->x, sy = me->y;
  if (!me->PlayerOnFeet()) {
    const float left = std::max(0.0f, float(me->slide_start + me->slide_delay - frameclock.currenttime) / 30.0f);
    const float on = (1 - std::pow(0.95f, left)) / 0.05f;
    sx += me->xvel * on;
    sy += me->yvel * on;
  }
  const bool moving = me->speed > 0.5f;
  // A turn costs this many yards a radian (swing: at full run onto a pair's line); a slide the
  // time of this many yards' run over the ground it covers (it lasts a second and leaves him to
  // pick up speed again); two cones this far apart or nearer may be taken by one slide, run at
  // from runup behind the first; a slide leaves him this far on past its cone.
  const float turn = YtP(3), swing = YtP(4), slide = YtP(1), pair = YtP(5.5f), on = YtP(0.5f),
              runup = YtP(3);
  const auto px = [&](int i) { return i == n ? sx : all[size_t(i)]->x; };
  const auto py = [&](int i) { return i == n ? sy : all[size_t(i)]->y; };
  // Where the slide into last, come at from before, leaves him, and which way he goes then.
  const auto leave = [&](int before, int last, float& ex, float& ey, float& heading, bool& turns) {
    if (last == n) {
      ex = sx;
      ey = sy;
      heading = me->direction;
      turns = moving;
      return;
    }
    const float d = GetDistance(px(before), py(before), px(last), py(last));
    ex = px(last) + (d > 0 ? (px(last) - px(before)) / d * on : 0);
    ey = py(last) + (d > 0 ? (py(last) - py(before)) / d * on : 0);
    heading = GetAngle(px(before), py(before), px(last), py(last));
    turns = true;
  };
  // best[mask][last][before]: the least cost through the cones of mask ending at last, with before
  // the cone slid into before it (or the first of its pair; n: where he set off).
  const int states = 1 << n, m = n + 1;
  std::vector<float> best(size_t(states) * size_t(m) * size_t(m), 1e30f);
  std::vector<short> from(best.size(), -1);  // the state before, as last * m + before
  const auto at = [&](int mask, int last, int before) {
    return (size_t(mask) * size_t(m) + size_t(last)) * size_t(m) + size_t(before);
  };
  best[at(0, n, n)] = 0;
  std::vector<std::vector<int>> near(static_cast<size_t>(n));
  for (int j = 0; j < n; ++j)
    for (int k = 0; k < n; ++k)
      if (k != j && GetDistance(px(j), py(j), px(k), py(k)) <= pair) near[size_t(j)].push_back(k);
  const auto relax = [&](size_t k, float d, int last, int before) {
    if (d < best[k]) {
      best[k] = d;
      from[k] = static_cast<short>(last * m + before);
    }
  };
  for (int mask = 0; mask < states; ++mask)
    for (int last = 0; last < m; ++last) {
      if (last < n && !(mask & (1 << last))) continue;
      if (last == n && mask != 0) continue;
      for (int before = 0; before < m; ++before) {
        const float c = best[at(mask, last, before)];
        if (c >= 1e29f) continue;
        float ex, ey, heading;
        bool turns;
        leave(before, last, ex, ey, heading, turns);
        for (int j = 0; j < n; ++j) {
          if (mask & (1 << j)) continue;
          const float way = GetAngle(ex, ey, px(j), py(j));
          const float leg = c + GetDistance(ex, ey, px(j), py(j)) + slide +
                            (turns ? turn * GetAngleDifference(heading, way, 1) * 3.14159265f / 180 : 0);
          relax(at(mask | (1 << j), j, last), leg, last, before);
          for (int k : near[size_t(j)]) {
            if (mask & (1 << k)) continue;
            // Run at from a few yards behind the first, along the line through the two.
            const float gap = GetDistance(px(j), py(j), px(k), py(k));
            const float bx = px(j) - (px(k) - px(j)) / gap * runup, by = py(j) - (py(k) - py(j)) / gap * runup;
            const float to = GetAngle(ex, ey, bx, by), along = GetAngle(px(j), py(j), px(k), py(k));
            const float both = c + GetDistance(ex, ey, bx, by) + runup + gap + slide +
                               (turns ? turn * GetAngleDifference(heading, to, 1) * 3.14159265f / 180 : 0) +
                               swing * GetAngleDifference(to, along, 1) * 3.14159265f / 180;
            relax(at(mask | (1 << j) | (1 << k), k, j), both, last, before);
          }
        }
      }
    }
  int last = n, before = n;
  float least = 1e30f;
  for (int l = 0; l < n; ++l)
    for (int b = 0; b < m; ++b)
      if (best[at(states - 1, l, b)] < least) {
        least = best[at(states - 1, l, b)];
        last = l;
        before = b;
      }
  int mask = states - 1;
  std::vector<TrainingObjectPtr> order;
  std::vector<bool> joined;
  while (last < n) {
    const int prev = from[at(mask, last, before)];
    const int plast = prev / m, pbefore = prev % m;
    order.push_back(all[size_t(last)]);
    mask &= ~(1 << last);
    if (before != plast) {
      // Taken with the cone before it in one slide.
      order.push_back(all[size_t(before)]);
      joined.push_back(false);
      joined.push_back(true);
      mask &= ~(1 << before);
    } else {
      joined.push_back(false);
    }
    last = plast;
    before = pbefore;
  }
  cones_.assign(order.rbegin(), order.rend());
  paired_.assign(joined.rbegin(), joined.rend());
}

bool TDrillPlayer::Target(float& x, float& y) {
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  const int kind = TTraining::run.trainingtype;
  if (kind == kDrillPace || kind == kDrillDribbling) {
    if (!planned_) Plan();
    while (next_ + 1 < points_.size() && Done(points_[next_])) ++next_;
    if (next_ >= points_.size()) return false;
    // Over a line that has not split (he crossed it before it woke): back across and over again.
    const TWaypoint& w = points_[next_];
    if (next_ > 0 && dynamic_cast<TTrainingLine*>(w.until.get()) && !Done(w) &&
        GetDistance(me->x, me->y, w.x, w.y) < YtP(1))
      --next_;
    x = points_[next_].x;
    y = points_[next_].y;
    return true;
  }
  // Missing on purpose, he does not tackle.
  if (policy_ == kPolicyMiss) return false;
  if (kind == kDrillTacklingAdvanced && !TightCones()) {
    if (!Nearest<TCone>(*me, x, y)) return false;
    // Too close to slide into it: back off five yards, then run at it again.
    const float d = GetDistance(me->x, me->y, x, y);
    // A slide from a standstill goes nowhere: near the cone without the pace to reach it, he
    // backs off too.
    if (d < YtP(1.2f) || (d < YtP(2.5f) && me->PlayerOnFeet() && me->speed < kSlidePace)) backing_ = true;
    if (backing_ && d > YtP(4)) backing_ = false;
    if (backing_ && d > 0) {
      x += (me->x - x) / d * YtP(5);
      y += (me->y - y) / d * YtP(5);
    }
    return true;
  }
  if (kind == kDrillTacklingAdvanced) {
    int standing = 0;
    for (const TrainingObjectPtr& p : TTraining::run.props)
      if (dynamic_cast<TCone*>(p.get()) && p->alive) ++standing;
    if (standing != standing_) OrderCones();
    while (!cones_.empty() && !cones_.front()->alive) {
      cones_.erase(cones_.begin());
      paired_.erase(paired_.begin());
      online_ = false;
    }
    if (cones_.empty()) return false;
    x = cones_.front()->x;
    y = cones_.front()->y;
    if (paired_.front() && cones_.size() > 1 && me->PlayerOnFeet() && online_) {
      // On the pair's line but gone past the first cone or wide of the line without his slide:
      // the two are taken one at a time.
      const TrainingObjectPtr& far = cones_[1];
      const float len = GetDistance(x, y, far->x, far->y);
      const float ux = len > 0 ? (far->x - x) / len : 0, uy = len > 0 ? (far->y - y) / len : 0;
      const float t = (me->x - x) * ux + (me->y - y) * uy;
      const float off = std::fabs((me->y - y) * ux - (me->x - x) * uy);
      if (t > 0 || off > YtP(2)) paired_.front() = false;
    }
    if (paired_.front() && cones_.size() > 1 && me->PlayerOnFeet()) {
      // A pair taken in one slide: he runs onto the line through the two from behind the first,
      // looking a few yards ahead along it, and straight on through them once he is on it.
      const TrainingObjectPtr& far = cones_[1];
      const float len = GetDistance(x, y, far->x, far->y);
      if (len > 0) {
        const float ux = (far->x - x) / len, uy = (far->y - y) / len;
        const float t = (me->x - x) * ux + (me->y - y) * uy;
        const float off = std::fabs((me->y - y) * ux - (me->x - x) * uy);
        const float ahead = YtP(3);
        // Until he is on the line behind the first cone, he makes for a point on it three yards
        // behind; once there, he keeps to it.
        if (!online_ && t < -YtP(2) &&
            (off < YtP(0.7f) || GetDistance(me->x, me->y, x - ux * ahead, y - uy * ahead) < YtP(1.5f)))
          online_ = true;
        if (!online_) {
          x -= ux * ahead;
          y -= uy * ahead;
        } else if (t < -ahead) {
          x += ux * (t + ahead);
          y += uy * (t + ahead);
        } else {
          x = far->x + ux * YtP(2);
          y = far->y + uy * YtP(2);
        }
        return true;
      }
    }
    // On top of it and not going its way: back off a couple of yards, then run at it again.
    // Near it and slow he only runs at it: the slide's reach comes with a few strides.
    const float d = GetDistance(me->x, me->y, x, y);
    if (d < YtP(1) && me->PlayerOnFeet() && !SlideSweeps(*me, x, y)) backing_ = true;
    if (backing_ && d > YtP(2.5f)) backing_ = false;
    if (backing_ && d > 0) {
      x += (me->x - x) / d * YtP(3);
      y += (me->y - y) / d * YtP(3);
    }
    return true;
  }
  if (kind == kDrillTackling && balllist.active) {
    const TBall& b = *balllist.active;
    x = b.x;
    y = b.y;
    // A pass on its way round the ring: chasing the ball he comes up behind it every time, so he
    // runs to the first point of its roll that he can reach before it does, and lets it run into
    // him there.
    if (!b.controlledby && b.velocity > 0.5f && b.z < float(playertunables.playerheight)) {
      // His top speed is nine times his push a step (the friction keeps nine tenths); he counts
      // a fifth more, so that he goes for the ball a little ahead and meets it square rather
      // than at the last stride from behind.
      const float top = 9 * me->pace * 1.2f;
      const float c = float(CosDeg(b.direction)), s = float(SinDeg(b.direction));
      float bx = b.x, by = b.y, v = b.velocity;
      // Not beyond the man it is passed to: he stops it there.
      float reach = 1e9f;
      if (const TPlayer::Ptr to = TPlayer::GetPlayerById(b.passtoid); to) {
        reach = GetDistance(b.x, b.y, to->x, to->y);
        x = to->x;
        y = to->y;
      }
      for (int t = 1; t <= 200 && v > 0.2f && GetDistance(b.x, b.y, bx, by) < reach; ++t) {
        v *= balltunables.fricGrass;
        bx += c * v;
        by += s * v;
        if (GetDistance(me->x, me->y, bx, by) <= top * float(t) + YtP(0.5f)) {
          x = bx;
          y = by;
          break;
        }
      }
    }
    return true;
  }
  return false;
}

void TDrillPlayer::SetPiece(bool& left, bool& right, bool& kick) {
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  TBall* b = balllist.active.get();
  if (!me || !me->joy || !b || b->controlledby != me || matchglobals.setpieceready == 0 || frameclock.currenttime < matchglobals.setpieceready + 1000)
    return;
  const float aim = me->joy->direction.Value();
  // Missing on purpose: straight down the pitch, away from every gate and the goal.
  const float want = policy_ == kPolicyMiss ? 90.0f : SetPieceAim(*b, aim);
  const float turn = GetAngleDifference(aim, want, 0);
  if (std::fabs(turn) <= 1) {
    // A free kick from close in is struck with the kick held (a shot): tapped, it is chipped at
    // the goal with a power that its distance gives, and from twenty yards the chip comes down
    // on the bar every time; from farther out the chip dips under it and over the wall.
    const float fromgoal = GetDistance(b->x, b->y, 0, float(-pitchglobals.goalline));
    if (TTraining::run.trainingtype == kDrillShootingAdvanced && policy_ == kPolicyRun && fromgoal < YtP(22.5f)) {
      if (holdkick_ == 0 && kickwait_ == 0) holdkick_ = 20;
      return;
    }
    // Past a keeper from where a held kick is lobbed (he himself beyond thirty yards of the
    // goal, though the ball may lie a whisker nearer): held for the power LobHold gives (fifty
    // and two a frame held, at most a hundred); the tapped chip's power, a tenth of the
    // distance, drops it yards short, where the keeper gathers it.
    if (TTraining::run.trainingtype == kDrillShootingAdvanced && policy_ == kPolicyRun &&
        TTraining::run.state.opponents > 0 && float(me->distancetogoal_opp) > YtP(30)) {
      if (holdkick_ == 0 && kickwait_ == 0) holdkick_ = LobHold(*b, want, fromgoal);
      return;
    }
    kick = true;
    return;
  }
  if (holdkick_ > 0) return;
  // Left turns the aim by twice the side's shooting direction a step, right the other way.
  const bool more = turn > 0;
  if (more == (me->GetShootingDirection() == 1)) left = true;
  else right = true;
}

bool TDrillPlayer::Crossing(float& x, float& y, bool& run, bool& kick) {
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  if (!me) return false;
  const int kind = TTraining::run.trainingtype;
  const TTrainingState& st = TTraining::run.state;
  TBall* b = balllist.active.get();
  const float h = float(playertunables.playerheight);
  const bool mine = b && b->controlledby == me;
  // Where he waits for a ball: the start; heading, the spot he heads from and the way he heads.
  float wx = float(TTraining::run.startx), wy = float(TTraining::run.starty), aim = 270;
  const bool heading = kind == kDrillHeading || kind == kDrillHeadingAdvanced;
  // Heading: the way from the spot to what he heads at, and from where he stands once he is
  // near it (he stops within a yard or so of it, and heads from there).
  float tx = 0, ty = 0, here = 270;
  if (heading) {
    // A gate's spot is kept until that gate is passed.
    if (!gate_ || !gate_->alive || !Listed(gate_.get())) {
      gate_ = nullptr;
      HeadingSpot(spot_[0], spot_[1], spot_[2], spot_[3], me->x, me->y, gate_);
    }
    wx = spot_[0];
    wy = spot_[1];
    tx = spot_[2];
    ty = spot_[3];
    aim = GetAngle(wx, wy, tx, ty);
    here = GetDistance(me->x, me->y, wx, wy) < YtP(3) ? GetAngle(me->x, me->y, tx, ty) : aim;
  }
  // The ball on its way: a header waits for it, a shot is met.
  const bool flying = b && !mine && !b->ingoal && (b->z > 1 || b->velocity > 0.5f) &&
                      b->lastkickedby == me && frameclock.currenttime < lastcall_ + 6000;
  if (kind == kDrillShooting && mine) {
    // In front of the goal a few yards outside the line with it, then struck at the far corner.
    const float out = YtP(float(st.linedistance) + 3.5f);
    const float sx = std::clamp(me->x, -YtP(2), YtP(2)), sy = float(-pitchglobals.goalline) + out;
    run = true;
    const float in = me->y + float(pitchglobals.goalline);
    if (GetDistance(me->x, me->y, sx, sy) <= YtP(1.5f)) aiming_ = true;
    if (in < YtP(float(st.linedistance) + 1)) aiming_ = false;
    // From sixteen yards out or more he shoots from where he gathered the ball: it stops a dozen
    // yards wide of where he called from, and carried in front of the goal it slows him to a
    // walk and into the defenders' reach, so that three goals took longer than the clock gives.
    // From there the angle is still open enough to pass the keeper at the far post (nearer in,
    // it is not).
    if (st.linedistance >= 16 && in >= YtP(float(st.linedistance) + 2.5f)) aiming_ = true;
    if (!aiming_) {
      x = sx;
      y = in < YtP(float(st.linedistance) + 1) ? sy + YtP(3) : sy;
      return false;
    }
    if (side_ == 0) {
      // The corner away from the keeper when there is one, else the far one; just inside the
      // post, where a keeper in the middle does not reach.
      float from = me->x;
      if (playerglobals.players)
        ForEachPlayer(*playerglobals.players, [&](TPlayer& p) {
          if (p.selectionno == 0 && p.teamid != me->teamid) from = p.x;
        });
      side_ = from >= 0 ? -1 : 1;
    }
    // The keeper stands three yards out toward the ball and his dive reaches a yard and a half
    // or so: from the middle a shot 0.8 yards inside the post passes him by about two and a half
    // yards where it crosses his line, so it must leave within a degree of that line (the stick
    // comes round a fifth of the way a frame, and the shot goes the way it points).
    x = float(side_) * (float(pitchglobals.goalpost) - YtP(TTraining::run.state.opponents > 0 ? 0.8f : 1.5f));
    y = float(-pitchglobals.goalline);
    // From wide he carries it on toward the far post until he is near the line, where the angle
    // is at its widest.
    const bool near = st.linedistance < 16 || in <= YtP(float(st.linedistance) + 1.5f);
    if (near && GetAngleDifference(me->joy ? me->joy->direction.Value() : me->direction, GetAngle(me->x, me->y, x, y), 1) < 1) {
      kick = true;
      shot_ = true;
      aiming_ = false;
      side_ = 0;
    }
    return false;
  }
  // The ball he called for: met where it stops (a pass from thirty yards out comes up short).
  if (kind == kDrillShooting && b && !b->ingoal && b->lastkickedby == me && !shot_ &&
      frameclock.currenttime < lastcall_ + 10000) {
    const bool near = GetDistance(me->x, me->y, b->x, b->y) < YtP(4) || b->velocity < 1;
    x = near ? b->x : b->metax;
    y = near ? b->y : b->metay;
    run = true;
    return false;
  }
  if (flying && heading && b->lastkicktype == kKickLob) {
    // The cross comes at him along his own line and passes over his head on its way down: he
    // stays put and jumps once it is a few strides off, so that it meets his head low enough to
    // stay under the bar; in the air the arrows turn him the way he heads it.
    x = wx;
    y = wy;
    run = false;
    const bool step = StepIn(), early = step || kind == kDrillHeadingAdvanced;
    if (step) {
      // A step toward the crosser (he crosses from the side the player stands on), then he jumps
      // early enough to turn in the air.
      // To the ball's own line, a step on from where he called.
      x = stepx_ + (stepx_ < 0 ? -YtP(kStepIn) : YtP(kStepIn));
      const float c = float(CosDeg(b->direction)), sn = float(SinDeg(b->direction));
      y = std::fabs(c) > 0.1f ? b->y + (x - b->x) / c * sn : wy;
      run = me->PlayerOnFeet() && GetDistance(me->x, me->y, x, y) > YtP(0.3f) + me->speed * 23;
    }
    if (!me->PlayerOnFeet() && b->lastkicktype < kKickHeadPass && me->joy &&
        GetAngleDifference(me->joy->direction.Value(), here, 1) > 2) {
      x = me->x + float(CosDeg(here)) * YtP(10);
      y = me->y + float(SinDeg(here)) * YtP(10);
      run = true;
    }
    return b->lastkicktype < kKickHeadPass && b->z >= h &&
           GetDistance(me->x, me->y, b->x, b->y) < YtP(early ? 13 : 7.5f);
  }
  // A shot or a ball gone dead: back to his place, then call for the next one. Heading, he
  // comes to it from behind along the way he will head, so that he faces that way.
  x = wx;
  y = wy;
  if (heading && kind == kDrillHeadingAdvanced) {
    // Through a gate he goes straight to his spot (it lies in the crossing zone's reach, beyond
    // 19 yards of the goal, with a yard to spare), jumps early and turns to the gate in the air.
    const float d = GetDistance(me->x, me->y, wx, wy);
    if (d > YtP(1)) {
      run = d > YtP(0.3f) + me->speed * 23;
      return false;
    }
    if (me->speed > 0.05f) return false;
  } else if (heading && StepIn()) {
    // His way to the goal does not matter until he is in the air. He lets go of the keys where
    // his run carries him on to the spot.
    // Any spot near his own on that line does: the crosser stands thirty yards out from
    // wherever he calls.
    const float d = GetDistance(me->x, me->y, wx, wy);
    if (std::fabs(me->y - wy) > YtP(0.4f) || d > YtP(4)) {
      run = d > YtP(0.3f) + me->speed * 23;
      return false;
    }
    if (me->speed > 0.05f) return false;
  } else if (heading) {
    // He comes to his spot from six yards behind it along the way he will head, lets go of the
    // keys a few strides short and stops on it facing that way; facing elsewhere he goes round
    // again.
    const float ax = float(CosDeg(aim)), ay = float(SinDeg(aim));
    const float along = (wx - me->x) * ax + (wy - me->y) * ay;
    if (runup_ == 0) {
      x = wx - ax * YtP(6);
      y = wy - ay * YtP(6);
      if (GetDistance(me->x, me->y, x, y) > YtP(1.5f)) {
        run = true;
        return false;
      }
      runup_ = 1;
    }
    // He lets go where his run carries him on to the spot: the stick the keys pushed takes some
    // fourteen frames to come back, then a tenth of his speed goes a frame.
    if (runup_ == 1 && (along > me->speed * 23 + YtP(1) || GetAngleDifference(me->direction, aim, 1) > 30)) {
      // Straight at what he will head at: on that line the way to it stays the same as he
      // comes to a stop, so that he stops facing it.
      x = tx;
      y = ty;
      run = true;
      return false;
    }
    runup_ = 2;
    if (me->speed > 0.05f) return false;
    // Where he has stopped he must be in the crossing zone's reach and beyond 18 yards of the
    // goal, or the header rises over the bar; heading at the goal, outside the drill's line too.
    const float fromgoal = GetDistance(me->x, me->y, 0, float(-pitchglobals.goalline));
    const bool spot = GetDistance(me->x, me->y, wx, wy) <= YtP(2) && fromgoal >= YtP(18.2f) &&
                      -me->y >= float(pitchglobals.penboxd) + YtP(0.1f) &&
                      me->y > float(-pitchglobals.goalline) + YtP(float(st.linedistance) + 0.5f);
    if (!spot || !me->joy || GetAngleDifference(me->joy->direction.Value(), here, 1) > 3) {
      runup_ = 0;
      return false;
    }
  } else if (GetDistance(me->x, me->y, wx, wy) > YtP(1)) {
    run = true;
    return false;
  }
  // A headed ball is done with once it is in the net, saved or slowed, or has had time to pass
  // the gates; the next cross then comes to him where he stands (a call puts a new ball in play,
  // so the one on its way must have done its work).
  // A headed ball that comes back to his feet is tapped away, and that ball is done with too.
  const bool headed = heading && b && b->lastkickedby == me &&
                      ((b->lastkicktype >= kKickHeadPass && (b->velocity < 2.5f || frameclock.currenttime > b->kicktime + 2000)) ||
                       b->lastkicktype < kKickLob);
  const bool dead = !b || b->ingoal || headed || (b->z < 1 && b->velocity < 0.3f && !mine) ||
                    b->lastkickedby != me || frameclock.currenttime >= lastcall_ + 6000;
  if (dead && TTraining::CanCallForBall() && frameclock.currenttime > lastcall_ + 1500 && me->PlayerOnFeet()) {
    kick = true;
    stepx_ = me->x;
    lastcall_ = frameclock.currenttime;
    shot_ = false;
    ++calls_;
  }
  return false;
}

void TDrillPlayer::PointAt(float dx, float dy, bool& left, bool& right, bool& up, bool& down) {
  const bool across = std::fabs(dx) >= std::fabs(dy);
  const float share = across ? std::fabs(dy) / std::fabs(dx) : std::fabs(dx) / std::fabs(dy);
  carry_ += share;
  const bool lesser = carry_ >= 1;
  if (lesser) carry_ -= 1;
  right = dx > 0 && (across || lesser);
  left = dx < 0 && (across || lesser);
  down = dy > 0 && (!across || lesser);
  up = dy < 0 && (!across || lesser);
}

std::vector<TInputEvent> TDrillPlayer::Keys() {
  std::vector<TInputEvent> keys;
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  bool left = false, right = false, up = false, down = false, kick = false, header = false;
  if (kickwait_ > 0) --kickwait_;
  if (me && policy_ != kPolicyStand && TTraining::run.challengestate == kChallengeRunning) {
    const int kind = TTraining::run.trainingtype;
    float x = 0, y = 0, want = 0;
    if (kind == kDrillPace && policy_ == kPolicyRun && Slalom(left, right, up, down)) {
      // The slalom on foot, as planned.
    } else if ((kind == kDrillPace || kind == kDrillDribbling) && policy_ == kPolicyRun && Pursue(want)) {
      // A course: the stick brought round to the way along his line.
      int kx = 0, ky = 0;
      if (me->joy && smooth_) {
        // He keeps his run unless a sharp bend lies just ahead.
        bool gentle = true;
        for (size_t k = seg_; k < points_.size() && k < seg_ + 6; ++k) gentle = gentle && !points_[k].sharp;
        SteerRun(*me, want, gentle, kx, ky, true);
      } else if (me->joy) {
        SteerKeys(*me->joy, want, kx, ky);
      }
      left = kx < 0;
      right = kx > 0;
      up = ky < 0;
      down = ky > 0;
    } else if (Target(x, y)) {
      // At a tackle he lines himself up more finely than on a course.
      const float dx = x - me->x, dy = y - me->y, dead = YtP(TacklingDrill(kind) ? 0.3f : 0.75f);
      if (gates_ || kind == kDrillTacklingAdvanced) {
        // The gates and the tackling cones stand at any slant, and a stick that only points
        // eight ways drifts a yard off the crossing point onto a cone or a pole, or slides past
        // the cone: he points it straight at the point, the key of the longer way held and the
        // other one for the share of frames that makes up the slant. (The slalom's square turns
        // suit the eight ways as they are, and in the ring he runs at a ball on the move.)
        if (TightCones() && !me->PlayerOnFeet()) {
          // Down in a slide he lets the stick go: held, it would still point the way he slid
          // once he is up and swing round to the next cone only slowly, carrying him wide. For
          // the slide's last few steps he pushes it again, as far round toward his next point as
          // keeps his run (within the window of the way he slides), so that he pushes off at once.
          const int remain = (me->slide_start + me->slide_delay - frameclock.currenttime) / kStepMs;
          if (me->joy && remain >= 0 && remain < 3) {
            const float on = (1 - std::pow(playertunables.slidefriction, float(remain + 1))) / (1 - playertunables.slidefriction);
            const float to = GetAngle(me->x + me->xvel * on, me->y + me->yvel * on, x, y);
            float best = 1e30f;
            int bx = 0, by = 0;
            for (int kx = -1; kx <= 1; ++kx)
              for (int ky = -1; ky <= 1; ++ky) {
                TStickModel m{me->joy->AxisX(), me->joy->AxisY(), me->joy->direction.Value(), me->joy->force};
                bool keeps = true;
                for (int k = 0; k <= remain; ++k) {
                  m.Step(kx, ky);
                  if (AngleDifferenceAtLeast(me->direction, float(FloatToInt(m.dir)), 32)) keeps = false;
                }
                if (!keeps) continue;
                const float cost = std::fabs(GetAngleDifference(m.dir, to, 0)) + (m.force <= 0.2f ? 1000 : 0);
                if (cost < best) {
                  best = cost;
                  bx = kx;
                  by = ky;
                }
              }
            left = bx < 0;
            right = bx > 0;
            up = by < 0;
            down = by > 0;
          }
        } else if (TightCones() && me->joy && !backing_) {
          // At his cone the stick's slow swing would carry him round it: the way he runs is
          // turned onto it (the stick pointed past it by as much as his run is off it), the
          // keys chosen on the stick's own rule, as on the courses.
          const float to = GetAngle(me->x, me->y, x, y);
          int kx = 0, ky = 0;
          // Far from it he turns no more sharply than his run allows; near it, as sharply as
          // he must, or he would circle it.
          SteerRun(*me, to, std::hypot(dx, dy) > YtP(3), kx, ky);
          left = kx < 0;
          right = kx > 0;
          up = ky < 0;
          down = ky > 0;
        } else if (std::hypot(dx, dy) > dead) {
          PointAt(dx, dy, left, right, up, down);
        }
      } else {
        right = dx > dead;
        left = dx < -dead;
        down = dy > dead;
        up = dy < -dead;
      }
      // In the tackling drills a slide from close in, running straight at the cone or the ball.
      float d = GetDistance(me->x, me->y, x, y);
      bool slide = kind == kDrillTackling || GetAngleDifference(me->direction, GetAngle(me->x, me->y, x, y), 1) < 30;
      if (kind == kDrillTackling && balllist.active) {
        // In the ring he slides at the ball, not at the point he runs to; a pass rolling at him
        // he lets run into his feet.
        const TBall& b = *balllist.active;
        d = GetDistance(me->x, me->y, b.x, b.y);
        slide = b.controlledby || b.velocity < 0.5f ||
                GetAngleDifference(b.direction, GetAngle(b.x, b.y, me->x, me->y), 1) > 40;
      }
      if (TightCones()) {
        // He slides as soon as the slide, played out, knocks a cone over, whatever way he comes
        // at it, unless a few strides more would let one slide take more of them.
        slide = !backing_ && me->PlayerOnFeet() && me->speed >= 0.3f && SlideNow(*me, cones_);
        if (slide) d = 0;
      }
      if (TacklingDrill(kind) && !backing_ && d < YtP(2.5f) && me->PlayerOnFeet() && slide) kick = true;
    }
    // A set piece's ball at his feet, the restart ready: aimed, then kicked.
    if (SetPieceDrill(kind)) SetPiece(left, right, kick);
    if (CrossingDrill(kind) && policy_ == kPolicyRun) {
      bool run = false;
      header = Crossing(x, y, run, kick);
      const float dx = x - me->x, dy = y - me->y;
      // Pointed straight at his point, as on the gates.
      if (run && std::hypot(dx, dy) > YtP(0.5f)) PointAt(dx, dy, left, right, up, down);
    }
  }
  Hold(keys, options.controlLeft[0], left);
  Hold(keys, options.controlRight[0], right);
  Hold(keys, options.controlUp[0], up);
  Hold(keys, options.controlDown[0], down);
  if (holdkick_ > 0) {
    // Held for the frames the shot's power wants, then let go.
    Hold(keys, options.controlKick[0], --holdkick_ > 0);
    if (holdkick_ == 0) kickwait_ = 40;
  } else if (header) {
    Hold(keys, options.controlKick[0], true);
  } else if (kick && kickwait_ == 0 && !KeyDown(options.controlKick[0])) {
    keys.push_back(Key(TInputEvent::KeyPress, options.controlKick[0]));
    kickwait_ = 40;
  } else {
    Hold(keys, options.controlKick[0], false);
  }
  return keys;
}

namespace {

// The scripted session's drill: its player, and how long its challenge has stood as it is.
struct TScriptedDrill {
  std::unique_ptr<TDrillPlayer> player;
  int kind = kDrillNone;
  int challenge = -1;
  int frames = 0;
  int spoilt = 0;  // frames since the course was spoilt
};
TScriptedDrill g_scripted;

// Frames the banner of a challenge's start or result is left to be read before the kick.
constexpr int kReadFrames = 60;

const char* MomentName(int kind) {
  static const char* const kNames[] = {"",        "Pace",    "Dribbling", "Flair",   "Tackling", "Sliding",
                                       "Passing", "Heading", "HeadingGates", "Shooting", "FreeKicks"};
  return kind >= 0 && kind <= kDrillKinds ? kNames[kind] : "Drill";
}

}  // namespace

void PlayScriptedDrill(TScriptDrillFrame& frame) {
  TScriptedDrill& s = g_scripted;
  const int kind = TTraining::run.trainingtype;
  if (kind == kDrillNone || matchglobals.enginemode == kModeStopped) {
    s = TScriptedDrill{};
    return;
  }
  frame.running = true;
  const int c = TTraining::run.challengestate;
  // A drill of another kind, or a new one after the last one's result: a fresh player.
  if (!s.player || kind != s.kind || (c == kChallengeIntro && s.challenge == kChallengeOver)) {
    s = TScriptedDrill{};
    s.player = std::make_unique<TDrillPlayer>(frame.miss ? kPolicyMiss : kPolicyRun);
    s.kind = kind;
  }
  if (c != s.challenge) {
    s.challenge = c;
    s.frames = 0;
  }
  ++s.frames;
  if (matchglobals.enginemode != kModeMatch) return;
  if (c == kChallengeRunning) {
    frame.keys = s.player->Keys();
    // The word that a course can no longer pass, pictured a moment after it comes up.
    if (TTraining::run.state.spoilt && ++s.spoilt == 45) frame.moment = std::string(MomentName(kind)) + "Spoilt";
    return;
  }
  // The banner: read, pictured, then the kick that carries on (again now and then, should a
  // press fall where the engine does not look).
  if (matchglobals.kicktocontinue == 1 && s.frames >= kReadFrames && (s.frames - kReadFrames) % 30 == 0) {
    if (s.frames == kReadFrames) frame.moment = std::string(MomentName(kind)) + (c == kChallengeIntro ? "Start" : "End");
    frame.keys.push_back(Key(TInputEvent::KeyPress, options.controlKick[0]));
  }
}

int SkillForDrillLevel(int kind, int level) {
  for (int skill = 0; skill <= 100; ++skill)
    if (DrillLevel(kind, skill) >= level) return skill;
  return 100;
}

void DrillStateValues(std::vector<float>& v) {
  MatchStateValues(v);
  const TTrainingState& s = TTraining::run.state;
  for (int i : {TTraining::run.trainingtype, TTraining::run.challengestate, s.level, s.timeleft, s.balls,
                s.goalsneeded, s.outcome})
    v.push_back(float(i));
  for (const TrainingObjectPtr& p : TTraining::run.props)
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
  frameclock.starttime = frameclock.currenttime = frameclock.lasttime = frameclock.accumulator = 0;
  if (!args.game.empty()) datapath = args.game;
  sharedmedia.iconpath = datapath + u"GameMedia/Images/Icons/";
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
  out += Printf("drillrun: %s level %d (skill %d), %s, seed %d\n", KindName(TTraining::run.trainingtype),
                TTraining::run.state.level, skill0, ToUtf8(club->name).c_str(), args.seed);

  TDrillPlayer player(args.policy);
  TPlayOn playon;
  std::vector<float> last;
  DrillStateValues(last);
  int step = 0, seconds = 0, outcome = kOutcomeNone;
  // The energy while the drill runs (running spends a little), before its end takes its share.
  float running = p.energy;
  for (step = 1; step <= args.steps && TPlayOn::Going(); ++step) {
    for (const TInputEvent& e : player.Keys()) ApplyInputEvent(e);
    playon.Press();
    playon.Step();
    if (matchglobals.enginemode != kModeStopped) {
      DrillStateValues(last);
      seconds = TTraining::run.state.timeleft;
      outcome = TTraining::run.state.outcome;
      running = p.energy;
    }
    if (args.every > 0 && step % args.every == 0 && matchglobals.enginemode != kModeStopped) {
      out += Printf("step %d: challenge %d clock %d digest %s\n", step, TTraining::run.challengestate,
                    TTraining::run.state.timeleft, MatchStateDigest(last).substr(0, 16).c_str());
      if (!args.shots.empty() && !args.nullrender && !SaveShot(args.shots, step, error)) return 1;
    }
  }
  const bool ended = matchglobals.enginemode == kModeStopped;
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
