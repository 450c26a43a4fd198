/*
 * Checks the money rules of a career by calling the profile's methods directly and comparing the
 * bank, the weekly figures and the achievements afterwards. The profile reports to a scripted
 * interface: its messages, questions and screen changes land as lines in ui->calls, and its
 * questions take their replies from ui->answers. Both lists carry over within a test, so a test
 * clears the calls before a step whose lines it compares exactly. Sums that pass through
 * UpdateBank are limited at both ends: a payment larger than the balance is refused whole, and an
 * income past the largest int fills the bank. UpdateFinances builds a week's wage, sponsors,
 * bonuses and upkeep into one such change.
 */
#include "CareerRulesFixture.h"
#include "career/Catalogue.h"

namespace kv::test {

TEST_F(CareerRulesTest, BankRefusesAPaymentItCannotCoverAndChangesNothing) {
  struct Row {
    int bank, amount, result, after;
  };
  // The border is a balance of exactly zero: 100 - 101 would be -1 and is refused, 100 - 100
  // leaves 0 and passes. A change of 0 succeeds too.
  const Row rows[] = {{100, -101, 0, 100}, {100, -100, 1, 0}, {0, 250, 1, 250}, {5, 0, 1, 5}};
  for (const Row& r : rows) {
    // Cleared for each row, so that the comparison below sees this row's message alone, and an
    // empty list for a payment that went through.
    ui->calls.clear();
    p->bank = r.bank;
    EXPECT_EQ(p->UpdateBank(r.amount), r.result) << r.amount;
    EXPECT_EQ(p->bank, r.after);
    EXPECT_EQ(ui->calls, r.result ? std::vector<std::string>{} : std::vector<std::string>{"msg " + T("CMESSAGE_NOTENOUGHCASH")});
  }
}

// The bank holds at most the largest int: a wage, a win or a week's settlement that would pass
// it fills it, never wraps it to minus two billion; a week's sums of huge wages, bonuses and
// upkeep are summed whole before they reach the bank.
TEST_F(CareerRulesTest, TheBankStopsAtTheLargestAmountItHolds) {
  struct Row {
    int bank, amount, after;
  };
  // The sums that would overflow stop at INT32_MAX, and a sum that lands exactly on it is kept as
  // it is. The last row shows that a full bank can still be paid from.
  const Row rows[] = {{INT32_MAX - 10, 3300, INT32_MAX}, {INT32_MAX, INT32_MAX, INT32_MAX},
                      {INT32_MAX - 10, 10, INT32_MAX}, {INT32_MAX, -1, INT32_MAX - 1}};
  for (const Row& r : rows) {
    p->bank = r.bank;
    EXPECT_EQ(p->UpdateBank(r.amount), 1) << r.bank << " " << r.amount;
    EXPECT_EQ(p->bank, r.after) << r.bank << " " << r.amount;
  }
  // A stake below nothing (a forged call) takes nothing past the end either.
  p->bank = INT32_MAX - 5;
  // A stake of -100 works as an income of 100: INT32_MAX - 5 + 100 passes the end and is cut to
  // INT32_MAX.
  EXPECT_EQ(p->Bet(-100), 1);
  EXPECT_EQ(p->bank, INT32_MAX);

  p->myclub = LoneClub(45);
  p->clubid = p->myclub->id;
  p->relationfans = 0;
  // The contract must not have run out, or just half the wage would be paid; the largest day
  // number keeps it running.
  p->contractexpires = INT32_MAX;
  p->contractwage = INT32_MAX;
  p->thisweeksgoalbonus = INT32_MAX, p->thisweeksassistbonus = INT32_MAX, p->thisweekscleanbonus = INT32_MAX;
  p->bank = INT32_MAX - 1000;
  p->UpdateFinances();
  EXPECT_EQ(p->bank, INT32_MAX);
  // Upkeep of more than an int can count: the week's loss is refused, never a gain.
  p->contractwage = 0;
  p->thisweeksgoalbonus = p->thisweeksassistbonus = p->thisweekscleanbonus = 0;
  // With income at nothing, upkeep on this many possessions is far beyond an int. If the sum
  // wrapped, the loss could turn into a gain, so the bank has to stay at exactly 5000 and the
  // refusal has to be announced.
  p->property.fill(INT32_MAX), p->vehicles.fill(INT32_MAX);
  p->bank = 5000;
  ui->calls.clear();
  p->UpdateFinances();
  EXPECT_EQ(p->bank, 5000);
  EXPECT_EQ(ui->calls, std::vector<std::string>{"msg " + T("CMESSAGE_NOTENOUGHCASH")});
}

// The balance climbs through 1000000, then 10000000, then 25000000, and each step unlocks one more
// achievement while the next one is still at 0.
TEST_F(CareerRulesTest, BankAchievementsUnlockOnceAtTheirThresholds) {
  p->bank = 999999;
  p->UpdateBank(1);
  EXPECT_GT(p->achievements[56], 0);
  EXPECT_EQ(p->achievements[57], 0);
  p->UpdateBank(9000000);
  EXPECT_GT(p->achievements[57], 0);
  EXPECT_EQ(p->achievements[58], 0);
  p->UpdateBank(15000000);
  EXPECT_GT(p->achievements[58], 0);
  // A refused payment unlocks nothing either.
  TProfile::ResetCurrent();
  // ResetCurrent puts a new profile in place, so the raw pointer has to be fetched again before it
  // is used.
  p = currentprofile.get();
  // Set directly, past UpdateBank: the balance is already above the first threshold, and the
  // refused payment must not take that as a reason to unlock it.
  p->bank = 2000000;
  EXPECT_EQ(p->UpdateBank(-3000000), 0);
  EXPECT_EQ(p->achievements[56], 0);
}

TEST_F(CareerRulesTest, BetsGoThroughTheBankAndRaiseGambling) {
  struct Row {
    int bank, gambling, stake, result, bankafter, gamblingafter;
  };
  // A bet that is accepted adds 2 to gambling, up to 100: 50 becomes 52, and 99 + 2 is cut to 100.
  // A stake of 0 succeeds without raising it, and a stake of 101 from a bank of 100 changes
  // neither value.
  const Row rows[] = {{100, 10, 0, 1, 100, 10}, {100, 99, 10, 1, 90, 100}, {100, 50, 101, 0, 100, 50},
                      {100, 50, 100, 1, 0, 52}};
  for (const Row& r : rows) {
    p->bank = r.bank, p->gambling = r.gambling;
    EXPECT_EQ(p->Bet(r.stake), r.result);
    EXPECT_EQ(p->bank, r.bankafter);
    EXPECT_EQ(p->gambling, r.gamblingafter);
  }
}

TEST_F(CareerRulesTest, WeeklySettlement) {
  p->myclub = LoneClub(45);
  p->clubid = p->myclub->id;
  p->date.sdate = 50;
  p->contractexpires = 49;  // ended yesterday: half the wage
  p->contractwage = 1001;
  p->relationfans = 19;     // no shirt sales, and no draw for them
  p->thisweeksgoalbonus = 100, p->thisweeksassistbonus = 20, p->thisweekscleanbonus = 3;
  p->sponsor_amount[0] = 100, p->sponsor_amount[1] = 100;  // 1 + 1 a week
  p->property[0] = 1;        // 100000: upkeep 500, no rent
  p->vehicles[0] = 1;        // 5000: upkeep 25
  p->bank = 1000;
  p->UpdateFinances();
  EXPECT_EQ(p->lastweeksshirtsales, 0);
  // Half the wage is 1001 / 2 = 500 in whole numbers, the sponsors give 2, the bonuses 100 + 20 +
  // 3 = 123 and the upkeep takes 500 + 25 = 525, so the bank ends at 1100.
  EXPECT_EQ(p->bank, 1000 + 500 + 2 + 123 - 525);
  EXPECT_EQ(p->lastweeksgoalbonus, 100);
  EXPECT_EQ(p->lastweeksassistbonus, 20);
  EXPECT_EQ(p->lastweekscleanbonus, 3);
  // The bonuses have moved to last week's fields and this week's start again from 0; left standing
  // they would be paid a second time.
  EXPECT_EQ(p->thisweeksgoalbonus + p->thisweeksassistbonus + p->thisweekscleanbonus, 0);
}

TEST_F(CareerRulesTest, WeeklyLossTheBankCannotCoverIsRefusedAndTheWeekStillEnds) {
  p->myclub = LoneClub(45);
  p->clubid = p->myclub->id;
  p->relationfans = 0;
  p->bank = 100;
  p->thisweeksgoalbonus = 7;
  p->vehicles[9] = 1;  // 10000000: 50000 a week
  p->UpdateFinances();
  // The week is settled as one sum, so the bonus of 7 is not paid out on its own when the upkeep
  // of 50000 makes the whole a loss the bank cannot cover. The bonus still moves to last week's
  // figures.
  EXPECT_EQ(p->bank, 100);
  EXPECT_EQ(ui->calls, std::vector<std::string>{"msg " + T("CMESSAGE_NOTENOUGHCASH")});
  EXPECT_EQ(p->lastweeksgoalbonus, 7);
  EXPECT_EQ(p->thisweeksgoalbonus, 0);
}

TEST_F(CareerRulesTest, ShirtSales) {
  p->myclub = LoneClub(45);
  p->clubid = p->myclub->id;
  p->relationfans = 40, p->relationfame = 50;
  // Settles the random draw between 1 and 10 on 7, so that an exact number of sales can be
  // expected.
  SeedWhere({Is(1, 10, 7)});
  p->UpdateFinances();
  EXPECT_EQ(p->lastweeksshirtsales, 47);
  // Club strength 45: 31.5 % of the sales.
  EXPECT_EQ(p->GetLastWeeksShirtSales(), int(45 * 0.7f * 0.01f * 47));
  // 10 * 0.7 would be 7 %, which is raised to 20 %: 9.4, cut to 9. At strength 100 the share is 70
  // %: 32.9, cut to 32.
  p->myclub->strength = 10;  // at least 20 %
  EXPECT_EQ(p->GetLastWeeksShirtSales(), 9);
  p->myclub->strength = 100;  // at most 70 %
  EXPECT_EQ(p->GetLastWeeksShirtSales(), 32);
  p->relationfans = 100, p->relationfame = 100;
  p->UpdateFinances();
  EXPECT_GT(p->achievements[83], 0);
}

TEST_F(CareerRulesTest, CostsLifestyleAndStable) {
  // Rent is due while he owns no property; as soon as he does, further down, it is 0.
  EXPECT_EQ(p->GetRentCosts(), 250);
  p->sponsor_amount = {100, 100};
  EXPECT_EQ(p->GetSponsorshipAmount(), 2);
  EXPECT_EQ(p->GetTotalSponsorship(), 200);
  EXPECT_EQ(p->GotSponsor(), 1);
  p->items.fill(1);
  EXPECT_EQ(p->GetLifestyle(), 33);
  p->vehicles.fill(2);
  p->property.fill(1);
  EXPECT_EQ(p->GetLifestyle(), 100);
  EXPECT_EQ(p->GetPropertyCount(), 10);
  EXPECT_EQ(p->GetRentCosts(), 0);
  p->property = {};
  p->property[4] = 2;
  EXPECT_EQ(p->GetStableSize(), 4);
  EXPECT_EQ(p->GetPropertyCosts(), 2 * 5000);
  p->vehicles = {};
  // Upkeep is half a percent of the price: 3 * 25000 = 75000, and 0.5 % of that is 375.
  p->vehicles[2] = 3;  // 25000 each
  EXPECT_EQ(p->GetVehicleCosts(), 375);
}

TEST_F(CareerRulesTest, SellingAskesHalfTheListPrice) {
  p->property[0] = 1;
  // The first sale is answered No and must leave property and bank alone, the second is answered
  // Yes and brings half of 100000.
  ui->answers = {0, 1};
  p->SellItemByName(GetPropertyName(1));
  EXPECT_EQ(p->property[0], 1);
  EXPECT_EQ(p->bank, 0);
  p->SellItemByName(GetPropertyName(1));
  EXPECT_EQ(p->property[0], 0);
  EXPECT_EQ(p->bank, 50000);
  // Index 1 is the second question: the refused sale left just its own question in the list, with
  // no message after it.
  EXPECT_EQ(ui->calls[1], "ask " + ToUtf8(Replace(GetLocalisedText(u"CMESSAGE_SELLITEM"), u"$value", FormatMoney(50000, 0))) + " 10");
  ui->calls.clear();
  p->SellItemByName(GetPropertyName(1));
  EXPECT_EQ(ui->calls, std::vector<std::string>{"msg " + T("CMESSAGE_ITEMNOTOWNED")});
  ui->calls.clear();
  p->SellItemByName(String());
  EXPECT_TRUE(ui->calls.empty());
}

TEST_F(CareerRulesTest, SponsorshipOfferBooksTheDealWhenAccepted) {
  p->date.sdate = 100;
  p->relationfame = 10;
  p->OfferSponsorship(2);  // No
  EXPECT_EQ(p->GotSponsor(), 0);
  ui->calls.clear();
  ui->answers = {1};
  p->OfferSponsorship(2);
  // 2 * 15000 + 0 + 0 + 10 * 1500
  EXPECT_EQ(p->sponsor_amount[1], 45000);
  // The deal runs for 364 days from day 100. Sponsors are numbered from 1 and stored from 0, so
  // sponsor 2 is found at index 1.
  EXPECT_EQ(p->sponsor_expires[1], 464);
  EXPECT_EQ(p->relationsponsors, 50);
  EXPECT_GT(p->achievements[51], 0);
  EXPECT_EQ(p->achievements[52], 0);
  String ask = Replace(GetLocalisedText(u"CMESSAGE_SPONSOROFFER"), u"$sponsor", ToUpper(GetSponsorName(2)));
  ReplaceAll(ask, u"$cash", FormatMoney(45000, 0));
  EXPECT_EQ(ui->calls, (std::vector<std::string>{"ask " + ToUtf8(ask) + " 10", "msg " + T("CMESSAGE_SPONSORSHIPACCEPTDRINK"),
                                                 "screen Finances 1"}));
  // Gives the first eight sponsors a deal and leaves the ninth free, so that accepting the ninth
  // completes the set and unlocks the achievement that one deal did not.
  for (int k = 1; k <= 9; ++k) p->sponsor_amount[size_t(k - 1)] = k == 9 ? 0 : 1;
  ui->answers = {1};
  p->OfferSponsorship(9);
  EXPECT_GT(p->achievements[52], 0);
}

TEST_F(CareerRulesTest, SponsorshipsExpireAndAreCancelledWhenTheRelationshipIsPoor) {
  p->date.sdate = 500;
  // On day 500 a deal that expires on 500 is already over, while one that expires on 501 lasts. An
  // expiry leaves the relationship as it was.
  p->sponsor_amount[0] = 1000, p->sponsor_expires[0] = 500;
  p->sponsor_amount[3] = 1000, p->sponsor_expires[3] = 501;
  p->relationsponsors = 50;
  p->CheckSponsorExpiry();
  EXPECT_EQ(p->sponsor_amount[0], 0);
  EXPECT_EQ(p->sponsor_amount[3], 1000);
  EXPECT_EQ(ui->calls, std::vector<std::string>{"msg " + ToUtf8(Replace(GetLocalisedText(u"CMESSAGE_SPONSOREXPIRED"), u"$sponsor",
                                                                         ToUpper(GetSponsorName(1))))});
  EXPECT_EQ(p->relationsponsors, 50);
  ui->calls.clear();
  p->relationsponsors = 19;
  // Settles the draw between 1 and 9 on 4, the sponsor whose deal is still running at index 3. A
  // cancellation ends that deal and drops the relationship to 0.
  SeedWhere({Is(1, 9, 4)});
  p->CheckSponsorExpiry();
  EXPECT_EQ(p->GotSponsor(), 0);
  EXPECT_EQ(p->relationsponsors, 0);
  EXPECT_EQ(ui->calls, std::vector<std::string>{"msg " + ToUtf8(Replace(GetLocalisedText(u"CMESSAGE_SPONSORCANCEL"), u"$sponsor",
                                                                         ToUpper(GetSponsorName(4))))});
}

TEST_F(CareerRulesTest, SponsorAndPossessionRows) {
  p->sponsor_amount[2] = 120000, p->sponsor_expires[2] = 400;
  TMyDate end;
  end.sdate = 400;
  EXPECT_EQ(p->GetStringArraySponsor(3), (std::vector<String>{GetSponsorName(3), FormatMoney(120000, 1), end.GetString(u"YYYY-WWWW")}));
  // A sponsor without a deal shows a dash where the end date would stand.
  EXPECT_EQ(p->GetStringArraySponsor(4)[2], u"-");
  p->vehicles[1] = 2;
  EXPECT_EQ(p->GetStringArrayVehiclesOwned(2), (std::vector<String>{GetVehicleName(2), u"2", FormatMoney(20000, 0)}));
}

}  // namespace kv::test
