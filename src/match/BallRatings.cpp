// What ball events tell the user's manager about his player's game: each change of possession
// and each ball out of play may move one of the career player's match ratings, with a shout
// from the touch line. Only the user's own player is judged; nothing here changes play.
#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "core/Text.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/Pitch.h"
#include "match/SpeechBubble.h"
#include "match/player/Player.h"

namespace kv {

namespace {

// The shout keys come in four wordings (key1..key4); the digit is drawn whether or not the
// rating is taken.
void Rate(TPlayer& u, int category, int change, const char* key) {
  const String shout = FromUtf8(key) + IntToString(RandomInt(1, 4));
  u.AddPlayerRating(category, change, shout);
}

// The comparison is strict, so a player exactly midway between the goals is not counted as
// attacking.
bool InAttackingHalf(const TPlayer& p) { return p.distancetogoal_opp < p.distancetogoal_own; }

// Judges the spot stored at the moment of the kick, not where the player has run to since.
bool KickedInsideBox(const TPlayer& p) { return TPitch::InsidePenaltyBox(p.kickx, p.kicky, 0) != 0; }

}  // namespace

// Takes the player who now has the ball, or null when it has gone out of play. It compares him
// with the last kicker and the last toucher, so it must run before those fields and controlledby
// are rewritten for the new holder. The early returns leave the user's two flags as they were.
void TBall::CheckForPlayerRatings(const PlayerPtr& player) {
  if (matchglobals.matchstate != kStateInPlay) return;
  if (TBossMessage::state.list && !TBossMessage::state.list->IsEmpty()) return;
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  const PlayerPtr kicker = lastkickedby;
  if (!me || !kicker) return;
  TPlayer& u = *me;
  const TPlayer* p = player.get();
  const int s = lastkickmatchstate;
  // Length of the user's kick, from where he struck it to where the receiver stands now. It stays
  // 0 without a receiver, and only the branches that have one read it.
  const float d = p ? GetDistance(float(u.kickx), float(u.kicky), p->x, p->y) : 0;
  const float yards15 = TPitch::YardsToPixels(15), yards20 = TPitch::YardsToPixels(20);

  if (p == &u) {
    if (kicker != me) {
      // The kicker's team is not asked here, so a stray ball from an opponent can also count as
      // good positioning. This test comes before the interception and wins when both hold.
      if (s == kStateInPlay && InAttackingHalf(u) &&
          u.distancetoopponent > TPitch::YardsToPixels(10)) {
        Rate(u, 4, 2, "CBOSSSHOUT_GOODPOSITIONING");
      } else if (kicker->teamid != u.teamid &&
                 (lasttouchedby == kicker || lasttouchedby == me) && !u.PlayerSliding()) {
        // A ball that a third player touched on its way is no interception, nor is one won while
        // sliding.
        Rate(u, 4, 2, "CBOSSSHOUT_GOODINTERCEPTION");
      }
    }
  } else if (p) {
    const bool mate = p->teamid == u.teamid;
    // controlledby still names the user although another player has the ball: it was taken from
    // him. This key has five wordings, so Rate, which draws from four, is not used.
    if (controlledby == me) {
      u.AddPlayerRating(4, 0, u"CBOSS_GENERICBAD" + IntToString(RandomInt(1, 5)));
    } else if (u.icalledforball && !mate) {
      Rate(u, 4, -1, "CBOSSSHOUT_BADCALL");
    } else if (kicker == me && lasttouchedby == me) {
      const int cross = Crossing(0);
      // The order of these cases matters, as only the first match counts. An open-play shot from
      // outside the box earns 1 if it reaches the keeper here, but costs 3 further down if another
      // player gets it.
      if (p->selectionno == 0 && u.ihadashot) {
        if (!KickedInsideBox(u))
          Rate(u, 8, 1, "CBOSSSHOUT_GOODEFFORT");
        else if (s == kStatePenalty)
          Rate(u, 10, -5, "CBOSSSHOUT_EXPLETIVE");
        else
          Rate(u, 9, -1, "CBOSSSHOUT_BADFINISHING");
      } else if (s == kStateCorner) {
        // A corner that finds a team mate within 15 yards changes nothing; the free kick below
        // follows the same rule.
        if (!mate)
          Rate(u, 2, -1, "CBOSSSHOUT_BADCORNER");
        else if (d > yards15)
          Rate(u, 2, 5, "CBOSSSHOUT_GOODCORNER");
      } else if (s == kStateFreeKick) {
        if (!mate)
          Rate(u, 1, -1, "CBOSSSHOUT_BADFREEKICK");
        else if (d > yards15)
          Rate(u, 1, 3, "CBOSSSHOUT_GOODFREEKICK");
      } else if (u.ihadashot) {
        if (KickedInsideBox(u))
          Rate(u, 9, -1, "CBOSSSHOUT_BADFINISHING");
        else
          Rate(u, 8, -3, "CBOSSSHOUT_BADLONGSHOT");
      } else if (cross && d > yards20 && InAttackingHalf(*p)) {
        if (mate)
          Rate(u, 3, 3, "CBOSSSHOUT_GOODCROSS");
        else
          u.AddPlayerRating(3, -1, u"");
      } else if (!mate) {
        // An intercepted pass; a slide, the woodwork, a header or a cross is no fault of vision.
        if (slidekick == 0 && posthit == 0 && lastkicktype != kKickHeadPass &&
            lastkicktype != kKickHeadShoot && !cross) {
          // Distance picks the category: an 18-yard ball to an opponent takes 2 from category 6, a
          // 10-yard one takes 3 from category 5.
          if (d > yards15)
            Rate(u, 6, -2, "CBOSSSHOUT_BADVISION");
          else
            Rate(u, 5, -3, "CBOSSSHOUT_BADVISION");
        }
      } else if (slidekick == 0 && posthit == 0) {
        if (d > yards15 && InAttackingHalf(*p))
          Rate(u, 6, 3, "CBOSSSHOUT_GOODLONGPASS");
        else
          Rate(u, 5, 3, "CBOSSSHOUT_GOODPASS");
      }
    }
  } else if (kicker == me) {
    WriteLog("Player kicked ball out of play");
    if (u.ihadashot) {
      if (!KickedInsideBox(u))
        Rate(u, 8, -5, "CBOSSSHOUT_BADLONGSHOT");
      else if (s == kStatePenalty)
        Rate(u, 10, -5, "CBOSSSHOUT_EXPLETIVE");
      else
        Rate(u, 9, -2, "CBOSSSHOUT_BADFINISHING");
    } else if (s == kStateCorner) {
      Rate(u, 2, -1, "CBOSSSHOUT_BADCORNER");
    } else if (s == kStateFreeKick) {
      Rate(u, 1, -1, "CBOSSSHOUT_BADFREEKICK");
    } else if (Crossing(0) && GetDistance(float(u.kickx), float(u.kicky), 0, 0) > yards20 &&
               InAttackingHalf(u)) {
      u.AddPlayerRating(3, -1, u"");
    }
  }
  // Cleared whether or not a rating moved, so one call or shot is not carried over to the next
  // change of possession.
  u.icalledforball = 0;
  u.ihadashot = 0;
}

void TBall::CheckLongShotRating() {
  const PlayerPtr kicker = lastkickedby;
  if (!kicker || !kicker->tamsen || !kicker->ihadashot) return;
  TPlayer& k = *kicker;
  if (KickedInsideBox(k))
    Rate(k, 9, -1, "CBOSSSHOUT_BADFINISHING");
  else
    Rate(k, 8, 1, "CBOSSSHOUT_GOODEFFORT");
  // HitPost has just judged this shot, so the rebound must not be judged as a shot again.
  k.ihadashot = 0;
}

}  // namespace kv
