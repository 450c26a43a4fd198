// Match events and the career player's impressions: every footballer records what he does; the
// user's own player also leaves impressions of his skills and draws shouts from his manager.
// What the finished match leaves in the career is the career's (career/MatchConsequences.cpp).
#include "match/player/Player.h"

#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "core/Text.h"
#include "match/Engine.h"
#include "match/Formation.h"
#include "match/MatchMode.h"
#include "match/MatchSetup.h"
#include "match/Pitch.h"
#include "match/SpeechBubble.h"
#include "match/StatsMatch.h"
#include "match/Team.h"
#include "ui/Locale.h"
#include "world/Competition.h"

namespace kv {

namespace {

// A shout key with its fresh number 1..4.
String Shout(const char* key) { return FromUtf8(key) + IntToString(RandomInt(1, 4)); }

}  // namespace

void TPlayer::AddStat(TStatKind kind, float a, float b, float c, float d) {
  // a, b: the direction and distance of the kick; c, d: where it happened, or here when c is 0.
  const float ex = c != 0 ? c : x;
  const float ey = c != 0 ? d : y;
  if (matchstats)
    matchstats->AddStat(kind, matchglobals.matchminute, FloatToInt(ex), FloatToInt(ey), a, FloatToInt(b));
  // The manager watches his own man only, and never talks over himself.
  if (!tamsen || (TBossMessage::state.list && !TBossMessage::state.list->IsEmpty())) return;
  switch (kind) {
    case kStatSlide:
      AddPlayerRating(7, 1, u"");
      AddPlayerRating(4, 1, Shout("CBOSSSHOUT_GOODTACKLE"));
      break;
    case kStatBlock:
      AddPlayerRating(7, 1, u"");
      AddPlayerRating(4, 2, Shout("CBOSSSHOUT_GOODTACKLE"));
      break;
    case kStatFoul: {
      // Every third foul (bookings count) earns a word from the bench.
      const int fouls = matchstats ? matchstats->CountStat(kStatFoul) : 0;
      AddPlayerRating(7, 2, fouls % 3 == 0 ? Shout("CBOSSSHOUT_CALMDOWN") : String());
      break;
    }
    case kStatYellow:
      AddPlayerRating(7, 3, Shout("CBOSSSHOUT_CALMDOWN"));
      break;
    case kStatRed:
      AddPlayerRating(7, 4, Shout("CBOSSSHOUT_EXPLETIVE"));
      break;
    case kStatGoal: {
      const int gx = FloatToInt(ex), gy = FloatToInt(ey);
      if (!TPitch::InsidePenaltyBox(gx, gy, 0)) {
        AddPlayerRating(8, 3, Shout("CBOSSSHOUT_GOODLONGSHOT"));
        break;
      }
      // How the ball came to him decides which skill the goal shows; no ball, a plain finish.
      const int state = balllist.active ? balllist.active->lastkickmatchstate : 0;
      if (state == kStatePenalty)
        AddPlayerRating(10, 7, Shout("CBOSSSHOUT_GOODFINISH"));
      else if (state == kStateFreeKick)
        AddPlayerRating(1, 7, Shout("CBOSSSHOUT_GOODFREEKICK"));
      else if (state == kStateCorner)
        AddPlayerRating(2, 5, Shout("CBOSSSHOUT_GOODCORNER"));
      else
        AddPlayerRating(9, 5, Shout("CBOSSSHOUT_GOODFINISH"));
      break;
    }
    default:
      break;
  }
}

void TPlayer::UpdateMatchRatingAll() {
  if (!playerglobals.players) return;
  for (const Ptr& p : *playerglobals.players) {
    const std::shared_ptr<TTeam> team = p->GetMyTeam();
    const std::shared_ptr<TTeam> opp = p->GetOppTeam();
    if (!p->matchstats || !team || !opp) continue;
    int own = matchglobals.matchfixture ? matchglobals.matchfixture->score1 : 0;
    int against = matchglobals.matchfixture ? matchglobals.matchfixture->score2 : 0;
    if (team == matchglobals.matchawayteam) std::swap(own, against);
    const int pos = team->formation ? team->formation->GetPosFromSelectionNo(p->selectionno) : -1;
    p->matchstats->UpdateRating(pos, own, against, matchglobals.matchminute, team->rating, opp->rating);
  }
}

int TPlayer::AddPlayerRating(int category, int change, const String& shoutkey) {
  if (!tamsen || ActiveMode()) return 0;
  // A throw-in is nobody's skill.
  if (balllist.active && balllist.active->lastkickmatchstate == kStateThrowIn) return 0;
  static constexpr const char* kCategories[] = {
      "Free Kicks", "Corners",      "Crossing",   "Positioning", "Short Passing",
      "Long Passing", "Aggression", "Long Shots", "Finishing",   "Penalties",
  };
  // The running ratings are the career's: each one this changes is handed back to it.
  const std::array<int, 10> before = MatchUser().ratings;
  std::array<int, 10> after = before;
  const bool known = category >= 1 && category <= 10;
  const int previous = known ? before[size_t(category - 1)] : 0;
  if (known) after[size_t(category - 1)] += change;
  for (int& r : after) ClampInt(r, -10, 10);
  for (size_t i = 0; i < after.size(); ++i)
    if (after[i] != before[i] && matchcareer) matchcareer->Rate(int(i) + 1, after[i]);
  if (known)
    WriteLog(FromUtf8(kCategories[category - 1]) + (change < 0 ? u" " : u" +") +
             IntToString(change));
  if (shoutkey.empty()) return previous;
  // A player having the match of his life hears no complaint.
  if (Contains(shoutkey, u"BAD") && matchstats && matchstats->rating > 95) return previous;
  String text;
  if (Contains(shoutkey, u"GOOD") && RandomInt(1, 4) == 1) {
    text = GetLocalisedText(u"CBOSS_GENERICGOOD" + IntToString(RandomInt(1, 5)));
  } else if (!Contains(shoutkey, u"GOOD") && Contains(shoutkey, u"BAD") && RandomInt(1, 4) == 1) {
    text = GetLocalisedText(u"CBOSS_GENERICBAD" + IntToString(RandomInt(1, 5)));
  } else {
    // The same event sounds kind or harsh by how the manager feels about him.
    String key = shoutkey;
    ReplaceAll(key, u"SHOUT", BossPositive() ? u"POS" : u"NEG");
    text = GetLocalisedText(key);
  }
  // The shout comes from the user's own bench.
  const bool home = matchglobals.matchhometeam && matchglobals.matchhometeam->id == teamid;
  TBossMessage::Create(home ? 1 : 0, text, u"FFFFFF");
  return previous;
}

int TPlayer::BossPositive() {
  const TMatchUser& pr = MatchUser();
  // A newcomer in his first year, or new at the club, is treated gently.
  int score = pr.year == 1 ? 1 : 0;
  if (matchcareer && matchcareer->ClubAppearances() < 5) ++score;
  if (pr.relationboss < 50) --score;
  if (matchstats && matchstats->rating < 50) --score;
  return score > 0 ? 1 : 0;
}

}  // namespace kv
