/*
 * Fires a fixed list of kicks through the match's own TBall code and measures each flight.
 * SimulateAllKicks reads the geometry and tunables, makes one kicker and hands him with each case
 * to Fire, which steps a single ball until it has landed and come to rest; FormatKickTable then
 * lays the rows out as text. The run works on the game's globals, so the tunables must be read
 * before the cases are built from them. Clock and match state are put back afterwards, but the
 * ball and player lists are cleared, so it cannot run in the middle of a match.
 */
#include "match/BallSim.h"

#include <cmath>
#include <cstdio>

#include "core/Text.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/Pitch.h"
#include "match/Tunables.h"
#include "match/player/Player.h"
#include "ui/GameGlobals.h"

namespace kv {

namespace {

// One row of the table. Directions are in degrees, with 0 toward +x and 270 toward -y, so 240 runs
// toward the goal at -y while drifting to -x.
struct KickCase {
  const char* name;
  int kicktype;
  int state;
  float power;
  float x, y, z;
  float direction;
};

// The spots, in pitch pixels once the geometry is read. The kicker plays toward the goal at -y.
std::vector<KickCase> Cases() {
  // Built on each call rather than kept as a constant, because the spots depend on geometry and
  // tunables read at run time. The yards in the labels are placed at ten pixels each: 25 yards is
  // 250 in front of the goal line.
  const float sl = float(pitchglobals.sideline), gl = float(pitchglobals.goalline);
  const float box = float(pitchglobals.penboxd), pen = float(pitchglobals.penspoty);
  const float head = float(playertunables.playerheight) * 0.5f;
  return {
      {"ground pass, softest", kKickPass, kStateInPlay, 0, 0, 0, 0, 270},
      {"ground pass, medium", kKickPass, kStateInPlay, 25, 0, 0, 0, 270},
      {"ground pass, hardest", kKickPass, kStateInPlay, 50, 0, 0, 0, 270},
      {"chip, half power", kKickLob, kStateInPlay, 25, 0, 200, 0, 270},
      {"long ball, full power", kKickLob, kStateInPlay, 50, 0, 300, 0, 270},
      {"long ball, diagonal", kKickLob, kStateInPlay, 50, 150, 300, 0, 240},
      {"cross from the wing", kKickLob, kStateInPlay, 40, sl - 30, -gl + 120, 0, 190},
      {"shot, edge of the box", kKickShoot, kStateInPlay, 40, 0, -box, 0, 270},
      {"shot, edge, full power", kKickShoot, kStateInPlay, 50, 0, -box, 0, 270},
      {"shot, edge, soft", kKickShoot, kStateInPlay, 15, 0, -box, 0, 270},
      {"shot, 25 yards", kKickShoot, kStateInPlay, 50, 40, -gl + 250, 0, 268},
      {"shot, 10 yards", kKickShoot, kStateInPlay, 40, 0, -gl + 100, 0, 270},
      {"free kick, 22 yards", kKickShoot, kStateFreeKick, 50, -30, -gl + 220, 0, 272},
      {"penalty, placed", kKickShoot, kStatePenalty, 25, 0, -pen, 0, 270},
      {"penalty, full power", kKickShoot, kStatePenalty, 50, 0, -pen, 0, 270},
      {"shoot-out kick", kKickShoot, kStateShootOut, 45, 0, -pen, 0, 272},
      {"throw-in, long", kKickLob, kStateThrowIn, 50, -sl, 0, 0, 330},
      {"throw-in, short", kKickShoot, kStateThrowIn, 20, -sl, 0, 0, 0},
      {"goal kick", kKickLob, kStateGoalKick, 50, float(pitchglobals.sixyardside), gl - 55, 0, 265},
      {"corner", kKickLob, kStateCorner, 60, -sl - 6, -gl + 3, 0, 340},
      {"header pass", kKickHeadPass, kStateInPlay, 25, 0, 0, head, 270},
      {"header shot", kKickHeadShoot, kStateInPlay, 50, 0, -gl + 100, head, 270},
      {"header lob, clearance", kKickHeadLob, kStateInPlay, 50, 0, gl - 150, head, 270},
  };
}

// Where the ball crosses the goal line at -y, checked between two positions.
bool CrossesGoal(float ox, float oy, float x, float y, float z) {
  const float gl = -float(pitchglobals.goalline);
  // Only the step that passes the line counts, and only toward -y. The test also makes oy greater
  // than y, so the division below cannot be by zero.
  if (!(oy > gl && y <= gl)) return false;
  // Share of the step done when the line is met. With the line at -500, a step from -490 to -510
  // gives 10 / 20 = 0.5, so the sideways position is taken halfway. The height is not
  // interpolated: it is the one at the end of the step.
  const float t = (oy - gl) / (oy - y);
  const float cx = ox + (x - ox) * t;
  return std::fabs(cx) < float(pitchglobals.goalpost) && z < float(pitchglobals.crossbar);
}

TKickSimRow Fire(const KickCase& c, const TPlayer::Ptr& kicker) {
  TKickSimRow r;
  r.name = FromUtf8(c.name);
  r.kicktype = c.kicktype;
  r.state = c.state;
  r.power = c.power;
  r.direction = c.direction;

  TBall::ClearAll();
  TBallRef ref = TBall::CreateBall(0, 0, 0);
  TBall& b = *ref;
  // Old and new positions are set together, or the ball would seem to have travelled from (0, 0),
  // where it was created.
  b.x = b.oldx = c.x;
  b.y = b.oldy = c.y;
  b.z = b.oldz = c.z;
  matchglobals.matchstate = TMatchStateKind(c.state);
  kicker->x = c.x;
  kicker->y = c.y;
  // The kicker attacks the goal at -y.
  kicker->distancetogoal_opp = int(std::hypot(c.x, c.y + float(pitchglobals.goalline)));
  // The kicker is shared by all cases, so his place, distance and direction must be set anew
  // before each Kick. The goal's middle is at (0, -goalline): a kick 100 in front of it gets a
  // distance of 100.
  kicker->directiontogoal_opp = 270;
  b.Kick(kicker, c.direction, c.power, c.kicktype, 0);
  // The kick is clamped onto the pitch: measure from where it really starts.
  r.fromx = b.x;
  r.fromy = b.y;
  r.fromz = b.z;
  r.peak = b.z;

  bool landed = false, rested = false;
  float restx = b.x, resty = b.y;
  // Both events are awaited because a lofted ball lands long before it stops. The cap of 4000
  // steps, 100 seconds of play, ends a kick that never settles.
  for (int step = 1; step <= 4000 && !(landed && rested); ++step) {
    // No game loop runs here, so the clock is moved by hand, one 25 ms step before each update of
    // the ball.
    frameclock.currenttime += 25;
    const float ox = b.x, oy = b.y;
    b.CheckAfterTouch();
    b.UpdateMovement();
    b.UpdateMetaBall();
    r.steps = step;
    if (b.z > r.peak) r.peak = b.z;
    if (CrossesGoal(ox, oy, b.x, b.y, b.z)) r.reachesgoal = 1;
    // Decided after one step because most lofted kicks start at height 0 and cannot be told from
    // ground balls before they move. The prediction is kept from this same step, to be compared
    // with the landing.
    if (step == 1) {
      r.aerial = b.z > 0 ? 1 : 0;
      r.predx = b.metax;
      r.predy = b.metay;
    }
    if (!landed) {
      // A ground ball has no landing, so slowing to 3.0 stands in for it, from the second step on.
      const bool done = r.aerial ? b.z <= 0 : (step >= 2 && b.velocity <= 3.0f);
      if (done) {
        landed = true;
        r.landx = b.x;
        r.landy = b.y;
        if (r.aerial) r.flight = float(step) * 0.025f;
      }
    }
    // The vertical speed is tested too, since a bouncing ball can be at height 0 and still be
    // about to rise.
    if (!rested && b.z <= 0 && std::fabs(b.zvelocity) < 0.05f && b.velocity < 0.05f) {
      rested = true;
      restx = b.x;
      resty = b.y;
    }
  }
  if (!rested) {
    restx = b.x;
    resty = b.y;
  }
  // The miss uses the landing point even for a ground ball, while its carry runs to where it
  // rests. A pass that slows to 3.0 after 180 pixels and stops after 200 has a carry of 200
  // pixels, turned into yards.
  r.miss = std::hypot(r.predx - r.landx, r.predy - r.landy);
  const float tox = r.aerial ? r.landx : restx, toy = r.aerial ? r.landy : resty;
  r.carry = TPitch::PixelsToYards(std::hypot(tox - r.fromx, toy - r.fromy));
  return r;
}

}  // namespace

std::vector<TKickSimRow> SimulateAllKicks() {
  TPitch::SetUpGeometry();
  TBall::SetUpTunables();
  // The two footballers' values the flight reads.
  playertunables.playerheight = FloatToInt(ReadTunable(u"playerheight", 0, 1000));
  playertunables.spritescale = ReadTunable(u"spritescale", 0.1f, 10);

  const int savedtime = frameclock.currenttime, savedstate = matchglobals.matchstate;
  TPlayer::Ptr kicker = TPlayer::New();
  kicker->id = 1;
  kicker->selectionno = 9;
  kicker->teamid = 1;
  kicker->controller = 1;  // steered, with the stick left alone: no after-touch
  kicker->flair = 5;
  kicker->happiness = 100;

  std::vector<TKickSimRow> rows;
  // The clock runs on from one kick to the next; it is restored only after the last.
  for (const KickCase& c : Cases()) rows.push_back(Fire(c, kicker));

  TBall::ClearAll();
  TPlayer::ClearAll();
  frameclock.currenttime = savedtime;
  matchglobals.matchstate = TMatchStateKind(savedstate);
  return rows;
}

String FormatKickTable(const std::vector<TKickSimRow>& rows) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "%-24s %-10s %5s %6s %6s %6s %5s  %-15s %-15s %5s %4s\n",
                "kick", "type", "power", "carry", "peak", "flight", "air", "predicted",
                "landed", "miss", "goal");
  out += line;
  for (const TKickSimRow& r : rows) {
    const std::string type = ToUtf8(TBall::GetStringKickType(r.kicktype));
    char pred[32], land[32];
    std::snprintf(pred, sizeof pred, "(%.1f,%.1f)", r.predx, r.predy);
    std::snprintf(land, sizeof land, "(%.1f,%.1f)", r.landx, r.landy);
    // Widths must match the header's: the unit letter takes a column, so %5.1fy fills a %6s. The
    // goal column shows a dash for anything but a shot, and for throw-ins even when they use the
    // shot kick type.
    std::snprintf(line, sizeof line,
                  "%-24s %-10s %5.0f %5.1fy %5.1fp %5.2fs %5s  %-15s %-15s %5.2f %4s\n",
                  ToUtf8(r.name).c_str(), type.c_str(), r.power, r.carry, r.peak, r.flight,
                  r.aerial ? "yes" : "no", pred, land, r.miss,
                  (r.kicktype == kKickShoot || r.kicktype == kKickHeadShoot) && r.state != kStateThrowIn
                      ? (r.reachesgoal ? "yes" : "no")
                      : "-");
    out += line;
  }
  return FromUtf8(out);
}

}  // namespace kv
