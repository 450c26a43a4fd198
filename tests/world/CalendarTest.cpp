// The game calendar and real dates, with every formatted form and the edge dates.
#include <gtest/gtest.h>

#include "ui/Locale.h"
#include "world/Calendar.h"

namespace kv {
namespace {

// Checks two separate calendars: TMyDate, a running day number in years of 52 seven-day weeks, and
// TDate, a real date held as a Julian day number. The tests build dates from their parts, move
// them or read them back, and compare the resulting numbers or texts. The text forms depend on
// words in the shared locale state, so SetUp fills the English table before a test and TearDown
// resets it for whatever runs next.
class Calendar : public ::testing::Test {
 protected:
  void SetUp() override {
    TLocale::Reset();
    auto& en = localestate.languages[u"en"];
    const char* texts[][2] = {
        {"Year", "Year"},         {"tla_Year", "Yr"},          {"Week", "Week"},
        {"tla_Week", "Wk"},       {"date_Monday", "Monday"},   {"date_Tuesday", "Tuesday"},
        {"date_Wednesday", "Wednesday"}, {"date_Thursday", "Thursday"}, {"date_Friday", "Friday"},
        {"date_Saturday", "Saturday"},   {"date_Sunday", "Sunday"},     {"date_January", "January"},
        {"date_February", "February"},   {"date_March", "March"},       {"date_November", "November"},
        {"date_December", "December"}};
    for (auto& t : texts) en[FromUtf8(t[0])] = FromUtf8(t[1]);
  }
  void TearDown() override { TLocale::Reset(); }
};

TEST_F(Calendar, GameDays) {
  struct Case {
    // Day numbers start at 1, so 364 closes year 1 and 365 opens year 2. Day 400 lies 36 days into
    // year 2: five full weeks plus one day, hence day 1 of week 6.
    int sdate, day, week, year;
  } cases[] = {{1, 1, 1, 1},   {7, 7, 1, 1},   {8, 1, 2, 1},   {364, 7, 52, 1},
               {365, 1, 1, 2}, {728, 7, 52, 2}, {729, 1, 1, 3}, {400, 1, 6, 2}};
  for (const Case& c : cases) {
    TMyDate d;
    d.sdate = c.sdate;
    EXPECT_EQ(d.GetDay(), c.day) << c.sdate;
    EXPECT_EQ(d.GetWeek(), c.week) << c.sdate;
    EXPECT_EQ(d.GetYear(), c.year) << c.sdate;
  }
  EXPECT_EQ(TMyDate::Create(1, 1, 1)->sdate, 1);
  EXPECT_EQ(TMyDate::Create(500, 1, 1)->sdate, 500);  // a day number passed as the day
  EXPECT_EQ(TMyDate::Create(6, 52, 3)->sdate, 2 * 364 + 51 * 7 + 6);
  EXPECT_EQ(TMyDate::Create(9, 53, 1)->sdate, 52 * 7 + 9);  // days and weeks run on

  auto d = TMyDate::Create(3, 10, 2);
  const int start = d->sdate;
  d->AddYears(1);
  EXPECT_EQ(d->sdate - start, 364);
  d->AddWeeks(-2);
  d->AddDays(5);
  EXPECT_EQ(d->sdate - start, 364 - 14 + 5);
  EXPECT_EQ(TMyDate::CopyDate(*d)->sdate, d->sdate);

  TMyDate t;
  // For years above 2000, 2001 is taken off, so 2001 itself adds no days and 2002 adds 364. The
  // months before the given one count 30.36 days apiece, whatever their real length.
  t.SetDateByTraditionalDate(1, 1, 2001);
  EXPECT_EQ(t.sdate, 1);
  t.SetDateByTraditionalDate(15, 3, 2002);
  EXPECT_EQ(t.sdate, 439);  // trunc(15 + 60.72) + 364
  t.SetDateByTraditionalDate(31, 12, 2001);
  EXPECT_EQ(t.sdate, 364);  // trunc(31 + 333.96)
  // Nothing is taken off the 3, so the result is 1093, which reads back as the first day of year
  // 4, not of year 3.
  t.SetDateByTraditionalDate(1, 1, 3);
  EXPECT_EQ(t.sdate, 1 + 3 * 364);  // years up to 2000 count as they are
}

TEST_F(Calendar, GameDateTexts) {
  auto d = TMyDate::Create(3, 7, 2);  // a Wednesday, week 7 of year 2
  struct Case {
    const char* format;
    const char16_t* text;
  } cases[] = {
      {"YYYY", u"Year 2"},  {"YYY", u"Yr 2"},  {"YY", u"Y2"},      {"Y", u"2"},
      {"WWWW", u"Week 7"},  {"WWW", u"Wk 7"},  {"WW", u"W7"},      {"W", u"7"},
      {"DDDD", u"Wednesday"}, {"DDD", u"Wed"}, {"DD", u"We"},      {"D", u"3"},
      {"YY-WW-DDD", u"Y2 W7 Wed"}, {"YYYY-WWWW", u"Year 2 Week 7"}, {"Q-W", u" 7"},
      {"", u""},
  };
  // The letter Q stands for no date part and yields no text, but its dash still turns into a
  // space, so Q-W gives a leading blank.
  for (const Case& c : cases) EXPECT_EQ(d->GetString(FromUtf8(c.format)), c.text) << c.format;
  EXPECT_EQ(TMyDate::Create(7, 52, 1)->GetStringDay(0), u"Sunday");
  EXPECT_EQ(TMyDate::Create(7, 52, 1)->GetStringDay(20), u"Sunday");
}

TEST_F(Calendar, RealDates) {
  auto d = TDate::Create(1, 1, 2000);
  EXPECT_EQ(d->GetJulian(), 2451545);
  // Weekdays run from 0 for Monday to 6 for Sunday. This matches the Julian number divided by 7:
  // 2451545 leaves a remainder of 5.
  EXPECT_EQ(d->GetWeekday(), 5);  // a Saturday
  // February 2001 has 28 days, so day 31 runs three days into March.
  EXPECT_EQ(TDate::Create(31, 2, 2001)->gDate, TDate::Create(3, 3, 2001)->gDate);
  EXPECT_EQ(TDate::Create(2451545, 0, 0)->gDate, 2451545);  // month 0: a Julian number

  struct Case {
    int d, m, y;
  } cases[] = {{29, 2, 2000}, {1, 3, 2000}, {31, 12, 1999}, {28, 2, 1900}, {1, 1, 1}, {5, 3, 2009}};
  for (const Case& c : cases) {
    TDate t;
    t.SetDate(c.d, c.m, c.y);
    int d2, m2, y2;
    t.GetDate(d2, m2, y2);
    // Day and month are packed into one number, 311200 for 31 December, so a swapped or shifted
    // pair fails in a single check.
    EXPECT_EQ(d2 * 10000 + m2 * 100, c.d * 10000 + c.m * 100) << c.d << "/" << c.m << "/" << c.y;
    EXPECT_EQ(y2, c.y);
    EXPECT_EQ(t.GetDayOfTheMonth(), c.d);
    EXPECT_EQ(t.GetMonth(), c.m);
    EXPECT_EQ(t.GetYear(), c.y);
  }
  TDate s;
  s.SetDateStr(u"29/2/2000");
  EXPECT_EQ(s.gDate, TDate::Create(1, 3, 2000)->gDate - 1);

  // Moving by months and years, also backwards across a year.
  auto c = TDate::Create(31, 1, 2001);
  c->ChangeDate(0, 1, 0);
  EXPECT_EQ(c->GetString(0, 0), u"03-03-2001");  // 31 February runs on
  c = TDate::Create(15, 1, 2001);
  // The arguments add days, months and years. Two months back from January 2001 is November 2000,
  // the added year makes it 2001, and 15 + 2 gives the 17th.
  c->ChangeDate(2, -2, 1);
  EXPECT_EQ(c->GetString(0, 0), u"17-11-2001");
  c = TDate::Create(15, 11, 2001);
  c->ChangeDate(0, 3, 0);
  EXPECT_EQ(c->GetString(0, 0), u"15-02-2002");
}

TEST_F(Calendar, RealDateTexts) {
  auto d = TDate::Create(5, 3, 2009);  // a Thursday
  struct Case {
    int type, weekday;
    const char16_t* text;
  } cases[] = {{0, 0, u"05-03-2009"},         {1, 0, u"05 Mar 2009"}, {2, 0, u"5th March 2009"},
               {3, 0, u"05-03-09"},           {4, 0, u"5th Mar"},     {5, 0, u"05 Mar"},
               {0, 1, u"Th 05-03-2009"},      {9, 0, u""},            {9, 1, u"Th "}};
  // Type 9 has no date form and gives an empty text, yet the weekday prefix with its trailing
  // space is still put in front.
  for (const Case& c : cases) EXPECT_EQ(d->GetString(c.type, c.weekday), c.text) << c.type;

  struct Suffix {
    int day;
    const char16_t* text;
  } suffixes[] = {{1, u"1st Nov"},   {2, u"2nd Nov"},   {3, u"3rd Nov"},   {4, u"4th Nov"},
                  {11, u"11th Nov"}, {12, u"12th Nov"}, {13, u"13th Nov"}, {21, u"21st Nov"},
                  {22, u"22nd Nov"}, {23, u"23rd Nov"}, {30, u"30th Nov"}};
  for (const Suffix& s : suffixes)
    EXPECT_EQ(TDate::Create(s.day, 11, 2010)->GetString(4, 0), s.text) << s.day;

  EXPECT_EQ(TDate::GetStringWeekday(6, 0), u"Sunday");
  EXPECT_EQ(TDate::GetStringWeekday(7, 0), u"");
  // The flag works the other way round from the weekday call above: here 1 gives the full month
  // name and 0 the short one, while 0 gave the full weekday. Months count from 1, weekdays from 0.
  EXPECT_EQ(TDate::GetStringMonth(12, 1), u"December");
  EXPECT_EQ(TDate::GetStringMonth(12, 0), u"Dec");
  EXPECT_EQ(TDate::GetStringMonth(13, 1), u"");
  EXPECT_EQ(TDate::Create(31, 12, 10999)->GetString(3, 0), u"31-12-999");  // digits from the third
}

TEST_F(Calendar, WeekdayDates) {
  auto mon = TDate::Create(2, 3, 2009);  // a Monday
  auto next = TDate::Create(9, 3, 2009);
  ASSERT_EQ(mon->GetWeekday(), 0);
  // The end date is excluded: 9 March is a Monday too, but just 2 March comes back.
  auto only = TDate::GetWeekdayDates(*mon, *next, 0);
  ASSERT_EQ(only.size(), 1u);
  EXPECT_EQ(only[0]->gDate, mon->gDate);
  // Weekday 4 is Friday, so the range holds 6, 13, 20 and 27 March.
  auto fridays = TDate::GetWeekdayDates(*mon, *TDate::Create(1, 4, 2009), 4);
  ASSERT_EQ(fridays.size(), 4u);
  EXPECT_EQ(fridays[3]->GetString(0, 0), u"27-03-2009");
  EXPECT_TRUE(TDate::GetWeekdayDates(*next, *mon, 0).empty());
}

}  // namespace
}  // namespace kv
