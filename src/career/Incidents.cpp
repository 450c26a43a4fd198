// The random incident of the Play button's third step: six kinds of life off the pitch, and
// when none applies, the phone, club news, an energy boost, a request or a dilemma.
#include <algorithm>

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "career/Catalogue.h"
#include "ui/Locale.h"
#include "world/Team.h"

namespace kv {

namespace {

// The strengths the world's clubs may have.
constexpr int kMinClubStrength = 1, kMaxClubStrength = 100;

String Numbered(const char16_t* key, int n) { return GetLocalisedText(String(key) + IntToString(n)); }

// A message on the relationships screen with one relationship down by 20.
void RelationBlow(TProfile& p, const char16_t* key, int kind) {
  // The screen is called up again after the change, so that the message comes over the old figures
  // and the new ones follow.
  CareerUi().ShowScreen(u"Relationships", 1);
  CareerUi().Message(GetLocalisedText(key), 0);
  p.UpdateRelationship(kind, -20);
  CareerUi().ShowScreen(u"Relationships", 0);
}

// The same, for a relationship left alone too long.
void Neglected(TProfile& p, const char16_t* key, int kind) {
  CareerUi().ShowScreen(u"Relationships", 1);
  CareerUi().Message(GetLocalisedText(key), 1);
  p.UpdateRelationship(kind, -10);
  CareerUi().ShowScreen(u"Relationships", 0);
}

// Needs booze above 90, then draws who takes offence. A drawn case that does not fit him returns
// false instead of drawing again, and the turn goes to Otherwise.
bool Alcohol(TProfile& p) {
  if (p.booze <= 90) return false;
  switch (RandomInt(1, 5)) {
    case 1: RelationBlow(p, u"CMESSAGE_BOOZINGBOSS", 1); return true;
    case 2: RelationBlow(p, u"CMESSAGE_BOOZINGGIRLFRIEND", 5); return true;
    case 3:
      if (p.injury > 0) return false;
      RelationBlow(p, u"CMESSAGE_BOOZINGFRIENDS", 4);
      return true;
    case 4:
      if (!p.GotSponsor()) return false;
      RelationBlow(p, u"CMESSAGE_BOOZINGSPONSORS", 6);
      return true;
    default: RelationBlow(p, u"CMESSAGE_BOOZINGTEAM", 2); return true;
  }
}

bool Gambling(TProfile& p) {
  // The public scandal needs a wage above 5000 as well. A heavy gambler who earns less falls
  // through to the single blows below, which start above 60.
  if (p.gambling > 90 && p.contractwage > 5000) {
    CareerUi().ShowScreen(u"Relationships", 1);
    CareerUi().ShowWebPage(p.DoNews(GetLocalisedText(u"CNEWS_GAMBLINGADDICT"), p.myclub.get(), nullptr, 0, 0),
                           u"Relationships");
    for (int kind : {6, 5, 4, 3, 1}) p.UpdateRelationship(kind, -20);
    return true;
  }
  if (p.gambling <= 60) return false;
  CareerUi().ShowScreen(u"Relationships", 1);
  auto blow = [&](const char16_t* key, int kind) {
    CareerUi().Message(GetLocalisedText(key), 0);
    p.UpdateRelationship(kind, -20);
    CareerUi().ShowScreen(u"Relationships", 0);
    return true;
  };
  switch (RandomInt(1, 5)) {
    // The condition stands before the blow, so no message appears when he has no sponsor or
    // girlfriend. The blow returns true, which makes the whole line the answer.
    case 1: return p.GotSponsor() && blow(u"CMESSAGE_GAMBLINGADDICT1", 6);
    case 2: return p.relationgirlfriend > 0 && blow(u"CMESSAGE_GAMBLINGADDICT2", 5);
    case 3: return blow(u"CMESSAGE_GAMBLINGADDICT3", 4);
    case 4: return blow(u"CMESSAGE_GAMBLINGADDICT5", 1);
    default: return false;
  }
}

bool Sponsorship(TProfile& p) {
  for (int i = 0; i < 9; ++i)
    if (p.sponsor_amount[size_t(i)] == 0 && p.GetFame() > float(i * 10 + 15)) {
      p.OfferSponsorship(i + 1);
      return true;
    }
  return false;
}

bool Girlfriend(TProfile& p) {
  const int today = p.date.sdate;
  if (p.relationgirlfriend == 0) {
    if (today <= 70) return false;
    // The bar is drawn anew each time, from 41 to 80: friends at 40 or less are never enough, at
    // 80 or more they always are. The lifestyle's bar lies between 21 and 50 in the same way.
    if (p.relationfriends < 40 + RandomInt(1, 40)) {
      CareerUi().Message(GetLocalisedText(u"CMESSAGE_GIRLFRIENDNOTMET"), 0);
    } else if (p.GetLifestyle() < 20 + RandomInt(1, 30)) {
      CareerUi().Message(GetLocalisedText(u"CMESSAGE_GIRLFRIENDNOTIMPRESSED"), 0);
    } else {
      const int s = RandomInt(1, 100);
      // The rating is shown in the question, since it will decide how often she makes scandals. A
      // refusal changes nothing but still uses up the incident.
      if (CareerUi().Ask(Replace(GetLocalisedText(u"CMESSAGE_GIRLFRIENDMEET"), u"$scandalrating", IntToString(s)), 1, 0)) {
        CareerUi().Message(GetLocalisedText(u"CMESSAGE_GIRLFRIENDGET"), 0);
        p.relationgirlfriend = 50;
        p.girlscandalrating = s;
        // The 28 days of neglect are counted from here; without this an old date could bring the
        // complaint at once.
        p.lastspendtimegirlfriend = today;
        p.CheckAchievement(79);
        CareerUi().ShowScreen(u"Relationships", 1);
      }
    }
    return true;
  }
  // The rating works as a chance in a hundred: at 60 the draws 1 to 59 bring a scandal, and at 1
  // none does.
  if (RandomInt(1, 100) < p.girlscandalrating) {
    CareerUi().ShowScreen(u"Relationships", 1);
    String news;
    int boss = 0, fame = 0;
    auto high = [&](int b, int f) {
      news = Numbered(u"CNEWS_GIRLSCANDALHIGH", RandomInt(1, 10));
      boss = b;
      fame = f;
    };
    auto low = [&](int b, int f) {
      news = Numbered(u"CNEWS_GIRLSCANDALLOW", RandomInt(1, 10));
      boss = b;
      fame = f;
    };
    // A scandal costs the manager's favour and brings fame, both more the higher the rating. From
    // 51 to 75 a coin decides between the two kinds, and up to 50 it is the mild one.
    if (p.girlscandalrating > 75) high(-20, 7);
    else if (p.girlscandalrating > 50) {
      if (RandomInt(1, 2) == 1) high(-15, 5);
      else low(-10, 3);
    } else {
      low(-5, 2);
    }
    p.UpdateRelationship(1, boss);
    p.UpdateRelationship(7, fame);
    CareerUi().ShowWebPage(p.DoNews(news, p.myclub.get(), nullptr, 0, 0), u"Relationships");
    return true;
  }
  if (today - p.lastspendtimegirlfriend > 28) {
    Neglected(p, u"CMESSAGE_LONGTIMEGIRLFRIEND", 5);
    return true;
  }
  return false;
}

bool Friends(TProfile& p) {
  if (p.date.sdate - p.lastspendtimefriends <= 42) return false;
  Neglected(p, u"CMESSAGE_LONGTIMEFRIENDS", 4);
  return true;
}

bool Losses(TProfile& p) {
  if (p.date.sdate <= 180) return false;
  switch (RandomInt(1, 4)) {
    case 1: {
      const int m = RandomInt(1, 10);
      // He loses only what he owns and could pay for more than twice over; otherwise the draw
      // comes to nothing.
      if (p.items[size_t(m - 1)] <= 0 || p.bank <= 2 * GetItemPrice(m)) return false;
      CareerUi().Message(Replace(GetLocalisedText(u"CMESSAGE_LOSTITEM"), u"$item", GetItemName(m)), 0);
      --p.items[size_t(m - 1)];
      return true;
    }
    case 2: {
      const int m = RandomInt(1, 10);
      const int price = GetVehiclePrice(m);
      if (p.vehicles[size_t(m - 1)] <= 0 || p.bank <= price) return false;
      if (price < 100000) {
        CareerUi().Message(Replace(Numbered(u"CMESSAGE_LOSTVEHICLE", RandomInt(1, 2)), u"$vehicle", GetVehicleName(m)), 0);
        --p.vehicles[size_t(m - 1)];
      } else {
        String text = Replace(GetLocalisedText(u"CMESSAGE_LOSTVEHICLE3"), u"$vehicle", GetVehicleName(m));
        ReplaceAll(text, u"$cost", FormatMoney(price / 2, 0));
        // From a price of 100000 on he may save the vehicle for half: 125000 for one of 250000. It
        // is lost if he declines or if UpdateBank returns 0. The bank is touched only after a yes.
        if (CareerUi().Ask(text, 1, 0) == 0 || p.UpdateBank(-(price / 2)) == 0) --p.vehicles[size_t(m - 1)];
      }
      return true;
    }
    default: return false;
  }
}

bool ClubNews(TProfile& p) {
  if (!p.myclub || !TClub::list) return false;
  // The sort reorders the clubs' shared list, so no caller may be walking through it. The club in
  // the news is then the first other one of his league.
  TClub::SortListBy(5, 1);
  std::shared_ptr<TClub> club;
  for (const auto& c : *TClub::list)
    if (c != p.myclub && int(c->leagueid) == int(p.myclub->leagueid)) {
      club = c;
      break;
    }
  if (!club) return false;
  String news;
  if (RandomInt(1, 2) == 1) {
    // The change stays with the club and so affects later matches and offers. The limits hold at
    // the edges: 99 + 3 becomes 100.
    club->strength = std::clamp(club->strength + 3, kMinClubStrength, kMaxClubStrength);
    news = Numbered(u"CNEWS_RANDOMCLUBBOOST", RandomInt(1, 15));
  } else {
    club->strength = std::clamp(club->strength - 3, kMinClubStrength, kMaxClubStrength);
    news = Numbered(u"CNEWS_RANDOMCLUBCRISIS", RandomInt(1, 15));
  }
  CareerUi().ShowWebPage(p.DoNews(news, club.get(), nullptr, 0, 0), u"Home");
  return true;
}

bool EnergyBoost(TProfile& p) {
  // Fills up to 100 but gives at most 50, in whole points: at an energy of 72.5 he gets 27.
  // Otherwise calls this only below 90, so the message never promises less than 10.
  const int b = std::min(int(100.0f - p.energy), 50);
  const char16_t* key = nullptr;
  switch (RandomInt(1, 4)) {
    case 1:
      if (p.relationgirlfriend == 0) return false;
      key = u"CMESSAGE_ENERGYBOOSTGIRL";
      break;
    case 2: key = u"CMESSAGE_ENERGYBOOSTPHYSIO"; break;
    case 3: key = u"CMESSAGE_ENERGYBOOSTFRIENDS"; break;
    default: key = u"CMESSAGE_ENERGYBOOSTTEAM"; break;
  }
  const String text = Replace(Numbered(key, RandomInt(1, 4)), u"$energy", IntToString(b));
  p.UpdateEnergy(float(b));
  CareerUi().Message(text, 0);
  return true;
}

void Request(TProfile& p) {
  CareerUi().ShowScreen(u"Relationships", 1);
  int r = RandomInt(1, 6);
  while ((r == 5 && p.relationgirlfriend == 0) || (r == 6 && !p.GotSponsor())) r = RandomInt(1, 6);
  static const char16_t* const kKeys[] = {u"CMESSAGE_BOSSREQUEST",    u"CMESSAGE_TEAMREQUEST",
                                          u"CMESSAGE_FANSREQUEST",    u"CMESSAGE_FRIENDSREQUEST",
                                          u"CMESSAGE_GIRLREQUEST",    u"CMESSAGE_SPONSORREQUEST"};
  // The 15 in the text is the energy taken on a yes below, and the amount Otherwise demands before
  // it comes here. The three must change together.
  const String text = Replace(Numbered(kKeys[r - 1], RandomInt(1, r == 6 ? 10 : 5)), u"$percent", u"15");
  if (CareerUi().Ask(text, 1, 1)) {
    p.UpdateRelationship(r, 5);
    if (r == 6) p.UpdateRelationship(7, 5);
    p.UpdateEnergy(-15);
  } else {
    p.UpdateRelationship(r, -5);
  }
  CareerUi().ShowScreen(u"Relationships", 0);
}

// What happens when no incident of the drawn kind did.
void Otherwise(TProfile& p) {
  // Without a phone nobody reaches him, so this comes before all other events, and the team or the
  // friends take it a little amiss.
  if (p.items[0] == 0) {
    CareerUi().Message(GetLocalisedText(u"CMESSAGE_NEEDAPHONE"), 0);
    p.UpdateRelationship(RandomInt(1, 2) == 1 ? 2 : 4, -2);
    return;
  }
  // The draws are made in turn, each only if the one before failed. A drawn event that cannot take
  // place is not replaced by the next in line but ends in the dilemma.
  if (RandomInt(1, 10) == 1) {
    if (ClubNews(p)) return;
  } else if (RandomInt(1, 10) == 1 && p.energy < 90.0f) {
    if (EnergyBoost(p)) return;
  } else if (RandomInt(1, 5) == 1 && p.energy >= 15.0f) {
    Request(p);
    return;
  }
  CareerUi().ShowScreen(u"Dilemma", 1);
}

}  // namespace

void TProfile::RandomIncident() {
  WriteLog(u"RandomIncident");
  // The button moves on first, so the step is finished whatever screens and questions follow.
  NextPlayButton();
  const int k = RandomInt(1, 6);
  bool happened = false;
  if (k == careerglobals.lastincident) {
    // A kind drawn twice running is left out the second time, and the 0 lets it come again: of
    // three draws of 2 in a row, the first and third are tried. The kind is remembered even when
    // nothing came of it.
    careerglobals.lastincident = 0;
  } else {
    careerglobals.lastincident = k;
    switch (k) {
      case 1: happened = Alcohol(*this); break;
      case 2: happened = Gambling(*this); break;
      case 3: happened = Sponsorship(*this); break;
      case 4: happened = Girlfriend(*this); break;
      case 5: happened = Friends(*this); break;
      default: happened = Losses(*this); break;
    }
  }
  if (!happened) Otherwise(*this);
}

}  // namespace kv
