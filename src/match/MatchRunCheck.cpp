#include "match/MatchRunCheck.h"

#include <cmath>
#include <cstdio>

#include "core/Numbers.h"
#include "core/Text.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/MatchSetup.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "match/player/Player.h"

namespace kv {

namespace {

// Far beyond any run, dive or slide (a sprinter tops out near 3 pixels a step), so only a
// runaway velocity trips it.
constexpr float kMaxSpeed = 30;

// Every frame table a player may play: the named ones, the two throw-in tables (which go by
// no name) and a new player's empty one.
bool KnownTable(const AnimTable* t) {
  return t == &animNone || t == &animThrowInHold || t == &animThrowIn ||
         TPlayer::GetStringAnim(t) != u"No Anim!";
}

std::shared_ptr<TTeam> SideOf(int teamid) {
  for (const std::shared_ptr<TTeam>& t : {matchglobals.matchhometeam, matchglobals.matchawayteam})
    if (t && t->id == teamid) return t;
  return nullptr;
}

class Checker {
 public:
  Checker(int step, std::string& error) : step_(step), error_(error) {}

  // Each returns false once a fault has been written.
  bool Player(const TPlayer& p) {
    who_ = Who(p);
    const std::pair<const char*, float> values[] = {
        {"x", p.x},           {"y", p.y},           {"z", p.z},
        {"oldx", p.oldx},     {"oldy", p.oldy},     {"oldz", p.oldz},
        {"xvel", p.xvel},     {"yvel", p.yvel},     {"zvel", p.zvel},
        {"speed", p.speed},   {"direction", p.direction},
        {"desx", p.desx},     {"desy", p.desy},     {"metax", p.metax},
        {"metay", p.metay},   {"kickpower", p.kickpower},
        {"kickdirection", p.kickdirection},          {"energybaralpha", p.energybaralpha}};
    for (const auto& [name, v] : values)
      if (!std::isfinite(v)) return Fail(name, v, "not a finite number");

    if (p.z < 0) return Fail("z", p.z, "below the grass");
    if (p.speed < 0 || p.speed > kMaxSpeed) return Fail("speed", p.speed, "not a running speed");
    if (std::fabs(p.direction) > 360) return Fail("direction", p.direction, "beyond a turn");
    if (p.energybaralpha < 0 || p.energybaralpha > 1)
      return Fail("energybaralpha", p.energybaralpha, "outside 0..1");

    // Where he may be. On the pitch in play the touch and goal lines' margins hold him; in the
    // tunnel, at the kick-off walk-out, at full time and off the pitch (the bench, a red card)
    // the far end of the tunnel is the limit on the left.
    const float bx = float(FloatToInt(float(pitchglobals.sideline) + TPitch::YardsToPixels(9)));
    const float by = float(FloatToInt(float(pitchglobals.goalline) + TPitch::YardsToPixels(5)));
    const bool onpitch = TTeam::Eligible(p) && matchglobals.matchstate != kStateTunnel &&
                         matchglobals.matchstate != kStateCentre && matchglobals.matchstate != kStateMatchOver;
    const float left = onpitch ? -bx : float(-pitchglobals.sideline) - TPitch::YardsToPixels(53);
    if (p.x < left || p.x > bx) return Fail("x", p.x, "outside the ground");
    if (p.y < -by || p.y > by) return Fail("y", p.y, "outside the ground");

    if (p.facing < 0 || p.facing > 3) return Fail("facing", float(p.facing), "not 0..3");
    if (!p.currentanim || !KnownTable(p.currentanim))
      return Fail("currentanim", 0, "not one of the frame tables");
    if (!p.currentanim->empty() && (p.frame < 0 || p.frame >= int(p.currentanim->size())))
      return Fail("frame", float(p.frame), "outside its frame table");
    if (p.imageframenumber < 0 || p.imageframenumber >= playertunables.spritecount_player)
      return Fail("imageframenumber", float(p.imageframenumber), "not a frame of the sheet");

    if (p.selectionno < 0) return Fail("selectionno", float(p.selectionno), "not a slot");
    const std::shared_ptr<TTeam> side = SideOf(p.teamid);
    if (!side) return Fail("teamid", float(p.teamid), "not one of the two sides");
    if (p.controller != 0 && p.controller != 1)
      return Fail("controller", float(p.controller), "neither computer nor human");
    if (p.controller == 1) {
      if (side->controller != 1) return Fail("controller", 1, "steered on the computer's side");
      if (!TTeam::Eligible(p)) return Fail("controller", 1, "steered while off the pitch");
    }
    return true;
  }

  // At most one steered player a side.
  bool Steered() {
    for (const std::shared_ptr<TTeam>& t : {matchglobals.matchhometeam, matchglobals.matchawayteam}) {
      if (!t) continue;
      int n = 0;
      for (const TPlayer::Ptr& p : t->squad) n += p->controller == 1 ? 1 : 0;
      if (n > 1) {
        who_ = "side " + ToUtf8(t->tla);
        return Fail("controller", float(n), "more than one steered player");
      }
    }
    return true;
  }

  bool Balls() {
    for (const TBall& b : balllist.list) {
      who_ = "ball " + std::to_string(b.id);
      const std::pair<const char*, float> values[] = {
          {"x", b.x},         {"y", b.y},
          {"z", b.z},         {"velocity", b.velocity},
          {"zvelocity", b.zvelocity}, {"direction", b.direction}};
      for (const auto& [name, v] : values)
        if (!std::isfinite(v)) return Fail(name, v, "not a finite number");
      if (b.controlledby && !TTeam::Eligible(*b.controlledby)) {
        who_ += " at player " + std::to_string(b.controlledby->id);
        return Fail("controlledby", float(b.controlledby->selectionno),
                    "held by a player off the pitch");
      }
    }
    return true;
  }

  // The career's energy, which every step's running drains.
  bool Energy() {
    const float e = MatchUserEnergy();
    who_ = "career player";
    if (!std::isfinite(e) || e < 0 || e > 100) return Fail("energy", e, "outside 0..100");
    return true;
  }

 private:
  static std::string Who(const TPlayer& p) {
    const std::shared_ptr<TTeam> side = SideOf(p.teamid);
    return "player " + std::to_string(p.id) + " (" + (side ? ToUtf8(side->tla) : "?") +
           " slot " + std::to_string(p.selectionno) + ")";
  }

  bool Fail(const char* field, float value, const char* what) {
    char v[48];
    std::snprintf(v, sizeof v, "%g", double(value));
    error_ = "step " + std::to_string(step_) + ": " + who_ + " " + field + " = " + v + ": " + what;
    return false;
  }

  int step_;
  std::string& error_;
  std::string who_;
};

}  // namespace

bool CheckMatchSane(int step, std::string& error) {
  Checker c(step, error);
  if (playerglobals.players)
    for (const TPlayer::Ptr& p : *playerglobals.players)
      if (!c.Player(*p)) return false;
  return c.Steered() && c.Balls() && c.Energy();
}

}  // namespace kv
