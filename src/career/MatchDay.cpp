// A match day's road before the kick-off: the world map's venue and journey with its pastimes,
// the match preparation's energy and kit bag, skipping the match, and the energy he takes onto
// the pitch. The screens show what these give; career_sim walks the same road without them.
#include <algorithm>

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Text.h"
#include "match/Formation.h"
#include "ui/Locale.h"
#include "ui/Options.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

namespace {

// Carries the player from the next fixture to the energy he starts the match with, and keeps the
// rules on formation, position and captaincy. EnterMatchDay settles the selection, the venue and
// the journey's tiredness; pastimes lower that tiredness, and PrepareMatchEnergy takes it off his
// energy and adds the drinks. KickOff then makes the result his energy, while SkipMatch plays the
// fixture without him. The steps pass their results through careerglobals (venue, traveltiredness,
// matchenergy), so their order matters.
String L(const char16_t* key) { return GetLocalisedText(key); }

std::shared_ptr<TBase_Team> Side(int level, int id) {
  if (level == 1) return TNation::SelectById(id);
  return TClub::SelectById(id);
}

void VenueOf(TMatchVenue& v, const TBase_Team& t) {
  v.name = t.stadiumname;
  v.capacity = t.stadiumcapacity;
  v.longitude = t.stadiumlongitude;
  v.latitude = t.stadiumlatitude;
}

// A neutral ground: both map points on it.
void NeutralVenue(TMatchVenue& v, const TBase_Team& t) {
  VenueOf(v, t);
  v.fromlongitude = t.stadiumlongitude;
  v.fromlatitude = t.stadiumlatitude;
}

// Achievement numbers count from 1 and the array from 0, so number 55 is read at index 54.
bool Held(const TProfile& p, int achievement) { return p.achievements[size_t(achievement - 1)] != 0; }
bool Sponsored(const TProfile& p, int slot) { return p.sponsor_expires[size_t(slot)] > 0; }

}  // namespace

// Returns false when the fixture, its competition or either side cannot be found; the venue and
// tiredness then keep their earlier values.
bool TProfile::EnterMatchDay() {
  // Selection comes first because the journey to an international depends on selectedformatch.
  // PrepareMatchEnergy repeats it with the energy left after travelling.
  UpdateSelectedForMatch(energy);
  const auto f = GetNextFixture(0);
  const auto c = f ? TCompetition::SelectById(f->compid) : nullptr;
  const auto home = f ? Side(f->level, f->GetHomeTeamId()) : nullptr;
  const auto away = f ? Side(f->level, f->GetAwayTeamId()) : nullptr;
  if (!f || !c || !home || !away) return false;
  WriteLog(u"Team1:" + IntToString(home->strength));
  WriteLog(u"Team2:" + IntToString(away->strength));
  careerglobals.venue = ChooseVenue(*f, *c, *home, *away);
  // Measures to careerglobals.venue, so it has to follow the line that sets it.
  UpdateTravelTiredness(c.get());
  return true;
}

void TProfile::SaveBeforeMatch() {
  // Once per match day: the match's road clears the flag after the final whistle.
  if (prematchsaved != 0) return;
  SaveMatchDay();
  prematchsaved = 1;
}

// Starts from the home side's ground and replaces it only where a rule below finds another, so a
// missing nation or host leaves the home ground standing.
TMatchVenue TProfile::ChooseVenue(const TFixture& f, TCompetition& c, const TBase_Team& home,
                                  const TBase_Team& away) const {
  (void)f;
  const int year = date.GetYear();
  TMatchVenue v;
  VenueOf(v, home);
  // The journey's starting point is the away side's ground. UpdateTravelTiredness does not read
  // it; it measures from the player's own club or nation.
  v.fromlongitude = away.stadiumlongitude;
  v.fromlatitude = away.stadiumlatitude;
  v.owner = home.labelname;
  if (c.level == 0) {
    // A club with no ground of its own plays at its nation's.
    const auto* club = dynamic_cast<const TClub*>(&home);
    const auto clubnation = club ? TNation::SelectById(int(club->nationid)) : nullptr;
    if (club && club->stadiumname.empty() && clubnation) {
      VenueOf(v, *clubnation);
      v.owner = clubnation->labelname;
    }
    // A final in a competition of locale 0 goes to the home club's nation, one of locale 1 to the
    // nation the competition is based in that year.
    if (c.IsCupFinal()) {
      std::shared_ptr<TNation> host;
      if (c.locale == 0) host = clubnation;
      if (c.locale == 1) host = TNation::SelectById(c.GetBasedNationId(year));
      if (host) {
        NeutralVenue(v, *host);
        v.owner = host->labelname;
      }
    }
  } else if (c.locale == 2 || c.compstatus == 1) {
    // A tournament in one host nation: its national stadium for the final, else one of its six
    // largest club grounds, chosen by the day.
    if (const auto host = TNation::SelectById(c.GetBasedNationId(year))) {
      v.owner = host->labelname;
      if (c.IsCupFinal()) {
        NeutralVenue(v, *host);
      } else {
        const auto grounds = TClub::SelectListByNationId(host->id);
        // The sort order is a shared setting, so it is put back right after sorting; otherwise
        // later club lists would come out in this order.
        const int keptmode = teamglobals.clubsortmode;
        teamglobals.clubsortmode = 33;
        grounds->Sort(false);
        teamglobals.clubsortmode = keptmode;
        // Day 100 gives 4, the fifth ground in the list, and matches on the same day share it. A
        // host with only four clubs has no such entry, so the home side's ground stays and becomes
        // the starting point too.
        const int pick = date.sdate % 6;
        if (pick < int(grounds->Count())) {
          NeutralVenue(v, **grounds->At(size_t(pick)));
        } else {
          v.fromlongitude = v.longitude;
          v.fromlatitude = v.latitude;
        }
      }
    }
  }
  return v;
}

// Works the tiredness out afresh from the distance on each call, so reliefs do not pile up when it
// is repeated. Without a competition it looks up the next fixture's. The band it returns is also
// kept in careerglobals.
const char16_t* TProfile::UpdateTravelTiredness(const TCompetition* competition) {
  const TMatchVenue& v = careerglobals.venue;
  int& tiredness = careerglobals.traveltiredness;
  std::shared_ptr<TCompetition> next;
  if (!competition) {
    const auto f = GetNextFixture(0);
    next = f ? TCompetition::SelectById(f->compid) : nullptr;
    competition = next.get();
  }
  const TCompetition* c = competition;
  float distance = 0;
  if (c && c->level == 1) {
    if (mynation) distance = GetDistance(mynation->stadiumlongitude, mynation->stadiumlatitude, v.longitude, v.latitude);
    // Not picked, he stays at home; at a tournament he is there already.
    if (selectedformatch < 0) distance = 0;
    if (c->locale == 2 || c->compstatus == 1) distance = 0;
  } else if (myclub) {
    distance = GetDistance(myclub->stadiumlongitude, myclub->stadiumlatitude, v.longitude, v.latitude);
  }
  // A distance of 8 gives 28, a medium journey; the fraction is cut off, so a distance of 3 gives
  // 10 and counts as very short.
  tiredness = int(distance * 3.5f);
  // An injured player does not travel. BuyKitBag clears the injury and calls this again, which
  // brings the journey back.
  if (injury != 0) tiredness = 0;
  WriteLog(u"Distance:" + FloatToString(distance));

  const char16_t* band = u"time_None";
  // Tested from the longest down, so the first match is the right band. Above 40 is held at 40,
  // and 5 or less counts as no journey at all.
  if (tiredness > 40) {
    tiredness = 40;
    band = u"time_VeryLong";
  } else if (tiredness > 30) {
    band = u"time_Long";
  } else if (tiredness > 20) {
    band = u"time_Medium";
  } else if (tiredness > 10) {
    band = u"time_Short";
  } else if (tiredness > 5) {
    band = u"time_VeryShort";
  } else {
    tiredness = 0;
  }
  // Taken off after the band is chosen: the band tells how long the journey is, not how tired he
  // still feels.
  for (const TPastime& t : kPastimes)
    if (this->*t.bought) tiredness -= t.relief;
  tiredness = std::clamp(tiredness, 0, 50);
  careerglobals.travelband = band;
  return band;
}

// Takes an index into kPastimes and returns 1 only when the purchase went through. It leaves
// matchenergy alone; the next PrepareMatchEnergy picks up the lower tiredness.
int TProfile::BuyPastime(int pastime) {
  if (pastime < 0 || pastime >= int(std::size(kPastimes))) return 0;
  const TPastime& t = kPastimes[pastime];
  if (careerglobals.traveltiredness <= 0) {
    CareerUi().Message(L(u"CMESSAGE_NOTTIRED"), 0);
    return 0;
  }
  // Item numbers count from 1. He must already own the item the pastime needs.
  if (items[size_t(t.item - 1)] <= 0) {
    CareerUi().Message(L(t.missing), 0);
    return 0;
  }
  if (bank < t.price) {
    CareerUi().Message(L(u"CMESSAGE_NOTENOUGHCASH"), 0);
    return 0;
  }
  // Payment comes before the flag, so a refused payment brings no relief.
  if (UpdateBank(-t.price) == 0) return 0;
  // The relief works only through this flag, which the recalculation below reads.
  this->*t.bought = 1;
  UpdateTravelTiredness();
  return 1;
}

// Starts from energy rather than the last matchenergy, so it can be called after each purchase
// without counting anything twice. Energy 70, tiredness 28 and NRG 60 give 70 - 28 + 20 + 20 = 82.
float TProfile::PrepareMatchEnergy() {
  float& e = careerglobals.matchenergy;
  e = energy - float(careerglobals.traveltiredness);
  if (NRG > 0) e += 20;
  if (NRG > 50) e += 20;
  e = std::clamp(e, 0.0f, 100.0f);
  // The selection is judged on the clamped figure, so it must come last.
  UpdateSelectedForMatch(e);
  return e;
}

int TProfile::CanBuyKitBag(int item) const {
  const bool picked = selectedformatch >= 0;
  switch (item) {
    // With pace 92 the first dose is allowed and a further one refused while some is still in him;
    // above 99 even the first is refused.
    case kKitDrugs: return !(drugs >= 100 || !picked || pace > 99 || (pace > 89 && drugs > 0));
    case kKitBooze: return !(booze >= 100 || !picked);
    case kKitShinPads: return shinpads != 5;
    case kKitNRG: return !(NRG >= 100 || careerglobals.matchenergy >= 100);
    case kKitPainKillers: return injury != 0;
    default: return 0;
  }
}

// Returns 1 when the item was bought and used, and 0 for a refusal, a lack of money or a declined
// question. Nothing is paid or changed before those checks are passed.
int TProfile::BuyKitBag(int item) {
  if (!CanBuyKitBag(item)) return 0;
  if (item == kKitPainKillers) {
    // A serious injury cannot be masked.
    if (injury > 4) {
      CareerUi().Message(L(u"CMESSAGE_PAINKILLERSSERIOUSINJURY"), 0);
      return 0;
    }
    // The price grows with the injury: grade 3 costs three times kInjuryPrice.
    const int price = injury * kInjuryPrice;
    if (bank < price) {
      CareerUi().Message(L(u"CMESSAGE_NOTENOUGHCASH"), 0);
      return 0;
    }
    if (CareerUi().Ask(L(u"CMESSAGE_BUYPAINKILLERS"), 1, 1) != 1) return 0;
    if (UpdateBank(-price) == 0) return 0;
    injury = 0;
    takenpainkillers = 1;
    // Fit again, he travels with the team.
    const int before = careerglobals.traveltiredness;
    // With the injury now 0 the distance counts again, and PrepareMatchEnergy below needs the new
    // tiredness.
    UpdateTravelTiredness();
    if (careerglobals.traveltiredness != before) CareerUi().Message(L(u"CMESSAGE_FITAGAINTRAVELTIME"), 0);
    PrepareMatchEnergy();
    CheckAchievement(56);
    return 1;
  }
  // The price (0 when a sponsor gives it), whether he is asked first, the effect and the
  // purchase's achievement. A paid pair of shin pads is not asked about; the sponsor's first
  // free pair is.
  int price = 0, achievement = 0;
  bool ask = false;
  const char16_t* question = u"";
  switch (item) {
    case kKitDrugs:
      price = kDrugsPrice, ask = drugs == 0, question = u"CMESSAGE_BUYDRUGS";
      break;
    case kKitBooze:
      // He is asked only while he has none left and the achievement is not yet held; after the
      // first purchase the question no longer comes.
      price = kBoozePrice, ask = booze == 0 && !Held(*this, 55), question = u"CMESSAGE_BUYBOOZE", achievement = 55;
      break;
    case kKitShinPads: {
      const bool free = Sponsored(*this, 2);
      price = free ? 0 : kShinPadsPrice, ask = free && shinpads == 0 && !Held(*this, 90);
      question = u"CMESSAGE_BUYSHINPADS", achievement = 90;
      break;
    }
    case kKitNRG: {
      const bool free = Sponsored(*this, 1);
      price = free ? 0 : kNRGPrice, ask = !free && NRG == 0 && selectedformatch >= 0 && !Held(*this, 54);
      question = u"CMESSAGE_BUYNRG", achievement = 54;
      break;
    }
    default: return 0;
  }
  // A sponsored item has price 0 and skips the bank check, so it can be had with an empty account.
  if (price > 0 && bank < price) {
    CareerUi().Message(L(u"CMESSAGE_NOTENOUGHCASH"), 0);
    return 0;
  }
  if (ask && CareerUi().Ask(L(question), 1, 1) != 1) return 0;
  if (price > 0 && UpdateBank(-price) == 0) return 0;
  switch (item) {
    case kKitDrugs: drugs += 50; break;
    case kKitBooze: booze += 50; break;
    case kKitShinPads: shinpads = 5; break;
    case kKitNRG: NRG += 50; break;
    default: break;
  }
  // Needed for the energy drink, whose 50 points count at once: the first can brings 20 energy,
  // the second another 20.
  PrepareMatchEnergy();
  if (achievement) CheckAchievement(achievement);
  return 1;
}

void TProfile::SkipMatch() {
  if (selectedformatch > 0) {
    const auto f = GetNextFixture(0);
    if (f && f->level == 0) {
      // A week's wage forfeited (what the bank holds of it), and the club and its fans let down.
      UpdateBank(-std::clamp(contractwage, 0, std::max(bank, 0)));
      UpdateRelationship(1, -15);
      UpdateRelationship(2, -10);
      UpdateRelationship(3, -10);
      UpdateRelationship(7, -5);
      webheadline = KeepNews(u"CNEWS_SKIPMATCHCLUB", myclub.get(), nullptr, 0, 0);
    } else if (f) {
      // Missing an international costs no wage and leaves relationships 1 and 2 alone.
      UpdateRelationship(3, -15);
      UpdateRelationship(7, -5);
      webheadline = KeepNews(u"CNEWS_SKIPMATCHINTERNATIONAL", mynation.get(), nullptr, 0, 0);
    }
  } else if (selectedformatch == kNotPickedTired) {
    // Left out as too tired and staying away: worse the second time running.
    const int n = matchskipped == 1 ? 10 : 5;
    for (int kind : {1, 2, 3, 7}) UpdateRelationship(kind, -n);
  }
  // The fixture is played whether or not staying away had a price.
  PlayNextFixture(1);
}

// Overwrites his lasting energy with the figure from PrepareMatchEnergy, which must have run for
// this match. Calling that again afterwards would take the journey off twice.
void TProfile::KickOff() { energy = careerglobals.matchenergy; }

// Starts formationchanged over for the match: 0 is no change, 1 a change by his own club's
// manager, 2 the same once he has been told, 3 a request already turned down for it.
void TProfile::ManagersPickFormations(TBase_Team& home, TBase_Team& away, int level) {
  formationchanged = 0;
  // Both managers are asked before the test below, so neither loses his turn to its short-circuit.
  const int homechanged = home.CheckManagerChangeFormation();
  const int awaychanged = away.CheckManagerChangeFormation();
  if (level == 0 && ((homechanged == 1 && home.id == clubid) || (awaychanged == 1 && away.id == clubid)))
    formationchanged = 1;
}

void TProfile::TellBossFormationChange() {
  if (formationchanged != 1) return;
  CareerUi().Message(L(u"CMESSAGE_BOSSCHANGINGFORMATION"), 1);
  // Moves on from 1 so that the message is shown once.
  formationchanged = 2;
}

// Returns 1 when he may choose a formation. He must be captain and have the boss's relationship at
// 30, 60 or 90, depending on difficulty.
int TProfile::AskFormationChange() {
  if (captain == 0) {
    CareerUi().Message(L(u"CMESSAGE_NEWFORMATIONNOTCAPTAIN"), 1);
    return 0;
  }
  const int bar = options.difficulty == 1 ? 30 : options.difficulty == 3 ? 90 : 60;
  if (relationboss < bar) {
    CareerUi().Message(L(u"CMESSAGE_NEWFORMATIONFAILRELATIONSHIP"), 1);
    return 0;
  }
  // After one refused request further ones fail silently, without another loss of 10.
  if (formationchanged > 2) return 0;
  if (formationchanged > 0) {
    CareerUi().Message(L(u"CMESSAGE_NEWFORMATIONFAILRECENT"), 1);
    UpdateRelationship(1, -10);
    formationchanged = 3;
    return 0;
  }
  return 1;
}

// Returns false when he already holds the slot. Only a club slot given with a formation also
// changes his side and position; the national slot is kept apart.
bool TProfile::TakeMatchSlot(int slot, bool national, const TFormation* formation) {
  if (national) {
    if (internationalselno == slot) return false;
    internationalselno = slot;
    return true;
  }
  if (tamsenselno == slot) return false;
  tamsenselno = slot;
  if (formation) {
    side = formation->GetSideFromSelectionNo(slot);
    position = formation->GetPosFromSelectionNo(slot);
  }
  return true;
}

// Returns the text key of a refusal, or null when he may play in that line.
const char16_t* TProfile::PositionRefusal(int line) const {
  if (options.difficulty == 1) return nullptr;
  if ((options.difficulty == 2 && relationboss < 50) || (options.difficulty == 3 && relationboss < 70))
    return u"CMESSAGE_NEWPOSITIONFAIL";
  const bool ownline = (position == 1 && line == 1) || (position == 5 && line == 5) ||
                       (position != 1 && position != 5 && line >= 2 && line <= 4);
  if (ownline) return nullptr;
  // Tackling of 80 is enough by itself; below that it must not be lower than shooting or passing.
  // With 70 against shooting 75 he is refused. The next two tests work the same way.
  if (line == 1 && tackling < 80 && (tackling < shooting || tackling < passing))
    return u"CMESSAGE_NEWPOSITIONFAILDEFENDER";
  if (line == 5 && shooting < 80 && (shooting < tackling || shooting < passing))
    return u"CMESSAGE_NEWPOSITIONFAILFORWARD";
  if (line >= 2 && line <= 4 && passing < 80 && (passing < tackling || passing < shooting))
    return u"CMESSAGE_NEWPOSITIONFAILMIDFIELDER";
  return nullptr;
}

void TProfile::ReviewCaptaincy(bool national) {
  // Winning the armband takes more than 90 in all three, losing it less than 60 in one, so a dip
  // to 75 does not cost it. On loan or listed he cannot win it.
  if (transferlisted == 0 && captain == 0 && selectedformatch == kSelectedFirstTeam && !national &&
      relationboss > 90 && relationfans > 90 && relationteam > 90) {
    captain = 1;
    CheckAchievement(89);
    CareerUi().Message(L(u"CMESSAGE_CAPTAINCYWON"), 1);
    return;
  }
  if (captain != 1) return;
  const char16_t* lost = nullptr;
  // The first reason found is the one he is told, and being listed counts as the boss's.
  if (relationboss < 60 || transferlisted != 0)
    lost = u"CMESSAGE_CAPTAINCYLOSTBOSS";
  else if (relationfans < 60)
    lost = u"CMESSAGE_CAPTAINCYLOSTFANS";
  else if (relationteam < 60)
    lost = u"CMESSAGE_CAPTAINCYLOSTTEAM";
  if (!lost) return;
  CareerUi().Message(L(lost), 1);
  captain = 0;
}

void TProfile::KeepFormation(int tacticid, bool national) {
  if (!national && myclub)
    myclub->formation = tacticid;
  else if (national && mynation)
    mynation->formation = tacticid;
}

}  // namespace kv
