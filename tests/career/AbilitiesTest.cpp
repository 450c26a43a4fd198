/*
 * Checks the career arithmetic of the profile p: ratings, boots, skill loss, market value, form,
 * statistics and status. The tests write fields of p directly, call a rule and compare the result
 * with worked numbers, mostly at a limit or where a fraction is dropped. Where a rule picks at
 * random, SeedWhere fixes the picks beforehand, and what the rule tells the player is read back
 * from ui->calls.
 */
#include "CareerRulesFixture.h"

namespace kv::test {

TEST_F(CareerRulesTest, SkillRatingIsTheWholeMeanAndPaceCapFollowsAge) {
  p->pace = 50, p->dribbling = 60, p->tackling = 70, p->passing = 40, p->heading = 30, p->shooting = 20, p->flair = 10;
  // 280 / 7 is exactly 40; the next case adds five points to show that the fraction is dropped,
  // not rounded up to 41.
  EXPECT_EQ(p->GetSkillRating(), 40);
  p->flair = 15;  // 285 / 7 = 40.7
  EXPECT_EQ(p->GetSkillRating(), 40);
  // Age is the calendar year + 15.
  const std::pair<int, int> caps[] = {{16, 100}, {29, 100}, {30, 90}, {31, 80}, {32, 70}, {33, 60},
                                      {34, 50},  {35, 30},  {36, 10}, {40, 10}};
  for (auto [age, cap] : caps) {
    // The age is set through the date, so age 30 needs year 15.
    p->date.sdate = Day(1, 1, age - 15);
    EXPECT_EQ(p->GetPaceCap(), cap) << age;
  }
}

TEST_F(CareerRulesTest, BootsWearAndNewBootsReplaceTheOld) {
  p->boots = {5, 0, 0, 0, 0, 0, 2, 0, 0, 0};
  p->shinpads = 1;
  p->WearBoots();
  EXPECT_EQ(p->boots[0], 4);
  EXPECT_EQ(p->boots[1], 0);
  EXPECT_EQ(p->boots[6], 1);
  EXPECT_EQ(p->shinpads, 0);
  // A second wearing shows that an item already at 0 stays there and does not go negative.
  p->WearBoots();
  EXPECT_EQ(p->shinpads, 0);
  // Boots are numbered from 1 and stored from 0, so number 3 fills slot 2 with 5 and empties the
  // slots of the other pairs.
  p->BuyBoots(3);
  EXPECT_EQ(p->boots[2], 5);
  EXPECT_EQ(p->boots[0], 0);
  EXPECT_EQ(p->boots[6], 0);
  EXPECT_EQ(p->playercols.boots, TKit::GetBootColour(3));
}

TEST_F(CareerRulesTest, RatingChangesAreShownInOrderThenAppliedWithinRange) {
  p->crossing = 50, p->temp_crossing = -2;
  p->positioning = 99, p->temp_positioning = 3;
  p->aggression = 1, p->temp_aggression = -4;
  // The order of the alerts belongs to ShowRatingChanges: crossing is set first above, yet
  // positioning is told first.
  p->ShowRatingChanges();
  ASSERT_EQ(ui->calls.size(), 3u);
  EXPECT_EQ(ui->calls[0], "alert " + T("Positioning") + " +3 up");
  EXPECT_EQ(ui->calls[1], "alert " + T("Crossing") + " -2 down");
  EXPECT_EQ(ui->calls[2], "alert " + T("Aggression") + " -4 down");
  // 50 - 2 = 48; 99 + 3 = 102 is held at 100; 1 - 4 = -3 is held at 0.
  p->UpdateMyRatings();
  EXPECT_EQ(p->crossing, 48);
  EXPECT_EQ(p->positioning, 100);
  EXPECT_EQ(p->aggression, 0);
  // No selection from -2, 3 and -4 adds up to 0, so one change left standing would show in this
  // sum.
  EXPECT_EQ(p->temp_crossing + p->temp_positioning + p->temp_aggression, 0);
}

TEST_F(CareerRulesTest, LosingSkillPointsNamesEachNewPickOnce) {
  p->pace = 50, p->dribbling = 50, p->tackling = 50, p->passing = 50, p->heading = 50, p->shooting = 50, p->flair = 50;
  // Both picks fall on pace at 10 points each, 50 to 30, and the name is still given once.
  SeedWhere({Is(1, 7, 1), Is(1, 7, 1)});
  EXPECT_EQ(ToUtf8(p->LoseRandomSkillPoint(2)), ToUtf8(ToUpper(GetLocalisedText(u"Pace"))));
  EXPECT_EQ(p->pace, 30);
  // The stored hash has to be renewed with the loss, or it would no longer match the skills.
  EXPECT_EQ(p->skillshash, p->GetSkillHash());
  // Pace then heading: two names. A skill at its floor is spared and adds no name.
  p->flair = 10;
  SeedWhere({Is(1, 7, 1), Is(1, 7, 6), Is(1, 7, 4)});
  EXPECT_EQ(ToUtf8(p->LoseRandomSkillPoint(3)),
            ToUtf8(ToUpper(GetLocalisedText(u"Pace"))) + ", " + ToUtf8(ToUpper(GetLocalisedText(u"Heading"))));
  EXPECT_EQ(p->pace, 20);
  EXPECT_EQ(p->heading, 40);
  EXPECT_EQ(p->flair, 10);
}

TEST_F(CareerRulesTest, ValueIsCutToItsStep) {
  const std::pair<float, int> rows[] = {{1234567.0f, 1200000}, {54321, 54000}, {12345, 12000}, {4321, 4300},
                                        {987, 980},            {42, 100},      {100, 100},     {1000000.5f, 1000000}};
  // Values are cut down to a step that grows with their size, and 42 shows the lowest result, 100.
  for (auto [raw, value] : rows) EXPECT_EQ(TProfile::CutValue(raw), value) << raw;
}

TEST_F(CareerRulesTest, ValueGrowsWithSkillsAchievementsFameFormAndClub) {
  EXPECT_EQ(p->GetValue(), 100);  // no club
  p->myclub = LoneClub(50);
  p->clubid = p->myclub->id;
  p->pace = p->dribbling = p->tackling = p->passing = p->heading = p->shooting = p->flair = 50;
  p->relationfame = 40;
  p->achievements[0] = 1;  // one achievement: a = 0
  p->CreateNewClubStats(p->clubid);
  p->GetCurrentStats(3)->form = {70};
  // With a = 0 the whole product is 0, so the value falls back to the minimum of 100.
  EXPECT_EQ(p->GetValue(), 100);
  p->achievements[1] = p->achievements[2] = p->achievements[3] = 1;
  // 50 * 50 * 2 * 20 * 70 * 1e-7 = 0.7; * 50^3 = 87500; cut to 1000s.
  EXPECT_EQ(p->GetValue(), 87000);
  // In year 2 last year's average counts half: m = (7 + 3.5) * 10 = 105 -> 131250, cut to 10000s.
  p->date.sdate = Day(1, 1, 2);
  p->CreateNewClubStats(p->clubid);
  p->GetCurrentStats(3)->form = {70};
  EXPECT_EQ(p->GetValue(), 130000);
  // At 28 (year 13, no last year) the age factor 0.9: 87500 * 0.9 = 78750.
  p->date.sdate = Day(1, 1, 13);
  p->CreateNewClubStats(p->clubid);
  p->GetCurrentStats(3)->form = {70};
  EXPECT_EQ(p->GetValue(), 78000);
}

TEST_F(CareerRulesTest, FormQueries) {
  p->clubid = 5;
  EXPECT_FLOAT_EQ(p->GetAverageForm(0, 0, 0), 5.0f);
  EXPECT_EQ(p->GetLastMatchRating(0), 5);
  p->CreateNewClubStats(5);
  EXPECT_FLOAT_EQ(p->GetAverageForm(0, 0, 0), 5.0f);
  // The plain mean of 70 and 80 would be 7.5, so a form this short is not averaged like the five
  // ratings at the end.
  p->GetCurrentStats(0)->form = {70, 80};
  EXPECT_FLOAT_EQ(p->GetAverageForm(0, 0, 0), 6.6f);
  p->GetCurrentStats(0)->form = {75};
  EXPECT_EQ(p->GetLastMatchRating(0), 7);
  p->GetCurrentStats(0)->form = {65, 0, 72};
  EXPECT_EQ(ToUtf8(p->GetStringStat(kCareerForm, 0, 0, 0, 0)), "6-0-7");
  p->GetCurrentStats(0)->form = {10, 20, 30, 40, 50, 65, 99};
  EXPECT_EQ(ToUtf8(p->GetStringStat(kCareerForm, 0, 0, 0, 0)), "3-4-5-6-9");
  EXPECT_FLOAT_EQ(p->GetAverageForm(0, 0, 0), 5.6f);  // (30 + 40 + 50 + 65 + 99) / 5 = 56
}

TEST_F(CareerRulesTest, StatTextAndCurrentRecords) {
  p->clubid = 5;
  p->CreateNewClubStats(5);
  p->GetCurrentStats(3)->passes = 12345;
  p->GetCurrentStats(3)->form = {67, 70};
  EXPECT_EQ(ToUtf8(p->GetStringStat(kCareerPasses, 3, 0, 0, 0)), ToUtf8(FormatThousands(12345)));
  EXPECT_EQ(ToUtf8(p->GetStringStat(kCareerAverageRating, 3, 0, 0, 1)), "6.8");  // 6.85 cut after one decimal
  EXPECT_EQ(p->GetCurrentStats(1)->statlevel, 1);
  // With another club there is no level 1 record to find, while level 4 below is created when
  // first asked for and then returned again.
  p->clubid = 6;
  EXPECT_EQ(p->GetCurrentStats(1), nullptr);
  const size_t before = p->careerstats->Count();
  auto intl = p->GetCurrentStats(4);
  ASSERT_NE(intl, nullptr);
  EXPECT_EQ(p->careerstats->Count(), before + 1);
  EXPECT_EQ(p->GetCurrentStats(4), intl);
}

TEST_F(CareerRulesTest, StatusIsTheMeanOfFiveTerms) {
  p->pace = p->dribbling = p->tackling = p->passing = p->heading = p->shooting = p->flair = 50;
  p->relationfame = 20;
  p->achievements[0] = 1;
  // The terms add up to 131, and 131 / 5 = 26.2 keeps its fraction.
  p->items.fill(1);  // lifestyle 33
  // happiness (20 + 50*4) / 8 = 27
  EXPECT_FLOAT_EQ(p->GetStatus(), float(1 + 50 + 33 + 20 + 27) / 5.0f);
}

}  // namespace kv::test
