#include "match/MatchSoak.h"

#include <cstdio>

#include "match/Ball.h"
#include "match/Engine.h"
#include "match/StatsMatch.h"
#include "match/Team.h"
#include "match/player/Player.h"

namespace kv {

namespace {

int Side(int teamid) { return matchglobals.matchhometeam && matchglobals.matchhometeam->id == teamid ? 0 : 1; }

}  // namespace

void TSoakWatch::Observe() {
  ++steps;
  auto fail = [this](const std::string& what) {
    if (broken.empty()) broken = "step " + std::to_string(steps) + ": " + what;
  };
  if (matchglobals.enginemode == kModeStopped) return;  // the end has cleared the match

  if (matchglobals.matchstate == kStateGoal && laststate != kStateGoal) ++netted;
  // The restart's new ball belongs to the side that takes it.
  if (matchglobals.matchstate == kStateGoalKick && laststate != kStateGoalKick && balllist.active)
    ++goalkicks[size_t(Side(balllist.active->teaminpossession))];
  laststate = matchglobals.matchstate;
  shots = matchglobals.statshots;
  ontarget = matchglobals.statontarget;
  possession = matchglobals.statpossession;
  corners = matchglobals.statcorners;
  throwins = matchglobals.statthrowins;
  penalties = matchglobals.statpenalties;
  offsides = matchglobals.statoffsides;
  for (size_t i = 0; i < 2; ++i)
    if (matchglobals.statontarget[i] > matchglobals.statshots[i]) fail("more shots on target than shots");

  // Cards that stick. (That every value stays sane is matchrun --check's business.)
  std::array<int, 2> booked{}, reds{}, foul{}, passed{}, off{};
  if (playerglobals.players)
    for (const TPlayer::Ptr& p : *playerglobals.players) {
      if (!p->matchstats) continue;
      const TStats_Match& s = *p->matchstats;
      const int i = Side(p->teamid);
      if (p->selectionno == 0 && s.reds > 0)
        fail("a keeper was sent off");
      else if (s.reds > 0 && p->selectionno != 50)
        fail("player " + std::to_string(p->id) + " sent off but still in slot " +
             std::to_string(p->selectionno));
      if (s.yellows > 2) fail("player " + std::to_string(p->id) + " booked three times");
      booked[size_t(i)] += s.yellows;
      reds[size_t(i)] += s.reds;
      if (p->selectionno == 50) ++off[size_t(i)];
      // Every foul given is one event: recorded, or the booking or sending-off it earned (a
      // second booking lists both).
      int n = 0, second = 0;
      for (const TStat& e : s.list) {
        if (e.stype == kStatFoul || e.stype == kStatYellow || e.stype == kStatRed) ++n;
        if (e.stype == kStatPass) ++passed[size_t(i)];
      }
      if (s.yellows == 2) second = 1;
      foul[size_t(i)] += n - second;
    }
  for (size_t i = 0; i < 2; ++i) {
    // The scoreboard's counters move with every card shown; a keeper's second booking counts
    // on the board only.
    if (matchglobals.statyellows[i] < booked[i]) fail("fewer yellow cards on the board than booked");
    if (matchglobals.statreds[i] > reds[i]) fail("more red cards on the board than sent off");
  }
  yellows = matchglobals.statyellows;
  sentoff = off;
  fouls = foul;
  passes = passed;

  TBall* b = balllist.active.get();
  if (!b) return;

  // A save: a keeper has the shot in his hands or has touched it away, and it is not in.
  const TPlayer::Ptr& k = b->controlledby ? b->controlledby : b->lasttouchedby;
  const TPlayer::Ptr& kicker = b->lastkickedby;
  if (k && kicker && k->selectionno == 0 && kicker->teamid != k->teamid &&
      (b->lastkicktype == kKickShoot || b->lastkicktype == kKickHeadShoot) &&
      b->kicktime != lastsavedkick && !b->ingoal && matchglobals.matchstate == kStateInPlay) {
    lastsavedkick = b->kicktime;
    ++saves[size_t(Side(k->teamid))];
    holdingkeeper = k->id;
  }
  // Touched and still in: no save after all.
  if (matchglobals.matchstate == kStateGoal && holdingkeeper != 0 && b->kicktime == lastsavedkick) {
    if (TPlayer::Ptr gk = TPlayer::GetPlayerById(holdingkeeper)) --saves[size_t(Side(gk->teamid))];
    holdingkeeper = 0;
  }
  if (b->kicktime != lastsavedkick) holdingkeeper = 0;
}

std::string TSoakWatch::Row(int seed, int homeid, int awayid, int score1, int score2,
                            bool ended) const {
  const float total = possession[0] + possession[1];
  const int ph = total > 0 ? int(100.0f / total * possession[0]) : 0;
  char line[512];
  std::snprintf(line, sizeof line,
                "soak: seed %d home %d away %d score %d-%d shots %d-%d ontarget %d-%d saves "
                "%d-%d passes %d-%d fouls %d-%d yellows %d-%d sentoff %d-%d possession %d-%d "
                "corners %d-%d throwins %d-%d goalkicks %d-%d penalties %d-%d offsides %d-%d "
                "netted %d steps %d ended %s rules %s\n",
                seed, homeid, awayid, score1, score2, shots[0], shots[1], ontarget[0],
                ontarget[1], saves[0], saves[1], passes[0], passes[1], fouls[0], fouls[1],
                yellows[0], yellows[1], sentoff[0], sentoff[1], ph, total > 0 ? 100 - ph : 0,
                corners[0], corners[1], throwins[0], throwins[1], goalkicks[0], goalkicks[1],
                penalties[0], penalties[1],
                offsides[0], offsides[1], netted, steps, ended ? "yes" : "no", broken.empty() ? "held" : "BROKEN");
  std::string row = line;
  if (!broken.empty()) row += "soak: broken: " + broken + "\n";
  return row;
}

}  // namespace kv
