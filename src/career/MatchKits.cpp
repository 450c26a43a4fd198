/*
 * Takes a fixture to two match sides by way of TMatchKits. SetUpMatchKits fills that structure,
 * NextKitCombo can then move its combo on, and BuildMatchSides reads the final choice to create
 * the teams. The player's club, nation and selection come from currentprofile, which must exist
 * once there is a fixture. Random draws happen in a fixed order, so adding or moving one changes
 * what follows it.
 */
#include "career/MatchKits.h"

#include "career/Profile.h"
#include "core/Random.h"
#include "match/Kit.h"
#include "match/Team.h"
#include "world/Competition.h"
#include "world/KitStrings.h"
#include "world/Team.h"

namespace kv {

TMatchKits SetUpMatchKits(const std::shared_ptr<TFixture>& f) {
  TMatchKits k;
  k.fixture = f;
  // Returns the defaults before the profile is touched, so this path needs no career.
  if (!f) return k;
  const TProfile& p = *currentprofile;
  // A fixture is the clubs' (level 0) or the national teams'; any other level a hand-edited
  // world may give is taken for national teams, as the world's readers take every competition
  // that is not the clubs'.
  if (f->level == 0) {
    k.home = TClub::SelectById(f->GetHomeTeamId());
    k.away = TClub::SelectById(f->GetAwayTeamId());
    if (k.home && k.home->id == p.clubid) k.homeisuser = 1;
    if (k.away && k.away->id == p.clubid) k.awayisuser = 1;
  } else {
    k.home = TNation::SelectById(f->GetHomeTeamId());
    k.away = TNation::SelectById(f->GetAwayTeamId());
    if (k.home && k.home->id == p.nationid) k.homeisuser = 1;
    if (k.away && k.away->id == p.nationid) k.awayisuser = 1;
  }
  // Both skins are drawn even when a side is missing; hair is drawn only when both sides exist,
  // and after the skins because it depends on them.
  k.homeskin = RandomInt(1, 5);
  k.awayskin = RandomInt(1, 5);
  if (k.home && k.away && KitsClash(*k.home->kitcolsHome, *k.away->kitcolsHome)) k.combo = NextKitCombo(k, 0);
  if (k.home && k.away) DrawPreviewHair(k);
  return k;
}

void DrawPreviewHair(TMatchKits& kits) {
  kits.homehair = TKit::RandomHair(kits.homeskin);
  kits.awayhair = TKit::RandomHair(kits.awayskin);
}

int KitsClash(const TKitStrings& home, const TKitStrings& away) {
  // Only the home style decides, so swapping the arguments can change the answer. Stripes in red
  // and white do not clash with a red and blue kit, but a plain red shirt does.
  const String& style = home.style;
  const bool twotone = style == u"STRIPES" || style == u"SPLIT" || style == u"DIAGONALSPLIT" ||
                       style == u"SEGMENTS" || style == u"CHEQUERED";
  if (twotone) return home.shirt1 == away.shirt1 && home.shirt2 == away.shirt2 ? 1 : 0;
  return home.shirt1 == away.shirt1 ? 1 : 0;
}

TKitStrings& KitWorn(const TBase_Team& team, bool home, int combo) {
  const bool away = home ? combo >= 2 : combo % 2 == 1;
  // A team without an away kit wears its home kit in every combination, so changing combo may
  // change nothing for it.
  const KitStrings& k = away && team.kitcolsAway ? team.kitcolsAway : team.kitcolsHome;
  return *k;
}

int NextKitCombo(const TMatchKits& kits, int combo) {
  auto next = [](int c) { return c >= 3 ? 0 : c + 1; };
  if (!kits.home || !kits.away) return next(combo);
  // From 2 the search tries 3, 0 and 1, and stops on returning to 2 without testing it. That stop
  // needs combo to lie within 0 to 3.
  for (int c = next(combo); c != combo; c = next(c))
    if (!KitsClash(KitWorn(*kits.home, true, c), KitWorn(*kits.away, false, c))) return c;
  return next(combo);
}

int MatchSlot(const TMatchKits& kits) {
  const TProfile& p = *currentprofile;
  switch (p.selectedformatch) {
    case kSelectedFirstTeam:
      return kits.fixture && kits.fixture->level == 1 ? p.internationalselno : p.tamsenselno;
    case kSelectedSubstitute:
    case kSelectedSubTired: return 11;
    default: return -1;
  }
}

bool BuildMatchSides(const TMatchKits& kits, std::shared_ptr<TTeam>& home, std::shared_ptr<TTeam>& away) {
  if (!kits.fixture || !kits.home || !kits.away) return false;
  TProfile& p = *currentprofile;
  // Runs before anything else is read from the profile for the new sides.
  p.KickOff();
  const int slot = MatchSlot(kits);
  const String sheet = u"EngineMedia/Match/Player/Player.png", keeper = u"EngineMedia/Match/Player/Keeper.png";
  const auto homekit = TKit::CreateKit(KitWorn(*kits.home, true, kits.combo), sheet);
  const auto awaykit = TKit::CreateKit(KitWorn(*kits.away, false, kits.combo), sheet);
  // Keepers' kits do not follow combo.
  const auto homekeeper = TKit::CreateKit(*kits.home->kitcolsKeeper, keeper);
  const auto awaykeeper = TKit::CreateKit(*kits.away->kitcolsKeeper, keeper);
  // Must come before the teams are created, since tacticid is read from each side's formation
  // below.
  p.ManagersPickFormations(*kits.home, *kits.away, kits.fixture->level);
  // Both sides get the same slot number; controller marks which of them is his.
  home = TTeam::CreateTeamSimple({.id = kits.home->id, .name = kits.home->labelshortname, .tla = kits.home->tla,
                                  .rating = kits.home->strength, .controller = kits.homeisuser, .kit = homekit,
                                  .keeperkit = homekeeper, .tacticid = kits.home->formation,
                                  .tamsenslot = slot, .paintpart = 1, .fixture = kits.fixture});
  away = TTeam::CreateTeamSimple({.id = kits.away->id, .name = kits.away->labelshortname, .tla = kits.away->tla,
                                  .rating = kits.away->strength, .controller = kits.awayisuser, .kit = awaykit,
                                  .keeperkit = awaykeeper, .tacticid = kits.away->formation,
                                  .tamsenslot = slot, .paintpart = 2, .fixture = kits.fixture});
  return home && away;
}

}  // namespace kv
