// Match events, the career player's ratings and what a match leaves in the career.
//
// What is here so far is the interface the rest of the engine calls; each body says what it
// will do when its part of the engine lands, and does nothing until then. Events are recorded
// and every player is rated already.
#include "match/player/Player.h"

#include "career/StatsMatch.h"
#include "core/Numbers.h"
#include "match/Engine.h"
#include "match/Formation.h"
#include "match/Team.h"
#include "world/Competition.h"

namespace kv {

int TPlayer::AddStat(int kind, float a, float b, float c, float d) {
  // a, b: the direction and distance of the kick; c, d: where it happened, or here when c is 0.
  const float ex = c != 0 ? c : x;
  const float ey = c != 0 ? d : y;
  if (matchstats)
    matchstats->AddStat(kind, matchminute, FloatToInt(ex), FloatToInt(ey), a, FloatToInt(b));
  // To come: the manager's reaction to the user's player.
  return 0;
}

int TPlayer::UpdateMatchRatingAll() {
  if (!list) return 0;
  for (const Ptr& p : *list) {
    const std::shared_ptr<TTeam> team = p->GetMyTeam();
    const std::shared_ptr<TTeam> opp = p->GetOppTeam();
    if (!p->matchstats || !team || !opp) continue;
    int own = matchfixture ? matchfixture->score1 : 0;
    int against = matchfixture ? matchfixture->score2 : 0;
    if (team == matchawayteam) std::swap(own, against);
    const int pos = team->formation ? team->formation->GetPosFromSelectionNo(p->selectionno) : -1;
    p->matchstats->UpdateRating(pos, own, against, matchminute, team->rating, opp->rating);
  }
  return 0;
}

int TPlayer::RecordPlayerStats() {
  // To come: the user's match statistics into the career at full time.
  return 0;
}

int TPlayer::AddPlayerRating(int category, int change, const String& shoutkey) {
  // To come: a change of the career player's rating of one category, with the manager's shout.
  (void)category;
  (void)change;
  (void)shoutkey;
  return 0;
}

int TPlayer::BossPositive() {
  // To come: the manager's praise.
  return 0;
}

}  // namespace kv
