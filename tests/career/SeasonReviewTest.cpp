// The season review's Play: the next season, or retirement after the twentieth.
#include "CareerRulesFixture.h"
#include "career/ScreenSeasonReview.h"

namespace kv::test {

TEST_F(CareerRulesTest, TheSeasonReviewRollsIntoTheNextSeasonOrRetires) {
  ASSERT_NO_FATAL_FAILURE(NewCareerInOurWorld());
  struct Row {
    int year;  // the new year, whose first day the review is shown on
    int pace, dribbling, flair;
    std::vector<std::string> messages;
    int wantpace, wantdribbling, internationalyellows;
  };
  const Row rows[] = {
      {2, 95, 95, 95, {"msg " + T("CMESSAGE_HISTORYBUTTON")}, 95, 95, 2},
      {3, 95, 95, 95, {}, 95, 95, 0},
      {15, 95, 85, 95, {"msg " + T("CMESSAGE_GETTINGOLD")}, 90, 85, 0},  // age 30
      {17, 95, 60, 95, {}, 70, 60, 0},                                   // age 32
      {20, 95, 95, 95, {"msg " + T("CMESSAGE_LASTSEASON")}, 30, 30, 2},  // age 35
  };
  auto club = clublist->First();
  for (const Row& r : rows) {
    ResetCareer();
    p = currentprofile.get();
    p->myclub = club, p->clubid = club->id;
    p->date.sdate = Day(1, 1, r.year);
    p->SetAbility(1, r.pace), p->SetAbility(2, r.dribbling), p->SetAbility(7, r.flair);
    p->injury = 3, p->currentyellowsclub = 2, p->currentyellowsinternational = 2;
    p->energy = 10;
    ui->calls.clear();
    TScreen_SeasonReview::ButtonPlay();
    EXPECT_EQ(ui->calls, r.messages) << r.year;
    EXPECT_EQ(p->pace, r.wantpace) << r.year;
    EXPECT_EQ(p->dribbling, r.wantdribbling) << r.year;
    EXPECT_EQ(p->flair, r.flair) << r.year;
    EXPECT_EQ(p->currentyellowsinternational, r.internationalyellows) << r.year;
    EXPECT_EQ(p->injury, 0);
    EXPECT_EQ(p->currentyellowsclub, 0);
    EXPECT_EQ(p->energy, 100.0f);
    // Fresh records of the new year, for his club and his nation.
    EXPECT_EQ(p->GetStats(3, club->id, r.year)->Count(), 1u) << r.year;
    EXPECT_EQ(p->GetStats(4, 0, r.year)->Count(), 1u) << r.year;
    EXPECT_EQ(p->retired, 0);
  }
  // After the twentieth season: retirement, saved, and the whole career's statistics.
  ResetCareer();
  p = currentprofile.get();
  p->myclub = club, p->clubid = club->id;
  p->date.sdate = Day(1, 1, 21);
  ui->calls.clear();
  TScreen_SeasonReview::ButtonPlay();
  EXPECT_EQ(p->retired, 1);
  EXPECT_EQ(ui->calls, (std::vector<std::string>{"msg " + T("CMESSAGE_RETIREMENT"), "screen CareerStats 1"}));
}

}  // namespace kv::test
