// Match events, the career player's ratings and what a match leaves in the career.
//
// What is here so far is the interface the rest of the engine calls; each body says what it
// will do when its part of the engine lands, and does nothing until then.
#include "match/player/Player.h"

namespace kv {

int TPlayer::AddStat(int kind, float a, float b, float c, float d) {
  // To come: records a match event and the manager's reaction to the user's player.
  (void)kind;
  (void)a;
  (void)b;
  (void)c;
  (void)d;
  return 0;
}

int TPlayer::UpdateMatchRatingAll() {
  // To come: every player's match rating, each step in play.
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
