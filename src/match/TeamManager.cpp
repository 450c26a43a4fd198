// The computer manager's decisions about the career player, the aggregate score and the random
// pick of a player for skipped minutes.
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "match/Engine.h"
#include "match/MatchMode.h"
#include "match/MatchSetup.h"
#include "match/StatsMatch.h"
#include "match/Team.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/ScreenMessage.h"
#include "world/Competition.h"

namespace kv {

// Works in two branches: while the career player is on the pitch he can only be taken off, and the
// code for bringing him on is reached only when no eligible squad member is flagged tamsen. Drills
// skip both.
void TTeam::CheckComManagement() {
  WriteLog("CheckComManagement");
  if (ActiveMode()) return;
  TPlayer::Ptr career;
  for (const TPlayer::Ptr& p : squad)
    if (p->tamsen && Eligible(*p)) {
      career = p;
      break;
    }
  if (career) {
    if (matchglobals.matchminute < 55) return;
    const TStats_Match* stats = career->matchstats.get();
    // A man who himself came on as a substitute is not taken off again.
    if (stats && stats->subbedontime > -1) return;
    const int boss = MatchUser().relationboss;
    // The better the relation with the boss, the lower the rating that keeps him on: 29 needs 60,
    // 30 needs 55, 60 needs 50 and 90 needs 45.
    int t = 45;
    if (boss < 30) t = 60;
    else if (boss < 60) t = 55;
    else if (boss < 90) t = 50;
    // Without stats the rating counts as 0, which is under every threshold, so he goes off.
    const int rating = stats ? stats->rating : 0;
    const bool offbycards = stats && stats->yellows == 1 && stats->CountStat(kStatFoul) > 4;
    const bool tired = MatchUserEnergy() < 6;
    // Being behind raises the bar by ten: with t at 50, a rating of 55 stays on at level scores
    // but goes off when losing.
    if (offbycards || tired || rating < t || (GetLosingBy() > 0 && rating < t + 10))
      TEngine::DoYourSubstitutionOff(0);
    return;
  }
  // On the bench of this side: he comes on at the minute the manager chose.
  if (tamsenselno < 0 || matchglobals.subonminute <= 0 || matchglobals.matchminute < matchglobals.subonminute) return;
  TEngine::DoYourSubstitutionOn();
  TEngine::ForcePositionResetAll();
  TScreenMessage::ClearAll(0);
  if (TPlayer::GetHumanPlayer()) {
    const Image& picture = GetShootingDirection() == -1 ? enginemedia.imgSubOnUp : enginemedia.imgSubOnDown;
    TScreenMessage::Create(0, 0, ToUpper(GetLocalisedText("Substitution")), matchglobals.messagetime * 2,
                           matchfonts.bmfntMatchM, picture, 1, u"FFFFFF");
  }
}

// Positive when this side is behind on aggregate, negative when ahead, 0 when level or without a
// fixture.
int TTeam::GetLosingBy() const {
  if (!matchglobals.matchfixture) return 0;
  int fl1 = 0, fl2 = 0;
  matchglobals.matchfixture->GetFirstLegScore(fl1, fl2);
  // The first leg's home side is today's away side.
  const int home = matchglobals.matchfixture->score1 + fl2;
  // With 1-0 today and a first leg of fl1 = 2, fl2 = 0, home is 1 and away is 2: the home side
  // gets 1, the away side -1.
  const int away = matchglobals.matchfixture->score2 + fl1;
  const bool ishome = matchglobals.matchhometeam && matchglobals.matchhometeam->id == id;
  return ishome ? away - home : home - away;
}

// The four flags steer only the first draw. If that slot's man does not qualify, any qualifying
// man from slots 1 to 10 may be returned, even from a group not asked for.
TPlayer::Ptr TTeam::SelectRandomPlayer(int keepers, int defenders, int midfielders,
                                       int forwards) {
  auto allowed = [&](int slot) {
    if (slot == 0) return keepers != 0;
    if (slot <= 4) return defenders != 0;
    if (slot <= 8) return midfielders != 0;
    return forwards != 0;
  };
  auto qualifies = [](const TPlayer::Ptr& p) {
    return p && p->matchstats && !p->tamsen && p->matchstats->subbedofftime < 1 &&
           p->matchstats->reds == 0;
  };
  // Nobody to pick: the draws below would never end.
  bool anyone = false;
  for (const TPlayer::Ptr& p : squad)
    if (p->selectionno >= 1 && p->selectionno <= 10 && qualifies(p)) anyone = true;
  // With no group allowed, the redraw loop below could not end.
  if (!keepers && !defenders && !midfielders && !forwards) return nullptr;
  int a = RandomInt(0, 10);
  while (!allowed(a)) a = RandomInt(0, 10);
  TPlayer::Ptr pick = GetPlayerBySelectionNo(a);
  if (qualifies(pick)) return pick;
  // Tested only after the first pick, because a keeper in slot 0 can still qualify when no
  // outfield player does.
  if (!anyone) return nullptr;
  for (;;) {
    pick = GetPlayerBySelectionNo(RandomInt(1, 10));
    if (qualifies(pick)) return pick;
  }
}

}  // namespace kv
