// The seven relationships (boss, team, fans, friends, girlfriend, sponsors, fame) and energy.
#include <algorithm>

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "core/Capped.h"
#include "core/Log.h"
#include "core/Text.h"
#include "ui/Locale.h"
#include "world/Team.h"

namespace kv {

int TProfile::UpdateRelationship(int kind, int change) {
  int result = change;
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4: {
      static const char16_t* const kLog[] = {u"CRELATION_BOSS: ", u"CRELATION_TEAM: ", u"CRELATION_FANS: ",
                                             u"CRELATION_FRIENDS: "};
      WriteLog(String(kLog[kind - 1]) + IntToString(change));
      int* field[] = {&relationboss, &relationteam, &relationfans, &relationfriends};
      *field[kind - 1] = std::clamp(*field[kind - 1] + change, 0, 100);
      // The parent club's boss hears of it too while the player is away on loan.
      if (kind == 1 && transferlisted == 4) oldbossrel = std::clamp(oldbossrel + change, 1, 100);
      break;
    }
    case 5:
      if (relationgirlfriend == 0) return 0;
      WriteLog(u"CRELATION_GIRLFRIEND: " + IntToString(change));
      if (relationgirlfriend + change < 10) {
        if (GetFame() > 50.0f)
          CareerUi().ShowWebPage(DoNews(GetLocalisedText(u"CNEWS_GIRLFRIENDDUMPSYOU"), myclub.get(), nullptr, 0, 0),
                                 CareerUi().CurrentScreen());
        else
          CareerUi().Message(GetLocalisedText(u"CMESSAGE_GIRLFRIENDDUMPSYOU"), 0);
        relationgirlfriend = 0;
        return change;
      }
      relationgirlfriend = std::clamp(relationgirlfriend + change, 1, 100);
      break;
    case 6:
      if (!GotSponsor()) {
        relationsponsors = 0;
        return 0;
      }
      WriteLog(u"CRELATION_SPONSORS: " + IntToString(change));
      relationsponsors = std::clamp(relationsponsors + change, 0, 100);
      break;
    case 7: {
      WriteLog(u"CRELATION_FAME: " + IntToString(change));
      // A small club cannot make a star: gains are capped by its strength.
      const float strength = float(myclub ? myclub->strength : 0);
      const int cap = int(std::clamp(strength * 0.1f, 1.0f, 10.0f));
      if (change > 0) change = std::clamp(change, 1, cap);
      result = change;
      relationfame = std::clamp(relationfame + change, 0, 100);
      break;
    }
    default:
      result = 0;
      break;
  }
  if (relationboss > 99) CheckAchievement(45);
  if (relationteam > 99) CheckAchievement(46);
  if (relationfans > 99) CheckAchievement(47);
  if (relationsponsors > 99) CheckAchievement(48);
  if (relationfriends > 99) CheckAchievement(49);
  if (relationgirlfriend > 99) CheckAchievement(50);
  if (GetHappiness() > 99) CheckAchievement(51);
  if (GetFame() >= 100.0f) CheckAchievement(76);
  return result;
}

void TProfile::UpdateEnergy(float change) {
  WriteLog(u"UpdateEnergy:" + FloatToText(change, 2));
  energy = std::clamp(energy + change, 0.0f, 100.0f);
  CareerUi().RefreshTitle();
}

namespace {

// A night at the casino with the team or an afternoon at the races with friends.
struct TOuting {
  const char16_t* tired;     // the refusal when he has too little energy left
  const char16_t* question;  // what it costs, asked before it is spent
  int relation;              // the relationship it raises (UpdateRelationship's kind)
  const char16_t* place;     // the screen it opens
};
constexpr TOuting kCasino{u"CMESSAGE_NOCASINOTIRED", u"CMESSAGE_CONFIRMCASINOENERGYCOST", 2, u"Casino"};
constexpr TOuting kRacing{u"CMESSAGE_NORACINGTIRED", u"CMESSAGE_CONFIRMRACINGENERGYCOST", 4, u"Stable"};

}  // namespace

int TProfile::GoOnOuting(int racing) {
  const TOuting& o = racing ? kRacing : kCasino;
  if (energy < kOutingEnergy) {
    CareerUi().Message(GetLocalisedText(o.tired), 0);
    return 0;
  }
  // Energy is not given back until after the next match, so the cost is named and asked for
  // first, as a purchase in the shop is.
  String question = Replace(GetLocalisedText(o.question), u"$energy", IntToString(int(kOutingEnergy)));
  question = Replace(question, u"$left", IntToString(int(energy - kOutingEnergy)));
  if (CareerUi().Ask(question, 1, 0) != 1) return 0;
  if (racing) lastspendtimefriends = date.sdate;
  UpdateRelationship(o.relation, 5);
  UpdateEnergy(-kOutingEnergy);
  CareerUi().ShowScreen(o.place, 1);
  return 1;
}

int TProfile::CanMeet(int kind) {
  auto say = [](const char16_t* key) { CareerUi().Message(GetLocalisedText(key), 0); };
  if (energy < kOutingEnergy) {
    say(u"CMESSAGE_NOMEETINGINGTIRED");
    return 0;
  }
  static constexpr int TProfile::*kValues[6] = {&TProfile::relationboss,    &TProfile::relationteam,
                                                &TProfile::relationfans,    &TProfile::relationfriends,
                                                &TProfile::relationgirlfriend, &TProfile::relationsponsors};
  if (kind < 1 || kind > 6) return 0;
  if (kind == 4) lastspendtimefriends = date.sdate;
  if (kind == 5) {
    lastspendtimegirlfriend = date.sdate;
    if (relationgirlfriend == 0) {
      say(u"CMESSAGE_NOGIRLFRIEND");
      return 0;
    }
  }
  if (kind == 6 && GotSponsor() == 0) {
    say(u"CMESSAGE_NOSPONSORS");
    return 0;
  }
  if (this->*kValues[kind - 1] >= 100) {
    say(u"CMESSAGE_RELATIONSHIPFULL");
    return 0;
  }
  return 1;
}

String TProfile::LeaveGirlfriend() {
  if (relationgirlfriend == 0) {
    CareerUi().Message(GetLocalisedText(u"CMESSAGE_NOGIRLFRIEND"), 0);
    return String();
  }
  if (CareerUi().Ask(GetLocalisedText(u"CMESSAGE_GIRLFRIENDEND"), 1, 0) != 1) return String();
  relationgirlfriend = 0;
  return DoNews(GetLocalisedText(u"CNEWS_GIRLFRIENDDUMPED"), myclub.get(), nullptr, 0, 0);
}

void TProfile::SettleDilemma(int kind1, int kind2, bool firstchosen) {
  UpdateRelationship(kind1, firstchosen ? 10 : -10);
  UpdateRelationship(kind2, firstchosen ? -10 : 10);
  const int chosen = firstchosen ? kind1 : kind2;
  if (chosen == 4) lastspendtimefriends = date.sdate;
  if (chosen == 5) lastspendtimegirlfriend = date.sdate;
}

void TProfile::StartInterview() {
  if (interviewskill < 3) interviewskill = 3;
}

void TProfile::InterviewAnswered(bool success) {
  UpdateRelationship(7, success ? 5 : -5);
  if (success) interviewskill = AddCapped(interviewskill, 1);
}

}  // namespace kv
