// Contract offers: the formula, one offer per club, negotiation, signing, and a year of the
// daily transfer rules.
#include <map>

#include "CareerRulesFixture.h"
#include "world/WorldTable.h"

namespace kv::test {

// Checks contract offers from the drawing up of terms to signing, mostly by setting fields of the
// current profile, calling TContractOffer and comparing the results. Offers live in the shared
// list contractofferglobals.offers, one per club, so a second GetOffer for the same club returns
// the stored object instead of working out new terms; tests that need fresh terms empty that list
// or reset the career first. The formula and negotiation tests use bare clubs made by the helpers
// here, while signing, the daily checks and the interested clubs run in a full world. Messages are
// read back from ui->calls, which grows until a test clears it.
class OfferTest : public CareerRulesTest {
 protected:
  // Two clubs of their own, outside any world: the player's and the one that offers.
  std::shared_ptr<TClub> Club(int id, int strength) {
    auto c = LoneClub(strength);
    c->id = id;
    // The name ends up in the expected messages, so id 2 has to read as "Club 2" there.
    c->labelname = c->labelshortname = u"Club " + IntToString(id);
    if (!clublist) clublist = std::make_shared<ObjectList<TClub>>();
    clublist->AddLast(c);
    return c;
  }
  // Year 1 of a career is age 16, so the year is the age less 15: 25 falls in year 10 and 34 in
  // year 19.
  void At(int age) { p->date.sdate = Day(3, 20, age - 15); }
};

TEST_F(OfferTest, TheFormulaByStrengthPositionAgeAndContract) {
  struct Row {
    const char* what;
    int s, m, position, age;
    bool expired, own;
    int relationboss, contractwage;
    int wage, goal, assist, clean, fee;
  };
  // The two own-club rows on a wage of 5000 differ only in age: at 28 the offer is held at the
  // present 5000, at 31 it drops to 4300.
  const Row rows[] = {
      {"midfielder at a weaker club", 65, 60, 3, 25, false, false, 50, 1000, 3300, 100, 100, 0, 4000},
      {"forward's assists carry no base", 90, 50, 5, 25, false, false, 50, 1000, 75200, 1500, 600, 0, 81000},
      {"out of contract: wage x1.25, fee x4", 84, 70, 1, 25, true, false, 50, 1000, 44400, 0, 0, 1800, 112000},
      {"playmaker at strength 80", 80, 80, 2, 25, false, false, 50, 1000, 21600, 0, 400, 800, 12000},
      {"own club never lowers a young wage", 70, 70, 4, 28, false, true, 30, 5000, 5000, 100, 200, 0, 4000},
      {"own club may lower it at 31", 70, 70, 4, 31, false, true, 30, 5000, 4300, 100, 200, 0, 4000},
      {"own club and a happy boss", 70, 70, 4, 28, false, true, 90, 1000, 7400, 100, 200, 0, 4000},
      {"a small club pays the least", 20, 20, 5, 25, false, false, 50, 1000, 500, 0, 0, 0, 500},
  };
  for (const Row& r : rows) {
    ResetCareer();
    // p is a plain pointer into the current profile, so it is fetched again after each reset.
    p = currentprofile.get();
    // Club ids 1 and 2 are used again in every row; starting without a list keeps the clubs of
    // earlier rows out of the lookup.
    clublist.reset();
    auto mine = Club(1, r.m);
    auto other = r.own ? mine : Club(2, r.s);
    if (r.own) mine->strength = r.s;
    p->myclub = mine, p->clubid = 1;
    p->position = r.position, p->relationboss = r.relationboss, p->contractwage = r.contractwage;
    At(r.age);
    // One day past the expiry date is enough to count as out of contract; the other rows have 100
    // days left.
    p->contractexpires = r.expired ? p->date.sdate - 1 : p->date.sdate + 100;
    auto o = TContractOffer::GetOffer(other);
    ASSERT_TRUE(o) << r.what;
    EXPECT_EQ(o->wage, r.wage) << r.what;
    EXPECT_EQ(o->goalbonus, r.goal) << r.what;
    EXPECT_EQ(o->assistbonus, r.assist) << r.what;
    EXPECT_EQ(o->cleanbonus, r.clean) << r.what;
    EXPECT_EQ(o->signingfee, r.fee) << r.what;
    // Another club starts its boss relation at 70, whatever the present boss thinks; his own club
    // carries over the relation he already has.
    EXPECT_EQ(o->newbossrel, r.own ? r.relationboss : 70) << r.what;
    EXPECT_EQ(o->negotiationsuccess, 0) << r.what;
  }
}

TEST_F(OfferTest, LengthByAgeAndTheFirstContract) {
  auto mine = Club(1, 60), other = Club(2, 60);
  p->myclub = mine, p->clubid = 1, p->contractwage = 1000;
  // Age: 3..5 years up to 30, then 3, 2 and 1.
  for (int age : {25, 30, 31, 32, 33, 34}) {
    // Without this the offer made for age 25 would come back for every later age.
    EmptyList(contractofferglobals.offers);
    At(age);
    p->contractexpires = p->date.sdate + 100;
    const int length = TContractOffer::GetOffer(other)->length;
    // Up to 30 the length is drawn at random, so only its range can be checked; from 31 on it is
    // fixed.
    if (age <= 30) {
      EXPECT_GE(length, 3) << age;
      EXPECT_LE(length, 5) << age;
    } else {
      EXPECT_EQ(length, age <= 32 ? 3 : age == 33 ? 2 : 1) << age;
    }
  }
  // The trial's offer in year 1: fixed terms, no draw.
  EmptyList(contractofferglobals.offers);
  // No wage yet and a date in year 1 together stand for a player fresh from his trial.
  p->contractwage = 0;
  p->date.sdate = 20;
  // An unchanged generator state shows that these terms used up no random number.
  const int32_t state = RandomState();
  auto first = TContractOffer::GetOffer(other);
  EXPECT_EQ(RandomState(), state);
  EXPECT_EQ(std::vector<int>({first->wage, first->length, first->goalbonus, first->assistbonus, first->cleanbonus,
                              first->signingfee}),
            std::vector<int>({1000, 3, 50, 50, 50, 1000}));
}

TEST_F(OfferTest, OneOfferPerClubEvenAfterARaiseAndNegotiation) {
  auto mine = Club(1, 60), other = Club(2, 65), third = Club(3, 40);
  p->myclub = mine, p->clubid = 1, p->contractwage = 1000, p->position = 3;
  At(25);
  p->contractexpires = p->date.sdate + 100;
  auto o = TContractOffer::GetOffer(other);
  EXPECT_EQ(TContractOffer::GetOffer(other), o);
  EXPECT_EQ(TContractOffer::GetOffer(other)->GetStringLength(), IntToString(o->length) + u" Years");

  // The negotiation game opens; a won one raises every amount by whole hundredths.
  EXPECT_EQ(o->DoNegotiation(), 1);
  EXPECT_EQ(ui->calls.size(), 0u);
  o->IncreaseOffer(10);
  // These are the first formula row's terms plus 10 percent: wage 3300 to 3630, bonuses 100 to
  // 110, fee 4000 to 4400. The last value marks the negotiation as won.
  EXPECT_EQ(std::vector<int>({o->wage, o->goalbonus, o->assistbonus, o->signingfee, o->negotiationsuccess}),
            std::vector<int>({3630, 110, 110, 4400, 1}));
  // The raised offer is still the stored one; terms worked out again here would lose the raise.
  EXPECT_EQ(TContractOffer::GetOffer(other), o);
  EXPECT_EQ(o->DoNegotiation(), 1);
  EXPECT_EQ(ui->calls.back(), "msg " + ToUtf8(Replace(GetLocalisedText(u"CMESSAGE_NONEGOTIATING"), u"$clubname", u"Club 2")));

  // A boss who dislikes him: another club breaks off and stays out of the interested clubs.
  auto cold = TContractOffer::GetOffer(third);
  cold->newbossrel = 39;
  EXPECT_EQ(cold->DoNegotiation(), 0);
  // A relation of 0 marks the offer as broken off. The offer itself stays in the list, which is
  // how UpdateInterestedClubs can tell that this club is to be left out.
  EXPECT_EQ(cold->newbossrel, 0);
  EXPECT_EQ(ui->calls.back(),
            "msg " + ToUtf8(Replace(GetLocalisedText(u"CMESSAGE_NEGOTIATIONSCANCELLED"), u"$clubname", u"Club 3")));
  // His own club only refuses to talk.
  p->relationboss = 20;
  auto own = TContractOffer::GetOffer(mine);
  EXPECT_EQ(own->newbossrel, 20);
  EXPECT_EQ(own->DoNegotiation(), 1);
  EXPECT_EQ(own->newbossrel, 20);
  // One offer each from Club 2, Club 3 and his own club, the one that broke off included.
  EXPECT_EQ(contractofferglobals.offers->Count(), 3u);
}

TEST_F(OfferTest, SigningClearsEveryOfferWithItsMessageAndAchievements) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  auto first = clublist->First(), second = clublist->Last();
  for (const auto& c : *clublist) {
    // Takes the first club that is neither the first nor the last of the list; the last one serves
    // only if there is no other.
    if (c != first && c != second) {
      second = c;
      break;
    }
  }
  auto msg = [](const char16_t* key, const TClub& c) {
    return "msg " + ToUtf8(Replace(GetLocalisedText(String(key)), u"$clubname", c.labelname));
  };
  // The first club: the trial's terms, achievement 81.
  p->date.sdate = 30;
  auto o = TContractOffer::GetOffer(first);
  // A second offer has to be open, or the empty list after signing would prove nothing about the
  // other clubs' offers.
  TContractOffer::GetOffer(second);
  o->SignForNewClub();
  EXPECT_EQ(p->myclub, first);
  EXPECT_EQ(p->clubid, first->id);
  EXPECT_EQ(ui->calls.back(), msg(u"CMESSAGE_TRANSFERFIRSTCLUB", *first));
  // Achievements are numbered from 1 but stored from 0, so number 81 is at index 80 and number 40
  // at index 39.
  EXPECT_GT(p->achievements[80], 0);
  EXPECT_EQ(p->bank, 1000);
  EXPECT_EQ(p->contractwage, 1000);
  // A contract year is 364 days, 52 whole weeks: three years signed on day 30 run to day 1122.
  EXPECT_EQ(p->contractexpires, 30 + 3 * 364);
  EXPECT_EQ(p->lasttransferdate, 30);
  EXPECT_FALSE(p->webheadline.empty());
  EXPECT_EQ(contractofferglobals.offers->Count(), 0u);
  EXPECT_EQ(p->GetStats(3, first->id, 1)->Count(), 1u);

  // A renewal: the boss relation the offer carried.
  p->date.sdate = 400;
  p->relationboss = 66;
  TContractOffer::GetOffer(second);
  auto renewal = TContractOffer::GetOffer(first);
  renewal->SignForNewClub();
  EXPECT_EQ(ui->calls.back(), msg(u"CMESSAGE_TRANSFERSAMECLUB", *first));
  EXPECT_EQ(p->relationboss, 66);
  EXPECT_EQ(contractofferglobals.offers->Count(), 0u);

  // A transfer out of a running contract: the fee message, achievement 40, the club's reports
  // gone and the match day next.
  p->bossreport = u"Well played";
  p->playbuttontype = 2;
  p->interestedclubs = {second->id, 0, 0, 0, 0};
  auto move = TContractOffer::GetOffer(second);
  TContractOffer::GetOffer(first);
  move->SignForNewClub();
  String text = GetLocalisedText(u"CMESSAGE_TRANSFERNEWCLUB");
  ReplaceAll(text, u"$clubname", second->labelname);
  // The fee in place of $value is not predicted here, so only the text before it is compared;
  // rfind with position 0 is a test for a prefix.
  EXPECT_EQ(ui->calls.back().rfind("msg " + ToUtf8(text.substr(0, text.find(u"$value"))), 0), 0u) << ui->calls.back();
  EXPECT_GT(p->achievements[39], 0);
  EXPECT_EQ(p->myclub, second);
  EXPECT_EQ(p->bossreport, u"");
  EXPECT_EQ(p->playbuttontype, 4);
  EXPECT_EQ(p->relationteam, 50);
  EXPECT_EQ(p->relationfans, 20);
  EXPECT_EQ(p->interestedclubs[0], 0);
  EXPECT_EQ(contractofferglobals.offers->Count(), 0u);

  // Out of contract: a free transfer, no fee achievement.
  p->achievements[39] = 0;
  p->date.sdate = p->contractexpires + 10;
  TContractOffer::GetOffer(first)->SignForNewClub();
  EXPECT_EQ(ui->calls.back(), msg(u"CMESSAGE_TRANSFERNEWCLUBFREE", *first));
  EXPECT_EQ(p->achievements[39], 0);
}

// A year of daily checks with a club: the mid-season window's messages, the contract's run-out
// and renewal talks on Mondays, and the interested clubs refreshed every 14 days outside the
// windows.
TEST_F(OfferTest, AYearOfDailyChecks) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  auto mine = clublist->First(), other = clublist->Last();
  struct Run {
    int relationboss;
    std::map<int, std::vector<std::string>> messages;
  };
  // Fills in the club's name where a text has the placeholder; texts without it pass through
  // unchanged.
  auto m = [&](const char* key) { return "msg " + ToUtf8(Replace(GetLocalisedText(std::string_view(key)), u"$clubname", mine->labelname)); };
  // Mondays are the days that leave 1 when divided by 7. The window opens on 176, Monday of week
  // 26, and closes on 225, Monday of week 33; a contract that ends on day 300 is reported on the
  // next Monday, 302. With the boss at 25 there are no renewal offers, and the player is told he
  // is listed.
  const Run runs[] = {
      {25,
       {{176, {m("CMESSAGE_TRANSFERWINDOWOPEN"), m("CMESSAGE_TRANSFERLISTEDBOSSUNHAPPY")}},
        {225, {m("CMESSAGE_TRANSFERWINDOWCLOSED")}},
        {302, {m("CMESSAGE_CONTRACTEXPIRED")}}}},
      {60,
       {{120, {m("CMESSAGE_CONTRACTNEWOFFER")}},
        {176, {m("CMESSAGE_TRANSFERWINDOWOPEN")}},
        {218, {m("CMESSAGE_CONTRACTNEWOFFER")}},
        {225, {m("CMESSAGE_TRANSFERWINDOWCLOSED")}},
        {302, {m("CMESSAGE_CONTRACTEXPIRED")}}}},
  };
  // Multiples of 14 outside the windows: 14 to 70 fall in weeks 1 to 10, and 182 to 224 in weeks
  // 26 to 32, so both stretches are missing.
  const std::vector<int> refreshes = {84, 98, 112, 126, 140, 154, 168, 238, 252, 266, 280, 294, 308, 322, 336, 350, 364};
  for (const Run& run : runs) {
    ResetCareer();
    p = currentprofile.get();
    ui->calls.clear();
    p->myclub = mine, p->clubid = mine->id, p->contractwage = 2000;
    p->relationboss = run.relationboss;
    p->contractexpires = 300;
    p->date.sdate = 1;
    TContractOffer::GetOffer(mine);
    TContractOffer::GetOffer(other);
    std::map<int, std::vector<std::string>> seen;
    std::vector<int> refreshed;
    for (int day = 1; day <= 364; ++day) {
      p->date.sdate = day;
      // Remembers where the messages and the log end, so that only what this day's check adds is
      // counted for it.
      const size_t calls = ui->calls.size(), logged = Log().size();
      TContractOffer::CheckTransferWindow();
      for (size_t i = calls; i < ui->calls.size(); ++i) seen[day].push_back(ui->calls[i]);
      if (Log().find("UpdateInterestedClubs", logged) != std::string::npos) refreshed.push_back(day);
      // Only the run with the boss at 60 gets a renewal offer on this day.
      if (day == 120 && run.relationboss > 50) {
        // The own club's offer is made afresh; the other club's stays.
        ASSERT_EQ(contractofferglobals.offers->Count(), 1u);
        EXPECT_EQ(contractofferglobals.offers->First()->club, other);
      }
    }
    EXPECT_EQ(seen, run.messages) << run.relationboss;
    EXPECT_EQ(refreshed, refreshes) << run.relationboss;
    // Both runs end with the contract run out, which also removes the other club's offer.
    EXPECT_EQ(p->transferlisted, 2);
    EXPECT_EQ(contractofferglobals.offers->Count(), 0u);
  }
}

TEST_F(OfferTest, WindowsAndInterestedClubs) {
  for (int week = 1; week <= 52; ++week) {
    p->date.sdate = Day(4, week, 3);
    EXPECT_EQ(TContractOffer::TransferWindowOpen(), week <= 10 || (week >= 26 && week <= 32) ? 1 : 0) << week;
  }
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  auto mine = clublist->First();
  p->myclub = mine, p->clubid = mine->id;
  p->nationid = int(mine->nationid);
  p->mynation = TNation::SelectById(p->nationid);
  p->date.sdate = Day(1, 20, 2);
  p->SetAbility(1, 90), p->SetAbility(2, 90), p->SetAbility(3, 90), p->SetAbility(4, 90);
  p->SetAbility(5, 90), p->SetAbility(6, 90), p->SetAbility(7, 90);
  p->relationfame = 90;
  const int status = TContractOffer::GetPlayerValueStatus();
  // With ability and fame at 90 the sum is at least 180, so half of it reaches the cap: a club of
  // strength 60 gives 120, cut to 90.
  EXPECT_EQ(status, std::min((90 + 90 + mine->strength) / 2, 90));
  TContractOffer::UpdateInterestedClubs();
  // 1000 is above any strength here, so the first club always passes the order check.
  int count = 0, last = 1000;
  for (int id : p->interestedclubs) {
    if (!id) continue;
    ++count;
    auto c = TClub::SelectById(id);
    ASSERT_TRUE(c);
    EXPECT_NE(c, mine);
    EXPECT_LE(c->strength, status);
    // A home club of 60 ranks as 61, so a foreign club of 61 may come right after it.
    EXPECT_LE(c->strength, last + 1);  // strongest first (a home club counts one more)
    last = c->strength;
  }
  EXPECT_EQ(count, 5);
  // A club that broke off talks is left out; so is everyone too soon after a signing.
  auto broke = TContractOffer::GetOffer(TClub::SelectById(p->interestedclubs[0]));
  // Set by hand to the value that DoNegotiation leaves when a club breaks off.
  broke->newbossrel = 0;
  const int gone = broke->club->id;
  TContractOffer::UpdateInterestedClubs();
  for (int id : p->interestedclubs) EXPECT_NE(id, gone);
  p->lasttransferdate = p->date.sdate - 10;
  TContractOffer::UpdateInterestedClubs();
  // Ten days after a signing the list is not just left alone but emptied: all five slots are 0.
  EXPECT_EQ(p->interestedclubs, (std::array<int, 5>{}));
  // The clubs that would take him on loan are weaker than his own.
  // Held here: a range over the returned list itself would outlive the pointer that keeps it.
  const auto loaners = TContractOffer::GetClubsInterestedInLoan();
  ASSERT_TRUE(loaners);
  for (const auto& c : *loaners) EXPECT_LE(c->strength, mine->strength);
  // A club can afford him down to 15 below his status, with the status held between 10 and 90; at
  // 90 that means a strength of 75 or more.
  EXPECT_EQ(TContractOffer::CheckClubCanAffordPlayer(*mine), mine->strength >= std::clamp(status, 10, 90) - 15 ? 1 : 0);
}

TEST_F(OfferTest, TheTrialClubAndASaveRowOfAMissingClub) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  const int nation = int(clublist->First()->nationid);
  auto club = TContractOffer::GetInitialClub(nation);
  ASSERT_TRUE(club);
  auto league = TCompetition::SelectById(int(club->leagueid));
  ASSERT_TRUE(league);
  EXPECT_GE(league->duration, 10);
  EXPECT_EQ(TContractOffer::GetInitialClub(-5) != nullptr, true);  // any nation's weakest then

  // The heading names two columns but the rows have nine, and the values are taken by position.
  // The row of the unknown club 99999 must be dropped whole, without shifting the reading of the
  // row after it.
  TContractOffer::LoadData(Section({u"offerclubid\twage", u"99999\t1\t2\t3\t4\t5\t6\t7\t1",
                                    IntToString(club->id) + u"\t900\t2\t1\t2\t3\t4000\t70\t1", u"//"}));
  ASSERT_EQ(contractofferglobals.offers->Count(), 1u);
  EXPECT_EQ(contractofferglobals.offers->First()->club, club);
  // The flag is the last column, so a 1 here shows that the row was read to its end.
  EXPECT_EQ(contractofferglobals.offers->First()->negotiationsuccess, 1);
}

}  // namespace kv::test
