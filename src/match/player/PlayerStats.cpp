// Match events, the career player's ratings and what a match leaves in the career.
//
// What is here so far is the interface the rest of the engine calls; each body says what it
// will do when its part of the engine lands, and does nothing until then. Events are recorded,
// every player is rated and the career player's category ratings move already.
#include "match/player/Player.h"

#include "career/Profile.h"
#include "career/StatsMatch.h"
#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "match/Engine.h"
#include "match/Formation.h"
#include "match/SpeechBubble.h"
#include "match/Team.h"
#include "minigames/Training.h"
#include "ui/Locale.h"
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
  if (!tamsen || TTraining::trainingtype != kDrillNone) return 0;
  // A throw-in is nobody's skill.
  if (activeball && activeball->lastkickmatchstate == kStateThrowIn) return 0;
  TProfile& pr = *currentprofile;
  struct TCategory {
    const char* name;
    int TProfile::*rating;
  };
  static constexpr TCategory kCategories[] = {
      {"FreeKicks", &TProfile::temp_freekicks},       {"Corners", &TProfile::temp_corners},
      {"Crossing", &TProfile::temp_crossing},         {"Positioning", &TProfile::temp_positioning},
      {"ShortPassing", &TProfile::temp_shortpassing}, {"LongPassing", &TProfile::temp_longpassing},
      {"Aggression", &TProfile::temp_aggression},     {"LongShots", &TProfile::temp_longshots},
      {"Finishing", &TProfile::temp_finishing},       {"Penalties", &TProfile::temp_penalties},
  };
  if (category < 1 || category > 10) return 0;
  const TCategory& c = kCategories[category - 1];
  const int previous = pr.*(c.rating);
  pr.*(c.rating) += change;
  for (const TCategory& k : kCategories) ClampInt(pr.*(k.rating), -10, 10);
  WriteLog(u"PlayerRating: " + FromUtf8(c.name) + u" " + (change >= 0 ? u"+" : u"") +
           IntToString(change));
  if (!shoutkey.empty()) {
    // The shout comes from the user's own bench.
    const bool home = matchhometeam && matchhometeam->id == teamid;
    TBossMessage::Create(home ? 1 : 0, GetLocalisedText(shoutkey),
                         change > 0 ? u"FFFFFF" : u"FFDDDD");
  }
  return previous;
}

int TPlayer::BossPositive() {
  // To come: the manager's praise.
  return 0;
}

}  // namespace kv
