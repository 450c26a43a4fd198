// Substitutions of the user's player: on from the bench in his slot, or off for a computer player
// (the manager's call, an injury or skipped time). The ball's references move to the newcomer,
// so a substitution with the ball at a player's feet hands it over.
#include "core/Log.h"
#include "core/Text.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/MatchSetup.h"
#include "match/Pitch.h"
#include "match/StatsMatch.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/ScreenMessage.h"
#include "world/Competition.h"

namespace kv {

namespace {

// The side the user plays for: the home side unless its id is not the profile's club (or, for
// national teams, nation).
std::shared_ptr<TTeam> UserSide() {
  const int level = matchglobals.matchfixture ? matchglobals.matchfixture->level : 0;
  const TMatchUser& user = MatchUser();
  const int mine = level == 1 ? user.nationid : user.clubid;
  if (matchglobals.matchhometeam && matchglobals.matchhometeam->id == mine) return matchglobals.matchhometeam;
  return matchglobals.matchawayteam;
}

// The active ball's references to one player, noted before he is replaced.
struct TBallHolds {
  bool controlled = false, kicked = false, touched = false, assisted = false, taker = false,
       buddy = false;

  static TBallHolds Of(const TPlayer::Ptr& p) {
    TBallHolds h;
    if (const TBall* b = balllist.active.get()) {
      h.controlled = b->controlledby == p;
      h.kicked = b->lastkickedby == p;
      h.touched = b->lasttouchedby == p;
      h.assisted = b->assistedby == p;
      h.taker = b->setpiecetaker == p;
      h.buddy = b->setpiecebuddy == p;
    }
    return h;
  }

  void HandTo(const TPlayer::Ptr& p) const {
    TBall* b = balllist.active.get();
    if (!b) return;
    if (controlled) b->controlledby = p;
    if (kicked) b->lastkickedby = p;
    if (touched) b->lasttouchedby = p;
    if (assisted) b->assistedby = p;
    if (taker) b->setpiecetaker = p;
    if (buddy) b->setpiecebuddy = p;
  }
};

// A newcomer in the side's kit: the keeper's for slot 0, so a keeper keeps his own sheet.
TPlayer::Ptr BringOn(TTeam& side, int slot, int tamsen, int skin1, int skin2) {
  TPlayer::Ptr p = TPlayer::CreatePlayerSimple(slot, side.id, side.rating, tamsen, skin1, skin2);
  const std::shared_ptr<TKit>& kit = slot == 0 && side.kitkeeper ? side.kitkeeper : side.kitplayer;
  if (kit) p->PaintPlayer(*kit);
  side.squad.AddLast(p);
  return p;
}

void LogSquad(const TTeam& side) {
  WriteLog(u"MySquad:" + IntToString(int(side.squad.Count())));
  WriteLog(u"List:" + IntToString(playerglobals.players ? int(playerglobals.players->Count()) : 0));
}

}  // namespace

void TEngine::DoYourSubstitutionOn() {
  WriteLog("DoYourSubstitutionOn");
  const std::shared_ptr<TTeam> side = UserSide();
  if (!side) return;
  const int slot = MatchUser().slot;
  TPlayer::Ptr out;
  for (const TPlayer::Ptr& p : side->squad)
    if (p->selectionno == slot && (!p->matchstats || p->matchstats->reds == 0) &&
        p->selectionno < 11) {
      out = p;
      break;
    }
  if (!out) return;
  const TBallHolds holds = TBallHolds::Of(out);
  const int skin = MatchUser().skin;
  TPlayer::Ptr in = BringOn(*side, slot, 1, skin, skin);
  out->selectionno = 99;
  side->tamsenselno = slot;
  in->x = in->oldx = float(-pitchglobals.sideline);
  in->y = in->oldy = 0;
  if (in->matchstats) in->matchstats->subbedontime = matchglobals.matchminute;
  matchglobals.subonminute = 0;  // he does not come on twice
  holds.HandTo(in);
  LogSquad(*side);
}

void TEngine::DoYourSubstitutionOff(int injury) {
  WriteLog("DoYourSubstitutionOff");
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  const std::shared_ptr<TTeam> side = UserSide();
  // Off once: a player already on the bench has nothing to hand over.
  if (!me || !side || me->selectionno > 10) return;
  if (injury)
    TScreenMessage::Create(0, 0, ToUpper(GetLocalisedText("Injury!")), 2 * 1750, matchfonts.bmfntMatchM,
                           enginemedia.imgInjury, 1, u"FFFFFF");
  else
    TScreenMessage::Create(0, 0, ToUpper(GetLocalisedText("Substitution")), 2 * 1750,
                           matchfonts.bmfntMatchM, enginemedia.imgSubOff, 1, u"FFFFFF");
  if (me->matchstats) me->matchstats->subbedofftime = matchglobals.matchminute;
  const TBallHolds holds = TBallHolds::Of(me);
  const int slot = me->selectionno;
  TPlayer::Ptr in = BringOn(*side, slot, 0, side->skin1, side->skin2);
  me->selectionno = 99;
  in->x = in->oldx = float(-pitchglobals.sideline - 50);
  in->y = in->oldy = 0;
  if (in->matchstats) in->matchstats->subbedontime = matchglobals.matchminute;
  side->tamsenselno = 99;
  holds.HandTo(in);
  LogSquad(*side);
}

}  // namespace kv
