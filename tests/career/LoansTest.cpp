/*
 * Checks a loan from start to end, and the waiting time between contracts. GoOnLoan moves the
 * player to another club and puts the parent club's relationships aside; CancelLoan, or
 * CheckLoanEnd when its conditions are met, brings both back. The loan tests share two clubs of a
 * full world, while the contract test needs only the plain fixture.
 */
#include "CareerRulesFixture.h"

namespace kv::test {

class LoanTest : public CareerRulesTest {
 protected:
  void SetUp() override {
    CareerRulesTest::SetUp();
    NewCareerInOurWorld();
    parent = clublist->First();
    for (const auto& c : *clublist)
      if (c != parent) {
        loan = c;
        break;
      }
    p->clubid = parent->id;
    p->myclub = parent;
    // Far enough off that the contract does not shorten a loan unless a test sets it nearer.
    p->contractexpires = 2000;
  }
  std::string Text(const char* key) const {
    String t = GetLocalisedText(std::string_view(key));
    ReplaceAll(t, u"$clubname", parent->labelname);
    ReplaceAll(t, u"$loanclub", loan->labelname);
    return "msg " + ToUtf8(t);
  }
  std::shared_ptr<TClub> parent, loan;
};

TEST_F(LoanTest, LoanLengthEndsWithTheSeasonAndBeforeTheContract) {
  struct Row {
    int today, contract, expires;
  };
  // A loan runs 182 days unless something ends sooner: 10 + 182 = 192. From day 300 the season's
  // end at 358 cuts it, and a contract cuts it 7 days before expiry: 200 gives 193, 100 gives 93.
  const Row rows[] = {{10, 2000, 192}, {300, 2000, 358}, {100, 200, 193}, {10, 100, 93}};
  for (const Row& r : rows) {
    p->date.sdate = r.today;
    p->contractexpires = r.contract;
    // Undoes the previous row's loan by hand, since GoOnLoan changed the club.
    p->clubid = parent->id, p->myclub = parent, p->transferlisted = 0;
    p->GoOnLoan(loan->id);
    EXPECT_EQ(p->loanexpires, r.expires) << r.today;
  }
  EXPECT_EQ(TMyDate::Create(1, 52, 1)->sdate, 358);
}

TEST_F(LoanTest, RelationshipsAreKeptAtTheParentClubAndComeBack) {
  p->relationboss = 80, p->relationteam = 60, p->relationfans = 40;
  p->captain = 1;
  p->date.sdate = 10;
  p->GoOnLoan(loan->id);
  EXPECT_EQ(p->transferlisted, 4);
  EXPECT_EQ(p->onloanfrom, parent->id);
  EXPECT_EQ(p->clubid, loan->id);
  EXPECT_EQ(p->myclub, loan);
  EXPECT_EQ(p->captain, 0);
  EXPECT_EQ(std::vector<int>({p->relationboss, p->relationteam, p->relationfans}), std::vector<int>({75, 50, 50}));
  EXPECT_NE(p->GetCurrentStats(0), nullptr);
  EXPECT_EQ(ui->calls, std::vector<std::string>{Text("CMESSAGE_LOANSTARTED")});
  p->UpdateRelationship(2, -30);
  p->UpdateRelationship(1, 5);
  ui->calls.clear();
  p->CancelLoan();
  // Only the boss change reached the parent club, 80 + 5 = 85; the team's loss of 30 stayed at the
  // loan club.
  EXPECT_EQ(std::vector<int>({p->relationboss, p->relationteam, p->relationfans}), std::vector<int>({85, 60, 40}));
  EXPECT_EQ(p->clubid, parent->id);
  EXPECT_EQ(p->myclub, parent);
  EXPECT_EQ(p->transferlisted + p->onloanfrom + p->loanexpires, 0);
  EXPECT_EQ(ui->calls, std::vector<std::string>{Text("CMESSAGE_LOANENDED")});
  // One for the start and one for the end, as navs is not cleared with the calls.
  EXPECT_EQ(ui->navs, 2);
}

TEST_F(LoanTest, LoanEndsWhenItsTimeIsUpOrTheBossLosesFaith) {
  p->date.sdate = 10;
  p->GoOnLoan(loan->id);
  // The expiry day still belongs to the loan; it ends the day after.
  p->date.sdate = p->loanexpires;
  p->CheckLoanEnd();
  EXPECT_EQ(p->transferlisted, 4);
  p->date.sdate = p->loanexpires + 1;
  p->CheckLoanEnd();
  EXPECT_EQ(p->transferlisted, 0);
  EXPECT_EQ(p->clubid, parent->id);
  p->CheckLoanEnd();  // not on loan: nothing
  EXPECT_EQ(p->clubid, parent->id);

  p->date.sdate = 10;
  p->GoOnLoan(loan->id);
  p->relationboss = 29;
  ui->calls.clear();
  p->CheckLoanEnd();
  EXPECT_EQ(p->transferlisted, 0);
  // The reason is told first, then the usual end message.
  EXPECT_EQ(ui->calls, (std::vector<std::string>{Text("CMESSAGE_LOANENDBOSSUNHAPPY"), Text("CMESSAGE_LOANENDED")}));
}

TEST_F(CareerRulesTest, ContractTiming) {
  // Too soon means fewer than 84 days since the last move: 233 - 150 = 83 is, 234 - 150 = 84 is
  // not.
  const std::tuple<int, int, int> rows[] = {{83, 0, 1}, {84, 0, 0}, {200, 150, 1}, {233, 150, 1}, {234, 150, 0}};
  for (auto [today, moved, soon] : rows) {
    p->date.sdate = today;
    p->lasttransferdate = moved;
    EXPECT_EQ(p->TooSoonSinceLastContract(), soon) << today << " " << moved;
  }
  p->contractexpires = 400;
  TMyDate d;
  d.sdate = 400;
  EXPECT_EQ(p->GetStringContractExpires(), d.GetString(u"YYYY-WWW"));
}

}  // namespace kv::test
