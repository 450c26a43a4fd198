// The whistle's last word on the footballers: every rating brought up to date, the man of the
// match named, and the result handed to the career, whose consequences it takes. Runs once per
// match, before the engine shuts down.
#include "core/Log.h"
#include "match/Engine.h"
#include "match/MatchSetup.h"
#include "match/StatsMatch.h"
#include "match/player/Player.h"

namespace kv {

namespace {

// Man of the match over both sides: the best rating, then goals, then the distance run; the
// earlier player keeps a tie.
void ManOfTheMatch() {
  std::shared_ptr<TPlayer> best;
  for (const auto& pl : *playerglobals.players) {
    if (!pl->matchstats) continue;
    TStats_Match& s = *pl->matchstats;
    s.motm = 0;
    if (!best) {
      best = pl;
      continue;
    }
    const TStats_Match& b = *best->matchstats;
    const int goals = s.CountStat(kStatGoal), bestgoals = b.CountStat(kStatGoal);
    if (s.rating > b.rating || (s.rating == b.rating && goals > bestgoals) ||
        (s.rating == b.rating && goals == bestgoals && s.distance > b.distance))
      best = pl;
  }
  if (best) best->matchstats->motm = 1;
}

}  // namespace

TMatchResult TPlayer::MatchResult() {
  TMatchResult r;
  r.fixture = matchglobals.matchfixture;
  r.home = matchglobals.matchhometeam;
  r.away = matchglobals.matchawayteam;
  r.minutes = matchglobals.matchminute;
  if (playerglobals.players) {
    r.footballers.reserve(playerglobals.players->Count());
    for (const Ptr& p : *playerglobals.players)
      r.footballers.push_back({.id = p->id,
                               .teamid = p->teamid,
                               .selectionno = p->selectionno,
                               .user = p->tamsen != 0,
                               .name = p->name,
                               .stats = p->matchstats});
  }
  r.user = GetHumanPlayer();
  return r;
}

int TPlayer::RecordPlayerStats() {
  WriteLog(u"RecordPlayerStats");
  UpdateMatchRatingAll();
  if (!playerglobals.players || !matchglobals.matchfixture || !MatchUser().present) return 0;
  ManOfTheMatch();
  TMatchResult result = MatchResult();
  matchcareer->Apply(result);
  return 0;
}

}  // namespace kv
