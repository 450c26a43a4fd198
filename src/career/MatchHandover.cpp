/*
 * Connects the match to the career through TProfileMatch, which looks up currentprofile on each
 * call and adds no fields of its own. Before play, HandUser and HandFigure copy the player's state
 * into the match's structures. During and after it, the other methods write energy, injury,
 * relationships and ratings back, and Apply passes the finished result on to ApplyMatchResult.
 * HandUser and UserEnergy cope with there being no profile. The other methods that touch the
 * profile dereference it unchecked, so a career must be loaded before they are called.
 */
#include "career/MatchHandover.h"

#include "career/Catalogue.h"
#include "career/Profile.h"
#include "core/Text.h"
#include "world/Team.h"

namespace kv {

namespace {

// The running ratings in the match's order of categories.
constexpr int TProfile::*kRatings[10] = {
    &TProfile::temp_freekicks,    &TProfile::temp_corners,      &TProfile::temp_crossing,
    &TProfile::temp_positioning,  &TProfile::temp_shortpassing, &TProfile::temp_longpassing,
    &TProfile::temp_aggression,   &TProfile::temp_longshots,    &TProfile::temp_finishing,
    &TProfile::temp_penalties};

// The first boots he owns, -1 for none.
int FirstBoots(const TProfile& p) {
  // Models count from 1 and the array from 0; when several pairs are owned the lowest model wins.
  for (int model = 1; model <= 10; ++model)
    if (p.boots[size_t(model - 1)] > 0) return model;
  return -1;
}

struct TProfileMatch final : TMatchCareer {
  void HandUser(TMatchUser& u) override {
    const TProfile* p = currentprofile.get();
    if (!p) {
      // Overwriting the whole structure keeps values from an earlier career from lingering.
      u = TMatchUser();
      return;
    }
    u.present = true;
    u.clubid = p->clubid;
    u.nationid = p->nationid;
    u.slot = p->tamsenselno;
    // Any selection value from kSelectedSubstitute upwards counts as the bench.
    u.startsonbench = p->selectedformatch >= kSelectedSubstitute;
    u.wage = p->contractwage;
    u.position = p->position;
    u.year = p->date.GetYear();
    u.day = p->date.sdate;
    u.hasclub = p->myclub != nullptr;
    // Without a club, nation and strength are handed over as 0; hasclub tells that apart from real
    // values.
    u.clubnation = p->myclub ? int(p->myclub->nationid) : 0;
    u.clubstrength = p->myclub ? p->myclub->strength : 0;
    u.skin = p->playercols.skin;
    u.energy = p->energy;
    u.injury = p->injury;
    u.relationboss = p->relationboss;
    u.relationteam = p->relationteam;
    u.relationfans = p->relationfans;
    u.captain = p->captain != 0;
    u.painkillers = p->takenpainkillers != 0;
    u.booze = p->booze;
    u.nrg = p->NRG;
    u.freekicks = p->freekicks;
    u.corners = p->corners;
    u.penalties = p->penalties;
    // Entry i is category i + 1 of Rate, so ratings must not be longer than kRatings.
    for (size_t i = 0; i < u.ratings.size(); ++i) u.ratings[i] = p->*kRatings[i];
  }

  float UserEnergy() override {
    const TProfile* p = currentprofile.get();
    return p ? p->energy : 0;
  }

  // His own looks, and his own skills with his first boots, shin pads, drink and energy drinks.
  void HandFigure(TMatchUserFigure& f) override {
    const TProfile& p = *currentprofile;
    f.name = p.GetOriginalName();
    f.age = p.GetAge();
    f.value = FormatMoney(p.GetValue(), 1);
    f.skin = p.playercols.skin;
    f.hair = p.playercols.hair;
    f.boots = p.playercols.boots;
    // Happiness counts only from the fourth appearance; with exactly 3 he still shows 100.
    f.happiness = p.GetStat(kCareerAppearances, 3, 0, 0) > 3 ? p.GetHappiness() : 100;
    const int boots = FirstBoots(p);
    f.pace = float(p.pace);
    // Each bonus point is worth ten skill points, so a bonus of 2 turns 60 into 80.
    f.dribbling = float(p.dribbling + 10 * GetBootsBonus(boots, 2));
    f.tackling = float(p.tackling + (p.shinpads > 0 ? 10 : 0));
    f.passing = float(p.passing + 10 * GetBootsBonus(boots, 4));
    f.heading = float(p.heading);
    f.shooting = float(p.shooting + 10 * GetBootsBonus(boots, 6));
    f.flair = float(p.flair);
    // The two steps stack: an NRG of 50 adds 10 to pace, 51 adds 20. Drink does the same for
    // flair.
    if (p.NRG > 0) f.pace += 10;
    if (p.NRG > 50) f.pace += 10;
    if (p.booze > 0) f.flair += 10;
    if (p.booze > 50) f.flair += 10;
  }

  float ClubAppearances() override {
    const TProfile& p = *currentprofile;
    return p.GetStat(kCareerAppearances, 3, p.clubid, p.date.GetYear());
  }

  void PutInSide(int clubid, int slot, float energy) override {
    currentprofile->clubid = clubid;
    currentprofile->tamsenselno = slot;
    currentprofile->energy = energy;
  }

  // Takes the new level itself, while RecoverEnergy takes a difference.
  void SpendEnergy(float energy) override { currentprofile->energy = energy; }
  void RecoverEnergy(float change) override { currentprofile->UpdateEnergy(change); }
  void Injure() override { currentprofile->DoInjury(); }
  int ChangeRelation(int kind, int change) override {
    return currentprofile->UpdateRelationship(kind, change);
  }
  void CoachNotes(int kind, int change) override { NoteForCoach(*currentprofile, kind, change); }
  void Achieve(int id) override { currentprofile->CheckAchievement(id); }
  void Rate(int category, int value) override {
    // Replaces the running rating instead of adding to it; category 3 sets temp_crossing.
    // Categories outside 1 to 10 are ignored.
    if (category >= 1 && category <= 10) (*currentprofile).*kRatings[category - 1] = value;
  }
  Image& CelebrationPhoto() override { return careerglobals.imgCelebrationPhoto; }
  void Apply(TMatchResult& result) override { ApplyMatchResult(result); }
};

}  // namespace

void NoteForCoach(TProfile& p, int kind, int change) {
  // Signed changes add up, so +3 and -5 leave -2. Kinds without a sum here are dropped silently,
  // which lets a caller pass every change on.
  switch (kind) {
    case 1: p.coachrep_boss += change; break;
    case 2: p.coachrep_team += change; break;
    case 3: p.coachrep_fans += change; break;
    case 6: p.coachrep_sponsors += change; break;
    case 7: p.coachrep_fame += change; break;
    default: break;
  }
}

TMatchCareer& CareerForMatch() {
  // Built on the first call and kept until the program ends; callers share it and must not delete
  // it.
  static TProfileMatch career;
  return career;
}

}  // namespace kv
